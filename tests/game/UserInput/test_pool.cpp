// The floating numbers and the status-icon holders: objects come from the
// free lists and go back to them, a switched-off category shows nothing, a
// disc number never sits below its point, and values outside the
// enumerations are reported.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/services/Log.h"
#include "game/UserInput/Pool.h"
#include "game/Utils/TuningFile.h"

namespace uitest {
namespace {

// Exercises the pool through its public lists and counters: a number moves from masUseNumber to
// masDontUseNumber when its animation ends, and an effect holder moves between the pool and the
// fighter it is lent to. The fixture's engine is built before the pool, which lives in it, and the
// random seed is fixed so that scattered positions repeat from run to run. Numbers return only as
// frames pass, so tests of reuse step the engine past the animations, while the others read the
// lists right after the call.
class PoolTest : public ::testing::Test {
 protected:
  PoolTest() {
    eng::Log::SetEcho(false);
    eng::Random::InitState(5);
    pool = eng::GameObject::Create("Pool")->AddComponent<game::Pool>();
  }
  void RunPastTheAnimations() {
    // Seventy frames are about 1.17 seconds, enough for the animations in these tests to finish
    // and hand their numbers back.
    for (int i = 0; i < 70; ++i) engine.Step(1 / 60.f);
  }

  eng::Engine engine;
  game::Pool* pool = nullptr;
};

TEST_F(PoolTest, NumbersAreReusedThroughTheFreeListAndNeverDestroyed) {
  for (int i = 0; i < 20; ++i) pool->AddNumber({0, 0, 0}, i, game::UIType::biteUI, game::IconType::Chitin, true);
  EXPECT_EQ(pool->numbersMade, 20);
  EXPECT_EQ(pool->masUseNumber.size(), 20u);
  // The pointers serve as identities: the second round must show the same twenty objects, which
  // the unchanged numbersMade alone would not prove.
  std::set<const game::DamageText*> first;
  for (const auto& n : pool->masUseNumber) first.insert(n.get());
  RunPastTheAnimations();
  EXPECT_TRUE(pool->masUseNumber.empty());
  ASSERT_EQ(pool->masDontUseNumber.size(), 20u);
  for (const auto& n : pool->masDontUseNumber) {
    ASSERT_TRUE(n) << "a number object was destroyed";
    EXPECT_FALSE(n->gameObject()->activeSelf());
  }
  for (int i = 0; i < 20; ++i) pool->AddNumber({1, 1, 0}, i, game::UIType::earnUI, true);
  EXPECT_EQ(pool->numbersMade, 20);
  for (const auto& n : pool->masUseNumber) EXPECT_EQ(first.count(n.get()), 1u);
  // The last value of the loop is 19, and the earn call with its flag set puts a plus sign before
  // it.
  EXPECT_EQ(pool->masUseNumber.back()->tmpro->text, "+19");
}

TEST_F(PoolTest, ASwitchedOffCategoryShowsNothingWhileTappedGainsStillShow) {
  pool->biteUI = false;
  pool->attackUI = false;
  pool->AddNumber({0, 0, 0}, 3, game::UIType::biteUI, true);
  pool->AddNumber({0, 0, 0}, 3, game::UIType::biteUI, game::IconType::Chitin, false);
  pool->AddNumber({0, 0, 0}, 3, eng::Color::red(), game::IconType::Crit);
  pool->AddNumber({0, 0, 0}, 3, 0.5f);
  EXPECT_TRUE(pool->masUseNumber.empty());
  // The switch is checked before an object is taken or made; otherwise the count would rise
  // although nothing shows.
  EXPECT_EQ(pool->numbersMade, 0) << "a closed gate takes no object";
  // This call shows its number even with the bite and attack switches both off.
  pool->AddNumberClickedText({0, 0, 0}, 25, game::IconType::Sugar);
  ASSERT_EQ(pool->masUseNumber.size(), 1u);
  EXPECT_EQ(pool->masUseNumber[0]->tmpro->text, "+25");
  EXPECT_TRUE(pool->masUseNumber[0]->icon->activeSelf());
  // The earn category is still on.
  pool->AddNumber({0, 0, 0}, 4, game::UIType::earnUI, true);
  EXPECT_EQ(pool->masUseNumber.size(), 2u);
}

TEST_F(PoolTest, ADiscNumberIsNeverPlacedBelowItsPoint) {
  for (int i = 0; i < 200; ++i) {
    // No frame runs in the loop, so no number returns to the free list and back() is the one just
    // placed. With a radius of 1.5 around (3, 2), x stays within 1.5 to 4.5 and y at 2 or above.
    pool->AddNumber({3, 2, 0}, 1, eng::Color::white(), game::UIType::attackUI, 1.5f, game::IconType::Default, false);
    const eng::Vector3 at = pool->masUseNumber.back()->transform()->position();
    EXPECT_GE(at.y, 2.0f);
    EXPECT_LE(std::abs(at.x - 3), 1.5f);
  }
  // The draw retries until it falls inside the disc.
  std::vector<double> draws{0.0, 0.0, 0.75, 0.5};
  std::size_t next = 0;
  const eng::Vector2 p = game::Pool::GetRandomPosInSpawnArea(2, [&] { return draws[next++]; });
  EXPECT_EQ(next, 4u);
  EXPECT_FLOAT_EQ(p.x, 1);
  EXPECT_FLOAT_EQ(p.y, 0);
}

TEST_F(PoolTest, AValueOutsideTheEnumerationsIsReportedAndShowsNothing) {
  eng::LogCapture log;
  EXPECT_FALSE(pool->CheckUISettings(static_cast<game::UIType>(9)));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Invalid UI type - 9"));
  pool->AddNumber({0, 0, 0}, 1, static_cast<game::UIType>(9), true);
  EXPECT_TRUE(pool->masUseNumber.empty());
  EXPECT_EQ(pool->GetIcon(static_cast<game::IconType>(42)), nullptr);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Invalid Icon type - 42"));
  // Default has no icon and also yields null, so a null result alone does not mark a bad value;
  // the logged error does.
  EXPECT_EQ(pool->GetIcon(game::IconType::Default), nullptr);
  EXPECT_NE(pool->GetIcon(game::IconType::Heart), nullptr);
}

TEST_F(PoolTest, AHolderGivenBackIsLentToTheNextFighterUnderItsParent) {
  eng::GameObject* first = eng::GameObject::Create("first");
  eng::GameObject* second = eng::GameObject::Create("second");
  game::Link<game::IEffectsGUI> a = pool->GetEffect(first->transform());
  ASSERT_TRUE(a);
  EXPECT_EQ(a->EffectObject()->transform()->parent(), first->transform());
  eng::GameObject* held = a->EffectObject();
  // Giving the holder back moves it under the pool before its fighter is destroyed; as a child of
  // the fighter it would be destroyed along with it.
  pool->DeactivateEffect(a.get());
  EXPECT_EQ(held->transform()->parent(), pool->transform());
  eng::Destroy(first);
  engine.Step(1 / 60.f);
  game::Link<game::IEffectsGUI> b = pool->GetEffect(second->transform());
  EXPECT_EQ(b->EffectObject(), held);
  EXPECT_EQ(held->transform()->parent(), second->transform());
  // The one holder is lent out at this point and is found in effectsDisactivatedObjects, while
  // effectsActiveObjects is empty; keep that in mind when reading the two names.
  EXPECT_EQ(pool->effectsDisactivatedObjects.size(), 1u);
  EXPECT_TRUE(pool->effectsActiveObjects.empty());
}

TEST(PoolTuning, TheAuthoredFileReadsAndABadValueIsRefusedByName) {
  game::PoolTuning t;
  std::string err;
  // The file has to read cleanly first, so that the later refusal can only come from the one value
  // changed here.
  ASSERT_TRUE(game::ReadTuningFile(game::PoolTuning::DefaultPath(), t, err)) << err;
  t.numberNoiseX = -1;
  EXPECT_FALSE(t.Validate(err));
  EXPECT_NE(err.find("numberNoiseX"), std::string::npos);
}

}  // namespace
}  // namespace uitest
