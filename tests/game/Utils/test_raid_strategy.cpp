// The raid routes across the surface: their spacing along the line, the
// sideways walk and its damping, and the way-points kept out of the
// flycatchers' circles.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "game/Utils/RaidStrategy.h"
#include "tests/game/Support/EngineFixture.h"

namespace {

using game::RaidStrategy;

TEST(RaidStrategy, ThePlayersRouteLeavesOutBothEndsAndKeepsToTheLineAlongIt) {
  eng::Random::InitState(3);
  EXPECT_TRUE(RaidStrategy::GeneratePathAntRaid({1.4f, 0, 0}).empty());
  for (int seed = 0; seed < 20; ++seed) {
    eng::Random::InitState(seed);
    const auto route = RaidStrategy::GeneratePathAntRaid({3, 0, 5});
    ASSERT_EQ(route.size(), 2u);
    EXPECT_FLOAT_EQ(route[0].x, 1);
    EXPECT_FLOAT_EQ(route[1].x, 2);
    EXPECT_LE(std::fabs(route[0].y), 0.8f);
    EXPECT_LE(std::fabs(route[1].y), 1.6f);
  }
}

TEST(RaidStrategy, TheEnemyRouteStartsAtTheBaseWandersTowardsTheNestAndEndsThere) {
  for (int seed = 0; seed < 20; ++seed) {
    eng::Random::InitState(seed);
    const auto route = RaidStrategy::GeneratePathEnemyRaid({3, 0, 0});
    ASSERT_EQ(route.size(), 3u);
    EXPECT_EQ(route[0], (eng::Vector2{3, 0})) << "the first 30 % keeps to the line";
    EXPECT_FLOAT_EQ(route[1].x, 2);
    EXPECT_LE(std::fabs(route[1].y), 0.8f);
    EXPECT_EQ(route[2], (eng::Vector2{0, 0}));
  }
  EXPECT_EQ(RaidStrategy::GeneratePathEnemyRaid({1.4f, 0, 0}), (std::vector<eng::Vector2>{{0, 0}}));
  eng::Random::InitState(4);
  const auto plain = RaidStrategy::GeneratePathEnemyRaid({7, 2, 0});
  eng::Random::InitState(4);
  EXPECT_EQ(RaidStrategy::GeneratePathEnemyRaidAvoidant({7, 2, 0}, {}, 1), plain);
}

TEST(RaidStrategy, AWayPointInTwoOverlappingCirclesEndsOutsideBothWithALinePerShift) {
  gametest::Errors errors;
  const std::vector<eng::Vector2> centres{{0, 0}, {1.5f, 0}};
  // Out of the first along +x to 1.1, which is inside the second; out of
  // that back to 0.4, inside the first again: one shift by (-1, -1).
  const eng::Vector2 w = RaidStrategy::KeepOutOfCircles({0.9f, 0}, centres, 1);
  for (const eng::Vector2& c : centres) EXPECT_GE((w - c).magnitude(), 1.0f);
  EXPECT_NEAR(w.x, -0.6f, 1e-4);
  EXPECT_NEAR(w.y, -1.0f, 1e-4);
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_EQ(errors.lines[0], "Velsko! Flycathcer (0.00, 0.00) not normal position");
  errors.lines.clear();
  const eng::Vector2 single = RaidStrategy::KeepOutOfCircles({0.5f, 0}, {{0, 0}}, 1);
  EXPECT_NEAR(single.x, 1.1f, 1e-5) << "pushed to 1.1 R along the line from the centre";
  EXPECT_TRUE(errors.lines.empty());
}

}  // namespace
