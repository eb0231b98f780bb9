// The nest entrance, the start colony by queen type, the start food and the
// tutorial layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "DungeonFixture.h"
#include "game/Dungeon/RoomGroups.h"

namespace dungeontest {
namespace {

using game::AntSubType;
using game::PlaceholderRoom;

class StartColonyTest : public DungeonTest {
 protected:
  // A 40 x 30 all-soil grid whose map allows only the entrance side given.
  void Grid(bool left, bool inversion, int w = 40, int h = 30, bool up = true, bool middle = false) {
    game::MapData data;
    data.name = "test";
    data.deleteEnterTop = true;
    data.deleteEnterLeft = !left;
    data.deleteEnterRight = left;
    data.enterUp = up;
    data.enterMiddle = middle;
    gen->mapDatas = {data};
    gen->mapDataIndex = 0;
    gen->probability = {};
    PlainCells(w, h, inversion);
  }
  void Layout(AntSubType queen) {
    level->queenType = queen;
    gen->CreatingEntryOnStart(cm->widthAndHeight.x, cm->widthAndHeight.y);
  }
  std::vector<CellIndex> CellsWith(BuildingType b) {
    std::vector<CellIndex> out;
    for (int x = 0; x < cm->widthAndHeight.x; ++x)
      for (int y = 0; y < cm->widthAndHeight.y; ++y)
        if (At(x, y).building == b) out.push_back({x, y});
    return out;
  }
  PlaceholderRoom* RoomAt(int x, int y) { return At(x, y).GetComponentInChildren<PlaceholderRoom>(); }
  int FoodInRooms() {
    int total = 0;
    for (auto* r : engine.FindObjectsOfType<PlaceholderRoom>()) total += r->food;
    return total;
  }
};

TEST_F(StartColonyTest, UniversalQueenOnTheLeftWithEnterUpAsThePartDerivesIt) {
  Grid(true, true);
  Layout(AntSubType::UniversalQueen);

  // ex = 8, ey = 28, the rooms to the left (d = -1), rows 23 and 22.
  EXPECT_EQ(cm->enterNom, (CellIndex{8, 28}));
  const CellList queenRooms{{6, 23}, {5, 23}, {4, 23}, {4, 22}, {5, 22}, {6, 22}};
  EXPECT_EQ(cm->QueenRoomList, queenRooms);
  EXPECT_EQ(gen->colonyQueenRooms(), queenRooms);
  for (CellIndex c : queenRooms) {
    Cell& cell = At(c.x, c.y);
    EXPECT_EQ(cell.condition, Cond::open);
    EXPECT_EQ(cell.building, BuildingType::queenRoomFoodEggs);
    EXPECT_EQ(cell.prescribed, BuildingType::queenRoomFoodEggs);
    EXPECT_EQ(cell.healse, 0);
    EXPECT_EQ(cell.buildingHealse, level->price);
    ASSERT_NE(RoomAt(c.x, c.y), nullptr);
    EXPECT_TRUE(RoomAt(c.x, c.y)->active);
    EXPECT_EQ(RoomAt(c.x, c.y)->buildingHealse, RoomAt(c.x, c.y)->buildingHealseMax());
    EXPECT_TRUE(world.fog->IsOpen(c));
  }
  const CellList digs{{8, 26}, {8, 25}, {8, 24}, {8, 23}, {7, 23}};
  for (CellIndex c : digs) {
    Cell& cell = At(c.x, c.y);
    EXPECT_EQ(cell.condition, Cond::open) << c.x << "," << c.y;
    EXPECT_EQ(cell.healse, 0);
    EXPECT_EQ(cell.building, BuildingType::defolt);
    EXPECT_FALSE(Look(c.x, c.y).outlineSprite.shown);
    EXPECT_TRUE(Look(c.x, c.y).floor.shown);
    EXPECT_EQ(Look(c.x, c.y).floor.sprite.rfind("floor_", 0), 0u);
  }
  const CellList entrance{{7, 28}, {8, 28}, {9, 28}, {7, 27}, {8, 27}, {9, 27}};
  for (CellIndex c : entrance) {
    EXPECT_EQ(At(c.x, c.y).condition, Cond::entrance);
    EXPECT_TRUE(At(c.x, c.y).isEnterCell);
  }
  const CellList ring{{6, 28}, {10, 28}, {6, 27}, {10, 27}, {9, 29}, {8, 29}, {7, 29}, {7, 26}, {9, 26}};
  for (CellIndex c : ring) {
    EXPECT_EQ(At(c.x, c.y).condition, Cond::stone) << c.x << "," << c.y;
    EXPECT_EQ(gen->mas.at(c.x, c.y), 1);
  }
  // The distance search leaves the entrance only downward.
  for (CellIndex c : {CellIndex{7, 27}, CellIndex{7, 28}, CellIndex{9, 28}, CellIndex{9, 27}})
    EXPECT_EQ(gen->mas.at(c.x, c.y), 1);
  EXPECT_EQ(gen->mas.at(8, 27), 0);
  for (CellIndex c : {CellIndex{8, 26}, CellIndex{7, 26}, CellIndex{9, 26}}) EXPECT_TRUE(At(c.x, c.y).isEnterCell);

  EXPECT_EQ(cm->matrixEntryNumber1, (CellIndex{8, 28}));
  EXPECT_EQ(cm->matrixEntryNumber2, (CellIndex{8, 27}));
  EXPECT_FLOAT_EQ(cm->enterPos.x, 102.56f);
  EXPECT_FLOAT_EQ(cm->enterPos.y, -17.16f);
  EXPECT_EQ(hub->EnterIndex, (CellIndex{8, 28}));
  EXPECT_TRUE(world.fog->IsOpen({8, 27}));

  // Nothing else was touched.
  std::set<std::pair<int, int>> laid;
  for (const CellList* l : {&queenRooms, &digs, &entrance, &ring})
    for (CellIndex c : *l) laid.insert({c.x, c.y});
  for (int x = 0; x < 40; ++x)
    for (int y = 0; y < 30; ++y)
      if (!laid.count({x, y})) {
        EXPECT_EQ(At(x, y).condition, Cond::soil) << x << "," << y;
      }

  // The queen sits in a queen room and lives in the whole group.
  auto* queen = dynamic_cast<game::PlaceholderQueen*>(level->queen());
  ASSERT_NE(queen, nullptr);
  const eng::Vector3 qp = queen->transform()->position();
  EXPECT_FLOAT_EQ(qp.z, -80);
  EXPECT_TRUE(std::any_of(queenRooms.begin(), queenRooms.end(), [&](CellIndex c) {
    const eng::Vector3 p = game::IndexToPosition(c);
    return p.x == qp.x && p.y == qp.y;
  }));
  std::vector<CellIndex> group = queen->rooms;
  std::sort(group.begin(), group.end(), [](CellIndex a, CellIndex b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  std::vector<CellIndex> expected = queenRooms;
  std::sort(expected.begin(), expected.end(), [](CellIndex a, CellIndex b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  EXPECT_EQ(group, expected);
  EXPECT_EQ(queen->rooms.front(), (CellIndex{6, 23}));
  EXPECT_EQ(queen->hub.get(), hub);
  EXPECT_EQ(queen->moveChecks, 1);
  EXPECT_EQ(queen->managerObj.get(), gen->gameObject());

  EXPECT_EQ(hub->BuildingAll.size(), 6u);
  EXPECT_EQ(level->maxFood, 6 * 30);
  EXPECT_EQ(level->cleanings, 1);
  EXPECT_EQ(level->totalFood, FoodInRooms());
  EXPECT_GT(level->totalFood, 0);

  // The colony hangs together from two below the entrance.
  cm->CellRemoveIfNotConnect();
  for (const CellList* l : {&queenRooms, &digs})
    for (CellIndex c : *l) EXPECT_TRUE(At(c.x, c.y).connect) << c.x << "," << c.y;
}

TEST_F(StartColonyTest, MirroredLeftEntranceStandsAtWidthLessEightWithTheRoomsToItsRight) {
  Grid(true, false);
  Layout(AntSubType::UniversalQueen);
  EXPECT_EQ(cm->enterNom, (CellIndex{32, 28}));
  EXPECT_EQ(cm->QueenRoomList.front(), (CellIndex{34, 23}));
  EXPECT_EQ(At(33, 23).condition, Cond::open);
  EXPECT_EQ(At(36, 22).building, BuildingType::queenRoomFoodEggs);
}

TEST_F(StartColonyTest, RightEntranceFollowsTheMirrorToo) {
  Grid(false, true);
  Layout(AntSubType::UniversalQueen);
  EXPECT_EQ(cm->enterNom, (CellIndex{32, 28}));
  EXPECT_EQ(cm->QueenRoomList.front(), (CellIndex{34, 23}));
}

TEST_F(StartColonyTest, EnterMiddleOnAGridFortyHighPutsTheEntranceInRowTwentyTwo) {
  Grid(true, true, 40, 40, false, true);
  Layout(AntSubType::UniversalQueen);
  EXPECT_EQ(cm->enterNom, (CellIndex{8, 22}));
  EXPECT_EQ(At(8, 22).condition, Cond::entrance);
}

TEST_F(StartColonyTest, QueenOfFieldsStartsWithTwoFoodStoresAndFourEggRooms) {
  Grid(true, true);
  Layout(AntSubType::QueenOfFields);
  EXPECT_EQ(CellsWith(BuildingType::stockFood), (std::vector<CellIndex>{{7, 22}, {7, 23}}));
  EXPECT_EQ(CellsWith(BuildingType::queenRoomEggs).size(), 4u);
  EXPECT_EQ(cm->QueenRoomList, (CellList{{5, 23}, {4, 23}, {5, 22}, {4, 22}}));
  EXPECT_TRUE(CellsWith(BuildingType::queenRoomFoodEggs).empty());
  for (CellIndex c : {CellIndex{6, 23}, CellIndex{6, 22}, CellIndex{8, 23}}) EXPECT_EQ(At(c.x, c.y).condition, Cond::open);
  // One full draw (60 into a store), then one half draw: 30 into the other
  // store, or nothing into the full one.
  EXPECT_EQ(level->maxFood, 2 * 60);
  EXPECT_TRUE(level->totalFood == 90 || level->totalFood == 60) << level->totalFood;
  EXPECT_EQ(level->totalFood, FoodInRooms());
  EXPECT_TRUE(RoomAt(7, 22)->floorSet);
  EXPECT_TRUE(RoomAt(7, 22)->piecesReady);
}

TEST_F(StartColonyTest, SkirmishQueenWithoutAnAttackerCardHasNoBarracks) {
  Grid(true, true);
  Layout(AntSubType::SkirmishQueen);
  EXPECT_TRUE(CellsWith(BuildingType::barracks).empty());
  EXPECT_EQ(CellsWith(BuildingType::queenRoomFoodEggs).size(), 4u);
  EXPECT_EQ(At(8, 22).condition, Cond::open);
  EXPECT_TRUE(level->warriorCounts.empty());
}

TEST_F(StartColonyTest, SkirmishQueenWithAnAttackerCardStartsWithTwoBarracks) {
  level->deck = {AntSubType::Attacker};
  Grid(true, true);
  Layout(AntSubType::SkirmishQueen);
  EXPECT_EQ(CellsWith(BuildingType::barracks), (std::vector<CellIndex>{{9, 22}, {9, 23}}));
  EXPECT_EQ(hub->ListOfBarracks, (CellList{{9, 23}, {9, 22}}));
  EXPECT_EQ(level->warriorCounts.size(), 2u);
  EXPECT_EQ(level->warriorCounts[0].second, AntSubType::Attacker);
  EXPECT_EQ(level->attackerLimit, 2);
  EXPECT_TRUE(RoomAt(9, 23)->floorSet);
}

TEST_F(StartColonyTest, AQueenWithoutAStartColonyIsReportedAndNothingBreaks) {
  eng::LogCapture log;
  Grid(true, true);
  Layout(AntSubType::Builder);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "no start colony"));
  EXPECT_EQ(level->queen(), nullptr);
  EXPECT_EQ(At(8, 28).condition, Cond::entrance);
  EXPECT_TRUE(cm->QueenRoomList.empty());
}

TEST_F(StartColonyTest, TutorialLayout) {
  gen->probability = {};
  PlainCells(40, 30);
  gen->CreatingEntryOnStartTeach(40, 30);
  EXPECT_EQ(cm->enterNom, (CellIndex{20, 28}));
  EXPECT_EQ(cm->QueenRoomList, (CellList{{22, 23}, {23, 23}, {24, 23}, {22, 22}, {23, 22}, {24, 22}}));
  EXPECT_EQ(CellsWith(BuildingType::stockFood).size(), 6u);
  for (CellIndex c : {CellIndex{20, 26}, CellIndex{20, 23}, CellIndex{21, 23}, CellIndex{19, 23}})
    EXPECT_EQ(At(c.x, c.y).condition, Cond::open);
  EXPECT_EQ(At(18, 28).condition, Cond::stone);
  EXPECT_EQ(gen->mas.at(18, 28), 0) << "the tutorial's rock ring is not marked for distances";
  PlaceholderRoom* infinite = RoomAt(16, 22);
  ASSERT_NE(infinite, nullptr);
  EXPECT_TRUE(infinite->infinity);
  EXPECT_EQ(infinite->food, infinite->maxFood());
  // Two draws, into queen rooms only (the stores did not exist yet), and the
  // infinite store's own food counts for nothing.
  int queenFood = 0;
  for (CellIndex c : cm->QueenRoomList) queenFood += RoomAt(c.x, c.y)->food;
  EXPECT_EQ(level->totalFood, queenFood);
  EXPECT_GT(queenFood, 0);
  EXPECT_NE(level->queen(), nullptr);
}

// --- start food ---------------------------------------------------------------------

class StartFoodTest : public StartColonyTest {
 protected:
  PlaceholderRoom* Store(int x, int y) {
    Cell& c = At(x, y);
    c.condition = Cond::open;
    c.building = c.prescribed = BuildingType::stockFood;
    auto* room = dynamic_cast<PlaceholderRoom*>(world.rooms->ApplayCondition(c, nullptr));
    room->CheckList();
    return room;
  }
};

TEST_F(StartFoodTest, TheLastListedWarehouseCanBeDrawn) {
  world.rooms->tuning.stockFoodMaxFood = 1000;
  PlainCells(10, 10);
  PlaceholderRoom* first = Store(3, 3);
  PlaceholderRoom* last = Store(4, 3);
  ASSERT_EQ(hub->ListOfWarehouses.size(), 2u);
  gen->GenerateFoodOnStart(40, 0.01f);
  EXPECT_GT(first->food, 0);
  EXPECT_GT(last->food, 0);
  EXPECT_EQ(first->food + last->food, 400);
}

TEST_F(StartFoodTest, TotalFoodCountsWhatTheRoomsAccepted) {
  PlainCells(10, 10);
  PlaceholderRoom* only = Store(3, 3);
  gen->GenerateFoodOnStart(3);
  EXPECT_EQ(only->food, 60);
  EXPECT_EQ(level->totalFood, 60);
}

TEST_F(StartFoodTest, NoWarehouseMeansNoDraw) {
  PlainCells(10, 10);
  const auto before = eng::Random::state();
  gen->GenerateFoodOnStart(3);
  gen->GenerateFoodOnStart(1, 0.5f);
  EXPECT_EQ(eng::Random::state(), before);
  EXPECT_EQ(level->totalFood, 0);
}

}  // namespace
}  // namespace dungeontest
