// The ant base: headings, the movement step, way-points and pass codes, route
// following, re-planning and the surface walk.
#include <cmath>

#include "engine/core/Mathf.h"

#include "tests/game/AntScripts/AntFixture.h"

namespace anttest {
namespace {

using game::Ant;
using game::RotatingMethods;

// Drives the ant's movement code one piece at a time, from single steps to whole routes. A route
// is a list of cells with a way-point for each: addNoise fills both, CheckPositionInterpreter
// derives the pass codes from the cells, and MoveToInterpretedCell uses points and codes to tell
// when a way-point is behind the ant. Tests that lay a route by hand therefore call those in that
// order. UpdatePath plans again from the current cell and state, and the surface walk uses its own
// road instead of the cell route.
class AntRouteTest : public AntTest {
 protected:
  void SetUp() override { BuildNest(); }
};

// The first code is 4 and each later one describes the step into its cell: (+1, 0) is 1, (+1, +1)
// is 7, (0, +2) is 3. The last cell is 4 whatever its step, so the final (-2, 0) does not appear
// as 0.
TEST_F(AntRouteTest, PassCodesOfARoute) {
  BuilderBase* b = Spawn({2, 4});
  b->dungeonPosIndex = {{2, 3}, {3, 3}, {4, 4}, {4, 6}, {2, 6}};
  b->CheckPositionInterpreter();
  EXPECT_EQ(b->interpretedPos, (std::vector<int>{4, 1, 7, 3, 4}));
  // A single cell is both start and end and gives two codes, so here the code list is longer than
  // the route.
  b->dungeonPosIndex = {{4, 4}};
  b->CheckPositionInterpreter();
  EXPECT_EQ(b->interpretedPos, (std::vector<int>{4, 4}));
  // An empty route leaves the codes of the previous one standing; the expected {4, 4} comes from
  // the call before.
  b->dungeonPosIndex.clear();
  b->CheckPositionInterpreter();
  EXPECT_EQ(b->interpretedPos, (std::vector<int>{4, 4}));
}

// Only the signs of the two differences count, not their size: {3, 3} gets the same code 7 as {1,
// 1}. Routes may therefore skip cells along a line.
TEST(AntStepCode, EveryDirection) {
  struct Case {
    CellIndex to;
    int code;
  } cases[] = {{{-1, 0}, 0}, {{1, 0}, 1}, {{0, -1}, 2}, {{0, 1}, 3}, {{0, 0}, 4},
               {{1, -1}, 5}, {{-1, -1}, 6}, {{1, 1}, 7}, {{-1, 1}, 8}, {{3, 3}, 7}};
  for (const Case& c : cases) EXPECT_EQ(Ant::StepCode({5, 5}, CellIndex{5, 5} + c.to), c.code) << c.to.x << "," << c.to.y;
}

// The target is (1, 1) and the arrival radius 0.05. Codes 0 to 3 look at one axis only, so (1.005,
// 5) passes code 0 from far above; their small slack is not the radius, since 1.02 already fails.
// Code 4 measures distance: 0.03 is close enough, 0.06 is not. Diagonal codes need both axes on
// the right side, and an unknown code such as 9 fails even on the target itself.
TEST(AntPassTest, EachCodeHasItsSide) {
  const eng::Vector3 t{1, 1, 0};
  struct Case {
    eng::Vector2 at;
    int code;
    bool passes;
  } cases[] = {
      {{1.005f, 5}, 0, true},  {{1.02f, 1}, 0, false},  // left: passes unless right of T
      {{0.995f, 5}, 1, true},  {{0.98f, 1}, 1, false},  // right: unless left of T
      {{5, 1.0f}, 2, true},    {{1, 1.02f}, 2, false},  // down: unless above
      {{5, 1.0f}, 3, true},    {{1, 0.98f}, 3, false},  // up: unless below
      {{1.03f, 1}, 4, true},   {{1.06f, 1}, 4, false},  // here: closer than check
      {{1.5f, 0.5f}, 5, true}, {{0.9f, 0.5f}, 5, false}, {{1.5f, 1.5f}, 5, false},
      {{0.5f, 0.5f}, 6, true}, {{1.5f, 0.5f}, 6, false},
      {{1.5f, 1.5f}, 7, true}, {{1.5f, 0.5f}, 7, false},
      {{0.5f, 1.5f}, 8, true}, {{1.5f, 1.5f}, 8, false},
      {{1, 1}, 9, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Ant::Passes(c.at, t, c.code, 0.05f), c.passes) << "code " << c.code << " at " << c.at.x << "," << c.at.y;
}

// Columns are 0.32 wide and rows 0.28 high. Cell {7, 12} has its centre at x = 100 + 7 * 0.32 =
// 102.24 and y = -25 + 12 * 0.28 = -21.64; the way-point lies 0.08 lower, at -21.72.
TEST_F(AntRouteTest, WayPointsLieBelowTheCellCentres) {
  BuilderBase* b = Spawn({2, 4});
  b->noiseMovingInTheDungeon = 0;
  b->addNoise(std::vector<CellIndex>{{7, 12}, {1, 4}});
  ASSERT_EQ(b->dungeonPos.size(), 2u);
  EXPECT_NEAR(b->dungeonPos[0].x, 102.24f, 1e-4f);
  EXPECT_NEAR(b->dungeonPos[0].y, -21.72f, 1e-4f);
  EXPECT_EQ(b->dungeonPos[0].z, 0.0f);
  EXPECT_EQ(b->dungeonPosIndex, (std::vector<CellIndex>{{7, 12}, {1, 4}}));

  // Noise shifts each axis by at most 0.07 either way; the bound of 0.0701 leaves room for float
  // rounding.
  b->noiseMovingInTheDungeon = 0.07f;
  b->addNoise(std::vector<CellIndex>{{7, 12}});
  EXPECT_LE(std::fabs(b->dungeonPos[0].x - 102.24f), 0.0701f);
  EXPECT_LE(std::fabs(b->dungeonPos[0].y + 21.72f), 0.0701f);
}

// Straight up is 90 degrees, less 90 gives 0; right is 0 - 90, or -1.5708 radians. A zero heading
// has no angle and is treated as pointing right, as is one of only 0.000005.
TEST(AntRotation, HeadingsTurnTheBodyByTheirAngleLessNinetyDegrees) {
  EXPECT_NEAR(RotatingMethods::GetRotationAngle({0, 1}), 0.0f, 1e-6f);
  EXPECT_NEAR(RotatingMethods::GetRotationAngle({1, 0}), -1.5707963f, 1e-6f);
  EXPECT_NEAR(RotatingMethods::GetRotationAngle({0, 0}), -1.5707963f, 1e-6f);
  EXPECT_NEAR(RotatingMethods::GetRotationAngle({0.000005f, 0}), -1.5707963f, 1e-6f);
}

TEST_F(AntRouteTest, AZeroHeadingMovesNothingAndShowsMinusNinety) {
  BuilderBase* b = Spawn({2, 4});
  b->SetDirection(eng::Vector2{0, 0});
  const eng::Vector3 before = b->transform()->position();
  Frames(1);  // Start runs; the state handler idles
  b->Move();
  EXPECT_EQ(b->transform()->position().x, before.x);
  EXPECT_EQ(b->transform()->position().y, before.y);
  EXPECT_NEAR(b->rotationAngleEuler, -90.0f, 1e-3f);
  // Compared as a difference of angles because a transform may report -90 as 270.
  EXPECT_NEAR(eng::Mathf::DeltaAngle(b->BodyTransform->angleZ(), -90.0f), 0.0f, 1e-2f);
}

TEST_F(AntRouteTest, TheDepthFollowsYAfterAStep) {
  BuilderBase* b = Spawn({2, 4});
  b->SetDirection(eng::Vector2{0, 1});
  engine.Step(0.5f);
  b->Move();
  const eng::Vector3 p = b->transform()->position();
  // The depth is a plain copy of y, so exact equality holds. The shadow is drawn 0.03 lower but
  // takes the ant's depth, not one from its own y.
  EXPECT_EQ(p.z, p.y);
  EXPECT_EQ(b->shadowObj->position().z, p.y);
  EXPECT_NEAR(b->shadowObj->position().y, p.y - 0.03f, 1e-5f);
}

TEST_F(AntRouteTest, AFollowedRouteEndsInItsLastCell) {
  BuilderBase* b = Spawn({1, 4});
  Frames(1);
  // The search starts from this cell, so it is set again after the frame that ran Start.
  b->PosInThisTime = {1, 4};
  ASSERT_TRUE(b->CheckWayForOneCell(AntBranch::movemenToGoal, {8, 3}));
  EXPECT_EQ(b->dungeonPosIndex.front(), (CellIndex{1, 4}));
  EXPECT_EQ(b->dungeonPosIndex.back(), (CellIndex{8, 3}));
  // The ant has arrived once it is closer than this to the last way-point; the 0.05 passed beside
  // it is the check distance for the points before.
  const float end = 0.04f;
  ASSERT_TRUE(RunUntil([&] {
    b->MoveToInterpretedCell(0.05f, end);
    return b->Arrived();
  }, 30));
  EXPECT_EQ(b->PosInThisTime, (CellIndex{8, 3}));
  const eng::Vector3 p = b->transform()->position();
  EXPECT_LT(eng::Vector2::Distance({p.x, p.y}, {b->dungeonPos.back().x, b->dungeonPos.back().y}), end);
}

// With one cell the first way-point is also the last, so the ant must head for it from index 0
// without waiting to pass an earlier point.
TEST_F(AntRouteTest, AOneCellRouteIsApproachedAtOnce) {
  BuilderBase* b = Spawn({1, 4});
  b->addNoise(std::vector<CellIndex>{{2, 4}});
  b->CheckPositionInterpreter();
  b->countPosInDung = 0;
  ASSERT_TRUE(RunUntil([&] {
    b->MoveToInterpretedCell(0.05f, 0.04f);
    return b->Arrived();
  }, 5));
  EXPECT_EQ(b->PosInThisTime, (CellIndex{2, 4}));
}

// The route could well be planned again, but a standing ant must keep both its state and its old
// cells.
TEST_F(AntRouteTest, ARePlanOutsideTheWalkingStatesChangesNothing) {
  BuilderBase* b = Spawn({1, 4});
  b->addNoise(std::vector<CellIndex>{{1, 4}, {6, 4}});
  b->CheckPositionInterpreter();
  b->state = AntBranch::expectation;
  const auto route = b->dungeonPosIndex;
  b->UpdatePath();
  EXPECT_EQ(b->state, AntBranch::expectation);
  EXPECT_EQ(b->dungeonPosIndex, route);
}

TEST_F(AntRouteTest, ARePlanThatFindsNoWayFallsBackOnTheCarryingChoice) {
  BuilderBase* b = Spawn({1, 4});
  Frames(1);
  b->addNoise(std::vector<CellIndex>{{1, 4}, {5, 1}});  // a soil cell: no way on the open grid
  b->CheckPositionInterpreter();
  b->state = AntBranch::movementToBuildBuilding;
  b->UpdatePath();
  // Empty-handed, the carrying choice sends it to the exit, which a builder
  // never takes: it waits for a path.
  EXPECT_EQ(b->state, AntBranch::waitingForThePath);
}

// Stone at {4, 4} and {4, 3} cuts the straight way, while the three cells opened in row 2 leave a
// detour beneath it. The old route's last cell remains the goal.
TEST_F(AntRouteTest, ARePlanFollowsTheNewGrid) {
  BuilderBase* b = Spawn({1, 4});
  Frames(1);
  b->addNoise(std::vector<CellIndex>{{1, 4}, {8, 4}});
  b->CheckPositionInterpreter();
  b->state = AntBranch::movemenToGoal;
  At(4, 4).condition = Cond::stone;
  At(4, 3).condition = Cond::stone;
  At(4, 2).condition = Cond::open;
  At(5, 2).condition = Cond::open;
  At(3, 2).condition = Cond::open;
  // The search must see the edited cells, so the grid is refreshed before the new plan is asked
  // for.
  Refresh();
  b->UpdatePath();
  EXPECT_EQ(b->state, AntBranch::movemenToGoal);
  EXPECT_EQ(b->dungeonPosIndex.back(), (CellIndex{8, 4}));
  EXPECT_GT(b->dungeonPosIndex.size(), 2u);
  // A new route is followed from its first point; an index kept from the old one could skip part
  // of the detour.
  EXPECT_EQ(b->countPosInDung, 0);
}

// The expired timer makes the decision fall in this very call, and with no walks allowed the ant
// turns back at once. From (3, 4) the way to the origin is (-3, -4), of length 5, which gives the
// heading (-0.6, -0.8).
TEST_F(AntRouteTest, WithMaxWalkZeroTheFirstDecisionTurnsHome) {
  BuilderBase* b = Spawn({1, 4});
  b->transform()->setPosition({3, 4, 4});
  b->maxWalk = 0;
  b->timer = -1;
  b->WalkOnTheSurface();
  EXPECT_EQ(b->state, AntBranch::movingToHouse);
  EXPECT_EQ(b->walk, 0);
  ASSERT_EQ(b->road.size(), 1u);
  EXPECT_EQ(b->road[0].x, 0.0f);
  const eng::Vector2 d = b->direction().normalized();
  EXPECT_NEAR(d.x, -0.6f, 1e-4f);
  EXPECT_NEAR(d.y, -0.8f, 1e-4f);
}

}  // namespace
}  // namespace anttest
