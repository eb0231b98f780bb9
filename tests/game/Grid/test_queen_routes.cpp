// Whether the queen keeps her way to the entrance.
#include "game/PathFinder/PathFinder.h"
#include "tests/game/Grid/GridFixture.h"

namespace gridtest {
namespace {

// One corridor (4, 4) .. (4, 2) from the entrance (4, 6) down to the
// queen's room, with a dead-end side branch at (5, 3).
class QueenRouteTest : public GridTest {
 protected:
  void SetUp() override {
    // The map is 9 by 8 with the top row at y 7, so the entrance block covers y 6 and 5, the
    // corridor x 4, and the queen's room (3, 1) to (5, 1).
    Build({"#########",
           "###EEE###",
           "###EEE###",
           "####o####",
           "####oo###",
           "####o####",
           "###ooo###",
           "#########"},
          {4, 6});
    Refresh();
    hub->QueenPosIndex = {4, 1};
  }
};

// The check asks whether the queen could still get out if the given cell were filled. Each
// corridor cell is her only way, while (5, 3) and the room's corner (3, 1) are not on it.
TEST_F(QueenRouteTest, FillingTheOnlyCorridorCellIsRefusedAndASideBranchAllowed) {
  for (CellIndex corridor : {CellIndex{4, 4}, CellIndex{4, 3}, CellIndex{4, 2}})
    EXPECT_FALSE(cm->grid.CheckQueenWayToEnter(corridor)) << corridor.x << ", " << corridor.y;
  EXPECT_TRUE(cm->grid.CheckQueenWayToEnter({5, 3}));
  EXPECT_TRUE(cm->grid.CheckQueenWayToEnter({3, 1}));
}

TEST_F(QueenRouteTest, TheCellAskedAboutIsBlockedEvenWhenItIsAnEntry) {
  EXPECT_FALSE(cm->grid.CheckQueenWayToEnter({4, 5}));
  // Get takes the row first, so this reads cell (4, 5); 1 means blocked.
  EXPECT_EQ(cm->grid.pathFinder.mapArrayQueen.Get(5, 4), 1);
}

TEST_F(QueenRouteTest, TheQueensOwnCellDoesNotBlockHerStart) {
  // Her cell is marked as blocked in the grid, yet the route is found, because the search does not
  // require its starting cell to be passable.
  EXPECT_TRUE(cm->grid.CheckQueenWayToEnter({4, 1}));
  EXPECT_EQ(cm->grid.pathFinder.mapArrayQueen.Get(1, 4), 1);
}

TEST_F(QueenRouteTest, ACellOrderedFilledBlocksBothChecksButEntrancesNever) {
  At(4, 3).prescribed = BuildingType::dripCell;
  // Filling (5, 3) alone is allowed, so the refusal comes from the order on (4, 3), which counts
  // as if already carried out.
  EXPECT_FALSE(cm->grid.CheckQueenWayToEnter({5, 3}));
  EXPECT_FALSE(cm->grid.CheckQueenWayToCell({3, 1}));
  At(4, 3).prescribed = BuildingType::none;
  // The entry cells are entrance structure, not open, and still pass.
  ASSERT_EQ(At(4, 6).condition, Cond::entrance);
  ASSERT_EQ(At(4, 5).condition, Cond::entrance);
  // This call also rebuilds the queen's grid without the order, so the reads below see the state
  // it left.
  EXPECT_TRUE(cm->grid.CheckQueenWayToCell({3, 1}));
  EXPECT_EQ(cm->grid.pathFinder.mapArrayQueen.Get(6, 4), 0);
  EXPECT_EQ(cm->grid.pathFinder.mapArrayQueen.Get(5, 4), 0);
  EXPECT_EQ(cm->grid.pathFinder.mapArrayQueen.Get(5, 3), 1);  // other entrance cells do not
}

TEST_F(QueenRouteTest, AWayFromACellItselfOrderedFilledStartsThere) {
  At(5, 3).prescribed = BuildingType::dripCell;
  EXPECT_TRUE(cm->grid.CheckQueenWayToCell({5, 3}));
}

TEST_F(QueenRouteTest, CellsOffTheGridOrCutOffHaveNoWay) {
  EXPECT_FALSE(cm->grid.CheckQueenWayToCell({-1, 3}));
  EXPECT_FALSE(cm->grid.CheckQueenWayToCell({4, 40}));
  // Turning (4, 2) to soil closes the corridor right above the queen's room, which cuts off (3,
  // 1).
  At(4, 2).condition = Cond::soil;
  EXPECT_FALSE(cm->grid.CheckQueenWayToCell({3, 1}));
  hub->QueenPosIndex = {-3, -3};
  EXPECT_FALSE(cm->grid.CheckQueenWayToEnter({5, 3}));
}

// Something walking the tunnels that notes when it is asked to re-route.
class WalkerDouble : public eng::MonoBehaviour, public game::ITunnelWalker {
 public:
  bool underground = true;
  std::vector<std::string>* log = nullptr;
  bool InDungeon() const override { return underground; }
  void UpdatePath() override { log->push_back(gameObject()->name()); }
};

// The lists are filled in the opposite order to the one expected, so the log's order must come
// from the update itself. Walkers that are not underground, the loader and the surface enemy, are
// left out.
TEST_F(GridTest, ReRoutingVisitsOldAntsNewAntsThenEnemiesInTheTunnels) {
  std::vector<std::string> log;
  auto make = [&](const char* name, bool underground) {
    auto* w = eng::GameObject::Create(name)->AddComponent<WalkerDouble>();
    w->underground = underground;
    w->log = &log;
    return w;
  };
  auto* enemy = make("enemy", true);
  cm->enemies.enemyList = {enemy, make("surfaceEnemy", false)};
  hub->newAnts = {make("warrior", true)};
  hub->oldAnts = {make("builder", true), make("loader", false), make("scout", true)};
  cm->grid.UpdateUnitPath();
  EXPECT_EQ(log, (std::vector<std::string>{"builder", "scout", "warrior", "enemy"}));

  cm->enemies.RemoveEnemyFromList(enemy);
  cm->enemies.RemoveEnemyFromList(enemy);  // no longer listed: nothing changes
  EXPECT_EQ(cm->enemies.enemyList.size(), 1u);
}

}  // namespace
}  // namespace gridtest
