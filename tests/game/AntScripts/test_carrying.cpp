// The carrying ants' part: the load and its piece, the stock routes with
// their delivery reservations, the patrol with a load, seeing food.
#include "engine/render/Renderer.h"
#include "tests/game/AntScripts/AntFixture.h"

namespace anttest {
namespace {

// Puts a builder with a load into the nest and mostly calls the carrying methods directly, setting
// state, timer and load by hand instead of waiting for the builder to choose a task. The stock's
// quantityBusy shows the reservations: it rises by the size of the load when a delivery is planned
// and falls back when the delivery is made or given up.
class CarryingTest : public AntTest {
 protected:
  void SetUp() override { BuildNest(); }
};

TEST_F(CarryingTest, ThePieceShowsTheLoadSmallOrLarge) {
  BuilderBase* b = Spawn({3, 4});
  // The piece is found by sprite name, so the four names are registered before the first load is
  // set.
  for (const char* name : {"small0", "small1", "large0", "large1"}) {
    eng::Sprite sprite;
    sprite.name = name;
    eng::SpriteRegistry::Get().Add(sprite);
  }
  b->piceSmall_2 = {"small0", "small1"};
  b->piceSmall_4 = {"large0", "large1"};
  // The food type is the index into both name lists: type 1 with 2 units gives "small1", with 3
  // units "large1".
  b->foodType = 1;
  struct Case {
    int units;
    bool shown;
    const char* sprite;
  } cases[] = {{2, true, "small1"}, {3, true, "large1"}, {0, false, nullptr}};
  for (const Case& c : cases) {
    b->SetFoodCount(c.units);
    EXPECT_EQ(b->resourcs->activeSelf(), c.shown) << c.units;
    if (c.sprite) {
      EXPECT_EQ(b->resourcesSprite->sprite->name, c.sprite) << c.units;
    }
  }
}

TEST_F(CarryingTest, AFailedRePlanWithFoodHeadsForTheNearestStockWithAReservation) {
  game::Stock* near = StockAt({2, 4}, 0);
  StockAt({8, 4}, 0);
  BuilderBase* b = Spawn({1, 4});
  Frames(1);
  b->SetFoodCount(3);
  // The path ends at {5, 1}, which cannot be reached, so the re-plan in UpdatePath fails and the
  // builder has to fall back on a stock.
  b->addNoise(std::vector<CellIndex>{{1, 4}, {5, 1}});
  b->state = AntBranch::movementToBuildBuilding;
  b->UpdatePath();
  // From {1, 4} this stock is one column away and the other seven.
  EXPECT_EQ(b->TargetCell(), (CellIndex{2, 4}));
  EXPECT_EQ(near->quantityBusy, 3);
  EXPECT_EQ(b->state, AntBranch::movementToBuildBuilding);  // the routes set no state
  EXPECT_EQ(b->timer, 1.0f);
}

TEST_F(CarryingTest, AReservedRouteThatFindsNoWayStillGivesBackTheOldReservation) {
  game::Stock* stock = StockAt({2, 4}, 0);
  BuilderBase* b = Spawn({1, 4});
  Frames(1);
  b->SetFoodCount(2);
  // Set books the two units at the stock at once, which gives the failing route an old reservation
  // to give back.
  b->certificateCell.Set(&At(2, 4), 2);
  ASSERT_EQ(stock->quantityBusy, 2);
  b->CheckWayJPSWithCellIfNotCellGoExitWithCertificate({{5, 1}});
  EXPECT_EQ(stock->quantityBusy, 0);
  EXPECT_FALSE(b->certificateCell.Actual());
  EXPECT_EQ(b->state, AntBranch::waitingForThePath);  // a builder's exit
}

TEST_F(CarryingTest, DeliveringAtAStockAddsTheLoadAndReleasesTheReservation) {
  game::Stock* stock = StockAt({2, 4}, 0);
  BuilderBase* b = Spawn({1, 4});
  Frames(1);
  b->SetFoodCount(2);
  // The route call makes the reservation that the delivery below must release.
  b->CheckWayJPSWithCellIfNotCellGoExitWithCertificate(hub->ListOfWarehouses);
  ASSERT_EQ(stock->quantityBusy, 2);
  // Shortens the wait before the drop, so two seconds are enough.
  b->timer = 0.1f;
  ASSERT_TRUE(RunUntil([&] {
    // The qualified name runs AntWithFood's own version, whatever a derived class makes of
    // DropFood.
    b->AntWithFood::DropFood();
    return b->FoodCount() == 0;
  }, 2));
  EXPECT_EQ(stock->quantity, 2);
  EXPECT_EQ(stock->quantityBusy, 0);
  ASSERT_FALSE(numbers->shown.empty());
  EXPECT_EQ(numbers->shown.back().value, 2);
  EXPECT_EQ(numbers->shown.back().kind, game::UIType::earnUI);
}

TEST_F(CarryingTest, ThePatrolDropsTheLoadAtTheSeventhPause) {
  BuilderBase* b = Spawn({1, 4});
  b->transform()->setPosition({0, 0, 0});
  b->patriolPos = {{0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}};
  b->patrolProbabilityStop = 2;  // every point is a pause
  b->patrolStopTimerRange = {0, 0};
  b->SetFoodCount(1);
  int pauses = 0;
  // The cap of 20 ends the loop if the load is never dropped; the count of 7 below would then
  // fail.
  while (b->FoodCount() > 0 && pauses < 20) {
    // An expired stop timer and a zero counter make the next PatrolState call a new pause, without
    // game time passing.
    b->patrolStopTimer = -1;
    b->patrolCounter = 0;
    b->PatrolState();
    ++pauses;
  }
  EXPECT_EQ(pauses, 7);
  EXPECT_EQ(b->state, AntBranch::walkOnSurface);
  // Without a load no pause counts.
  b->patrolCounterToDeleteFood = 0;
  b->patrolStopTimer = -1;
  b->patrolCounter = 0;
  b->PatrolState();
  EXPECT_EQ(b->patrolCounterToDeleteFood, 0);
}

TEST_F(CarryingTest, SeenFoodIsFollowedOnlyWhileWalkingOrSeekingFood) {
  BuilderBase* b = Spawn({1, 4});
  // An ant on its way home keeps its state, while one walking on the surface turns to the food.
  b->state = AntBranch::movingToHouse;
  b->sawFood({5, 5, 0});
  EXPECT_EQ(b->state, AntBranch::movingToHouse);
  b->state = AntBranch::walkOnSurface;
  b->sawFood({5, 5, 0});
  EXPECT_EQ(b->state, AntBranch::goToTarget);
  EXPECT_EQ(b->timer, 2.5f);
}

}  // namespace
}  // namespace anttest
