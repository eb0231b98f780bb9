// The semidesert's species from their authored templates: the termite
// mound's growth and its restore, the camel spider's way home, the scarab's
// walk between its places and its death at its spawner, the records of the
// kinds one class serves, and the mound's own entry values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "game/DataBank/DataSet.h"
#include "game/Enemies/HealseBar.h"
#include "game/FightSystem/EnemyFighting.h"
#include "game/Species/SemidesertSpecies.h"
#include "game/Species/SpeciesBuild.h"
#include "tests/game/Enemies/RecordKeys.h"
#include "tests/game/Species/SpeciesFixture.h"
#include "tests/game/Support/EngineFixture.h"

namespace speciestest {
namespace {

using game::Action;
using game::BaseTypes;
using game::EnemyType;

// Creates the fixture for the tests that need a live registry. Mound gives a mound whose
// population moves when a test calls SpawnEnemy or SubtractPopulation, and Shown and LevelSprite
// turn "which sprite is drawn" into a comparison of names.
class SemidesertTest : public SpeciesTest {
 protected:
  // The registry has to hold the semidesert's templates before a test places anything, so they are
  // filled here. The count is an EXPECT because an ASSERT returns from its function, which a
  // constructor does not allow.
  SemidesertTest() { EXPECT_EQ(game::FillSpeciesTemplates(*registry, game::World::Semidesert), 11); }

  // A mound that breeds only when the test says so.
  game::TermiteBase* Mound() {
    // The counts are set before the frame below, so the mound's first run already sees them. With
    // 9 places and three levels a rise is due every 9 / 3 = 3 inhabitants: population 3 gives
    // level 1 and population 6 gives level 2. The growth tests rely on these numbers and on a
    // population of 0 when this returns.
    auto* mound = Place<game::TermiteBase>(BaseTypes::TermiteBase);
    mound->startMobCount = 1;
    mound->populated = false;
    mound->maxMobCount = 9;
    // Named sprites, so the renderer shows which one was chosen.
    for (const game::DestructionLevel& l : mound->destruction.levels)
      for (const std::string& s : l.sprites) {
        // The sprite carries nothing but its name, which is what Shown later reads back from the
        // renderer.
        eng::Sprite sprite;
        sprite.name = s;
        eng::SpriteRegistry::Get().Add(sprite);
      }
    Frames(1);
    return mound;
  }

  // A nest without a renderer or without a sprite gives an empty name, so a comparison with a
  // level's sprite fails as an ordinary expectation instead of dereferencing null.
  static std::string Shown(const game::EnemyBase& nest) {
    return nest.spriteRenderer && nest.spriteRenderer->sprite ? nest.spriteRenderer->sprite->name : "";
  }
  // Neither index is checked: the level must lie inside the mound's levels and the index inside
  // that level's sprites.
  static std::string LevelSprite(const game::TermiteBase& mound, int level, int index) {
    return mound.destruction.levels[static_cast<std::size_t>(level)].sprites[static_cast<std::size_t>(index)];
  }
};

// Drops z, because targets and patrol places are compared in the plane.
eng::Vector2 Flat(const eng::Transform* t) { return {t->position().x, t->position().y}; }

// --- the termite mound ---------------------------------------------------------------------------------

TEST_F(SemidesertTest, AMoundRisesALevelPerThirdOfItsPlacesAndEachRiseHealsItToTheLevelItLeaves) {
  game::TermiteBase* mound = Mound();
  ASSERT_EQ(mound->destruction.levels.size(), 3u);
  const int start = mound->maxHealth;
  const int left0 = mound->destruction.levels[0].health, left1 = mound->destruction.levels[1].health;
  // The three maxima must differ, or the table below could not tell a rise from no change, nor
  // which level's health was taken.
  ASSERT_NE(left0, start);
  ASSERT_NE(left1, left0);
  // Starting from half health makes the heal at a rise visible, and shows that the spawns at
  // population 1 and 2 leave the health alone.
  const int hurt = start / 2;
  mound->health = hurt;
  // population after the spawn: level, health, maximum
  struct Step {
    int population, level, health, maxHealth;
  };
  // Rises fall at population 3 and 6. Going from level 0 to 1 sets health and maximum to
  // levels[0].health, and going from 1 to 2 sets both to levels[1].health. The rows between two
  // rises repeat the values of the last one.
  const std::vector<Step> steps = {
      {1, 0, hurt, start}, {2, 0, hurt, start}, {3, 1, left0, left0}, {4, 1, left0, left0},
      {5, 1, left0, left0},      {6, 2, left1, left1},      {7, 2, left1, left1},
  };
  for (const Step& s : steps) {
    ASSERT_NE(mound->SpawnEnemy(), nullptr);
    EXPECT_EQ(mound->basePopulation, s.population);
    EXPECT_EQ(mound->destruction.level, s.level) << "population " << s.population;
    EXPECT_EQ(mound->health, s.health) << "population " << s.population;
    EXPECT_EQ(mound->maxHealth, s.maxHealth) << "population " << s.population;
    // Below population 3 the mound is still at half health and shows sprite 1 of its level. From
    // the first rise on it is at full health and shows sprite 0.
    EXPECT_EQ(Shown(*mound), LevelSprite(*mound, s.level, s.population < 3 ? 1 : 0));
  }
  EXPECT_EQ(mound->healseBar->maxHealth, left1) << "the bar shows the new maximum";
}

TEST_F(SemidesertTest, ASpawnAtOrBelowTheHighestPopulationSeenKeepsTheLevelWhileTheSpriteFollowsHealth) {
  game::TermiteBase* mound = Mound();
  for (int i = 0; i < 4; ++i) mound->SpawnEnemy();
  ASSERT_EQ(mound->destruction.level, 1);
  ASSERT_EQ(mound->destruction.maxPopulation, 4);
  const int max = mound->maxHealth;
  // The population falls from 4 to 2 while the highest one seen stays 4. The two spawns that
  // follow therefore pass the threshold of 3 a second time and then equal the old peak, and
  // neither may count as growth.
  mound->SubtractPopulation();
  mound->SubtractPopulation();
  // Integer arithmetic, multiplied before dividing: a maximum of 40 gives 12, while 3 / 10 on its
  // own would be 0.
  mound->health = max * 3 / 10;  // 30 %: sprite 2 of 4
  for (int population : {3, 4}) {
    mound->SpawnEnemy();
    EXPECT_EQ(mound->basePopulation, population);
    EXPECT_EQ(mound->destruction.level, 1);
    EXPECT_EQ(mound->destruction.maxPopulation, 4);
    EXPECT_EQ(mound->health, max * 3 / 10) << "no rise, no heal";
    EXPECT_EQ(Shown(*mound), LevelSprite(*mound, 1, 2));
  }
}

TEST_F(SemidesertTest, ARestoredMoundShowsTheSpriteOfItsRestoredLevelAndHealthAndFindsItsQueen) {
  game::TermiteBase* mound = Mound();
  // Seven spawns pass both thresholds, at 3 and 6, and leave the population one above the last
  // rise.
  for (int i = 0; i < 7; ++i) mound->SpawnEnemy();
  ASSERT_EQ(mound->destruction.level, 2);
  // Assigning the field draws nothing by itself, so UpdateSprite is called to bring the renderer
  // to half health. That sprite differs from the one a full mound shows, which lets the restore be
  // told from a plain reset.
  mound->health = mound->maxHealth / 2;
  mound->UpdateSprite(false);
  const std::string shown = Shown(*mound);
  ASSERT_EQ(shown, LevelSprite(*mound, 2, 1));
  ASSERT_TRUE(mound->baseBoss.boss);
  // The index identifies the queen across the restore: a newly bred one would be a different
  // creature.
  const int queen = mound->baseBoss.boss->index;
  const std::string text = mound->Save();
  // The comparison covers the order of the keys as well as their presence.
  EXPECT_EQ(enemyrecords::Keys(text), (std::vector<std::string>{"enemyBase", "baseHiding", "destruction", "baseBoss"}));
  EXPECT_EQ(enemyrecords::Keys(enemyrecords::Member(text, "destruction")),
            (std::vector<std::string>{"level", "maxPopulation"}));

  // The second mound is made straight from the prefab while the first mound and its queen are
  // still alive, so the restored one has an existing queen to find. It receives its registry by
  // hand before Load runs.
  eng::GameObject* go = eng::Instantiate(registry->basesPrefabs[static_cast<std::size_t>(BaseTypes::TermiteBase)],
                                         mound->transform()->position());
  auto* back = go->GetComponent<game::TermiteBase>();
  ASSERT_NE(back, nullptr);
  back->dataManager = registry;
  // Guards the later comparison: if the template already showed the saved sprite, the test would
  // pass without Load doing anything.
  ASSERT_NE(Shown(*back), shown) << "the template shows its first level";
  back->Load(text);
  EXPECT_EQ(back->destruction.level, 2);
  EXPECT_EQ(back->destruction.maxPopulation, 7);
  EXPECT_EQ(back->health, mound->health) << "its own health, not a level's";
  EXPECT_EQ(back->maxHealth, mound->maxHealth);
  EXPECT_EQ(Shown(*back), shown);
  // Load came before the mound's first frame. Running that frame now shows that its start does not
  // overwrite the restored sprite or add to the population of 7.
  Frames(1);
  EXPECT_EQ(Shown(*back), shown) << "its first run draws the same";
  EXPECT_EQ(back->basePopulation, 7) << "a restored mound breeds nothing at its start";
  ASSERT_TRUE(back->baseBoss.boss);
  EXPECT_EQ(back->baseBoss.boss->index, queen) << "found, not bred again";
}

TEST_F(SemidesertTest, ATermiteHidingInItsMoundHealsItAndOnceItIsFullItsQueen) {
  // Placed directly rather than through Mound, because this test needs the termites and the queen
  // that the mound breeds with its template's own counts.
  auto* mound = Place<game::TermiteBase>(BaseTypes::TermiteBase);
  Frames(1);
  const auto termites = All<game::Termite>();
  ASSERT_GE(termites.size(), 2u);
  auto* queen = dynamic_cast<game::TermiteQueen*>(mound->baseBoss.boss.get());
  ASSERT_NE(queen, nullptr);
  EXPECT_FALSE(queen->gameObject()->activeSelf()) << "she waits inside";
  // A chance of 100 takes the luck out of the heal. The mound lacks 1 health and the queen 5: the
  // first termite fills the mound and leaves the queen at 5 missing, the second finds the mound
  // full and brings her to 4 missing.
  mound->healthRegenerateChance = 100;
  mound->health = mound->maxHealth - 1;
  game::EnemyFighting& fighter = *queen->fightingScript;
  fighter.health = fighter.maxHealth - 5;
  termites[0]->ReturnToBaseReached();
  EXPECT_EQ(mound->health, mound->maxHealth);
  EXPECT_EQ(fighter.health, fighter.maxHealth - 5);
  termites[1]->ReturnToBaseReached();
  EXPECT_EQ(fighter.health, fighter.maxHealth - 4);
}

// --- the scorpion nest -----------------------------------------------------------------------------------

TEST_F(SemidesertTest, AScorpionNestHidesItsBossUntilAHitTakesItToItsThresholdAndHerReturnHealsIt) {
  auto* nest = Place<game::ScorpionBase>(BaseTypes::ScorpionBase);
  // With the chance at 0, creatures hiding in the nest add no health by luck, so the final 14 can
  // be traced to the boss's return.
  nest->healthRegenerateChance = 0;
  Frames(1);
  auto* boss = dynamic_cast<game::ScorpionBoss*>(nest->baseBoss.boss.get());
  ASSERT_NE(boss, nullptr);
  EXPECT_FALSE(boss->gameObject()->activeSelf());
  EXPECT_EQ(boss->baseCache.get(), nest);
  // The threshold is half of 20, which is 10. The first hit takes 12 to 11 and she stays inside;
  // the second takes 11 to 9 and brings her out.
  nest->maxHealth = 20;
  nest->health = 12;
  nest->SubtractHealth(1);
  EXPECT_FALSE(boss->gameObject()->activeSelf()) << "11 of 20 is above its half";
  nest->SubtractHealth(2);
  ASSERT_TRUE(boss->gameObject()->activeSelf());
  // Waits up to 120 simulated seconds and stops as soon as she is inactive again. Her return adds
  // 20 / 4 = 5 to the 9 left.
  for (int s = 0; s < 120 && boss->gameObject()->activeSelf(); ++s) Seconds(1);
  EXPECT_FALSE(boss->gameObject()->activeSelf()) << "home again";
  EXPECT_EQ(nest->health, 14) << "9 and a quarter of 20";
}

// --- the camel spider ----------------------------------------------------------------------------------

TEST_F(SemidesertTest, ACamelSpiderComingHomeHealsAndStartsItsPatrolFromItsFirstPoint) {
  auto* nest = Place<game::CamelSpiderBase>(BaseTypes::CamelSpiderBase);
  Frames(1);
  const auto spiders = All<game::CamelSpider>();
  ASSERT_EQ(spiders.size(), 1u) << "one semi-boss per nest";
  game::CamelSpider* spider = spiders.front();
  EXPECT_EQ(spider->baseCache.get(), nest);
  EXPECT_FALSE(spider->EnterDungeonRaid());
  // Compares addresses: the spider must hand out its own anthill record, not a copy.
  EXPECT_EQ(spider->GetRaidDontEnterDungeon(), &spider->raidDontEnterDungeon);
  EXPECT_GT(spider->raidDontEnterDungeon.antsKilledToReturn, 0) << "the entry's anthill values";
  const int regain = spider->healthRegeneration;
  ASSERT_GT(regain, 0);
  nest->patrollingMovementShift.patrollingShiftType = game::PatrollingMovementShiftType::Default;
  // The nest lacks 3 more than one return gives back, so the full regeneration fits under the
  // maximum and exactly 3 stay missing.
  nest->health = nest->maxHealth - regain - 3;
  // Puts the patrol at its last point, so a value of 1 afterwards can only come from a restart,
  // not from counting on.
  spider->movement.patrolPoints = spider->movement.patrolPointsCount;
  spider->ReturnToBaseReached();
  EXPECT_EQ(nest->health, nest->maxHealth - 3);
  EXPECT_EQ(spider->movement.patrolPoints, 1) << "the first point of a fresh patrol";
  EXPECT_EQ(spider->action, Action::Move);
  const eng::Vector2 home = Flat(nest->transform());
  const float r = spider->movement.patrolRadius;
  // Each axis is checked on its own, so the target may lie in a square of half-width r around the
  // nest.
  EXPECT_LE(std::fabs(spider->target.x - home.x), r);
  EXPECT_LE(std::fabs(spider->target.y - home.y), r);
}

TEST_F(SemidesertTest, ACamelSpiderRaidingWithoutANestTakesNoNestLink) {
  auto* nest = Place<game::CamelSpiderBase>(BaseTypes::CamelSpiderBase, {-6, 4});
  eng::GameObject* go = registry->SpawnByType(EnemyType::CamelSpider, eng::Vector3{8, 8, 8});
  auto* spider = go->GetComponent<game::CamelSpider>();
  // The link to a real nest is set on purpose: baseCache has to stay empty because of
  // canRaidsWithoutBase, not because there was no nest to find. Both fields are set before the
  // first frame.
  spider->enemyBase = game::Link<game::IEnemyNest>::Of(nest);
  spider->canRaidsWithoutBase = true;
  Frames(2);
  EXPECT_FALSE(spider->baseCache);
}

// --- the scarab ------------------------------------------------------------------------------------------

bool OneOf(const std::vector<eng::Vector2>& places, eng::Vector2 p, float d = 0.01f) {
  // Compares per axis and strictly below d. An empty list matches nothing.
  return std::any_of(places.begin(), places.end(),
                     [&](eng::Vector2 q) { return std::fabs(q.x - p.x) < d && std::fabs(q.y - p.y) < d; });
}

TEST_F(SemidesertTest, AScarabWalksToAPlaceOfItsSpawnersListHidesThereAndReappearsAtAnother) {
  eng::GameObject* go = registry->SpawnByType(EnemyType::Scarab, eng::Vector3{8, -6, -6});
  auto* scarab = go->GetComponent<game::Scarab>();
  ASSERT_NE(scarab, nullptr);
  // The list is given before the first frame, in which the scarab takes it over as flat points and
  // picks its first target. Here z repeats y, so places holds the same points without z.
  scarab->pointsList = {{6, 9, 9}, {-7, -4, -4}, {9, -8, -8}};
  const std::vector<eng::Vector2> places = {{6, 9}, {-7, -4}, {9, -8}};
  Frames(1);
  EXPECT_EQ(scarab->movement.pointsList, places);
  ASSERT_TRUE(OneOf(places, scarab->target));
  // Every place is a target now and then.
  std::vector<eng::Vector2> targets;
  // Sixty draws over three places: if they were equally likely, missing one given place would have
  // a chance of (2/3)^60, far below one in a billion.
  for (int i = 0; i < 60; ++i) {
    scarab->movement.SetRandomTarget();
    if (!OneOf(targets, scarab->target)) targets.push_back(scarab->target);
  }
  EXPECT_EQ(targets.size(), places.size());

  // Fixes the destination so that the walk starts from a known target, then waits up to 120 half
  // seconds for it to hide.
  scarab->target = places[2];
  for (int s = 0; s < 120 && scarab->action != Action::Hide; ++s) Seconds(0.5f);
  ASSERT_EQ(scarab->action, Action::Hide) << "it hides where it arrived";
  EXPECT_TRUE(OneOf(places, Flat(scarab->transform())));
  for (int s = 0; s < 60 && scarab->action == Action::Hide; ++s) Seconds(0.5f);
  EXPECT_NE(scarab->action, Action::Hide);
  // The tolerance is wider here because the loop looks once per half second, and the scarab may
  // already have walked a little since it came out.
  EXPECT_TRUE(OneOf(places, Flat(scarab->transform()), 0.5f)) << "it comes out at a place of its list";
  EXPECT_TRUE(OneOf(places, scarab->target));
}

// One case: whether the scarab raids without a nest, and how many times its spawner's count must
// then go down.
struct ScarabDeath {
  bool raidsWithoutBase;
  int subtracted;
};

class ScarabDeathAtItsSpawner : public SemidesertTest, public ::testing::WithParamInterface<ScarabDeath> {};

TEST_P(ScarabDeathAtItsSpawner, ItsDeathLowersTheScarabSpawnersCountUnlessItRaidsWithoutANest) {
  auto* generators = eng::GameObject::Create("generators")->AddComponent<GeneratorsFake>();
  // Indexing the map creates the entry. The beetle's entry is there so that a death booked to the
  // wrong spawner shows up as a non-zero count.
  generators->spawners[EnemyType::Scarab];
  generators->spawners[EnemyType::DarklingBeetle];
  hub->services.enemyGenerators = generators;
  eng::GameObject* go = registry->SpawnByType(EnemyType::Scarab, eng::Vector3{4, 2, 2});
  auto* scarab = go->GetComponent<game::Scarab>();
  // Set before the frames run, so the scarab starts with the case's value.
  scarab->canRaidsWithoutBase = GetParam().raidsWithoutBase;
  scarab->pointsList = {{6, 9, 9}, {-7, -4, -4}};
  Frames(2);
  static_cast<game::IDeath&>(*scarab).Death();
  EXPECT_EQ(generators->spawners[EnemyType::Scarab].subtracted, GetParam().subtracted);
  EXPECT_EQ(generators->spawners[EnemyType::DarklingBeetle].subtracted, 0);
  // Leaving the registry does not depend on the flag: it is expected in both cases, also when no
  // spawner is told.
  EXPECT_FALSE(registry->HasEnemy(go));
}

INSTANTIATE_TEST_SUITE_P(Roamers, ScarabDeathAtItsSpawner,
                         ::testing::Values(ScarabDeath{false, 1}, ScarabDeath{true, 0}));

// --- saving ----------------------------------------------------------------------------------------------

struct ServedKind {
  // The nest selects the class that must come back, and the kind selects the prefab and the
  // enemyType the record must keep.
  BaseTypes nest;
  EnemyType kind;
};

class KindsOfOneClass : public SemidesertTest, public ::testing::WithParamInterface<ServedKind> {};

TEST_P(KindsOfOneClass, ASecondKindIsSavedAsItsClasssRecordAndRestoredIntoThatClass) {
  const ServedKind c = GetParam();
  eng::GameObject* nestObject = registry->SpawnByType(c.nest, {6, 4, 0});
  ASSERT_NE(nestObject, nullptr);
  auto* nest = nestObject->GetComponent<game::EnemyBase>();
  nest->populated = true;
  Frames(1);
  // Both nest classes hold their own enemySpawn, so the pointer is taken from whichever component
  // the object has. Null means a nest type this test does not know.
  game::ChanceSpawn* spawn = nullptr;
  if (auto* s = nestObject->GetComponent<game::ScorpionBase>()) spawn = &s->enemySpawn;
  if (auto* t = nestObject->GetComponent<game::TermiteBase>()) spawn = &t->enemySpawn;
  ASSERT_NE(spawn, nullptr);
  // Asks for the kind by name, so the case does not depend on which one the nest would draw by
  // chance.
  eng::GameObject* go = spawn->SpawnEnemy(c.kind);
  auto* raider = go ? go->GetComponent<game::EnemyWithRaid>() : nullptr;
  ASSERT_NE(raider, nullptr);
  // Lets the raider take up an action and a target of its own, so that the comparison after the
  // restore has something to compare.
  Seconds(3);
  auto* saving = go->GetComponent<game::ISaveble>();
  ASSERT_NE(saving, nullptr);
  const std::string text = saving->Save();
  EXPECT_EQ(enemyrecords::Keys(text), (std::vector<std::string>{"enemy", "movement"}));
  // Copied now because the original keeps running in the frame after the restore and could have
  // changed its action or target by then.
  const game::Action action = raider->action;
  const eng::Vector2 target = raider->target;

  eng::GameObject* back = eng::Instantiate(registry->enemiesPrefabs[static_cast<std::size_t>(c.kind)],
                                           raider->transform()->position());
  back->GetComponent<game::ISaveble>()->Load(text);
  Frames(1);
  const bool sameClass = c.nest == BaseTypes::ScorpionBase ? back->GetComponent<game::Scorpion>() != nullptr
                                                           : back->GetComponent<game::Termite>() != nullptr;
  EXPECT_TRUE(sameClass);
  auto* restored = back->GetComponent<game::EnemyWithRaid>();
  EXPECT_EQ(restored->enemyType, c.kind);
  EXPECT_EQ(restored->index, raider->index);
  // The link must resolve to the same living nest, so the nest has to stay in the scene until the
  // restored raider has loaded and run.
  EXPECT_EQ(restored->enemyBase.component(), nest);
  EXPECT_EQ(restored->action, action);
  EXPECT_EQ(restored->target, target);
}

INSTANTIATE_TEST_SUITE_P(Records, KindsOfOneClass,
                         ::testing::Values(ServedKind{BaseTypes::ScorpionBase, EnemyType::ScorpionBlack},
                                           ServedKind{BaseTypes::ScorpionBase, EnemyType::ScorpionBrown},
                                           ServedKind{BaseTypes::TermiteBase, EnemyType::TermiteWhite},
                                           ServedKind{BaseTypes::TermiteBase, EnemyType::TermiteBrown}));

// Writes default-constructed records, so no scene or registry is needed. The expected lists fix
// the order too: the scorpion nest starts with baseHiding, the termite mound with enemyBase.
TEST(SemidesertRecords, EachRecordKeepsItsKeysInOrder) {
  using Keys = std::vector<std::string>;
  const Keys creature{"enemy", "movement"};
  const std::vector<std::pair<std::string, Keys>> cases = {
      {eng::json::Write(game::DB::ScorpionBaseDB{}), {"baseHiding", "enemyBase", "baseBoss"}},
      {eng::json::Write(game::DB::TermiteBaseDB{}), {"enemyBase", "baseHiding", "destruction", "baseBoss"}},
      {eng::json::Write(game::DB::CamelSpiderBaseDB{}), {"enemyBase"}},
      {eng::json::Write(game::DB::ScorpionDB{}), creature},
      {eng::json::Write(game::DB::ScorpionBossDB{}), creature},
      {eng::json::Write(game::DB::TermiteDB{}), creature},
      {eng::json::Write(game::DB::TermiteQueenDB{}), creature},
      {eng::json::Write(game::DB::CamelSpiderDB{}), {"enemy", "movement", "raidDontEnterDungeon"}},
      {eng::json::Write(game::DB::ScarabDB{}), creature},
  };
  for (const auto& [text, keys] : cases) EXPECT_EQ(enemyrecords::Keys(text), keys) << text;
  // The bosses keep the plain enemy record, the raiders and the scarab the raider's.
  for (const std::string& text : {eng::json::Write(game::DB::ScorpionBossDB{}), eng::json::Write(game::DB::TermiteQueenDB{})})
    EXPECT_EQ(enemyrecords::Keys(enemyrecords::Member(text, "enemy")).front(), "updateTime");
  // The first key of the inner record tells the two shapes apart: a raider's record starts with a
  // nested enemy, while a plain one starts directly with updateTime.
  for (const std::string& text : {eng::json::Write(game::DB::ScorpionDB{}), eng::json::Write(game::DB::CamelSpiderDB{}),
                                  eng::json::Write(game::DB::ScarabDB{})})
    EXPECT_EQ(enemyrecords::Keys(enemyrecords::Member(text, "enemy")).front(), "enemy");
}

TEST_F(SemidesertTest, ACamelSpiderAndItsNestComeBackFromTheirRecords) {
  auto* nest = Place<game::CamelSpiderBase>(BaseTypes::CamelSpiderBase);
  Frames(1);
  game::CamelSpider* spider = All<game::CamelSpider>().front();
  Seconds(3);
  nest->health = nest->maxHealth - 7;
  // Recognisable values are written in just before saving, so finding them in the restored spider
  // shows that they came from the record.
  spider->raidDontEnterDungeon.anthillTimeLeft = 7.5f;
  spider->raidDontEnterDungeon.pathIdx = 2;
  const std::string nestText = nest->Save(), spiderText = spider->Save();

  eng::GameObject* nestBack = eng::Instantiate(registry->basesPrefabs[static_cast<std::size_t>(BaseTypes::CamelSpiderBase)],
                                               nest->transform()->position());
  nestBack->GetComponent<game::CamelSpiderBase>()->Load(nestText);
  EXPECT_EQ(nestBack->GetComponent<game::CamelSpiderBase>()->health, nest->health);
  eng::GameObject* back = eng::Instantiate(registry->enemiesPrefabs[static_cast<std::size_t>(EnemyType::CamelSpider)],
                                           spider->transform()->position());
  auto* restored = back->GetComponent<game::CamelSpider>();
  // No frame runs between Load and the checks, so the original's patrol has not moved on and its
  // second record can be compared letter by letter with the first.
  restored->Load(spiderText);
  EXPECT_EQ(restored->raidDontEnterDungeon.anthillTimeLeft, 7.5f);
  EXPECT_EQ(restored->raidDontEnterDungeon.pathIdx, 2);
  EXPECT_EQ(restored->movement.patrolPoints, spider->movement.patrolPoints);
  EXPECT_EQ(restored->Save(), spiderText);
}

// --- the mound's own entry values ----------------------------------------------------------------------------

TEST(SemidesertFileCheck, AMoundsLevelsAreCheckedAndTheFirstFaultNamed) {
  const game::SpeciesKind* mound = game::FindSpecies("TermiteBase");
  ASSERT_NE(mound, nullptr);
  ASSERT_NE(mound->check, nullptr);
  // A valid level used as a building block: the cases below vary the number of levels or add one
  // broken level to it.
  const std::string level = R"({"health": 40, "sprites": ["a", "b"]})";
  // A level's fault is reported with its index from 0, so the empty sprites of the second level
  // are named as levels[1]. In the last case three levels need at least three places, and 2 is too
  // few.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"maxMobCount": 9, "levels": [)" + level + "," + level + "," + level + "]}", ""},
      {R"({"maxMobCount": 9})", "levels is empty: the mound has nothing to grow through"},
      {R"({"maxMobCount": 9, "levels": [{"health": 0, "sprites": ["a"]}]})", "levels[0].health is 0, below 1"},
      {R"({"maxMobCount": 9, "levels": [)" + level + R"(, {"health": 30, "sprites": []}]})",
       "levels[1].sprites is empty"},
      {R"({"maxMobCount": 2, "levels": [)" + level + "," + level + "," + level + "]}",
       "maxMobCount 2 is below the 3 levels"},
  };
  for (const auto& [text, fault] : cases) {
    eng::json::Json entry;
    ASSERT_TRUE(eng::json::Parse(text, entry)) << text;
    EXPECT_EQ(mound->check(entry), fault) << text;
  }
  eng::json::Json wrong;
  ASSERT_TRUE(eng::json::Parse(R"({"levels": 5})", wrong));
  // Searching backwards from position 0 can only match at the start, so this tests a prefix and
  // leaves the rest of the message open. The text is valid JSON; it is the type of levels that is
  // wrong.
  EXPECT_EQ(mound->check(wrong).rfind("levels do not read", 0), 0u) << mound->check(wrong);
}

TEST_F(SemidesertTest, TheAuthoredTemplatesCarryTheirEntrysValues) {
  auto* scorpions = Place<game::ScorpionBase>(BaseTypes::ScorpionBase);
  EXPECT_EQ(scorpions->GetBaseEnemiesTypes(),
            (std::vector<EnemyType>{EnemyType::ScorpionBrown, EnemyType::ScorpionBlack, EnemyType::ScorpionBoss}));
  // Each nest gets a place of its own, away from the one before. The type lists are compared in
  // order, with the boss last.
  auto* mound = Place<game::TermiteBase>(BaseTypes::TermiteBase, {-6, 4});
  EXPECT_EQ(mound->GetBaseEnemiesTypes(),
            (std::vector<EnemyType>{EnemyType::TermiteBrown, EnemyType::TermiteWhite, EnemyType::TermitesQueen}));
  EXPECT_FALSE(mound->destruction.levels.empty());
  auto* camel = Place<game::CamelSpiderBase>(BaseTypes::CamelSpiderBase, {0, 8});
  EXPECT_EQ(camel->GetBaseEnemiesTypes(), (std::vector<EnemyType>{EnemyType::CamelSpider}));
  auto* scarab = registry->SpawnByType(EnemyType::Scarab, eng::Vector3{3, 3, 3})->GetComponent<game::Scarab>();
  ASSERT_NE(scarab, nullptr);
  EXPECT_EQ(scarab->checkPosition.type, -1);
}

}  // namespace
}  // namespace speciestest
