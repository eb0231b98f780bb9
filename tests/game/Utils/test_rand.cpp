/*
 * Checks which ends the random helpers can reach and how they use the engine's generator. Two
 * templates draw many times and test the bounds, one for whole numbers and one for floats, and the
 * tests pass them each form of the call as a lambda.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/Utils/Rand.h"

namespace {

using game::Utils::Rand;

constexpr int kDraws = 4000;

// Every draw lies in [lo, hi] and both ends come up.
template <class F>
void ExpectCovers(F draw, int lo, int hi) {
  std::set<int> seen;
  for (int i = 0; i < kDraws; ++i) {
    int v = draw();
    ASSERT_GE(v, lo);
    ASSERT_LE(v, hi);
    seen.insert(v);
  }
  // With the bounds already checked, a full count means that every value came up: -2 to 2 needs 5.
  EXPECT_EQ(static_cast<int>(seen.size()), hi - lo + 1);
}

template <class F>
void ExpectWithin(F draw, float lo, float hi) {
  float min = 1e9f, max = -1e9f;
  for (int i = 0; i < kDraws; ++i) {
    float v = draw();
    ASSERT_GE(v, lo);
    ASSERT_LE(v, hi);
    min = std::min(min, v);
    max = std::max(max, v);
  }
  // Well spread over the range: close to both ends.
  EXPECT_LT(min, lo + (hi - lo) * 0.01f);
  EXPECT_GT(max, hi - (hi - lo) * 0.01f);
}

class RandTest : public ::testing::Test {
 protected:
  // A fixed seed gives the same draws on each run, so a pass cannot turn into a chance failure.
  void SetUp() override { eng::Random::InitState(7); }
};

TEST_F(RandTest, WholeNumberRangesLeaveOutTheTop) {
  ExpectCovers([] { return Rand::Random(4); }, 0, 3);
  ExpectCovers([] { return Rand::Random(-2, 3); }, -2, 2);
  ExpectCovers([] { return Rand::Random(eng::Vector2Int{5, 8}); }, 5, 7);
  ExpectCovers([] { return Rand::Random100(); }, 0, 99);
  EXPECT_EQ(Rand::Random(6, 6), 6);
}

TEST_F(RandTest, FullWholeNumberFormsHoldTheTop) {
  ExpectCovers([] { return Rand::RandomFull(2, 5); }, 2, 5);
  ExpectCovers([] { return Rand::RandomFull(eng::Vector2Int{-1, 1}); }, -1, 1);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(Rand::RandomFull(eng::Vector2Int{3, 3}), 3);
}

TEST_F(RandTest, FloatRangesHoldBothEndsAndTheFullFormsRaiseTheTopByOne) {
  ExpectWithin([] { return Rand::Random(2.f, 3.f); }, 2.f, 3.f);
  ExpectWithin([] { return Rand::Random(0.5f); }, 0.f, 0.5f);
  ExpectWithin([] { return Rand::Random(eng::Vector2{-1.f, 1.f}); }, -1.f, 1.f);
  ExpectWithin([] { return Rand::Random1(); }, 0.f, 1.f);
  // The largest draw must exceed 4 - 2 * 0.01 = 3.98, which a top of 3 could not reach.
  ExpectWithin([] { return Rand::RandomFull(2.f, 3.f); }, 2.f, 4.f);
  ExpectWithin([] { return Rand::RandomFull(eng::Vector2{2.f, 3.f}); }, 2.f, 4.f);
}

TEST_F(RandTest, ChanceIsAPercentDrawnFromZeroTo99) {
  for (int i = 0; i < 500; ++i) {
    EXPECT_FALSE(Rand::Bool(0));
    EXPECT_TRUE(Rand::Bool(100));
  }
  // Bool(c) is Random100() < c on the same draw.
  for (int c : {1, 30, 99}) {
    eng::Random::InitState(11);
    std::vector<int> draws;
    for (int i = 0; i < 200; ++i) draws.push_back(Rand::Random100());
    // The same seed replays the draws, so Bool must use exactly one per call or the two sequences
    // drift apart.
    eng::Random::InitState(11);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(Rand::Bool(c), draws[i] < c);
  }
}

TEST_F(RandTest, ListsGiveElementsAndComponentArraysGiveIndices) {
  eng::Engine engine;
  std::vector<eng::GameObject*> objects;
  for (int i = 0; i < 3; ++i) objects.push_back(eng::GameObject::Create("o"));
  std::set<eng::GameObject*> picked;
  for (int i = 0; i < 300; ++i) picked.insert(Rand::Random(objects));
  EXPECT_EQ(picked.size(), 3u);

  // The element type picks the overload: a vector of Component pointers yields a position, not the
  // element.
  std::vector<eng::Component*> components;
  for (auto* o : objects) components.push_back(o->transform());
  std::set<int> indices;
  for (int i = 0; i < 300; ++i) indices.insert(Rand::Random(components));
  EXPECT_EQ(indices, (std::set<int>{0, 1, 2}));
}

}  // namespace
