// Builder work: walking to the job, digging, filling, fetching food for a
// build site and building, demolishing, waiting.
#include <vector>

#include "game/PathFinder/PathFinder.h"
#include "tests/game/AntScripts/AntFixture.h"

namespace anttest {
namespace {

// Runs builders in a small nest: a test gives weight to one kind of work, enters orders in the
// hub's lists, spawns a builder and steps game time until a state, a cell or a list shows the
// outcome. The place of the 1 in SetWeights picks the work: the second place goes with filling,
// the third with demolishing, the fourth with building and the fifth with digging. What a builder
// targets is read back from it where several orders would do, because the choice between them is
// not fixed.
class BuilderWorkTest : public AntTest {
 protected:
  void SetUp() override {
    BuildNest();
    hub->BuildingAll = {{8, 3}, {8, 4}, {6, 4}, {2, 3}};
  }

  // The game-time moments at which the cell took a bite, until it opened.
  std::vector<float> BiteTimes(BuilderBase* b, Cell& cell, float seconds) {
    // A bite is noticed as a change of soilAmount between two checks, so the starting amount has
    // to be read before the first bite falls. Running out of time is not reported here; the caller
    // sees it as too few entries.
    std::vector<float> at;
    int soil = cell.soilAmount;
    RunUntil([&] {
      if (cell.soilAmount != soil) {
        at.push_back(Now());
        soil = cell.soilAmount;
      }
      // The open cell alone is not enough: waiting until the builder has also left its digging
      // state lets the caller check what it does next.
      return cell.condition == Cond::open && b->state != AntBranch::movementToDestroyCage;
    }, seconds);
    return at;
  }
};

TEST_F(BuilderWorkTest, ThreeBitesAtTheDigIntervalOpenTheCell) {
  SetWeights(0, 0, 0, 0, 1, 0);
  Cell& soil = At(3, 2);
  ASSERT_EQ(soil.soilAmount, 3);
  OrderDig({3, 2});
  BuilderBase* b = Spawn({7, 4});
  // The clock is read after arrival, otherwise the walk from {7, 4} would count towards the first
  // bite.
  ASSERT_TRUE(RunUntil([&] { return b->state == AntBranch::movementToDestroyCage && b->Arrived(); }, 20));
  const float arrived = Now();
  const std::vector<float> bites = BiteTimes(b, soil, 10);
  ASSERT_EQ(bites.size(), 3u);
  // Bites can only be seen at frame steps, so each gap may be off by up to two frames, about 0.033
  // seconds.
  const float frame = 1.0f / 60;
  EXPECT_NEAR(bites[0] - arrived, 1.0f, 2 * frame);
  EXPECT_NEAR(bites[1] - bites[0], 1.0f, 2 * frame);
  EXPECT_NEAR(bites[2] - bites[1], 1.0f, 2 * frame);
  EXPECT_EQ(soil.condition, Cond::open);
  EXPECT_TRUE(hub->diggingCell.empty());
  // The statistic counts opened cells, not bites: three bites add one.
  EXPECT_EQ(levelStats->excavated, 1);
  // The next task: with nothing else to do it strolls or stands.
  EXPECT_TRUE(b->state == AntBranch::expectation || b->state == AntBranch::movemenToGoal);
  // The new cell is on the open grid now.
  EXPECT_FALSE(cm->grid.pathFinder.FindPathJpsVector2({7, 4}, {3, 2}).empty());
}

TEST_F(BuilderWorkTest, TheBuildersPerkDoublesTheDigInterval) {
  SetWeights(0, 0, 0, 0, 1, 0);
  Cell& soil = At(3, 2);
  OrderDig({3, 2});
  BuilderBase* b = Spawn({7, 4});
  // The perk is switched on while the builder is still far from the cell, so the very first
  // interval is already the long one. The bites are then due about 2, 4 and 6 seconds after
  // arrival.
  b->perkBuilders = true;
  ASSERT_TRUE(RunUntil([&] { return b->state == AntBranch::movementToDestroyCage && b->Arrived(); }, 20));
  const float arrived = Now();
  const std::vector<float> bites = BiteTimes(b, soil, 15);
  ASSERT_EQ(bites.size(), 3u);
  EXPECT_NEAR(bites[0] - arrived, 2.0f, 2.0f / 60);
  EXPECT_NEAR(bites[2] - bites[1], 2.0f, 2.0f / 60);
}

TEST_F(BuilderWorkTest, ADugOutTargetSendsTheBuilderToItsNextTask) {
  SetWeights(0, 0, 0, 0, 1, 0);
  OrderDig({3, 2});
  OrderDig({6, 2});
  BuilderBase* b = Spawn({7, 4});
  ASSERT_TRUE(RunUntil([&] { return b->state == AntBranch::movementToDestroyCage; }, 2));
  // Either order may be drawn first, so the target is remembered and the rest of the test is
  // written in terms of it.
  const CellIndex first = b->TargetCell();
  ASSERT_TRUE(RunUntil([&] { return At(first.x, first.y).condition == Cond::open; }, 20));
  // Both digs use the same state value. Comparing the target as well tells the walk to the second
  // cell from the leftover state of the first.
  ASSERT_TRUE(RunUntil([&] { return b->state == AntBranch::movementToDestroyCage && !(b->TargetCell() == first); }, 2));
  ASSERT_TRUE(RunUntil([&] { return hub->diggingCell.empty(); }, 30));
  EXPECT_EQ(At(3, 2).condition, Cond::open);
  EXPECT_EQ(At(6, 2).condition, Cond::open);
}

TEST_F(BuilderWorkTest, AfterMaxDoFillsInARowTheBuilderChoosesAfresh) {
  SetWeights(0, 1, 0, 0, 0, 0);
  for (CellIndex c : {CellIndex{2, 3}, CellIndex{4, 3}, CellIndex{6, 3}}) OrderFill(c);
  BuilderBase* b = Spawn({7, 4});
  // Replaces the limit the builder started with, so that two fills reach it while a third order is
  // still open.
  b->maxDo = 2;
  // Two orders left means one fill is finished, and the walking state means the builder has
  // already taken up the next one.
  ASSERT_TRUE(RunUntil([&] { return hub->dripCell.size() == 2 && b->state == AntBranch::movementToDripCell; }, 30));
  // The first fill counts one; the builder goes straight on to the next one.
  EXPECT_EQ(b->doCounter, 1);
  EXPECT_EQ(b->maxDo, 2);
  // Waiting until the filling state is left makes sure the counter has been dealt with before it
  // is checked.
  ASSERT_TRUE(RunUntil([&] { return hub->dripCell.size() == 1 && b->state != AntBranch::dripCell; }, 30));
  // The second reaches the limit: the count starts again and the limit is
  // drawn anew, though a fill order is left.
  EXPECT_EQ(b->doCounter, 0);
  // The old limit was 2, so a value from 3 to 7 can only come from a new draw.
  EXPECT_GE(b->maxDo, 3);
  EXPECT_LE(b->maxDo, 7);
  ASSERT_TRUE(RunUntil([&] { return hub->dripCell.empty(); }, 30));
  EXPECT_EQ(levelStats->filled, 3);
}

TEST_F(BuilderWorkTest, BuildersFetchFoodFromTheStockAndBuildTheRoom) {
  SetWeights(0, 0, 0, 1, 0, 0);
  game::Stock* stock = StockAt({8, 4}, 10);
  Cell& site = At(2, 4);
  site.prescribed = BuildingType::stockFood;
  game::ListAddOnce(hub->ListOfBuild, {2, 4});
  BuilderBase* one = Spawn({7, 3});
  BuilderBase* two = Spawn({6, 3});
  ASSERT_TRUE(RunUntil([&] { return site.building == BuildingType::stockFood; }, 90));
  // Food fetched for the finished room goes back into a stock.
  ASSERT_TRUE(RunUntil([&] { return one->FoodCount() + two->FoodCount() == 0; }, 30));
  auto* built = dynamic_cast<game::Stock*>(site.stock.get());
  ASSERT_NE(built, nullptr);
  // The room uses up three units. The other seven may lie in either stock, depending on who
  // brought surplus food where, so the two are added.
  EXPECT_EQ(stock->quantity + built->quantity, 10 - 3);
  // No claim on food still to be fetched may stay behind once the work is over.
  EXPECT_EQ(stock->quantityBusyToTake, 0);
  EXPECT_TRUE(hub->ListOfBuild.empty());
}

TEST_F(BuilderWorkTest, FoodForACancelledSiteGoesToAnotherSite) {
  SetWeights(0, 0, 0, 1, 0, 0);
  StockAt({8, 4}, 10);
  At(2, 4).prescribed = BuildingType::stockFood;
  At(2, 3).prescribed = BuildingType::stockFood;
  game::ListAddOnce(hub->ListOfBuild, {2, 4});
  game::ListAddOnce(hub->ListOfBuild, {2, 3});
  BuilderBase* b = Spawn({7, 3});
  // The load is part of the condition because the test is about a builder that already has food in
  // hand when its site disappears.
  ASSERT_TRUE(RunUntil([&] { return b->state == AntBranch::movementToBuildBuilding && b->FoodCount() > 0; }, 30));
  const CellIndex site = b->TargetCell();
  const CellIndex other = site == CellIndex{2, 4} ? CellIndex{2, 3} : CellIndex{2, 4};
  // The order lives in two places, the cell and the hub's list, and both are cleared to cancel it.
  At(site.x, site.y).prescribed = BuildingType::none;
  game::ListRemove(hub->ListOfBuild, site);
  ASSERT_TRUE(RunUntil([&] { return b->Arrived(); }, 30));
  // One more step gives the builder the chance to act on its arrival and find the site cancelled.
  engine.Step(1.0f / 60);
  EXPECT_EQ(b->state, AntBranch::movementToBuildBuilding);
  EXPECT_EQ(b->TargetCell(), other);
  EXPECT_GT(b->FoodCount(), 0);
}

TEST_F(BuilderWorkTest, ADemolishedRoomTakesItsHealthInBlows) {
  SetWeights(0, 0, 1, 0, 0, 0);
  game::Stock* stock = StockAt({2, 4}, 0);
  // Read before the work starts, because the room is gone by the time the duration is checked.
  // Blows fall half a second apart, so 10 health would take about 5 seconds.
  const int blows = stock->buildingHealse;  // the blow that finds 1 left demolishes
  ASSERT_GT(blows, 1);
  At(2, 4).demolitionOrdered = true;
  game::ListAddOnce(hub->ListOfDestroy, {2, 4});
  BuilderBase* b = Spawn({7, 4});
  ASSERT_TRUE(RunUntil([&] { return b->state == AntBranch::movementToDestroyBuilding && b->Arrived(); }, 20));
  const float arrived = Now();
  ASSERT_TRUE(RunUntil([&] { return At(2, 4).building == BuildingType::none; }, 60));
  EXPECT_NEAR(Now() - arrived, 0.5f * static_cast<float>(blows), 0.1f);
}

TEST_F(BuilderWorkTest, AWithdrawnDigOrderReleasesItsBuilder) {
  SetWeights(0, 0, 0, 0, 1, 0);
  OrderDig({3, 2});
  BuilderBase* b = Spawn({7, 4});
  ASSERT_TRUE(RunUntil([&] { return b->state == AntBranch::movementToDestroyCage; }, 2));
  Cell& soil = At(3, 2);
  soil.prescribed = BuildingType::none;
  // Cell and list are both cleared before the builders are told. Digging is the only weighted
  // work, so the builder must find no order here when it chooses again.
  game::ListRemove(hub->diggingCell, {3, 2});
  soil.SetWorkerStateIfThis();
  EXPECT_FALSE(b->takeCell);
  EXPECT_TRUE(b->state == AntBranch::expectation || b->state == AntBranch::movemenToGoal);
  // A long run afterwards shows that the released builder does not come back and bite: all three
  // units of soil remain.
  Frames(600);
  EXPECT_EQ(soil.condition, Cond::soil);
  EXPECT_EQ(soil.soilAmount, 3);
}

TEST_F(BuilderWorkTest, LeavingBuildModeSendsWaitingBuildersToTheNewOrders) {
  SetWeights(0, 0, 0, 0, 1, 0);
  BuilderBase* b = Spawn({7, 4});
  // With the wait this long, the builder cannot reach its next choice by itself during the test,
  // so the change of state must come from CheckWorkerTask.
  b->timer = 100;  // a long wait
  Frames(2);
  ASSERT_EQ(b->state, AntBranch::expectation);
  OrderDig({6, 2});
  cm->CheckWorkerTask();
  EXPECT_EQ(b->state, AntBranch::movementToDestroyCage);
  EXPECT_EQ(b->TargetCell(), (CellIndex{6, 2}));
}

TEST_F(BuilderWorkTest, AStrollEndsInAWait) {
  BuilderBase* b = Spawn({1, 4});
  Frames(1);
  // A single try may fail to start a stroll, so it is repeated, with a cap of 50 to keep a failure
  // from looping on.
  for (int i = 0; i < 50 && b->state != AntBranch::movemenToGoal; ++i) b->CheckWayToRandomPoint(0);
  ASSERT_EQ(b->state, AntBranch::movemenToGoal);
  ASSERT_TRUE(RunUntil([&] { return b->state == AntBranch::expectation; }, 30));
  EXPECT_EQ(b->timer, 1.0f);
  // The position counter stands on the last point, so the path was walked to its end. The cast to
  // int comes before the subtraction, which keeps an empty path at -1 instead of wrapping round.
  EXPECT_EQ(b->countPosInDung, static_cast<int>(b->dungeonPos.size()) - 1);
}

}  // namespace
}  // namespace anttest
