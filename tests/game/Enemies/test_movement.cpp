// How surface enemies move: patrols round their nest, worker trips to the
// nest's objects, the roamers' crossings and hops, the frame step and turn.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/Enemies/MechanicsFixture.h"
#include "tests/game/Enemies/NestFixture.h"
#include "tests/game/Enemies/PlacedEnemiesFixture.h"
#include "tests/game/Support/EngineFixture.h"

namespace mechtest {
namespace {

using game::Action;

using MoveTest = PlacedEnemiesTest;

// Drives a patrol through its arrivals and pauses until it heads home.
int PointsVisited(Raider* r) {
  // Each round stands for one arrival: WaitAtTarget starts the pause, and a timer set to zero
  // makes UpdateTimer end it at once and choose what comes next. The guard of 50 stops a patrol
  // that never turns home from hanging the test.
  int points = 0;
  for (int guard = 0; guard < 50 && r->action != Action::ReturnToBase; ++guard) {
    EXPECT_EQ(r->action, Action::Move);
    ++points;
    r->movement.WaitAtTarget();
    r->movement.timeLeft = 0;
    r->movement.UpdateTimer();
  }
  return points;
}

// The count is the number of further points after the first: a count of 0 still visits one, and 3
// visits four.
TEST_F(MoveTest, APatrolVisitsOneMorePointThanItsCountAndThenWalksHome) {
  for (int count : {0, 3}) {
    HidingNest* nest = MakeNest();
    Raider* r = MakeRaider(nest);
    // The first frame runs the enemy's own start, which would otherwise choose a target over the
    // values set below.
    Frames(1);
    r->movement.patrolPointsCount = count;
    r->movement.ResetPatrolling();
    EXPECT_EQ(PointsVisited(r), count + 1) << "count " << count;
    EXPECT_EQ(r->target, (eng::Vector2{5, 3})) << "home";
  }
}

// With a coefficient of 1 and the anthill to the left, the mob's patrol centre moves from x = 10
// to 9. At radius 1 the mob stays within 8 to 10, while the boss keeps the nest's own centre and
// gets 9 to 11.
TEST_F(MoveTest, ABossPatrolsItsNestsOwnPositionWhileTheOthersAreShiftedTowardsTheAnthill) {
  HidingNest* nest = MakeNest({10, 0, 0});
  nest->patrollingMovementShift.patrollingShiftType = game::PatrollingMovementShiftType::ToAntHill;
  nest->patrollingMovementShift.shiftToAnthillCoefficient = 1;
  Raider* boss = MakeRaider(nest, {10, 0, 0});
  boss->rank = game::EnemyRank::Boss;
  Raider* mob = MakeRaider(nest, {10, 0, 0});
  Frames(1);
  ASSERT_FLOAT_EQ(nest->normalizedDirection.x, -1);
  float bossRight = -100, mobRight = -100;
  for (Raider* r : {boss, mob}) {
    r->movement.patrolRadius = 1;
    // Far above the 200 picks below, so the patrol does not end and replace the random target with
    // home.
    r->movement.patrolPointsCount = 1000;
    for (int i = 0; i < 200; ++i) {
      r->movement.SetRandomTarget();
      float& right = r == boss ? bossRight : mobRight;
      right = std::max(right, r->target.x);
      EXPECT_GE(r->target.x, r == boss ? 9.f : 8.f);
      EXPECT_LE(std::fabs(r->target.y), 1.f);
    }
  }
  // The bounds inside the loop would also hold for a boss shifted to a narrower area. Going past
  // 10.5 shows that it really uses the right half of its own circle.
  EXPECT_GT(bossRight, 10.5f);
  EXPECT_LE(mobRight, 10.f);
}

// The loaded flag is set before the first frame, so the start keeps the saved target and action.
// The second value given to ProcessLoad comes back as patrolPoints.
TEST_F(MoveTest, ARestoredEnemyPicksNoNewPointWhenItFirstRuns) {
  HidingNest* nest = MakeNest();
  Raider* r = MakeRaider(nest);
  r->SetAction(Action::Idle);
  r->target = {7, 7};
  r->movement.ProcessLoad({1.5f, 2});
  r->loaded = true;
  Frames(1);
  EXPECT_EQ(r->target, (eng::Vector2{7, 7}));
  EXPECT_EQ(r->action, Action::Idle);
  EXPECT_EQ(r->movement.patrolPoints, 2);
}

// The defence point lies 1.5 from the nest towards the anthill, x = 8.5, with a spread of 0.5 in x
// and 1.5 in y. The count of visited points is put back to 3 each round to show that every alarm
// restarts the patrol from 0.
TEST_F(MoveTest, ANestRaidedSendsItsPatrolToTheDefencePointOnTheAnthillSide) {
  HidingNest* nest = MakeNest({10, 0, 0});
  Raider* r = MakeRaider(nest, {10, 0, 0});
  Frames(1);
  for (int i = 0; i < 100; ++i) {
    r->movement.patrolPoints = 3;
    r->movement.ShowAction(true);
    EXPECT_EQ(r->action, Action::Move);
    EXPECT_EQ(r->movement.patrolPoints, 0);
    EXPECT_NEAR(r->target.x, 10 - 1.5f, 0.5f + 1e-5f);
    EXPECT_LE(std::fabs(r->target.y), 1.5f + 1e-5f);
  }
}

TEST_F(MoveTest, AWorkerWalksToAnObjectWaitsAndGoesHomeAndWithoutObjectsStaysIdle) {
  HidingNest* nest = MakeNest();
  Raider* r = MakeRaider(nest);
  Frames(1);
  // The movement is driven by hand beside the raider's own one, so its enemy pointer has to be set
  // here before any call.
  game::ObjectMovement trips;
  trips.enemy = r;
  auto* flower = eng::GameObject::Create("flower");
  flower->transform()->setPosition({7, 4, 4});
  trips.objectsList = {flower};
  trips.MechanicStart();
  EXPECT_EQ(r->action, Action::Move);
  // The target is the object's x and y; its depth plays no part.
  EXPECT_EQ(r->target, (eng::Vector2{7, 4}));
  trips.WaitAtObject();
  EXPECT_EQ(r->action, Action::Idle);
  trips.timeLeft = 0;
  trips.UpdateTimer();
  EXPECT_EQ(r->action, Action::ReturnToBase);

  gametest::Errors errors;
  game::ObjectMovement none;
  none.enemy = r;
  r->SetAction(Action::Idle);
  none.SetRandomTarget();
  // The second pick without objects must stay silent: two calls, one error line.
  none.SetRandomTarget();
  EXPECT_EQ(r->action, Action::Idle);
  EXPECT_EQ(errors.lines.size(), 1u);
}

// --- roamers ---------------------------------------------------------------------------------------------------

struct TargetCase {
  eng::Vector3 at;
  // The goals expected from the same starting place, one for each kind of roamer.
  eng::Vector2 diagonal, horizontal;
};

// A roamer right of the middle heads left, and one at x = 0 counts as being on the left and heads
// right. The diagonal goal is a bottom corner whatever the height; the horizontal goal keeps the
// roamer's own y, with x at -28 or 32.
TEST_F(MoveTest, RoamersHeadAcrossTheMapFromTheSideTheyAreOn) {
  for (TargetCase c : {TargetCase{{5, 2, 2}, {-30, -30}, {-28, 2}}, TargetCase{{-5, 2, 2}, {30, -30}, {32, 2}},
                       TargetCase{{0, -3, -3}, {30, -30}, {32, -3}}}) {
    Roamer* r = MakeEnemyObject<Roamer>(cm, c.at);
    game::DiagonalMovement d;
    d.enemy = r;
    d.SetRandomTarget();
    EXPECT_EQ(r->target, c.diagonal) << c.at.x;
    game::HorizontalMovement h;
    h.enemy = r;
    h.SetRandomTarget();
    EXPECT_EQ(r->target, c.horizontal) << c.at.x;
  }
}

// The edge itself still belongs to the map: at 30.5 the fly hides, at exactly 30 it stays in Move
// and picks a new target 2 units away.
TEST_F(MoveTest, TheFlyHidesBeyondTheMapAndHopsOnInsideIt) {
  for (float x : {30.5f, 30.f}) {
    Roamer* r = MakeEnemyObject<Roamer>(cm, {x, 0, 0});
    auto fly = std::make_unique<game::RandomDirectionMovement>();
    r->movement = std::move(fly);
    Frames(1);
    // The first frame may have moved the roamer, so it is put back, and its target is set to the
    // same spot for PositionCheck to see an arrival.
    r->transform()->setPosition({x, 0, 0});
    r->SetAction(Action::Move);
    r->target = {x, 0};
    r->check.PositionCheck();
    if (x > 30) {
      EXPECT_EQ(r->action, Action::Hide);
    } else {
      EXPECT_EQ(r->action, Action::Move);
      EXPECT_NEAR(std::hypot(r->target.x - x, r->target.y), 2.f, 1e-4f);
    }
  }
}

// The only entry point is (31, 4), so the place of return is certain, with depth equal to height.
// From x = 31 the new diagonal goal is (-30, -30) again.
TEST_F(MoveTest, ARoamerHidesAtItsGoalAndReappearsAtAnEntryPointWithANewGoal) {
  Roamer* r = MakeEnemyObject<Roamer>(cm, {-30, -30, -30});
  r->movement->pointsList = {{31, 4}};
  Frames(1);
  r->target = {-30, -30};
  r->SetAction(Action::Move);
  r->check.PositionCheck();
  EXPECT_EQ(r->action, Action::Hide);
  r->movement->timeLeft = 0;
  r->movement->UpdateTimer();
  EXPECT_EQ(r->action, Action::Move);
  EXPECT_EQ(r->transform()->position(), (eng::Vector3{31, 4, 4}));
  EXPECT_EQ(r->target, (eng::Vector2{-30, -30}));
}

// With an empty pointsList the roamer has nowhere to reappear: its position stays and one error is
// logged. An endless roamer ignores Hide and keeps its Move action.
TEST_F(MoveTest, ARoamerWithoutEntryPointsStaysWhereItHidAndAnEndlessOneDoesNotHide) {
  Roamer* r = MakeEnemyObject<Roamer>(cm, {-31, -31, -31});
  Frames(1);
  r->transform()->setPosition({-31, -31, -31});
  r->movement->Hide();
  gametest::Errors errors;
  r->movement->timeLeft = 0;
  r->movement->UpdateTimer();
  EXPECT_EQ(r->transform()->position(), (eng::Vector3{-31, -31, -31}));
  EXPECT_EQ(errors.lines.size(), 1u);

  Roamer* endless = MakeEnemyObject<Roamer>(cm, {0, 0, 0});
  endless->endless = true;
  Frames(1);
  endless->SetAction(Action::Move);
  endless->movement->Hide();
  EXPECT_EQ(endless->action, Action::Move);
}

TEST_F(MoveTest, AnEndlessModeRoamerKeepsTheTargetItWasGivenAndRunsNoMechanicTimers) {
  Roamer* r = MakeEnemyObject<Roamer>(cm, {5, 0, 0});
  r->endless = true;
  r->SetAction(Action::Move);
  r->target = {-2, 4};
  Frames(1);
  EXPECT_EQ(r->target, (eng::Vector2{-2, 4})) << "no goal chosen at start";
  // Half a second would run out within a longer walk if the timer ticked. An exact match after 30
  // frames shows it was left alone while the position still changed.
  r->movement->timeLeft = 0.5f;
  Frames(30);
  EXPECT_EQ(r->movement->timeLeft, 0.5f);
  EXPECT_EQ(r->action, Action::Move);
  EXPECT_LT(r->transform()->position().x, 5.f) << "it still walks";
}

// Moving and standing alternate on the same timer. Ending a pause brings back Move with the old
// target, unlike a return from hiding, which picks a new one.
TEST_F(MoveTest, AnIdleRoamerWalksOnTowardsItsOldGoalInBursts) {
  Roamer* r = MakeEnemyObject<Roamer>(cm, {5, 0, 0});
  Frames(1);
  r->target = {-30, -30};
  r->SetAction(Action::Idle);
  r->movement->timeLeft = 0;
  r->movement->UpdateTimer();
  EXPECT_EQ(r->action, Action::Move);
  EXPECT_EQ(r->target, (eng::Vector2{-30, -30}));
  r->movement->timeLeft = 0;
  r->movement->UpdateTimer();
  EXPECT_EQ(r->action, Action::Idle);
}

struct StepCase {
  float speed;
  eng::Vector2 target;
  // Where the roamer stands after a single step of 0.1 seconds from (1, 1).
  eng::Vector3 after;
  bool flipped;
};

// The reach of a step is speed times 0.1. At speed 5 that is 0.5, more than the 0.3 to the target,
// so it lands there; at speed 1 it moves 0.1 along the line. The sprite is flipped while the
// target still lies to the right, and the roamer that has just landed on its target is not.
TEST_F(MoveTest, AStepLandsOnTheTargetWhenWithinReachKeepsDepthEqualToHeightAndTurnsTheSprite) {
  for (StepCase c : {StepCase{0, {3, 3}, {1, 1, 1}, true}, StepCase{5, {1.3f, 1}, {1.3f, 1, 1}, false},
                     StepCase{1, {1, 3}, {1, 1.1f, 1.1f}, false}, StepCase{1, {-5, 1}, {0.9f, 1, 1}, false}}) {
    Roamer* r = MakeEnemyObject<Roamer>(cm, {1, 1, 0});
    // A tiny first frame gets the start over with almost no movement, and the position is then set
    // again to the exact starting point.
    Frames(1, 0.001f);
    r->transform()->setPosition({1, 1, 0});
    r->speed = c.speed;
    r->SetAction(Action::Move);
    r->target = c.target;
    // Both timers are set far beyond the 0.1 second step, so neither can change the action or
    // target during it.
    r->movement->timeLeft = 100;
    r->updateTimeLeft = 100;
    Frames(1, 0.1f);
    const eng::Vector3 p = r->transform()->position();
    EXPECT_NEAR(p.x, c.after.x, 1e-5f) << c.speed;
    EXPECT_NEAR(p.y, c.after.y, 1e-5f) << c.speed;
    EXPECT_FLOAT_EQ(p.z, p.y);
    EXPECT_EQ(r->spriteRenderer->flipX, c.flipped) << c.target.x;
  }
}

// The reach is 10 and the distance about 0.78. The comparison is exact because adding a difference
// to the old position could miss 0.7 or -0.3 by a rounding error; the step has to take over the
// target's own values.
TEST_F(MoveTest, AnOvershootingStepLandsExactlyOnItsTarget) {
  Roamer* r = MakeEnemyObject<Roamer>(cm, {0.1f, 0.2f, 0});
  Frames(1, 0.001f);
  r->transform()->setPosition({0.1f, 0.2f, 0.2f});
  r->speed = 100;
  r->SetAction(Action::Move);
  r->target = {0.7f, -0.3f};
  r->movement->timeLeft = 100;
  Frames(1, 0.1f);
  EXPECT_EQ(r->transform()->position(), (eng::Vector3{0.7f, -0.3f, -0.3f}));
}

}  // namespace
}  // namespace mechtest
