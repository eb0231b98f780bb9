// The campaign's raid scheduler: planning, the once-a-second tick, the
// choice of nest and share, its schedules file and its record.
#include <filesystem>

#include "engine/services/AtomicFile.h"
#include "game/Enemies/RaidManager.h"
#include "tests/support/RecordPatch.h"
#include "tests/game/Enemies/NestFixture.h"
#include "tests/game/Enemies/RecordKeys.h"
#include "tests/support/TempFolder.h"

namespace game::DB {
// The operator has to sit in the records' own namespace, because the comparison of two vectors
// finds it by the type of their elements.
static bool operator==(const Raid& a, const Raid& b) {
  return a.timer == b.timer && a.raidComplexity == b.raidComplexity && a.baseType == b.baseType;
}
}  // namespace game::DB

namespace raidmanagertest {
namespace {

using game::BaseTypes;
using game::EnumRaidElement;
using game::RaidManager;
using game::DB::Raid;
using game::DB::Raids;

// The timer is in seconds and the size in percent. For kinds, 1 is BeeBase and 2 is LadybugBase.
Raid R(int timer, int size, int kind) { return {timer, size, static_cast<BaseTypes>(kind)}; }

// The delay is given in minutes as a range from x to y; planning turns it into seconds, so {1, 1}
// becomes exactly 60.
Raids Element(int kind, eng::Vector2 minutes, EnumRaidElement split, int size) {
  return {kind, minutes, static_cast<int32_t>(split), size};
}

// The manager is put into the registry as the fixture is built, because a nest joins the scheduler
// at its own start. A nest started earlier would be missing from enemyBasesList.
class SchedulerTest : public nesttest::NestTest {
 protected:
  SchedulerTest() {
    manager = eng::GameObject::Create("RaidManager")->AddComponent<RaidManager>();
    registry->raidManager = manager;
  }

  // Gives an idle nest with an exact population. The first frame has to run before the members are
  // added, so that the nest is started and has joined the scheduler. With a cap of 10 and a
  // minimum of 3, a test can work out the share from the population alone.
  nesttest::TestNest* NestOf(BaseTypes kind, int population, eng::Vector2 at) {
    nesttest::NestValues v;
    v.kind = kind;
    v.maxMobCount = 10;
    v.populated = false;
    nesttest::TestNest* n = Nest(v, at);
    Frames(1);
    n->raidsMinMobRequest = 3;
    for (int i = 0; i < population; ++i) {
      eng::GameObject* go = registry->SpawnByType(game::EnemyType::Ladybug, n->transform());
      n->AddToMobList(go);
    }
    // Set last, so the count is exact whatever start-up and the additions did to it.
    n->basePopulation = population;
    return n;
  }

  RaidManager* manager = nullptr;
};

// A split plans one raid per part, the largest first, and cuts its size down to a whole percent:
// 15 % of 90 is 13.5, so 13. Single precision matters for the 70 % part: 90 x 0.7 rounds to 63 in
// float, but in double it falls just short and would be cut to 62.
TEST_F(SchedulerTest, ASplitPlansEachPartWithItsOwnDelayInSinglePrecision) {
  manager->AddRaid(Element(2, {1, 1}, EnumRaidElement::Two_15_85, 100));
  EXPECT_EQ(manager->raids, (std::vector<Raid>{R(60, 85, 2), R(60, 15, 2)}));
  manager->raids.clear();
  manager->AddRaid(Element(5, {1, 1}, EnumRaidElement::Tree_15_15_70, 90));
  EXPECT_EQ(manager->raids, (std::vector<Raid>{R(60, 63, 5), R(60, 13, 5), R(60, 13, 5)}));
  manager->raids.clear();
  // The delay is random here, so fifty draws check that it stays between 120 and 180 seconds.
  for (int i = 0; i < 50; ++i) manager->AddRaid(Element(1, {2, 3}, EnumRaidElement::One_100, 30));
  for (const Raid& r : manager->raids) {
    EXPECT_GE(r.timer, 120);
    EXPECT_LE(r.timer, 180);
    EXPECT_EQ(r.raidComplexity, 30);
  }
}

// The limit is the surplus over the minimum as a percentage of the cap, and the smaller of limit
// and request wins. A population of 8 with cap 10 and minimum 3 gives (8 - 3) / 10 = 50 %, which
// cuts a request for 100 but leaves one for 20 alone. At 4 there is just 10 % left.
TEST(RaidShare, TheShareKeepsAboutTheMinimumAtHome) {
  struct Case {
    int population, max, min, asked, expected;
  };
  for (const Case& c : std::vector<Case>{{8, 10, 3, 100, 50}, {8, 10, 3, 20, 20}, {10, 10, 3, 70, 70},
                                         {10, 10, 3, 80, 70}, {4, 10, 3, 100, 10}})
    EXPECT_EQ(game::RaidPercentFor(c.population, c.max, c.min, c.asked), c.expected)
        << c.population << " " << c.asked;
}

// The bee nest has the most enemies but is of another kind, so it shows that kind is filtered
// before size. The smaller ladybug nest, with 5 enemies, may send (5 - 3) / 10 = 20 %, which is
// one raider and still makes a group.
TEST_F(SchedulerTest, TheMostPopulousIdleNestOfTheKindRaidsWithItsShare) {
  nesttest::TestNest* small = NestOf(BaseTypes::LadybugBase, 5, {4, 3});
  nesttest::TestNest* big = NestOf(BaseTypes::LadybugBase, 8, {6, 3});
  nesttest::TestNest* other = NestOf(BaseTypes::BeeBase, 9, {8, 3});
  manager->StartRaid(R(0, 100, 2));
  EXPECT_TRUE(small->raidGroups.empty());
  EXPECT_TRUE(other->raidGroups.empty());
  ASSERT_EQ(big->raidGroups.size(), 1u);
  EXPECT_EQ(big->raidGroups[0].raidEnemyList.size(), 4u) << "50 % of the eight at home";

  // The raiding nest is passed over; the next of the kind raids.
  manager->StartRaid(R(0, 100, 2));
  EXPECT_EQ(big->raidGroups.size(), 1u);
  EXPECT_EQ(small->raidGroups.size(), 1u);
}

// At population 3 the surplus over the minimum is zero, so the share is 0 % and no group is made.
// Kind 5 has no nest here, and a raid without a candidate passes without effect.
TEST_F(SchedulerTest, ANestAtItsMinimumOrAKindWithoutNestsStartsNothing) {
  nesttest::TestNest* nest = NestOf(BaseTypes::LadybugBase, 3, {4, 3});
  manager->StartRaid(R(0, 100, 2));
  manager->StartRaid(R(0, 100, 5));
  EXPECT_TRUE(nest->raidGroups.empty());
}

TEST_F(SchedulerTest, ARuinedNestLeavesTheScheduler) {
  nesttest::TestNest* nest = NestOf(BaseTypes::LadybugBase, 6, {4, 3});
  ASSERT_EQ(manager->enemyBasesList.size(), 1u) << "the nest joined at its start";
  // One point more than the remaining health checks that an overkill ruins the nest as well.
  nest->SubtractHealth(nest->health + 1);
  EXPECT_TRUE(manager->enemyBasesList.empty());
}

// A tick stops at the first raid that really starts. The raids behind it aren't counted down in
// that second, so the third still shows 5 after both ticks. Both nests may send 50 % at a
// population of 8, so neither start fails for lack of raiders.
TEST_F(SchedulerTest, RaidsDueInTheSameSecondStartInConsecutiveSeconds) {
  nesttest::TestNest* a = NestOf(BaseTypes::LadybugBase, 8, {4, 3});
  nesttest::TestNest* b = NestOf(BaseTypes::BeeBase, 8, {6, 3});
  // RaidTick is called directly, one call for one second, and the long step timer keeps newly
  // planned raids out of the list.
  manager->stepTimer = 1000;  // no schedule step in this test
  manager->raids = {R(0, 50, 2),
                    R(0, 50, 1),
                    R(5, 50, 1)};
  manager->RaidTick();
  EXPECT_EQ(a->raidGroups.size(), 1u);
  EXPECT_TRUE(b->raidGroups.empty());
  ASSERT_EQ(manager->raids.size(), 2u);
  EXPECT_EQ(manager->raids[0].timer, 0) << "the tick ended at the raid that started";
  EXPECT_EQ(manager->raids[1].timer, 5);
  manager->RaidTick();
  EXPECT_EQ(b->raidGroups.size(), 1u);
  EXPECT_EQ(manager->raids, (std::vector<Raid>{R(5, 50, 1)})) << "nor after the second";
}

// Each inner list becomes one variant of the step, from which planning draws one. A single variant
// therefore makes the outcome certain.
game::DB::RaidsSteps Step(std::vector<std::vector<Raids>> variants) {
  game::DB::RaidsSteps s;
  for (auto& v : variants) s.randomElements.push_back({v});
  return s;
}

// The first step plans a raid due in 60 s and moves RaidNamber to 1. A minute later the second
// step runs, and as it is the last, the number stays there.
TEST_F(SchedulerTest, StepsRunOnScaledTimeAndTheLastOneRepeats) {
  manager->raidsStepsNarmal = {Step({{Element(2, {1, 1}, EnumRaidElement::One_100, 30)}}),
                               Step({{Element(1, {1, 1}, EnumRaidElement::Two_50_50, 40)}})};
  manager->stepTimeReloadMinute = 1;
  Frames(1);  // the first step at once
  EXPECT_EQ(manager->raids.size(), 1u);
  EXPECT_EQ(manager->RaidNamber, 1);
  Frames(61 * 60);
  EXPECT_EQ(manager->RaidNamber, 1) << "the last step repeats";
  // The first step's raid fell due with no nest of its kind and was used up;
  // the second step planned its two parts.
  EXPECT_EQ(manager->raids.size(), 2u);
  for (const Raid& r : manager->raids) EXPECT_EQ(r.baseType, BaseTypes::BeeBase);
  // Seventy more seconds bring the third planning at about 120 s and leave some ten seconds for
  // the parts planned a minute earlier to fall due and go.
  Frames(70 * 60);
  EXPECT_EQ(manager->RaidNamber, 1);
  EXPECT_EQ(manager->raids.size(), 2u) << "the same step once more, the earlier parts used up";
}

// Everything else is ready: the nest has raiders to spare, the raid is already due and the step
// has no delay. Three seconds pass with no change, so it is the tutorial flag that holds back both
// planning and starting.
TEST_F(SchedulerTest, TheTutorialMapNeitherStepsNorStartsRaids) {
  NestOf(BaseTypes::LadybugBase, 8, {4, 3});
  manager->tutorial = true;
  manager->raidsStepsNarmal = {Step({{Element(2, {0, 0}, EnumRaidElement::One_100, 100)}})};
  manager->raids = {R(0, 100, 2)};
  Frames(180);
  EXPECT_EQ(manager->RaidNamber, 0);
  EXPECT_EQ(manager->raids.size(), 1u);
  for (const auto& b : manager->enemyBasesList) EXPECT_TRUE(b->raidGroups.empty());
}

// A step number past the end, as an old save or a shorter schedule could leave, is brought back to
// the last index: 9 of two steps becomes 1, and that step is planned. A schedule without steps and
// a step without variants both plan nothing.
TEST_F(SchedulerTest, AStepNumberPastTheScheduleOrAnEmptyStepPlansSafely) {
  manager->raidsStepsHard = {Step({{Element(2, {1, 1}, EnumRaidElement::One_100, 30)}}),
                             Step({{Element(1, {1, 1}, EnumRaidElement::One_100, 40)}})};
  manager->RaidNamber = 9;
  manager->ReloadStep(manager->raidsStepsHard);
  EXPECT_EQ(manager->raids, (std::vector<Raid>{R(60, 40, 1)}));
  EXPECT_EQ(manager->RaidNamber, 1);
  manager->raids.clear();
  manager->ReloadStep({});
  manager->RaidNamber = 0;
  manager->ReloadStep({game::DB::RaidsSteps{}});
  EXPECT_TRUE(manager->raids.empty());
  manager->SetRaidNumberForTutorial();
  manager->ReloadStep({Step({{Element(1, {1, 1}, EnumRaidElement::One_100, 40)}})});
  EXPECT_EQ(manager->raids.size(), 1u) << "step 1 of a one-step schedule is its last";
}

TEST_F(SchedulerTest, TheRecordKeepsItsKeysInOrderAndRoundTrips) {
  // The fractions 12.5 and 0.25 are exact in binary, so the comparison of the written text can't
  // fail over rounding.
  manager->RaidNamber = 3;
  manager->stepTimer = 12.5f;
  manager->raidTimer = 0.25f;
  manager->randomIndex = 1;
  manager->raids = {R(30, 70, 2), R(45, 30, 1)};
  manager->difficultyLevel = game::DifficultyLevel::Hard;
  const std::string text = manager->Save();
  EXPECT_EQ(enemyrecords::Keys(text), (std::vector<std::string>{"stepNumber", "stepTimer", "raidTimer", "randomIndex",
                                                                "raids", "difficultyLevel"}));
  auto* other = eng::GameObject::Create("other")->AddComponent<RaidManager>();
  // One raid is planned beforehand, so that a load which added to the list would end with three
  // raids instead of two.
  other->raids = {R(1, 1, 1)};
  ASSERT_TRUE(other->LoadRecord(text));
  EXPECT_EQ(other->Save(), text);
  EXPECT_EQ(other->raids.size(), 2u) << "the saved raids replace the planned ones";

  gametest::Errors errors;
  // The whole record is refused for one value out of range, and the error names the place, down to
  // the index inside the list.
  EXPECT_FALSE(other->LoadRecord(testsupport::Whole<game::DB::RaidManagerDB>(R"({"stepNumber": 1, "difficultyLevel": 4})")));
  EXPECT_TRUE(errors.Has("difficultyLevel"));
  EXPECT_FALSE(other->LoadRecord(testsupport::Whole<game::DB::RaidManagerDB>(R"({"raids": [{"baseType": 40}]})")));
  EXPECT_TRUE(errors.Has("raids[0].baseType"));
  EXPECT_EQ(other->Save(), text) << "a refused record changes nothing";
}

// --- the schedules file ---------------------------------------------------------------------------------------

TEST(RaidSchedulesFile, TheAuthoredFileHoldsEveryCampaignMapAndAnEarlyForestRaid) {
  // Reads the file the game itself uses by default, so an editing mistake in it fails here. Each
  // of the six worlds needs steps for both difficulties.
  game::RaidSchedules s;
  gametest::Errors errors;
  ASSERT_TRUE(game::RaidSchedules::ReadFile(game::RaidSchedules::DefaultPath(), s));
  EXPECT_TRUE(errors.lines.empty());
  EXPECT_GE(s.stepTimeReloadMinute, 1);
  for (game::World w : {game::World::Forest, game::World::Tropics, game::World::Semidesert, game::World::Mountains,
                        game::World::Swamp, game::World::Tundra}) {
    const game::RaidScheduleMap* m = s.ForWorld(w);
    ASSERT_NE(m, nullptr) << static_cast<int>(w);
    EXPECT_FALSE(m->raidsStepsNormal.empty());
    EXPECT_FALSE(m->raidsStepsHard.empty());
  }
  const auto& first = s.ForWorld(game::World::Forest)->raidsStepsNormal.front();
  // All variants of the first step are checked, since any of them may be drawn. The y of the delay
  // is its latest minute, so the bound holds for the slowest draw too.
  for (const auto& v : first.randomElements)
    for (const Raids& r : v.raids) EXPECT_LE(r.timerMinute.y, 3.0f) << "a forest level raids within minutes";
}

// Each case breaks a rule for one raid: a kind of 20, just past the 20 kinds numbered from 0, an
// unknown split, a percentage outside 0 to 100, or a delay range whose start lies after its end.
TEST(RaidSchedulesFile, ABadEntryIsRefusedByNameAndTheSchedulesInUseStay) {
  const std::filesystem::path dir = testsupport::ProcessTempFolder().path() / "raid_schedules_test";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "schedules.json").string();
  struct Case {
    const char* raid;
    const char* named;
  };
  const std::vector<Case> cases = {
      {R"({"baseType": 20, "timerMinute": {"x": 1, "y": 2}, "raidDistribution": 0, "raidComplexity": 30})",
       "maps[0].raidsStepsNormal[0].randomElements[0].raids[0].baseType"},
      {R"({"baseType": 2, "timerMinute": {"x": 1, "y": 2}, "raidDistribution": 12, "raidComplexity": 30})",
       "raids[0].raidDistribution"},
      {R"({"baseType": 2, "timerMinute": {"x": 1, "y": 2}, "raidDistribution": 0, "raidComplexity": 101})",
       "raids[0].raidComplexity"},
      {R"({"baseType": 2, "timerMinute": {"x": 3, "y": 2}, "raidDistribution": 0, "raidComplexity": 30})",
       "raids[0].timerMinute"},
      {R"({"baseType": 2, "timerMinute": {"x": 1, "y": null}, "raidDistribution": 0, "raidComplexity": -1})",
       "raids[0].raidComplexity"},
  };
  game::RaidSchedules kept;
  // The file says 5 and the schedules in use say 7. Finding 7 after a refusal shows that ReadFile
  // checks the entries before it changes its target.
  kept.stepTimeReloadMinute = 7;
  for (const Case& c : cases) {
    // The case's raid is set into an otherwise complete file, so the path in the error begins at
    // maps[0] and runs down to the bad field.
    const std::string text = std::string(R"({"stepTimeReloadMinute": 5, "maps": [{"world": 2, "raidsStepsNormal": )") +
                             R"([{"randomElements": [{"raids": [)" + c.raid + "]}]}]}]}";
    ASSERT_TRUE(eng::WriteFileAtomically(path, text));
    game::RaidSchedules s = kept;
    gametest::Errors errors;
    EXPECT_FALSE(game::RaidSchedules::ReadFile(path, s)) << c.raid;
    EXPECT_TRUE(errors.Has(c.named)) << c.raid;
    EXPECT_EQ(s.stepTimeReloadMinute, 7);
  }
  std::filesystem::remove_all(dir);
}

// Exports the schedules of one world, not the whole set: Swamp is chosen, and the file read back
// is compared with that world's steps. The steps are compared as written JSON, which covers their
// nested lists in one go.
TEST_F(SchedulerTest, TheExportWritesTheSchedulesInUseAsPlainJson) {
  game::RaidSchedules s;
  ASSERT_TRUE(game::RaidSchedules::ReadFile(game::RaidSchedules::DefaultPath(), s));
  manager->UseSchedules(s, game::World::Swamp);
  const std::filesystem::path dir = testsupport::ProcessTempFolder().path() / "raids_export_test";
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(manager->SaveJson(dir.string()));
  std::string text;
  ASSERT_TRUE(eng::ReadWholeFile(dir / "Raids.json", text, eng::ReadLimit::kTuning));
  game::DB::RaidsJson back;
  ASSERT_TRUE(eng::json::Read(text, back));
  EXPECT_EQ(enemyrecords::Keys(text),
            (std::vector<std::string>{"stepTimeReloadMinute", "raidsStepsNormal", "raidsStepsHard"}));
  EXPECT_EQ(back.raidsStepsNormal.size(), s.ForWorld(game::World::Swamp)->raidsStepsNormal.size());
  EXPECT_EQ(eng::json::Write(back.raidsStepsHard.front()),
            eng::json::Write(s.ForWorld(game::World::Swamp)->raidsStepsHard.front()));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace raidmanagertest
