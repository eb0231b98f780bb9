/*
 * Checks when a perk counter opens its perk and when it must not. AdvancePerk adds to a perk's own
 * counter, and on reaching the threshold it sets the flag and tells the screen; PerkBool::AddValue
 * does the same with a counter and a flag handed in by the caller. The PerkModel tests work on
 * process::perks and process::perkScreen, which are shared by the whole process and therefore
 * reset around each test. RecordingPerkScreen keeps the calls it gets, so a test can see that an
 * unlock was reported once and with which arguments.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/Common/Perks.h"
#include "game/Common/ProcessWide.h"

namespace game {
namespace {

// Keeps the calls in the order they come. The bool of a pair is `onstart` in the first list and
// `val` in the second.
struct RecordingPerkScreen : IPerkScreen {
  std::vector<std::pair<PerkEnum, bool>> opened;
  std::vector<std::pair<PerkEnum, bool>> hints;
  void OpenPerk(PerkEnum name, bool onstart) override { opened.emplace_back(name, onstart); }
  void SetHints(PerkEnum name, bool val) override { hints.emplace_back(name, val); }
};

// The tables are the process's: every test starts from fresh ones with the
// world scene's screen in place, and leaves none behind.
class PerkModel : public ::testing::Test {
 protected:
  void SetUp() override {
    process::perks = {};
    // Points at a member of the fixture, so TearDown has to clear it before the fixture is gone.
    process::perkScreen = &screen;
  }
  void TearDown() override {
    process::perks = {};
    process::perkScreen = nullptr;
  }
  RecordingPerkScreen screen;
};

TEST(PerkVocabulary, ValuesNamesAndThresholdsAreTheFileFormats) {
  struct Row {
    PerkEnum perk;
    int value;
    const char* name;
    int threshold;
  };
  const Row rows[] = {
      {PerkEnum::Defolt, 0, "Defolt", 0},           {PerkEnum::ThickCarapace, 1, "ThickCarapace", 3},
      {PerkEnum::Kindergarten, 2, "Kindergarten", 2}, {PerkEnum::GoldenEggs, 3, "GoldenEggs", 9},
      {PerkEnum::BiggerPieces, 4, "BiggerPieces", 2}, {PerkEnum::HeavyBite, 5, "HeavyBite", 5000},
      {PerkEnum::Blitzkrieg, 6, "Blitzkrieg", 20},    {PerkEnum::Platoon, 7, "Platoon", 2},
      {PerkEnum::LuckyCollector, 8, "LuckyCollector", 250}, {PerkEnum::Attentiveness, 9, "Attentiveness", 2},
      {PerkEnum::Militarization, 10, "Militarization", 0}, {PerkEnum::CarryingCapacity, 11, "CarryingCapacity", 3},
      {PerkEnum::NewBorn, 12, "NewBorn", 20},         {PerkEnum::DecisiveBlow, 13, "DecisiveBlow", 500},
      {PerkEnum::BlindTouch, 14, "BlindTouch", 75},   {PerkEnum::ValuableDrop, 15, "ValuableDrop", 2},
      {PerkEnum::Predators, 16, "Predators", 750},    {PerkEnum::Siege, 17, "Siege", 2},
      {PerkEnum::OneArmyAnt, 18, "OneArmyAnt", 10},   {PerkEnum::QueenDance, 19, "QueenDance", 5555},
      {PerkEnum::Builders, 20, "Builders", 50},       {PerkEnum::MotherlyCare, 21, "MotherlyCare", 200},
      {PerkEnum::Newbie, 22, "Newbie", 8},
  };
  // Ties the table to kPerkValues, so a perk added to the enumeration without a row here fails the
  // test.
  ASSERT_EQ(std::size(rows), static_cast<std::size_t>(kPerkValues));
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(static_cast<int>(r.perk), r.value);
    EXPECT_EQ(PerkName(r.perk), r.name);
    EXPECT_EQ(PerkFromName(r.name), r.perk);
    EXPECT_EQ(PerkMaxInt::Threshold(r.perk), r.threshold);
  }
  // The valid values run from 0 to 22, and these two lie just outside either end.
  EXPECT_FALSE(IsPerkEnum(-1));
  EXPECT_FALSE(IsPerkEnum(23));
  // An unknown spelling gives no perk at all, and not Defolt.
  EXPECT_EQ(PerkFromName("Militarisation"), std::nullopt);
}

TEST(PerkVocabulary, TheStatePerksAreAllButDefoltAndMilitarizationInOrder) {
  const auto perks = StatePerks();
  EXPECT_EQ(perks.front(), PerkEnum::ThickCarapace);
  EXPECT_EQ(perks.back(), PerkEnum::Newbie);
  // Strictly rising values rule out duplicates too, and with ThickCarapace, 1, in front, Defolt,
  // 0, cannot be among them.
  for (std::size_t i = 1; i < perks.size(); ++i) EXPECT_LT(perks[i - 1], perks[i]);
  for (PerkEnum p : perks) EXPECT_NE(p, PerkEnum::Militarization);
}

TEST_F(PerkModel, HeavyBiteOpensOnTheBiteThatReachesTheThresholdNotOneLater) {
  // 4998 + 3 = 5001 steps over 5000 without landing on it. The perk must open all the same, and
  // the counter keeps the extra one.
  PerkOpenInt::Counter(PerkEnum::HeavyBite) = 4998;
  AdvancePerk(PerkEnum::HeavyBite, 3);
  EXPECT_EQ(PerkOpenInt::Counter(PerkEnum::HeavyBite), 5001);
  EXPECT_TRUE(PerkBool::Flag(PerkEnum::HeavyBite));
  ASSERT_EQ(screen.opened.size(), 1u);
  EXPECT_EQ(screen.opened[0], std::make_pair(PerkEnum::HeavyBite, false));
}

TEST_F(PerkModel, TheOneStepFormOpensAtTheThresholdExactly) {
  int counter = 48;
  bool flag = false;
  // Without an amount the call adds one: 48 becomes 49 and stays closed, and the next call reaches
  // 50 and opens.
  PerkBool::AddValue(counter, flag, 50, PerkEnum::Builders);
  EXPECT_EQ(counter, 49);
  EXPECT_FALSE(flag);
  EXPECT_TRUE(screen.opened.empty());
  PerkBool::AddValue(counter, flag, 50, PerkEnum::Builders);
  EXPECT_EQ(counter, 50);
  EXPECT_TRUE(flag);
  EXPECT_EQ(screen.opened, (std::vector<std::pair<PerkEnum, bool>>{{PerkEnum::Builders, false}}));
}

TEST_F(PerkModel, DuringTheTutorialNoCounterMovesAndNothingOpens) {
  PerkBool::isTutorial() = true;
  int counter = 4999;
  bool flag = false;
  PerkBool::AddValue(counter, flag, 5000, PerkEnum::HeavyBite);
  // 6000 would pass the threshold by itself, so it is the tutorial flag alone that holds the
  // counter and the unlock back.
  PerkBool::AddValue(counter, flag, 5000, PerkEnum::HeavyBite, 6000);
  AdvancePerk(PerkEnum::Builders);
  EXPECT_EQ(counter, 4999);
  EXPECT_FALSE(flag);
  EXPECT_EQ(PerkOpenInt::Counter(PerkEnum::Builders), 0);
  EXPECT_TRUE(screen.opened.empty());
}

TEST_F(PerkModel, ANewBornDecrementNeverOpens) {
  // Eggs laid one at a time, each hatching before the next: never 20 at once.
  for (int i = 0; i < 100; ++i) {
    AdvancePerk(PerkEnum::NewBorn, 1);
    AdvancePerk(PerkEnum::NewBorn, -1);
  }
  EXPECT_EQ(PerkOpenInt::Counter(PerkEnum::NewBorn), 0);
  // A counter restored above its threshold that falls is no unlock either.
  PerkOpenInt::Counter(PerkEnum::NewBorn) = 25;
  // 25 - 1 = 24 is still above the threshold of 20, so comparing the new value is not enough; a
  // negative amount must never open the perk.
  AdvancePerk(PerkEnum::NewBorn, -1);
  EXPECT_EQ(PerkOpenInt::Counter(PerkEnum::NewBorn), 24);
  EXPECT_FALSE(PerkBool::Flag(PerkEnum::NewBorn));
  EXPECT_TRUE(screen.opened.empty());
  // Twenty waiting at once does open it.
  PerkOpenInt::Counter(PerkEnum::NewBorn) = 19;
  AdvancePerk(PerkEnum::NewBorn, 1);
  EXPECT_TRUE(PerkBool::Flag(PerkEnum::NewBorn));
}

TEST_F(PerkModel, AnOpenPerkGainsNothingMoreAndOpensOnce) {
  PerkOpenInt::Counter(PerkEnum::GoldenEggs) = 8;
  AdvancePerk(PerkEnum::GoldenEggs);
  ASSERT_TRUE(PerkBool::Flag(PerkEnum::GoldenEggs));
  // 8 + 1 = 9 has opened the perk. The amounts of 1 and 10 that follow are dropped, so the counter
  // stays at 9 and the screen hears of it once.
  AdvancePerk(PerkEnum::GoldenEggs);
  AdvancePerk(PerkEnum::GoldenEggs, 10);
  EXPECT_EQ(PerkOpenInt::Counter(PerkEnum::GoldenEggs), 9);
  EXPECT_EQ(screen.opened.size(), 1u);
}

TEST_F(PerkModel, MilitarizationAndDefoltHaveNoState) {
  // The threshold of both is 0 in the table above, which an amount of 100 would pass at once, so
  // they have to be kept out of the counting and not just left short of a limit.
  AdvancePerk(PerkEnum::Militarization, 100);
  AdvancePerk(PerkEnum::Defolt, 100);
  EXPECT_EQ(PerkOpenInt::Counter(PerkEnum::Militarization), 0);
  EXPECT_EQ(PerkOpenInt::Counter(PerkEnum::Defolt), 0);
  EXPECT_TRUE(screen.opened.empty());
}

TEST_F(PerkModel, ClearListZeroesEveryCounterAndKeepsTheUnlocks) {
  for (PerkEnum p : StatePerks()) PerkOpenInt::Counter(p) = 7;
  // Set without touching the counter's threshold: after ClearList an open perk with a counter of 0
  // is a valid state, and it must not be locked again.
  PerkBool::Flag(PerkEnum::Siege) = true;
  PerkOpenInt::ClearList();
  for (PerkEnum p : StatePerks()) EXPECT_EQ(PerkOpenInt::Counter(p), 0) << PerkName(p);
  EXPECT_TRUE(PerkBool::Flag(PerkEnum::Siege));
}

TEST_F(PerkModel, OpenAndSetHintsReachTheScreenOnlyWhereThereIsOne) {
  PerkBool::Open(PerkEnum::Platoon, true);
  PerkHintsRender::SetHints(PerkEnum::Platoon, true);
  EXPECT_EQ(screen.opened, (std::vector<std::pair<PerkEnum, bool>>{{PerkEnum::Platoon, true}}));
  EXPECT_EQ(screen.hints, (std::vector<std::pair<PerkEnum, bool>>{{PerkEnum::Platoon, true}}));

  process::perkScreen = nullptr;  // another scene: no perk screen
  PerkBool::Open(PerkEnum::Siege, false);
  PerkHintsRender::SetHints(PerkEnum::Siege, true);
  // An unlock still sets its flag; only the screen's part is missing.
  PerkOpenInt::Counter(PerkEnum::Builders) = 49;
  // 49 + 1 = 50 reaches the threshold, so the whole unlock runs here with a null screen.
  AdvancePerk(PerkEnum::Builders);
  EXPECT_TRUE(PerkBool::Flag(PerkEnum::Builders));
  // Still the one entry from Platoon: neither the call for Siege nor the unlock of Builders
  // reached the recording screen.
  EXPECT_EQ(screen.opened.size(), 1u);
  EXPECT_EQ(screen.hints.size(), 1u);
}

}  // namespace
}  // namespace game
