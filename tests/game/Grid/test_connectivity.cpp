// The connectivity pass: what is cut off from the entrance leaves the hub's
// lists, and comes back when a tunnel connects it again.
#include "tests/game/Grid/GridFixture.h"

namespace gridtest {
namespace {

// A room that lists its anchor cell while it stands connected.
class StoreDouble : public eng::MonoBehaviour, public game::IRoomLists {
 public:
  CellIndex anchor;
  game::ManagerReqest* hub = nullptr;
  int checks = 0, removals = 0;
  void CheckList() override {
    ++checks;
    game::ListAddOnce(hub->ListOfWarehouses, anchor);
  }
  void RemoveFromAllList() override {
    ++removals;
    game::ListRemove(hub->ListOfWarehouses, anchor);
  }
};

class Room2x2Double : public eng::MonoBehaviour, public game::IRoom2x2 {
 public:
  bool done = false;
  int checks = 0, removals = 0;
  bool IsDone() const override { return done; }
  void CheckList() override { ++checks; }
  void RemoveFromAllList() override { ++removals; }
};

class DropDouble : public eng::MonoBehaviour, public game::IDungeonDrop {
 public:
  CellIndex pos;
  CellIndex PosThis() const override { return pos; }
};

class ConnectivityTest : public GridTest {
 protected:
  void SetUp() override {
    // (3, 2) is the only tunnel between the entrance shaft and the nest below.
    BuildBelowShaft({"#.ooo.#"});
    store = eng::GameObject::Create("store")->AddComponent<StoreDouble>();
    store->hub = hub;
    store->anchor = {2, 1};
    At(2, 1).prescribed = At(2, 1).building = BuildingType::stockFood;
    At(2, 1).building1x1 = store;
    At(2, 1).demolitionOrdered = true;                    // demolition ordered
    At(3, 1).prescribed = BuildingType::barracks;         // room ordered, not built
    At(4, 1).prescribed = BuildingType::dripCell;         // fill ordered
    At(1, 1).prescribed = BuildingType::digCell;          // dig ordered on soil
    hub->diggingCell = {{1, 1}};
    drop = eng::GameObject::Create("drop")->AddComponent<DropDouble>();
    drop->pos = {4, 1};
    hub->DropFoodDungeonObject.push_back(drop);
  }

  void ExpectNestListed() {
    EXPECT_EQ(hub->ListOfWarehouses, (CellList{{2, 1}}));
    EXPECT_EQ(hub->ListOfDestroy, (CellList{{2, 1}}));
    EXPECT_EQ(hub->ListOfBuild, (CellList{{3, 1}}));
    EXPECT_EQ(hub->dripCell, (CellList{{4, 1}}));
    EXPECT_EQ(hub->DropFoodDungeonActiv, (CellList{{4, 1}}));
    EXPECT_EQ(hub->diggingCell, (CellList{{1, 1}}));
  }

  StoreDouble* store = nullptr;
  DropDouble* drop = nullptr;
};

TEST_F(ConnectivityTest, FillingTheOnlyTunnelCutsTheNestOffAndDiggingItRestoresIt) {
  Refresh();
  ExpectNestListed();
  EXPECT_TRUE(At(2, 1).connect);

  At(3, 2).condition = Cond::soil;  // the tunnel is filled
  Refresh();
  for (int x = 2; x <= 4; ++x) EXPECT_FALSE(At(x, 1).connect) << x;
  EXPECT_TRUE(hub->ListOfWarehouses.empty());
  EXPECT_TRUE(hub->ListOfDestroy.empty());
  EXPECT_TRUE(hub->ListOfBuild.empty());
  EXPECT_TRUE(hub->dripCell.empty());
  EXPECT_TRUE(hub->DropFoodDungeonActiv.empty());
  EXPECT_EQ(hub->diggingCell, (CellList{{1, 1}}));  // dig orders on soil stay

  At(3, 2).condition = Cond::open;  // dug again
  Refresh();
  ExpectNestListed();
}

TEST_F(ConnectivityTest, OnlyOpenCellsAndTheStartAreConnected) {
  At(3, 3).condition = Cond::soil;  // the start cell itself, filled
  Refresh();
  EXPECT_TRUE(At(3, 3).connect);  // the flood starts here whatever its kind
  EXPECT_TRUE(At(3, 2).connect);
  EXPECT_FALSE(At(1, 1).connect);  // soil
  EXPECT_FALSE(At(3, 4).connect);  // entrance structure
  EXPECT_FALSE(At(0, 0).connect);  // stone
}

TEST_F(ConnectivityTest, ADigOrderOnTheStartCellIsNoBuildOrder) {
  At(3, 3).condition = Cond::soil;
  At(3, 3).prescribed = BuildingType::digCell;
  Refresh();
  EXPECT_FALSE(game::ListHas(hub->ListOfBuild, {3, 3}));
  EXPECT_EQ(hub->ListOfBuild, (CellList{{3, 1}}));
}

TEST_F(ConnectivityTest, RepeatedPassesListEachCellOnce) {
  Refresh();
  Refresh();
  ExpectNestListed();
  EXPECT_EQ(store->checks, 2);
}

TEST_F(ConnectivityTest, DropsAreListedOncePerCellAndGoneDropsAreSkipped) {
  auto* second = eng::GameObject::Create("drop2")->AddComponent<DropDouble>();
  second->pos = {4, 1};
  auto* outside = eng::GameObject::Create("drop3")->AddComponent<DropDouble>();
  outside->pos = {40, 1};
  auto* gone = eng::GameObject::Create("drop4")->AddComponent<DropDouble>();
  gone->pos = {3, 1};
  hub->DropFoodDungeonObject.push_back(second);
  hub->DropFoodDungeonObject.push_back(outside);
  hub->DropFoodDungeonObject.push_back(gone);
  engine.DestroyImmediate(gone->gameObject());
  Refresh();
  EXPECT_EQ(hub->DropFoodDungeonActiv, (CellList{{4, 1}}));
}

TEST_F(ConnectivityTest, ATwoByTwoRoomReListsOnlyWhenDoneButLeavesEvenUnfinished) {
  auto* room = eng::GameObject::Create("workshop")->AddComponent<Room2x2Double>();
  At(3, 1).building2x2 = room;
  At(4, 1).building2x2 = room;
  Refresh();
  EXPECT_EQ(room->checks, 0);
  room->done = true;
  Refresh();
  EXPECT_EQ(room->checks, 2);  // once per cell; the room keeps its list entry once

  room->done = false;
  At(3, 2).condition = Cond::soil;
  Refresh();
  EXPECT_EQ(room->removals, 2);
}

TEST_F(ConnectivityTest, AOneCellRoomTakesPrecedenceOverTheTwoByTwoLink) {
  auto* room = eng::GameObject::Create("workshop")->AddComponent<Room2x2Double>();
  room->done = true;
  At(2, 1).building2x2 = room;
  Refresh();
  EXPECT_EQ(store->checks, 1);
  EXPECT_EQ(room->checks, 0);
}

TEST_F(GridTest, TheFloodStaysInsideAGridWhoseBorderIsDugOpen) {
  // No stone frame at all: the border cells are open and connected, and
  // every neighbour look-up past them reads stone.
  Build({"ooEoo",
         "ooEoo",
         "ooooo",
         "ooooo",
         "ooooo"},
        {2, 4});
  Refresh();
  int connected = 0;
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 5; ++y) connected += At(x, y).connect;
  EXPECT_EQ(connected, 23);

  CellIndex from;
  EXPECT_TRUE(cm->grid.SearchCellToDrip({0, 0}, from));
  EXPECT_TRUE(from == CellIndex(1, 0) || from == CellIndex(0, 1));
  At(4, 0).building = At(4, 1).building = At(0, 0).building = BuildingType::barracks;
  EXPECT_EQ(cm->grid.CheckCellWithPrescreded({4, 0}, BuildingType::barracks), (CellList{{4, 0}, {4, 1}}));
  EXPECT_EQ(cm->grid.CheckCellWithPrescreded({-1, 0}, BuildingType::barracks), (CellList{{-1, 0}}));
}

TEST_F(GridTest, NoFloodWhenTheStartLiesOutsideTheGrid) {
  Build({"ooo", "ooo"}, {1, 1});  // the start would be (1, -1)
  Refresh();
  EXPECT_FALSE(At(1, 0).connect);
}

TEST_F(GridTest, AllBuildingsAreListedColumnByColumn) {
  Build({"ooo", "ooo", "ooo"}, {1, 2});
  At(2, 1).building = BuildingType::barracks;
  At(1, 2).building = BuildingType::stockFood;
  At(1, 0).building = BuildingType::workshop;
  At(1, 1).prescribed = BuildingType::barracks;  // ordered only
  hub->BuildingAll = {{0, 0}};
  cm->grid.CreatingNumericListOfAllBuilding();
  EXPECT_EQ(hub->BuildingAll, (CellList{{1, 0}, {1, 2}, {2, 1}}));
}

TEST_F(GridTest, RoomGroupIsCollectedDepthFirstRightLeftUpDown) {
  Build({".....", ".....", ".....", ".....", "....."}, {2, 4});
  // The start (2, 2) need not match; (3, 2) leads on to (3, 3) before the
  // walk comes back for the start's other neighbours.
  At(3, 2).building = BuildingType::barracks;
  At(3, 3).prescribed = BuildingType::barracks;
  At(1, 2).building = BuildingType::barracks;
  At(2, 1).building = BuildingType::barracks;
  At(0, 0).building = BuildingType::barracks;   // not touching the group
  At(4, 4).building = BuildingType::stockFood;  // another kind
  EXPECT_EQ(cm->grid.CheckCellWithPrescreded({2, 2}, BuildingType::barracks),
            (CellList{{2, 2}, {3, 2}, {3, 3}, {1, 2}, {2, 1}}));
}

}  // namespace
}  // namespace gridtest
