// The tropics' species from their authored templates: the spider nest's
// stronger spiders in stages and its blinking figures, the hermit crab
// nest's two kinds, the crab semi-boss at the anthill and at home, the snail
// crossing sideways with its shell, and the species records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/render/Animator.h"
#include "game/Common/IFightServices.h"
#include "game/FightSystem/EnemyFighting.h"
#include "game/Species/SpeciesBuild.h"
#include "game/Species/TropicsSpecies.h"
#include "tests/game/Enemies/RaiderFixture.h"
#include "tests/game/Enemies/RecordKeys.h"
#include "tests/game/Species/SpeciesFixture.h"
#include "tests/game/Support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace tropicstest {
namespace {

using game::Action;
using game::BaseTypes;
using game::EnemyType;

// The tropics' templates over the raiders' small level: a nest beside an
// open shaft whose entrance is at (3, 6).
class TropicsTest : public speciestest::WorldSpecies<raidertest::RaiderTest> {
 protected:
  TropicsTest() : WorldSpecies(game::World::Tropics, 9) {}

  // Only builds the object; the caller loads the record into it and must do so before the next
  // frame. A nest also needs its dataManager set by hand, as it doesn't come through the registry.
  // A missing class is reported, and null is returned.
  template <class T>
  T* Restore(const eng::ObjectTemplate& t, const eng::Vector3& at) {
    eng::GameObject* go = eng::Instantiate(t, at);
    T* back = go->GetComponent<T>();
    EXPECT_NE(back, nullptr);
    return back;
  }

  // A reference into the registry's own array; for a kind that was never filled it refers to an
  // empty template.
  const eng::ObjectTemplate& NestTemplate(BaseTypes k) const {
    return registry->basesPrefabs[static_cast<std::size_t>(k)];
  }
  const eng::ObjectTemplate& CreatureTemplate(EnemyType k) const {
    return registry->enemiesPrefabs[static_cast<std::size_t>(k)];
  }
};

// --- the spider nest ---------------------------------------------------------------------------------------

game::Spider* SpawnSpider(game::SpiderBase& nest) {
  // Gives null both when the nest breeds nothing and when what it bred is not a Spider, so callers
  // assert the result.
  eng::GameObject* go = nest.SpawnEnemy();
  return go ? go->GetComponent<game::Spider>() : nullptr;
}

TEST_F(TropicsTest, ASpiderBornAfterAStageChangeHasThatStageAndOneBornBeforeKeepsItsOwn) {
  auto* nest = Place<game::SpiderBase>(BaseTypes::SpiderBase, {6, 4}, false);
  ASSERT_EQ(nest->mutation.mutationLevels.size(), 3u);
  Frames(1);
  const auto& stages = nest->mutation.mutationLevels;
  // If the first two stages shared a controller, the comparison of animators at the end couldn't
  // tell them apart.
  ASSERT_NE(stages[0].animation, stages[1].animation) << "each stage has its own controller";

  game::Spider* early = SpawnSpider(*nest);
  ASSERT_NE(early, nullptr);
  // Lets the first stage run out within the next frames in place of waiting through its whole
  // interval.
  nest->mutation.timeLeft = 0.01f;
  Frames(2);
  ASSERT_EQ(nest->mutation.currentLevel, 1);
  game::Spider* late = SpawnSpider(*nest);
  ASSERT_NE(late, nullptr);
  // Both spiders get frames to run after the change, so a stage wrongly taken over by the early
  // one would show.
  Frames(2);

  struct Expect {
    game::Spider* spider;
    std::size_t stage;
  };
  // The early spider must still match stage 0 although its nest is at stage 1; the late one must
  // match stage 1. Health, damage and animation all have to come from the same stage.
  for (const Expect& e : {Expect{early, 0}, Expect{late, 1}}) {
    const game::EnemyFighting& f = *e.spider->fightingScript;
    EXPECT_EQ(f.health, stages[e.stage].health) << "stage " << e.stage;
    EXPECT_EQ(f.maxHealth, stages[e.stage].health);
    EXPECT_EQ(f.casualDamage, stages[e.stage].damage);
    ASSERT_TRUE(e.spider->animator);
    EXPECT_EQ(e.spider->animator->controller(), stages[e.stage].animation);
  }
}

TEST_F(TropicsTest, ThreeStagesAreReachedAfterTwoIntervalsAndARestoredNestGoesOnWithItsTimeLeft) {
  const auto* t = &NestTemplate(BaseTypes::SpiderBase);
  eng::GameObject* go = eng::Instantiate(*t, eng::Vector3{6, 4, 4});
  auto* nest = go->GetComponent<game::SpiderBase>();
  nest->populated = false;
  // Equal bounds leave nothing to chance: every interval is 10 seconds, so the stages change at 10
  // and at 20.
  nest->mutation.nextLevelTime = {10, 10};
  // At 9 seconds the first stage still holds, at 11 the second has begun, and at 15 five seconds
  // of it remain.
  Seconds(9);
  EXPECT_EQ(nest->mutation.currentLevel, 0);
  Seconds(2);
  EXPECT_EQ(nest->mutation.currentLevel, 1);
  Seconds(4);
  const float left = nest->mutation.timeLeft;
  // The tolerance allows for the change falling on a frame's end and not exactly on the tenth
  // second.
  EXPECT_NEAR(left, 5, 0.2f);

  const std::string text = nest->Save();
  EXPECT_EQ(enemyrecords::Keys(text), (std::vector<std::string>{"enemyBase", "hiding", "mutation"}));
  auto* back = Restore<game::SpiderBase>(*t, nest->transform()->position());
  back->dataManager = registry;
  back->populated = false;
  // With this range a fresh draw would give 10, which the check for about 5 seconds below can tell
  // from the saved time.
  back->mutation.nextLevelTime = {10, 10};
  // Before the first frame, since that frame would otherwise draw a new interval.
  back->Load(text);
  Frames(1);
  EXPECT_EQ(back->mutation.currentLevel, 1);
  EXPECT_NEAR(back->mutation.timeLeft, left, 0.1f) << "not drawn afresh at its first run";
  // Just past the remaining time, so the restored nest must reach its last stage on the old
  // schedule.
  Seconds(left + 0.5f);
  EXPECT_EQ(back->mutation.currentLevel, 2);
  game::Spider* spider = SpawnSpider(*back);
  ASSERT_NE(spider, nullptr);
  EXPECT_EQ(spider->fightingScript->health, back->mutation.mutationLevels[2].health);
  // Many intervals long; a level counted on beyond the last stage would show here.
  Seconds(120);
  EXPECT_EQ(back->mutation.currentLevel, 2) << "the last stage stays";
}

// Counts the figures whose renderer is enabled and passes over empty entries. A figure in the
// middle of a blink still counts, because its colour is not looked at.
int Shown(const game::SpiderBase& nest) {
  return static_cast<int>(std::count_if(nest.enemiesOnBase.enemiesOnBaseList.begin(),
                                        nest.enemiesOnBase.enemiesOnBaseList.end(),
                                        [](const auto& r) { return r && r->enabled(); }));
}

// How many spiders are sent inside, how many figures must then show, and the indices of those that
// must blink at some time during the watch.
struct BlinkCase {
  int hidden;
  int shown;
  std::set<std::size_t> blinksAtLeast;
};

class SpiderFigures : public TropicsTest, public ::testing::WithParamInterface<BlinkCase> {};

// Only figures that show blink, and with more spiders inside than figures
// the last figure never does.
TEST_P(SpiderFigures, HiddenSpidersShowAsFiguresAndOnlyShownOnesBlink) {
  const BlinkCase c = GetParam();
  auto* nest = Place<game::SpiderBase>(BaseTypes::SpiderBase, {6, 4}, false);
  // Far longer than the minute watched below, so the hiding time drawn from it doesn't bring the
  // spiders out during the test.
  nest->hiding.hideTime = {1000, 1000};
  Frames(1);
  // The loops below index exactly four figures.
  ASSERT_EQ(nest->enemiesOnBase.enemiesOnBaseList.size(), 4u);
  ASSERT_EQ(nest->randomBlink.enemiesOnBaseList.size(), 4u) << "the blink part took the nest's figures";
  std::vector<game::Spider*> spiders = All<game::Spider>();
  while (static_cast<int>(spiders.size()) < c.hidden) spiders.push_back(SpawnSpider(*nest));
  Frames(1);
  // Sent in directly, so the number inside is known before the figures are counted.
  for (int i = 0; i < c.hidden; ++i) spiders[static_cast<std::size_t>(i)]->ReturnToBaseReached();
  EXPECT_EQ(Shown(*nest), c.shown);

  // Spiders come and go by themselves; whatever hides, a blinking figure is
  // always one that shows, and never the last of the four.
  std::set<std::size_t> blinked;
  // 1800 frames of a thirtieth of a second make one minute, in steps fine enough to catch a blink.
  for (int i = 0; i < 60 * 30; ++i) {
    Frames(1, 1.0f / 30);
    // Read anew in every frame, because the number inside may change during the minute.
    const std::size_t hidden = nest->hiding.hideEnemiesList.size();
    for (std::size_t k = 0; k < 4; ++k)
      if (nest->enemiesOnBase.enemiesOnBaseList[k]->color.a == 0) {
        // A figure blinks by turning fully transparent, so an alpha of 0 marks the moment.
        blinked.insert(k);
        // With 2 inside only figures 0 and 1 may blink, as min(2, 3) = 2; with 6 inside min(6, 3)
        // = 3 allows 0 to 2, which leaves out figure 3.
        EXPECT_LT(k, std::min<std::size_t>(hidden, 3)) << "with " << hidden << " inside";
      }
  }
  // Asks only for a minimum, since further spiders may go in by themselves and let other figures
  // blink. std::includes needs sorted ranges, which std::set gives.
  EXPECT_TRUE(std::includes(blinked.begin(), blinked.end(), c.blinksAtLeast.begin(), c.blinksAtLeast.end()));
  EXPECT_LT(blinked.size(), 4u);
}

// Six spiders are more than the four figures, so the shown count stops at 4.
INSTANTIATE_TEST_SUITE_P(Nests, SpiderFigures,
                         ::testing::Values(BlinkCase{1, 1, {0}}, BlinkCase{2, 2, {0, 1}},
                                           BlinkCase{6, 4, {0, 1, 2}}));

TEST_F(TropicsTest, ASpiderComingOutLowersTheFiguresAndOneGoingInHealsTheNestByChance) {
  auto* nest = Place<game::SpiderBase>(BaseTypes::SpiderBase, {6, 4}, false);
  nest->healthRegenerateChance = 100;
  Frames(1);
  game::Spider* a = SpawnSpider(*nest);
  game::Spider* b = SpawnSpider(*nest);
  Frames(1);
  // Three points short, so two returns lead to one short. The maximum is not reached and can't
  // hide a point too few or too many.
  nest->health = nest->maxHealth - 3;
  a->ReturnToBaseReached();
  b->ReturnToBaseReached();
  EXPECT_EQ(Shown(*nest), 2);
  EXPECT_EQ(nest->health, nest->maxHealth - 1) << "each one inside heals it by one";
  // Brings the first spider out again: its object becomes active and the two figures drop to one.
  a->ShowEnemy(false);
  EXPECT_TRUE(a->gameObject()->activeSelf());
  EXPECT_EQ(Shown(*nest), 1);
}

// --- the hermit crabs ------------------------------------------------------------------------------------

TEST_F(TropicsTest, AHermitCrabNestBreedsItsFirstKindUpToItsThresholdAndThenTheSecond) {
  auto* nest = Place<game::HermitCrabBase>(BaseTypes::HermitCrabBase, {6, 4}, false);
  // With a chance of 100 the second kind is certain as soon as the threshold allows it, so each
  // spawn has one right answer.
  nest->enemySpawn.spawnChance = 100;
  nest->startMobCount = 1;
  Frames(1);
  const int need = nest->enemySpawn.populationNeed;
  ASSERT_GT(need, 0);
  while (nest->basePopulation < need + 3) {
    // Taken before the spawn, since the kind is chosen by the population at that moment and the
    // spawn itself changes it.
    const int before = nest->basePopulation;
    eng::GameObject* go = nest->SpawnEnemy();
    ASSERT_NE(go, nullptr);
    auto* crab = go->GetComponent<game::HermitCrab>();
    ASSERT_NE(crab, nullptr);
    // The threshold itself still gives the first kind: only a population above need gives a yellow
    // crab. Running up to need + 3 tries both sides of that limit.
    EXPECT_EQ(crab->enemyType, before > need ? EnemyType::HermitCrabYellow : EnemyType::HermitCrabPink)
        << "population " << before;
  }
  EXPECT_EQ(nest->GetBaseEnemiesTypes(), (std::vector<EnemyType>{EnemyType::HermitCrabPink, EnemyType::HermitCrabYellow}));
  // Asserted before the first group is indexed.
  ASSERT_EQ(nest->GetRaidGrouping()->raidGroups.size(), 1u) << "authored with the nest";
  EXPECT_EQ(nest->GetRaidGrouping()->raidGroups[0].enemyVariety, 2);
}

TEST_F(TropicsTest, TheHooksOnlyAMoveToAnotherNestReachesWriteTheirErrorLines) {
  auto* hermits = Place<game::HermitCrabBase>(BaseTypes::HermitCrabBase, {6, 4}, false);
  auto* crabs = Place<game::CrabBase>(BaseTypes::CrabBase, {-6, 4}, false);
  Frames(1);
  auto* crab = All<game::HermitCrab>().front();
  // Made only after the set-up frame, so that lines written while the nests came to life are not
  // among those compared.
  gametest::Errors errors;
  crab->ResetEnemy();
  hermits->Populate();
  crabs->Populate();
  // The whole list is compared, in the order of the calls: one line from the crab, then one from
  // each nest.
  EXPECT_EQ(errors.lines, (std::vector<std::string>{"ResetEnemy not implemented", "Populate not implemented",
                                                     "Populate not implemented"}));
}

TEST_F(TropicsTest, BothHermitCrabKindsAreSavedAsTheOneRecordAndComeBackAsTheirOwnKind) {
  auto* nest = Place<game::HermitCrabBase>(BaseTypes::HermitCrabBase, {6, 4}, false);
  Frames(1);
  for (EnemyType kind : {EnemyType::HermitCrabPink, EnemyType::HermitCrabYellow}) {
    // The kind is named outright, so neither the threshold nor the spawn chance has a say in it.
    auto* crab = nest->enemySpawn.SpawnEnemy(kind)->GetComponent<game::HermitCrab>();
    Seconds(3);
    const std::string text = crab->Save();
    // A copy, as the original crab walks on during the frame that the restored one needs.
    const eng::Vector2 target = crab->target;
    EXPECT_EQ(enemyrecords::Keys(text), (std::vector<std::string>{"enemy", "movement"}));
    auto* back = Restore<game::HermitCrab>(CreatureTemplate(kind), crab->transform()->position());
    back->Load(text);
    Frames(1);
    EXPECT_EQ(back->enemyType, kind);
    EXPECT_EQ(back->index, crab->index);
    EXPECT_EQ(back->baseCache.get(), nest);
    EXPECT_EQ(back->target, target) << "a restored crab goes on where it was";
  }
}

// --- the crab semi-boss ----------------------------------------------------------------------------------

const std::vector<eng::Vector2> kPath = {{5, 3}, {3.5f, 2}, {2, 1}, {0, 0}};

class CrabTest : public TropicsTest {
 protected:
  // Places the nest, replaces its planned road with kPath so that the raid runs along known
  // points, and stores the bred crab for the test. A missing crab is reported here, but the test
  // must still assert the pointer before using it.
  game::CrabBase* NestWithCrab() {
    auto* nest = Place<game::CrabBase>(BaseTypes::CrabBase, kPath[0]);
    nest->raidPointsList = kPath;
    Frames(1);
    // Checked for emptiness first, because front() on an empty list is undefined.
    crab = All<game::Crab>().empty() ? nullptr : All<game::Crab>().front();
    EXPECT_NE(crab, nullptr) << "the nest breeds its crab at once";
    Frames(1);
    return nest;
  }

  // Looks before each frame, so it returns at once when the crab is already in the wanted action;
  // the last return covers what the final frame brought. Five seconds, for example, are 150 frames
  // of a thirtieth.
  bool RunUntil(Action a, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 30); ++i) {
      if (crab->action == a) return true;
      Frames(1, 1.0f / 30);
    }
    return crab->action == a;
  }

  // Null until NestWithCrab has run; the level owns the object.
  game::Crab* crab = nullptr;
};

TEST_F(CrabTest, ItPatrolsTheAnthillWithoutGoingUndergroundAndHomeItHealsAndPatrolsAgain) {
  game::CrabBase* nest = NestWithCrab();
  ASSERT_NE(crab, nullptr);
  EXPECT_EQ(crab->baseCache.get(), nest);
  EXPECT_FALSE(crab->EnterDungeonRaid());
  EXPECT_EQ(crab->GetRaidDontEnterDungeon(), &crab->raidDontEnterDungeon);
  EXPECT_EQ(crab->raidDontEnterDungeon.antsKilledToReturn, 5) << "the entry's anthill values";
  nest->StartRaid(100);
  ASSERT_EQ(nest->raidGroups.size(), 1u);
  // Cuts the raid group's waiting time short, so that it sets out with the next frames.
  nest->raidGroups[0].raidGroupTimeLeft = 0.01f;

  ASSERT_TRUE(RunUntil(Action::RaidPatrolling, 60));
  // kPath[2] is (2, 1), the last point before (0, 0): it stays outside the anthill.
  EXPECT_EQ(crab->target, kPath[2]) << "it stops at the point before the anthill";
  // Its time at the anthill: it patrols there and never enters the tunnels.
  for (int i = 0; i < 10 * 30; ++i) {
    Frames(1, 1.0f / 30);
    // Checked after every frame, as a short visit to the tunnels would be missed by a check at the
    // end.
    ASSERT_FALSE(crab->inDungeon);
    ASSERT_TRUE(crab->action == Action::RaidPatrolling || crab->action == Action::RaidIdle) << int(crab->action);
  }
  // Damage to the nest and the crab is set only now, while it is away, to find out where the
  // healing happens.
  nest->health = nest->maxHealth - 30;
  game::EnemyFighting& f = *crab->fightingScript;
  f.health = f.maxHealth - 25;
  // Ends the stay at the anthill with the next frames and so starts the walk home.
  crab->raidDontEnterDungeon.anthillTimeLeft = 0.01f;
  ASSERT_TRUE(RunUntil(Action::ReturnToBaseFromRaid, 5));
  // Leaves the loop when the action changes or after a minute; the assertion that follows tells
  // the two apart.
  for (int i = 0; i < 60 * 30 && crab->action == Action::ReturnToBaseFromRaid; ++i) {
    ASSERT_FALSE(crab->inDungeon);
    Frames(1, 1.0f / 30);
  }
  ASSERT_EQ(crab->action, Action::Move) << "home from the anthill, it patrols round its nest";
  EXPECT_EQ(nest->health, nest->maxHealth - 30) << "it heals at home, not on the way";
  // Its patrol done, it walks home, heals its nest and itself, and patrols again.
  ASSERT_TRUE(RunUntil(Action::ReturnToBase, 120));
  ASSERT_TRUE(RunUntil(Action::Move, 60));
  // One arrival heals both by 10: the nest goes from 30 short to 20 short and the crab from 25 to
  // 15.
  EXPECT_EQ(nest->health, nest->maxHealth - 20);
  EXPECT_EQ(f.health, f.maxHealth - 15);
  EXPECT_TRUE(crab->gameObject()->activeSelf()) << "it never hides";
  EXPECT_EQ(crab->action, Action::Move) << "it patrols round its nest again";
}

TEST_F(CrabTest, ItsRecordKeepsTheRaiderThePatrolAndTheAnthillPartAndComesBackToItsNest) {
  game::CrabBase* nest = NestWithCrab();
  ASSERT_NE(crab, nullptr);
  // 12.5 has an exact binary form, so it can go through the text and be compared with plain
  // equality below.
  crab->raidDontEnterDungeon.anthillTimeLeft = 12.5f;
  crab->raidDontEnterDungeon.pathIdx = 2;
  const std::string text = crab->Save();
  const eng::Vector2 target = crab->target;
  EXPECT_EQ(enemyrecords::Keys(text), (std::vector<std::string>{"enemy", "movement", "raidDontEnterDungeon"}));
  EXPECT_EQ(enemyrecords::Keys(enemyrecords::Member(text, "enemy")).front(), "enemy") << "the raider's record";
  const std::string nestText = nest->Save();
  EXPECT_EQ(enemyrecords::Keys(nestText), (std::vector<std::string>{"enemyBase"}));

  auto* back = Restore<game::Crab>(CreatureTemplate(EnemyType::Crab), crab->transform()->position());
  // It takes its nest even where a nestless one would not.
  back->canRaidsWithoutBase = true;
  // Loaded before the first frame, in which the crab finds its nest again.
  back->Load(text);
  Frames(1);
  EXPECT_EQ(back->index, crab->index);
  EXPECT_EQ(back->baseCache.get(), nest);
  // Exactly the saved value after one frame: the time doesn't run while the crab is not at the
  // anthill.
  EXPECT_EQ(back->raidDontEnterDungeon.anthillTimeLeft, 12.5f);
  EXPECT_EQ(back->raidDontEnterDungeon.pathIdx, 2);
  EXPECT_EQ(back->target, target);
}

// --- the snail -------------------------------------------------------------------------------------------

struct SnailStart {
  // Where the snail starts, and the point it must head for at the height it started at.
  float x;
  eng::Vector2 target;
};

class SnailCrossing : public TropicsTest, public ::testing::WithParamInterface<SnailStart> {};

TEST_P(SnailCrossing, ItHeadsForTheFarSideAtItsOwnHeight) {
  eng::GameObject* go = registry->SpawnByType(EnemyType::Snail, eng::Vector3{GetParam().x, 3, 3});
  auto* snail = go->GetComponent<game::Snail>();
  snail->pointsList = {{31, 6, 6}};
  Frames(1);
  EXPECT_EQ(snail->target, GetParam().target);
  EXPECT_EQ(snail->action, Action::Move);
}

// The right side leads to x = -28 and the left side to x = 32. A start at x = 0 is treated like
// the left side. The y stays 3 in each case.
INSTANTIATE_TEST_SUITE_P(Roamers, SnailCrossing,
                         ::testing::Values(SnailStart{5, {-28, 3}}, SnailStart{-5, {32, 3}}, SnailStart{0, {32, 3}}));

// Stands in for the effects pool and notes each number shown over a fighter, whichever of the two
// overloads was called. It is a component so that it can sit on an object of the level and be
// linked to.
class NumbersFake : public eng::MonoBehaviour, public game::IFightEffects {
 public:
  std::vector<std::pair<int, game::IconType>> numbers;
  void AddNumber(eng::Vector3, int damage, eng::Color, game::IconType icon) override {
    numbers.emplace_back(damage, icon);
  }
  void AddNumber(eng::Vector3, int damage, eng::Color, game::UIType, float, game::IconType icon, bool) override {
    numbers.emplace_back(damage, icon);
  }
  // An empty link: no effect is offered to the fighter.
  game::Link<game::IEffectsGUI> GetEffect(eng::Transform*) override { return {}; }
  void DeactivateEffect(game::IEffectsGUI*) override {}
};

TEST_F(TropicsTest, InItsShellTheSnailTakesNothingFromANormalHitAndAllOfACriticalOne) {
  eng::GameObject* go = registry->SpawnByType(EnemyType::Snail, eng::Vector3{5, 3, 3});
  auto* snail = go->GetComponent<game::Snail>();
  Frames(1);
  game::SnailFighting* shell = snail->snailFighting.get();
  ASSERT_NE(shell, nullptr);
  EXPECT_EQ(snail->fightingScript.get(), shell) << "the shell is its one fighter, with the entry's values";
  // Asked through the base class, so a plain fighter left beside the shell would be counted too.
  EXPECT_EQ(go->GetComponents<game::EnemyFighting>().size(), 1u);
  EXPECT_EQ(shell->shellTime, (eng::Vector2Int{2, 4}));
  auto* numbers = eng::GameObject::Create("numbers")->AddComponent<NumbersFake>();
  // Put in place before the first hit, so that each hit's number lands in the fake.
  shell->pool = game::Link<game::IFightEffects>::Of(numbers);
  const int health = shell->health;
  // The hits take 8 in all, so the snail survives them with some to spare.
  ASSERT_GT(health, 10);

  struct Hit {
    bool inShell, crit;
    int taken;
  };
  int expected = health;
  // The three cases that matter: a normal hit in the shell takes 0, a critical one goes through
  // for the full 4, and outside the shell a normal hit takes 4.
  for (const Hit& h : {Hit{true, false, 0}, Hit{true, true, 4}, Hit{false, false, 4}}) {
    // Set by hand, and no frame runs between the hits, so the snail's own timer can't change the
    // state.
    shell->inShell = h.inShell;
    // Cleared so that each hit must bring exactly one number of its own.
    numbers->numbers.clear();
    shell->Damage(4, eng::Color{1, 1, 1, 1}, h.crit);
    expected -= h.taken;
    EXPECT_EQ(shell->health, expected) << "in shell " << h.inShell << ", critical " << h.crit;
    ASSERT_EQ(numbers->numbers.size(), 1u);
    // The number shown is the health really lost, so the hit stopped by the shell still shows one,
    // and it is 0.
    EXPECT_EQ(numbers->numbers[0].first, h.taken) << "the number shown";
  }
}

TEST_F(TropicsTest, ASnailSavedBeforeItsShellSwitchIsRestoredWithTheSameTimeLeft) {
  eng::GameObject* go = registry->SpawnByType(EnemyType::Snail, eng::Vector3{5, 3, 3});
  auto* snail = go->GetComponent<game::Snail>();
  snail->pointsList = {{31, 6, 6}};
  Frames(1);
  // Below the 3 to 6 seconds a new snail draws, so a fresh draw after loading could not be
  // mistaken for the saved time.
  snail->snailFighting->shellTimeLeft = 2.5f;
  const std::string text = snail->Save();
  const eng::Vector2 target = snail->target;
  EXPECT_EQ(enemyrecords::Keys(text), (std::vector<std::string>{"enemy", "movement", "shellTimeLeft"}));
  game::DB::SnailDB record;
  // Reads the text back into the record type as well, to see the number itself and not just its
  // key.
  ASSERT_TRUE(eng::json::Read(text, record));
  EXPECT_EQ(record.shellTimeLeft, 2.5f);

  auto* back = Restore<game::Snail>(CreatureTemplate(EnemyType::Snail), snail->transform()->position());
  back->Load(text);
  Frames(1);
  EXPECT_FLOAT_EQ(back->snailFighting->shellTimeLeft, 2.5f) << "its first run draws no fresh time";
  EXPECT_EQ(back->target, target);
  EXPECT_EQ(back->index, snail->index);

  // A new snail draws its time outside the shell.
  eng::GameObject* fresh = registry->SpawnByType(EnemyType::Snail, eng::Vector3{5, 3, 3});
  Frames(1);
  const float drawn = fresh->GetComponent<game::Snail>()->snailFighting->shellTimeLeft;
  // These limits are those of the time outside the shell, which differ from the shellTime of 2 to
  // 4 checked in the test before.
  EXPECT_GE(drawn, 3.f);
  EXPECT_LE(drawn, 6.f);
}

struct SnailDeath {
  bool raidsWithoutBase;
  int subtracted;
};

class SnailDeaths : public TropicsTest, public ::testing::WithParamInterface<SnailDeath> {};

TEST_P(SnailDeaths, ItsDeathLowersTheSnailSpawnersCountUnlessItRaidsWithoutANest) {
  auto* generators = eng::GameObject::Create("generators")->AddComponent<speciestest::GeneratorsFake>();
  // Indexing makes the entries, so that both kinds have a spawner whose count can be looked at.
  generators->spawners[EnemyType::Snail];
  generators->spawners[EnemyType::DarklingBeetle];
  hub->services.enemyGenerators = generators;
  eng::GameObject* go = registry->SpawnByType(EnemyType::Snail, eng::Vector3{10, 2, 2});
  auto* snail = go->GetComponent<game::Snail>();
  snail->canRaidsWithoutBase = GetParam().raidsWithoutBase;
  Frames(2);
  static_cast<game::IDeath&>(*snail).Death();
  EXPECT_EQ(generators->spawners[EnemyType::Snail].subtracted, GetParam().subtracted);
  EXPECT_EQ(generators->spawners[EnemyType::DarklingBeetle].subtracted, 0);
}

// A snail that belongs to a spawner lowers its count by one; one that raids without a nest leaves
// it alone.
INSTANTIATE_TEST_SUITE_P(Roamers, SnailDeaths, ::testing::Values(SnailDeath{false, 1}, SnailDeath{true, 0}));

TEST_F(TropicsTest, ASnailAtTheFarSideHidesAndComesBackAtOneOfItsEntryPoints) {
  eng::GameObject* go = registry->SpawnByType(EnemyType::Snail, eng::Vector3{5, 3, 3});
  auto* snail = go->GetComponent<game::Snail>();
  // A single entry point, so the place where it comes back is known in advance.
  snail->pointsList = {{31, 6, 6}};
  Frames(1);
  // Puts it right on the target it chose from x = 5, which saves the whole crossing.
  snail->transform()->setPosition({-28, 3, 3});
  for (int s = 0; s < 30 && snail->action != Action::Hide; ++s) Seconds(1);
  ASSERT_EQ(snail->action, Action::Hide);
  // Waits for the hiding to end, for 30 seconds at most, looking once a second.
  for (int s = 0; s < 30 && snail->action == Action::Hide; ++s) Seconds(1);
  // Not exact, because the snail may already have crawled a little way when the loop notices it.
  EXPECT_NEAR(snail->transform()->position().x, 31, 0.6f);
  // Having come in on the right, it heads for the left side again, at whatever height it now has.
  EXPECT_EQ(snail->target, (eng::Vector2{-28, snail->transform()->position().y}));
}

// --- the young crab ---------------------------------------------------------------------------------------

TEST_F(TropicsTest, TheYoungCrabCountsItsKillsAsAYoungCrab) {
  eng::GameObject* go = registry->SpawnByType(EnemyType::YoungCrab, eng::Vector3{12, 0, 0});
  Frames(1);
  auto* raider = go->GetComponent<game::YoungCrab>();
  ASSERT_NE(raider, nullptr);
  // Given a wrong kind on purpose: if the kill were counted by this field it would land under
  // Ladybug, and the two checks below would both fail.
  raider->enemyType = EnemyType::Ladybug;
  raider->AddKilledEnemy();
  EXPECT_EQ(stats->GetKilledEnemy(EnemyType::YoungCrab), 1);
  EXPECT_EQ(stats->GetKilledEnemy(EnemyType::Ladybug), 0);
}

// --- records and templates ------------------------------------------------------------------------------

TEST(TropicsRecords, EachRecordKeepsItsKeysInOrder) {
  using Keys = std::vector<std::string>;
  const Keys creature{"enemy", "movement"};
  const std::vector<std::pair<std::string, Keys>> cases = {
      {eng::json::Write(game::DB::SpiderBaseDB{}), {"enemyBase", "hiding", "mutation"}},
      {eng::json::Write(game::DB::SpiderDB{}), creature},
      {eng::json::Write(game::DB::HermitCrabBaseDB{}), {"enemyBase", "baseHiding"}},
      {eng::json::Write(game::DB::HermitCrabDB{}), creature},
      {eng::json::Write(game::DB::CrabBaseDB{}), {"enemyBase"}},
      {eng::json::Write(game::DB::CrabDB{}), {"enemy", "movement", "raidDontEnterDungeon"}},
      {eng::json::Write(game::DB::SnailDB{}), {"enemy", "movement", "shellTimeLeft"}},
      {eng::json::Write(game::DB::YoungCrabDB{}), {"enemy"}},
  };
  // Compares the key lists in order; the records are written from their defaults, so no key may
  // depend on a value having been set.
  for (const auto& [text, keys] : cases) EXPECT_EQ(enemyrecords::Keys(text), keys) << text;
}

TEST_F(TropicsTest, TheTropicsFileGivesEveryKindItsClass) {
  // The pointer argument only carries the class to look for, which a generic lambda can't be given
  // by name; it is null and never read.
  auto builds = [](const eng::ObjectTemplate& t, auto* typeTag) {
    using T = std::remove_pointer_t<decltype(typeTag)>;
    // An empty slot counts as a failure of its kind instead of being instantiated.
    if (!t) return false;
    eng::GameObject* go = eng::Instantiate(t, eng::Vector3{20, 20, 20});
    return go->GetComponent<T>() != nullptr;
  };
  EXPECT_TRUE(builds(NestTemplate(BaseTypes::SpiderBase), static_cast<game::SpiderBase*>(nullptr)));
  EXPECT_TRUE(builds(NestTemplate(BaseTypes::HermitCrabBase), static_cast<game::HermitCrabBase*>(nullptr)));
  EXPECT_TRUE(builds(NestTemplate(BaseTypes::CrabBase), static_cast<game::CrabBase*>(nullptr)));
  EXPECT_TRUE(builds(CreatureTemplate(EnemyType::Spider), static_cast<game::Spider*>(nullptr)));
  EXPECT_TRUE(builds(CreatureTemplate(EnemyType::HermitCrabPink), static_cast<game::HermitCrab*>(nullptr)));
  EXPECT_TRUE(builds(CreatureTemplate(EnemyType::HermitCrabYellow), static_cast<game::HermitCrab*>(nullptr)));
  EXPECT_TRUE(builds(CreatureTemplate(EnemyType::Crab), static_cast<game::Crab*>(nullptr)));
  EXPECT_TRUE(builds(CreatureTemplate(EnemyType::Snail), static_cast<game::Snail*>(nullptr)));
  EXPECT_TRUE(builds(CreatureTemplate(EnemyType::YoungCrab), static_cast<game::YoungCrab*>(nullptr)));
}

TEST_F(TropicsTest, TheAuthoredFileReadsWithoutAFault) {
  gametest::Errors errors;
  const game::SpeciesTemplates t = game::ReadSpeciesTemplates(game::SpeciesFilePath(game::World::Tropics), {cm, hub});
  // The whole tropics file is three nests and six creatures; an entry left out would lower one of
  // the counts and write a line.
  EXPECT_EQ(t.nests.size(), 3u);
  EXPECT_EQ(t.creatures.size(), 6u);
  EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
}

// The unnamed stream closes the file at the end of its statement, so the text is complete on disk
// when the path is returned.
std::string WriteTemp(const std::string& name, const std::string& text) {
  const std::string path = (testsupport::ProcessTempFolder().path() / name).string();
  std::ofstream(path) << text;
  return path;
}

// Both pointers refer to string literals, so the parameters can be copied freely without anyone
// owning the text.
struct OwnFault {
  const char* entry;  // a nest or creature entry with one fault of the species' own
  const char* field;  // named in the error line
};
// Names each case by its field, not by the bytes of its pointers.
void PrintTo(const OwnFault& f, std::ostream* os) { *os << f.field; }

class TropicsOwnValues : public TropicsTest, public ::testing::WithParamInterface<OwnFault> {};

TEST_P(TropicsOwnValues, AnEntryWithABadValueOfItsOwnIsLeftOutNamingIt) {
  // Sorts the entry by looking for \"Base\" anywhere in its text, which fits the species used
  // below: the nests' names contain it and the snail's entries don't. A creature entry that
  // mentions the word would be put in the wrong list.
  const bool nest = std::string(GetParam().entry).find("Base") != std::string::npos;
  const std::string text = std::string("{\"") + (nest ? "nests" : "creatures") + "\": [" + GetParam().entry + "]}";
  // One file per case: the cases may run at once in one temp folder.
  const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  // A parameterised test's name ends in a slash and the case's number, and a slash can't stay in a
  // file name. Only the part after it is used, so case 3 writes tro_species_bad_3.json.
  const std::string path = WriteTemp("tro_species_bad_" + name.substr(name.rfind('/') + 1) + ".json", text);
  gametest::Errors errors;
  const game::SpeciesTemplates t = game::ReadSpeciesTemplates(path, {cm, hub});
  // The spoilt entry is the only one in the file, so both lists must stay empty.
  EXPECT_TRUE(t.nests.empty());
  EXPECT_TRUE(t.creatures.empty());
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_NE(errors.lines[0].find("is left out"), std::string::npos) << errors.lines[0];
  // The field's path must be in the line, so that whoever edits the file can find the value.
  EXPECT_NE(errors.lines[0].find(GetParam().field), std::string::npos) << errors.lines[0];
  std::filesystem::remove(path);
}

// Each entry is sound but for one fault: an empty list, a health of 0, a pair with x above y, a
// negative time, or text where a list belongs. The expected names give the full path, with the
// index where the fault lies inside a list; the text case asks only for the field's own name.
INSTANTIATE_TEST_SUITE_P(
    Entries, TropicsOwnValues,
    ::testing::Values(
        OwnFault{R"({"species": "SpiderBase", "baseType": 5, "spawn": {"firstEnemyType": 9},
                     "mutation": {"mutationLevels": []}})",
                 "mutation.mutationLevels is empty"},
        OwnFault{R"({"species": "SpiderBase", "baseType": 5, "spawn": {"firstEnemyType": 9},
                     "mutation": {"mutationLevels": [{"health": 0, "damage": 1, "animator": "a.json"}]}})",
                 "mutation.mutationLevels[0].health"},
        OwnFault{R"({"species": "SpiderBase", "baseType": 5, "spawn": {"firstEnemyType": 9},
                     "mutation": {"nextLevelTime": {"x": 90, "y": 30},
                                  "mutationLevels": [{"health": 5, "damage": 1, "animator": "a.json"}]}})",
                 "mutation.nextLevelTime"},
        OwnFault{R"({"species": "SpiderBase", "baseType": 5, "spawn": {"firstEnemyType": 9},
                     "mutation": {"mutationLevels": [{"health": 5, "damage": 1, "animator": "a.json"}]},
                     "randomBlink": {"timeBetweenBlink": {"x": 4, "y": 2}}})",
                 "randomBlink.timeBetweenBlink"},
        OwnFault{R"({"species": "SpiderBase", "baseType": 5, "spawn": {"firstEnemyType": 9},
                     "mutation": {"mutationLevels": "many"}})",
                 "mutationLevels"},
        OwnFault{R"({"species": "HermitCrabBase", "baseType": 4, "spawn": {"firstEnemyType": 7},
                     "raidGrouping": {"raidGroups": [{"enemyVariety": 1, "additionalTime": -3}]}})",
                 "raidGrouping.raidGroups[0].additionalTime"},
        OwnFault{R"({"species": "Snail", "enemyType": 16, "shell": {"shellTime": {"x": 5, "y": 1}}})",
                 "shell.shellTime"},
        OwnFault{R"({"species": "Snail", "enemyType": 16, "shell": {"withoutShellTime": {"x": -1, "y": 2}}})",
                 "shell.withoutShellTime.x"}));

}  // namespace
}  // namespace tropicstest
