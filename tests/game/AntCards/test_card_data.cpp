// The card database and the stat rule: workshop rows before default rows,
// the first row of a skill wins, rarity bonuses by the skill's own prefix and
// suffix, Percent bonuses rounded up in single precision, and the -1 of a
// skill with no row.
#include <gtest/gtest.h>

#include <fstream>

#include "game/AntCards/CardData.h"
#include "game/Utils/TuningFile.h"
#include "tests/game/Support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using game::AntCard;
using game::AntSkills;
using game::AntSubType;
using game::CardRarity;

// Both row lists for Health hold a second row with other numbers, 99s and 1s, so a lookup that did
// not stop at the first match would show. The table vectors are sized in full first because kinds
// and skills index them directly.
game::CardDataTable SmallTable(game::SkillPrefix prefix, game::SkillSuffix suffix) {
  game::CardDataTable t;
  t.antsCardData.resize(game::kAntKinds);
  t.antGradeSkillData.resize(game::kSkillCount);
  t.antGradeSkillData[static_cast<int>(AntSkills::Health)] = {"", "", prefix, suffix};
  game::AntCardData& b = t.antsCardData[static_cast<int>(AntSubType::Builder)];
  // One value per level: 10, 20 and 7 for levels 0, 1 and 2.
  b.workshopStats = {{AntSkills::Health, {10, 20, 7}}, {AntSkills::Health, {99, 99, 99}}};
  // The 55 should stay hidden behind the workshop row; Speed has a default row only.
  b.defaultStats = {{AntSkills::Health, 55}, {AntSkills::Speed, 22}};
  // One bonus per rarity above Common: 15 for Rare, 50 for Epic and 3 for Legendary.
  b.gradeSkills = {{AntSkills::Health, {15, 50, 3}, game::AntCast::Default},
                   {AntSkills::Health, {1, 1, 1}, game::AntCast::Default}};
  return t;
}

TEST(CardStatRule, WorkshopRowWinsOverDefaultAndFirstRowWins) {
  const auto t = SmallTable(game::SkillPrefix::Plus, game::SkillSuffix::Percent);
  EXPECT_EQ(game::GetWorkshopStat(t, AntSubType::Builder, 1, AntSkills::Health), 20);
  // With no workshop row for Speed, the lookup falls back to the default row.
  EXPECT_EQ(game::GetWorkshopStat(t, AntSubType::Builder, 0, AntSkills::Speed), 22);
  // A Common card never takes a bonus.
  for (int level = 0; level < 3; ++level)
    EXPECT_EQ(game::GetWorkshopStatWithRarity(t, {AntSubType::Builder, CardRarity::Common}, level, AntSkills::Health),
              game::GetWorkshopStat(t, AntSubType::Builder, level, AntSkills::Health));
}

// The expected number is the finished stat, bonus included.
struct BonusCase {
  game::SkillPrefix prefix;
  game::SkillSuffix suffix;
  CardRarity rarity;
  int level;
  int expected;
};

TEST(CardStatRule, RarityBonusFollowsTheSkillsPrefixAndSuffix) {
  // The sum is rounded up, not the bonus alone: 10 - 1.5 = 8.5 gives 9. Default and PercentAdd
  // both apply the bonus as plain points: 20 + 3 = 23 and 20 - 50 = -30, so a stat may fall below
  // zero.
  const BonusCase cases[] = {
      {game::SkillPrefix::Plus, game::SkillSuffix::Percent, CardRarity::Rare, 0, 12},   // 11.5 up
      {game::SkillPrefix::Minus, game::SkillSuffix::Percent, CardRarity::Rare, 0, 9},   // 8.5 up
      {game::SkillPrefix::Plus, game::SkillSuffix::Percent, CardRarity::Legendary, 2, 8},  // 7.21 up
      {game::SkillPrefix::Minus, game::SkillSuffix::Percent, CardRarity::Epic, 0, 5},   // 10 - 50 %
      {game::SkillPrefix::Plus, game::SkillSuffix::Default, CardRarity::Legendary, 1, 23},
      {game::SkillPrefix::Minus, game::SkillSuffix::PercentAdd, CardRarity::Epic, 1, -30},
  };
  for (const BonusCase& c : cases) {
    const auto t = SmallTable(c.prefix, c.suffix);
    EXPECT_EQ(game::GetWorkshopStatWithRarity(t, {AntSubType::Builder, c.rarity}, c.level, AntSkills::Health),
              c.expected)
        << static_cast<int>(c.prefix) << "/" << static_cast<int>(c.suffix) << " rarity "
        << static_cast<int>(c.rarity);
  }
}

TEST(CardStatRule, AnUnknownPrefixSkipsToTheNextRowOfTheSkill) {
  // The value 7 is neither Plus nor Minus. The prefix belongs to the skill, so both Health rows
  // are skipped and the plain 10 remains.
  auto t = SmallTable(static_cast<game::SkillPrefix>(7), game::SkillSuffix::Default);
  EXPECT_EQ(game::GetWorkshopStatWithRarity(t, {AntSubType::Builder, CardRarity::Rare}, 0, AntSkills::Health), 10);
}

TEST(CardStatRule, ASkillWithNoRowLogsAndGivesMinusOnePlusItsBonus) {
  auto t = SmallTable(game::SkillPrefix::Plus, game::SkillSuffix::Default);
  t.antsCardData[static_cast<int>(AntSubType::Builder)].workshopStats.clear();
  t.antsCardData[static_cast<int>(AntSubType::Builder)].defaultStats.clear();
  gametest::Errors errors;
  EXPECT_EQ(game::GetWorkshopStatWithRarity(t, {AntSubType::Builder, CardRarity::Common}, 0, AntSkills::Health), -1);
  // The bonus is added to the -1 like to any stat: -1 + 15 = 14.
  EXPECT_EQ(game::GetWorkshopStatWithRarity(t, {AntSubType::Builder, CardRarity::Rare}, 0, AntSkills::Health), 14);
  EXPECT_TRUE(errors.Has("Nulleble defaultStats and workshopStat"));
}

TEST(CardStatRule, SwappedTablesTakeEffectAtTheNextStat) {
  game::CardDataTable t = SmallTable(game::SkillPrefix::Plus, game::SkillSuffix::Default);
  game::CardDataTable::SetCurrent(t);
  // The change is made in the installed table itself, so the next read must give 3 with no reload
  // or notice.
  game::CardDataTable::Current().antsCardData[static_cast<int>(AntSubType::Builder)].workshopStats = {
      {AntSkills::Health, {3}}};
  EXPECT_EQ(game::GetWorkshopStat(game::CardDataTable::Current(), AntSubType::Builder, 0, AntSkills::Health), 3);
  // The installed table is process-wide; dropping it keeps this test's numbers out of later ones.
  game::process::tuningInUse<game::CardDataTable>.reset();
}

// The tutorial's four kinds with health 1000 + kind, everything else as the
// small table has it.
game::TutorialCardStats TutorialStats() {
  game::TutorialCardStats t;
  // The order has to match kKinds, since the loop pairs the two by index. A wrong order would give
  // a kind another's health.
  game::CardStatTables* tables[] = {&t.adventurerStatsTutorial, &t.loaderStatsTutorial, &t.builderStatsTutorial,
                                    &t.attackerStatsTutorial};
  for (std::size_t i = 0; i < 4; ++i)
    tables[i]->workshopStats = {
        {AntSkills::Health, {1000 + static_cast<int>(game::TutorialCardStats::kKinds[i])}}};
  return t;
}

// Looks up the current table on every call, at level 0, so it sees a swap at once.
int Health(AntSubType kind) {
  return game::GetWorkshopStat(game::CardDataTable::Current(), kind, 0, AntSkills::Health);
}

TEST(TutorialCardStats, TheSwapIsIdempotentAndPuttingBackRestoresTheAuthoredTablesOnce) {
  gametest::Errors log;
  game::CardDataTable t = SmallTable(game::SkillPrefix::Plus, game::SkillSuffix::Default);
  // Loader gets a default row alone, so putting back is checked for a kind without workshop rows
  // too.
  t.antsCardData[static_cast<int>(AntSubType::Loader)].defaultStats = {{AntSkills::Health, 8}};
  game::CardDataTable::SetCurrent(t);
  game::CardDataTable& table = game::CardDataTable::Current();
  // The steps run in this order on one table, each starting from what the last one left. Swapping
  // in twice is the telling case: if the second swap saved the tables it found, putting back would
  // give 1009 instead of 10.
  struct Step {
    const char* what;
    void (*act)(game::CardDataTable&);
    int builder, loader, tank;
  } steps[] = {
      {"put back with none in", [](game::CardDataTable& c) { c.SetAntsDefaultParameters(); }, 10, 8, -1},
      {"swapped in", [](game::CardDataTable& c) { c.SetAntsTutorialParameters(TutorialStats()); }, 1009, 1004, -1},
      {"swapped in again", [](game::CardDataTable& c) { c.SetAntsTutorialParameters(TutorialStats()); }, 1009, 1004,
       -1},
      {"put back", [](game::CardDataTable& c) { c.SetAntsDefaultParameters(); }, 10, 8, -1},
      {"put back again", [](game::CardDataTable& c) { c.SetAntsDefaultParameters(); }, 10, 8, -1},
  };
  for (const Step& step : steps) {
    step.act(table);
    // Readers look the tables up when they need a stat: no other step.
    EXPECT_EQ(Health(AntSubType::Builder), step.builder) << step.what;
    EXPECT_EQ(Health(AntSubType::Loader), step.loader) << step.what;
    // Tank has no rows in this table, so it reads -1 throughout; neither the swap nor putting back
    // may give it any.
    EXPECT_EQ(Health(AntSubType::Tank), step.tank) << step.what << ": not a tutorial kind";
  }
  // The tutorial tables carry no default rows, so finding both again shows that the whole entry
  // came back and not just the workshop rows.
  EXPECT_EQ(table.antsCardData[static_cast<int>(AntSubType::Builder)].defaultStats.size(), 2u);
  game::CardDataTable::Reset();
}

TEST(TutorialCardStats, TheLevelsScopePutsTheAuthoredTablesBackWhenItEndsOrGoesWithTheLevel) {
  eng::Engine engine;
  game::CardDataTable::SetCurrent(SmallTable(game::SkillPrefix::Plus, game::SkillSuffix::Default));
  // The first pass ends the scope by hand and then destroys it; the second leaves the undoing to
  // its destruction.
  for (bool endFirst : {true, false}) {
    auto* go = eng::GameObject::Create("level");
    auto* scope = go->AddComponent<game::TutorialCardStatsScope>();
    scope->Begin(TutorialStats());
    EXPECT_EQ(Health(AntSubType::Builder), 1009);
    if (endFirst) {
      scope->End();
      EXPECT_EQ(Health(AntSubType::Builder), 10);
      // Another swap after the tutorial's end is its owner's to undo.
      game::CardDataTable::Current().SetAntsTutorialParameters(TutorialStats());
    }
    // The object goes during the next step, hence the Step before the check. A scope that has
    // already ended must leave the newer swap alone, so 1009 stays; one still open gives 10 again.
    eng::Destroy(go);
    engine.Step(1 / 60.f);
    EXPECT_EQ(Health(AntSubType::Builder), endFirst ? 1009 : 10) << "end first: " << endFirst;
    // The first pass leaves tutorial stats in the table, and the second needs to start from the
    // authored ones.
    game::CardDataTable::Current().SetAntsDefaultParameters();
  }
  game::CardDataTable::Reset();
}

TEST(TutorialCardStats, TheAuthoredFileReadsAndGivesEveryTutorialKindItsStatsAndPrice) {
  game::TutorialCardStats t;
  std::string err;
  ASSERT_TRUE(game::ReadTuningFile(game::TutorialCardStats::DefaultPath(), t, err)) << err;
  // Clears any table an earlier test installed before the tutorial stats go in.
  game::CardDataTable::Reset();
  game::CardDataTable::Current().SetAntsTutorialParameters(t);
  gametest::Errors log;
  // A missing row would read -1 and log a line, so the two checks together show that each listed
  // skill has a positive value for every tutorial kind.
  for (AntSubType k : game::TutorialCardStats::kKinds)
    for (AntSkills s : {AntSkills::Price, AntSkills::Health, AntSkills::Speed, AntSkills::Damage, AntSkills::Vision,
                        AntSkills::Distance, AntSkills::PriceChitin})
      EXPECT_GT(game::GetWorkshopStat(game::CardDataTable::Current(), k, 0, s), 0) << static_cast<int>(k);
  EXPECT_TRUE(log.lines.empty());
  game::CardDataTable::Reset();
}

TEST(CardDatabase, TheAuthoredFileReadsWithEveryKindAndSkill) {
  game::CardDataTable t;
  std::vector<std::string> errors;
  ASSERT_TRUE(game::CardDataTable::ReadFile(game::CardDataTable::DefaultPath(), t, errors));
  // The message is evaluated only when the check fails, and then there is a first error to show.
  EXPECT_TRUE(errors.empty()) << errors.front();
  ASSERT_EQ(t.antsCardData.size(), 14u);
  ASSERT_EQ(t.antGradeSkillData.size(), 16u);
  // Kind 0 is left out. A price of 0 is accepted here, while -1 would mean that the row is
  // missing.
  for (int k = 1; k < game::kAntKinds; ++k) {
    gametest::Errors log;
    EXPECT_GE(game::GetWorkshopStat(t, static_cast<AntSubType>(k), 0, AntSkills::Price), 0) << k;
    EXPECT_TRUE(log.lines.empty()) << k;
  }
  EXPECT_EQ(t.GetColoredIcon(AntSubType::Tank), "WarriorColoredIcon");
}

TEST(CardDatabase, ABadEntryIsEmptiedWithALineNamingItAndTheRestStays) {
  const testsupport::TempFolder tempFolder;
  const std::string path = tempFolder.file("cards_bad.json");
  {
    // The stream lives in its own block so that the file is flushed and closed before it is read.
    std::ofstream f(path);
    // Entries are matched to kinds by position. Entry 1 is good, entry 2 has a bad cast, entry 3
    // gives 2 grade values where 3 are needed, and the list stops before entry 4, which is then
    // reported as lacking stat 1.
    f << R"({"antsCardData":[{},{"casts":[1],"workshopStats":[{"skill":1,"values":[6]}]},
             {"casts":[9],"workshopStats":[{"skill":1,"values":[8]}]},
             {"casts":[1],"gradeSkills":[{"skill":3,"values":[1,2]}],"defaultStats":[{"skill":1,"value":4}]}],
          "antGradeSkillData":[{"prefix":0,"suffix":5}]})";
  }
  game::CardDataTable t;
  std::vector<std::string> errors;
  // Bad entries do not make the read fail; they are told through the error list.
  ASSERT_TRUE(game::CardDataTable::ReadFile(path, t, errors));
  auto has = [&](const std::string& part) {
    for (const auto& e : errors)
      if (e.find(part) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("antsCardData[2] (Adventurer).casts[0] is 9"));
  EXPECT_TRUE(has("antsCardData[3] (Cartographer).gradeSkills[0].values holds 2 numbers"));
  EXPECT_TRUE(has("antsCardData[4] (Loader) has no stat 1"));
  EXPECT_TRUE(has("antGradeSkillData[0].suffix is 5"));
  EXPECT_EQ(game::GetWorkshopStat(t, AntSubType::Seeker, 0, AntSkills::Price), 6);
  gametest::Errors log;
  // The file does give this kind a price of 8, but the bad cast emptied the whole entry, so the
  // lookup finds no row.
  EXPECT_EQ(game::GetWorkshopStat(t, AntSubType::Adventurer, 0, AntSkills::Price), -1);
  // The file lists four kinds, and the table is still filled up to its full length.
  EXPECT_EQ(t.antsCardData.size(), 14u);
}

}  // namespace
