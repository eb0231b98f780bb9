// Builder task choice: the weighted draw, standing and strolling, the
// fall-backs, and the route searches that start each job.
#include <set>
#include <string>

#include "tests/game/AntScripts/AntFixture.h"

namespace anttest {
namespace {

// Checks how a builder picks its next job, first in the bare draw and then in a nest with real
// orders. The draw takes candidates with weights and a number, finds the candidate whose share
// holds that number and tries it and those listed after it until one starts. FindTask builds on
// this with the weights of the builder's own level, and each job's route search decides whether it
// can start. Tests that call FindTask in a loop put the builder back on its cell each time,
// because the search begins there.
TEST(BuilderDraw, DigOneBuildThreeTriesByTheDrawnNumber) {
  // Dig (weight 1) is listed before build (weight 3): r = 0 tries the dig,
  // then the build; r = 1, 2 and 3 try only the build.
  struct Case {
    int r;
    std::string tried;
  } cases[] = {{0, "dig build"}, {1, "build"}, {2, "build"}, {3, "build"}};
  for (const Case& c : cases) {
    std::string tried;
    // Both jobs report failure, so the draw runs on to the end of the list and the text records
    // which ones it reached.
    const std::vector<BuilderBase::Candidate> candidates{
        {1, [&] { tried += tried.empty() ? "dig" : " dig"; return false; }},
        {3, [&] { tried += tried.empty() ? "build" : " build"; return false; }},
    };
    EXPECT_FALSE(BuilderBase::Draw(candidates, c.r));
    EXPECT_EQ(tried, c.tried) << "r " << c.r;
  }
}

// The number 0 selects the first job, which fails; the second starts, so the third is not tried
// and the count stays at 2.
TEST(BuilderDraw, TheFirstJobThatStartsEndsTheDraw) {
  int tries = 0;
  const std::vector<BuilderBase::Candidate> candidates{
      {1, [&] { ++tries; return false; }},
      {1, [&] { ++tries; return true; }},
      {1, [&] { ++tries; return true; }},
  };
  EXPECT_TRUE(BuilderBase::Draw(candidates, 0));
  EXPECT_EQ(tries, 2);
}

class BuilderTaskTest : public AntTest {
 protected:
  void SetUp() override {
    BuildNest();
    hub->BuildingAll = {{8, 3}, {8, 4}, {6, 4}, {2, 3}};  // somewhere to stroll to
  }
};

TEST_F(BuilderTaskTest, WithBothJobsPossibleTheDrawPicksTheJobByItsNumber) {
  // Dig 1, build 3: a quarter of the draws start the dig, the rest the build.
  SetWeights(0, 0, 0, 3, 1, 0);
  StockAt({7, 3}, 10);
  At(6, 3).prescribed = BuildingType::stockFood;
  game::ListAddOnce(hub->ListOfBuild, {6, 3});
  OrderDig({2, 2});
  BuilderBase* b = Spawn({1, 4});
  Frames(1);
  int digs = 0, builds = 0;
  for (int i = 0; i < 400; ++i) {
    b->PosInThisTime = {1, 4};
    // The state is put back before each draw, so what is counted afterwards comes from this draw
    // and not from the last one.
    b->state = AntBranch::expectation;
    b->FindTask();
    digs += b->state == AntBranch::movementToDestroyCage;
    builds += b->state == AntBranch::movementToWarehous;
  }
  EXPECT_EQ(digs + builds, 400);
  // The share of 400 draws spreads by about 0.022 around 0.25, so 0.07 allows a little over three
  // times that and chance failures stay rare.
  EXPECT_NEAR(digs / 400.0, 0.25, 0.07);
}

TEST_F(BuilderTaskTest, AFailedBuildNeverFallsBackOnTheDigListedBeforeIt) {
  // The only food lies out of reach, so the build cannot start: the draws
  // that picked it (r = 1, 2, 3) end with no job and the builder keeps its
  // state; only r = 0 digs.
  SetWeights(0, 0, 0, 3, 1, 0);
  // A full stock on a soil cell that no route reaches: the building job is offered to the draw,
  // but its search for food fails.
  game::ListAddOnce(hub->ListOfWarehousesFull, {5, 1});
  At(6, 3).prescribed = BuildingType::stockFood;
  game::ListAddOnce(hub->ListOfBuild, {6, 3});
  OrderDig({2, 2});
  BuilderBase* b = Spawn({1, 4});
  Frames(1);
  int digs = 0, kept = 0;
  for (int i = 0; i < 400; ++i) {
    b->PosInThisTime = {1, 4};
    b->state = AntBranch::expectation;
    b->FindTask();
    digs += b->state == AntBranch::movementToDestroyCage;
    // The builder was set to this state before the draw, so finding it again means that no job
    // started.
    kept += b->state == AntBranch::expectation;
  }
  EXPECT_EQ(digs + kept, 400);
  EXPECT_NEAR(digs / 400.0, 0.25, 0.07);
}

TEST_F(BuilderTaskTest, WithEveryWeightZeroAnEmptyHandedBuilderStrollsOrStands) {
  OrderDig({2, 2});
  OrderFill({8, 4});
  BuilderBase* b = Spawn({1, 4});
  Frames(1);
  std::set<AntBranch> seen;
  for (int i = 0; i < 60; ++i) {
    b->PosInThisTime = {1, 4};
    b->FindTask();
    seen.insert(b->state);
  }
  // Comparing the whole set demands both outcomes within 60 draws and excludes all others,
  // although a dig and a fill have been ordered.
  EXPECT_EQ(seen, (std::set<AntBranch>{AntBranch::expectation, AntBranch::movemenToGoal}));
}

TEST_F(BuilderTaskTest, StandingIdlesOneToThreeSeconds) {
  BuilderBase* b = Spawn({1, 4});
  std::set<float> idle;
  for (int i = 0; i < 200; ++i) {
    // A chance of 1 makes the builder stand each time; 200 tries make it practically certain that
    // all three idle times turn up.
    b->CheckWayToRandomPoint(1.0f);
    idle.insert(b->timer);
  }
  EXPECT_EQ(idle, (std::set<float>{1, 2, 3}));
  EXPECT_EQ(b->state, AntBranch::expectation);
}

TEST_F(BuilderTaskTest, ABuilderCutOffFromTheEntranceOnlyDigsOrStrolls) {
  SetWeights(0, 0, 0, 5, 1, 0);
  StockAt({7, 3}, 10);
  At(6, 3).prescribed = BuildingType::stockFood;
  game::ListAddOnce(hub->ListOfBuild, {6, 3});
  BuilderBase* b = Spawn({1, 4});
  Frames(1);
  // Cutting the connection matters because the builder holds food and building has the larger
  // weight, so otherwise it would carry the food to the site.
  At(1, 4).connect = false;
  b->PosInThisTime = {1, 4};
  b->SetFoodCount(1);
  b->FindTask();
  EXPECT_NE(b->state, AntBranch::movementToBuildBuilding);
  EXPECT_TRUE(b->state == AntBranch::expectation || b->state == AntBranch::movemenToGoal);
  // A dig beside the cut-off cell is still allowed; it may be the very way to open a connection.
  OrderDig({1, 2});
  b->FindTask();
  EXPECT_EQ(b->state, AntBranch::movementToDestroyCage);
}

// The weights belong to the level: another level's grid manager, with its
// own weights, changes nothing for this level's builders.
TEST_F(BuilderTaskTest, ABuilderDrawsWithItsOwnLevelsWeights) {
  OrderDig({2, 2});
  BuilderBase* b = Spawn({1, 4});
  Frames(1);
  game::CellManager* other = game::CellManager::Create("other level", game::LevelTuning::Current().grid);
  // Only the other manager now has a digging weight. A builder that read the manager created last
  // would start the dig.
  other->coffDig = 1;
  b->FindTask();
  EXPECT_NE(b->state, AntBranch::movementToDestroyCage);
  EXPECT_EQ(cm->coffDig, 0);

  // The reverse case: its own level allows digging and the other does not, so the same builder now
  // takes the order.
  SetWeights(0, 0, 0, 0, 1, 0);
  other->coffDig = 0;
  b->PosInThisTime = {1, 4};
  b->FindTask();
  EXPECT_EQ(b->state, AntBranch::movementToDestroyCage);
}

// A change of weights makes builders choose again at once, except one on its way to lay an egg,
// which would otherwise abandon it for a dig.
TEST_F(BuilderTaskTest, AWeightChangeLeavesAnEggCarrierAlone) {
  SetWeights(0, 0, 0, 0, 1, 0);
  OrderDig({2, 2});
  BuilderBase* b = Spawn({1, 4});
  Frames(1);
  b->state = AntBranch::movementToDropEggs;
  b->SetPriority();
  EXPECT_EQ(b->state, AntBranch::movementToDropEggs);
  b->state = AntBranch::expectation;
  b->SetPriority();
  EXPECT_EQ(b->state, AntBranch::movementToDestroyCage);
}

TEST_F(BuilderTaskTest, FoodWithNoUseGoesToAStockOrIsDropped) {
  game::Stock* stock = StockAt({7, 3}, 0);
  BuilderBase* b = Spawn({1, 4});
  Frames(1);
  b->SetFoodCount(2);
  b->FindTask();
  EXPECT_EQ(b->state, AntBranch::movementForDropFood);
  EXPECT_EQ(b->TargetCell(), (CellIndex{7, 3}));
  // Space is reserved for both carried units when the walk starts and is given up again once they
  // are stored.
  EXPECT_EQ(stock->quantityBusy, 2);
  ASSERT_TRUE(RunUntil([&] { return b->FoodCount() == 0; }, 20));
  EXPECT_EQ(stock->quantity, 2);
  EXPECT_EQ(stock->quantityBusy, 0);

  // With no stock listed there is nowhere to take the food, so it is dropped within the same call
  // and the builder is free for other things.
  hub->ListOfWarehouses.clear();
  b->SetFoodCount(2);
  b->FindTask();
  EXPECT_EQ(b->FoodCount(), 0);
  EXPECT_TRUE(b->state == AntBranch::expectation || b->state == AntBranch::movemenToGoal);
}

TEST_F(BuilderTaskTest, TheStoringSearchGivesBackAHeldReservationFirst) {
  game::Stock* near = StockAt({2, 4}, 0);
  game::Stock* far = StockAt({8, 4}, 0);
  BuilderBase* b = Spawn({1, 4});
  Frames(1);
  b->SetFoodCount(2);
  // The builder starts with two places held in the far stock, although the near one is the better
  // target.
  b->certificateCell.Set(&At(8, 4), 2);
  ASSERT_EQ(far->quantityBusy, 2);
  ASSERT_TRUE(b->CheckWayJPSWithCellDropFood());
  EXPECT_EQ(b->TargetCell(), (CellIndex{2, 4}));
  EXPECT_EQ(far->quantityBusy, 0);
  EXPECT_EQ(near->quantityBusy, 2);
  ASSERT_TRUE(b->CheckWayJPSWithCellDropFood());
  // The second search finds the same stock while already holding two places in it. Reserving
  // before giving back would leave 4 here.
  EXPECT_EQ(near->quantityBusy, 2);
}

// Start and target are the same cell, so the search must count a route of no distance as found and
// not as missing.
TEST_F(BuilderTaskTest, AStandingBuilderFetchesFromTheStockItStandsOn) {
  StockAt({1, 4}, 5);
  BuilderBase* b = Spawn({1, 4});
  Frames(1);
  ASSERT_TRUE(b->CheckWayToTakeFoodWithCertificate(AntBranch::movementToWarehous, AntBranch::movementToBuildBuilding));
  EXPECT_EQ(b->TargetCell(), (CellIndex{1, 4}));
  EXPECT_EQ(b->nextDo, AntBranch::movementToBuildBuilding);
  EXPECT_EQ(b->state, AntBranch::movementToWarehous);
}

TEST_F(BuilderTaskTest, SearchesFailWithoutTargetsOrRoutes) {
  BuilderBase* b = Spawn({1, 4});
  Frames(1);
  b->state = AntBranch::expectation;
  EXPECT_FALSE(b->CheckWayForDig());
  EXPECT_FALSE(b->CheckWayForDrip());
  EXPECT_FALSE(b->CheckWayForBuilding());
  EXPECT_FALSE(b->CheckWayForDestroy());
  EXPECT_FALSE(b->CheckWayJPSWithCell({}, AntBranch::movemenToGoal));
  EXPECT_FALSE(b->CheckWayJPSWithCellDropFood());
  OrderDig({5, 1});  // under another soil cell: no way to it
  EXPECT_FALSE(b->CheckWayForDig());
  // None of the failed searches may touch the state, because the draw goes on to other jobs after
  // a failure.
  EXPECT_EQ(b->state, AntBranch::expectation);
}

TEST_F(BuilderTaskTest, TheDigRouteEndsOnTheOrderedSoilAndTheTimerDoublesWithThePerk) {
  OrderDig({3, 2});
  BuilderBase* b = Spawn({7, 4});
  Frames(1);
  ASSERT_TRUE(b->CheckWayForDig());
  // The route includes the soil cell itself as its end, although an ant cannot walk through soil.
  EXPECT_EQ(b->dungeonPosIndex.back(), (CellIndex{3, 2}));
  EXPECT_EQ(b->TargetCell(), (CellIndex{3, 2}));
  EXPECT_EQ(b->timer, 1.0f);
  // The flag is read each time a dig starts, so setting it on a living builder takes effect with
  // the next search: 1 second becomes 2.
  b->perkBuilders = true;
  ASSERT_TRUE(b->CheckWayForDig());
  EXPECT_EQ(b->timer, 2.0f);
}

}  // namespace
}  // namespace anttest
