/*
 * Tests how perk progress moves between three places: the PerkProgress file with its flags,
 * highest counters and hints, the running game's state behind PerkBool, PerkOpenInt and
 * PerkHintsRender, and the "PerkInt" entry of the world save. Load with a store fills the game
 * state from the first and last of these and opens unlocked perks on the screen; Save writes the
 * state back to both. Since that state is process-wide, the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/json/Json.h"
#include "game/Common/Perks.h"
#include "game/Common/ProcessWide.h"
#include "game/DataBank/DataClases/PerkBD.h"
#include "game/DataBank/SaveRecordStore.h"
#include "tests/game/DataBank/FileFixture.h"

namespace game::PerkBD {
namespace {

// Stands in for the perk screen and keeps the calls in the order they came, so tests can check the
// sequence as well as the arguments.
struct RecordingPerkScreen : IPerkScreen {
  std::vector<std::pair<PerkEnum, bool>> opened;
  std::vector<std::pair<PerkEnum, bool>> hints;
  void OpenPerk(PerkEnum name, bool onstart) override { opened.emplace_back(name, onstart); }
  void SetHints(PerkEnum name, bool val) override { hints.emplace_back(name, val); }
};

// Provides the [menu] folder, an empty perk state, a recording screen and a store of its own for
// each test.
class PerkProgressFile : public DataBank::testing::FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    std::filesystem::create_directory(root / "[menu]");
    process::perks = {};
    process::perkScreen = &screen;
  }
  void TearDown() override {
    process::perks = {};
    // The screen is a member of the fixture, so the global pointer must be cleared before the
    // fixture is destroyed.
    process::perkScreen = nullptr;
    FileTest::TearDown();
  }
  // Reads back the counters Save put into the world save. A missing entry fails the expectation
  // and yields a default record, and the inner check keeps the empty optional from being
  // dereferenced.
  PerkIntBD StoredLevelCounters() const {
    PerkIntBD out;
    const std::optional<std::string> text = store.LoadData("PerkInt");
    EXPECT_TRUE(text);
    if (text) {
      EXPECT_TRUE(eng::json::Read(*text, out));
    }
    return out;
  }

  RecordingPerkScreen screen;
  SaveRecordStore store;
};

// The order in the file, 22 names including Militarization. It is not the order in which perks are
// opened: there Kindergarten comes before ThickCarapace.
constexpr const char* kFieldOrder[] = {
    "ThickCarapace", "Kindergarten", "GoldenEggs", "BiggerPieces", "HeavyBite",  "Blitzkrieg", "Platoon",  "LuckyCollector",
    "Attentiveness", "Militarization", "CarryingCapacity", "NewBorn", "DecisiveBlow", "BlindTouch", "ValuableDrop",
    "Predators",     "Siege",        "OneArmyAnt", "QueenDance",   "Builders",   "MotherlyCare", "Newbie",
};

std::vector<std::string> Keys(const std::string& text) {
  std::vector<std::string> keys;
  eng::json::Json j;
  EXPECT_TRUE(eng::json::Parse(text, j));
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  return keys;
}

TEST(PerkRecords, BothTablesWriteTheirTwentyTwoPerksInFileOrder) {
  const std::vector<std::string> expected(std::begin(kFieldOrder), std::end(kFieldOrder));
  EXPECT_EQ(Keys(eng::json::Write(PerkBoolBD{})), expected);
  EXPECT_EQ(Keys(eng::json::Write(PerkIntBD{})), expected);
  EXPECT_EQ(Keys(eng::json::Write(PerkProgress{})), (std::vector<std::string>{"perkBool", "perkIntMax", "perkHints"}));
}

// Gives each perk in StatePerks its own number, 1 to 21. If two of them shared a field, the later
// number would overwrite the earlier and the comparison after the round trip would fail.
// Militarization is not in that list and stays 0.
TEST(PerkRecords, EveryPerkWithStateHasItsOwnField) {
  PerkIntBD r;
  int n = 1;
  for (PerkEnum p : StatePerks()) r.Of(p) = n++;
  PerkIntBD back;
  ASSERT_TRUE(eng::json::Read(eng::json::Write(r), back));
  n = 1;
  for (PerkEnum p : StatePerks()) EXPECT_EQ(back.Of(p), n++) << PerkName(p);
  EXPECT_EQ(back.Militarization, 0);
  EXPECT_EQ(back.Newbie, 21);
  EXPECT_EQ(back.CarryingCapacity, 10);
}

// The first argument of Load, true, means a new level. Siege is a lasting perk and takes the 3
// from the file; GoldenEggs counts per level and starts at 0, although the file says 2 and the
// world save 1. The result 0 is the number of unlocked perks.
TEST_F(PerkProgressFile, ANewLevelTakesTheLastingCountersFromTheHighestAndStartsTheLevelOnesAtZero) {
  PerkProgress file;
  file.perkIntMax.Siege = 3;
  file.perkIntMax.GoldenEggs = 2;
  file.SaveNewFile();
  PerkIntBD level;
  level.GoldenEggs = 1;
  store.SaveDataHard("PerkInt", eng::json::Write(level));
  ASSERT_EQ(PerkProgress::Load(true, store), 0);
  EXPECT_EQ(PerkOpenInt::Counter(PerkEnum::Siege), 3);
  EXPECT_EQ(PerkOpenInt::Counter(PerkEnum::GoldenEggs), 0);
}

// With false the level counters continue from the world save, so GoldenEggs is 1 and not the
// file's 7. BiggerPieces is a lasting perk, so the file's 4 wins over the 9 in the world save.
TEST_F(PerkProgressFile, AReloadedLevelTakesItsLevelCountersFromTheWorldSave) {
  PerkProgress file;
  file.perkIntMax.GoldenEggs = 7;
  file.perkIntMax.BiggerPieces = 4;
  file.SaveNewFile();
  PerkIntBD level;
  level.GoldenEggs = 1;
  level.BiggerPieces = 9;  // not a level perk: the file's highest counts
  store.SaveDataHard("PerkInt", eng::json::Write(level));
  ASSERT_EQ(PerkProgress::Load(false, store), 0);
  EXPECT_EQ(PerkOpenInt::Counter(PerkEnum::GoldenEggs), 1);
  EXPECT_EQ(PerkOpenInt::Counter(PerkEnum::BiggerPieces), 4);
}

TEST_F(PerkProgressFile, SaveKeepsTheHighestCounterAndPutsOnlyTheLevelCountersUnderPerkInt) {
  struct Case {
    int counter, inFile, written;
  };
  // The file keeps the larger of the two numbers: a counter of 2 against 4 leaves 4, a counter of
  // 5 replaces it. SaveNewFile at the top of each round puts the file back to a known start.
  for (const Case k : {Case{2, 4, 4}, Case{5, 4, 5}}) {
    SCOPED_TRACE(k.counter);
    PerkProgress file;
    file.perkIntMax.Platoon = k.inFile;
    file.SaveNewFile();
    PerkOpenInt::Counter(PerkEnum::Platoon) = k.counter;
    // Builders is a level perk, so its 6 must show up in both places, in the file as the new
    // highest and under PerkInt.
    PerkOpenInt::Counter(PerkEnum::Builders) = 6;
    PerkBool::Flag(PerkEnum::Siege) = true;
    PerkHintsRender::Flag(PerkEnum::Newbie) = true;
    ASSERT_TRUE(PerkProgress::Save(store));
    const std::optional<PerkProgress> back = PerkProgress::Load();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->perkIntMax.Platoon, k.written);
    EXPECT_EQ(back->perkIntMax.Builders, 6);
    EXPECT_TRUE(back->perkBool.Siege);
    EXPECT_TRUE(back->perkHints.Newbie);
    const PerkIntBD level = StoredLevelCounters();
    EXPECT_EQ(level.Builders, 6);
    EXPECT_EQ(level.Platoon, 0) << "a lasting perk";
  }
}

// Militarization has fields in the file but is not among the perks with state in the game. Save
// therefore has to carry over what the file holds; building the record from the game state alone
// would reset these three values. Repeating it shows that the values do not wear off.
TEST_F(PerkProgressFile, TheFilesMilitarizationSurvivesEverySave) {
  PerkProgress file;
  file.perkBool.Militarization = true;
  file.perkIntMax.Militarization = 41;
  file.perkHints.Militarization = true;
  file.SaveNewFile();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(PerkProgress::Save(store));
  const std::optional<PerkProgress> back = PerkProgress::Load();
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->perkBool.Militarization);
  EXPECT_EQ(back->perkIntMax.Militarization, 41);
  EXPECT_TRUE(back->perkHints.Militarization);
}

// Builders is set first here yet opened last, so the sequence comes from the perk order and not
// from the assignments. Each opening carries true for the start of the level.
TEST_F(PerkProgressFile, LoadCountsTheUnlockedPerksAndOpensThemAtStartInTheOpeningOrder) {
  PerkProgress file;
  file.perkBool.Builders = true;
  file.perkBool.ThickCarapace = true;
  file.perkBool.Kindergarten = true;
  file.perkHints.Builders = true;
  file.SaveNewFile();
  EXPECT_EQ(PerkProgress::Load(true, store), 3);
  EXPECT_EQ(screen.opened, (std::vector<std::pair<PerkEnum, bool>>{
                               {PerkEnum::Kindergarten, true}, {PerkEnum::ThickCarapace, true}, {PerkEnum::Builders, true}}));
  EXPECT_TRUE(PerkBool::Flag(PerkEnum::Builders));
  EXPECT_TRUE(PerkHintsRender::Flag(PerkEnum::Builders));
  // Hints are set for all 21 perks with state, locked ones included, which get false. Builders is
  // the nineteenth, hence index 18.
  ASSERT_EQ(screen.hints.size(), 21u);
  EXPECT_EQ(screen.hints[0], std::make_pair(PerkEnum::Kindergarten, false));
  EXPECT_EQ(screen.hints[18], std::make_pair(PerkEnum::Builders, true));
}

// Save needs an existing file and does not create one. It must also fail before touching the world
// save, which the "{}" placed there shows, and Load must fail before touching the counters and
// flags. Each of the two calls reports one error.
TEST_F(PerkProgressFile, AMissingFileStopsSaveAndLoadWithTheFileLayersReportAndChangesNothing) {
  PerkOpenInt::Counter(PerkEnum::Builders) = 6;
  PerkBool::Flag(PerkEnum::Siege) = true;
  store.SaveDataHard("PerkInt", "{}");
  EXPECT_FALSE(PerkProgress::Save(store));
  EXPECT_EQ(store.LoadData("PerkInt"), "{}");
  EXPECT_FALSE(PerkProgress::Load(false, store));
  EXPECT_EQ(PerkOpenInt::Counter(PerkEnum::Builders), 6);
  EXPECT_TRUE(PerkBool::Flag(PerkEnum::Siege));
  EXPECT_TRUE(screen.opened.empty());
  EXPECT_EQ(recorder.errors.size(), 2u);
  EXPECT_FALSE(PerkProgress::IsExist());
}

}  // namespace
}  // namespace game::PerkBD
