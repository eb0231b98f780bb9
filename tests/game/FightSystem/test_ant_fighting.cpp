// The ant side: starting and stopping a fight, the per-frame step, stuns
// saved and restored, and what the castes add around a hit or a kill.
#include <fstream>

#include "engine/json/Json.h"
#include "game/Common/Perks.h"
#include "tests/game/FightSystem/FightFixture.h"
#include "tests/support/TempFolder.h"

namespace fighttest {
namespace {

using game::AntFightingType;

class AntFightingTest : public FightTest {};

// An enemy's behaviour that notes when its fight stops.
class ReleaseLog : public eng::MonoBehaviour, public game::IStopStartFighting {
 public:
  // Used without a null check, so a test must set it before the fight can stop.
  std::vector<std::string>* log = nullptr;
  void StartFighting() override {}
  void StopFighting() override { log->push_back("released"); }
};

// The ant's one opponent is added and removed directly, so the switch-over is checked without
// waiting for contact or frames.
TEST_F(AntFightingTest, AFightSwitchesTheOtherScriptsOffAndTheLastOpponentLeavingBringsThemBack) {
  auto* ant = Ant({5, 5});
  TestEnemy* e = MakeEnemy({5, 5});
  ant->AddToList(FightOf(e));
  EXPECT_TRUE(ant->isFighting);
  EXPECT_FALSE(UnitOf(ant)->enabled());
  EXPECT_TRUE(ant->enabled()) << "fighters stay on";
  EXPECT_TRUE(ant->colliderBody->enabled()) << "so does the body";
  ant->RemoveFromList(FightOf(e));
  EXPECT_FALSE(ant->isFighting);
  EXPECT_TRUE(UnitOf(ant)->enabled());
  // Comparing the whole list also proves that start and stop were each sent once.
  EXPECT_EQ(UnitOf(ant)->calls, (std::vector<std::string>{"start", "stop"}));
}

TEST_F(AntFightingTest, AReloadOfExactlyZeroAttacksAtTheStartButNotInTheStep) {
  auto* ant = Ant({5, 5});
  ant->attackCooldown = 1;
  TestEnemy* e = MakeEnemy({5, 5});
  ant->reloadTime = 0;
  ant->AddToList(FightOf(e));
  // Starting the fight with a reload of 0 triggers an attack, which sets the reload back to
  // attackCooldown, here 1.
  EXPECT_FLOAT_EQ(ant->reloadTime, 1) << "attacked as the fight started";
  ant->reloadTime = 0;
  Frames(1);
  // An attack in the step would have put the reload back to 1 and a countdown would have taken it
  // below 0. Staying at exactly 0 shows that neither happened.
  EXPECT_FLOAT_EQ(ant->reloadTime, 0) << "the step needs the reload below 0";
}

TEST_F(AntFightingTest, AStunnedAntStaysInTheFightUntilTheStunEnds) {
  auto* ant = Ant({5, 5});
  // Stands 45 units away from the ant, so the list changes only through the calls made here.
  TestEnemy* e = MakeEnemy({50, 5});
  ant->AddToList(FightOf(e));
  ant->SetStanlock(1.f);
  ASSERT_EQ(effects->effectsInUse, 1);
  // Empties the opponent list. From here on the stun alone keeps the fight open.
  ant->RemoveFromList(FightOf(e));
  EXPECT_TRUE(ant->isFighting);
  Frames(30);
  EXPECT_TRUE(ant->isFighting);
  // The stun of 1 second outlasts the first 30 frames and is over after 62 in all; the fight, held
  // back until now, then stops.
  Frames(32);
  EXPECT_FALSE(ant->isFighting);
  EXPECT_TRUE(UnitOf(ant)->enabled());
  EXPECT_EQ(effects->effectsInUse, 0) << "the effect went back to the pool";
}

TEST_F(AntFightingTest, AStunEndingWithOpponentsLeftKeepsTheFightGoing) {
  auto* ant = Ant({5, 5});
  // With hits of 1 damage, 100 health keeps the opponent alive through the 40 frames, so the end
  // of the stun is what gets tested, not a kill.
  TestEnemy* e = MakeEnemy({50, 5}, {.health = 100});
  ant->AddToList(FightOf(e));
  ant->SetStanlock(0.5f);
  Frames(40);
  EXPECT_TRUE(ant->isFighting);
  // The remaining time ends at 0 and is not left slightly negative by the last frame.
  EXPECT_FLOAT_EQ(ant->stanTime, 0);
}

TEST_F(AntFightingTest, AFighterSavedStunnedLoadsStunnedAndOutOfItsBehaviour) {
  game::DB::AntFightingBD saved;
  saved.health = 7;
  saved.casualDamage = 2;
  saved.criticalChance = 5;
  saved.attackCooldown = 1.25f;
  saved.reloadTime = 0.5f;
  saved.stanTime = 1.5f;
  auto* ant = Ant({5, 5});
  ant->Load(eng::json::Write(saved));
  // Load only schedules the stun. Until the delayed call runs, the ant is not fighting, which the
  // check before Frames(2) confirms.
  EXPECT_TRUE(ant->IsInvoking("LoadInStunLock"));
  EXPECT_EQ(ant->health, 7);
  // The record's criticalChance is loaded into abilitieChance.
  EXPECT_EQ(ant->abilitieChance, 5);
  auto* effect = dynamic_cast<gametest::EffectDouble*>(ant->effectsObject.get());
  ASSERT_NE(effect, nullptr);
  // A restored stun takes the effect's load path; appeared stays 0 because the stun is not a new
  // one.
  EXPECT_EQ(effect->loaded, 1);
  EXPECT_EQ(effect->appeared, 0);
  EXPECT_FALSE(ant->isFighting);
  Frames(2);  // past 0.01 s
  EXPECT_TRUE(ant->isFighting);
  EXPECT_FALSE(UnitOf(ant)->enabled());
  // Saving again must give the same text apart from stanTime, which has begun to run down and is
  // taken from the ant. The reload has to come back as 0.5, so it does not count down while the
  // ant is stunned.
  EXPECT_EQ(ant->Save(), eng::json::Write([&] {
              game::DB::AntFightingBD r = saved;
              r.stanTime = ant->stanTime;
              return r;
            }()));
  // The stun runs out with nobody to fight: the fight stops.
  Frames(100);
  EXPECT_FALSE(ant->isFighting);
  EXPECT_TRUE(UnitOf(ant)->enabled());
  EXPECT_EQ(effects->effectsInUse, 0);
}

// The ant's own values must reach the record, with abilitieChance saved as criticalChance, while
// maxHealth and kills stay 0.
TEST_F(AntFightingTest, AnAntsRecordLeavesMaxHealthAndKillsZero) {
  auto* ant = Ant({5, 5}, 9, 3);
  ant->abilitieChance = 12;
  game::DB::AntFightingBD r;
  ASSERT_TRUE(eng::json::Read(ant->Save(), r));
  EXPECT_EQ(r.health, 9);
  EXPECT_EQ(r.casualDamage, 3);
  EXPECT_EQ(r.criticalChance, 12);
  EXPECT_EQ(r.maxHealth, 0);
  EXPECT_EQ(r.kills, 0);
}

TEST_F(AntFightingTest, ALoaderKillAdvancesBothPerksOnceAndAScoutKillOne) {
  using game::PerkEnum;
  // Counter gives access to the stored number, but the lambda's plain return type copies it, so
  // the two values saved below do not move when the counters do.
  auto counter = [](PerkEnum p) { return game::PerkOpenInt::Counter(p); };
  const int predators = counter(PerkEnum::Predators), blind = counter(PerkEnum::BlindTouch);
  // Decides whether the counts are checked at all: they are compared only if neither perk was
  // already open when the test began.
  const bool locked = !game::PerkBool::Flag(PerkEnum::Predators) && !game::PerkBool::Flag(PerkEnum::BlindTouch);
  auto* loader = Ant<game::FightingLoader>({5, 5});
  // 5 damage against 3 health is a kill and moves both counters. The next hit takes 5 from 30,
  // kills nothing and must move neither.
  loader->SetDamageCasual(FightOf(MakeEnemy({5, 5}, {.health = 3})), 5);
  loader->SetDamageCasual(FightOf(MakeEnemy({5, 5}, {.health = 30})), 5);  // no kill
  auto* scout = Ant<game::FightingScout>({5, 5});
  scout->SetDamageCritical(FightOf(MakeEnemy({5, 5}, {.health = 3})), 5);
  if (locked) {
    // One step from the loader's kill and one from the scout's make 2; BlindTouch gets only the
    // loader's.
    EXPECT_EQ(counter(PerkEnum::Predators), predators + 2);
    EXPECT_EQ(counter(PerkEnum::BlindTouch), blind + 1);
  }
  // The counters live outside the fixture, so the old values are put back for later tests.
  game::PerkOpenInt::Counter(PerkEnum::Predators) = predators;
  game::PerkOpenInt::Counter(PerkEnum::BlindTouch) = blind;
}

TEST_F(AntFightingTest, TheQueenRestartsHerHealingOnEveryHitAndNeverTurns) {
  auto* queen = Ant<game::FightingQueen>({5, 5}, 10, 1, AntFightingType::Queen);
  auto* recovery = queen->gameObject()->AddComponent<QueenDouble>();
  queen->queen = recovery;
  // From 10 health the hits leave 6, then 2, and the third kills. Damage returns true just for
  // that one; the fourth finds her dead, returns false and does not restart the healing.
  queen->Damage(4, {}, false);
  queen->Damage(4, {}, false);
  EXPECT_TRUE(queen->Damage(4, {}, false)) << "the killing hit";
  EXPECT_EQ(recovery->restarts, 3);
  EXPECT_FALSE(queen->Damage(4, {}, false));
  EXPECT_EQ(recovery->restarts, 3) << "a dead queen is not hit";
}

TEST_F(AntFightingTest, AWarriorLeavesItsRaidBeforeItsOpponentsAreReleased) {
  std::vector<std::string> log;
  auto* warrior = Ant<game::FightingWarrior>({5, 5}, 5, 1, AntFightingType::Fighting);
  warrior->gameObject()->AddComponent<WarriorDouble>()->log = &log;
  // With a single place, the warrior fills the enemy completely, so a free place afterwards can
  // only come from his release.
  TestEnemy* e = MakeEnemy({5, 5}, {.places = 1});
  Lock(warrior, FightOf(e));
  // The enemy's stop (its list runs empty) marks when the warrior was released.
  auto* release = e->gameObject()->AddComponent<ReleaseLog>();
  // Set before the double is connected, since StopFighting writes through this pointer.
  release->log = &log;
  // Replaces the interface that the enemy's fighter reports to, after Lock, so what gets noted is
  // the stop caused by the warrior's death.
  FightOf(e)->stopStartInterface = release;
  // 9 damage against 5 health kills at once. The raid entry must come first in the shared list,
  // before the enemy's list runs empty.
  EXPECT_TRUE(warrior->Damage(9, {}, false));
  EXPECT_EQ(log, (std::vector<std::string>{"raid", "released"}));
  EXPECT_TRUE(FightOf(e)->enemies.empty());
  EXPECT_TRUE(FightOf(e)->CheckAvailablePlaces(AntFightingType::Fighting)) << "the dead warrior's place is free";
}

TEST_F(AntFightingTest, TheAntsFightingValuesAreReadWithChecksNamingTheField) {
  struct Case {
    const char* fighting;
    const char* field;
  } cases[] = {{R"({"worker": {"countHit": -1}})", "fighting.worker.countHit"},
               {R"({"queen": {"attackType": 7}})", "fighting.queen.attackType"},
               {R"({"loader": {"abilityAttackDamageType": [{"ability": 4, "value": 1}]}})",
                "fighting.loader.abilityAttackDamageType[0].ability"},
               {R"({"warrior": {"antFightingType": 3}})", "fighting.warrior.antFightingType"}};
  const testsupport::TempFolder tempFolder;
  const std::string path = tempFolder.file("ants_fighting.json");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    {
      std::ofstream out(path);
      // Wraps the fragment, so the first case becomes {"fighting": {"worker": {"countHit": -1}}}.
      // The inner block closes the stream, which puts the text on disk before it is read.
      out << R"({"fighting": )" << c.fighting << "}";
    }
    game::AntsTuning t;
    // A marker value: if a refused file overwrote the tuning, even with defaults, this 4 would be
    // lost.
    t.fighting.worker.countHit = 4;
    std::string err;
    EXPECT_FALSE(game::AntsTuning::ReadFile(path, t, err));
    EXPECT_NE(err.find(c.field), std::string::npos) << err;
    EXPECT_EQ(t.fighting.worker.countHit, 4) << "the values in use stay";
  }
  {
    std::ofstream out(path);
    out << R"({"fighting": {"warrior": {"maxEnemyInFighting": 4, "antFightingType": 1}}})";
  }
  game::AntsTuning t;
  std::string err;
  // A file that gives just two fields of one caste is accepted; the other values need not be
  // listed.
  ASSERT_TRUE(game::AntsTuning::ReadFile(path, t, err)) << err;
  EXPECT_EQ(t.fighting.warrior.maxEnemyInFighting, 4);
  EXPECT_EQ(t.fighting.warrior.antFightingType, AntFightingType::Fighting);
}

TEST_F(AntFightingTest, TheShippedTuningGivesEveryCasteItsFightingValues) {
  game::AntsTuning t;
  std::string err;
  ASSERT_TRUE(game::AntsTuning::ReadFile(game::AntsTuning::DefaultPath(), t, err)) << err;
  EXPECT_EQ(t.fighting.queen.antFightingType, AntFightingType::Queen);
  EXPECT_EQ(t.fighting.warrior.antFightingType, AntFightingType::Fighting);
  EXPECT_EQ(t.fighting.worker.antFightingType, AntFightingType::Normal);
  EXPECT_GT(t.fighting.worker.maxEnemyInFighting, 0);
  EXPECT_GT(t.fighting.worker.countHit, 0);
}

TEST_F(AntFightingTest, TheBuilderCarriesAWorkerFighterWithItsAnimator) {
  eng::GameObject* go = eng::Instantiate(game::BuilderWithFighting(), {5, 5, 5});
  // The fighter sits on a child object, unlike in the fixture's own ants, so the search has to
  // include children and father has to point back to the root.
  auto* f = go->GetComponentInChildren<game::FightingWorker>();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->father.get(), go);
  EXPECT_EQ(f->gameObject()->name(), "Contact") << "its body is the ant's contact collider";
  EXPECT_EQ(f->colliderBody.get(), f->gameObject()->GetComponent<eng::Collider2D>());
  // Compared with the tuning in use, not with fixed numbers, so retuning the worker does not break
  // this test.
  const game::AntFightingValues& v = game::AntsTuning::Current().fighting.worker;
  EXPECT_EQ(f->countHit, v.countHit);
  EXPECT_EQ(f->maxEnemyInFighting, v.maxEnemyInFighting);
  ASSERT_NE(f->animator.get(), nullptr);
  EXPECT_TRUE(f->animator->isInitialized());
  // The ant and its fighter must drive the same animator, not one each.
  EXPECT_EQ(go->GetComponent<game::Ant>()->animator.get(), f->animator.get());
  // The cast makes both sides pointers to the same interface; with several base classes, that
  // address can differ from the address of the fighter itself.
  EXPECT_EQ(go->GetComponent<game::Ant>()->fighting.get(), static_cast<game::IAntFighting*>(f));
}

}  // namespace
}  // namespace fighttest
