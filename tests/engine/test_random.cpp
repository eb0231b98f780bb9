/*
 * Checks the shared random generator by replaying it from known seeds and states. The fixture
 * reseeds it around each test, so no test depends on the draws of another. Exact checks set the
 * raw state by hand to force a chosen output; the statistical ones count many draws, and with a
 * fixed seed they come out the same on each run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "engine/core/Random.h"

namespace {

using eng::Random;

class RandomTest : public ::testing::Test {
 protected:
  void SetUp() override { Random::InitState(1234); }
  // The generator is shared by the whole run; leave it as a fresh run has it.
  void TearDown() override { Random::InitState(0); }
};

// The state whose next raw output is 0 (then value() is 0), and the one whose
// next raw output is 0xFFFFFFFF (then value() is 1): for xoshiro128** the
// output is rotl(s1 * 5, 7) * 9, so s1 = 0 and s1 = 0x831c71c7 respectively.
constexpr Random::State kNextIsZero{{5, 0, 6, 7}};
// 0x831c71c7 * 5 wraps to 0x8f8e38e3, rotating by 7 gives 0xc71c71c7, and times 9 wraps to
// 0xffffffff.
constexpr Random::State kNextIsMax{{5, 0x831c71c7u, 6, 7}};

TEST_F(RandomTest, FollowsTheReferenceGenerator) {
  // xoshiro128** from the state {1, 2, 3, 4} outputs 11520, 0, 5927040, ...;
  // value() keeps the top 24 bits over 2^24 - 1.
  Random::setState({{1, 2, 3, 4}});
  // The low 8 bits are dropped: 11520 >> 8 is 45, and 5927040 >> 8 is 23152.
  EXPECT_EQ(Random::value(), (11520u >> 8) / 16777215.0f);
  EXPECT_EQ(Random::value(), 0.0f);
  EXPECT_EQ(Random::value(), (5927040u >> 8) / 16777215.0f);
  // And SplitMix64 seeding: pinned so that a seed replays on every platform.
  Random::InitState(42);
  std::vector<int> draws;
  for (int i = 0; i < 8; ++i) draws.push_back(Random::Range(0, 1000));
  EXPECT_EQ(draws, (std::vector<int>{413, 969, 3, 539, 650, 594, 684, 522}));
}

TEST_F(RandomTest, IntegerRangesNeverReturnTheMaximum) {
  struct Case {
    int min, max;
  };
  for (Case c : {Case{0, 3}, Case{-2, 2}, Case{10, 11}, Case{-7, -4}}) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      int v = Random::Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      seen.insert(v);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min) << "every value below the maximum comes up";
  }
}

TEST_F(RandomTest, IntegerRangeEdgeCases) {
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(-3, -3), -3);
  // With the bounds reversed the first is still included and the second still left out, so 5 down
  // to 2 gives 5, 4 and 3.
  std::set<int> reversed;
  for (int i = 0; i < 1000; ++i) reversed.insert(Random::Range(5, 2));
  EXPECT_EQ(reversed, (std::set<int>{3, 4, 5}));
  // The width of this range is 2^32 - 1, which a signed int cannot hold.
  for (int i = 0; i < 1000; ++i) {
    int v = Random::Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
  }
  std::set<int> wide;
  for (int i = 0; i < 1000; ++i) wide.insert(Random::Range(INT_MIN, INT_MAX) < 0 ? -1 : 1);
  EXPECT_EQ(wide.size(), 2u);
}

TEST_F(RandomTest, FloatRangesIncludeBothEnds) {
  Random::setState(kNextIsZero);
  EXPECT_EQ(Random::value(), 0.0f);
  Random::setState(kNextIsMax);
  EXPECT_EQ(Random::value(), 1.0f);

  struct Case {
    float a, b;
  };
  // From -3.4e38 to 3.4e38 the width overflows a float, so b - a would be infinite; 0.1 to 0.7 are
  // inexact bounds that rounding could miss or overshoot.
  for (Case c : {Case{2.5f, 7.5f}, Case{0.1f, 0.7f}, Case{-1.0f, 1.0f}, Case{-3.4e38f, 3.4e38f}, Case{7.5f, 2.5f}}) {
    Random::setState(kNextIsZero);
    EXPECT_EQ(Random::Range(c.a, c.b), c.a);
    Random::setState(kNextIsMax);
    EXPECT_EQ(Random::Range(c.a, c.b), c.b);
    float lo = std::fmin(c.a, c.b), hi = std::fmax(c.a, c.b);
    for (int i = 0; i < 1000; ++i) {
      float v = Random::Range(c.a, c.b);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
    }
  }
  EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
}

TEST_F(RandomTest, ValueSpreadsOverTheUnitInterval) {
  int buckets[10] = {};
  for (int i = 0; i < 10000; ++i) {
    float v = Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    // A value of exactly 1 would index bucket 10, so it is counted in the last one.
    ++buckets[std::min(9, static_cast<int>(v * 10))];
  }
  // The standard deviation of a bucket is about 30, so 150 leaves five of them.
  for (int b : buckets) EXPECT_NEAR(b, 1000, 150);
}

TEST_F(RandomTest, SameSeedSameSequenceAndStateRestores) {
  auto draw = [] {
    std::vector<float> out;
    for (int i = 0; i < 20; ++i) out.push_back(i % 2 ? Random::value() : static_cast<float>(Random::Range(0, 100)));
    return out;
  };
  Random::InitState(99);
  std::vector<float> first = draw();
  Random::InitState(99);
  EXPECT_EQ(draw(), first);
  Random::InitState(100);
  EXPECT_NE(draw(), first);

  // Taken after 20 draws, so this restores a point within a sequence, not just a seed.
  Random::State saved = Random::state();
  std::vector<float> next = draw();
  Random::setState(saved);
  EXPECT_EQ(draw(), next);
}

TEST_F(RandomTest, AllZeroStateIsReplacedInsteadOfStickingAtZero) {
  Random::setState(Random::State{});
  EXPECT_NE(Random::state(), Random::State{});
  std::set<int> seen;
  for (int i = 0; i < 100; ++i) seen.insert(Random::Range(0, 10));
  EXPECT_GT(seen.size(), 5u);
}

TEST_F(RandomTest, PointsInsideTheUnitCircleCoverIt) {
  int quadrant[4] = {};
  int outerRing = 0;
  for (int i = 0; i < 4000; ++i) {
    eng::Vector2 p = Random::insideUnitCircle();
    ASSERT_LE(p.sqrMagnitude(), 1.0f);
    // Bit 0 is the sign of x and bit 1 that of y: x < 0 with y >= 0 counts in quadrant 2.
    ++quadrant[(p.x >= 0 ? 1 : 0) + (p.y >= 0 ? 2 : 0)];
    if (p.sqrMagnitude() > 0.5f) ++outerRing;  // half the disc's area lies beyond radius sqrt(0.5)
  }
  for (int q : quadrant) EXPECT_NEAR(q, 1000, 120);
  EXPECT_NEAR(outerRing, 2000, 150);
}

}  // namespace
