// Room groups: the group search, the colony's capacity and the queen's rooms.
#include <gtest/gtest.h>

#include "tests/game/Support/QueenDouble.h"
#include "tests/game/Dungeon/DungeonFixture.h"
#include "engine/services/Log.h"
#include "game/AntScripts/Queen.h"
#include "game/BuildingScripts/QueenRoom.h"
#include "game/BuildingScripts/Barracks.h"
#include "game/BuildingScripts/StockChitin.h"
#include "game/Common/IWarrior.h"
#include "game/Dungeon/RoomGroups.h"

namespace dungeontest {
namespace {

using game::ListHas;

namespace Groups = game::RoomGroups;

class RoomGroupTest : public DungeonTest {
 protected:
  // The 8 by 8 size carries numbers used below: 64 cells for the soil count, and x = 9 as a column
  // outside the grid.
  void SetUp() override {
    gen->probability = {};
    PlainCells(8, 8);
  }
  // Writes the cell's data directly. That is enough for searches by building kind; the room object
  // comes from ApplayCondition, so without withRoom a fresh cell's room pointers stay null.
  void Room(int x, int y, BuildingType b, bool withRoom = false) {
    Cell& c = At(x, y);
    c.condition = Cond::open;
    c.building = c.prescribed = b;
    if (withRoom) c.ApplayCondition(nullptr);
  }
};

TEST_F(RoomGroupTest, ClasterCellSearchesByFrontiersLeftRightDownUp) {
  //   . B .
  //   B B B B
  //   . B .
  for (CellIndex c : {CellIndex{3, 3}, CellIndex{2, 3}, CellIndex{4, 3}, CellIndex{5, 3}, CellIndex{3, 2}, CellIndex{3, 4}})
    Room(c.x, c.y, BuildingType::barracks);
  Room(6, 6, BuildingType::barracks);  // not touching
  Room(3, 5, BuildingType::stockFood);  // another kind
  // From {3, 3} the first frontier is left {2, 3}, right {4, 3}, down {3, 2}, up {3, 4}; {5, 3} is
  // two steps away and comes last. The food room at {3, 5} touches {3, 4} but is of another kind.
  EXPECT_EQ(Groups::ClasterCell(cm->grid, {3, 3}, BuildingType::barracks),
            (CellList{{3, 3}, {2, 3}, {4, 3}, {3, 2}, {3, 4}, {5, 3}}));
  // The same six rooms from the right end: one cell per step through {4, 3} and {3, 3}, then the
  // other three around {3, 3} in left, down, up order.
  EXPECT_EQ(Groups::ClasterCell(cm->grid, {5, 3}, BuildingType::barracks),
            (CellList{{5, 3}, {4, 3}, {3, 3}, {2, 3}, {3, 2}, {3, 4}}));
}

TEST_F(RoomGroupTest, ClasterCellPutsTheStartFirstWhateverItHolds) {
  Room(2, 2, BuildingType::barracks);
  Room(2, 3, BuildingType::barracks);
  // The start {1, 2} is soil and is still returned first; its right neighbour {2, 2} matches and
  // leads up to {2, 3}.
  EXPECT_EQ(Groups::ClasterCell(cm->grid, {1, 2}, BuildingType::barracks), (CellList{{1, 2}, {2, 2}, {2, 3}}));
  EXPECT_EQ(Groups::ClasterCell(cm->grid, {5, 5}, BuildingType::barracks), (CellList{{5, 5}}));
  EXPECT_EQ(Groups::ClasterCell(cm->grid, {0, 0}, BuildingType::none).size(), 64u - 2u)
      << "every soil cell but the rooms";
  // A start outside the grid, with no neighbour inside it, comes back alone instead of failing.
  EXPECT_EQ(Groups::ClasterCell(cm->grid, {-3, 9}, BuildingType::barracks), (CellList{{-3, 9}}));
}

TEST_F(RoomGroupTest, CheckStructAppendsMatchingNeighboursThenTheCell) {
  Room(0, 1, BuildingType::stockFood);
  Room(1, 0, BuildingType::stockFood);
  CellList next, result;
  // One step of such a search from the corner: left and down lie outside the grid, so next gets
  // right before up. result takes {0, 0} although it holds no food store.
  Groups::CheckStruct(cm->grid, {0, 0}, next, result, BuildingType::stockFood);
  EXPECT_EQ(next, (CellList{{1, 0}, {0, 1}}));
  EXPECT_EQ(result, (CellList{{0, 0}}));
}

TEST_F(RoomGroupTest, CheckMaxFoodCountsOpenFoodRoomsAndFourChitinPerChitinStore) {
  Room(1, 1, BuildingType::stockFood, true);
  Room(2, 1, BuildingType::stockFood, true);
  Room(3, 1, BuildingType::queenRoomFoodEggs, true);
  Room(4, 1, BuildingType::queenRoomEggs, true);
  Room(5, 1, BuildingType::stockScales, true);
  Room(6, 1, BuildingType::stockScales, true);
  Room(1, 3, BuildingType::stockFood, true);
  // Set after the room object was made, so the object is still there and the cell's condition
  // alone keeps it out of the sum.
  At(1, 3).condition = Cond::soil;  // not an open cell: does not count
  const int store = dynamic_cast<game::Stock*>(At(1, 1).stock.get())->maxFood;
  const int queenRoom = dynamic_cast<game::BuildingWithFood*>(At(3, 1).queenRoom.get())->maxFood;
  // With capacities of 0 the sums below would hold whatever was counted.
  ASSERT_GT(store, 0);
  ASSERT_GT(queenRoom, 0);
  const auto cap = Groups::CapacityOf(cm->grid);
  // Two stores and the food-and-eggs queen room count; the queenRoomEggs cell adds nothing. The
  // chitin is 2 stores times 4.
  EXPECT_EQ(cap.maxFood, 2 * store + queenRoom);
  EXPECT_EQ(cap.maxChitin, 8);
  Groups::CheckMaxFood(*cm);
  EXPECT_EQ(cm->stock->maxFood, 2 * store + queenRoom);
  EXPECT_EQ(cm->stock->MaxChitin(), 8);
}

TEST_F(RoomGroupTest, CheckQueenValidCellDropsRoomsMarkedForDemolition) {
  At(2, 2).demolitionOrdered = true;
  // {2, 2} goes for its demolition order and {20, 20} because it lies outside the grid; the rest
  // keep their order.
  EXPECT_EQ(Groups::CheckQueenValidCell(cm->grid, {{3, 3}, {2, 2}, {1, 1}, {20, 20}}), (CellList{{3, 3}, {1, 1}}));
}

TEST_F(RoomGroupTest, CheckVectorForQueenGivesTheQueenTheGroupAroundACell) {
  Room(2, 2, BuildingType::queenRoomEggs);
  Room(3, 2, BuildingType::queenRoomEggs);
  Room(5, 2, BuildingType::queenRoomEggs);
  auto* queen = eng::GameObject::Create("queen")->AddComponent<gametest::QueenDouble>();
  // An old entry that must be gone afterwards: the group replaces the queen's list and is not
  // appended to it.
  queen->rooms = {{7, 7}};
  Groups::CheckVectorForQueen(cm->grid, *queen, {3, 2});
  EXPECT_EQ(queen->rooms, (CellList{{3, 2}, {2, 2}}));
  EXPECT_EQ(queen->moveChecks, 1);
}

// --- groups acting as one room ----------------------------------------------------------

// A lodged warrior: keeps the raid flag its room's group gives it.
class WarriorDouble : public eng::MonoBehaviour, public game::IWarrior {
 public:
  bool raid = false;
  bool Raid() const override { return raid; }
  void SetRaid(bool r) override { raid = r; }
  bool CheckWayForOneCell(CellIndex) override { return true; }
  void CheckShortWay() override {}
  void SetCell(game::Cell*) override {}
  void RemoveCell() override {}
  void EnemyEnter(eng::GameObject*) override {}
  void EnemyExit(eng::GameObject*) override {}
};

class GroupOperationsTest : public RoomGroupTest {
 protected:
  // A finished room of the kind, with its room object.
  game::Building* Built(int x, int y, BuildingType b) {
    Room(x, y, b, true);
    Cell& c = At(x, y);
    // The cell has a separate pointer for each of these kinds. Whatever is not a food store,
    // chitin store or barracks is looked up as a queen room, so pass no other kind.
    eng::Component* room = b == BuildingType::stockFood     ? c.stock.get()
                           : b == BuildingType::stockScales ? c.stockChitin.get()
                           : b == BuildingType::barracks    ? c.barracks.get()
                                                            : c.queenRoom.get();
    auto* building = dynamic_cast<game::Building*>(room);
    // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and this method
    // has one to return. After a failure the caller receives null.
    EXPECT_NE(building, nullptr) << "(" << x << ", " << y << ")";
    return building;
  }
  game::Barracks* Barracks(int x, int y) { return dynamic_cast<game::Barracks*>(At(x, y).barracks.get()); }
  WarriorDouble* Lodge(int x, int y) {
    auto* go = eng::GameObject::Create("warrior");
    auto* w = go->AddComponent<WarriorDouble>();
    Barracks(x, y)->AddAnt(go);
    return w;
  }
  bool Priority(int x, int y, BuildingType b) {
    Cell& c = At(x, y);
    eng::Component* room = b == BuildingType::stockFood ? c.stock.get() : c.barracks.get();
    return dynamic_cast<game::Building*>(room)->prioritet;
  }
};

TEST_F(GroupOperationsTest, ANewStoreJoinsWithItsGroupsPriority) {
  struct Case {
    bool groupHasPriority;
    bool joinsWithPriority;
  };
  for (Case k : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(k.groupHasPriority);
    for (int x = 1; x <= 3; ++x) Built(x, 2, BuildingType::stockFood);
    // The flag goes to the room beside the new cell and not to rooms 1 and 2, so finding it there
    // later proves the spread.
    Built(3, 2, BuildingType::stockFood)->SetPrioritet(k.groupHasPriority);
    Built(6, 6, BuildingType::stockFood);  // another group
    game::Building* fresh = Built(4, 2, BuildingType::stockFood);
    fresh->BuildEvent();  // its completion spreads the group's priority
    for (int x = 1; x <= 4; ++x) EXPECT_EQ(Priority(x, 2, BuildingType::stockFood), k.joinsWithPriority) << x;
    EXPECT_FALSE(Priority(6, 6, BuildingType::stockFood));
    EXPECT_EQ(ListHas(hub->ListOfWarehousesPriority, {1, 2}), k.joinsWithPriority)
        << "the refreshed rooms file themselves among the priority stores";
    // The second round uses the same cells, so the flags of the old rooms are taken off before it
    // starts.
    for (int x = 1; x <= 3; ++x) Built(x, 2, BuildingType::stockFood)->SetPrioritet(false);
  }
}

TEST_F(GroupOperationsTest, TogglingPriorityFollowsTheFirstRoomOverTheWholeSelection) {
  for (int x = 1; x <= 3; ++x) Built(x, 2, BuildingType::stockFood);
  Built(1, 2, BuildingType::stockFood)->SetPrioritet(true);  // the first has it, the others do not
  // ClasterCell puts its start first, which makes {1, 2} the room whose flag decides the toggle.
  cm->CheckList = Groups::ClasterCell(cm->grid, {1, 2}, BuildingType::stockFood);
  // The first room has priority, so the call takes it from the three; at the second call the first
  // room has none, so they all get it.
  Groups::SetPriorityStock(*cm);
  for (int x = 1; x <= 3; ++x) EXPECT_FALSE(Priority(x, 2, BuildingType::stockFood)) << x;
  Groups::SetPriorityStock(*cm);
  for (int x = 1; x <= 3; ++x) EXPECT_TRUE(Priority(x, 2, BuildingType::stockFood)) << x;
  EXPECT_TRUE(ListHas(hub->ListOfWarehousesPriority, {3, 2}));
}

TEST_F(GroupOperationsTest, NewBarracksTakeTheGroupsRaidFlag) {
  for (bool raiding : {true, false}) {
    SCOPED_TRACE(raiding);
    // The rounds use rows 2 and 5, which do not touch, so the second group is not joined to the
    // first.
    const int y = raiding ? 2 : 5;
    Built(2, y, BuildingType::barracks);
    Built(3, y, BuildingType::barracks);
    // Set on the far room: the new one at x = 4 touches x = 3, so the flag has to be found through
    // the whole group.
    Barracks(2, y)->Reid = raiding;
    WarriorDouble* lodger = Lodge(3, y);
    // Starts opposite to the group, so that a changed value shows the room passed its flag on.
    lodger->raid = !raiding;
    Built(4, y, BuildingType::barracks);
    Barracks(4, y)->BuildEvent();
    for (int x = 2; x <= 4; ++x) EXPECT_EQ(Barracks(x, y)->Reid, raiding) << x;
    EXPECT_EQ(lodger->raid, raiding) << "the lodged warrior follows its room";
    EXPECT_EQ(cm->CheckList.front(), (CellIndex{4, y})) << "the new room's group is the selection";
    EXPECT_EQ(cm->CheckList.size(), 3u);
  }
}

TEST_F(GroupOperationsTest, TheRaidSwitchSetsEveryBarracksOfTheSelection) {
  Built(2, 4, BuildingType::barracks);
  Built(2, 5, BuildingType::barracks);
  WarriorDouble* lodger = Lodge(2, 5);
  cm->CheckList = Groups::ClasterCell(cm->grid, {2, 4}, BuildingType::barracks);
  Groups::BarrackSwitch(*cm, true);
  EXPECT_TRUE(Barracks(2, 4)->Reid);
  EXPECT_TRUE(Barracks(2, 5)->Reid);
  EXPECT_TRUE(lodger->raid);
  Groups::BarrackSwitch(*cm, false);
  EXPECT_FALSE(Barracks(2, 5)->Reid);
  EXPECT_FALSE(lodger->raid);
}

TEST_F(GroupOperationsTest, AQueenRoomJoiningAFoodAndEggsGroupMakesItOneAndRaisesTheCapacity) {
  Built(2, 2, BuildingType::queenRoomFoodEggs);
  Built(3, 2, BuildingType::queenRoomFoodEggs);
  // Counts the two rooms first, so that before is a known base and the growth below is the third
  // room's share.
  Groups::CheckMaxFood(*cm);
  const int before = cm->stock->maxFood;
  game::Building* fresh = Built(3, 3, BuildingType::queenRoomFoodEggs);
  const int roomFood = dynamic_cast<game::BuildingWithFood*>(fresh)->maxFood;
  ASSERT_GT(roomFood, 0);
  roomGroups->AddQRRoom(At(3, 3));
  for (CellIndex c : {CellIndex{2, 2}, CellIndex{3, 2}, CellIndex{3, 3}}) {
    EXPECT_EQ(At(c.x, c.y).building, BuildingType::queenRoomFoodEggs);
    EXPECT_EQ(At(c.x, c.y).prescribed, BuildingType::queenRoomFoodEggs);
  }
  EXPECT_EQ(cm->stock->maxFood, before + roomFood);
  EXPECT_TRUE(ListHas(hub->ListOfWarehouses, {3, 3})) << "the new room takes food";
}

TEST_F(GroupOperationsTest, AnEggsOnlyQueenRoomGroupStaysAsItIs) {
  Built(2, 2, BuildingType::queenRoomEggs);
  Built(3, 2, BuildingType::queenRoomEggs);
  roomGroups->AddQRRoom(At(3, 2));
  EXPECT_EQ(At(2, 2).building, BuildingType::queenRoomEggs);
  EXPECT_EQ(At(3, 2).building, BuildingType::queenRoomEggs);
  // Rooms of this kind add no food capacity, so the colony's is still 0 after the join.
  EXPECT_EQ(cm->stock->maxFood, 0);
  EXPECT_FALSE(ListHas(hub->ListOfWarehouses, {2, 2}));
}

TEST_F(GroupOperationsTest, CheckMaxFoodCountsFourChitinPerStoreAndEachStoresOwnCapacity) {
  for (int x = 1; x <= 3; ++x) {
    Built(x, 5, BuildingType::stockScales);
    dynamic_cast<game::StockChitin*>(At(x, 5).stockChitin.get())->chitinMax = 2;  // not what counts
  }
  // Two different capacities, so that 50 shows the rooms' own values being added. The chitin is 3
  // stores times 4, where chitinMax would give 3 times 2.
  dynamic_cast<game::BuildingWithFood*>(Built(1, 1, BuildingType::stockFood))->maxFood = 20;
  dynamic_cast<game::BuildingWithFood*>(Built(5, 1, BuildingType::stockFood))->maxFood = 30;
  Groups::CheckMaxFood(*cm);
  EXPECT_EQ(cm->stock->MaxChitin(), 12);
  EXPECT_EQ(cm->stock->maxFood, 50);
}

// --- the active queen-room group -----------------------------------------------------------

class ActiveQueenGroupTest : public GroupOperationsTest {
 protected:
  // The base makes the grid, so it runs first. The queen's cell and QueenRoomList agree with the
  // active home group, while the rooms of other are built but not activated.
  void SetUp() override {
    GroupOperationsTest::SetUp();
    for (CellIndex c : home) Built(c.x, c.y, BuildingType::queenRoomFoodEggs);
    for (CellIndex c : other) Built(c.x, c.y, BuildingType::queenRoomFoodEggs);
    hub->QueenPosIndex = {2, 2};
    cm->QueenRoomList = home;
    for (CellIndex c : home) QueenRoom(c)->active = true;
    // Added last, so that errorLines holds what the test's own calls log and not what building the
    // rooms might.
    errors = eng::Log::AddListener([this](eng::LogLevel l, const std::string& m) {
      if (l == eng::LogLevel::Error) errorLines.push_back(m);
    });
  }
  void TearDown() override { eng::Log::RemoveListener(errors); }
  game::QueenRoom* QueenRoom(CellIndex c) {
    return dynamic_cast<game::QueenRoom*>(At(c.x, c.y).queenRoom.get());
  }
  // Lists cells in the order of the grid's Cells(), so an expected list has to be written in that
  // order too.
  CellList Active() {
    CellList out;
    for (Cell* c : cm->grid.Cells())
      if (c && c->queenRoom && QueenRoom(c->NumberInTheMatrix)->active) out.push_back(c->NumberInTheMatrix);
    return out;
  }
  // The two groups do not touch, so a search from one does not reach the other.
  const CellList home{{2, 2}, {3, 2}};
  const CellList other{{5, 5}, {5, 6}};
  int errors = 0;
  std::vector<std::string> errorLines;
};

TEST_F(ActiveQueenGroupTest, TheGroupAroundTheQueenBecomesTheOnlyActiveOne) {
  Built(4, 2, BuildingType::queenRoomFoodEggs);  // joins the queen's group
  QueenRoom({5, 5})->active = true;              // an old activation elsewhere
  EXPECT_TRUE(Groups::CheckQueenActivCount(*cm, {4, 2}));
  // The list begins at {2, 2}, the queen's cell, although the call was given {4, 2}: the group is
  // searched from where she stands.
  EXPECT_EQ(cm->QueenRoomList, (CellList{{2, 2}, {3, 2}, {4, 2}}));
  EXPECT_EQ(Active(), (CellList{{2, 2}, {3, 2}, {4, 2}}));
}

TEST_F(ActiveQueenGroupTest, ARoomWithNoNeighbouringRoomOrOrderChangesNothing) {
  Built(7, 0, BuildingType::queenRoomFoodEggs);  // alone in a corner
  hub->QueenPosIndex = {7, 0};                    // even were the queen there
  // True here means no error, not that a group was switched.
  EXPECT_TRUE(Groups::CheckQueenActivCount(*cm, {7, 0}));
  EXPECT_EQ(cm->QueenRoomList, home);
  EXPECT_EQ(Active(), home);
}

TEST_F(ActiveQueenGroupTest, AFailingEntryKeepsThePreviousGroupActive) {
  // A queen-room cell of the group whose room is gone: broken data.
  Room(4, 2, BuildingType::queenRoomFoodEggs);
  // The search from {2, 2} yields {2, 2}, {3, 2} and {4, 2}; the last has no room object, so the
  // whole list has to be looked at before an active flag changes.
  EXPECT_FALSE(Groups::CheckQueenActivCount(*cm, {4, 2}));
  ASSERT_EQ(errorLines.size(), 1u);
  EXPECT_EQ(errorLines[0], "CheckQueenActivCount 6: CheckQueenActivCount matrix[4, 2].queenRoom is null");
  EXPECT_EQ(cm->QueenRoomList, home);
  EXPECT_EQ(Active(), home) << "nothing switched, not even the rooms before the failing one";
}

TEST_F(ActiveQueenGroupTest, AQueenCellWithoutAQueenRoomFailsBeforeAnySearch) {
  hub->QueenPosIndex = {0, 7};  // soil
  // {3, 3} borders the home room {3, 2}, so the call does not end early as it does for a lone
  // cell.
  EXPECT_FALSE(Groups::CheckQueenActivCount(*cm, {3, 3}));
  ASSERT_EQ(errorLines.size(), 1u);
  EXPECT_EQ(errorLines[0], "CheckQueenActivCount 6: CheckQueenActivCount matrix[0, 7].queenRoom is null");
  hub->QueenPosIndex = {9, 3};
  EXPECT_FALSE(Groups::CheckQueenActivCount(*cm, {3, 3}));
  EXPECT_EQ(errorLines.back(),
            "CheckQueenActivCount 6: CheckQueenActivCount Coordinates out of bounds: x=9, y=3, matrix size=(8, 8)");
  EXPECT_EQ(Active(), home);
}

// A builder on its way to the queen.
class QueenBoundBuilder : public eng::MonoBehaviour, public game::IBuilderTask {
 public:
  CellIndex at;
  int replanned = 0;
  game::AntBranch State() const override { return game::AntBranch::movementToQueen; }
  game::AntBranch NextDo() const override { return game::AntBranch::defoult; }
  CellIndex TargetCell() const override { return at; }
  eng::Vector3 Position() const override { return game::IndexToPosition(at); }
  void SetPosInThisTime(CellIndex) override {}
  void ClearTarget() override {}
  void CheckWayToRandomPoint(float) override {}
  void StopDigParticles() override {}
  void FindTask() override { ++replanned; }
};

TEST_F(ActiveQueenGroupTest, MovingTheQueenActivatesExactlyTheSelectedGroup) {
  auto* queen = cm->universalQueen->GetComponent<game::Queen>();
  ASSERT_NE(queen, nullptr);
  cm->QueenInScane = game::Link<game::IQueen>::On(queen->gameObject());
  // Two builders bringing food: one in a tunnel to the new group, one walled off.
  for (int y = 3; y <= 4; ++y) At(5, y).condition = Cond::open;
  // The way search needs these matrices to match the cells, so they are rebuilt once the tunnel
  // cells {5, 3} and {5, 4} are open; otherwise near would count as walled off.
  cm->grid.CreatingNumericMatrixForAstar();
  cm->grid.CreatingNumericMatrixForJPSForWorker();
  auto* near = eng::GameObject::Create("near")->AddComponent<QueenBoundBuilder>();
  near->at = {5, 3};
  auto* cut = eng::GameObject::Create("cut")->AddComponent<QueenBoundBuilder>();
  cut->at = {0, 0};
  cm->workerList = {near, cut};
  hub->QueenPosIndex = {5, 5};  // where she now stands
  cm->CheckList = Groups::ClasterCell(cm->grid, {5, 5}, BuildingType::queenRoomFoodEggs);
  Groups::ActivQueenRoomClc(*cm, true);
  EXPECT_EQ(Active(), other);
  EXPECT_EQ(cm->QueenRoomList, other);
  EXPECT_EQ(queen->QueenRoomList, other) << "she lives in the selected group";
  const CellIndex standsOn = game::PositionToCellIndex(queen->transform()->position());
  EXPECT_NE(std::find(other.begin(), other.end(), standsOn), other.end()) << "and moves into it";
  // near can walk {5, 3}, {5, 4}, {5, 5}; cut stands at {0, 0} with soil around it.
  EXPECT_EQ(near->replanned, 0);
  EXPECT_EQ(cut->replanned, 1) << "no way left to the queen";
}

}  // namespace
}  // namespace dungeontest
