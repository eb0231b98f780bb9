// The nests' and enemies' mechanics parts on fixture species: hiding and
// its countdown, the boss inside a nest, the figures and their blink, the
// stages of a mutating nest, the objects round a nest, the arrival check,
// the anthill patrol, the shutdown zone and the parts' records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <filesystem>

#include "engine/services/AtomicFile.h"
#include "engine/physics/Collider2D.h"
#include "game/Common/ISurfaceFog.h"
#include "game/Enemies/BaseTilePalettes.h"
#include "tests/game/Enemies/MechanicsFixture.h"
#include "tests/game/Enemies/NestFixture.h"
#include "tests/game/Enemies/PlacedEnemiesFixture.h"
#include "tests/game/Support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace mechtest {
namespace {

using game::Action;

// Here the nest and its raiders are listed in the registry too, and the
// nest has a raid road.
class MechTest : public PlacedEnemiesTest {
 protected:
  // Hides the fixture's own MakeNest and builds on it. The raid road runs from the nest to the
  // origin, so the last point stands for the anthill.
  HidingNest* MakeNest(eng::Vector3 at = {5, 3, 3}) {
    HidingNest* n = PlacedEnemiesTest::MakeNest(at);
    n->raidPointsList = {{5, 3}, {2, 1}, {0, 0}};
    registry->basesList.push_back(game::Link<game::IEnemyNest>(n));
    return n;
  }
  // Also puts the raider into both registry lists. BossTest counts through the enemy list, so a
  // raider built by the inherited helper alone would not be listed by this step.
  Raider* MakeRaider(HidingNest* nest, eng::Vector3 at = {5, 3, 3}, bool withFighter = false) {
    Raider* r = PlacedEnemiesTest::MakeRaider(nest, at, withFighter);
    registry->AddEnemy(r->gameObject());
    registry->enemiesWithRaidList.push_back(r->gameObject());
    return r;
  }
  // One countdown step of the hiding list, whatever the frame time.
  static void Step(HidingNest* n) {
    // Clearing the time left makes the step due at once, so one call counts every hidden enemy
    // down by one however short the frame was.
    n->hiding.hideTimeLeft = 0;
    n->hiding.BaseUpdate();
  }
};

// --- hiding ---------------------------------------------------------------------------------------------------

TEST_F(MechTest, AnEnemyHiddenWithCountdownTComesOutOnTheStepAfterT) {
  // Covers the boundary at zero. With t = 0 the inner loop never runs and the first step already
  // shows the enemy; with t = 3 it stays hidden for three steps and appears on the fourth.
  for (int t : {0, 1, 3}) {
    HidingNest* nest = MakeNest();
    // Equal ends of the range pin the random countdown to exactly t.
    nest->hiding.hideTime = {t, t};
    Raider* r = MakeRaider(nest);
    Frames(1);
    nest->hiding.HideEnemy(r->gameObject());
    EXPECT_FALSE(r->gameObject()->activeSelf());
    for (int step = 1; step <= t; ++step) {
      Step(nest);
      EXPECT_FALSE(r->gameObject()->activeSelf()) << "t " << t << " step " << step;
    }
    Step(nest);
    EXPECT_TRUE(r->gameObject()->activeSelf()) << "t " << t;
    EXPECT_TRUE(nest->hiding.hideEnemiesList.empty());
    // Coming out by countdown must end with the ShowAction hook given false, not merely with the
    // object switched on.
    EXPECT_EQ(r->log.back(), "ShowAction(false)");
  }
}

// Guards the removal of several entries in one pass. If taking out the first shifted the list
// under the loop, the second would be missed or the third counted twice.
TEST_F(MechTest, TwoDueInOneStepBothComeOutWhileAThirdIsCountedDownOncePerStep) {
  HidingNest* nest = MakeNest();
  Raider* a = MakeRaider(nest);
  Raider* b = MakeRaider(nest);
  Raider* c = MakeRaider(nest);
  Frames(1);
  nest->hiding.hideTime = {1, 1};
  nest->hiding.HideEnemy(a->gameObject());
  nest->hiding.HideEnemy(b->gameObject());
  // HideEnemy draws the countdown at the moment of hiding, so changing the range here leaves the
  // two earlier entries at 1.
  nest->hiding.hideTime = {3, 3};
  nest->hiding.HideEnemy(c->gameObject());
  Step(nest);
  // A countdown that has just reached 0 does not release its enemy in the same step; both entries
  // at 0 wait for the next one.
  EXPECT_EQ(nest->hiding.hideTimersList, (std::vector<int32_t>{0, 0, 2}));
  Step(nest);
  EXPECT_TRUE(a->gameObject()->activeSelf());
  EXPECT_TRUE(b->gameObject()->activeSelf());
  EXPECT_FALSE(c->gameObject()->activeSelf());
  // The third entry went 3, 2, 1 over the two steps, although two entries before it were removed
  // during the second.
  EXPECT_EQ(nest->hiding.hideTimersList, (std::vector<int32_t>{1}));
  // A finished step sets the time to the next one back to 1.
  EXPECT_EQ(nest->hiding.hideTimeLeft, 1.f);
}

// Two rules of the step timer: a nest that has hidden nobody yet is due at once, so 5 becomes 4
// within one frame, and with nobody hidden the timer does not run at all.
TEST_F(MechTest, TheFirstHiddenEnemyOfAFreshNestIsCountedOnTheNextFrameAndAnEmptyNestHoldsItsStep) {
  HidingNest* nest = MakeNest();
  Raider* a = MakeRaider(nest);
  Frames(1);
  nest->hiding.hideTime = {5, 5};
  nest->hiding.HideEnemy(a->gameObject());
  Frames(1);
  EXPECT_EQ(nest->hiding.hideTimersList, (std::vector<int32_t>{4}));
  nest->hiding.ShowEnemy(a->gameObject(), false);
  // Read after the list has become empty, so the ten frames that follow would show any further
  // counting as a difference.
  const float held = nest->hiding.hideTimeLeft;
  Frames(10);
  EXPECT_EQ(nest->hiding.hideTimeLeft, held);
}

// Enemies and countdowns are stored as two parallel lists, and the unknown index breaks their
// pairing. The countdowns are not removed along with it; the surplus is cut from the end, so the
// second enemy gets 2 and not the 3 it was saved with.
TEST_F(MechTest, AReloadRelinksHiddenEnemiesByIndexSkipsAnUnknownOneAndDropsSurplusCountdowns) {
  HidingNest* nest = MakeNest();
  Raider* a = MakeRaider(nest);
  Raider* b = MakeRaider(nest);
  Frames(1);
  nest->hiding.hideTime = {4, 4};
  nest->hiding.HideEnemy(a->gameObject());
  nest->hiding.HideEnemy(b->gameObject());
  game::DB::BaseHidingDB saved = nest->hiding.ProcessSave();
  EXPECT_EQ(saved.hideEnemiesIndexList, (std::vector<int32_t>{a->index, b->index}));
  // No registered enemy has index 999, which gives the re-link one entry it cannot resolve, placed
  // in the middle to show that the entries after it are still handled.
  saved.hideEnemiesIndexList = {a->index, 999, b->index};
  saved.hideTimersList = {1, 2, 3};
  saved.hideTimeLeft = 5;  // no countdown step in the frame that re-links

  gametest::Errors errors;
  HidingNest* reloaded = MakeNest();
  // Loading only hands over the record. The links are made in the next frame, once the nest is
  // marked as loaded.
  reloaded->hiding.ProcessLoad(saved);
  reloaded->loaded = true;
  Frames(1);
  ASSERT_EQ(reloaded->hiding.hideEnemiesList.size(), 2u);
  EXPECT_EQ(reloaded->hiding.hideEnemiesList[0].get(), a->gameObject());
  EXPECT_EQ(reloaded->hiding.hideEnemiesList[1].get(), b->gameObject());
  EXPECT_EQ(reloaded->hiding.hideTimersList, (std::vector<int32_t>{1, 2}));
  // The unknown index is reported once; the surplus countdown adds no line of its own.
  EXPECT_EQ(errors.lines.size(), 1u);
}

// The enemy list may be longer than the countdown list. An entry past the end of the countdowns
// counts as due, while the first entry keeps its own pace and goes from 3 to 2.
TEST_F(MechTest, HiddenEntriesWithoutACountdownComeOutAtTheNextStep) {
  HidingNest* nest = MakeNest();
  Raider* a = MakeRaider(nest);
  Raider* b = MakeRaider(nest);
  Frames(1);
  nest->hiding.hideTime = {3, 3};
  nest->hiding.HideEnemy(a->gameObject());
  // Pushed straight into the list instead of through HideEnemy, so no countdown is added for it.
  // HideEnemy's other effect, switching the object off, is done by hand on the next line.
  nest->hiding.hideEnemiesList.push_back(b->gameObject());
  b->gameObject()->SetActive(false);
  Step(nest);
  EXPECT_TRUE(b->gameObject()->activeSelf());
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_EQ(nest->hiding.hideTimersList, (std::vector<int32_t>{2}));
}

// A due entry is removed only when its object could be shown. Here the link is dead, so the entry
// stays and its countdown runs on below zero: 0, then -1, then -2.
TEST_F(MechTest, AShownEntryWhoseObjectIsGoneStaysAndIsCountedAgain) {
  HidingNest* nest = MakeNest();
  Raider* a = MakeRaider(nest);
  Frames(1);
  nest->hiding.hideTime = {0, 0};
  nest->hiding.HideEnemy(a->gameObject());
  // Keeps the frame that carries out the destruction from counting. Without it that frame would
  // take the countdown to -1 and the first explicit step to -2.
  nest->hiding.hideTimeLeft = 5;
  eng::Destroy(a->gameObject());
  Frames(1);
  Step(nest);
  EXPECT_EQ(nest->hiding.hideEnemiesList.size(), 1u);
  EXPECT_EQ(nest->hiding.hideTimersList, (std::vector<int32_t>{-1}));
  Step(nest);
  EXPECT_EQ(nest->hiding.hideTimersList, (std::vector<int32_t>{-2}));
}

// --- figures and blink ----------------------------------------------------------------------------------------

struct FigureCase {
  int hidden;
  int shown;
};

// The number of lit figures is the smaller of the hidden enemies and the figures available: six
// hidden light all four, two light two, none lights none.
TEST_F(MechTest, TheNestShowsOneFigurePerHiddenEnemyUpToItsFigures) {
  for (FigureCase c : {FigureCase{6, 4}, FigureCase{2, 2}, FigureCase{0, 0}}) {
    HidingNest* nest = MakeNest();
    for (int i = 0; i < 4; ++i)
      nest->figures.enemiesOnBaseList.push_back(
          eng::GameObject::Create("figure", nest->transform())->AddComponent<eng::SpriteRenderer>());
    // Plain objects are enough here, because the figures depend on how many entries are hidden and
    // not on what they are.
    for (int i = 0; i < c.hidden; ++i) nest->hiding.hideEnemiesList.push_back(eng::GameObject::Create("hidden"));
    nest->figures.UpdateEnemiesOnBase();
    int shown = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      const bool on = nest->figures.enemiesOnBaseList[i]->enabled();
      shown += on ? 1 : 0;
      // Figures fill from the front of the list, so with two hidden it must be figures 0 and 1
      // that are on, not just some two.
      EXPECT_EQ(on, static_cast<int>(i) < c.shown) << "figure " << i;
    }
    EXPECT_EQ(shown, c.shown);
  }
}

// Runs the blink 400 times and counts how often each figure is found transparent. Blinking works
// through the sprite's alpha, apart from the enabled flag that shows or hides a figure.
TEST_F(MechTest, TheBlinkNeverTakesTheLastFigureAndWithNobodyHiddenAlwaysTheFirst) {
  for (int hidden : {6, 0}) {
    HidingNest* nest = MakeNest();
    nest->blinks = true;
    for (int i = 0; i < 4; ++i)
      nest->figures.enemiesOnBaseList.push_back(
          eng::GameObject::Create("figure", nest->transform())->AddComponent<eng::SpriteRenderer>());
    for (int i = 0; i < hidden; ++i) nest->hiding.hideEnemiesList.push_back(eng::GameObject::Create("hidden"));
    // Zero ranges remove the random waits, so neither the dark phase nor the pause between blinks
    // adds delay to the forced calls below.
    nest->blink.blinkResetTime = {0, 0};
    nest->blink.timeBetweenBlink = {0, 0};
    Frames(1);
    std::vector<int> blinked(4, 0);
    for (int k = 0; k < 400; ++k) {
      // Makes each call due, whatever time the previous one set.
      nest->blink.timeLeft = 0;
      nest->blink.BaseUpdate();
      for (std::size_t i = 0; i < 4; ++i)
        if (nest->figures.enemiesOnBaseList[i]->color.a == 0) ++blinked[i];
    }
    EXPECT_EQ(blinked[3], 0);
    if (hidden == 0) {
      // Calls alternate between making a figure transparent and restoring it, so 400 calls leave
      // exactly 200 dark readings, and with nobody hidden they must all fall on the first figure.
      EXPECT_EQ(blinked[0], 200);
    } else {
      // Which of the first three is taken varies from blink to blink, so the check asks only that
      // each was dark at least once, not how often.
      for (int i = 0; i < 3; ++i) EXPECT_GT(blinked[static_cast<std::size_t>(i)], 0) << "figure " << i;
    }
  }
}

// Five frames but one line: the missing figures are reported once instead of on each frame. The
// count looks for the part's name so that unrelated lines do not matter.
TEST_F(MechTest, ABlinkWithoutFiguresDoesNothingWithOneErrorLine) {
  HidingNest* nest = MakeNest();
  nest->blinks = true;
  gametest::Errors errors;
  Frames(5);
  EXPECT_EQ(std::count_if(errors.lines.begin(), errors.lines.end(),
                          [](const std::string& l) { return l.find("RandomBlink") != std::string::npos; }),
            1);
}

// --- the boss --------------------------------------------------------------------------------------------------

class BossTest : public MechTest {
 protected:
  // Fills the registry's Spider slot with a builder for the boss, so the nest can spawn one by
  // type without the real prefabs. The builder sets the cell manager and rank itself because it
  // does not go through MakeRaider.
  BossTest() {
    registry->enemiesPrefabs[static_cast<std::size_t>(game::EnemyType::Spider)] = {
        "Boss", [cm = eng::Ref<game::CellManager>(cm)](eng::GameObject& go) {
          auto* e = go.AddComponent<Raider>();
          e->cellManager = cm;
          e->enemyType = game::EnemyType::Spider;
          e->rank = game::EnemyRank::Boss;
        }};
  }
  // The settings must be in place before the first frame, when the boss part starts. With the
  // nest's 100 health, a coefficient of 0.5 lets the boss out at 50.
  HidingNest* BossNest() {
    HidingNest* n = MakeNest();
    n->hasBoss = true;
    n->boss.bossType = game::EnemyType::Spider;
    n->boss.healthCoefficientBossLeave = 0.5f;
    return n;
  }
  // Counts by type and not by rank, so any registered Spider raider is included. Links whose
  // object is gone are skipped.
  int Bosses() const {
    int k = 0;
    for (const auto& go : registry->enemiesList)
      if (auto* e = go ? go->GetComponent<Raider>() : nullptr; e && e->enemyType == game::EnemyType::Spider) ++k;
    return k;
  }
};

// The threshold includes its own value. Health goes 100, 51, 50, 49: at 51 the boss is still
// inside, at 50 it comes out, and at 49 nothing more may happen.
TEST_F(BossTest, TheBossComesOutAtTheHitThatBringsTheNestToTheFractionAndOnlyOnce) {
  HidingNest* nest = BossNest();
  Frames(2);
  ASSERT_TRUE(nest->boss.Alive());
  Raider* boss = dynamic_cast<Raider*>(nest->boss.boss.get());
  EXPECT_TRUE(nest->boss.InBase());
  EXPECT_EQ(nest->boss.bossIndex, boss->index);
  // Being a child of the nest ties the boss to it in the scene while it waits inside.
  EXPECT_EQ(boss->transform()->parent(), nest->transform());
  nest->SubtractHealth(49);
  EXPECT_EQ(nest->health, 51);
  EXPECT_TRUE(nest->boss.InBase()) << "51 is above half";
  nest->SubtractHealth(1);
  EXPECT_FALSE(nest->boss.InBase());
  nest->SubtractHealth(1);
  // Counting the log entries catches a second release that the InBase flag alone would not show,
  // since it is already false by then.
  EXPECT_EQ(std::count(boss->log.begin(), boss->log.end(), "ShowAction(false)"), 1);
}

// The death flag, not the missing object, decides that no new boss is made. It must hold when the
// part starts again in the same session and when a nest is rebuilt from its record.
TEST_F(BossTest, ADeadBossIsNeverSpawnedAgainAlsoAfterAReload) {
  HidingNest* nest = BossNest();
  Frames(2);
  nest->boss.boss->Death();
  Frames(1);
  EXPECT_TRUE(nest->boss.death);
  EXPECT_FALSE(nest->boss.Alive());
  const game::DB::BaseBossDB saved = nest->boss.ProcessSave();
  // Starting the part a second time by hand is the moment at which a boss would be spawned if only
  // the empty link were looked at.
  nest->boss.BaseStart();
  EXPECT_EQ(Bosses(), 0);
  // Index 0 is tried as well, so the flag has to block the spawn even when the record names no
  // particular boss.
  for (int index : {saved.bossIndex, 0}) {
    HidingNest* reloaded = BossNest();
    reloaded->boss.ProcessLoad({index, saved.death});
    reloaded->loaded = true;
    Frames(2);
    EXPECT_FALSE(reloaded->boss.Alive()) << "index " << index;
  }
  EXPECT_EQ(Bosses(), 0);
}

// The boss is registered before the nest loads, as the link is resolved by looking for the saved
// index in the registry.
TEST_F(BossTest, ARestoredBossIsFoundByItsIndexAndReparentedUnderItsNest) {
  auto* go = eng::GameObject::Create("saved boss");
  auto* boss = go->AddComponent<Raider>();
  boss->cellManager = cm;
  boss->enemyType = game::EnemyType::Spider;
  boss->index = 41;
  registry->AddEnemy(go);
  HidingNest* nest = BossNest();
  // Index 41 matches the raider above, and false says that it is still alive, so the nest has to
  // adopt it instead of spawning its own.
  const game::DB::BaseBossDB saved{41, false};
  nest->boss.ProcessLoad(saved);
  nest->loaded = true;
  Frames(2);
  EXPECT_EQ(nest->boss.boss.get(), boss);
  EXPECT_EQ(go->transform()->parent(), nest->transform());
  EXPECT_EQ(Bosses(), 1) << "no second boss";
}

// --- stages ------------------------------------------------------------------------------------------------

class MutationTest : public MechTest {
 protected:
  // Prepares a Spider builder with a fighter and an animator, the two parts a stage changes, and
  // three stages with health 10, 20, 30 and damage 1, 2, 3.
  MutationTest() {
    registry->enemiesPrefabs[static_cast<std::size_t>(game::EnemyType::Spider)] = {
        "Spider", [cm = eng::Ref<game::CellManager>(cm)](eng::GameObject& go) {
          auto* e = go.AddComponent<Raider>();
          e->cellManager = cm;
          e->enemyType = game::EnemyType::Spider;
          auto* f = go.AddComponent<game::EnemyFighting>();
          // Differs from the health of each stage, so a reading of 10 later proves that the first
          // stage was applied and not the builder's value left in place.
          f->health = 5;
          f->casualDamage = 1;
          f->father = &go;
          e->fightingScript = f;
          e->animator = go.AddComponent<eng::Animator>();
        }};
    for (int i = 0; i < 3; ++i)
      stages.push_back({10 * (i + 1), i + 1, std::make_shared<eng::AnimatorController>("stage" + std::to_string(i))});
  }
  // The fixed interval of 5 seconds makes the times of the stage changes predictable: one after 5
  // seconds, the next after 10.
  HidingNest* SpiderNest() {
    HidingNest* n = MakeNest();
    n->mutates = true;
    n->spawn.enemyType = game::EnemyType::Spider;
    n->mutation.mutationLevels = stages;
    n->mutation.nextLevelTime = {5, 5};
    return n;
  }
  std::vector<game::MutationLevel> stages;
};

// A stage is applied once, to a spider that has just been spawned, and is not pushed to those
// already out. After the change the late one has health 20 and damage 2, the early one still 10
// and 1.
TEST_F(MutationTest, ASpiderSpawnedAfterAStageChangeTakesThatStageWhileAnEarlierOneKeepsItsOwn) {
  HidingNest* nest = SpiderNest();
  Frames(1);
  auto* early = nest->SpawnEnemy()->GetComponent<Raider>();
  Frames(1);
  EXPECT_EQ(early->fightingScript->maxHealth, 10);
  // Shorter than a frame, so the next frame brings exactly one stage change.
  nest->mutation.timeLeft = 0.001f;
  Frames(1);
  ASSERT_EQ(nest->mutation.currentLevel, 1);
  auto* late = nest->SpawnEnemy()->GetComponent<Raider>();
  Frames(1);
  EXPECT_EQ(late->fightingScript->health, 20);
  EXPECT_EQ(late->fightingScript->casualDamage, 2);
  EXPECT_EQ(late->fightingScript->maxHealth, 20);
  EXPECT_EQ(late->animator->controller(), stages[1].animation);
  EXPECT_EQ(early->fightingScript->health, 10);
  EXPECT_EQ(early->fightingScript->casualDamage, 1);
  EXPECT_EQ(early->animator->controller(), stages[0].animation);
}

// The last stage has index 2 and is reached after 5 + 5 seconds; the extra 0.2 absorbs rounding in
// the 0.1 second steps.
TEST_F(MutationTest, ThreeStagesReachTheLastAfterTwoIntervalsAndStopCounting) {
  HidingNest* nest = SpiderNest();
  Frames(1);
  // The tolerance allows for the frame that has already been taken off the full interval.
  EXPECT_NEAR(nest->mutation.timeLeft, 5.f, 0.02f);
  engine.RunSeconds(10.2f, 0.1f);
  EXPECT_EQ(nest->mutation.currentLevel, 2);
  const float left = nest->mutation.timeLeft;
  // Twenty seconds would be room for four more changes. Both the stage and the time left must
  // stand still, so the timer stops at the last stage instead of running on.
  engine.RunSeconds(20, 0.1f);
  EXPECT_EQ(nest->mutation.currentLevel, 2);
  EXPECT_EQ(nest->mutation.timeLeft, left);
}

// A saved 7 becomes 2, the last stage, and -1 becomes 0, each with one error line; 1 is valid and
// passes silently.
TEST_F(MutationTest, ASavedStageOutsideTheStagesIsClampedWithAnErrorLineAndARestoredNestKeepsItsTime) {
  struct Case {
    int saved, used, errors;
  };
  for (Case c : {Case{7, 2, 1}, Case{-1, 0, 1}, Case{1, 1, 0}}) {
    gametest::Errors errors;
    HidingNest* nest = SpiderNest();
    nest->mutation.ProcessLoad({c.saved, 2.5f});
    nest->loaded = true;
    // Called directly instead of running a frame, so no time passes and the saved 2.5 can be
    // compared exactly. A fresh nest would have drawn 5 here.
    nest->mutation.BaseStart();
    EXPECT_EQ(nest->mutation.currentLevel, c.used) << c.saved;
    EXPECT_EQ(static_cast<int>(errors.lines.size()), c.errors) << c.saved;
    EXPECT_EQ(nest->mutation.timeLeft, 2.5f) << c.saved;
  }
}

// --- objects round a nest --------------------------------------------------------------------------------------

TEST_F(MechTest, SixObjectsLieOutsideTheInnerSquareApartAtDepthEqualToHeightUnderTheNest) {
  // The nest stands away from the origin, which shows that the objects are placed round the nest
  // and not round the world's centre.
  HidingNest* nest = MakeNest({5, 3, 3});
  game::ObjectsAround around;
  around.enemyBase = nest;
  around.objectsPrefabs = {{"Flower", [](eng::GameObject&) {}}};
  around.objectsCount = 6;
  // A size of 40 corresponds to 0.4 world units, the distance used in the pairwise check below.
  around.objectsSize = {40, 40};
  // Half-sides of the inner and outer squares, not circle radii: objects lie between 1 and 3 units
  // from the nest, measured by axis.
  around.objectsRadius = {1, 3};
  around.BaseAwake();
  ASSERT_EQ(around.objectsList.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    const eng::Vector3 p = around.objectsList[i]->transform()->position();
    // Outside the square means beyond it on at least one axis, so an object straight above the
    // nest is fine although its x is close to the nest's.
    EXPECT_TRUE(std::fabs(p.x - 5) > 1 || std::fabs(p.y - 3) > 1) << i;
    EXPECT_LE(std::fabs(p.x - 5), 3.f);
    EXPECT_LE(std::fabs(p.y - 3), 3.f);
    // Compared in world space: the depth follows the object's own height even though its parent
    // has a depth of 3.
    EXPECT_FLOAT_EQ(p.z, p.y);
    EXPECT_EQ(around.objectsList[i]->transform()->parent(), nest->transform());
    for (std::size_t j = 0; j < i; ++j) {
      const eng::Vector3 q = around.objectsList[j]->transform()->position();
      // Two objects collide only when they are close on both axes at once; being in the same row
      // or column is allowed.
      EXPECT_FALSE(std::fabs(p.x - q.x) <= 0.4f && std::fabs(p.y - q.y) <= 0.4f) << i << " and " << j;
    }
  }
}

// The outer square is 3 units wide, so at a spacing of 0.4 not more than 8 by 8 objects could fit,
// far below 200. Placement must give up after a limited number of draws instead of looping for
// ever.
TEST_F(MechTest, ObjectsThatCannotAllFitStopAfterBoundedDrawsKeepingThosePlaced) {
  HidingNest* nest = MakeNest();
  game::ObjectsAround around;
  around.enemyBase = nest;
  around.objectsPrefabs = {{"Flower", [](eng::GameObject&) {}}};
  around.objectsCount = 200;
  around.objectsSize = {40, 40};
  around.objectsRadius = {1, 1.5f};
  gametest::Errors errors;
  around.BaseAwake();
  EXPECT_GT(around.objectsList.size(), 0u);
  EXPECT_LT(around.objectsList.size(), 200u);
  ASSERT_EQ(errors.lines.size(), 1u);
  // The line has to state how many were placed out of those wanted, and that number must agree
  // with the list.
  EXPECT_NE(errors.lines[0].find(std::to_string(around.objectsList.size()) + " of 200"), std::string::npos)
      << errors.lines[0];
}

// --- the arrival check ---------------------------------------------------------------------------------------

class FogDouble : public eng::MonoBehaviour, public game::ISurfaceFog {
 public:
  // One switch answers for any position, so a test decides what is seen without laying out fog
  // cells.
  bool open = true;
  bool IsOpenAt(eng::Vector2) const override { return open; }
};

// The marker belongs to the group, so one raider being seen is enough. Only the first is checked,
// yet the second becomes visible too and the nest notes that the raid sound was played.
TEST_F(MechTest, ARaiderSeenWhereTheFogIsOpenShowsItsGroupsMarkerAndMarksTheGroupOnce) {
  auto* fog = eng::GameObject::Create("fog")->AddComponent<FogDouble>();
  hub->services.surfaceFog = fog;
  HidingNest* nest = MakeNest();
  Raider* a = MakeRaider(nest);
  Raider* b = MakeRaider(nest);
  Frames(1);
  game::RaidGroup g;
  g.index = 3;
  g.raidEnemyList = {a->gameObject(), b->gameObject()};
  nest->raidGroups.push_back(g);
  for (Raider* r : {a, b}) {
    r->SetAction(Action::RaidAnthill);
    r->raidGroupIndex = 3;
    // Far from where the raiders stand, so the check cannot count as an arrival and only the fog
    // part takes effect.
    r->target = {-20, -20};
  }
  fog->open = false;
  a->check.PositionCheck();
  EXPECT_FALSE(nest->raidGroups[0].raidPoint);
  EXPECT_FALSE(a->raidVisible);
  fog->open = true;
  a->check.PositionCheck();
  EXPECT_TRUE(nest->raidGroups[0].raidPoint);
  EXPECT_TRUE(a->raidVisible);
  EXPECT_TRUE(b->raidVisible);
  EXPECT_TRUE(nest->raidSoundPlayed);
}

// The raider still carries group index 3 while the nest holds only group 8. The lookup must fail
// quietly and must not give the marker to whichever group happens to be there.
TEST_F(MechTest, ARaiderWhoseGroupWentHomeAsksForNoMarker) {
  HidingNest* nest = MakeNest();
  Raider* a = MakeRaider(nest);
  Frames(1);
  game::RaidGroup other;
  other.index = 8;
  nest->raidGroups.push_back(other);
  a->SetAction(Action::BeforeRaid);
  a->raidGroupIndex = 3;
  a->target = {-20, -20};
  a->check.PositionCheck();
  EXPECT_FALSE(nest->raidGroups[0].raidPoint);
  EXPECT_FALSE(a->raidVisible);
  EXPECT_FALSE(nest->raidSoundPlayed);
}

struct ArrivalCase {
  Action action;
  const char* hook;  // nullptr: none
};

// From (1, 1) a target half a unit away is not reached, while one 0.05 off on each axis is, so
// arrival has a tolerance. Idle has no hook and stays silent even when in place.
TEST_F(MechTest, AnArrivalCallsTheHookOfTheActionAndOnlyWhenReached) {
  for (ArrivalCase c : {ArrivalCase{Action::Move, "MoveReached"}, ArrivalCase{Action::ReturnToBase, "ReturnToBaseReached"},
                        ArrivalCase{Action::RaidAnthill, "RaidAnthillReached"}, ArrivalCase{Action::Idle, nullptr}}) {
    HidingNest* nest = MakeNest();
    Raider* r = MakeRaider(nest, {1, 1, 1});
    Frames(1);
    // Drops what the setup logged, so anything found later comes from the position check.
    r->log.clear();
    r->SetAction(c.action);
    r->target = {1.5f, 1};
    r->check.PositionCheck();
    EXPECT_TRUE(r->log.empty()) << "not reached";
    r->target = {1.05f, 0.95f};
    r->check.PositionCheck();
    if (c.hook) {
      ASSERT_FALSE(r->log.empty());
      // The hook may lead to further calls that are logged as well, so the first entry is compared
      // and not the whole log.
      EXPECT_EQ(r->log.front(), c.hook);
    } else {
      EXPECT_TRUE(r->log.empty());
    }
  }
}

TEST_F(MechTest, ARoamerReactsOnlyToMoveInTheCampaignAndToRaidArrivalsInTheEndlessMode) {
  for (bool endless : {false, true}) {
    Roamer* r = MakeEnemyObject<Roamer>(cm, {0, 0, 0});
    r->endless = endless;
    Frames(1);
    // The mode is turned into a check type by the end of the first frame: 0 for the campaign, 1
    // for the endless mode.
    EXPECT_EQ(r->check.type, endless ? 1 : 0);
  }
}

// --- the semi-boss at the anthill ---------------------------------------------------------------------------------

TEST_F(MechTest, ASemiBossPatrolsTheAnthillInTheRaisedSquareAndWalksItsPathHomeAfterItsKills) {
  // Follows one semi-boss from patrol to home: random targets near the anthill, the switch at the
  // fifth kill, the raid road walked backwards, and the return to the nest's ordinary mobs.
  HidingNest* nest = MakeNest();
  Raider* s = MakeRaider(nest, {5, 3, 3}, true);
  s->rank = game::EnemyRank::SemiBoss;
  s->anthill.patrolRadius = 2;
  s->anthill.antsKilledToReturn = 5;
  // Four points instead of the fixture's three, so that the way home has two intermediate stops
  // and their order can be checked.
  nest->raidPointsList = {{5, 3}, {3, 2}, {1, 1}, {0, 0}};
  Frames(1);
  game::RaidGroup g;
  g.index = 4;
  g.raidPoint = eng::GameObject::Create("marker");
  nest->raidGroups.push_back(g);
  s->raidGroupIndex = 4;
  s->raidVisible = true;
  nest->raidSoundPlayed = true;
  s->SetAction(Action::RaidPatrolling);
  for (int i = 0; i < 200; ++i) {
    s->anthill.SetRandomTarget();
    // With a radius of 2 the targets must lie between -2 and 3 on both axes, so the square is not
    // centred on the anthill at the origin.
    EXPECT_GE(s->target.x, -2.f);
    EXPECT_LE(s->target.x, 3.f);
    EXPECT_GE(s->target.y, -2.f);
    EXPECT_LE(s->target.y, 3.f);
  }
  // One short of the five kills required, so the patrol has to go on.
  s->fightingScript->kills = 4;
  s->anthill.UpdateKillsCount();
  EXPECT_EQ(s->action, Action::RaidPatrolling);
  s->fightingScript->kills = 5;
  s->anthill.UpdateKillsCount();
  EXPECT_EQ(s->action, Action::ReturnToBaseFromRaid);
  EXPECT_EQ(s->target, (eng::Vector2{1, 1})) << "the point before the anthill";
  // Going home ends the raid for the group: it leaves the nest's list, and the raider's index, its
  // visibility and the nest's sound flag are reset so that a later raid starts afresh.
  EXPECT_TRUE(nest->raidGroups.empty());
  EXPECT_EQ(s->raidGroupIndex, 0);
  EXPECT_FALSE(s->raidVisible);
  EXPECT_FALSE(nest->raidSoundPlayed);
  // Fighting is switched off for the walk and comes back only when the nest is reached.
  EXPECT_TRUE(s->fightingScript->ignoreFighting);
  // Each arrival moves one point back along the road: (1, 1), then (3, 2), then (5, 3). The hook
  // is called directly, so the walking itself is not simulated.
  s->ReturnToBaseFromRaidReached();
  EXPECT_EQ(s->target, (eng::Vector2{3, 2}));
  s->ReturnToBaseFromRaidReached();
  EXPECT_EQ(s->target, (eng::Vector2{5, 3}));
  EXPECT_EQ(s->action, Action::ReturnToBaseFromRaid);
  // The third arrival is at the nest's own point, which ends the return: kills are cleared for the
  // next raid and the semi-boss joins the mob list once.
  s->ReturnToBaseFromRaidReached();
  EXPECT_EQ(s->action, Action::Move);
  EXPECT_EQ(s->fightingScript->kills, 0);
  EXPECT_FALSE(s->fightingScript->ignoreFighting);
  ASSERT_EQ(nest->mobList.size(), 1u);
  EXPECT_EQ(nest->mobList[0].get(), s->gameObject());
  // Told to go home again while it walks, it ignores the request.
  s->SetAction(Action::Move);
  s->anthill.ReturnToBase();
  EXPECT_EQ(s->action, Action::Move);
}

// The second way to end the patrol. No kills are made, so the timer alone must send the semi-boss
// home.
TEST_F(MechTest, TheSemiBossGoesHomeWhenItsTimeAtTheAnthillRunsOut) {
  HidingNest* nest = MakeNest();
  Raider* s = MakeRaider(nest, {0, 0, 0}, true);
  s->rank = game::EnemyRank::SemiBoss;
  s->anthill.anthillTime = {1, 1};
  s->anthill.standingTime = {0, 0};
  Frames(1);
  s->SetAction(Action::RaidPatrolling);
  s->anthill.SetAnthillTimeLeft();
  EXPECT_GE(s->anthill.anthillTimeLeft, 1.f);
  // The drawn time may exceed the authored 1 but not 2, which is why the run below lasts 2.2
  // seconds.
  EXPECT_LE(s->anthill.anthillTimeLeft, 2.f);
  engine.RunSeconds(2.2f, 0.1f);
  EXPECT_EQ(s->action, Action::ReturnToBaseFromRaid);
}

// --- discovery, relocation, the single holder ---------------------------------------------------------------

TEST_F(MechTest, AFogTriggerRevealsItsNestWhenAFogCellLeavesItAndThenGoes) {
  // Drives the trigger by calling its exit handler directly, so the test depends neither on
  // collider overlap nor on physics steps.
  HidingNest* nest = MakeNest();
  auto* go = eng::GameObject::Create("fog trigger");
  go->AddComponent<eng::CircleCollider2D>()->radius = 2;
  auto* trigger = go->AddComponent<game::FogOpenTrigger>();
  trigger->enemyBase = nest;
  Frames(1);
  ASSERT_TRUE(nest->baseIcon);
  auto* plain = eng::GameObject::Create("leaf")->AddComponent<eng::CircleCollider2D>();
  // A collider without the fog tag leaves the trigger's area first and must not reveal the nest.
  trigger->OnTriggerExit2D(plain);
  EXPECT_FALSE(nest->opened);
  auto* cell = eng::GameObject::Create("fog cell");
  cell->setTag("Fog");
  trigger->OnTriggerExit2D(cell->AddComponent<eng::CircleCollider2D>());
  EXPECT_TRUE(nest->opened);
  // Destruction takes effect with the frame, so the trigger can be looked up as gone only after
  // one has run.
  Frames(1);
  EXPECT_EQ(eng::FindObjectOfType<game::FogOpenTrigger>(), nullptr);
}

TEST_F(MechTest, ATutorialLadybugNestsFogTriggerIsSmallAndAnOpenNestsTriggerGoesAtOnce) {
  // Set before the first frame, as the trigger picks its radius when it starts. The radius shrinks
  // from 2 to 0.66 only for this combination of tutorial and nest kind.
  hub->isTraining = true;
  HidingNest* nest = MakeNest();
  nest->baseType = game::BaseTypes::LadybugBase;
  auto* go = eng::GameObject::Create("fog trigger");
  auto* circle = go->AddComponent<eng::CircleCollider2D>();
  circle->radius = 2;
  go->AddComponent<game::FogOpenTrigger>()->enemyBase = nest;
  HidingNest* open = MakeNest();
  // Already open before its trigger starts, so there is nothing left to reveal and the trigger
  // removes itself. Of the two triggers one remains.
  open->opened = true;
  auto* other = eng::GameObject::Create("fog trigger");
  other->AddComponent<game::FogOpenTrigger>()->enemyBase = open;
  Frames(2);
  EXPECT_FLOAT_EQ(circle->radius, 0.66f);
  EXPECT_EQ(eng::FindObjectsOfType<game::FogOpenTrigger>().size(), 1u);
}

// First the timer runs out with only a nest of another kind available and nothing happens; then a
// nest of the same kind is added and the one enemy is sent there.
TEST_F(MechTest, RelocationSendsOneEnemyToAnAbandonedNestOfItsKindAndNoneWithoutOne) {
  HidingNest* home = MakeNest({5, 3, 3});
  home->baseType = game::BaseTypes::LadybugBase;
  Raider* r = MakeRaider(home);
  home->mobList.push_back(r->gameObject());
  // Above the minimum population of 1, so the nest can spare an enemy. The figure is set apart
  // from the mob list, which holds a single raider.
  home->basePopulation = 3;
  HidingNest* otherKind = MakeNest({-5, 3, 3});
  otherKind->baseType = game::BaseTypes::BeeBase;
  registry->AddAbandonedBase(otherKind);
  game::Relocation relocation;
  relocation.enemyBase = home;
  relocation.relocateTime = {2, 2};
  relocation.minimumPopulation = 1;
  Frames(1);
  relocation.BaseStart();
  EXPECT_EQ(relocation.relocateTimeLeft, 2.f);
  relocation.relocateTimeLeft = 0;
  relocation.BaseUpdate();
  EXPECT_NE(r->action, Action::NewBase) << "no abandoned nest of its kind";
  HidingNest* empty = MakeNest({8, -2, -2});
  empty->baseType = game::BaseTypes::LadybugBase;
  registry->AddAbandonedBase(empty);
  // The failed attempt set a new wait, so the timer has to be cleared again to make the next
  // update due.
  relocation.relocateTimeLeft = 0;
  relocation.BaseUpdate();
  EXPECT_EQ(r->action, Action::NewBase);
  EXPECT_EQ(r->target, (eng::Vector2{8, -2}));
  // Two nests were listed and one is taken off, so a second enemy is not sent to a nest that has
  // already been claimed.
  EXPECT_EQ(registry->abandonedBasesList.size(), 1u);
  EXPECT_EQ(relocation.relocateTimeLeft, 2.f);
}

// The slot belongs to whoever claims it first. Claiming again by the holder must change nothing,
// otherwise it would remove itself as a duplicate.
TEST(GlobalRaidManager, TheFirstHolderKeepsTheSlotAndASecondRemovesItsOwnObject) {
  eng::Engine engine;
  eng::Ref<game::GlobalRaidManager> slot;
  auto* first = eng::GameObject::Create("first")->AddComponent<game::GlobalRaidManager>();
  auto* second = eng::GameObject::Create("second")->AddComponent<game::GlobalRaidManager>();
  first->Claim(slot);
  first->Claim(slot);
  second->Claim(slot);
  // The second holder's object goes away with the frame, so the number left is counted after it.
  engine.Step(1.0f / 60);
  EXPECT_EQ(slot.get(), first);
  EXPECT_EQ(eng::FindObjectsOfType<game::GlobalRaidManager>().size(), 1u);
}

// --- the shutdown zone and its tuning ----------------------------------------------------------------------------

struct ZoneCase {
  eng::Vector2 p;
  bool inside;
};

// Size 6 by 4 with offset 1 gives x from -3 to 3 and y from -2 + 1 = -1 to 2 + 1 = 3. The corners
// (3, 3) and (-3, -1) are inside, and a hundredth beyond an edge is outside.
TEST(FightingZone, TheRectangleHoldsItsEdgesAndIsRaisedByItsOffset) {
  eng::Engine engine;
  auto* z = eng::GameObject::Create("zone")->AddComponent<game::FightingScriptShutdown>();
  z->transform()->setPosition({10, 10, 0});  // the component's place does not matter
  z->fightingScriptShutdownSize = {6, 4, 1};
  for (ZoneCase c : {ZoneCase{{3, 3}, true}, ZoneCase{{3.01f, 0}, false}, ZoneCase{{-3, -1}, true},
                     ZoneCase{{0, -1.01f}, false}, ZoneCase{{0, 3.01f}, false}})
    EXPECT_EQ(z->ZoneEntranceChecking(c.p), c.inside) << c.p.x << ", " << c.p.y;
}

// A width or height below zero and a value of the wrong type are refused, while a negative offset
// in z is valid. After a refusal the tuning still holds its defaults of 6, 4 and 0.
TEST(FightingZone, ABadTuningValueIsRefusedWithALineNamingTheFieldAndTheValuesInUseStay) {
  struct Case {
    const char* text;
    const char* field;  // nullptr: read
    // What the tuning must hold after reading: the new values on success, the defaults on a
    // refusal. No mixture is accepted, so a valid y of 5 is dropped along with a bad x.
    eng::Vector3 after;
  };
  const std::filesystem::path file = testsupport::ProcessTempFolder().path() / "enemy_zones_case.json";
  for (Case c : {Case{R"({"fightingScriptShutdownSize": {"x": 8, "y": 5, "z": -1}})", nullptr, {8, 5, -1}},
                 Case{R"({"fightingScriptShutdownSize": {"x": -1, "y": 5, "z": 0}})", "fightingScriptShutdownSize.x", {6, 4, 0}},
                 Case{R"({"fightingScriptShutdownSize": {"x": 6, "y": -0.5, "z": 0}})", "fightingScriptShutdownSize.y", {6, 4, 0}},
                 Case{R"({"fightingScriptShutdownSize": "wide"})", "fightingScriptShutdownSize", {6, 4, 0}}}) {
    ASSERT_TRUE(eng::WriteFileAtomically(file, c.text));
    gametest::Errors errors;
    // Built anew for each case, so a value read successfully earlier cannot hide a failed refusal.
    game::EnemyZonesTuning t;
    EXPECT_EQ(game::ReadEnemyZonesTuning(file.string(), t), c.field == nullptr) << c.text;
    EXPECT_EQ(t.fightingScriptShutdownSize, c.after) << c.text;
    if (c.field) {
      ASSERT_EQ(errors.lines.size(), 1u) << c.text;
      EXPECT_NE(errors.lines[0].find(c.field), std::string::npos) << errors.lines[0];
      // The line must name the file as well as the field, so that whoever edits the tuning can
      // find the value.
      EXPECT_NE(errors.lines[0].find(file.string()), std::string::npos) << errors.lines[0];
    } else {
      EXPECT_TRUE(errors.lines.empty());
    }
  }
  std::filesystem::remove(file);
}

// Checks the data and not the reader: a bad edit of the authored tuning file fails here instead of
// when the game loads it.
TEST(FightingZone, TheAuthoredZoneReadsCleanly) {
  gametest::Errors errors;
  game::EnemyZonesTuning t;
  EXPECT_TRUE(game::ReadEnemyZonesTuning(game::EnemyZonesTuning::DefaultPath(), t));
  EXPECT_TRUE(errors.lines.empty());
}

}  // namespace
}  // namespace mechtest
