// The tundra's species from their authored templates: the Goliath beetle
// boss out from the start, what each creature hiding at home gives its nest,
// the ladybug nests' figures and their quiet tutorial, the fly's hops, entry
// points and death, the snowdrift creatures held and released, and the
// records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "game/DataBank/DataSet.h"
#include "game/FightSystem/EnemyFighting.h"
#include "game/Species/SpeciesBuild.h"
#include "game/Species/TundraSpecies.h"
#include "tests/game/EnemyGenerators/GeneratorFixture.h"
#include "tests/game/Enemies/RecordKeys.h"
#include "tests/game/Species/SpeciesFixture.h"
#include "tests/game/Support/EngineFixture.h"

namespace speciestest {
namespace {

using game::Action;
using game::BaseTypes;
using game::EnemyType;

// Each fixture test starts by filling emptied prefab tables with the tundra's templates, then
// places nests or creatures from them, sets a few fields by hand, steps the game by frames or
// seconds and checks what changed. The registry, hub and stats come from the shared species
// fixture, and the creatures, nests and spawner doubles of a test meet through them. Order matters
// throughout: values the first run reads are set before the first frame, while references such as
// a nest's boss are read after it. Hooks such as ReturnToBaseReached are often called directly, so
// that a result can be pinned to one event. The record key order and the fly's entry check are
// plain tests without a fixture.
constexpr int kTundraTemplates = 14;  // four nests, ten creature kinds

class TundraTest : public SpeciesTest {
 protected:
  // Emptying both prefab tables first means that a template found later in a test was put there by
  // the tundra fill. The count is checked with EXPECT because gtest's fatal assertions return from
  // the function and cannot be used in a constructor.
  TundraTest() {
    registry->enemiesPrefabs = {};
    registry->basesPrefabs = {};
    EXPECT_EQ(game::FillSpeciesTemplates(*registry, game::World::Tundra), kTundraTemplates);
  }

  // Places the nest with its own chance of regeneration at zero, so that tests can compare its
  // health with exact numbers after letting time pass.
  game::GoliathBeetleBase* GoliathNest() {
    auto* nest = Place<game::GoliathBeetleBase>(BaseTypes::GoliathBeetleBase);
    if (nest) nest->healthRegenerateChance = 0;  // only the boss heals here
    return nest;
  }

  // Reads the boss out of the nest's boss part, which the tests do after two frames have run. A
  // missing boss, or one of another class, gives null and a failure that does not stop the test,
  // so callers assert on the result before using it.
  static game::GoliathBeetleBoss* BossOf(game::GoliathBeetleBase& nest) {
    auto* boss = dynamic_cast<game::GoliathBeetleBoss*>(nest.baseBoss.boss.get());
    EXPECT_NE(boss, nullptr);
    return boss;
  }

  // One creature of the kind, bred by the nest's spawn part.
  static eng::GameObject* SpawnOf(game::EnemyBase& nest, EnemyType kind) {
    // The spawn part is reached through the concrete nest class, hence the chain of casts. The two
    // ladybug nests breed more than one kind and are told which; the weevil and Goliath nests take
    // no argument, so there the kind asked for is ignored and the caller has to check what it got.
    // Another kind of nest gives null.
    if (auto* a = dynamic_cast<game::Ladybug2Base*>(&nest)) return a->enemySpawn.SpawnEnemy(kind);
    if (auto* b = dynamic_cast<game::LadybugSnowBase*>(&nest)) return b->enemySpawn.SpawnEnemy(kind);
    if (auto* w = dynamic_cast<game::WeevilBase*>(&nest)) return w->enemySpawn.SpawnEnemy();
    if (auto* g = dynamic_cast<game::GoliathBeetleBase*>(&nest)) return g->enemySpawn.SpawnEnemy();
    return nullptr;
  }
};

// --- the Goliath beetle boss ------------------------------------------------------------------------------

TEST_F(TundraTest, TheGoliathBeetleBossIsOutPatrollingFromItsFirstRunAndABlowBelowTheThresholdChangesNothing) {
  auto* nest = GoliathNest();
  Frames(2);
  auto* boss = BossOf(*nest);
  ASSERT_NE(boss, nullptr);
  EXPECT_TRUE(boss->gameObject()->activeSelf()) << "out from the start";
  EXPECT_TRUE(boss->isActive);
  EXPECT_EQ(boss->action, Action::Move) << "on patrol";
  EXPECT_EQ(boss->baseCache.get(), nest);
  Seconds(0.5f);
  // No frame runs between this snapshot and the checks below, so an ordinary step of the patrol
  // cannot change the target or the count. A difference could come only from the blow.
  const eng::Vector2 target = boss->target;
  const int patrolPoints = boss->movement.patrolPoints;

  // One point short of the maximum: the hardest blow that still does not equal the nest's full
  // health.
  nest->SubtractHealth(nest->maxHealth - 1);
  EXPECT_TRUE(boss->gameObject()->activeSelf());
  EXPECT_EQ(boss->action, Action::Move);
  EXPECT_EQ(boss->target, target) << "not sent out again";
  EXPECT_EQ(boss->movement.patrolPoints, patrolPoints);
  EXPECT_FALSE(nest->destroyed) << "while the boss lives the nest stands";
}

// One return of the boss: the nest's state just before it and the health expected just after.
struct BossReturn {
  int maxHealth, health;
  bool ruined;
  // Above zero, the nest is still waiting to regenerate and the boss's return must not heal it.
  float regenerateTimer;
  int expected;
};

class GoliathBossReturn : public TundraTest, public ::testing::WithParamInterface<BossReturn> {};

// The nest is put into the state of the row by hand and the return hook called once, with no frame
// in between, so the new health and the new patrol must both come from that call.
TEST_P(GoliathBossReturn, ItHealsTheNestByATenthTruncatedAndPatrolsAgainAtOnceWithoutHiding) {
  const BossReturn c = GetParam();
  auto* nest = GoliathNest();
  Frames(2);
  auto* boss = BossOf(*nest);
  ASSERT_NE(boss, nullptr);
  nest->maxHealth = c.maxHealth;
  nest->health = c.health;
  nest->destroyed = c.ruined;
  nest->healthRegenerateTimer = c.regenerateTimer;
  // The patrol is marked as fully walked, so that the check for a fresh one below has an old count
  // to see replaced.
  boss->movement.patrolPoints = boss->movement.patrolPointsCount;
  boss->SetAction(Action::ReturnToBase);

  boss->ReturnToBaseReached();
  EXPECT_EQ(nest->health, c.expected);
  EXPECT_TRUE(boss->gameObject()->activeSelf()) << "it never hides";
  EXPECT_EQ(boss->action, Action::Move) << "a new patrol at once";
  // One is allowed as well as zero, since the new patrol may already have counted the first point
  // it was sent to.
  EXPECT_LE(boss->movement.patrolPoints, 1) << "its patrol starts afresh";
  EXPECT_TRUE(nest->hiding.hideEnemiesList.empty());
}

// A tenth of 25 truncates to 2, so 20 becomes 22, while 24 would reach 26 and stops at the maximum
// of 25. A full nest stays at 25. The last two rows keep 20: one nest is ruined, the other has 5
// left on its regenerate timer.
INSTANTIATE_TEST_SUITE_P(Nests, GoliathBossReturn,
                         ::testing::Values(BossReturn{25, 20, false, 0, 22}, BossReturn{25, 24, false, 0, 25},
                                           BossReturn{25, 25, false, 0, 25}, BossReturn{25, 20, true, 0, 20},
                                           BossReturn{25, 20, false, 5, 20}));

// The same return as above, but reached by the boss's own walking instead of a direct call.
TEST_F(TundraTest, TheGoliathBeetleBossWalksHomeAfterItsPatrolHealsTheNestAndGoesOutAgain) {
  auto* nest = GoliathNest();
  Frames(2);
  auto* boss = BossOf(*nest);
  ASSERT_NE(boss, nullptr);
  nest->maxHealth = 50;
  nest->health = 30;
  bool walkedHome = false, backOnPatrol = false;
  // At most 240 steps of half a second, two minutes of game time, and the loop ends as soon as the
  // boss is out again. Stopping there keeps the count of returns at one, which the health check
  // relies on.
  for (int s = 0; s < 240 && !backOnPatrol; ++s) {
    Seconds(0.5f);
    walkedHome = walkedHome || boss->action == Action::ReturnToBase;
    // Move counts only once the walk home has been seen; otherwise the patrol the boss is already
    // on would end the loop at the first step.
    backOnPatrol = walkedHome && boss->action == Action::Move;
    ASSERT_TRUE(boss->gameObject()->activeSelf()) << "never hidden, at " << s;
  }
  EXPECT_TRUE(walkedHome);
  EXPECT_TRUE(backOnPatrol);
  // One return heals a tenth of 50, so 30 becomes 35; a second one would have made it 40.
  EXPECT_EQ(nest->health, 35);
}

// --- what a creature hiding at home gives its nest ---------------------------------------------------------

struct HomeGift {
  BaseTypes nest;
  EnemyType kind;
  // Health points the nest gains when one creature of the kind comes home.
  int gained;
};

class HidingAtHome : public TundraTest, public ::testing::WithParamInterface<HomeGift> {};

// The creature is bred by hand into a nest that starts with none, so the health gained comes from
// a single known homecoming.
TEST_P(HidingAtHome, AWeevilOrALadybugHealsItsNestByOneAndAGoliathBeetleGivesNothing) {
  const HomeGift c = GetParam();
  eng::GameObject* go = registry->SpawnByType(c.nest, eng::Vector3{6, 4, 0});
  ASSERT_NE(go, nullptr);
  auto* nest = go->GetComponent<game::EnemyBase>();
  nest->populated = true;
  // This is the number of creatures the nest begins with; other tests here set it to 5 or 2 and
  // find that many after the first frames. Zero leaves the creature bred below as the one under
  // test.
  nest->startMobCount = 0;
  Frames(2);
  // A chance of 100 takes luck out of the result, so that the Goliath beetle's zero means it gives
  // nothing rather than that a roll failed.
  nest->healthRegenerateChance = 100;
  // Five points of room keep the maximum from swallowing a gain.
  nest->health = nest->maxHealth - 5;
  eng::GameObject* creature = SpawnOf(*nest, c.kind);
  ASSERT_NE(creature, nullptr);
  auto* e = creature->GetComponent<game::Enemy>();
  // Needed because SpawnOf passes no kind to the weevil and Goliath nests; this confirms that the
  // row tests the creature it names.
  ASSERT_EQ(e->enemyType, c.kind);
  Frames(1);
  e->ReturnToBaseReached();
  EXPECT_FALSE(creature->activeSelf()) << "it hides";
  EXPECT_EQ(nest->health, nest->maxHealth - 5 + c.gained);
}

INSTANTIATE_TEST_SUITE_P(Nests, HidingAtHome,
                         ::testing::Values(HomeGift{BaseTypes::WeevilBase, EnemyType::Weevil, 1},
                                           HomeGift{BaseTypes::Ladybug2Base, EnemyType::Ladybug2, 1},
                                           HomeGift{BaseTypes::Ladybug2Base, EnemyType::Ladybug2Thief, 1},
                                           HomeGift{BaseTypes::LadybugBaseSnow, EnemyType::LadybugSnow, 1},
                                           HomeGift{BaseTypes::LadybugBaseSnow, EnemyType::LadybugThiefSnow, 1},
                                           HomeGift{BaseTypes::GoliathBeetleBase, EnemyType::GoliathBeetle, 0}));

TEST_F(TundraTest, TheHooksTheTundraLeavesToItsBasesWriteTheirErrorLines) {
  auto* weevils = Place<game::WeevilBase>(BaseTypes::WeevilBase);
  // Placed away from the weevil nest, so that the two do not share a spot.
  auto* goliaths = Place<game::GoliathBeetleBase>(BaseTypes::GoliathBeetleBase, {-6, 4});
  Frames(2);
  const auto weevil = All<game::Weevil>();
  ASSERT_FALSE(weevil.empty());
  // Collecting starts after the nests' first frames, so the list holds just the lines of the three
  // calls below, in the order they are made. A further error line from one of them would fail the
  // comparison.
  gametest::Errors errors;
  weevil.front()->ResetEnemy();
  weevils->Populate();
  goliaths->Populate();
  EXPECT_EQ(errors.lines, (std::vector<std::string>{"ResetEnemy not implemented", "Populate not implemented",
                                                    "Populate not implemented"}));
  // The Goliath nest names its boss among its kinds, after the common beetle; the order is part of
  // the check.
  EXPECT_EQ(goliaths->GetBaseEnemiesTypes(),
            (std::vector<EnemyType>{EnemyType::GoliathBeetle, EnemyType::GoliathBeetleBoss}));
  EXPECT_EQ(weevils->GetBaseEnemiesTypes(), (std::vector<EnemyType>{EnemyType::Weevil}));
}

// --- the ladybug nests -----------------------------------------------------------------------------------

class LadybugNest : public TundraTest, public ::testing::WithParamInterface<BaseTypes> {
 protected:
  // Spawns the nest kind of the current parameter. It returns null after recording a failure if
  // the spawn gave no nest, so the tests assert on it.
  game::EnemyBase* PlaceLadybugNest() {
    eng::GameObject* go = registry->SpawnByType(GetParam(), eng::Vector3{6, 4, 0});
    auto* nest = go ? go->GetComponent<game::EnemyBase>() : nullptr;
    EXPECT_NE(nest, nullptr);
    if (nest) nest->populated = true;
    return nest;
  }
  // Hands out the nest's own list by reference, so a later call sees the renderers as they are
  // then and not a copy.
  static std::vector<eng::Ref<eng::SpriteRenderer>>& Figures(game::EnemyBase& nest) {
    return *nest.GetEnemiesOnBase();
  }
  // Counts the figures whose renderer is switched on; an empty reference counts as not shown.
  static int Shown(game::EnemyBase& nest) {
    auto& figures = Figures(nest);
    return static_cast<int>(std::count_if(figures.begin(), figures.end(), [](const auto& r) { return r && r->enabled(); }));
  }
};

TEST_P(LadybugNest, OnTheTutorialLevelItBreedsNothingAndElsewhereItBreeds) {
  // Set before the nest is placed, so that the nest never runs a frame outside the tutorial.
  hub->isTraining = true;
  auto* quiet = PlaceLadybugNest();
  ASSERT_NE(quiet, nullptr);
  // Twice the time the same nest is given below to breed, so an empty nest here cannot be put down
  // to too short a wait.
  Seconds(120);
  EXPECT_EQ(quiet->basePopulation, 0);
  // Asking for a creature outright is refused too, not just breeding by the clock.
  EXPECT_EQ(quiet->SpawnEnemy(), nullptr);
  EXPECT_TRUE(registry->enemiesList.empty());

  // The flag changes under a nest already running, so breeding has to follow its present value and
  // not one remembered from the start.
  hub->isTraining = false;
  Seconds(60);
  EXPECT_GT(quiet->basePopulation, 0) << "once the level is no tutorial the same nest breeds";
}

TEST_P(LadybugNest, AHidingLadybugShowsOneMoreFigureAtOnceAndOneLeavingOneFewer) {
  auto* nest = PlaceLadybugNest();
  ASSERT_NE(nest, nullptr);
  // One more than the four figures a nest has, so that the last check can go past what can be
  // shown.
  nest->startMobCount = 5;
  Frames(2);
  ASSERT_EQ(Figures(*nest).size(), 4u);
  std::vector<game::Enemy*> ladybugs;
  for (const auto& go : registry->enemiesList)
    if (auto* e = go ? go->GetComponent<game::Enemy>() : nullptr) ladybugs.push_back(e);
  ASSERT_EQ(ladybugs.size(), 5u);
  EXPECT_EQ(Shown(*nest), 0);
  // From here no frame runs, so the figures must follow inside the hide and show calls themselves
  // and not at some later update.
  ladybugs[0]->ReturnToBaseReached();
  EXPECT_EQ(Shown(*nest), 1);
  ladybugs[1]->ReturnToBaseReached();
  EXPECT_EQ(Shown(*nest), 2);
  ladybugs[0]->ShowEnemy(false);
  EXPECT_TRUE(ladybugs[0]->gameObject()->activeSelf());
  EXPECT_EQ(Shown(*nest), 1);
  // Ladybug 1 is skipped because it is still hidden. Ladybug 0, which left again, goes home a
  // second time with 2, 3 and 4, which makes five hidden against four figures.
  for (std::size_t i = 0; i < ladybugs.size(); ++i)
    if (i != 1) ladybugs[i]->ReturnToBaseReached();
  EXPECT_EQ(Shown(*nest), 4) << "five hidden, every figure shows";
}

INSTANTIATE_TEST_SUITE_P(Nests, LadybugNest, ::testing::Values(BaseTypes::Ladybug2Base, BaseTypes::LadybugBaseSnow));

// --- the fly ---------------------------------------------------------------------------------------------

TEST_F(TundraTest, AFlyHopsShortStepsOnTheMapAndHidesOnlyBeyondItsEdge) {
  struct Case {
    float x;
    bool hides;
  };
  // The edge itself still belongs to the map: at 30 and at -30 the fly hops on, and half a unit
  // further out it hides.
  for (const Case c : {Case{30, false}, Case{-30, false}, Case{30.5f, true}, Case{-30.5f, true}}) {
    SCOPED_TRACE(c.x);
    eng::GameObject* go = registry->SpawnByType(EnemyType::Fly, eng::Vector3{c.x, 3, 3});
    auto* fly = go->GetComponent<game::Fly>();
    fly->pointsList = {{-28, 0, 0}};
    Frames(1);
    ASSERT_EQ(fly->action, Action::Move);
    // The first frame may have moved the fly, so it is put back exactly on the x under test before
    // it decides.
    fly->transform()->setPosition({c.x, 3, 3});
    fly->MoveReached();
    if (c.hides) {
      EXPECT_EQ(fly->action, Action::Hide);
    } else {
      EXPECT_EQ(fly->action, Action::Move);
      // The distance from where the fly stands to its new target must equal the radius, whatever
      // the random direction was.
      EXPECT_NEAR(std::hypot(fly->target.x - c.x, fly->target.y - 3), fly->movement.randomDirectionRadius, 1e-3)
          << "a hop of its radius";
    }
    eng::Destroy(go);
    // This frame lets the destroy take effect before the next case spawns its own fly.
    Frames(1);
  }
}

TEST_F(TundraTest, AFlyTakesItsEntryPointsFromTheFlySpawnerAndEntersTheRegistryItself) {
  auto* generators = eng::GameObject::Create("generators")->AddComponent<GeneratorsFake>();
  generators->spawners[EnemyType::Fly].points = {{-28, -16}, {-28, 14}};
  hub->services.enemyGenerators = generators;
  // Instantiated straight from the prefab instead of through the registry's spawn call, so that
  // nothing but the fly's own first run can enter it into the registry.
  eng::GameObject* go = eng::Instantiate(registry->enemiesPrefabs[static_cast<std::size_t>(EnemyType::Fly)],
                                         eng::Vector3{31, 2, 2});
  auto* fly = go->GetComponent<game::Fly>();
  fly->pointsList = {{5, 5, 5}};  // what a spawner gave at spawn time gives way
  EXPECT_FALSE(registry->HasEnemy(go));
  Frames(1);
  EXPECT_EQ(fly->movement.pointsList, (std::vector<eng::Vector2>{{-28, -16}, {-28, 14}}));
  EXPECT_TRUE(registry->HasEnemy(go));
  // HasEnemy alone would not show a double entry, so the list is counted as well.
  EXPECT_EQ(std::count_if(registry->enemiesList.begin(), registry->enemiesList.end(),
                          [go](const auto& e) { return e.get() == go; }),
            1);
  // Beyond the edge it hides, then comes back at one of those points.
  fly->MoveReached();
  ASSERT_EQ(fly->action, Action::Hide);
  // Waits in steps of one second, thirty at most, for the fly to come out of hiding.
  for (int s = 0; s < 30 && fly->action == Action::Hide; ++s) Seconds(1);
  const eng::Vector3 p = fly->transform()->position();
  // The fly may have been moving for up to a second before it is noticed, hence the tolerance of
  // 1.5 around either point. Both points have x at -28, so only y tells them apart.
  EXPECT_TRUE((std::fabs(p.x + 28) < 1.5f) && (std::fabs(p.y + 16) < 1.5f || std::fabs(p.y - 14) < 1.5f))
      << p.x << ", " << p.y;
}

struct FlyDeath {
  // Marks a fly of the endless mode, which does not belong to the spawner.
  bool raidsWithoutBase;
  std::vector<eng::Vector2> points;  // the movement's after the first run
  // How many creatures the fly spawner is told to take off its count when the fly dies.
  int subtracted;
};

class FlyEnd : public TundraTest, public ::testing::WithParamInterface<FlyDeath> {};

TEST_P(FlyEnd, AFlyOfTheEndlessModeTakesNoEntryPointsAndItsDeathLeavesTheSpawnerAlone) {
  const FlyDeath c = GetParam();
  auto* generators = eng::GameObject::Create("generators")->AddComponent<GeneratorsFake>();
  generators->spawners[EnemyType::Fly].points = {{-28, 0}};
  // Naming the key gives the double a second spawner, so that a death charged to the wrong kind
  // would show up.
  generators->spawners[EnemyType::DarklingBeetle];
  hub->services.enemyGenerators = generators;
  eng::GameObject* go = eng::Instantiate(registry->enemiesPrefabs[static_cast<std::size_t>(EnemyType::Fly)],
                                         eng::Vector3{10, 2, 2});
  auto* fly = go->GetComponent<game::Fly>();
  // Set before the first frames, because the fly settles its entry points in its first run.
  fly->canRaidsWithoutBase = c.raidsWithoutBase;
  fly->pointsList = {{7, 7, 7}};
  Frames(2);
  EXPECT_EQ(fly->movement.pointsList, c.points);
  static_cast<game::IDeath&>(*fly).Death();
  EXPECT_EQ(generators->spawners[EnemyType::Fly].subtracted, c.subtracted);
  EXPECT_EQ(generators->spawners[EnemyType::DarklingBeetle].subtracted, 0);
  EXPECT_FALSE(registry->HasEnemy(go));
}

// The ordinary fly swaps its own point for the spawner's -28, 0 and takes one off the count. The
// endless one keeps its own 7, 7, 7, flattened to 7, 7 in the movement, and subtracts nothing.
INSTANTIATE_TEST_SUITE_P(Roamers, FlyEnd,
                         ::testing::Values(FlyDeath{false, {{-28, 0}}, 1}, FlyDeath{true, {{7, 7}}, 0}));

// --- the snowdrift creatures -----------------------------------------------------------------------------

class SnowdriftCreatures : public TundraTest, public ::testing::WithParamInterface<EnemyType> {};

// Follows one creature through being held and then released, with a double recording which kinds
// the player has met.
TEST_P(SnowdriftCreatures, UnderTheSnowTheyAreOffBehindAndReleasedTheyAreOnInFrontAndMet) {
  auto* unlocks = eng::GameObject::Create("progress")->AddComponent<gentest::UnlockDouble>();
  hub->services.nestDiscovery = unlocks;
  eng::GameObject* holder = eng::GameObject::Create("ObjectUnderSnow");
  holder->transform()->setPosition({4, -3, -3});
  eng::GameObject* go = registry->SpawnByType(GetParam(), holder->transform());
  ASSERT_NE(go, nullptr);
  auto* creature = go->GetComponent<game::EnemyWithoutBase>();
  ASSERT_NE(creature, nullptr);
  EXPECT_EQ(creature->GetMappedEnemyType(), GetParam());
  // Gathers the colliders of the object and of its direct children into one list, so that the
  // checks below can ask the same of both the body and the sensing circle.
  std::vector<eng::Collider2D*> colliders = go->GetComponents<eng::Collider2D>();
  for (int i = 0; i < go->transform()->childCount(); ++i)
    for (auto* c : go->transform()->GetChild(i)->gameObject()->GetComponents<eng::Collider2D>()) colliders.push_back(c);
  ASSERT_GE(colliders.size(), 2u) << "its body and the circle where it senses ants";

  // Deactivated before any frame has run, as something buried from the start would be. The two
  // seconds that follow must neither wake it nor report its kind as met.
  static_cast<game::IDropLootbox&>(*creature).Deactivate();
  Seconds(2);
  EXPECT_FALSE(creature->enabled());
  for (auto* c : colliders) EXPECT_FALSE(c->enabled());
  EXPECT_EQ(creature->spriteRenderer->sortingOrder, 6);
  EXPECT_TRUE(unlocks->unlocked.empty());

  static_cast<game::IDropLootbox&>(*creature).Activate();
  Frames(2);
  EXPECT_TRUE(creature->enabled());
  EXPECT_TRUE(go->activeSelf());
  for (auto* c : colliders) EXPECT_TRUE(c->enabled());
  // Held, the sprite sorts at 6, and released at 7, which draws it one step further forward.
  EXPECT_EQ(creature->spriteRenderer->sortingOrder, 7);
  // The whole list is compared, so the kind must be reported once and not again in the second
  // frame.
  EXPECT_EQ(unlocks->unlocked, std::vector<EnemyType>{GetParam()});
  // Its kills count under the kind it stands for, whatever the template says.
  creature->enemyType = EnemyType::Ladybug;
  creature->AddKilledEnemy();
  EXPECT_EQ(stats->GetKilledEnemy(GetParam()), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SnowdriftCreatures,
                         ::testing::Values(EnemyType::LadybugSnowdrift, EnemyType::GoliathBeetleSnowdrift));

// --- saving ----------------------------------------------------------------------------------------------

TEST(SpeciesRecords, EachTundraRecordKeepsItsFamilysKeysInOrder) {
  using Keys = std::vector<std::string>;
  // The usual top-level keys of a creature's record and of a nest's. Order counts, since the key
  // lists are compared as vectors; the Goliath nest puts baseHiding before enemyBase, the reverse
  // of the others.
  const Keys creature{"enemy", "movement"};
  const Keys hiding{"enemyBase", "baseHiding"};
  const std::vector<std::pair<std::string, Keys>> cases = {
      {eng::json::Write(game::DB::WeevilBaseDB{}), hiding},
      {eng::json::Write(game::DB::Ladybug2BaseDB{}), hiding},
      {eng::json::Write(game::DB::LadybugSnowBase2DB{}), hiding},
      {eng::json::Write(game::DB::GoliathBeetleBaseDB{}), {"baseHiding", "enemyBase", "baseBoss"}},
      {eng::json::Write(game::DB::WeevilDB{}), creature},
      {eng::json::Write(game::DB::Ladybug2DB{}), creature},
      {eng::json::Write(game::DB::LadybugSnowDB{}), creature},
      {eng::json::Write(game::DB::GoliathBeetleDB{}), creature},
      {eng::json::Write(game::DB::GoliathBeetleBossDB{}), creature},
      {eng::json::Write(game::DB::FlyDB{}), creature},
      {eng::json::Write(game::DB::LadybugSnowdriftDB{}), {"enemy"}},
      {eng::json::Write(game::DB::GoliathBeetleSnowdriftDB{}), {"enemy"}},
  };
  for (const auto& [text, keys] : cases) EXPECT_EQ(enemyrecords::Keys(text), keys) << text;
  // The boss keeps the plain enemy record, the others the raider's; the fly
  // walks with a direction movement.
  EXPECT_EQ(enemyrecords::Keys(enemyrecords::Member(eng::json::Write(game::DB::GoliathBeetleBossDB{}), "enemy")).front(),
            "updateTime");
  // The raider's record wraps the plain enemy record, so its first key is another enemy, where the
  // boss's record begins directly with updateTime.
  EXPECT_EQ(enemyrecords::Keys(enemyrecords::Member(eng::json::Write(game::DB::GoliathBeetleDB{}), "enemy")).front(),
            "enemy");
  EXPECT_EQ(enemyrecords::Keys(enemyrecords::Member(eng::json::Write(game::DB::FlyDB{}), "movement")),
            enemyrecords::Keys(eng::json::Write(game::DB::DirectionMovementDB{})));
}

struct ThiefCase {
  BaseTypes nest;
  EnemyType kind;
};

class ThiefRecord : public TundraTest, public ::testing::WithParamInterface<ThiefCase> {};

// The thief is saved in the middle of its life and loaded into a fresh object while the original
// and its nest still stand, so the two can be compared side by side.
TEST_P(ThiefRecord, AThiefIsSavedAsItsLadybugsRecordAndRestoredIntoThatLadybug) {
  const ThiefCase c = GetParam();
  eng::GameObject* nestObject = registry->SpawnByType(c.nest, eng::Vector3{6, 4, 0});
  auto* nest = nestObject->GetComponent<game::EnemyBase>();
  nest->populated = true;
  nest->startMobCount = 0;
  Frames(1);
  eng::GameObject* bred = SpawnOf(*nest, c.kind);
  ASSERT_NE(bred, nullptr);
  auto* thief = bred->GetComponent<game::EnemyWithRaid>();
  // Three seconds let the thief get under way, so that the saved action and target come from a
  // creature that has been running.
  Seconds(3);
  // The raider base is cast across to the saving interface; null would mean that the class cannot
  // be saved.
  auto* saving = dynamic_cast<game::ISaveble*>(thief);
  ASSERT_NE(saving, nullptr);
  const std::string text = saving->Save();
  EXPECT_EQ(enemyrecords::Keys(text), (std::vector<std::string>{"enemy", "movement"}));
  // Taken together with the record, before the next frame can move the thief on.
  const Action action = thief->action;
  const eng::Vector2 target = thief->target;

  eng::GameObject* go = eng::Instantiate(registry->enemiesPrefabs[static_cast<std::size_t>(c.kind)],
                                         thief->transform()->position());
  auto* back = go->GetComponent<game::EnemyWithRaid>();
  // Typeid on the dereferenced pointers compares the actual classes, not the shared raider base.
  EXPECT_EQ(typeid(*back), typeid(*thief)) << "one class serves both kinds";
  dynamic_cast<game::ISaveble*>(back)->Load(text);
  // Saved again before a frame runs, so the text must come out the same from the loaded values
  // alone.
  EXPECT_EQ(dynamic_cast<game::ISaveble*>(back)->Save(), text) << "the record round-trips";
  Frames(1);
  EXPECT_EQ(back->enemyType, c.kind);
  EXPECT_EQ(back->index, thief->index);
  // The link to the nest is checked after a frame, and must lead to the very nest that bred the
  // thief.
  EXPECT_EQ(back->enemyBase.component(), nest);
  EXPECT_EQ(back->action, action);
  EXPECT_EQ(back->target, target);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ThiefRecord,
                         ::testing::Values(ThiefCase{BaseTypes::Ladybug2Base, EnemyType::Ladybug2Thief},
                                           ThiefCase{BaseTypes::LadybugBaseSnow, EnemyType::LadybugThiefSnow}));

// The first nest and its creatures stay in the registry while a second nest is loaded from the
// first one's record, so that its references have something to find.
TEST_F(TundraTest, ARestoredGoliathBeetleNestFindsItsBossOutAndItsHiddenBeetlesAgain) {
  auto* nest = GoliathNest();
  nest->startMobCount = 2;
  Frames(2);
  auto* boss = BossOf(*nest);
  ASSERT_NE(boss, nullptr);
  const auto beetles = All<game::GoliathBeetle>();
  ASSERT_EQ(beetles.size(), 2u);
  // One beetle of the two goes home before the save, so the restored hiding list must hold exactly
  // that one.
  beetles[0]->ReturnToBaseReached();
  const std::string text = nest->Save();
  EXPECT_EQ(enemyrecords::Keys(text), (std::vector<std::string>{"baseHiding", "enemyBase", "baseBoss"}));
  const std::string bossText = boss->Save();

  eng::GameObject* go = eng::Instantiate(registry->basesPrefabs[static_cast<std::size_t>(BaseTypes::GoliathBeetleBase)],
                                         nest->transform()->position());
  auto* back = go->GetComponent<game::GoliathBeetleBase>();
  // Handed over before the load because this nest is instantiated directly and not spawned through
  // the registry.
  back->dataManager = registry;
  back->Load(text);
  Frames(1);
  ASSERT_TRUE(back->baseBoss.boss);
  // Comparing the pointers tells the original boss from a newly bred one, which would pass a check
  // for class or state.
  EXPECT_EQ(back->baseBoss.boss.get(), boss) << "found, not bred again";
  EXPECT_TRUE(boss->gameObject()->activeSelf()) << "still out";
  ASSERT_EQ(back->hiding.hideEnemiesList.size(), 1u);
  EXPECT_EQ(back->hiding.hideEnemiesList.front().get(), beetles[0]->gameObject());
  EXPECT_EQ(enemyrecords::Member(back->Save(), "baseBoss"), enemyrecords::Member(text, "baseBoss"));

  // The boss's own record comes back into a new one, which stays out.
  eng::GameObject* bossObject = eng::Instantiate(
      registry->enemiesPrefabs[static_cast<std::size_t>(EnemyType::GoliathBeetleBoss)], boss->transform()->position());
  auto* restored = bossObject->GetComponent<game::GoliathBeetleBoss>();
  restored->Load(bossText);
  EXPECT_EQ(restored->Save(), bossText);
  // Read before the frame below, which could move the first boss on to another action.
  const Action action = boss->action;
  Frames(1);
  EXPECT_TRUE(bossObject->activeSelf());
  EXPECT_EQ(restored->action, action);
}

// --- the templates ---------------------------------------------------------------------------------------

TEST_F(TundraTest, EveryTundraKindBuildsItsClassWithItsAuthoredValues) {
  struct Kind {
    EnemyType kind;
    // Tells whether the object carries the class expected for the kind.
    bool (*is)(eng::GameObject&);
  };
  // The null pointer passed in serves only to let the compiler deduce the class S and is never
  // read. The unary plus turns the lambda, which captures nothing, into a plain function pointer,
  // so that checks for different classes fit in one table.
  auto of = []<class S>(S*) { return +[](eng::GameObject& go) { return go.GetComponent<S>() != nullptr; }; };
  const std::vector<Kind> kinds = {
      {EnemyType::Weevil, of(static_cast<game::Weevil*>(nullptr))},
      {EnemyType::Ladybug2, of(static_cast<game::Ladybug2*>(nullptr))},
      {EnemyType::Ladybug2Thief, of(static_cast<game::Ladybug2*>(nullptr))},
      {EnemyType::LadybugSnow, of(static_cast<game::LadybugSnow*>(nullptr))},
      {EnemyType::LadybugThiefSnow, of(static_cast<game::LadybugSnow*>(nullptr))},
      {EnemyType::GoliathBeetle, of(static_cast<game::GoliathBeetle*>(nullptr))},
      {EnemyType::GoliathBeetleBoss, of(static_cast<game::GoliathBeetleBoss*>(nullptr))},
      {EnemyType::Fly, of(static_cast<game::Fly*>(nullptr))},
      {EnemyType::LadybugSnowdrift, of(static_cast<game::LadybugSnowdrift*>(nullptr))},
      {EnemyType::GoliathBeetleSnowdrift, of(static_cast<game::GoliathBeetleSnowdrift*>(nullptr))},
  };
  // The prefabs are instantiated without running a frame, so the values seen are the template's
  // own.
  for (const Kind& k : kinds) {
    SCOPED_TRACE(static_cast<int>(k.kind));
    eng::GameObject* go = eng::Instantiate(registry->enemiesPrefabs[static_cast<std::size_t>(k.kind)]);
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(k.is(*go));
    auto* e = go->GetComponent<game::Enemy>();
    EXPECT_EQ(e->enemyType, k.kind);
    ASSERT_NE(e->fightingScript.get(), nullptr);
    EXPECT_GT(e->fightingScript->health, 0);
  }
  eng::GameObject* fly = eng::Instantiate(registry->enemiesPrefabs[static_cast<std::size_t>(EnemyType::Fly)]);
  EXPECT_FLOAT_EQ(fly->GetComponent<game::Fly>()->movement.randomDirectionRadius, 2);

  struct NestKind {
    BaseTypes kind;
    // The kinds the nest must report, in this order.
    std::vector<EnemyType> spawns;
  };
  for (const NestKind& n : {NestKind{BaseTypes::WeevilBase, {EnemyType::Weevil}},
                            NestKind{BaseTypes::Ladybug2Base, {EnemyType::Ladybug2, EnemyType::Ladybug2Thief}},
                            NestKind{BaseTypes::LadybugBaseSnow, {EnemyType::LadybugSnow, EnemyType::LadybugThiefSnow}},
                            NestKind{BaseTypes::GoliathBeetleBase, {EnemyType::GoliathBeetle, EnemyType::GoliathBeetleBoss}}}) {
    SCOPED_TRACE(static_cast<int>(n.kind));
    eng::GameObject* go = eng::Instantiate(registry->basesPrefabs[static_cast<std::size_t>(n.kind)]);
    auto* nest = go->GetComponent<game::EnemyBase>();
    ASSERT_NE(nest, nullptr);
    EXPECT_EQ(nest->baseType, n.kind);
    EXPECT_EQ(nest->GetBaseEnemiesTypes(), n.spawns);
    EXPECT_NE(dynamic_cast<game::ISaveble*>(nest), nullptr);
  }
}

TEST(TundraFlyEntry, AFlyEntryWhoseHopIsNoLengthOrNoNumberIsLeftOutNamingIt) {
  const game::SpeciesKind* fly = game::FindSpecies("Fly");
  ASSERT_NE(fly, nullptr);
  // The check is a pointer in the species entry, so it is tested for null before the cases call
  // through it.
  ASSERT_NE(fly->check, nullptr);
  struct Case {
    const char* entry;
    const char* fault;  // empty: sound
  };
  // An entry that leaves the radius out is sound, as is 1.5; zero, a negative number and a string
  // are each refused.
  for (const Case c : {Case{R"({"species": "Fly"})", ""}, Case{R"({"randomDirectionRadius": 1.5})", ""},
                       Case{R"({"randomDirectionRadius": 0})", "randomDirectionRadius"},
                       Case{R"({"randomDirectionRadius": -2})", "randomDirectionRadius"},
                       Case{R"({"randomDirectionRadius": "far"})", "randomDirectionRadius"}}) {
    SCOPED_TRACE(c.entry);
    eng::json::Json entry;
    ASSERT_TRUE(eng::json::Parse(c.entry, entry));
    // An empty answer means the entry is sound. For a refused one the text only has to contain the
    // field's name, so its wording can change freely.
    const std::string fault = fly->check(entry);
    if (std::string(c.fault).empty())
      EXPECT_EQ(fault, "");
    else
      EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
  }
}

}  // namespace
}  // namespace speciestest
