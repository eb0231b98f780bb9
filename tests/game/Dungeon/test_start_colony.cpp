// The nest entrance, the start colony by queen type, the start food and the
// tutorial layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/game/Dungeon/DungeonFixture.h"
#include "game/AntScripts/Queen.h"
#include "game/BuildingScripts/Barracks.h"
#include "game/BuildingScripts/QueenRoom.h"
#include "game/Dungeon/RoomGroups.h"

namespace dungeontest {
namespace {

using game::AntSubType;
using game::BuildingWithFood;
using game::QueenRoom;

class StartColonyTest : public DungeonTest {
 protected:
  // An all-soil grid whose map allows only the entrance side given.
  void Grid(bool left, bool inversion, int w = 40, int h = 30, bool up = true, bool middle = false) {
    // Exactly one side stays open: left true keeps the left entrance and deletes the right, and
    // the other way round. The list holds this single map, so index 0 selects it.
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
  // Call Grid first, since the size comes from cm->grid. The deck is set before the layout because
  // the queen's type decides which rooms are laid.
  void Layout(AntSubType queen, std::vector<AntSubType> others = {}) {
    Deck(queen, std::move(others));
    gen->CreatingEntryOnStart(cm->grid.widthAndHeight.x, cm->grid.widthAndHeight.y);
  }
  // Walks column by column, x before y, so results come sorted: {7, 22} before {7, 23}, whatever
  // order the rooms were laid in.
  std::vector<CellIndex> CellsWith(BuildingType b) {
    std::vector<CellIndex> out;
    for (int x = 0; x < cm->grid.widthAndHeight.x; ++x)
      for (int y = 0; y < cm->grid.widthAndHeight.y; ++y)
        if (At(x, y).building == b) out.push_back({x, y});
    return out;
  }
  BuildingWithFood* FoodRoom(int x, int y) {
    Cell& c = At(x, y);
    if (auto* q = dynamic_cast<BuildingWithFood*>(c.queenRoom.get())) return q;
    return dynamic_cast<BuildingWithFood*>(c.stock.get());
  }
  int FoodInRooms() {
    int total = 0;
    for (auto* r : engine.FindObjectsOfType<BuildingWithFood>()) total += r->quantity;
    return total;
  }
  game::QueenBase* Queen() { return dynamic_cast<game::QueenBase*>(cm->QueenInScane.component()); }
};

TEST_F(StartColonyTest, UniversalQueenOnTheLeftWithEnterUpLaysOutRoomsShaftEntranceAndRing) {
  Grid(true, true);
  Layout(AntSubType::UniversalQueen);

  // ex = 8, ey = 28, the rooms to the left (d = -1), rows 23 and 22.
  EXPECT_EQ(cm->grid.enterNom, (CellIndex{8, 28}));
  // Laying order: outwards along row 23 from the shaft side, then back along row 22.
  const CellList queenRooms{{6, 23}, {5, 23}, {4, 23}, {4, 22}, {5, 22}, {6, 22}};
  EXPECT_EQ(cm->QueenRoomList, queenRooms);
  EXPECT_EQ(gen->colonyQueenRooms(), queenRooms);
  for (CellIndex c : queenRooms) {
    Cell& cell = At(c.x, c.y);
    EXPECT_EQ(cell.condition, Cond::open);
    EXPECT_EQ(cell.building, BuildingType::queenRoomFoodEggs);
    EXPECT_EQ(cell.prescribed, BuildingType::queenRoomFoodEggs);
    EXPECT_EQ(cell.soilAmount, 0);
    EXPECT_EQ(cell.buildingHealse, cm->stock->GetBuldingPrice(BuildingType::queenRoomFoodEggs));
    auto* room = dynamic_cast<QueenRoom*>(cell.queenRoom.get());
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(room->active);
    EXPECT_EQ(room->buildingHealse, room->buildingHealseMax);
    EXPECT_EQ(room->transform()->parent(), cell.transform());
    EXPECT_FALSE(fog->Covered(c)) << "no fog tile left over the opened cell";
  }
  // The shaft goes down column 8 from below the entrance to row 23, and {7, 23} joins it to the
  // first queen room at {6, 23}.
  const CellList digs{{8, 26}, {8, 25}, {8, 24}, {8, 23}, {7, 23}};
  for (CellIndex c : digs) {
    Cell& cell = At(c.x, c.y);
    EXPECT_EQ(cell.condition, Cond::open) << c.x << "," << c.y;
    EXPECT_EQ(cell.soilAmount, 0);
    EXPECT_EQ(cell.building, BuildingType::none);
    EXPECT_FALSE(cell.outlineSprite.enabled);
    EXPECT_TRUE(cell.floor.enabled);
    // rfind from position 0 can match at the start alone, so this is a test for the prefix.
    EXPECT_EQ(cell.floor.sprite->rfind("floor_", 0), 0u);
  }
  const CellList entrance{{7, 28}, {8, 28}, {9, 28}, {7, 27}, {8, 27}, {9, 27}};
  for (CellIndex c : entrance) {
    EXPECT_EQ(At(c.x, c.y).condition, Cond::entrance);
    EXPECT_TRUE(At(c.x, c.y).isEnterCell);
  }
  // The rock closes the entrance block on both sides, above and below, except for {8, 26}, where
  // the shaft begins.
  const CellList ring{{6, 28}, {10, 28}, {6, 27}, {10, 27}, {9, 29}, {8, 29}, {7, 29}, {7, 26}, {9, 26}};
  for (CellIndex c : ring) {
    EXPECT_EQ(At(c.x, c.y).condition, Cond::stone) << c.x << "," << c.y;
    EXPECT_EQ(gen->mas.at(c.x, c.y), 1);
  }
  // The distance search leaves the entrance only downward.
  for (CellIndex c : {CellIndex{7, 27}, CellIndex{7, 28}, CellIndex{9, 28}, CellIndex{9, 27}})
    EXPECT_EQ(gen->mas.at(c.x, c.y), 1);
  // The one gap in the bottom row of the entrance: 1 blocks the search, 0 lets it through to the
  // shaft.
  EXPECT_EQ(gen->mas.at(8, 27), 0);
  for (CellIndex c : {CellIndex{8, 26}, CellIndex{7, 26}, CellIndex{9, 26}}) EXPECT_TRUE(At(c.x, c.y).isEnterCell);

  EXPECT_EQ(cm->grid.matrixEntryNumber1, (CellIndex{8, 28}));
  EXPECT_EQ(cm->grid.matrixEntryNumber2, (CellIndex{8, 27}));
  EXPECT_FLOAT_EQ(cm->grid.enterPos.x, 102.56f);
  EXPECT_FLOAT_EQ(cm->grid.enterPos.y, -17.16f);
  EXPECT_EQ(hub->EnterIndex, (CellIndex{8, 28}));
  EXPECT_FALSE(fog->Covered({8, 27})) << "no fog tile left over the opened cell";

  // Nothing else was touched.
  std::set<std::pair<int, int>> laid;
  for (const CellList* l : {&queenRooms, &digs, &entrance, &ring})
    for (CellIndex c : *l) laid.insert({c.x, c.y});
  for (int x = 0; x < 40; ++x)
    for (int y = 0; y < 30; ++y)
      if (!laid.count({x, y})) {
        EXPECT_EQ(At(x, y).condition, Cond::soil) << x << "," << y;
      }

  // The scene's universal queen sits in a queen room and lives in the whole group.
  game::QueenBase* queen = Queen();
  ASSERT_NE(queen, nullptr);
  EXPECT_EQ(queen->gameObject(), cm->universalQueen.get());
  EXPECT_TRUE(queen->gameObject()->activeSelf());
  const eng::Vector3 qp = queen->transform()->position();
  EXPECT_FLOAT_EQ(qp.z, -80);
  // Her room is not fixed, so a match with one of the six is enough. x and y are compared exactly,
  // since she is put on the cell's own position; z is her own -80.
  EXPECT_TRUE(std::any_of(queenRooms.begin(), queenRooms.end(), [&](CellIndex c) {
    const eng::Vector3 p = game::IndexToPosition(c);
    return p.x == qp.x && p.y == qp.y;
  }));
  // Her list has the same cells but may hold them in another order than the laying order, so both
  // are sorted; the first cell is checked on its own.
  auto sorted = [](CellList l) {
    std::sort(l.begin(), l.end(), [](CellIndex a, CellIndex b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    return l;
  };
  EXPECT_EQ(sorted(queen->QueenRoomList), sorted(queenRooms));
  EXPECT_EQ(queen->QueenRoomList.front(), (CellIndex{6, 23}));
  EXPECT_EQ(queen->managerReqest.get(), hub);
  EXPECT_EQ(queen->managerObj.get(), gen->gameObject());
  // Placed on a cell of her group, she reads the columns of her row.
  queen->movingQueenOnAllAxes();
  // Rows 23 and 22 both span columns 4 to 6, so the answer is the same whichever room she was put
  // in.
  EXPECT_EQ(queen->rezList, (std::vector<int>{4, 5, 6}));
  EXPECT_TRUE(std::count(queenRooms.begin(), queenRooms.end(), hub->QueenPosIndex));

  EXPECT_EQ(hub->BuildingAll.size(), 6u);
  EXPECT_EQ(cm->stock->maxFood, 6 * FoodRoom(6, 23)->maxFood);
  // Three counts of the same food have to agree: the total, the sum over the rooms and the stock.
  EXPECT_EQ(TotalFood(), FoodInRooms());
  EXPECT_EQ(cm->stock->food, FoodInRooms());
  EXPECT_GT(TotalFood(), 0);

  // The colony hangs together from two below the entrance.
  cm->grid.CellRemoveIfNotConnect();
  for (const CellList* l : {&queenRooms, &digs})
    for (CellIndex c : *l) EXPECT_TRUE(At(c.x, c.y).connect) << c.x << "," << c.y;
}

TEST_F(StartColonyTest, MirroredLeftEntranceStandsAtWidthLessEightWithTheRoomsToItsRight) {
  Grid(true, false);
  Layout(AntSubType::UniversalQueen);
  // Mirrored from 8: 40 - 8 = 32. The rooms now lie at +2 to +4, so the first is 32 + 2 = 34,
  // where it was 8 - 2 = 6.
  EXPECT_EQ(cm->grid.enterNom, (CellIndex{32, 28}));
  EXPECT_EQ(cm->QueenRoomList.front(), (CellIndex{34, 23}));
  EXPECT_EQ(At(33, 23).condition, Cond::open);
  EXPECT_EQ(At(36, 22).building, BuildingType::queenRoomFoodEggs);
}

TEST_F(StartColonyTest, RightEntranceFollowsTheMirrorToo) {
  Grid(false, true);
  Layout(AntSubType::UniversalQueen);
  // The same cell as the left entrance without inversion: the inversion flips the side, so right
  // with it and left without it both give 32.
  EXPECT_EQ(cm->grid.enterNom, (CellIndex{32, 28}));
  EXPECT_EQ(cm->QueenRoomList.front(), (CellIndex{34, 23}));
}

TEST_F(StartColonyTest, EnterMiddleOnAGridFortyHighPutsTheEntranceInRowTwentyTwo) {
  // With up off and middle on, the entrance does not stand near the top edge as in the tests
  // above, where a height of 30 gave row 28.
  Grid(true, true, 40, 40, false, true);
  Layout(AntSubType::UniversalQueen);
  EXPECT_EQ(cm->grid.enterNom, (CellIndex{8, 22}));
  EXPECT_EQ(At(8, 22).condition, Cond::entrance);
}

TEST_F(StartColonyTest, QueenOfFieldsStartsWithTwoFoodStoresAndFourEggRooms) {
  Grid(true, true);
  Layout(AntSubType::QueenOfFields);
  EXPECT_EQ(CellsWith(BuildingType::stockFood), (std::vector<CellIndex>{{7, 22}, {7, 23}}));
  EXPECT_EQ(CellsWith(BuildingType::queenRoomEggs).size(), 4u);
  // The stores take column 7 by the shaft, column 6 is an open passage, and the queen rooms begin
  // at column 5.
  EXPECT_EQ(cm->QueenRoomList, (CellList{{5, 23}, {4, 23}, {5, 22}, {4, 22}}));
  EXPECT_TRUE(CellsWith(BuildingType::queenRoomFoodEggs).empty());
  for (CellIndex c : {CellIndex{6, 23}, CellIndex{6, 22}, CellIndex{8, 23}}) EXPECT_EQ(At(c.x, c.y).condition, Cond::open);
  EXPECT_EQ(Queen()->gameObject(), cm->queenOfFields.get());
  // One full draw fills a store; the half draw goes into the other store
  // (the full one has left the list of stores with room).
  auto* a = dynamic_cast<game::Stock*>(At(7, 23).stock.get());
  auto* b = dynamic_cast<game::Stock*>(At(7, 22).stock.get());
  ASSERT_TRUE(a && b);
  EXPECT_EQ(cm->stock->maxFood, a->maxFood + b->maxFood);
  // The draw picks the store, so either may be the full one; max and min make the check
  // independent of that. With a capacity of 20 they would hold 20 and 10, 30 in total.
  EXPECT_EQ(std::max(a->quantity, b->quantity), a->maxFood);
  EXPECT_EQ(std::min(a->quantity, b->quantity), a->maxFood / 2);
  EXPECT_EQ(TotalFood(), a->maxFood + a->maxFood / 2);
  EXPECT_FALSE(a->bunches.empty()) << "the store's piles are set up";
}

TEST_F(StartColonyTest, SkirmishQueenWithoutAnAttackerCardHasNoBarracks) {
  Grid(true, true);
  Layout(AntSubType::SkirmishQueen);
  EXPECT_TRUE(CellsWith(BuildingType::barracks).empty());
  EXPECT_EQ(CellsWith(BuildingType::queenRoomFoodEggs).size(), 4u);
  // Dug without the barracks too: the shaft goes one cell deeper here than for the universal
  // queen.
  EXPECT_EQ(At(8, 22).condition, Cond::open);
  EXPECT_TRUE(hub->ListOfBarracks.empty());
}

TEST_F(StartColonyTest, SkirmishQueenWithAnAttackerCardStartsWithTwoBarracks) {
  Grid(true, true);
  Layout(AntSubType::SkirmishQueen, {AntSubType::Attacker});
  EXPECT_EQ(CellsWith(BuildingType::barracks), (std::vector<CellIndex>{{9, 22}, {9, 23}}));
  // The hub keeps the order in which the barracks were filed, upper first, while CellsWith sorts
  // by y.
  EXPECT_EQ(hub->ListOfBarracks, (CellList{{9, 23}, {9, 22}}));
  EXPECT_EQ(roomGroups->attackerLimit, 2);
  auto* barracks = dynamic_cast<game::Barracks*>(At(9, 23).barracks.get());
  ASSERT_NE(barracks, nullptr);
  EXPECT_EQ(barracks->buildingHealse, barracks->buildingHealseMax);
  EXPECT_EQ(At(9, 23).buildingHealse, cm->stock->GetBuldingPrice(BuildingType::barracks));
}

TEST_F(StartColonyTest, AQueenWithoutAStartColonyIsReportedAndNothingBreaks) {
  eng::LogCapture log;
  Grid(true, true);
  Layout(AntSubType::Builder);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "no start colony"));
  EXPECT_FALSE(cm->QueenInScane);
  // The entrance does not depend on the queen's type, so it is laid even though no queen rooms and
  // no queen follow.
  EXPECT_EQ(At(8, 28).condition, Cond::entrance);
  EXPECT_TRUE(cm->QueenRoomList.empty());
}

TEST_F(StartColonyTest, TutorialLayout) {
  gen->probability = {};
  gen->SetQueen(nullptr);  // the tutorial keeps the generator's own queen
  PlainCells(40, 30);
  gen->CreatingEntryOnStartTeach(40, 30);
  // Half of the width, 40 / 2 = 20, and the same row 28 as in the left and right layouts at this
  // height.
  EXPECT_EQ(cm->grid.enterNom, (CellIndex{20, 28}));
  EXPECT_EQ(cm->QueenRoomList, (CellList{{22, 23}, {23, 23}, {24, 23}, {22, 22}, {23, 22}, {24, 22}}));
  EXPECT_EQ(CellsWith(BuildingType::stockFood).size(), 6u);
  for (CellIndex c : {CellIndex{20, 26}, CellIndex{20, 23}, CellIndex{21, 23}, CellIndex{19, 23}})
    EXPECT_EQ(At(c.x, c.y).condition, Cond::open);
  EXPECT_EQ(At(18, 28).condition, Cond::stone);
  EXPECT_EQ(gen->mas.at(18, 28), 0) << "the tutorial's rock ring is not marked for distances";
  auto* infinite = dynamic_cast<game::Stock*>(At(16, 22).stock.get());
  ASSERT_NE(infinite, nullptr);
  EXPECT_TRUE(infinite->infinity);
  EXPECT_EQ(infinite->quantity, infinite->maxFood);
  // Two draws, into queen rooms only (the stores did not exist yet); the
  // infinite store's own food counts for nothing.
  int queenFood = 0;
  for (CellIndex c : cm->QueenRoomList) queenFood += FoodRoom(c.x, c.y)->quantity;
  EXPECT_EQ(TotalFood(), queenFood);
  EXPECT_GT(queenFood, 0);
  ASSERT_TRUE(cm->QueenInScane);
  EXPECT_NE(cm->QueenInScane.component()->gameObject(), cm->universalQueen.get()) << "a copy of the template";
}

// --- start food ---------------------------------------------------------------------

class StartFoodTest : public StartColonyTest {
 protected:
  game::Stock* Store(int x, int y) {
    Cell& c = At(x, y);
    c.condition = Cond::open;
    c.building = c.prescribed = BuildingType::stockFood;
    // Makes the room object that c.stock points to. InitPiceMatrix then sets up its piles, and
    // CheckList files it among the hub's warehouses, from which the start food is drawn.
    c.ApplayCondition(nullptr);
    auto* room = dynamic_cast<game::Stock*>(c.stock.get());
    room->InitPiceMatrix();
    room->CheckList();
    return room;
  }
};

TEST_F(StartFoodTest, TheLastListedWarehouseCanBeDrawn) {
  PlainCells(10, 10);
  game::Stock* first = Store(3, 3);
  game::Stock* last = Store(4, 3);
  // Fixes the order, so that last really is the final entry of the list the draw picks from.
  ASSERT_EQ(hub->ListOfWarehouses, (CellList{{3, 3}, {4, 3}}));
  gen->GenerateFoodOnStart(10, 0.1f);
  EXPECT_GT(first->quantity, 0);
  EXPECT_GT(last->quantity, 0);
  // Each draw brings a tenth of a store in whole units: with a capacity of 25 that is 2, so ten
  // draws give 20 and not 25.
  EXPECT_EQ(first->quantity + last->quantity, 10 * (first->maxFood / 10));
}

TEST_F(StartFoodTest, TotalFoodCountsWhatTheRoomsAccepted) {
  PlainCells(10, 10);
  game::Stock* store = Store(3, 3);
  store->quantityBusy = store->maxFood - 5;  // carriers on their way hold all but 5 places
  // Run again because quantityBusy was changed by hand; the store still has 5 free places, so it
  // can be drawn.
  store->CheckList();
  gen->GenerateFoodOnStart(1);
  EXPECT_EQ(store->quantity, 5);
  // The draw offers a full store's worth and the room takes 5; the total follows the 5.
  EXPECT_EQ(TotalFood(), 5);
}

TEST_F(StartFoodTest, NoWarehouseMeansNoDraw) {
  PlainCells(10, 10);
  // The state is saved after the grid is made and must not move: with an empty warehouse list
  // there is nothing to pick an index from.
  const auto before = eng::Random::state();
  gen->GenerateFoodOnStart(3);
  gen->GenerateFoodOnStart(1, 0.5f);
  EXPECT_EQ(eng::Random::state(), before);
  EXPECT_EQ(TotalFood(), 0);
}

}  // namespace
}  // namespace dungeontest
