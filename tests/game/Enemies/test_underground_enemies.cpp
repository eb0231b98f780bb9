// Enemies walking the colony's tunnels: targets, paths, direction codes,
// plunder, re-planning and their records.
#include <algorithm>
#include <set>

#include "tests/game/Enemies/RecordKeys.h"
#include "game/BuildingScripts/Stock.h"
#include "tests/game/Enemies/TunnelFixture.h"

namespace tunneltest {
namespace {

using game::EnemyWithUndergroundMovement;
namespace Cond = game::CellCondition;

// Each code says how a point is entered from the one before it: 0 left, 1 right, 2 down, 3 up, and
// 5 to 8 the diagonals. In the third path the steps (1, 1), (1, -1), (-1, -1) and (-1, 1) give 7,
// 5, 6 and 8. The first and last points come out as 4 in these paths, even in the two-point one,
// whose single step left would otherwise be 0. A repeated point also gives 4.
TEST(TunnelCodes, EachPointGetsTheCodeOfTheStepIntoIt) {
  struct Case {
    std::vector<CellIndex> path;
    std::vector<int> codes;
  };
  const std::vector<Case> cases = {
      {{{0, 0}, {2, 0}, {2, 3}, {4, 1}}, {4, 1, 3, 4}},
      {{{5, 5}, {3, 5}, {3, 2}, {3, 2}, {0, 0}}, {4, 0, 2, 4, 4}},
      {{{0, 0}, {1, 1}, {2, 0}, {1, -1}, {0, 0}, {0, 0}}, {4, 7, 5, 6, 8, 4}},
      {{{2, 2}, {1, 2}}, {4, 4}},
      {{{2, 2}}, {4}},
  };
  for (const Case& c : cases) EXPECT_EQ(EnemyWithUndergroundMovement::CheckPositionInterpreter(c.path), c.codes);
}

// Codes 0 to 3 look at one axis alone, so (3, -2) has passed (1, 1) on the way right however far
// off it is in y. A fast walker that oversteps a point in one frame therefore still moves on. Code
// 4 has no direction and goes by distance.
TEST(TunnelCodes, APointCountsAsReachedOnceItIsPassedInTheDirectionOfTravel) {
  struct Case {
    int code;
    eng::Vector2 at;
    bool reached;
  };
  const eng::Vector2 point{1, 1};
  // The straight codes forgive a small shortfall: 0.995 counts as having reached 1 on the way
  // right, 0.98 does not. For code 4 the limit lies between 0.04 and 0.06. The failing diagonal
  // rows each leave one axis unpassed, so one axis alone is not enough.
  const std::vector<Case> cases = {
      {0, {1.2f, 1}, false}, {0, {1.005f, 5}, true},  {0, {0.5f, 1}, true},   // left: overshooting still counts
      {1, {0.98f, 1}, false}, {1, {0.995f, 1}, true}, {1, {3, -2}, true},     // right
      {2, {1, 1.02f}, false}, {2, {1, 0.2f}, true},                          // down
      {3, {1, 0.98f}, false}, {3, {1, 1.5f}, true},                          // up
      {4, {1.04f, 1}, true},  {4, {1.06f, 1}, false},                        // by distance
      {5, {1.5f, 0.5f}, true}, {5, {1.5f, 1.5f}, false},                    // right and down
      {6, {0.5f, 0.5f}, true}, {6, {0.5f, 1.5f}, false},                    // left and down
      {7, {1.5f, 1.5f}, true}, {7, {0.5f, 1.5f}, false},                    // right and up
      {8, {0.5f, 1.5f}, true}, {8, {1.5f, 1.5f}, false},                    // left and up
  };
  for (const Case& c : cases)
    EXPECT_EQ(EnemyWithUndergroundMovement::PointReached(c.code, c.at, point), c.reached)
        << "code " << c.code << " at (" << c.at.x << ", " << c.at.y << ")";
}

TEST_F(TunnelTest, WithNoFullStoreEveryEnemyHeadsForTheQueen) {
  TunnelEnemy* a = Spawn({1, 5});
  TunnelEnemy* b = Spawn({4, 3});
  for (TunnelEnemy* e : {a, b}) {
    EXPECT_EQ(e->FormingPositions(), (CellList{{5, 1}}));
    EXPECT_EQ(e->action, Action::DungeonMove);
    ASSERT_FALSE(e->dungeonPosIndex.empty());
    EXPECT_EQ(e->dungeonPosIndex.back(), (CellIndex{5, 1}));
    // Cells, points and codes run in parallel, one entry each per path point, so a single index
    // serves all three.
    EXPECT_EQ(e->dungeonPos.size(), e->dungeonPosIndex.size());
    EXPECT_EQ(e->interpretedPos.size(), e->dungeonPosIndex.size());
    EXPECT_TRUE(e->inDungeon);
  }
  EXPECT_EQ(cm->enemies.enemyList.size(), 2u);
  EXPECT_TRUE(registry->HasEnemy(a->gameObject()));
}

// The hub's lists are filled here in the reverse of the expected order, so the result shows the
// fixed ranking and not the order of filling. Within one list the hub's order stays. The queen's
// own cell (5, 1) is absent, because it is a fallback for when no list offers a target.
TEST_F(TunnelTest, TargetsAreFullFoodStocksThenQueenRoomsWithEggsThenFullChitinStocks) {
  TunnelEnemy* e = Spawn({3, 5});
  hub->ListOfWarehousesChitinFull = {{1, 1}};
  hub->ListOfQueenRoomWhithEggs = {{2, 2}};
  hub->ListOfWarehousesFull = {{4, 4}, {5, 5}};
  EXPECT_EQ(e->FormingPositions(), (CellList{{4, 4}, {5, 5}, {2, 2}, {1, 1}}));
}

TEST_F(TunnelTest, PathPointsLieOnTheCellsWithTheirNoise) {
  TunnelEnemy* e = Spawn({1, 5});
  ASSERT_EQ(e->action, Action::DungeonMove);
  for (std::size_t i = 0; i < e->dungeonPos.size(); ++i) {
    const eng::Vector2 c = EnemyWithUndergroundMovement::CellPoint(e->dungeonPosIndex[i]);
    // The fixed diagonal shift of 0.02 plus at most 0.02 on each axis.
    EXPECT_LE(std::abs(e->dungeonPos[i].x - c.x), 0.0401f);
    // The limit of 0.0401 is the two parts of 0.02 added up, with 0.0001 left for float rounding.
    EXPECT_LE(std::abs(e->dungeonPos[i].y - c.y), 0.0401f);
  }
  // The walk aims at the first path point, while cell already holds the goal at the path's far
  // end.
  EXPECT_FLOAT_EQ(e->target.x, e->dungeonPos.front().x);
  EXPECT_EQ(e->cell.get(), cm->grid.CellAt({5, 1}));
}

// A bite takes two pieces of food or whatever is left, so 3 goes to 1 and then to 0. As long as
// food remains the enemy stays in its attack; the bite that empties the stock also makes it plan
// again.
TEST_F(TunnelTest, AFoodStockOfThreeLosesTwoThenOneAndTheEnemyPlansAgain) {
  game::Stock* stock = BuiltStock({1, 1});
  stock->AddFood(3, 0);
  ASSERT_EQ(hub->ListOfWarehousesFull, (CellList{{1, 1}}));
  TunnelEnemy* e = Spawn({5, 5});
  ASSERT_EQ(e->dungeonPosIndex.back(), (CellIndex{1, 1}));
  ASSERT_TRUE(WalkToTheEnd(*e));
  EXPECT_EQ(e->action, Action::AttackDungeonCell);
  EXPECT_EQ(e->positionNow, (CellIndex{1, 1}));

  // The first bite falls in the first frame after arrival, with no wait before it.
  Frames(1);
  EXPECT_EQ(stock->quantity, 1);
  ASSERT_EQ(numbers->shown.size(), 1u);
  EXPECT_EQ(numbers->shown[0].value, 2);
  EXPECT_EQ(numbers->shown[0].icon, game::IconType::Default);
  EXPECT_FALSE(numbers->shown[0].positive);
  EXPECT_EQ(e->action, Action::AttackDungeonCell) << "food remains: it bites again";
  EXPECT_EQ(services->Stat(game::RoomStatistic::foodLost), 2);

  // The wait is long enough for the second bite, and the count of two shown numbers proves that no
  // third one followed.
  Frames(30);  // the 0.4 s between two bites
  EXPECT_EQ(stock->quantity, 0);
  ASSERT_EQ(numbers->shown.size(), 2u);
  EXPECT_EQ(numbers->shown[1].value, 1);
  EXPECT_EQ(services->Stat(game::RoomStatistic::foodLost), 3);
  // The stock is empty: off to the queen, the only target left.
  EXPECT_EQ(e->action, Action::DungeonMove);
  EXPECT_EQ(e->dungeonPosIndex.back(), (CellIndex{5, 1}));
  // The new path starts at the store, where the enemy stands, and not at its first spawn cell.
  EXPECT_EQ(e->dungeonPosIndex.front(), (CellIndex{1, 1}));
}

TEST_F(TunnelTest, AChitinStockLosesOnePieceABiteShownWithTheChitinIcon) {
  game::StockChitin* chitin = BuiltChitinStock({1, 1});
  // Two pieces are needed here: the first bite then leaves one, which keeps the enemy attacking,
  // and the second bite empties the stock and sends it on.
  chitin->AddChitin();
  chitin->AddChitin();
  ASSERT_EQ(hub->ListOfWarehousesChitinFull, (CellList{{1, 1}}));
  TunnelEnemy* e = Spawn({5, 5});
  ASSERT_TRUE(WalkToTheEnd(*e));
  Frames(1);
  EXPECT_EQ(chitin->chitinCount, 1);
  ASSERT_FALSE(numbers->shown.empty());
  EXPECT_EQ(numbers->shown.back().icon, game::IconType::Chitin);
  EXPECT_EQ(e->action, Action::AttackDungeonCell);
  Frames(30);
  EXPECT_EQ(chitin->chitinCount, 0);
  EXPECT_EQ(e->action, Action::DungeonMove);
  EXPECT_EQ(services->Stat(game::RoomStatistic::chitinLost), 2);
}

TEST_F(TunnelTest, AnUnreachableTargetLeavesItWaitingUntilAFillReRoutesIt) {
  // The queen sits behind a wall of soil.
  At(4, 1).condition = Cond::soil;
  At(4, 2).condition = Cond::soil;
  At(5, 2).condition = Cond::soil;
  // The grid is refreshed after the conditions change and before the spawn, because the enemy
  // plans its path as it spawns.
  Refresh();
  TunnelEnemy* e = Spawn({1, 5});
  EXPECT_EQ(e->action, Action::WaitingForThePath);
  // Waiting means an empty path and no goal cell, so code that reads either must allow for this
  // state.
  EXPECT_TRUE(e->dungeonPos.empty());
  EXPECT_EQ(e->cell.get(), nullptr);

  // Opening the wall and re-routing the tunnels' walkers finds the way.
  At(5, 2).condition = Cond::open;
  Refresh();
  // No frame runs between the opening and the checks, so the new path comes from this call and not
  // from the enemy's own update.
  cm->grid.UpdateUnitPath();
  EXPECT_EQ(e->action, Action::DungeonMove);
  EXPECT_EQ(e->dungeonPosIndex.back(), (CellIndex{5, 1}));
}

TEST_F(TunnelTest, AFillAcrossItsPathReplansFromWhereItStands) {
  TunnelEnemy* e = Spawn({1, 5});
  ASSERT_EQ(e->action, Action::DungeonMove);
  // Moving the transform stands in for having walked part of the way. The re-plan reads the cell
  // from the transform, replaces the old path and restarts the point count at 0, even though no
  // cell was filled here.
  e->transform()->setPosition(game::IndexToPosition({3, 3}));
  cm->grid.UpdateUnitPath();
  EXPECT_EQ(e->positionNow, (CellIndex{3, 3}));
  EXPECT_EQ(e->dungeonPosIndex.front(), (CellIndex{3, 3}));
  EXPECT_EQ(e->countPosInDung, 0);
}

TEST_F(TunnelTest, DyingTakesItOffTheGridsList) {
  TunnelEnemy* e = Spawn({1, 5});
  ASSERT_EQ(cm->enemies.enemyList.size(), 1u);
  e->Death();
  EXPECT_TRUE(cm->enemies.enemyList.empty());
}

// A corridor with six stores at distances 1 to 6 from the enemy.
class CorridorTest : public gridtest::GridTest {};

TEST_F(CorridorTest, ThePathTakenIsAmongTheFourShortest) {
  Build({"##########",
         "###EEE####",
         "#oooooooo#",
         "##########"},
        {4, 2});
  Refresh();
  auto* go = eng::GameObject::Create("Enemies");
  auto* registry = go->AddComponent<game::DataManager>();
  hub->services.enemyRegistry = registry;
  // The enemy stands at x = 1, so a store's x less one is its distance. The list is shuffled so
  // that taking its first four entries would give the wrong set.
  hub->ListOfWarehousesFull = {{7, 1}, {2, 1}, {6, 1}, {3, 1}, {5, 1}, {4, 1}};
  std::set<int> taken;
  for (int seed = 1; seed <= 40; ++seed) {
    // Fixed seeds make the forty draws repeatable. The final comparison works both ways: the
    // stores at 6 and 7 must never be chosen, and each of the four nearer ones must turn up at
    // least once.
    eng::Random::InitState(static_cast<uint32_t>(seed));
    eng::GameObject* e = eng::Instantiate(TunnelEnemyTemplate(cm), game::IndexToPosition({1, 1}));
    auto* enemy = e->GetComponent<TunnelEnemy>();
    Frames(1);
    ASSERT_EQ(enemy->action, Action::DungeonMove);
    taken.insert(enemy->dungeonPosIndex.back().x);
    eng::Destroy(e);
    Frames(1);
  }
  EXPECT_EQ(taken, (std::set<int>{2, 3, 4, 5}));
}

// --- records ---------------------------------------------------------------------------------------------------

using enemyrecords::Keys;

TEST(TunnelRecords, TheRecordKeepsItsNineKeysInOrderAndNoCellReadsMinusOne) {
  game::DB::EnemyWithUndergroundMovementDB r;
  const std::string text = eng::json::Write(r);
  EXPECT_EQ(Keys(text), (std::vector<std::string>{"enemy", "dungeonPosIndex", "dungeonPos", "cellNumberInTheMatrix",
                                                  "countPosInDung", "interpretedPos", "positionNow", "reloadAttack",
                                                  "cellAttackTimer"}));
  // (0, 0) is a real cell index, so a record without a goal cell needs a value outside the grid.
  EXPECT_EQ(r.cellNumberInTheMatrix, (CellIndex{-1, -1}));
  game::DB::UmbrikSpiderDB s;
  EXPECT_EQ(Keys(eng::json::Write(s)), (std::vector<std::string>{"enemy"}));
}

TEST_F(TunnelTest, ASavedEnemyRoundTripsAndASavedPathThatDoesNotFitIsPlannedAgain) {
  TunnelEnemy* e = Spawn({1, 5});
  ASSERT_EQ(e->action, Action::DungeonMove);
  const game::DB::EnemyWithUndergroundMovementDB saved = e->ProcessSave();
  EXPECT_EQ(saved.cellNumberInTheMatrix, (CellIndex{5, 1}));

  // The spoil function damages a copy of the good record. fits and hasCell are separate because
  // the two parts are judged apart: a bad goal cell leaves the path accepted, and a refused path
  // still gets its goal cell.
  struct Case {
    const char* what;
    void (*spoil)(game::DB::EnemyWithUndergroundMovementDB&);
    bool fits;
    bool hasCell;
  };
  const std::vector<Case> cases = {
      {"as saved", [](auto&) {}, true, true},
      {"cell outside the grid", [](auto& r) { r.cellNumberInTheMatrix = {40, 2}; }, true, false},
      {"no cell", [](auto& r) { r.cellNumberInTheMatrix = {-1, -1}; }, true, false},
      {"lists of unequal length", [](auto& r) { r.dungeonPos.pop_back(); }, false, true},
      {"count beyond the path", [](auto& r) { r.countPosInDung = 99; }, false, true},
      {"code outside 0..8", [](auto& r) { r.interpretedPos[0] = 9; }, false, true},
  };
  for (const Case& c : cases) {
    game::DB::EnemyWithUndergroundMovementDB r = saved;
    c.spoil(r);
    eng::GameObject* go = eng::Instantiate(TunnelEnemyTemplate(cm), game::IndexToPosition({3, 3}));
    auto* loaded = go->GetComponent<TunnelEnemy>();
    {
      // The capture covers just the load, so errors from the spawn or the later frame cannot count
      // against the record.
      gametest::Errors errors;
      loaded->ProcessLoad(r);
      EXPECT_EQ(errors.lines.empty(), c.fits) << c.what;
    }
    EXPECT_EQ(loaded->cell.get() != nullptr, c.hasCell) << c.what;
    if (c.fits) {
      EXPECT_EQ(loaded->dungeonPosIndex, saved.dungeonPosIndex) << c.what;
    } else {
      // A path that does not fit is dropped whole rather than trimmed, so the parallel lists
      // cannot end up with different lengths.
      EXPECT_TRUE(loaded->dungeonPos.empty()) << c.what;
    }
    EXPECT_TRUE(loaded->loaded);
    // A tunnel enemy always plans afresh from where it stands once it runs.
    Frames(1);
    // The saved path began at (1, 5) but the enemy was put at (3, 3). Standing in (3, 3) with a
    // path in every case shows that the first frame planned anew instead of following the record.
    EXPECT_EQ(loaded->positionNow, (CellIndex{3, 3})) << c.what;
    EXPECT_EQ(loaded->action, Action::DungeonMove) << c.what;
    eng::Destroy(go);
    Frames(1);
  }
}

}  // namespace
}  // namespace tunneltest
