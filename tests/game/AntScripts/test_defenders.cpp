// Defenders and bodyguards: the stop-and-go patrol and its length, the
// pursuit pool and its 4-second slices, the bodyguard's escort of a road,
// hatching and the records.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/AntScripts/Defenders.h"
#include "game/FightSystem/AntFighting.h"
#include "game/FightSystem/AntFightingTemplates.h"
#include "game/Common/RecordRead.h"
#include "game/Utils/TuningFile.h"
#include "tests/game/AntScripts/ForagerFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using anttest::ForagerTest;
using game::AntBranch;
using game::AntSubType;
using game::Bodyguard;
using game::DefenderBase;

// An enemy as a defender's sight sees it.
class EnemyDouble : public eng::MonoBehaviour, public game::IEnemyFighting {
 public:
  // The defaults make an enemy worth chasing: alive and with room for another attacker. Tests
  // change the fields while a chase is running.
  int health = 10;
  bool freePlace = true;
  int index = 4;
  int Health() const override { return health; }
  bool CheckAvailablePlaces() const override { return freePlace; }
  int EnemyIndex() const override { return index; }
  game::CellIndex EnemyCell() const override { return {}; }
};

// Guards are made standing still on the surface, and tests call their triggers directly, so
// contacts happen exactly when a test wants them and not by chance of movement.
class DefenderTest : public ForagerTest {
 protected:
  // Tuning and cards are in place before a guard is made, because a guard takes its values from
  // them. No random stops keeps the number of patrol legs predictable, and the loop range {2, 4}
  // yields 2 or 3, the upper end being excluded.
  DefenderTest() {
    game::DefenderTuning t;
    t.defender.probabilityStoppingWhilePatrolling = 0;
    t.bodyguard.probabilityStoppingWhilePatrolling = 0;
    t.bodyguard.patrolingLoop = {2, 4};
    game::DefenderTuning::SetCurrent(t);
    cards.Set({AntSubType::Defender, AntSubType::Bodyguard},
              {.Health = 14, .Speed = 11, .Vision = 14, .Damage = 2, .CritChance = 5, .MaxLimit = 10});
  }
  // The tuning is shared by the whole process, so it is put back to keep these values out of later
  // tests.
  ~DefenderTest() override { game::DefenderTuning::Reset(); }

  // Gives a null pointer when the requested type does not match the kind, as with Bodyguard for a
  // plain defender.
  template <class T = DefenderBase>
  T* Guard(AntSubType kind, eng::Vector2 at) {
    eng::GameObject* go = eng::Instantiate(game::DefenderWithFighting(kind), {at.x, at.y, at.y});
    auto* d = go->GetComponent<DefenderBase>();
    // The hub has to be set before InitOnStart, which passes the card's limit on to it.
    d->managerReqest = hub;
    d->InitOnStart();
    d->setDunge(false);
    d->SetDirection(eng::Vector2{1, 0});
    d->setSpeedMovement(0);  // stands still until a test lets it walk
    return dynamic_cast<T*>(d);
  }

  // Creating an enemy does not make a defender aware of it; tests report it through EnemyEnter.
  EnemyDouble* Enemy(eng::Vector2 at) {
    auto* e = eng::GameObject::Create("enemy")->AddComponent<EnemyDouble>();
    e->transform()->setPosition({at.x, at.y, at.y});
    return e;
  }

  // Point i is (i, 10 * i, 0), so no two points are equal and a wrong order in a route shows up in
  // a comparison.
  static std::vector<eng::Vector3> Road(int n) {
    std::vector<eng::Vector3> road;
    for (int i = 0; i < n; ++i) road.push_back({static_cast<float>(i), static_cast<float>(10 * i), 0});
    return road;
  }

  // A loader that meets the conditions for being escorted: it knows about food, has told no one
  // yet and is walking out to the food. Tests spoil one condition to get a refusal.
  game::LoaderBase* LoaderWithRoad(int points, int pointNom) {
    game::LoaderBase* l = Loader({1, 1});
    l->road = Road(points);
    l->pointNom = pointNom;
    l->knowAboutFood = true;
    l->messeg = 0;
    l->state = AntBranch::movingTowardsFoodFromHome;
    return l;
  }
};

TEST_F(DefenderTest, ABodyguardTakesALoadersRoadOutAndBackAndBothStopForASecond) {
  auto* b = Guard<Bodyguard>(AntSubType::Bodyguard, {0.9f, 1});
  b->state = AntBranch::walkOnSurface;
  game::LoaderBase* loader = LoaderWithRoad(5, 3);
  const std::vector<eng::Vector3> p = Road(5);
  b->TriggerLoader(loader->gameObject());
  // Out over the first four of five points, then back over p[2] and p[1]. The turning point p[3]
  // is not repeated, and the start p[0] is left out of the way back.
  EXPECT_EQ(b->road, (std::vector<eng::Vector3>{p[0], p[1], p[2], p[3], p[2], p[1]}));
  // One less than the loader's own index of 3.
  EXPECT_EQ(b->pointNom, 2);
  EXPECT_EQ(b->state, AntBranch::stopForInformation);
  EXPECT_EQ(loader->state, AntBranch::stopForInformation);
  EXPECT_FLOAT_EQ(b->timer, 1);
  EXPECT_FLOAT_EQ(loader->timer, 1);
  EXPECT_EQ(loader->messeg, 1);
  EXPECT_GE(b->loopCounter, 2);
  EXPECT_LT(b->loopCounter, 4);
  EXPECT_GT(b->direction().x, 0) << "it faces the loader, standing to its left";

  // 70 frames are a little more than the one second of the stop.
  Frames(70);  // the second's stop, then the escort walk
  EXPECT_EQ(b->state, AntBranch::patrollingTheSurface);
}

TEST_F(DefenderTest, AfterAnEscortTheBodyguardIgnoresForagersUntilItHasBeenHomeLoopCounterTimes) {
  auto* b = Guard<Bodyguard>(AntSubType::Bodyguard, {1.1f, 1});
  b->state = AntBranch::walkOnSurface;
  b->TriggerLoader(LoaderWithRoad(5, 3)->gameObject());
  // The number is drawn at random, so the loop below takes its length from the bodyguard.
  const int loops = b->loopCounter;
  ASSERT_GT(loops, 0);
  const std::vector<eng::Vector3> escorted = b->road;
  for (int home = 0; home < loops; ++home) {
    // The state is put back on each round so that a refusal can only come from the loop counter,
    // not from the bodyguard being busy.
    b->state = AntBranch::walkOnSurface;
    // A road of four points differs from the escorted one of five, so a road taken by mistake
    // would be noticed.
    game::LoaderBase* next = LoaderWithRoad(4, 1);
    b->TriggerLoader(next->gameObject());
    b->TriggerScout(next->gameObject());
    EXPECT_EQ(b->road, escorted) << "ignored after " << home << " returns";
    EXPECT_EQ(next->messeg, 0);
    // Each home contact takes one off the counter. With a start of 2, the loaders of the first two
    // rounds are ignored and the one after the loop is accepted.
    b->TriggerHome();
  }
  EXPECT_EQ(b->loopCounter, 0);
  // Walking home is a second state, besides walking on the surface, from which an escort may
  // begin.
  b->state = AntBranch::movingToHouse;
  game::LoaderBase* last = LoaderWithRoad(4, 1);
  b->TriggerLoader(last->gameObject());
  EXPECT_EQ(b->state, AntBranch::stopForInformation) << "home often enough: it escorts again";
  EXPECT_EQ(last->messeg, 1);
}

// For n points the route copies the first n - 1 and then returns from index n - 3 down to 1. With
// n = 4 that is p[0], p[1], p[2] and back over p[1]; with n = 3 the way back is empty.
TEST_F(DefenderTest, TheEscortRouteGoesOutWithoutTheLastPointAndBackWithoutTheTurnOrTheFirst) {
  const std::vector<eng::Vector3> p = Road(5);
  struct Case {
    int points;
    std::vector<eng::Vector3> route;
  } cases[] = {
      {0, {}},
      {1, {}},
      {2, {p[0]}},                    // one copied point: no way back
      {3, {p[0], p[1]}},              // two copied points: no way back
      {4, {p[0], p[1], p[2], p[1]}},
      {5, {p[0], p[1], p[2], p[3], p[2], p[1]}},
  };
  for (const Case& c : cases) EXPECT_EQ(game::EscortRoute(Road(c.points)), c.route) << c.points << " points";
}

// The two kinds differ at index 1: a loader there gives 0, a scout still gives 1. Higher up both
// lose one, such as 3 to 2 for a loader and 4 to 3 for a scout.
TEST_F(DefenderTest, TheStartIndexIsOneLessForALoaderAboveZeroAndForAScoutAboveOne) {
  struct Case {
    bool scout;
    int pointNom;
    int expected;
  } cases[] = {{false, 0, 0}, {false, 1, 0}, {false, 3, 2}, {true, 1, 1}, {true, 2, 1}, {true, 4, 3}};
  for (const Case& c : cases) {
    // Every case needs a new bodyguard, since one that has just taken a road ignores other
    // foragers until it has been home.
    auto* b = Guard<Bodyguard>(AntSubType::Bodyguard, {1.1f, 1});
    b->state = AntBranch::walkOnSurface;
    // Both branches are cast to the common base because the conditional operator needs one type
    // for its result.
    game::ForagerBase* other = c.scout ? static_cast<game::ForagerBase*>(Forager(AntSubType::Seeker, {1, 1}))
                                       : static_cast<game::ForagerBase*>(Loader({1, 1}));
    other->road = Road(5);
    other->pointNom = c.pointNom;
    other->knowAboutFood = true;
    if (c.scout)
      b->TriggerScout(other->gameObject());
    else
      b->TriggerLoader(other->gameObject());
    EXPECT_EQ(b->pointNom, c.expected) << (c.scout ? "scout " : "loader ") << c.pointNom;
  }
}

TEST_F(DefenderTest, AForagerThatCannotHandOverARoadIsNotEscorted) {
  auto* b = Guard<Bodyguard>(AntSubType::Bodyguard, {1.1f, 1});
  b->state = AntBranch::walkOnSurface;
  game::LoaderBase* full = LoaderWithRoad(5, 3);
  // A loader may tell its road a limited number of times; at maxMesseg it has nothing more to hand
  // over.
  full->messeg = full->maxMesseg;  // told enough already
  b->TriggerLoader(full->gameObject());
  EXPECT_EQ(b->state, AntBranch::walkOnSurface);
  game::LoaderBase* ok = LoaderWithRoad(5, 3);
  // This loader would qualify, so the refusal comes from the bodyguard's chase alone. Its message
  // count stays at 0 because nothing was handed over.
  b->state = AntBranch::PursuitEnemy;  // busy chasing
  b->TriggerLoader(ok->gameObject());
  EXPECT_EQ(b->state, AntBranch::PursuitEnemy);
  EXPECT_EQ(ok->messeg, 0);
}

TEST_F(DefenderTest, AfterAHomeContactThePatrolIsTheHubsCounterAndTheWalkThatExceedsItSendsTheDefenderHome) {
  // The length of the patrol depends on how many defenders the hub counts: 3 of them give a
  // counter of 4.
  hub->UpdateAntCount(3, AntSubType::Defender);
  DefenderBase* d = Guard(AntSubType::Defender, {2, 2});
  // Starts above zero so that the reset by the home contact can be seen.
  d->walk = 7;
  d->TriggerHome();
  const int counter = game::ManagerReqest::PatrolCounterFor(3);
  ASSERT_EQ(counter, 4);
  EXPECT_EQ(d->maxPatroling, counter);
  EXPECT_EQ(d->walk, 0);
  EXPECT_EQ(d->state, AntBranch::walkOnSurface);
  int legs = 0;
  // The cap of 20 keeps the test from hanging if the defender never turns home.
  while (d->state == AntBranch::walkOnSurface && legs < 20) {
    d->timer = -1;  // the leg is over
    d->WalkOnTheSurfaceStopAndGo();
    ++legs;
  }
  // The walks count 1, 2, 3, 4 and stay within the limit of 4; the fifth makes 5 > 4 and turns the
  // defender home.
  EXPECT_EQ(legs, counter + 1) << "it heads home at the walk that makes walk exceed the counter";
  EXPECT_EQ(d->state, AntBranch::movingToHouse);
  // The road home is the single point at the origin.
  EXPECT_EQ(d->road, (std::vector<eng::Vector3>{{0, 0, 0}}));
  EXPECT_EQ(d->walk, 0);
}

TEST_F(DefenderTest, APatrolStopsWithTheTunedChanceAndWalksOnAfterThePause) {
  DefenderBase* d = Guard(AntSubType::Defender, {2, 2});
  // Overrides the tuned 0 of the fixture, so a stop is certain at the next decision.
  d->probabilityStoppingWhilePatrolling = 100;
  d->state = AntBranch::walkOnSurface;
  d->timer = -1;
  d->WalkOnTheSurfaceStopAndGo();
  EXPECT_TRUE(d->moveModStop);
  EXPECT_EQ(d->walk, 0) << "a stop is no walk";
  EXPECT_GE(d->timer, d->timerReloadtMin);
  EXPECT_LE(d->timer, d->timerRelaodtMax);
  d->timer = -1;
  d->WalkOnTheSurfaceStopAndGo();
  // The chance of a stop is still 100 here, so the end of a pause leads to walking without a new
  // draw.
  EXPECT_FALSE(d->moveModStop);
}

TEST_F(DefenderTest, AChaseKeepsItsTargetForFourSecondsThenReChoosesFromTheEndOfThePool) {
  DefenderBase* d = Guard(AntSubType::Defender, {2, 2});
  d->state = AntBranch::walkOnSurface;
  EnemyDouble* first = Enemy({4, 2});
  EnemyDouble* second = Enemy({2, 4});
  // The first enemy seen by a walking defender becomes the target at once and starts a slice of
  // four seconds.
  d->EnemyEnter(first->gameObject());
  EXPECT_EQ(d->state, AntBranch::PursuitEnemy);
  EXPECT_EQ(d->targetPursuit.get(), first->gameObject());
  EXPECT_FLOAT_EQ(d->timer, 4);
  d->EnemyEnter(second->gameObject());
  EXPECT_EQ(d->targetPursuit.get(), first->gameObject()) << "a newcomer only joins the pool while chasing";
  EXPECT_EQ(d->pullEnemy.size(), 2u);
  d->EnemyEnter(second->gameObject());
  EXPECT_EQ(d->pullEnemy.size(), 2u) << "listed once";

  Frames(60 * 3);
  EXPECT_EQ(d->targetPursuit.get(), first->gameObject());
  // Together with the three seconds before, this makes 245 frames, just over the four seconds of
  // 240.
  Frames(60 * 1 + 5);
  EXPECT_EQ(d->targetPursuit.get(), second->gameObject()) << "the slice is over: the newest in the pool";
  EXPECT_EQ(d->state, AntBranch::PursuitEnemy);

  // A target without room is given up before its slice ends. The search runs from the end of the
  // pool, passes over the full second enemy and finds the first.
  second->freePlace = false;  // full: the chase ends at once
  Frames(1);
  EXPECT_EQ(d->targetPursuit.get(), first->gameObject());
  first->health = 0;
  // Destroyed without an EnemyExit call, so the defender has to drop the vanished entry from the
  // pool by itself.
  engine.DestroyImmediate(second->gameObject());
  Frames(1);
  // The dead one still has room, so it is chosen again; the gone one leaves the pool.
  EXPECT_EQ(d->pullEnemy.size(), 1u);
  // The one enemy left has no room either, so the chase has no candidate and the defender goes
  // back to walking.
  first->freePlace = false;
  Frames(1);
  EXPECT_EQ(d->state, AntBranch::walkOnSurface) << "no one left to chase";
}

TEST_F(DefenderTest, AnEnemyInSightDuringAnEscortOnlyJoinsThePool) {
  auto* b = Guard<Bodyguard>(AntSubType::Bodyguard, {1, 1});
  // Set by hand in place of a real escort: in this state a sighting is stored, but neither the
  // state nor the target changes.
  b->state = AntBranch::patrollingTheSurface;
  b->road = Road(3);
  EnemyDouble* e = Enemy({2, 2});
  b->EnemyEnter(e->gameObject());
  EXPECT_EQ(b->state, AntBranch::patrollingTheSurface);
  EXPECT_EQ(b->targetPursuit.get(), nullptr);
  EXPECT_EQ(b->pullEnemy.size(), 1u);
  // Leaving sight takes the enemy out of the pool again, although it was never the target.
  b->EnemyExit(e->gameObject());
  EXPECT_TRUE(b->pullEnemy.empty());
}

TEST_F(DefenderTest, TheRecordKeepsTheAntKeysThenTheTargetsIndexAndThePatrol) {
  DefenderBase* d = Guard(AntSubType::Defender, {2, 2});
  d->maxPatroling = 6;
  EnemyDouble* e = Enemy({3, 3});
  // Differs from the double's default of 4, so the number found in the record must come from this
  // enemy.
  e->index = 17;
  d->state = AntBranch::walkOnSurface;
  d->EnemyEnter(e->gameObject());
  const std::string text = d->Save();
  // The positions in the text are compared because the order of the keys is part of the format:
  // the ant's own first, then the target's index, then the patrol.
  EXPECT_LT(text.find("\"fullHpValue\""), text.find("\"targetPursuitIndex\""));
  EXPECT_LT(text.find("\"targetPursuitIndex\""), text.find("\"maxPatroling\""));
  game::DB::DefenderBD r;
  ASSERT_TRUE(game::DataBank::ReadRecord(text, r));
  // A pointer cannot be saved, so the target is kept as the enemy's index and looked up again when
  // loading.
  EXPECT_EQ(r.targetPursuitIndex, 17);
  EXPECT_EQ(r.maxPatroling, 6);

  DefenderBase* back = Guard(AntSubType::Defender, {0, 0});
  back->Load(text);
  EXPECT_EQ(back->maxPatroling, 6);
  // The pursuit state is restored from the record even when the lookup finds no enemy, so a loaded
  // defender may be chasing with a null target.
  EXPECT_EQ(back->state, AntBranch::PursuitEnemy);
  EXPECT_EQ(back->targetPursuit.get(), nullptr) << "no enemy has the saved index: no target";

  DefenderBase* none = Guard(AntSubType::Defender, {0, 0});
  // Reuses the record that still holds 17, so -1 shows that the missing target was really written
  // and read.
  ASSERT_TRUE(game::DataBank::ReadRecord(none->Save(), r));
  EXPECT_EQ(r.targetPursuitIndex, -1);
}

TEST_F(DefenderTest, ASavedDeadDefenderLoadsDeadOnceItsFightingRecordIsIn) {
  DefenderBase* d = Guard(AntSubType::Defender, {2, 2});
  auto* f = dynamic_cast<game::AntFighting*>(d->fighting.get());
  ASSERT_NE(f, nullptr);
  // The ant and its fighting part write separate records, and the health of 0 is carried by the
  // second.
  f->SetHealth(0);
  const std::string ant = d->Save();
  const std::string fighting = f->Save();
  eng::Destroy(d->gameObject());

  // Made without the Guard helper, since InitOnStart must not run before the records are loaded.
  eng::GameObject* go = eng::Instantiate(game::DefenderWithFighting(AntSubType::Defender));
  auto* loaded = go->GetComponent<DefenderBase>();
  loaded->managerReqest = hub;
  // The reference turns empty when the object is destroyed, which is how the death is seen below.
  eng::Ref<eng::GameObject> ref = go;
  // The order matters: loading the ant applies the card's stats and fills up its health, and the
  // fighting record then puts the saved 0 back. The other way round, the healing would wipe out
  // the saved death.
  loaded->Load(ant);  // the stats heal it first
  EXPECT_GT(loaded->fighting->Health(), 0);
  dynamic_cast<game::AntFighting*>(loaded->fighting.get())->Load(fighting);
  // Up to 90 steps, one and a half seconds, ending early once the object is gone; the pointer
  // itself must not be used after that.
  for (int i = 0; i < 90 && ref; ++i) engine.Step(1 / 60.f);
  EXPECT_FALSE(ref) << "it died at its start";
}

TEST_F(DefenderTest, ADefendersDeathLowersItsKindsCount) {
  // The count is set by hand to 2 although one bodyguard exists, so its death has to lower it to
  // exactly 1 and leave the defenders' count at 0.
  hub->UpdateAntCount(2, AntSubType::Bodyguard);
  DefenderBase* b = Guard(AntSubType::Bodyguard, {2, 2});
  b->Death();
  EXPECT_EQ(hub->bodyguardCount, 1);
  EXPECT_EQ(hub->defenderCount, 0);
}

TEST_F(DefenderTest, TheCardStatsSetTheAntAndTheColonysLimit) {
  // Replaces the fixture's bodyguard card before the guard is made; the defenders' card keeps its
  // limit of 10.
  cards.Set({AntSubType::Bodyguard}, {.Health = 12, .Speed = 15, .Vision = 14, .Damage = 3, .MaxLimit = 3});
  DefenderBase* b = Guard(AntSubType::Bodyguard, {2, 2});
  EXPECT_EQ(hub->bodyguardMaxLimit, 3);
  EXPECT_EQ(hub->defenderMaxLimit, 10) << "the other kind keeps its own card's limit";
  EXPECT_EQ(b->fighting->Health(), 12);
  EXPECT_EQ(b->fullHpValue, 12);
  b->ReapplyCardStats();  // the guard helper stops it; its card's speed comes back
  // The card's speed is in tenths: 15 becomes 1.5.
  EXPECT_FLOAT_EQ(b->speedMovement(), 1.5f);
  EXPECT_EQ(b->fighting->Health(), 12);
}

// Needs no ants, so it runs without the fixture. The authored file has to read without error
// first, since it is the base on which each bad value is tried.
TEST(DefenderTuningFile, TheAuthoredValuesReadAndBadRangesAreRefusedByFileAndField) {
  gametest::Errors errors;
  game::DefenderTuning authored;
  std::string err;
  ASSERT_TRUE(game::ReadTuningFile(game::AntsTuning::DefaultPath(), authored, err)) << err;
  EXPECT_LT(authored.bodyguard.patrolingLoop.x, authored.bodyguard.patrolingLoop.y);
  // The folder belongs to this process, so test runs side by side do not overwrite each other's
  // file.
  const std::string dir = testsupport::ProcessTempFolder().path().string() + "/defender_tuning_test";
  std::filesystem::create_directories(dir);
  // Each text breaks one rule. The lower end of a range must be strictly below the upper, so 4 to
  // 4 and 3 to 3 are refused as well as 2 to 1, and a chance may not exceed 100.
  struct Case {
    const char* text;
    const char* field;
  } cases[] = {
      {R"({"bodyguard": {"patrolingLoop": {"x": 4, "y": 4}}})", "bodyguard.patrolingLoop"},
      {R"({"defender": {"MoveStopTimeWhilePatrolling": {"x": 2, "y": 1}}})", "defender.MoveStopTimeWhilePatrolling"},
      {R"({"defender": {"timerReloadtMin": 3, "timerRelaodtMax": 3}})", "defender.timerReloadtMin"},
      {R"({"defender": {"probabilityStoppingWhilePatrolling": 101}})", "defender.probabilityStoppingWhilePatrolling"},
  };
  for (const Case& c : cases) {
    const std::string path = dir + "/ants.json";
    // The unnamed stream is closed at the end of the statement, so the text is on disk before it
    // is read.
    std::ofstream(path) << c.text;
    // Starts from a copy of the authored values, which makes it possible to see whether a refused
    // file changed them.
    game::DefenderTuning t = authored;
    std::string why;
    EXPECT_FALSE(game::ReadTuningFile(path, t, why)) << c.text;
    // The message has to name both the file and the full path of the field, so that whoever edits
    // the tuning can find the value.
    EXPECT_NE(why.find(path), std::string::npos);
    EXPECT_NE(why.find(c.field), std::string::npos) << why;
    // In the first case the refused text carries 4 for this value, and it must not replace the
    // authored one.
    EXPECT_EQ(t.bodyguard.patrolingLoop.y, authored.bodyguard.patrolingLoop.y);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
