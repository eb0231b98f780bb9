/*
 * Exercises an enemy nest's life on a small stage: it breeds, drafts raiders into groups, lets
 * hidden enemies out, is ruined and pays a reward, and is saved and loaded. Nest() makes a nest
 * from a few values, Frames() advances the game at sixty frames a second, and results are read
 * from the nest and from shared objects such as the registry, panel, statistics and reward. What a
 * nest reads at start-up, such as difficulty and world losses, has to be set before its first
 * frame. Helpers for factors, sprites, food drops and weighted draws are also called directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/json/Record.h"
#include "engine/services/Log.h"
#include "tests/game/Enemies/NestFixture.h"

using namespace nesttest;

// A nest not yet populated fills itself on its first frame with one enemy fewer than
// startMobCount: 3 gives 2. Newborns enter both the nest's own list and the registry's list of
// enemies that can raid.
TEST_F(NestTest, ANewNestBreedsAllButOneOfItsStartEnemiesAtOnce) {
  TestNest* nest = Nest({.startMobCount = 3, .populated = false});
  ASSERT_NE(nest, nullptr);
  Frames(1);
  EXPECT_EQ(nest->basePopulation, 2);
  EXPECT_EQ(nest->mobList.size(), 2u);
  EXPECT_EQ(registry->enemiesWithRaidList.size(), 2u);
  EXPECT_EQ(nest->transform()->position().z, 3) << "a nest's depth takes its y";
  ASSERT_FALSE(stats->baseTypes.empty());
  EXPECT_EQ(stats->baseTypes[0], game::BaseTypes::LadybugBase);
}

TEST_F(NestTest, OnHardTheCapGrowsAndTheWorldsLossesShortenTheBreedingInterval) {
  const std::vector<float> factors{1.0f, 0.85f, 0.75f};
  registry->difficulty = game::DifficultyLevel::Hard;
  // The registry holds a pointer, not a copy, so the vector has to live for as long as frames run.
  registry->difficultyFactor = &factors;
  // Five losses lie beyond the three factors, so the index stops at the last one, 0.75, and both
  // ends of the breeding interval shrink by it.
  registry->worldLosses = 5;
  TestNest* nest = Nest({.maxMobCount = 5});
  Frames(1);
  EXPECT_EQ(nest->maxMobCount, 8);
  EXPECT_FLOAT_EQ(nest->spawnTime.x, 15);
  EXPECT_FLOAT_EQ(nest->spawnTime.y, 30);
  EXPECT_EQ(nest->basePopulation, 1) << "a fresh countdown breeds on the first frame";
  // The lower bound gives up one frame, as the new countdown may already have run for the frame
  // that set it.
  EXPECT_GE(nest->spawnTimeLeft, 15 - 1.f / 60);
  EXPECT_LE(nest->spawnTimeLeft, 31);
}

// With no wins the losses index the list and stop at its end: one loss gives 0.85, nine give 0.75.
// With two wins, five losses still give 1. A missing or empty list, or a negative or NaN entry at
// the chosen index, gives 1 and one error; {1, -2} with three losses lands on the -2.
TEST_F(NestTest, TheDifficultyFactorFallsBackToOneOnABadConfiguration) {
  const std::vector<float> empty, bad{1.0f, -2.f}, nan{std::nanf("")}, good{1.0f, 0.85f, 0.75f};
  struct Case {
    const std::vector<float>* f;
    int wins, losses;
    float want;
    bool error;
  } cases[] = {{nullptr, 0, 0, 1, true}, {&empty, 0, 0, 1, true}, {&bad, 0, 3, 1, true}, {&nan, 0, 0, 1, true},
               {&good, 2, 5, 1.0f, false},  {&good, 0, 1, 0.85f, false}, {&good, 0, 9, 0.75f, false}};
  for (const Case& c : cases) {
    // A new capture per case starts the count at zero, so an error from one case can't hide a
    // missing one in the next.
    eng::LogCapture log;
    EXPECT_FLOAT_EQ(game::DifficultyFactor(c.f, c.wins, c.losses), c.want);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), c.error ? 1 : 0);
  }
}

// Both nests meet the same bad factor in the same frame, so a report made by each nest would count
// two.
TEST_F(NestTest, ABadFactorIsReportedOnceForTheLevelNotOncePerNest) {
  const std::vector<float> bad{-1.f};
  registry->difficultyFactor = &bad;
  eng::LogCapture log;
  Nest({.maxMobCount = 5});
  Nest({.maxMobCount = 5});
  Frames(1);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
}

// The share is cut down to whole raiders: 80 % of the four at home is 3.2, so three go. Of the one
// left it is 0.8, so nobody goes, and neither a group nor a raid is counted.
TEST_F(NestTest, ARaidDraftsItsShareOfTheIdleRaidersIntoOneNewGroup) {
  TestNest* nest = Nest({.startMobCount = 5, .populated = false});
  Frames(1);
  ASSERT_EQ(nest->mobList.size(), 4u);
  nest->raidGroupTime = 12;
  // Read before the raid starts, because the raid takes the next index for its group.
  const int nextGroup = hub->indexManager.GetRaidGroupIndexIfSave() + 1;
  std::vector<RaiderDouble*> raiders;
  // The raiders are collected up front because drafted ones leave mobList, which shrinks from four
  // to one.
  for (auto& m : nest->mobList) raiders.push_back(m->GetComponent<RaiderDouble>());
  nest->StartRaid(80);
  ASSERT_EQ(nest->raidGroups.size(), 1u);
  const game::RaidGroup& g = nest->raidGroups[0];
  EXPECT_EQ(g.index, nextGroup);
  EXPECT_EQ(g.raidEnemyList.size(), 3u);
  EXPECT_TRUE(g.raidGroupTimer);
  EXPECT_FLOAT_EQ(g.raidGroupTimeLeft, 12);
  // The statistic counts raids, not raiders: three were drafted and it rises by one.
  EXPECT_EQ(stats->raidFromEnemies, 1);
  EXPECT_EQ(nest->mobList.size(), 1u);
  // Raiders are drafted from the front of the list, so the first three go and the fourth gets no
  // call at all.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(raiders[i]->calls.front(), "BeforeRaid");
    EXPECT_TRUE(raiders[i]->raiding);
    EXPECT_EQ(raiders[i]->raidGroup, nextGroup);
  }
  EXPECT_TRUE(raiders[3]->calls.empty());
  EXPECT_TRUE(nest->IsRaiding());

  // With one raider left, 80 % is nobody and no group.
  nest->StartRaid(80);
  EXPECT_EQ(nest->raidGroups.size(), 1u);
  EXPECT_EQ(stats->raidFromEnemies, 1);

  // Without a raid path, the countdown's end sends nobody and says so.
  ASSERT_GE(nest->raidPointsList.size(), 2u) << "the nest made its path at start-up";
  // A path needs at least two points, so cutting it to one leaves nowhere to march. The wait is
  // the group's 12 s in frames, with five spare for rounding in the summed frame times. The timer
  // still ends, so the error isn't repeated by a countdown that keeps running.
  nest->raidPointsList.resize(1);
  eng::LogCapture log;
  Frames(12 * 60 + 5);
  EXPECT_FALSE(nest->raidGroups[0].raidGroupTimer);
  EXPECT_EQ(raiders[0]->sent, 0);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "no raid path"));
}

// The share applies to those hidden at the time of the call. Half of three lets two out and leaves
// one; 30 % of that one is too little to let anybody out.
TEST_F(NestTest, LeavingLetsOutTheHiddenShareAndASmallerShareLaterNone) {
  TestNest* nest = Nest({.populated = false});
  Frames(1);
  std::vector<eng::GameObject*> hiddenObjects;
  for (int i = 0; i < 3; ++i) {
    eng::GameObject* go = eng::Instantiate(RaiderTemplate());
    go->GetComponent<RaiderDouble>()->hiddenIn = &nest->hidden;
    nest->hidden.push_back(go);
  }
  nest->LeaveBase(50);
  EXPECT_EQ(nest->hidden.size(), 1u);
  nest->LeaveBase(30);
  EXPECT_EQ(nest->hidden.size(), 1u);
  // With nobody at home, a full leave goes on to the hidden enemies.
  nest->LeaveBase(100);
  EXPECT_TRUE(nest->hidden.empty());
}

TEST_F(NestTest, AKillingHitRuinsTheNestPaysItsRewardAndWinsOnce) {
  // Two of three nests already count as ruined, so this one's ruin is the one that wins.
  panel->totalBaseCount = 3;
  panel->ruinBaseAmount = 2;
  TestNest* nest = Nest({.kind = game::BaseTypes::LadybugBase, .health = 40, .populated = false});
  // A chance of 100 and ranges with equal ends take the luck out of the reward: the card is
  // certain, the sugar is 10 and the food is three pieces.
  nest->cardCount.chance = {100, 0};
  nest->sugarCountRange = {10, 10};
  nest->baseDrop.foodDropCount = {3, 3};
  nest->baseDrop.foodDropPrefab = {PieceTemplate()};
  // The reward double needs the nest to note whether it was already ruined at the moment of the
  // hard save.
  reward->nest = nest;
  Frames(1);
  ASSERT_TRUE(nest->baseIcon);

  nest->SubtractHealth(40);
  EXPECT_TRUE(nest->destroyed);
  EXPECT_EQ(nest->sortingOrder, 6);
  EXPECT_EQ(panel->basesAmountText, "3<size=70%>/3");
  EXPECT_EQ(panel->GetDestroyedBaseCountByEnum(game::BaseTypes::LadybugBase), 1);
  EXPECT_EQ(panel->destroyedBasesByEnum[2], 1);
  EXPECT_EQ(game_->victories, 1);
  EXPECT_EQ(reward->cards, std::vector<int>{7});
  EXPECT_EQ(reward->sugar, 10);
  EXPECT_TRUE(reward->savedDestroyed) << "the hard save waits for the ruin's end";
  // The order is part of the contract: the sugar is added before the hard save, so the save can
  // include it, and the reward panel opens last.
  EXPECT_EQ(reward->calls, (std::vector<std::string>{"UpdateSugar", "HardSave", "RewardPanel"}));
  int pieces = 0;
  for (auto* p : eng::FindObjectsOfType<PieceDouble>()) pieces += p ? 1 : 0;
  EXPECT_EQ(pieces, 3);
  // At zero health the nest shows the last of its four sprites, index 3.
  EXPECT_EQ(nest->lastSprite, 3);

  // Later hits and ruins pay nothing more and win no second time.
  nest->SubtractHealth(10);
  nest->DestroyBase();
  TestNest* other = Nest({.kind = game::BaseTypes::BeeBase, .health = 5, .populated = false}, {9, 2});
  Frames(1);
  other->SubtractHealth(5);
  EXPECT_EQ(panel->ruinBaseAmount, 4);
  EXPECT_EQ(game_->victories, 1);
  EXPECT_EQ(reward->cards.size(), 1u) << "the second nest has no card chances";
  EXPECT_EQ(reward->sugar, 20);
}

// The population is taken after the ruin as the baseline. With a cap of 9 there is plenty of room
// to breed, so an unchanged count after a minute comes from the ruin and not from a full nest.
TEST_F(NestTest, ARuinedNestNeitherBreedsNorHeals) {
  TestNest* nest = Nest({.health = 10, .maxMobCount = 9});
  Frames(1);
  nest->SubtractHealth(10);
  const int population = nest->basePopulation;
  nest->healthRegenerateTimer = 0;
  nest->AddHealth(5, false);
  Frames(60 * 60);
  EXPECT_EQ(nest->health, 0);
  EXPECT_EQ(nest->basePopulation, population);
}

// The expected values follow the lost share of health times the last index, rounded down. With
// four sprites, 66 of 100 gives 0.34 x 3 = 1.02, so 1; health 1 gives 2.97, so 2. The last sprite
// is thus kept for zero health. Health above the maximum gives 0, and so does a list with a single
// sprite.
TEST(NestSprites, TheSpriteFollowsHealth) {
  const int health[] = {100, 66, 33, 1, 0};
  const int want[] = {0, 1, 2, 2, 3};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(game::DestructionSpriteIndex(health[i], 100, 4), want[i]) << health[i];
  EXPECT_EQ(game::DestructionSpriteIndex(101, 100, 4), 0);
  EXPECT_EQ(game::DestructionSpriteIndex(20, 100, 1), 0);
}

// A cap of 9 over three levels makes a step of three enemies, so populations 0 to 2 stay at level
// 0 and 3 reaches level 1. The rise also sets health and maximum to 50, lifting a nest hurt down
// to 30. A later fall in population leaves the level alone.
TEST_F(NestTest, AGrowingMoundRisesALevelAtItsFirstPopulationStepAndNeverShrinks) {
  TestNest* nest = Nest({.maxMobCount = 9, .populated = false});
  game::LevelDestruction d;
  d.enemyBase = nest;
  d.levels = {{50, {"a0", "a1"}}, {80, {"b0", "b1"}}, {120, {"c0", "c1"}}};
  for (int pop = 0; pop <= 2; ++pop) {
    nest->basePopulation = pop;
    d.UpdateSprite(false);
    EXPECT_EQ(d.level, 0) << pop;
  }
  nest->health = 30;
  nest->basePopulation = 3;
  d.UpdateSprite(false);
  EXPECT_EQ(d.level, 1);
  EXPECT_EQ(nest->health, 50);
  EXPECT_EQ(nest->maxHealth, 50);
  nest->basePopulation = 1;
  d.UpdateSprite(false);
  EXPECT_EQ(d.level, 1);
  eng::LogCapture log;
  d.ProcessLoad({7, 3});
  // Level 7 of a three-level mound becomes 2, the last valid index, and the error names the number
  // that was saved.
  EXPECT_EQ(d.level, 2) << "a saved level is clamped into the levels";
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "level 7"));
}

// SpawnEnemy compares the population before the birth with populationNeed. At 2, equal to the
// need, the first kind comes; that birth makes it 3, above the need, and the chance of 100 then
// brings the other kind.
TEST_F(NestTest, ChanceSpawnAtItsPopulationNeedSpawnsTheFirstKind) {
  TestNest* nest = Nest({.populated = false});
  Frames(1);
  nest->spawn.populationNeed = 2;
  nest->spawn.spawnChance = 100;
  registry->enemiesPrefabs[static_cast<std::size_t>(game::EnemyType::Spider)] = {
      "Spider", [](eng::GameObject& go) {
        // The index 99 is a mark: both templates build the same double, and this tells the kinds
        // apart.
        go.AddComponent<RaiderDouble>()->raidIndex = 99;
      }};
  nest->basePopulation = 2;
  eng::GameObject* first = nest->spawn.SpawnEnemy();
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first->GetComponent<RaiderDouble>()->raidIndex, 99);
  eng::GameObject* second = nest->spawn.SpawnEnemy();
  EXPECT_EQ(second->GetComponent<RaiderDouble>()->raidIndex, 99) << "above the need, a chance of 100 always";
  EXPECT_EQ(nest->basePopulation, 4);
}

// The error is logged once for an enemy and once for a nest, and the caller gets null, so spawning
// code has to check its result.
TEST_F(NestTest, AKindWithoutATemplateCreatesNothing) {
  eng::LogCapture log;
  EXPECT_EQ(registry->SpawnByType(game::EnemyType::Crab, eng::Vector3{}), nullptr);
  EXPECT_EQ(registry->SpawnByType(game::BaseTypes::CrabBase, eng::Vector3{}), nullptr);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 2);
}

// The ring is an ellipse: radius 1 to 2 across, with heights scaled by foodDropDeltaY. The test
// undoes that scaling before measuring. A piece 1 to the right and 0.5 up measures sqrt(1 + 1) =
// 1.41 and is inside. Above the centre, a strip 0.5 wide to either side has to stay empty.
TEST_F(NestTest, AFoodDropLandsEveryPieceOnItsRingOutsideTheCutZone) {
  auto* centre = eng::GameObject::Create("centre");
  centre->transform()->setPosition({2, 1, 1});
  game::Mechanics::FoodDrop drop;
  drop.spawnObject = centre;
  drop.foodDropCount = {40, 40};
  drop.foodDropPrefab = {PieceTemplate()};
  drop.foodDropRadius = {1, 2};
  drop.foodDropDeltaY = 0.5f;
  drop.foodDropCutZoneX = 0.5f;
  drop.foodDropSpeed = {3, 4};
  drop.SpawnFoodDrop(false);
  int n = 0;
  for (auto* p : eng::FindObjectsOfType<PieceDouble>()) {
    ++n;
    const float x = p->landing.x - 2, y = p->landing.y - 1;
    const float r = std::sqrt(x * x + (y / 0.5f) * (y / 0.5f));
    EXPECT_GE(r, 1 - 1e-4f);
    EXPECT_LE(r, 2 + 1e-4f);
    EXPECT_FALSE(y > 0 && std::fabs(x) < 0.5f);
    EXPECT_GE(p->speed, 3);
    // The bound leaves room for a speed up to 1 above the range's upper end of 4.
    EXPECT_LE(p->speed, 5);
  }
  EXPECT_EQ(n, 40);

  game::Mechanics::FoodDrop none;
  none.foodDropCount = {2, 2};
  eng::LogCapture log;
  none.SpawnFoodDrop(false);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "no food templates"));
}

// The draw is compared with the running sums 1, 1 and 4, and the first sum not below it wins.
// Exactly 1 still picks index 0, and the next float above it picks 2. Index 1 has no weight, so
// its sum equals the one before it and it can't be reached first.
TEST(ArrayHelperTest, AWeightedDrawPicksTheFirstIndexItReaches) {
  const std::vector<float> w{1, 0, 3};
  EXPECT_EQ(game::ArrayHelper::IndexForDraw(w, 1.0f), 0);
  EXPECT_EQ(game::ArrayHelper::IndexForDraw(w, std::nextafter(1.0f, 2.0f)), 2);
  EXPECT_EQ(game::ArrayHelper::IndexForDraw(w, 0.f), 0);
  EXPECT_EQ(game::ArrayHelper::IndexForDraw(w, 4.f), 2);
  eng::Random::InitState(3);
  for (int i = 0; i < 500; ++i) EXPECT_NE(game::ArrayHelper::RandomIndexWithWeights(w), 1);
}

TEST_F(NestTest, ABlockedIconIgnoresItsButtonUntilTheNestIsDiscovered) {
  TestNest* nest = Nest({.populated = false});
  Frames(1);
  game::EnemyBaseIcon* icon = nest->baseIcon.get();
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(icon->blocked);
  EXPECT_TRUE(panel->panelActive);
  // A press on a blocked icon is dropped, not kept for later: after the discovery one more press
  // moves the camera once.
  icon->MoveCamera();
  EXPECT_EQ(icon->cameraMoves, 0);
  nest->OpenFog();
  EXPECT_TRUE(nest->opened);
  EXPECT_FALSE(icon->blocked);
  ASSERT_FALSE(icon->triggers.empty());
  EXPECT_EQ(icon->triggers.back(), "Explored_trigger");
  icon->MoveCamera();
  EXPECT_EQ(icon->cameraMoves, 1);
}

namespace {
// Just the nest unlock throws; the other two calls do nothing, so a failure in the test can be
// traced to that one step.
class FailingDiscovery : public eng::MonoBehaviour, public game::INestDiscovery {
 public:
  void OpenFogOutBase(eng::Vector2, float) override {}
  void UnlockBase(game::BaseTypes) override { throw std::runtime_error("no progress"); }
  void UnlockEnemy(game::EnemyType) override {}
};
}  // namespace

// The throwing service is installed before the nest exists. The exception has to be caught on the
// way: its text goes into the log, and the icon is unblocked in spite of it.
TEST_F(NestTest, AFailingUnlockIsLoggedAndTheIconStillOpens) {
  hub->services.nestDiscovery = eng::GameObject::Create("d")->AddComponent<FailingDiscovery>();
  TestNest* nest = Nest({.populated = false});
  Frames(1);
  eng::LogCapture log;
  nest->OpenFog();
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "SetBaseIconOpened: 1no progress"));
  EXPECT_FALSE(nest->baseIcon->blocked);
}

TEST_F(NestTest, AnIconRecordKeepsItsKeysInOrderAndRoundTrips) {
  game::DB::EnemyBaseIconDB icon{3, true, false, true};
  EXPECT_EQ(eng::json::Write(icon),
            "{\n  \"index\": 3,\n  \"baseIconDestroyed\": true,\n  \"baseIconClickedBefore\": false,\n  \"blocked\": true\n}");
  game::EnemyBaseIcon* i = eng::GameObject::Create("i")->AddComponent<game::EnemyBaseIcon>();
  i->Load(icon);
  // The records are compared as written text, which covers the key order as well as the values.
  EXPECT_EQ(eng::json::Write(i->Save()), eng::json::Write(icon));
}

// Saved arrays may be shorter or longer than the present list of kinds. Three entries are filled
// up to 20 with the saved ones kept in place, and 60 are cut to 50, so the ten dropped kills don't
// count in the total.
TEST_F(NestTest, SavedKindArraysAreFittedToTheKinds) {
  game::DB::EnemyPanelDB p{1, 4, {1, 2, 3}};
  panel->Load(p);
  EXPECT_EQ(panel->destroyedBasesByEnum.size(), 20u);
  EXPECT_EQ(panel->destroyedBasesByEnum[2], 3);
  EXPECT_EQ(panel->basesAmountText, "1<size=70%>/4");
  game::DB::EnemyStatisticsManagerDB s;
  s.killedEnemiesByEnum.assign(60, 1);
  s.raidFromEnemies = 2;
  stats->Load(s);
  EXPECT_EQ(stats->killedEnemiesByEnum.size(), 50u);
  EXPECT_EQ(stats->GetTotalKilledEnemy(), 50);
}

TEST_F(NestTest, ANestRecordRoundTripsAndALoadedRuinStaysRuined) {
  TestNest* nest = Nest({.health = 60, .populated = false});
  Frames(1);
  nest->SubtractHealth(60);
  // Points are put in by hand so that the record carries a known path through the round trip.
  nest->raidPointsList = {{1, 2}, {3, 4}};
  const game::DB::EnemyBaseDB saved = nest->ProcessSave();
  const std::string text = eng::json::Write(saved);
  EXPECT_LT(text.find("\"health\""), text.find("\"basePopulation\""));
  EXPECT_LT(text.find("\"healthRegenerateTimer\""), text.find("\"raidGroupIndexList\""));
  game::DB::EnemyBaseDB back;
  std::string err;
  ASSERT_TRUE(eng::json::Read(text, back, &err)) << err;
  TestNest* again = Nest({.health = 60, .populated = true}, {8, 8});
  // Loading alone has to restore the ruin, including its sorting order; no frame runs between the
  // load and the checks.
  again->ProcessLoad(back);
  EXPECT_TRUE(again->destroyed);
  EXPECT_EQ(again->sortingOrder, 6);
  EXPECT_EQ(eng::json::Write(again->ProcessSave()), text);
}

// The switch needs both a developer device and a debug build. Otherwise the tap falls through to
// the player's action and opens the raid panel, which is why a release build ends with two
// openings and no group.
TEST_F(NestTest, ADevelopersTapActsOnlyOnADeveloperDeviceInADebugBuild) {
  TestNest* nest = Nest({.startMobCount = 3, .populated = false});
  Frames(1);
  nest->SetOpen();
  nest->Tap(game::EnemyBase::DebugSwitch::Raid);
  EXPECT_EQ(nest->raidPanelOpened, 1) << "not a developer device: a player's tap";
  EXPECT_TRUE(nest->raidGroups.empty());
  nest->developerTaps = true;
  nest->Tap(game::EnemyBase::DebugSwitch::Raid);
#ifndef NDEBUG
  EXPECT_EQ(nest->raidGroups.size(), 1u);
  EXPECT_EQ(nest->raidPanelOpened, 1);
#else
  EXPECT_TRUE(nest->raidGroups.empty());
  EXPECT_EQ(nest->raidPanelOpened, 2);
#endif
}
