// The forest's species from their authored templates: the bee queen's
// return, the workers' flower trips, the tutorial's nest operations, the
// ladybug nest's figures, the darkling beetle's death at its spawner, and
// the species records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Animator.h"
#include "game/DataBank/DataSet.h"
#include "game/FightSystem/EnemyFighting.h"
#include "tests/support/RecordPatch.h"
#include "tests/game/Enemies/RecordKeys.h"
#include "tests/game/Species/SpeciesFixture.h"
#include "tests/game/Support/EngineFixture.h"

namespace speciestest {
namespace {

using game::Action;
using game::BaseTypes;
using game::EnemyType;

// Drops the depth, since targets and flower positions are compared on the ground plane only.
eng::Vector2 Flat(const eng::Transform* t) { return {t->position().x, t->position().y}; }

// Compares each axis by itself, so the allowed area is a square and not a circle: with 0.15,
// offsets of 0.14 on both axes still count as near.
bool Near(eng::Vector2 a, eng::Vector2 b, float d = 0.15f) { return std::fabs(a.x - b.x) < d && std::fabs(a.y - b.y) < d; }

// --- the bee queen -------------------------------------------------------------------------------------

struct QueenReturn {
  // The nest's state when the queen comes home, out of a maximum of 10, and the health it must
  // have afterwards.
  int health;
  bool ruined;
  // Above zero, the nest is still waiting out its last healing and the return gives nothing.
  float regenerateTimer;
  int expected;
};

class BeeQueenReturn : public SpeciesTest, public ::testing::WithParamInterface<QueenReturn> {};

TEST_P(BeeQueenReturn, SheHealsTheNestByAQuarterTruncatedOncePerReturn) {
  const QueenReturn c = GetParam();
  auto* nest = Place<game::BeeBase>(BaseTypes::BeeBase);
  // With a chance of 0, bees that hide meanwhile cannot add points and blur the result.
  nest->healthRegenerateChance = 0;  // only the queen heals here
  Frames(2);
  auto* queen = dynamic_cast<game::BeeQueen*>(nest->baseBoss.boss.get());
  ASSERT_NE(queen, nullptr);
  EXPECT_FALSE(queen->gameObject()->activeSelf()) << "a new queen waits inside";
  // The state is set after the first frames, so that the nest's own start cannot overwrite it.
  nest->maxHealth = 10;
  nest->health = c.health;
  nest->destroyed = c.ruined;
  nest->healthRegenerateTimer = c.regenerateTimer;

  // She walks the last step home.
  queen->gameObject()->SetActive(true);
  queen->isActive = true;
  // She is placed on the nest itself, so the return needs no walk and two seconds are enough for
  // her to go in.
  queen->transform()->setPosition(nest->transform()->position());
  queen->ReturnToBase();
  Seconds(2);
  EXPECT_FALSE(queen->gameObject()->activeSelf()) << "she is inside";
  EXPECT_EQ(nest->health, c.expected);
  // Ten more seconds show that the healing belongs to the act of returning and does not repeat
  // while she sits inside.
  Seconds(10);
  EXPECT_EQ(nest->health, c.expected) << "staying inside heals nothing more";
}

// A quarter of 10 is 2.5, cut to 2. So 4 becomes 6, 9 would become 11 but stops at the maximum of
// 10, and a full nest stays at 10. A ruined nest stays at 4, and so does one whose timer still has
// 5 to run, even though twelve seconds pass in the test.
INSTANTIATE_TEST_SUITE_P(Nests, BeeQueenReturn,
                         ::testing::Values(QueenReturn{4, false, 0, 6}, QueenReturn{9, false, 0, 10},
                                           QueenReturn{10, false, 0, 10}, QueenReturn{4, true, 0, 4},
                                           QueenReturn{4, false, 5, 4}));

TEST_F(SpeciesTest, ABlowToTheThresholdSendsTheQueenOutAndHerReturnHealsTheNest) {
  auto* nest = Place<game::BeeBase>(BaseTypes::BeeBase);
  nest->healthRegenerateChance = 0;
  Frames(2);
  auto* queen = dynamic_cast<game::BeeQueen*>(nest->baseBoss.boss.get());
  ASSERT_NE(queen, nullptr);
  nest->maxHealth = 10;
  nest->health = 7;
  // Health goes from 7 to 6, still above half of 10, so the queen stays in. The next blow takes it
  // to 4 and brings her out.
  nest->SubtractHealth(1);
  EXPECT_FALSE(queen->gameObject()->activeSelf()) << "6 of 10 is above her half";
  nest->SubtractHealth(2);
  ASSERT_TRUE(queen->gameObject()->activeSelf());
  EXPECT_EQ(queen->action, Action::Move) << "she patrols";
  // The walk home is only a passing action, so it is remembered once seen; by the end of the loop
  // she is inside and the action may be another.
  bool walkedHome = false;
  // At most two minutes of game time, checked once a second; the loop ends early when she has gone
  // in.
  for (int s = 0; s < 120 && queen->gameObject()->activeSelf(); ++s) {
    Seconds(1);
    walkedHome = walkedHome || queen->action == Action::ReturnToBase;
  }
  EXPECT_TRUE(walkedHome);
  EXPECT_FALSE(queen->gameObject()->activeSelf());
  // The blows left 4, and her return adds 2, a quarter of 10 cut down.
  EXPECT_EQ(nest->health, 6);
}

TEST_F(SpeciesTest, AHidingBeeHealsItsNestAndOnceTheNestIsFullItsQueen) {
  auto* nest = Place<game::BeeBase>(BaseTypes::BeeBase);
  Frames(2);
  auto* queen = dynamic_cast<game::BeeQueen*>(nest->baseBoss.boss.get());
  ASSERT_NE(queen, nullptr);
  const auto scouts = All<game::BeeScout>();
  ASSERT_GE(scouts.size(), 2u);
  // A chance of 100 makes each return heal, so the result does not depend on luck.
  nest->healthRegenerateChance = 100;
  // One point is missing, so the first bee fills the nest and the second finds it full.
  nest->health = nest->maxHealth - 1;
  game::EnemyFighting& queenFighter = *queen->fightingScript;
  // The queen lacks several points, so a gain of one is visible and is not hidden by her maximum.
  queenFighter.health = queenFighter.maxHealth - 5;
  scouts[0]->ReturnToBaseReached();
  EXPECT_EQ(nest->health, nest->maxHealth);
  // The first bee's point went to the nest alone; only the second one's, with nothing left to mend
  // there, goes to the queen.
  EXPECT_EQ(queenFighter.health, queenFighter.maxHealth - 5);
  scouts[1]->ReturnToBaseReached();
  EXPECT_EQ(nest->health, nest->maxHealth);
  EXPECT_EQ(queenFighter.health, queenFighter.maxHealth - 4);
}

// --- the bee workers -----------------------------------------------------------------------------------

TEST_F(SpeciesTest, ABeeWorkerFliesToAFlowerAndStandsThereIdlePollinating) {
  auto* nest = Place<game::BeeBase>(BaseTypes::BeeBase);
  Frames(1);
  ASSERT_EQ(nest->objectsAround.objectsList.size(), 6u) << "the nest rings itself with its flowers";
  auto* worker = Breed<game::BeeWorker>(nest->enemySpawn, EnemyType::BeeWorker);
  ASSERT_NE(worker, nullptr);
  Frames(1);
  EXPECT_EQ(worker->movement.objectsList.size(), 6u);
  // Tells whether a point is one of the nest's flowers. The list holds references that may be
  // empty, so each is tested before its position is read.
  auto isFlower = [&](eng::Vector2 p) {
    return std::any_of(nest->objectsAround.objectsList.begin(), nest->objectsAround.objectsList.end(),
                       [&](const eng::Ref<eng::GameObject>& f) { return f && Near(Flat(f->transform()), p, 0.01f); });
  };
  EXPECT_EQ(worker->action, Action::Move);
  EXPECT_TRUE(isFlower(worker->target));
  // Half-second steps for up to 30 seconds; the loop stops at the first Idle, before the worker
  // can leave again.
  for (int s = 0; s < 60 && worker->action != Action::Idle; ++s) Seconds(0.5f);
  ASSERT_EQ(worker->action, Action::Idle);
  EXPECT_TRUE(isFlower(Flat(worker->transform())));
  // The animator gets one more frame to enter the state that goes with standing on the flower.
  Frames(1);
  ASSERT_TRUE(worker->animator);
  EXPECT_TRUE(worker->animator->GetCurrentAnimatorStateInfo(0).IsName("Pollination"));
  EXPECT_FALSE(worker->animator->GetBool("Move"));
}

TEST_F(SpeciesTest, ABeeWorkerRaidingWithoutANestHasNoFlowers) {
  auto* nest = Place<game::BeeBase>(BaseTypes::BeeBase);
  Frames(1);
  // Spawned through the registry and not bred by the nest, so nothing ties the worker to the nest
  // standing in the same level.
  eng::GameObject* go = registry->SpawnByType(EnemyType::BeeWorker, eng::Vector3{8, 8, 8});
  auto* worker = go->GetComponent<game::BeeWorker>();
  // Set before the first frame, so the worker already starts as a raider without a nest.
  worker->canRaidsWithoutBase = true;
  Frames(2);
  // There are flowers in the level, so the worker's empty list is not just a lack of flowers to
  // find.
  EXPECT_FALSE(nest->objectsAround.objectsList.empty());
  EXPECT_TRUE(worker->movement.objectsList.empty());
  EXPECT_NE(worker->action, Action::Move);
}

// --- the tutorial's operations ---------------------------------------------------------------------------

TEST_F(SpeciesTest, TrainingBeesSetEveryBeeScoutAndWorkerOfTheLevelAndNothingElse) {
  auto* bees = Place<game::BeeBase>(BaseTypes::BeeBase);
  // The ladybugs and the queen are the control group: their health is noted before the call and
  // must be the same after it.
  auto* ladybugs = Place<game::LadybugBase>(BaseTypes::LadybugBase, {-6, 4});
  Frames(1);
  Breed<game::BeeWorker>(bees->enemySpawn, EnemyType::BeeWorker);
  Frames(1);
  ASSERT_FALSE(All<game::BeeScout>().empty());
  ASSERT_FALSE(All<game::BeeWorker>().empty());
  ASSERT_FALSE(All<game::Ladybug>().empty());
  const int population = bees->basePopulation;
  const int ladybugHealth = All<game::Ladybug>().front()->fightingScript->health;
  auto* queen = dynamic_cast<game::BeeQueen*>(bees->baseBoss.boss.get());
  ASSERT_NE(queen, nullptr);
  const int queenHealth = queen->fightingScript->health;

  // The counts are scouts and workers to spawn, the pairs their health and damage. With counts of
  // 0 the call still changes the bees that already live.
  bees->SpawnTrainingBees(0, 0, {30, 5}, {20, 3});
  EXPECT_EQ(bees->basePopulation, population) << "none spawned";
  for (auto* s : All<game::BeeScout>()) {
    EXPECT_EQ(s->fightingScript->health, 30);
    EXPECT_EQ(s->fightingScript->casualDamage, 5);
  }
  for (auto* w : All<game::BeeWorker>()) {
    EXPECT_EQ(w->fightingScript->health, 20);
    EXPECT_EQ(w->fightingScript->casualDamage, 3);
  }
  EXPECT_EQ(All<game::Ladybug>().front()->fightingScript->health, ladybugHealth);
  EXPECT_EQ(queen->fightingScript->health, queenHealth);

  const std::size_t scouts = All<game::BeeScout>().size(), workers = All<game::BeeWorker>().size();
  // Two scouts and one worker raise the population by 3. The new figures also reach the older
  // bees, so each scout ends with 31 and not 30.
  bees->SpawnTrainingBees(2, 1, {31, 6}, {21, 4});
  EXPECT_EQ(bees->basePopulation, population + 3);
  EXPECT_EQ(All<game::BeeScout>().size(), scouts + 2);
  EXPECT_EQ(All<game::BeeWorker>().size(), workers + 1);
  for (auto* s : All<game::BeeScout>()) EXPECT_EQ(s->fightingScript->health, 31);
  (void)ladybugs;
}

TEST_F(SpeciesTest, ATrainingBeeNestBreedsNothingByItselfAndKeepsItsFlowers) {
  auto* nest = Place<game::BeeBase>(BaseTypes::BeeBase);
  Frames(1);
  // Positions are copied before the set-up, because the radius changes below and the flowers must
  // not be placed anew to match it.
  std::vector<eng::Vector2> flowers;
  for (const auto& f : nest->objectsAround.objectsList) flowers.push_back(Flat(f->transform()));
  nest->SetupTraining(25, {2, 4});
  EXPECT_EQ(nest->health, 25);
  EXPECT_EQ(nest->maxHealth, 25);
  EXPECT_EQ(nest->objectsAround.objectsRadius, (eng::Vector2{2, 4}));
  const int population = nest->basePopulation;
  // A direct request is refused with null, and two minutes of running show that the nest's own
  // timer breeds nothing either.
  EXPECT_EQ(nest->SpawnEnemy(), nullptr);
  Seconds(120);
  EXPECT_EQ(nest->basePopulation, population) << "below its cap, yet nothing bred";
  ASSERT_EQ(nest->objectsAround.objectsList.size(), flowers.size());
  for (std::size_t i = 0; i < flowers.size(); ++i)
    EXPECT_EQ(Flat(nest->objectsAround.objectsList[i]->transform()), flowers[i]);
}

// The nest's card chances before the training set-up and after it.
struct CardTable {
  std::vector<int> before, after;
};

class LadybugTraining : public SpeciesTest, public ::testing::WithParamInterface<CardTable> {};

TEST_P(LadybugTraining, TheTutorialNestHasItsHealthAndTwoSureCards) {
  auto* nest = Place<game::LadybugBase>(BaseTypes::LadybugBase);
  nest->cardCount.chance = GetParam().before;
  nest->SetupTraining(40);
  EXPECT_EQ(nest->health, 40);
  EXPECT_EQ(nest->maxHealth, 40);
  EXPECT_EQ(nest->cardCount.chance, GetParam().after);
}

// The first two chances become 100 whatever was there. An empty table grows to two entries, a
// single 5 is replaced and one is added, and of 10, 20, 30 the third keeps its 30.
INSTANTIATE_TEST_SUITE_P(Tables, LadybugTraining,
                         ::testing::Values(CardTable{{}, {100, 100}}, CardTable{{5}, {100, 100}},
                                           CardTable{{10, 20, 30}, {100, 100, 30}}));

TEST_F(SpeciesTest, TheTutorialLadybugNestIsEmptyUntilItsLadybugsAreSpawned) {
  // Set before the nest is placed, so that its start already sees a tutorial and brings no
  // ladybugs of its own.
  hub->isTraining = true;
  auto* nest = Place<game::LadybugBase>(BaseTypes::LadybugBase);
  Seconds(120);
  EXPECT_EQ(nest->basePopulation, 0);
  EXPECT_TRUE(All<game::Ladybug>().empty());
  // The tutorial reaches it by its role, not its class.
  auto* training = nest->gameObject()->GetComponent<game::ITrainingLadybugNest>();
  ASSERT_NE(training, nullptr);
  // Zero and negative counts are accepted and spawn nothing.
  training->SpawnTrainingLadybugs(0);
  training->SpawnTrainingLadybugs(-2);
  EXPECT_EQ(nest->basePopulation, 0);
  training->SpawnTrainingLadybugs(3);
  EXPECT_EQ(nest->basePopulation, 3);
  const auto ladybugs = All<game::Ladybug>();
  ASSERT_EQ(ladybugs.size(), 3u);
  for (auto* l : ladybugs) {
    EXPECT_EQ(l->enemyType, EnemyType::Ladybug) << "the nest's first kind";
    EXPECT_EQ(l->transform()->parent(), nest->transform());
    // A spawned ladybug is tied to the nest three ways: as its child in the scene, by its link
    // back to the nest, and by its place in the nest's mob list.
    EXPECT_EQ(l->enemyBase.component(), nest);
  }
  EXPECT_EQ(nest->mobList.size(), 3u);
}

// --- the ladybug nest's figures --------------------------------------------------------------------------

int Shown(const game::LadybugBase& nest) {
  // Counts the figures that are switched on; an empty entry in the list counts as not shown.
  return static_cast<int>(std::count_if(nest.enemiesOnBase.enemiesOnBaseList.begin(),
                                        nest.enemiesOnBase.enemiesOnBaseList.end(),
                                        [](const auto& r) { return r && r->enabled(); }));
}

TEST_F(SpeciesTest, AHidingLadybugShowsOneMoreFigureAtOnceAndOneLeavingOneFewer) {
  auto* nest = Place<game::LadybugBase>(BaseTypes::LadybugBase);
  // Set before the first frame, when the nest brings out its starting mob, so few ladybugs exist
  // besides the five bred below.
  nest->startMobCount = 1;
  Frames(1);
  ASSERT_EQ(nest->enemiesOnBase.enemiesOnBaseList.size(), 4u);
  std::vector<game::Ladybug*> ladybugs;
  for (int i = 0; i < 5; ++i) ladybugs.push_back(Breed<game::Ladybug>(nest->enemySpawn, EnemyType::Ladybug));
  Frames(1);
  // All five are outside, so no figure shows yet.
  EXPECT_EQ(Shown(*nest), 0);
  ladybugs[0]->ReturnToBaseReached();
  EXPECT_FALSE(ladybugs[0]->gameObject()->activeSelf());
  EXPECT_EQ(Shown(*nest), 1);
  ladybugs[1]->ReturnToBaseReached();
  EXPECT_EQ(Shown(*nest), 2);
  // Coming out takes a figure away at once, without a frame in between: two hidden become one.
  ladybugs[0]->ShowEnemy(false);
  EXPECT_TRUE(ladybugs[0]->gameObject()->activeSelf());
  EXPECT_EQ(Shown(*nest), 1);
  // Number 1 is still inside and is skipped, so no ladybug goes in twice. The other four make it
  // five hidden, while the nest has four figures to show.
  for (int i = 0; i < 5; ++i)
    if (i != 1) ladybugs[static_cast<std::size_t>(i)]->ReturnToBaseReached();
  EXPECT_EQ(Shown(*nest), 4) << "five hidden, every figure shows";
}

// --- the darkling beetle ---------------------------------------------------------------------------------

struct BeetleDeath {
  // Whether the beetle raids on its own, and how often its spawner must then be told of the death.
  bool raidsWithoutBase;
  int subtracted;
};

class DarklingBeetleDeath : public SpeciesTest, public ::testing::WithParamInterface<BeetleDeath> {};

TEST_P(DarklingBeetleDeath, ItsDeathLowersItsSpawnersCountUnlessItRaidsWithoutANest) {
  auto* generators = eng::GameObject::Create("generators")->AddComponent<GeneratorsFake>();
  // Naming a kind in the map creates its spawner with a count of 0; for a kind not named, the fake
  // answers with null.
  generators->spawners[EnemyType::DarklingBeetle];
  // The snail's spawner must stay at 0, which shows that the beetle asks for its own kind.
  generators->spawners[EnemyType::Snail];
  hub->services.enemyGenerators = generators;
  eng::GameObject* go = registry->SpawnByType(EnemyType::DarklingBeetle, eng::Vector3{10, 2, 2});
  auto* beetle = go->GetComponent<game::DarklingBeetle>();
  beetle->canRaidsWithoutBase = GetParam().raidsWithoutBase;
  beetle->pointsList = {{-31, 8, 8}, {31, 5, 5}};
  Frames(2);
  static_cast<game::IDeath&>(*beetle).Death();
  EXPECT_EQ(generators->spawners[EnemyType::DarklingBeetle].subtracted, GetParam().subtracted);
  EXPECT_EQ(generators->spawners[EnemyType::Snail].subtracted, 0);
  // The creature leaves the registry in both cases; only the spawner's count depends on how it
  // raids.
  EXPECT_FALSE(registry->HasEnemy(go));
}

// A beetle from a spawner lowers the count once. One that raids without a nest was not counted
// there, so nothing is taken off.
INSTANTIATE_TEST_SUITE_P(Roamers, DarklingBeetleDeath,
                         ::testing::Values(BeetleDeath{false, 1}, BeetleDeath{true, 0}));

TEST_F(SpeciesTest, ADarklingBeetleWithoutSpawnersDiesQuietly) {
  gametest::Errors errors;
  eng::GameObject* go = registry->SpawnByType(EnemyType::DarklingBeetle, eng::Vector3{10, 2, 2});
  Frames(1);
  // No generators were set in the hub's services, so the death has no spawner to report to and
  // must pass without an error line.
  static_cast<game::IDeath&>(*go->GetComponent<game::DarklingBeetle>()).Death();
  Frames(1);
  EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
}

TEST_F(SpeciesTest, ADarklingBeetleCrossesTowardsTheFarCornerAndReappearsAtItsEntryPoints) {
  eng::GameObject* go = registry->SpawnByType(EnemyType::DarklingBeetle, eng::Vector3{5, 2, 2});
  auto* beetle = go->GetComponent<game::DarklingBeetle>();
  beetle->pointsList = {{-29, 8, 8}};
  Frames(1);
  // It starts on the right, at x = 5, and so heads for the left corner at -30.
  EXPECT_EQ(beetle->target, (eng::Vector2{-30, -30}));
  // The entry point loses its depth on the way: (-29, 8, 8) is kept as (-29, 8).
  EXPECT_EQ(beetle->movement.pointsList, (std::vector<eng::Vector2>{{-29, 8}}));
  // Putting it on its target saves the long walk; the beetle then only has to notice that it has
  // arrived.
  beetle->transform()->setPosition({-30, -30, -30});
  for (int s = 0; s < 30 && beetle->action != Action::Hide; ++s) Seconds(1);
  ASSERT_EQ(beetle->action, Action::Hide);
  // Waits for the hiding to end, up to 30 seconds, looking once a second.
  for (int s = 0; s < 30 && beetle->action == Action::Hide; ++s) Seconds(1);
  // It may have walked on for part of the last second before the check, so the distance allowed is
  // wider than the default.
  EXPECT_TRUE(Near(Flat(beetle->transform()), {-29, 8}, 0.6f));
  // It came back on the left, at x = -29, so the crossing now goes to the right corner at 30.
  EXPECT_EQ(beetle->target, (eng::Vector2{30, -30}));
}

// --- saving -----------------------------------------------------------------------------------------------

TEST_F(SpeciesTest, ALadybugThiefIsSavedAsALadybugRecordAndRestoredIntoALadybug) {
  auto* nest = Place<game::LadybugBase>(BaseTypes::LadybugBase);
  Frames(1);
  auto* thief = Breed<game::Ladybug>(nest->enemySpawn, EnemyType::LadybugThief);
  // Three seconds of life give the record an action, a target and patrol points that differ from a
  // newborn's.
  Seconds(3);
  const std::string text = thief->Save();
  // The thief has no record type of its own; it is written and read as a LadybugDB.
  EXPECT_EQ(enemyrecords::Keys(text), (std::vector<std::string>{"enemy", "movement"}));
  game::DB::LadybugDB record;
  ASSERT_TRUE(eng::json::Read(text, record));
  EXPECT_EQ(record.enemy.enemy.enemy.index, thief->index);
  // Noted now, because the thief itself lives on during the frame below and could change them.
  const game::Action action = thief->action;
  const eng::Vector2 target = thief->target;
  const int patrolPoints = thief->movement.patrolPoints;

  // The load creates the kind's template at the saved place and hands it
  // the text before its first run.
  eng::GameObject* go = eng::Instantiate(registry->enemiesPrefabs[static_cast<std::size_t>(EnemyType::LadybugThief)],
                                         thief->transform()->position());
  auto* back = go->GetComponent<game::Ladybug>();
  ASSERT_NE(back, nullptr);
  back->Load(text);
  Frames(1);
  // The record is shared by both kinds, so the kind has to come from the template used.
  EXPECT_EQ(back->enemyType, EnemyType::LadybugThief);
  EXPECT_EQ(back->index, thief->index);
  // The nest is found again from the saved text, both as the creature's base and in its typed
  // cache.
  EXPECT_EQ(back->enemyBase.component(), nest);
  EXPECT_EQ(back->baseCache.get(), nest);
  EXPECT_EQ(back->action, action);
  EXPECT_EQ(back->target, target) << "a restored creature goes on where it was";
  EXPECT_EQ(back->movement.patrolPoints, patrolPoints);
}

TEST_F(SpeciesTest, ASpeciesRecordThatDoesNotReadStopsTheLoadWithAnErrorLine) {
  auto* nest = Place<game::BeeBase>(BaseTypes::BeeBase);
  Frames(1);
  auto* scout = All<game::BeeScout>().front();
  // Taken before the bad loads, to compare the whole state as text afterwards.
  const std::string before = scout->Save();
  const std::string nestBefore = nest->Save();
  // Two ways to be unreadable: valid JSON whose member has the wrong type, and text that is not
  // JSON at all. Both must end in the same exception type.
  EXPECT_THROW(scout->Load("{\"enemy\": 5}"), game::DB::DataSetError);
  EXPECT_THROW(nest->Load("not json"), game::DB::DataSetError);
  // The world load writes the line; the refusal names the creature or nest.
  EXPECT_NE(testsupport::Refusal([&] { scout->Load("{\"enemy\": 5}"); }).find(scout->gameObject()->name()),
            std::string::npos);
  EXPECT_NE(testsupport::Refusal([&] { nest->Load("not json"); }).find(nest->gameObject()->name()), std::string::npos);
  // Four loads were refused, and the saved text is still the same, so a refused load must not
  // assign part of a record first.
  EXPECT_EQ(scout->Save(), before) << "nothing changed";
  EXPECT_EQ(nest->Save(), nestBefore);
}

TEST_F(SpeciesTest, ARestoredBeeNestFindsItsQueenAndHiddenBeesAgain) {
  auto* nest = Place<game::BeeBase>(BaseTypes::BeeBase);
  nest->startMobCount = 3;
  Frames(1);
  auto* scout = All<game::BeeScout>().front();
  // One bee goes into hiding before the save, so the record has a hidden creature to find again.
  scout->ReturnToBaseReached();
  const std::string text = nest->Save();
  EXPECT_EQ(enemyrecords::Keys(text), (std::vector<std::string>{"baseHiding", "enemyBase", "baseBoss"}));
  const int queenIndex = nest->baseBoss.boss->index;

  // The first nest stays in the level and so do its queen and scout; the restored nest has to look
  // them up among the living creatures.
  eng::GameObject* go = eng::Instantiate(registry->basesPrefabs[static_cast<std::size_t>(BaseTypes::BeeBase)],
                                         nest->transform()->position());
  auto* back = go->GetComponent<game::BeeBase>();
  // Instantiating the template goes round the registry's own placing, so the registry is handed
  // over by hand, and before the load and the first frame.
  back->dataManager = registry;
  back->Load(text);
  Frames(1);
  EXPECT_EQ(back->baseBoss.bossIndex, queenIndex);
  ASSERT_TRUE(back->baseBoss.boss);
  // An equal index means the same queen; a newly bred one would have a different index.
  EXPECT_EQ(back->baseBoss.boss->index, queenIndex) << "found, not bred again";
  ASSERT_EQ(back->hiding.hideEnemiesList.size(), 1u);
  EXPECT_EQ(back->hiding.hideEnemiesList.front().get(), scout->gameObject());
  EXPECT_FALSE(back->isTraining);
}

// Default records are enough here, since only the names and order of the keys are checked and not
// their values.
TEST(SpeciesRecords, EachForestRecordKeepsItsFamilysKeysInOrder) {
  using Keys = std::vector<std::string>;
  const Keys creature{"enemy", "movement"};
  const std::vector<std::pair<std::string, Keys>> cases = {
      {eng::json::Write(game::DB::BeeBaseDB{}), {"baseHiding", "enemyBase", "baseBoss"}},
      {eng::json::Write(game::DB::LadybugBaseDB{}), {"enemyBase", "baseHiding"}},
      {eng::json::Write(game::DB::BeeQueenDB{}), creature},
      {eng::json::Write(game::DB::BeeScoutDB{}), creature},
      {eng::json::Write(game::DB::BeeWorkerDB{}), creature},
      {eng::json::Write(game::DB::LadybugDB{}), creature},
      {eng::json::Write(game::DB::DarklingBeetleDB{}), creature},
      {eng::json::Write(game::DB::PotatoBeetleDB{}), {"enemy"}},
      {eng::json::Write(game::DB::YellowLadybugDB{}), {"enemy"}},
  };
  // The text is printed on failure, because the loop gives no other hint of which record was
  // wrong.
  for (const auto& [text, keys] : cases) EXPECT_EQ(enemyrecords::Keys(text), keys) << text;
  // The queen keeps the plain enemy record, the others the raider's.
  EXPECT_EQ(enemyrecords::Keys(enemyrecords::Member(eng::json::Write(game::DB::BeeQueenDB{}), "enemy")).front(),
            "updateTime");
  EXPECT_EQ(enemyrecords::Keys(enemyrecords::Member(eng::json::Write(game::DB::LadybugDB{}), "enemy")).front(),
            "enemy");
}

// --- the endless raiders ---------------------------------------------------------------------------------

TEST_F(SpeciesTest, EndlessRaidersCountTheirKillsUnderTheKindTheyStandFor) {
  for (EnemyType kind : {EnemyType::PotatoBeetle, EnemyType::YellowLadybug}) {
    eng::GameObject* go = registry->SpawnByType(kind, eng::Vector3{12, 0, 0});
    Frames(1);
    auto* raider = go->GetComponent<game::EnemyWithRaid>();
    // The raider is reached through the base class shared by both kinds, so this also shows that
    // the template carries such a component.
    ASSERT_NE(raider, nullptr);
    EXPECT_EQ(raider->GetMappedEnemyType(), kind);
    // A misleading kind is written in on purpose; the kill must follow GetMappedEnemyType and not
    // this field.
    raider->enemyType = EnemyType::Ladybug;  // whatever the template says
    raider->AddKilledEnemy();
    EXPECT_EQ(stats->GetKilledEnemy(kind), 1);
  }
  // After two kills with the field set to Ladybug, the ladybug count is still 0.
  EXPECT_EQ(stats->GetKilledEnemy(EnemyType::Ladybug), 0);
}

}  // namespace
}  // namespace speciestest
