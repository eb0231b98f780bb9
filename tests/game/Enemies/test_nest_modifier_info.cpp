// The nest's tuning read-outs and their write-back: nine texts in a fixed
// order, the drop's two ranges kept apart, and a bad value refused whole.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/game/Enemies/NestFixture.h"

namespace nesttest {
namespace {

using Texts = std::vector<std::string>;

// Adds a nest whose tuning values are nearly all different, so that two texts in the wrong places
// would show.
class NestModifierInfoTest : public NestTest {
 protected:
  TestNest* Tuned() {
    // The fractions are there on purpose: cutting them off gives (20, 40), while rounding would
    // give (21, 40).
    TestNest* n = Nest({.health = 120, .maxMobCount = 5, .spawnTime = {20.7f, 40.2f}});
    n->baseDrop.foodDropCount = {2, 4};
    n->baseDrop.chitinDropCount = {1, 3};
    n->spawnTimeCoff = 1;
    n->maxMobCountCoff = 1.5f;
    n->sugarCountRange = {10, 12};
    n->cardCount.chance = {100, 0, 35};
    return n;
  }
};

TEST_F(NestModifierInfoTest, TheReadOutListsTheTemplateValuesInOrder) {
  TestNest* n = Tuned();
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->baseDrop.GetModifierInfo(), (Texts{"(2, 4)", "(1, 3)"}));
  // In order: health, food, chitin, spawn time, maximum mobs, the two factors, sugar and the card
  // chances. The drop's own two texts sit second and third.
  EXPECT_EQ(n->GetModifierInfo(),
            (Texts{"120", "(2, 4)", "(1, 3)", "(20, 40)", "5", "1", "1.5", "(10, 12)", "100, 0, 35"}))
      << "the breeding interval drops its fractions; the factors read back as written";
  // With no chances the last text is empty but still present, so the positions of the others do
  // not depend on it.
  n->cardCount.chance.clear();
  EXPECT_EQ(n->GetModifierInfo().back(), "");
}

TEST_F(NestModifierInfoTest, WritingBackSetsEveryValueButTheMaximumHealthAndKeepsFoodAndChitinApart) {
  TestNest* n = Tuned();
  ASSERT_NE(n, nullptr);
  const int maxHealth = n->maxHealth;
  // The write takes the chitin range before the food range; the read-out
  // lists food first.
  EXPECT_TRUE(n->SetModifierInfo(90, {0, 2}, {5, 8}, {15, 30}, 7, 0.85f, 2, {3, 6}, {50, 25}));
  // The first range written, (0, 2), is chitin and must come back third; (5, 8) is food and must
  // come back second.
  EXPECT_EQ(n->GetModifierInfo(), (Texts{"90", "(5, 8)", "(0, 2)", "(15, 30)", "7", "0.85", "2", "(3, 6)", "50, 25"}));
  EXPECT_EQ(n->baseDrop.foodDropCount, (eng::Vector2Int{5, 8}));
  EXPECT_EQ(n->baseDrop.chitinDropCount, (eng::Vector2Int{0, 2}));
  EXPECT_EQ(n->spawnTime, (eng::Vector2{15, 30}));
  // Health was lowered to 90 by the write, and the maximum must not follow it.
  EXPECT_EQ(n->maxHealth, maxHealth);
}

// Each case spoils a single argument: a zero health or factor, a negative number, a range whose
// start is above its end, a NaN, or a chance over 100.
TEST_F(NestModifierInfoTest, ABadValueIsRefusedWithItsFieldNamedAndNothingChanges) {
  struct Case {
    const char* field;
    std::function<bool(TestNest&)> set;
  };
  // The NaN case matters because every ordered comparison with NaN is false, so a plain test for
  // "at or below zero" would let it through.
  const std::vector<Case> cases = {
      {"health", [](TestNest& n) { return n.SetModifierInfo(0, {0, 2}, {5, 8}, {15, 30}, 7, 1, 2, {3, 6}, {}); }},
      {"chitinDrop", [](TestNest& n) { return n.SetModifierInfo(90, {3, 2}, {5, 8}, {15, 30}, 7, 1, 2, {3, 6}, {}); }},
      {"foodDrop", [](TestNest& n) { return n.SetModifierInfo(90, {0, 2}, {-1, 8}, {15, 30}, 7, 1, 2, {3, 6}, {}); }},
      {"spawnTime", [](TestNest& n) { return n.SetModifierInfo(90, {0, 2}, {5, 8}, {30, 15}, 7, 1, 2, {3, 6}, {}); }},
      {"maxMobCount", [](TestNest& n) { return n.SetModifierInfo(90, {0, 2}, {5, 8}, {15, 30}, -1, 1, 2, {3, 6}, {}); }},
      {"spawnTimeCoff", [](TestNest& n) { return n.SetModifierInfo(90, {0, 2}, {5, 8}, {15, 30}, 7, 0, 2, {3, 6}, {}); }},
      {"maxMobCountCoff",
       [](TestNest& n) { return n.SetModifierInfo(90, {0, 2}, {5, 8}, {15, 30}, 7, 1, NAN, {3, 6}, {}); }},
      {"sugarCountRange",
       [](TestNest& n) { return n.SetModifierInfo(90, {0, 2}, {5, 8}, {15, 30}, 7, 1, 2, {6, 3}, {}); }},
      {"chance", [](TestNest& n) { return n.SetModifierInfo(90, {0, 2}, {5, 8}, {15, 30}, 7, 1, 2, {3, 6}, {50, 101}); }},
  };
  TestNest* n = Tuned();
  ASSERT_NE(n, nullptr);
  // One nest serves all the cases, so a value written before the refusal would show against this
  // snapshot.
  const Texts before = n->GetModifierInfo();
  for (const Case& c : cases) {
    gametest::Errors errors;
    EXPECT_FALSE(c.set(*n)) << c.field;
    ASSERT_EQ(errors.lines.size(), 1u) << c.field;
    // The space after the field name keeps "spawnTime" from matching a message about
    // "spawnTimeCoff", and "maxMobCount" one about "maxMobCountCoff".
    EXPECT_NE(errors.lines[0].find(std::string("!SetModifierInfo ") + c.field + " "), std::string::npos)
        << errors.lines[0];
    EXPECT_EQ(n->GetModifierInfo(), before) << c.field;
  }
}

}  // namespace
}  // namespace nesttest
