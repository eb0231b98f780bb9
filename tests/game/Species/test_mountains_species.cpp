// The mountains' species from their authored templates: the hornet queen's
// return and the hornets' healing, the workers' trips to the ring, the
// firebugs' nest, the semi-bosses with and without a nest, the
// cockchafer's crossing and death, and the species records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Animator.h"
#include "game/FightSystem/EnemyFighting.h"
#include "game/Species/MountainsSpecies.h"
#include "game/Species/SpeciesBuild.h"
#include "tests/game/Enemies/RecordKeys.h"
#include "tests/game/Species/SpeciesFixture.h"
#include "tests/game/Support/EngineFixture.h"

namespace speciestest {
namespace {

using game::Action;
using game::BaseTypes;
using game::EnemyType;

// Drops the depth coordinate. Objects here are placed with y repeated as z, so distances and
// points on the map must be compared in x and y alone.
eng::Vector2 Flat(const eng::Transform* t) { return {t->position().x, t->position().y}; }

// The registry holds the mountains' templates only.
class MountainsTest : public SpeciesTest {
 protected:
  // Both tables are emptied before the fill, so a kind that the mountains do not supply has no
  // template in these tests. The 12 are four nest kinds and eight creature kinds, the same ones
  // that the first test goes through one by one.
  MountainsTest() {
    registry->enemiesPrefabs = {};
    registry->basesPrefabs = {};
    EXPECT_EQ(game::FillSpeciesTemplates(*registry, game::World::Mountains), 12);
  }

  // Brings in a creature through the registry without a nest breeding it, unlike Breed, which goes
  // through a nest's enemySpawn. The result is null if no object came or it lacks class S. The
  // check is an EXPECT because gtest's ASSERT macros need a function that returns void.
  template <class S>
  S* Spawn(EnemyType kind, eng::Vector2 at) {
    eng::GameObject* go = registry->SpawnByType(kind, eng::Vector3{at.x, at.y, at.y});
    S* s = go ? go->GetComponent<S>() : nullptr;
    EXPECT_NE(s, nullptr);
    return s;
  }

  // Reads the queen from the nest's boss slot. The callers run two frames before asking, and
  // assert on the result because the cast gives null for an empty slot or another class.
  game::HornetQueen* QueenOf(game::HornetBase& nest) {
    auto* queen = dynamic_cast<game::HornetQueen*>(nest.baseBoss.boss.get());
    EXPECT_NE(queen, nullptr);
    return queen;
  }
};

// --- the templates ------------------------------------------------------------------------------------

template <class S>
bool Serves(game::DataManager& registry, EnemyType kind) {
  // The enum value is the index into the template table. The class is tested before enemyType is
  // read, so an object of the wrong kind ends the chain before the pointer is followed.
  eng::GameObject* go = eng::Instantiate(registry.enemiesPrefabs[static_cast<std::size_t>(kind)], {20, 20, 20});
  return go && go->GetComponent<S>() && go->GetComponent<game::Enemy>()->enemyType == kind;
}

// The same check for nests. Both overloads are called as Serves with one class in brackets, and
// the enum type of the second argument picks between them.
template <class N>
bool Serves(game::DataManager& registry, BaseTypes kind) {
  eng::GameObject* go = eng::Instantiate(registry.basesPrefabs[static_cast<std::size_t>(kind)], {20, 20, 20});
  return go && go->GetComponent<N>() && go->GetComponent<game::EnemyBase>()->baseType == kind;
}

// The fixture has already filled the tables once. They are emptied and filled again here while the
// error log is captured, so that a complaint about an entry fails this test.
TEST_F(MountainsTest, EveryMountainKindIsBuiltIntoItsClassFromSoundEntries) {
  gametest::Errors errors;
  registry->enemiesPrefabs = {};
  registry->basesPrefabs = {};
  EXPECT_EQ(game::FillSpeciesTemplates(*registry, game::World::Mountains), 12);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
  EXPECT_TRUE(Serves<game::HornetBase>(*registry, BaseTypes::HornetBase));
  EXPECT_TRUE(Serves<game::FirebugBase>(*registry, BaseTypes::FirebugBase));
  EXPECT_TRUE(Serves<game::MantisBase>(*registry, BaseTypes::MantisBase));
  EXPECT_TRUE(Serves<game::RhinobugBase>(*registry, BaseTypes::RhinobugBase));
  EXPECT_TRUE(Serves<game::HornetSoldier>(*registry, EnemyType::HornetSoldier));
  EXPECT_TRUE(Serves<game::HornetWorker>(*registry, EnemyType::HornetWorker));
  EXPECT_TRUE(Serves<game::HornetQueen>(*registry, EnemyType::HornetQueen));
  EXPECT_TRUE(Serves<game::Firebug>(*registry, EnemyType::Firebug));
  // One class serves two kinds. The thief is told apart by its enemyType alone, which is why
  // Serves compares the kind as well as the class.
  EXPECT_TRUE(Serves<game::Firebug>(*registry, EnemyType::FirebugThief));
  EXPECT_TRUE(Serves<game::Mantis>(*registry, EnemyType::Mantis));
  EXPECT_TRUE(Serves<game::Rhinobug>(*registry, EnemyType::Rhinobug));
  EXPECT_TRUE(Serves<game::Cockchafer>(*registry, EnemyType::Cockchafer));
}

// The three nests stand well apart, so the ring can be measured round the hornet nest's own centre
// at (8, 6). A vector comparison is also a comparison of order, so the breeding kinds must come in
// exactly the order listed.
TEST_F(MountainsTest, EachNestBreedsItsOwnKindsAndAHornetNestRingsItselfAndHidesItsQueen) {
  auto* hornets = Place<game::HornetBase>(BaseTypes::HornetBase, {8, 6});
  auto* firebugs = Place<game::FirebugBase>(BaseTypes::FirebugBase, {-8, 6});
  auto* mantis = Place<game::MantisBase>(BaseTypes::MantisBase, {8, -6});
  Frames(2);
  EXPECT_EQ(hornets->GetBaseEnemiesTypes(),
            (std::vector<EnemyType>{EnemyType::HornetSoldier, EnemyType::HornetWorker, EnemyType::HornetQueen}));
  EXPECT_EQ(firebugs->GetBaseEnemiesTypes(), (std::vector<EnemyType>{EnemyType::Firebug, EnemyType::FirebugThief}));
  EXPECT_EQ(mantis->GetBaseEnemiesTypes(), std::vector<EnemyType>{EnemyType::Mantis});
  EXPECT_EQ(hornets->objectsAround.objectsList.size(), 5u);
  for (const auto& o : hornets->objectsAround.objectsList) {
    const eng::Vector2 p = Flat(o->transform());
    // A square ring: outside the inner half-width, inside the outer one.
    const float d = std::max(std::fabs(p.x - 8), std::fabs(p.y - 6));
    // The larger of the two axis distances describes a square. A point at (10.5, 8.5) gives
    // max(2.5, 2.5) = 2.5 and passes, though its straight distance of about 3.54 would lie beyond
    // 2.8. The 0.01 absorbs float rounding.
    EXPECT_GE(d, 1.3f - 0.01f);
    EXPECT_LE(d, 2.8f + 0.01f);
  }
  game::HornetQueen* queen = QueenOf(*hornets);
  ASSERT_NE(queen, nullptr);
  EXPECT_FALSE(queen->gameObject()->activeSelf()) << "a new queen waits inside";
  EXPECT_EQ(firebugs->GetEnemiesOnBase(), nullptr) << "the firebug nest draws no figures";
  ASSERT_EQ(All<game::Mantis>().size(), 1u);
  EXPECT_EQ(mantis->basePopulation, 1);
  // The long run gives the nest time to breed again. The count must stay at the one that was there
  // after two frames.
  Seconds(200);
  EXPECT_EQ(All<game::Mantis>().size(), 1u) << "a semi-boss nest holds its one semi-boss";
}

// --- the hornet queen and the hornets' healing --------------------------------------------------------

struct QueenReturn {
  // The nest's health before her return, out of the maximum of 10 that the test sets.
  int health;
  int expected;
};

class HornetQueenReturn : public MountainsTest, public ::testing::WithParamInterface<QueenReturn> {};

// A quarter of 10 is 2.5, but only whole points count: 4 becomes 6. From 9 the same gain would
// pass the maximum and is cut to 10, and a nest already at 10 stays there.
TEST_P(HornetQueenReturn, HerReturnHealsAQuarterOfTheMaximumAndAFullNestNothing) {
  auto* nest = Place<game::HornetBase>(BaseTypes::HornetBase);
  nest->healthRegenerateChance = 0;  // only the queen heals here
  Frames(2);
  game::HornetQueen* queen = QueenOf(*nest);
  ASSERT_NE(queen, nullptr);
  // These values are written after the nest's first frames, so they are the last ones set before
  // the queen comes home.
  nest->maxHealth = 10;
  nest->health = GetParam().health;
  nest->healthRegenerateTimer = 0;
  // A new queen waits inside as an inactive object, so she has to be brought out by hand before
  // she can return.
  queen->gameObject()->SetActive(true);
  queen->isActive = true;
  // She starts on the nest itself, so the two seconds below need not cover a flight.
  queen->transform()->setPosition(nest->transform()->position());
  queen->ReturnToBase();
  Seconds(2);
  EXPECT_FALSE(queen->gameObject()->activeSelf()) << "she is inside";
  EXPECT_EQ(nest->health, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Nests, HornetQueenReturn,
                         ::testing::Values(QueenReturn{4, 6}, QueenReturn{9, 10}, QueenReturn{10, 10}));

struct HomeHealing {
  // A percentage: at 100 the healing is sure to happen, at 0 it cannot.
  int chance;
  // Points the nest lacks when the worker arrives; 0 means a full nest.
  int nestMissing;
  // Points that one worker's arrival must add to the nest and to the queen.
  int nestGain, queenGain;
};

class HornetsGoingHome : public MountainsTest, public ::testing::WithParamInterface<HomeHealing> {};

// Calls the arrival hooks directly instead of waiting for a flight. With chance 100, a nest
// lacking 3 points gains 1 and the queen nothing, while a full nest passes the point to the queen.
// With chance 0 neither gains.
TEST_P(HornetsGoingHome, HealTheNestByChanceAndOnceItIsFullTheLivingQueen) {
  const HomeHealing c = GetParam();
  auto* nest = Place<game::HornetBase>(BaseTypes::HornetBase);
  Frames(2);
  game::HornetQueen* queen = QueenOf(*nest);
  ASSERT_NE(queen, nullptr);
  auto* worker = Breed<game::HornetWorker>(nest->enemySpawn, EnemyType::HornetWorker);
  auto* soldier = Breed<game::HornetSoldier>(nest->enemySpawn, EnemyType::HornetSoldier);
  Frames(1);
  nest->healthRegenerateChance = c.chance;
  nest->health = nest->maxHealth - c.nestMissing;
  game::EnemyFighting& queenFighter = *queen->fightingScript;
  // She is left five points short, so a gain of one would show and not be lost against her
  // maximum.
  queenFighter.health = queenFighter.maxHealth - 5;
  worker->ReturnToBaseReached();
  EXPECT_FALSE(worker->gameObject()->activeSelf()) << "it hides";
  EXPECT_EQ(nest->health, nest->maxHealth - c.nestMissing + c.nestGain);
  EXPECT_EQ(queenFighter.health, queenFighter.maxHealth - 5 + c.queenGain);
  // The soldier comes after the health checks. For it the test looks only at the hiding, not at
  // what it healed.
  soldier->ReturnToBaseReached();
  EXPECT_FALSE(soldier->gameObject()->activeSelf());
  // The worker and the soldier, and nobody else: the queen has no entry in this list.
  EXPECT_EQ(nest->hiding.hideEnemiesList.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Nests, HornetsGoingHome,
                         ::testing::Values(HomeHealing{100, 0, 0, 1}, HomeHealing{100, 3, 1, 0},
                                           HomeHealing{0, 0, 0, 0}, HomeHealing{0, 3, 0, 0}));

// The nest still exists after its queen is gone, so a worker's arrival must cope with an empty
// boss slot. Chance 100 makes sure that the healing is tried. The nest must end at its maximum,
// and nothing may be logged as an error.
TEST_F(MountainsTest, ADeadQueenIsHealedNoMoreByAFullNestsWorkers) {
  auto* nest = Place<game::HornetBase>(BaseTypes::HornetBase);
  Frames(2);
  game::HornetQueen* queen = QueenOf(*nest);
  ASSERT_NE(queen, nullptr);
  auto* worker = Breed<game::HornetWorker>(nest->enemySpawn, EnemyType::HornetWorker);
  Frames(1);
  eng::Destroy(queen->gameObject());
  // One frame lets the destruction take effect before the worker arrives.
  Frames(1);
  nest->healthRegenerateChance = 100;
  gametest::Errors errors;
  worker->ReturnToBaseReached();
  EXPECT_EQ(nest->health, nest->maxHealth);
  EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
}

// --- the hornet workers --------------------------------------------------------------------------------

TEST_F(MountainsTest, AHornetWorkerFliesToAnObjectOfTheRingAndPollinatesThere) {
  auto* nest = Place<game::HornetBase>(BaseTypes::HornetBase);
  Frames(1);
  auto* worker = Breed<game::HornetWorker>(nest->enemySpawn, EnemyType::HornetWorker);
  Frames(1);
  // The worker travels between the nest's own ring objects, so its movement must have received as
  // many as the nest holds.
  ASSERT_EQ(worker->movement.objectsList.size(), nest->objectsAround.objectsList.size());
  EXPECT_EQ(worker->movement.enemy, worker);
  EXPECT_EQ(worker->checkPosition.enemy, worker);
  // True if the point lies within 0.15 of a ring object on both axes. The margin is needed because
  // the same test serves the chosen target and the place where the worker really stops: a stop at
  // (10.1, 7) still counts for an object at (10, 7).
  auto isObject = [&](eng::Vector2 p) {
    return std::any_of(nest->objectsAround.objectsList.begin(), nest->objectsAround.objectsList.end(),
                       [&](const eng::Ref<eng::GameObject>& o) {
                         const eng::Vector2 q = Flat(o->transform());
                         return std::fabs(q.x - p.x) < 0.15f && std::fabs(q.y - p.y) < 0.15f;
                       });
  };
  EXPECT_EQ(worker->action, Action::Move);
  EXPECT_TRUE(isObject(worker->target));
  // Looks every half second for at most 30 seconds, since the length of the flight depends on the
  // object chosen. The ASSERT below fails the test if the worker never arrives.
  for (int s = 0; s < 60 && worker->action != Action::Idle; ++s) Seconds(0.5f);
  ASSERT_EQ(worker->action, Action::Idle);
  EXPECT_TRUE(isObject(Flat(worker->transform())));
  // The animator gets one more frame after the action changed before its state is read.
  Frames(1);
  ASSERT_TRUE(worker->animator);
  EXPECT_TRUE(worker->animator->GetCurrentAnimatorStateInfo(0).IsName("Pollination"));
  for (int s = 0; s < 30 && worker->action != Action::ReturnToBase; ++s) Seconds(0.5f);
  EXPECT_EQ(worker->action, Action::ReturnToBase) << "after its standing time it heads home";
}

// A nest with a filled ring stands nearby on purpose. The worker's empty list and missing link
// then come from its raiding without a nest, not from there being none to find.
TEST_F(MountainsTest, AHornetWorkerRaidingWithoutANestHasNoObjectsAndMakesNoTrips) {
  auto* nest = Place<game::HornetBase>(BaseTypes::HornetBase);
  Frames(1);
  auto* worker = Spawn<game::HornetWorker>(EnemyType::HornetWorker, {9, 9});
  // Set before the first frame, so the creature's start already sees it and does not look for a
  // nest.
  worker->canRaidsWithoutBase = true;
  gametest::Errors errors;
  Seconds(3);
  EXPECT_FALSE(nest->objectsAround.objectsList.empty());
  EXPECT_TRUE(worker->movement.objectsList.empty());
  EXPECT_FALSE(worker->baseCache);
  EXPECT_NE(worker->action, Action::Move);
  EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
}

// --- the firebugs -------------------------------------------------------------------------------------

TEST_F(MountainsTest, BothFirebugKindsHideInTheirNestAndHealItByChance) {
  auto* nest = Place<game::FirebugBase>(BaseTypes::FirebugBase);
  // With no starting creatures, the two bred below are the only ones that can heal the nest or
  // fill its hiding list.
  nest->startMobCount = 0;
  Frames(1);
  auto* firebug = Breed<game::Firebug>(nest->enemySpawn, EnemyType::Firebug);
  auto* thief = Breed<game::Firebug>(nest->enemySpawn, EnemyType::FirebugThief);
  Frames(1);
  ASSERT_EQ(thief->enemyType, EnemyType::FirebugThief);
  EXPECT_EQ(thief->baseCache.get(), nest);
  nest->healthRegenerateChance = 100;
  // Five points short leaves room for both gains: each arrival adds one, so the nest ends three
  // short.
  nest->health = nest->maxHealth - 5;
  firebug->ReturnToBaseReached();
  thief->ReturnToBaseReached();
  EXPECT_EQ(nest->health, nest->maxHealth - 3);
  EXPECT_EQ(nest->hiding.hideEnemiesList.size(), 2u);
  thief->ShowEnemy(false);
  EXPECT_TRUE(thief->gameObject()->activeSelf());
  EXPECT_EQ(thief->action, Action::Move) << "out again, it patrols afresh";
  // The count of a patrol that has just chosen its first point.
  EXPECT_EQ(thief->movement.patrolPoints, 1);
}

TEST_F(MountainsTest, AFirebugThiefIsSavedAsAFirebugRecordAndRestoredIntoAFirebug) {
  auto* nest = Place<game::FirebugBase>(BaseTypes::FirebugBase);
  Frames(1);
  auto* thief = Breed<game::Firebug>(nest->enemySpawn, EnemyType::FirebugThief);
  // Gives the thief time to get under way, so the record holds a state beyond that of a newborn.
  Seconds(3);
  const std::string text = thief->Save();
  EXPECT_EQ(enemyrecords::Keys(text), (std::vector<std::string>{"enemy", "movement"}));
  game::DB::FirebugDB record;
  ASSERT_TRUE(eng::json::Read(text, record));
  // The copy is made from the thief's template, and Load comes before its first frame. Its start
  // must therefore keep the loaded target instead of choosing a fresh one.
  eng::GameObject* go = eng::Instantiate(registry->enemiesPrefabs[static_cast<std::size_t>(EnemyType::FirebugThief)],
                                         thief->transform()->position());
  auto* back = go->GetComponent<game::Firebug>();
  ASSERT_NE(back, nullptr);
  back->Load(text);
  // Saved again before a frame runs, so no timer or step can have changed the text. The frame
  // after it then restores the link to the nest.
  EXPECT_EQ(back->Save(), text);
  Frames(1);
  EXPECT_EQ(back->enemyType, EnemyType::FirebugThief);
  EXPECT_EQ(back->index, thief->index);
  EXPECT_EQ(back->baseCache.get(), nest);
  EXPECT_EQ(back->target, thief->target) << "a restored firebug goes on where it was";
}

// --- the semi-bosses ----------------------------------------------------------------------------------

struct SemiBossKind {
  BaseTypes nest;
  EnemyType kind;
};

class MountainSemiBoss : public MountainsTest, public ::testing::WithParamInterface<SemiBossKind> {
 protected:
  // Gives the first semi-boss of the tested kind in the registry's list, skipping empty slots, or
  // null if there is none.
  game::EnemySemiBoss* Find() {
    for (const auto& go : registry->enemiesList)
      if (auto* s = go ? go->GetComponent<game::EnemySemiBoss>() : nullptr; s && s->enemyType == GetParam().kind)
        return s;
    return nullptr;
  }
  // The movement and raid members are reached through the concrete class, so the generic lambda is
  // compiled for both and run for the one that the cast accepts. If there is no semi-boss it does
  // not run at all, so callers first assert that one exists.
  template <class Fn>
  void WithEach(Fn fn) {
    if (auto* m = dynamic_cast<game::Mantis*>(Find())) fn(*m);
    if (auto* r = dynamic_cast<game::Rhinobug*>(Find())) fn(*r);
  }
};

// The patrol bound allows one and a half radii on each axis, hence the square root of two for the
// diagonal: a radius of 4 would allow 6 per axis and about 8.49 in a straight line. The nest
// stands off the origin so that the shift of the centre comes into play.
TEST_P(MountainSemiBoss, AtHomeItHealsItsNestAndItselfThenPatrolsAgainAndNeverHides) {
  auto* nest = dynamic_cast<game::EnemyBase*>(
      registry->SpawnByType(GetParam().nest, {6, 4, 4})->GetComponent<game::EnemyBase>());
  ASSERT_NE(nest, nullptr);
  // Set before the first frames, in which the nest brings forth its semi-boss.
  nest->populated = true;
  Frames(2);
  game::EnemySemiBoss* boss = Find();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->healthRegeneration, GetParam().kind == EnemyType::Mantis ? 10 : 14) << "its entry's value";
  WithEach([&](auto& s) {
    EXPECT_EQ(s.baseCache.get(), nest);
    EXPECT_FALSE(s.EnterDungeonRaid());
    EXPECT_EQ(s.GetRaidDontEnterDungeon(), &s.raidDontEnterDungeon);
    EXPECT_EQ(s.GetPatrollingMovement(), &s.movement);
    // Twenty missing points are more than either kind restores, so neither gain reaches the
    // maximum. For the mantis, nest and creature each end 10 short; for the rhinobug, 6.
    nest->health = nest->maxHealth - 20;
    game::EnemyFighting& f = *s.fightingScript;
    f.health = f.maxHealth - 20;
    // A patrol already at its third point, so that the 1 expected below proves a restart.
    s.movement.patrolPoints = 3;
    s.ReturnToBaseReached();
    EXPECT_EQ(nest->health, nest->maxHealth - 20 + s.healthRegeneration);
    EXPECT_EQ(f.health, f.maxHealth - 20 + s.healthRegeneration);
    EXPECT_EQ(s.action, Action::Move) << "a fresh patrol";
    EXPECT_EQ(s.movement.patrolPoints, 1);
    // Round its nest, the centre shifted towards the anthill by half a radius.
    EXPECT_LE(std::hypot(s.target.x - 6, s.target.y - 4), s.movement.patrolRadius * 1.5f * std::sqrt(2.f) + 0.01f);
    // The target is kept because a new patrol would choose another point. An unchanged target
    // shows that ShowEnemy left the patrol alone.
    const eng::Vector2 target = s.target;
    s.ShowEnemy(true);
    EXPECT_TRUE(s.gameObject()->activeSelf());
    EXPECT_EQ(s.target, target) << "showing it does nothing";
    EXPECT_TRUE(nest->GetSemiBossAliveStatus());
  });
}

TEST_P(MountainSemiBoss, OneRaidingWithoutANestTakesNoLinkAndItsHooksSkipTheNest) {
  gametest::Errors errors;
  eng::GameObject* go = registry->SpawnByType(GetParam().kind, eng::Vector3{5, -3, -3});
  ASSERT_NE(go, nullptr);
  WithEach([&](auto& s) {
    // The flag must be in place before any frame runs, because the link to a nest is made in the
    // creature's start.
    s.canRaidsWithoutBase = true;
    Seconds(2);
    EXPECT_FALSE(s.baseCache);
    EXPECT_FALSE(s.enemyBase);
    game::EnemyFighting& f = *s.fightingScript;
    f.health = f.maxHealth - 20;
    s.ReturnToBaseReached();
    EXPECT_EQ(f.health, f.maxHealth - 20 + s.healthRegeneration) << "it heals itself";
    EXPECT_EQ(s.action, Action::Move);
    // The remaining hooks are called with no nest to refer to. They pass if they run through and
    // log no error.
    s.MoveReached();
    s.ShowEnemy(false);
    s.TimerUpdate();
    Seconds(5);
    const std::string text = s.Save();
    EXPECT_EQ(enemyrecords::Keys(text), (std::vector<std::string>{"enemy", "movement", "raidDontEnterDungeon"}));
    // Loading its own record back must change nothing that the record holds.
    s.Load(text);
    EXPECT_EQ(s.Save(), text);
  });
  EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
}

INSTANTIATE_TEST_SUITE_P(Kinds, MountainSemiBoss,
                         ::testing::Values(SemiBossKind{BaseTypes::MantisBase, EnemyType::Mantis},
                                           SemiBossKind{BaseTypes::RhinobugBase, EnemyType::Rhinobug}));

// --- the cockchafer ------------------------------------------------------------------------------------

struct Crossing {
  // Where the cockchafer starts; the sign of x decides which lower corner it makes for.
  float x;
  eng::Vector2 target;
};

class CockchaferCrossing : public MountainsTest, public ::testing::WithParamInterface<Crossing> {};

TEST_P(CockchaferCrossing, ItHeadsForTheFarLowerCornerAndHidesThere) {
  auto* c = Spawn<game::Cockchafer>(EnemyType::Cockchafer, {GetParam().x, 2});
  // A single entry point, set before the first frame, makes the place of its return certain.
  c->pointsList = {{-29, 8, 8}};
  Frames(1);
  // Starting at 5 it heads for (-30, -30), at -5 for (30, -30). Exactly 0 counts with the left
  // side and goes to the right corner.
  EXPECT_EQ(c->target, GetParam().target);
  // Put down on its target, it need not cross the whole map before it can hide.
  c->transform()->setPosition({GetParam().target.x, GetParam().target.y, GetParam().target.y});
  for (int s = 0; s < 30 && c->action != Action::Hide; ++s) Seconds(1);
  ASSERT_EQ(c->action, Action::Hide);
  for (int s = 0; s < 30 && c->action == Action::Hide; ++s) Seconds(1);
  const eng::Vector2 p = Flat(c->transform());
  // The loop looks only once a second, so the creature may have moved a little from the point
  // before it is measured.
  EXPECT_LT(std::hypot(p.x + 29, p.y - 8), 0.6f) << "it reappears at its entry point";
}

INSTANTIATE_TEST_SUITE_P(Roamers, CockchaferCrossing,
                         ::testing::Values(Crossing{5, {-30, -30}}, Crossing{-5, {30, -30}}, Crossing{0, {30, -30}}));

struct CockchaferDeathCase {
  // Decides whether its death counts for the level's spawner.
  bool raidsWithoutBase;
  int subtracted;
};

class CockchaferDeath : public MountainsTest, public ::testing::WithParamInterface<CockchaferDeathCase> {};

TEST_P(CockchaferDeath, ItsDeathLowersTheMountainSpawnerUnlessItRaidsWithoutANest) {
  auto* generators = eng::GameObject::Create("generators")->AddComponent<GeneratorsFake>();
  // Both kinds get an entry, so a death booked on the other roamer's spawner would show up as
  // well.
  generators->spawners[EnemyType::Cockchafer];
  generators->spawners[EnemyType::DarklingBeetle];
  // The fake has to be in the services before the creature exists, so that its start and its death
  // both find it.
  hub->services.enemyGenerators = generators;
  auto* c = Spawn<game::Cockchafer>(EnemyType::Cockchafer, {10, 2});
  c->canRaidsWithoutBase = GetParam().raidsWithoutBase;
  c->pointsList = {{-31, 8, 8}, {31, 5, 5}};
  Frames(2);
  // Called through the interface, the way code that knows only IDeath reaches it.
  static_cast<game::IDeath&>(*c).Death();
  EXPECT_EQ(generators->spawners[EnemyType::Cockchafer].subtracted, GetParam().subtracted);
  EXPECT_EQ(generators->spawners[EnemyType::DarklingBeetle].subtracted, 0);
  // Whether or not the spawner was lowered, the dead creature must leave the registry.
  EXPECT_FALSE(registry->HasEnemy(c->gameObject()));
}

INSTANTIATE_TEST_SUITE_P(Roamers, CockchaferDeath,
                         ::testing::Values(CockchaferDeathCase{false, 1}, CockchaferDeathCase{true, 0}));

// --- the records ---------------------------------------------------------------------------------------

TEST(MountainRecords, EachRecordKeepsItsKeysInOrder) {
  using Keys = std::vector<std::string>;
  const Keys creature{"enemy", "movement"};
  const Keys semiBoss{"enemy", "movement", "raidDontEnterDungeon"};
  // Default records are enough, because only the key names and their order are compared, not the
  // values. The order differs even between nests: the hornet nest writes baseHiding first, the
  // firebug nest enemyBase.
  const std::vector<std::pair<std::string, Keys>> cases = {
      {eng::json::Write(game::DB::HornetBaseDB{}), {"baseHiding", "enemyBase", "baseBoss"}},
      {eng::json::Write(game::DB::FirebugBaseDB{}), {"enemyBase", "baseHiding"}},
      {eng::json::Write(game::DB::MantisBaseDB{}), {"enemyBase"}},
      {eng::json::Write(game::DB::RhinobugBaseDB{}), {"enemyBase"}},
      {eng::json::Write(game::DB::HornetSoldierDB{}), creature},
      {eng::json::Write(game::DB::HornetWorkerDB{}), creature},
      {eng::json::Write(game::DB::HornetQueenDB{}), creature},
      {eng::json::Write(game::DB::FirebugDB{}), creature},
      {eng::json::Write(game::DB::MantisDB{}), semiBoss},
      {eng::json::Write(game::DB::RhinobugDB{}), semiBoss},
      {eng::json::Write(game::DB::CockchaferDB{}), creature},
  };
  for (const auto& [text, keys] : cases) EXPECT_EQ(enemyrecords::Keys(text), keys) << text;
  // The queen keeps the plain enemy record, the semi-bosses the raider's.
  EXPECT_EQ(enemyrecords::Keys(enemyrecords::Member(eng::json::Write(game::DB::HornetQueenDB{}), "enemy")).front(),
            "updateTime");
  // The raider's record wraps the plain one, so its first key is again enemy, where the queen's
  // starts directly with updateTime.
  EXPECT_EQ(enemyrecords::Keys(enemyrecords::Member(eng::json::Write(game::DB::MantisDB{}), "enemy")).front(), "enemy");
  // The cockchafer's movement record is the direction movement's.
  EXPECT_EQ(enemyrecords::Member(eng::json::Write(game::DB::CockchaferDB{}), "movement"),
            eng::json::Dump(eng::json::ToJson(game::DB::DirectionMovementDB{})));
}

}  // namespace
}  // namespace speciestest
