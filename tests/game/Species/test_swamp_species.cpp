// The swamp's species from their authored templates: the nests' raid roads
// round the flycatchers, the cockroach boss, the moose flies and cockroaches
// healing their nests, the brown spider without and with its stump, the
// mosquito's crossing and death at its spawner, and the species records.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Random.h"
#include "game/DataBank/DataSet.h"
#include "game/FightSystem/EnemyFighting.h"
#include "game/Utils/RaidStrategy.h"
#include "tests/game/Enemies/RecordKeys.h"
#include "tests/game/Species/SpeciesFixture.h"
#include "tests/game/Species/SwampFixture.h"
#include "tests/game/Support/EngineFixture.h"

namespace swamptest {
namespace {

using game::Action;
using game::BaseTypes;
using game::EnemyType;

float Distance(eng::Vector2 a, eng::Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The smallest distance of the path's points before its last from any of
// the centres.
float Closest(const std::vector<eng::Vector2>& path, const std::vector<eng::Vector2>& centres) {
  // With no centres, or a path of fewer than two points, the huge start value comes back and would
  // pass a lower bound unnoticed; the road test therefore asserts the path's length first.
  float closest = 1e9f;
  // Written as i + 1 < size because size() is unsigned: size() - 1 on an empty path would wrap
  // round to a huge number.
  for (std::size_t i = 0; i + 1 < path.size(); ++i)
    for (const eng::Vector2& c : centres) closest = std::min(closest, Distance(path[i], c));
  return closest;
}

// --- the raid roads ------------------------------------------------------------------------------------

struct SwampNest {
  // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  BaseTypes kind;
  // The nest's raid road and record once it is placed on the map.
  std::function<game::EnemyBase*(SwampTest&, eng::Vector2)> place;
};

// Runs each road test once for every nest kind listed in the Nests suite below.
class SwampNestRoad : public SwampTest, public ::testing::WithParamInterface<SwampNest> {
 protected:
  game::EnemyBase* PlaceIt(eng::Vector2 at) { return GetParam().place(*this, at); }
};

// Place needs the nest's class at compile time, while a test parameter is a run-time value; the
// lambda ties the two together. It captures the kind by value because it is called long after this
// function has returned.
template <class N>
SwampNest Nest(const char* name, BaseTypes kind) {
  return {name, kind, [kind](SwampTest& t, eng::Vector2 at) -> game::EnemyBase* { return t.Place<N>(kind, at); }};
}

TEST_P(SwampNestRoad, ANewNestsRoadKeepsClearOfEveryFlycatcherAndEndsAtTheAnthill) {
  // Flycatchers right on the straight road from the nest to the anthill.
  const std::vector<eng::Vector2> flycatchers = {{12, 0}, {6, 0.3f}, {3, -0.2f}};
  // The fake hands these centres to the planner with a radius of 1.2 and counts how often it is
  // asked.
  FlycatchersFake* source = Flycatchers(flycatchers, 1.2f);
  // The nest stands on the line y = 0 that leads to the anthill at (0, 0), so a straight road
  // would pass through the flycatcher at (12, 0) and within 0.3 of the other two.
  game::EnemyBase* nest = PlaceIt({18, 0});
  ASSERT_NE(nest, nullptr);
  // The road is planned in the nest's first frame, so the path may be read only after it.
  Frames(1);
  const std::vector<eng::Vector2>& path = nest->raidPointsList;
  ASSERT_GE(path.size(), 3u);
  EXPECT_EQ(source->asked, 1) << "planned once";
  EXPECT_EQ(path.back(), (eng::Vector2{0, 0}));
  EXPECT_GE(Closest(path, flycatchers), 1.2f);
  // Without the flycatchers the same road would have run through them.
  eng::Random::InitState(3);
  // The counter-check: the planner without flycatchers, from the same start and with a fixed seed
  // so that the result doesn't change from run to run. If this road kept clear too, the check
  // above would prove nothing.
  const std::vector<eng::Vector2> plain = game::RaidStrategy::GeneratePathEnemyRaid({18, 0, 0});
  EXPECT_LT(Closest(plain, flycatchers), 1.2f) << "the fixture puts flycatchers on the road";
}

TEST_P(SwampNestRoad, WithoutFlycatchersTheRoadIsThePlainOneToTheAnthill) {
  // The level's set-up binds no flycatcher source on a map without them.
  game::EnemyBase* nest = PlaceIt({-14, 9});
  ASSERT_NE(nest, nullptr);
  Frames(1);
  eng::Random::InitState(5);
  // The nest planned its road before this seed was set, so the points in between need not match;
  // only their number and the end at the anthill are compared.
  const std::vector<eng::Vector2> plain = game::RaidStrategy::GeneratePathEnemyRaid({-14, 9, 9});
  ASSERT_EQ(nest->raidPointsList.size(), plain.size());
  EXPECT_EQ(nest->raidPointsList.back(), (eng::Vector2{0, 0}));
}

TEST_P(SwampNestRoad, ARestoredNestKeepsItsSavedRoadAndPlansNoNewOne) {
  game::EnemyBase* nest = PlaceIt({-15, -6});
  ASSERT_NE(nest, nullptr);
  Frames(1);
  // A copy, not a reference, because the nest that owns the list is destroyed before the
  // comparison.
  const std::vector<eng::Vector2> saved = nest->raidPointsList;
  ASSERT_GE(saved.size(), 2u);
  // EnemyBase is not used to save; the cast goes across to the ISaveble side of the same object.
  const std::string text = dynamic_cast<game::ISaveble*>(nest)->Save();
  const eng::Vector3 at = nest->transform()->position();
  eng::Destroy(nest->gameObject());
  Frames(1);

  // Flycatchers have grown on the saved road since.
  FlycatchersFake* source = Flycatchers({saved[0], saved[1]}, 2);
  // Built straight from the template so that Load comes before the first frame, which is when a
  // nest without a road would plan one. Loading after that frame would be too late to show that
  // the saved road prevents it.
  eng::GameObject* go = eng::Instantiate(registry->basesPrefabs[static_cast<std::size_t>(GetParam().kind)], at);
  auto* back = go->GetComponent<game::EnemyBase>();
  back->dataManager = registry;
  dynamic_cast<game::ISaveble*>(back)->Load(text);
  Frames(1);
  EXPECT_EQ(back->raidPointsList, saved);
  // The flycatchers sit on the first two saved points with a radius of 2, so a replanned road
  // would have to differ; the count shows in addition that the source wasn't even consulted.
  EXPECT_EQ(source->asked, 0);
}

INSTANTIATE_TEST_SUITE_P(Nests, SwampNestRoad,
                         ::testing::Values(Nest<game::MooseFlyBase>("MooseFlyBase", BaseTypes::MooseFlySkull),
                                           Nest<game::CockroachBase>("CockroachBase", BaseTypes::CockroachNest),
                                           Nest<game::BrownSpiderBase>("BrownSpiderBase",
                                                                       BaseTypes::BrownSpidersStump)),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the cockroach nest and the moose fly skull -------------------------------------------------------------

TEST_F(SwampTest, ACockroachBossWaitsInsideLeavesAtHalfHealthAndHerReturnHealsAQuarter) {
  auto* nest = Place<game::CockroachBase>(BaseTypes::CockroachNest);
  nest->healthRegenerateChance = 0;  // only the boss heals here
  Frames(2);
  // The nest holds its boss through a more general type; the cast also checks that the right class
  // was bred.
  auto* boss = dynamic_cast<game::CockroachBoss*>(nest->baseBoss.boss.get());
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->enemyType, EnemyType::CockroachBoss);
  EXPECT_FALSE(boss->gameObject()->activeSelf()) << "a new boss waits inside";
  // Small round numbers make the limits easy to follow: half of 20 is 10, so 12 - 1 = 11 keeps her
  // inside and 11 - 2 = 9 sends her out.
  nest->maxHealth = 20;
  nest->health = 12;
  nest->SubtractHealth(1);
  EXPECT_FALSE(boss->gameObject()->activeSelf()) << "11 of 20 is above her half";
  nest->SubtractHealth(2);
  ASSERT_TRUE(boss->gameObject()->activeSelf());
  bool walkedHome = false;
  // Ends as soon as she is inactive again, which means she is back inside, and gives up after 120
  // seconds of game time. Her action is sampled once a second, so the walk home has to last long
  // enough to be seen at one of those moments.
  for (int s = 0; s < 120 && boss->gameObject()->activeSelf(); ++s) {
    Seconds(1);
    walkedHome = walkedHome || boss->action == Action::ReturnToBase;
  }
  EXPECT_TRUE(walkedHome);
  EXPECT_FALSE(boss->gameObject()->activeSelf());
  // 9 + 20 / 4 = 14. The nest's own chance of healing is 0, so nothing else can add to it.
  EXPECT_EQ(nest->health, 14) << "9 of 20 and a quarter of 20";
}

TEST_F(SwampTest, HidingCockroachesHealTheirNestThenTheBossAndMooseFliesOnlyTheirNest) {
  auto* cockroaches = Place<game::CockroachBase>(BaseTypes::CockroachNest, {6, 4});
  auto* skull = Place<game::MooseFlyBase>(BaseTypes::MooseFlySkull, {-8, 5});
  Frames(2);
  auto* boss = dynamic_cast<game::CockroachBoss*>(cockroaches->baseBoss.boss.get());
  ASSERT_NE(boss, nullptr);
  // Each nest's creatures are picked out by the nest they hold, since both nests stand in the same
  // level. Two of each are needed: one to fill its nest and one to come home to a full nest.
  std::vector<game::Cockroach*> roaches;
  std::vector<game::MooseFly*> flies;
  for (auto* c : All<game::Cockroach>())
    if (c->baseCache.get() == cockroaches) roaches.push_back(c);
  for (auto* f : All<game::MooseFly>())
    if (f->baseCache.get() == skull) flies.push_back(f);
  ASSERT_GE(roaches.size(), 2u);
  ASSERT_GE(flies.size(), 2u);

  // A chance of 100 makes every return heal, so the counts below don't depend on luck.
  cockroaches->healthRegenerateChance = 100;
  skull->healthRegenerateChance = 100;
  // One point below full, so the first return fills the nest and the second finds no room left in
  // it.
  cockroaches->health = cockroaches->maxHealth - 1;
  skull->health = skull->maxHealth - 1;
  game::EnemyFighting& bossFighter = *boss->fightingScript;
  bossFighter.health = bossFighter.maxHealth - 5;
  // Called directly instead of waiting for a walk home, so that the order of the returns is
  // certain.
  roaches[0]->ReturnToBaseReached();
  flies[0]->ReturnToBaseReached();
  EXPECT_EQ(cockroaches->health, cockroaches->maxHealth);
  EXPECT_EQ(skull->health, skull->maxHealth);
  // The first cockroach's point went to the nest alone; the boss is still 5 short.
  EXPECT_EQ(bossFighter.health, bossFighter.maxHealth - 5);
  roaches[1]->ReturnToBaseReached();
  flies[1]->ReturnToBaseReached();
  EXPECT_EQ(bossFighter.health, bossFighter.maxHealth - 4) << "a full nest heals its boss";
  // The skull has no boss to pass the point on to, and its own health must not go above the
  // maximum.
  EXPECT_EQ(skull->health, skull->maxHealth);
  EXPECT_EQ(skull->hiding.hideEnemiesList.size(), 2u);
  EXPECT_TRUE(skull->GetEnemiesOnBase() == nullptr) << "the skull draws no figures";
}

TEST_F(SwampTest, EachNestBreedsItsOwnKinds) {
  auto* skull = Place<game::MooseFlyBase>(BaseTypes::MooseFlySkull, {6, 4});
  auto* cockroaches = Place<game::CockroachBase>(BaseTypes::CockroachNest, {-8, 5});
  auto* stump = Place<game::BrownSpiderBase>(BaseTypes::BrownSpidersStump, {3, -9});
  Frames(1);
  using Kinds = std::vector<EnemyType>;
  // The kinds are compared in order, for this nest and the two below.
  EXPECT_EQ(skull->GetBaseEnemiesTypes(), (Kinds{EnemyType::MooseFly, EnemyType::MooseFlyScout}));
  EXPECT_EQ(cockroaches->GetBaseEnemiesTypes(),
            (Kinds{EnemyType::Cockroach, EnemyType::CockroachThief, EnemyType::CockroachBoss}));
  EXPECT_EQ(stump->GetBaseEnemiesTypes(), (Kinds{EnemyType::BrownSpider}));
  // Every kind a nest breeds comes out as its species' class.
  for (EnemyType kind : {EnemyType::MooseFly, EnemyType::MooseFlyScout})
    EXPECT_NE(skull->enemySpawn.SpawnEnemy(kind)->GetComponent<game::MooseFly>(), nullptr);
  // Asking for a kind by name passes by the chance that otherwise picks between the first and
  // second kind.
  for (EnemyType kind : {EnemyType::Cockroach, EnemyType::CockroachThief})
    EXPECT_NE(cockroaches->enemySpawn.SpawnEnemy(kind)->GetComponent<game::Cockroach>(), nullptr);
  // The stump's one spider is all it holds, however long it waits.
  Seconds(300);
  // After 300 seconds the count is still one, so neither waiting nor the frames in between breed a
  // second spider.
  EXPECT_EQ(All<game::BrownSpider>().size(), 1u);
  EXPECT_EQ(stump->basePopulation, 1);
}

// --- the brown spider -----------------------------------------------------------------------------------

struct SpiderNest {
  // The flag put on the spider, and whether it is then expected to hold the stump as its nest.
  bool raidsWithoutBase;
  bool takesNest;
};

class BrownSpiderNest : public SwampTest, public ::testing::WithParamInterface<SpiderNest> {};

TEST_P(BrownSpiderNest, ItTakesItsStumpOnlyWhenItHasOne) {
  auto* stump = Place<game::BrownSpiderBase>(BaseTypes::BrownSpidersStump);
  eng::GameObject* go = stump->enemySpawn.SpawnEnemy();
  ASSERT_NE(go, nullptr);
  auto* spider = go->GetComponent<game::BrownSpider>();
  ASSERT_NE(spider, nullptr);
  // Must be set before the first frames, as the spider looks for its nest in them and the flag
  // decides whether it takes one.
  spider->canRaidsWithoutBase = GetParam().raidsWithoutBase;
  gametest::Errors errors;
  Frames(2);
  EXPECT_EQ(spider->baseCache.get() == stump, GetParam().takesNest);
  // Together with the line above this leaves just two outcomes, the stump or no nest; a spider
  // holding some other nest would fail.
  EXPECT_EQ(spider->baseCache.get() == nullptr, !GetParam().takesNest);
  EXPECT_FALSE(spider->EnterDungeonRaid()) << "it never goes underground";
  // In the case without a nest this runs with an empty baseCache. The loop below then shows that
  // it got through without writing a line of its own.
  spider->ReturnToBaseReached();
  // The level has no configured difficulty factors; that line is the nest's.
  for (const std::string& line : errors.lines) EXPECT_NE(line.find("difficultyFactor"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Spiders, BrownSpiderNest,
                         ::testing::Values(SpiderNest{false, true}, SpiderNest{true, false}));

TEST_F(SwampTest, ABrownSpiderHomeFromItsRaidHealsAndStartsItsPatrolAfresh) {
  auto* stump = Place<game::BrownSpiderBase>(BaseTypes::BrownSpidersStump);
  Frames(2);
  // Stops the test before front() is called on an empty list.
  ASSERT_EQ(All<game::BrownSpider>().size(), 1u);
  game::BrownSpider* spider = All<game::BrownSpider>().front();
  EXPECT_EQ(spider->baseCache.get(), stump);
  // Put past the first point, so that the reset to 1 can be seen.
  spider->movement.patrolPoints = 2;
  // The nest lacks 20 and the spider 15, which leaves room for the healing: the sums below hold
  // only while healthRegeneration is no more than 15, or the maximum would cut them short.
  stump->health = stump->maxHealth - 20;
  game::EnemyFighting& fighter = *spider->fightingScript;
  fighter.health = fighter.maxHealth - 15;
  spider->ReturnToBaseReached();
  EXPECT_EQ(spider->movement.patrolPoints, 1) << "its patrol starts again from its first point";
  EXPECT_EQ(spider->action, Action::Move);
  EXPECT_EQ(stump->health, stump->maxHealth - 20 + spider->healthRegeneration);
  EXPECT_EQ(fighter.health, fighter.maxHealth - 15 + spider->healthRegeneration);
  // Were the regeneration 0, the two healing checks above would pass without any healing.
  EXPECT_GT(spider->healthRegeneration, 0) << "the template's anthill values";
  EXPECT_GT(spider->raidDontEnterDungeon.antsKilledToReturn, 0);
}

// --- the mosquito ---------------------------------------------------------------------------------------

struct MosquitoDeath {
  // Whether the mosquito raids without a nest, and by how much its spawner's count must then have
  // been lowered.
  bool raidsWithoutBase;
  int subtracted;
};

class MosquitoDies : public SwampTest, public ::testing::WithParamInterface<MosquitoDeath> {};

TEST_P(MosquitoDies, ItsDeathLowersItsSpawnersCountUnlessItRaidsWithoutANest) {
  auto* generators = eng::GameObject::Create("generators")->AddComponent<speciestest::GeneratorsFake>();
  // Indexing alone is the point here: it makes an entry for the kind, so the death finds a spawner
  // to report to. The second kind is there to show that it stays untouched.
  generators->spawners[EnemyType::Mosquito];
  generators->spawners[EnemyType::DarklingBeetle];
  hub->services.enemyGenerators = generators;
  eng::GameObject* go = registry->SpawnByType(EnemyType::Mosquito, eng::Vector3{10, 2, 2});
  auto* mosquito = go->GetComponent<game::Mosquito>();
  ASSERT_NE(mosquito, nullptr);
  mosquito->canRaidsWithoutBase = GetParam().raidsWithoutBase;
  mosquito->pointsList = {{-31, 8, 8}, {31, 5, 5}};
  Frames(2);
  // Death is reached through the IDeath interface, the way a caller that knows nothing of
  // mosquitoes would call it.
  static_cast<game::IDeath&>(*mosquito).Death();
  EXPECT_EQ(generators->spawners[EnemyType::Mosquito].subtracted, GetParam().subtracted);
  EXPECT_EQ(generators->spawners[EnemyType::DarklingBeetle].subtracted, 0);
  // The object pointer serves only as a key here; the dead mosquito must be gone from the
  // registry's list.
  EXPECT_FALSE(registry->HasEnemy(go));
}

INSTANTIATE_TEST_SUITE_P(Roamers, MosquitoDies,
                         ::testing::Values(MosquitoDeath{false, 1}, MosquitoDeath{true, 0}));

// The x a mosquito starts at and the corner it must then head for.
struct Crossing {
  float x;
  eng::Vector2 target;
};

class MosquitoCrossing : public SwampTest, public ::testing::WithParamInterface<Crossing> {};

TEST_P(MosquitoCrossing, ItHeadsForTheFarLowerCorner) {
  eng::GameObject* go = registry->SpawnByType(EnemyType::Mosquito, eng::Vector3{GetParam().x, 3, 3});
  auto* mosquito = go->GetComponent<game::Mosquito>();
  mosquito->pointsList = {{-29, 8, 8}};
  // The target is chosen in the first frame, from the side the mosquito stands on.
  Frames(1);
  EXPECT_EQ(mosquito->target, GetParam().target);
}

// From x = 5 it goes to the left corner and from x = -5 to the right one. The middle, x = 0,
// counts as the left side and so also goes right. The start height of 3 has no say: the target's y
// is -30 in each case.
INSTANTIATE_TEST_SUITE_P(Sides, MosquitoCrossing,
                         ::testing::Values(Crossing{5, {-30, -30}}, Crossing{-5, {30, -30}},
                                           Crossing{0, {30, -30}}));

// --- saving -----------------------------------------------------------------------------------------------

struct SharedClass {
  // A kind that shares its class with another kind: how to spawn it, how to recognise its class,
  // and how to reach the nest it holds.
  const char* name;
  BaseTypes nestKind;
  EnemyType kind;
  // The kind's class on the object, or null.
  std::function<game::Enemy*(eng::GameObject&)> species;
  // The nest is kept in the concrete class, so the table's functions cast down without a check.
  // They may be called only on a creature that species has already recognised.
  std::function<game::EnemyBase*(game::Enemy&)> nestOf;
};

class SharedClassRecord : public SwampTest, public ::testing::WithParamInterface<SharedClass> {};

TEST_P(SharedClassRecord, TheSecondKindIsSavedAsItsClasssRecordAndRestoredIntoThatClass) {
  const SharedClass c = GetParam();
  // The registry is used in place of Place<T>, because the nest's class is known here only through
  // the table.
  auto* nest = registry->SpawnByType(c.nestKind, {6, 4, 4})->GetComponent<game::EnemyBase>();
  nest->populated = true;
  Frames(1);
  // A nest breeds its second kind by chance; ask its spawn part outright.
  eng::GameObject* go = nullptr;
  // One of the two casts fits and the other gives null. A new row with another nest class needs
  // its own branch here, or go stays null and the assertion below stops the test.
  if (auto* skull = dynamic_cast<game::MooseFlyBase*>(nest)) go = skull->enemySpawn.SpawnEnemy(c.kind);
  if (auto* roaches = dynamic_cast<game::CockroachBase*>(nest)) go = roaches->enemySpawn.SpawnEnemy(c.kind);
  ASSERT_NE(go, nullptr);
  game::Enemy* creature = c.species(*go);
  ASSERT_NE(creature, nullptr);
  // Gives the creature time to get under way, so that the record holds a state in the middle of
  // things and not just the starting one.
  Seconds(3);
  const std::string text = dynamic_cast<game::ISaveble*>(creature)->Save();
  EXPECT_EQ(enemyrecords::Keys(text), (std::vector<std::string>{"enemy", "movement"}));
  // Kept as copies, since the original goes on living through the next frame and may change its
  // action or target there.
  const game::Action action = creature->action;
  const eng::Vector2 target = creature->target;

  eng::GameObject* again =
      eng::Instantiate(registry->enemiesPrefabs[static_cast<std::size_t>(c.kind)], creature->transform()->position());
  game::Enemy* back = c.species(*again);
  ASSERT_NE(back, nullptr);
  // Load must come before the first frame, so that this frame goes on from the record and doesn't
  // start the creature anew.
  dynamic_cast<game::ISaveble*>(back)->Load(text);
  Frames(1);
  EXPECT_EQ(back->enemyType, c.kind);
  // Both creatures exist at this point and share one index; the restored one must not have been
  // given a new number.
  EXPECT_EQ(back->index, creature->index);
  EXPECT_EQ(c.nestOf(*back), nest);
  EXPECT_EQ(back->action, action);
  EXPECT_EQ(back->target, target) << "a restored creature goes on where it was";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SharedClassRecord,
    ::testing::Values(
        SharedClass{"CockroachThief", BaseTypes::CockroachNest, EnemyType::CockroachThief,
                    [](eng::GameObject& go) -> game::Enemy* { return go.GetComponent<game::Cockroach>(); },
                    [](game::Enemy& e) -> game::EnemyBase* { return static_cast<game::Cockroach&>(e).baseCache.get(); }},
        SharedClass{"MooseFlyScout", BaseTypes::MooseFlySkull, EnemyType::MooseFlyScout,
                    [](eng::GameObject& go) -> game::Enemy* { return go.GetComponent<game::MooseFly>(); },
                    [](game::Enemy& e) -> game::EnemyBase* { return static_cast<game::MooseFly&>(e).baseCache.get(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SwampRecords, EachSwampRecordKeepsItsFamilysKeysInOrder) {
  using Keys = std::vector<std::string>;
  // The two keys that the plain creature records have in common.
  const Keys creature{"enemy", "movement"};
  // The records are written from their defaults, so the keys must appear even when nothing was
  // set. The order is part of the check: the cockroach nest puts baseHiding first, while the moose
  // fly nest puts enemyBase first.
  const std::vector<std::pair<std::string, Keys>> cases = {
      {eng::json::Write(game::DB::MooseFlyBaseDB{}), {"enemyBase", "baseHiding"}},
      {eng::json::Write(game::DB::CockroachBaseDB{}), {"baseHiding", "enemyBase", "baseBoss"}},
      {eng::json::Write(game::DB::BrownSpiderBaseDB{}), {"enemyBase"}},
      {eng::json::Write(game::DB::MooseFlyDB{}), creature},
      {eng::json::Write(game::DB::CockroachDB{}), creature},
      {eng::json::Write(game::DB::CockroachBossDB{}), creature},
      {eng::json::Write(game::DB::BrownSpiderDB{}), {"enemy", "movement", "raidDontEnterDungeon"}},
      {eng::json::Write(game::DB::MosquitoDB{}), creature},
  };
  for (const auto& [text, keys] : cases) EXPECT_EQ(enemyrecords::Keys(text), keys) << text;
  // The boss keeps the plain enemy record, the others the raider's.
  EXPECT_EQ(enemyrecords::Keys(enemyrecords::Member(eng::json::Write(game::DB::CockroachBossDB{}), "enemy")).front(),
            "updateTime");
  // The raider's record wraps the plain one, so inside the outer \"enemy\" its first key is
  // \"enemy\" again, where the boss has \"updateTime\" straight away.
  for (const std::string& text : {eng::json::Write(game::DB::BrownSpiderDB{}), eng::json::Write(game::DB::MosquitoDB{})})
    EXPECT_EQ(enemyrecords::Keys(enemyrecords::Member(text, "enemy")).front(), "enemy") << text;
}

TEST_F(SwampTest, ARestoredBrownSpiderGoesOnWithItsAnthillPatrol) {
  auto* stump = Place<game::BrownSpiderBase>(BaseTypes::BrownSpidersStump);
  Frames(2);
  ASSERT_EQ(All<game::BrownSpider>().size(), 1u);
  game::BrownSpider* spider = All<game::BrownSpider>().front();
  // Values set by hand, so that finding them again after the load can't be a coincidence of the
  // template's own.
  spider->raidDontEnterDungeon.timeLeft = 4.5f;
  spider->raidDontEnterDungeon.anthillTimeLeft = 17;
  const std::string text = spider->Save();
  eng::GameObject* go = eng::Instantiate(registry->enemiesPrefabs[static_cast<std::size_t>(EnemyType::BrownSpider)],
                                         spider->transform()->position());
  auto* back = go->GetComponent<game::BrownSpider>();
  back->Load(text);
  // Saved again before any frame has run, so the text must match to the last character: Load took
  // in everything that Save writes.
  EXPECT_EQ(back->Save(), text);
  Frames(1);
  EXPECT_EQ(back->baseCache.get(), stump);
  // Still 17 after a frame, so the first run neither draws the time afresh nor counts it down.
  EXPECT_FLOAT_EQ(back->raidDontEnterDungeon.anthillTimeLeft, 17);
}

TEST_F(SwampTest, EverySwampKindIsBuiltAsItsSpeciesWithoutAnErrorLine) {
  // Must exist before the templates are built, to catch the lines written while that happens.
  gametest::Errors errors;
  // A class can't be stored in a table, so each kind brings a function that asks for its class.
  // Kinds that share a class differ in the enemyType checked below.
  const std::vector<std::pair<EnemyType, std::function<bool(eng::GameObject&)>>> creatures = {
      {EnemyType::MooseFly, [](eng::GameObject& g) { return g.GetComponent<game::MooseFly>() != nullptr; }},
      {EnemyType::MooseFlyScout, [](eng::GameObject& g) { return g.GetComponent<game::MooseFly>() != nullptr; }},
      {EnemyType::Cockroach, [](eng::GameObject& g) { return g.GetComponent<game::Cockroach>() != nullptr; }},
      {EnemyType::CockroachThief, [](eng::GameObject& g) { return g.GetComponent<game::Cockroach>() != nullptr; }},
      {EnemyType::CockroachBoss, [](eng::GameObject& g) { return g.GetComponent<game::CockroachBoss>() != nullptr; }},
      {EnemyType::BrownSpider, [](eng::GameObject& g) { return g.GetComponent<game::BrownSpider>() != nullptr; }},
      {EnemyType::Mosquito, [](eng::GameObject& g) { return g.GetComponent<game::Mosquito>() != nullptr; }},
  };
  for (const auto& [kind, is] : creatures) {
    const eng::ObjectTemplate& t = registry->enemiesPrefabs[static_cast<std::size_t>(kind)];
    // An empty template must not be instantiated, so the test stops here and prints the kind's
    // number.
    ASSERT_TRUE(t) << static_cast<int>(kind);
    eng::GameObject* go = eng::Instantiate(t, eng::Vector3{0, 0, 0});
    EXPECT_TRUE(is(*go)) << static_cast<int>(kind);
    EXPECT_EQ(go->GetComponent<game::Enemy>()->enemyType, kind);
    EXPECT_NE(go->GetComponent<game::Enemy>()->fightingScript.get(), nullptr);
  }
  // A boss and a semi-boss are clearly tougher than the creatures round them.
  auto health = [&](EnemyType kind) {
    // Reads the health from a newly built creature, which no fight has touched.
    eng::GameObject* go = eng::Instantiate(registry->enemiesPrefabs[static_cast<std::size_t>(kind)], eng::Vector3{});
    return go->GetComponent<game::Enemy>()->fightingScript->health;
  };
  EXPECT_GE(health(EnemyType::CockroachBoss), 3 * health(EnemyType::Cockroach));
  EXPECT_GE(health(EnemyType::BrownSpider), 3 * health(EnemyType::MooseFly));
  // The streamed part is evaluated only when the check fails, and then there is at least one line,
  // so front() is never called on an empty list.
  EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
}

}  // namespace
}  // namespace swamptest
