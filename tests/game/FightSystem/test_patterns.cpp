// The attack patterns and the critical pass, each reading the opponent list
// again after every hit.
#include "tests/game/FightSystem/FightFixture.h"

namespace fighttest {
namespace {

using game::AttackType;

class PatternTest : public FightTest {};

// The limit counts the targets beside the aimed one, so limit 0 still hits one and limit 2 hits
// three. With limit 9 the five opponents present are the bound.
TEST_F(PatternTest, DirectedSplashHitsOneMoreThanItsLimitInsideTheRadius) {
  struct Case {
    int limit;
    int hit;
  } cases[] = {{0, 1}, {2, 3}, {4, 5}, {9, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    auto* attacker = Ant({0, 0}, 10, 3);
    attacker->attackType = AttackType::DirectedSplash;
    attacker->targetMaxCountDirectedSplash = c.limit;
    attacker->maxEnemyInFighting = 5;
    std::vector<game::EnemyFighting*> targets;
    for (int i = 0; i < 5; ++i) {
      // The five stand 0.02 apart, from x = 5 to 5.08, close enough that whichever one is aimed at
      // has the other four inside the radius.
      targets.push_back(FightOf(MakeEnemy({5 + 0.02f * static_cast<float>(i), 5})));
      attacker->AddToList(targets.back());
    }
    attacker->DealingDamage();
    int hit = 0;
    for (auto* t : targets) hit += t->health < 20 ? 1 : 0;
    EXPECT_EQ(hit, c.hit);
  }
}

TEST_F(PatternTest, DirectedSplashSparesOpponentsOutsideTheRadius) {
  auto* attacker = Ant({0, 0}, 10, 3);
  attacker->attackType = AttackType::DirectedSplash;
  // The limit leaves room for both opponents, so if one is spared it is the distance of 4 that
  // spares it and not the count.
  attacker->targetMaxCountDirectedSplash = 4;
  attacker->maxEnemyInFighting = 5;
  auto* near = FightOf(MakeEnemy({5, 5}));
  auto* far = FightOf(MakeEnemy({9, 5}));
  attacker->AddToList(near);
  attacker->AddToList(far);
  attacker->DealingDamage();
  // Either opponent may be the aimed one, so the test checks the sum: 20 + 20 less a single hit of
  // 3 is 37. Two hits would give 34.
  EXPECT_EQ(near->health + far->health, 37) << "only the aimed one of the two is hit";
}

TEST_F(PatternTest, DoubleDirectedOnALoneAntHitsTwiceAndTheSecondHitKills) {
  TestEnemy* e = MakeEnemy({0, 0}, {.health = 50, .damage = 6, .places = 2, .attack = AttackType::DoubleDirected});
  auto* ant = Ant({0, 0}, 10);
  FightOf(e)->AddToList(ant, game::AntFightingType::Normal);
  ant->AddToList(FightOf(e));
  FightOf(e)->DealingDamage();
  // Two hits of 6 on 10 health: 10 - 6 = 4, then 4 - 6 = -2. Health is not clamped at zero, and
  // the second number shown is the full 6, not the 4 that were left.
  EXPECT_EQ(ant->health, -2);
  ASSERT_EQ(effects->numbers.size(), 2u);
  EXPECT_EQ(effects->numbers[0].damage, 6);
  EXPECT_EQ(effects->numbers[1].damage, 6);
  EXPECT_EQ(FightOf(e)->kills, 1) << "the second Damage answered true";
  EXPECT_EQ(e->killsReported, 1);
  EXPECT_TRUE(FightOf(e)->enemies.empty()) << "the dead ant left the enemy's list";
}

TEST_F(PatternTest, DoubleDirectedNeverTakesPositionZeroAsItsSecondTarget) {
  // Two opponents side by side: aimed at position 0 the second hit falls on
  // position 1; aimed at position 1 there is no second target.
  bool both = false, secondAlone = false;
  for (std::uint64_t seed = 1; seed <= 16; ++seed) {
    // Seeding at the start of each round makes its aim repeatable, so a failure can be replayed
    // from the seed in the message.
    eng::Random::InitState(seed);
    auto* attacker = Ant({0, 0}, 10, 2);
    attacker->attackType = AttackType::DoubleDirected;
    auto* first = FightOf(MakeEnemy({5, 5}));
    auto* second = FightOf(MakeEnemy({5.1f, 5}));
    attacker->AddToList(first);
    attacker->AddToList(second);
    attacker->DealingDamage();
    const bool firstHit = first->health < 20, secondHit = second->health < 20;
    // The second opponent is hit whichever way the aim falls: as the extra target when position 0
    // is aimed at, or as the aimed one itself.
    EXPECT_TRUE(secondHit) << "seed " << seed;
    both = both || (firstHit && secondHit);
    secondAlone = secondAlone || (!firstHit && secondHit);
    // Clears the three fighters away so that the next seed starts without leftovers from this one.
    for (game::BaseFighting* f : {static_cast<game::BaseFighting*>(attacker), static_cast<game::BaseFighting*>(first),
                                  static_cast<game::BaseFighting*>(second)})
      eng::Destroy(f->gameObject());
  }
  // Both outcomes have to turn up within the 16 seeds. Otherwise the loop would have tested one
  // aim only and proved nothing about the other.
  EXPECT_TRUE(both);
  EXPECT_TRUE(secondAlone);
}

TEST_F(PatternTest, ASplashKeepsHittingTheOthersAfterOneDies) {
  auto* attacker = Ant({0, 0}, 10, 5);
  attacker->attackType = AttackType::Splash;
  attacker->maxEnemyInFighting = 3;
  auto* weak = FightOf(MakeEnemy({5, 5}, {.health = 4}));
  auto* a = FightOf(MakeEnemy({5, 5}));
  auto* b = FightOf(MakeEnemy({5, 5}));
  // The order matters: the weak opponent is locked between the two others, so its death shortens
  // the list in the middle of the pass. A loop that kept an old count or position could miss the
  // last opponent or run past the end.
  Lock(attacker, a);
  Lock(attacker, weak);
  Lock(attacker, b);
  attacker->DealingDamage();
  EXPECT_EQ(a->health, 15);
  EXPECT_EQ(b->health, 15);
  EXPECT_LE(weak->health, 0);
  EXPECT_EQ(attacker->enemies.size(), 2u);
}

TEST_F(PatternTest, ACriticalPassAppliesItsEntriesInOrder) {
  auto* attacker = Ant({0, 0}, 10, 4);
  attacker->abilityAttackDamageType = {{game::AbilityType::AddDamage, 3}, {game::AbilityType::Stanlock, 2}};
  TestEnemy* target = MakeEnemy({5, 5}, {.health = 20});
  attacker->AddToList(FightOf(target));
  attacker->DealingDamageCritical();
  // The AddDamage entry adds its 3 to the attacker's own 4, so 20 - 7 = 13. The Stanlock entry
  // then gives its 2 as the stun time.
  EXPECT_EQ(FightOf(target)->health, 13);
  EXPECT_FLOAT_EQ(FightOf(target)->stanTime, 2);
  ASSERT_FALSE(effects->numbers.empty());
  EXPECT_EQ(effects->numbers.back().icon, game::IconType::Crit);
  EXPECT_EQ(effects->effectsInUse, 1);
  EXPECT_EQ(dynamic_cast<gametest::EffectDouble*>(FightOf(target)->effectsObject.get())->appeared, 1);
}

TEST_F(PatternTest, BossesShrugStunsOffAndAnEmptyCriticalListDoesNothing) {
  auto* attacker = Ant({0, 0}, 10, 4);
  attacker->abilityAttackDamageType = {{game::AbilityType::Stanlock, 2}};
  TestEnemy* boss = MakeEnemy({5, 5});
  boss->rank = game::EnemyRank::Boss;
  attacker->AddToList(FightOf(boss));
  attacker->DealingDamageCritical();
  // A boss takes no stun time, and no effect object is taken into use for it either.
  EXPECT_FLOAT_EQ(FightOf(boss)->stanTime, 0);
  EXPECT_EQ(effects->effectsInUse, 0);

  attacker->abilityAttackDamageType.clear();
  attacker->DealingDamageCritical();
  // Still the full 20 after both passes: neither the stun-only list nor the empty one deals the
  // attacker's plain 4 damage.
  EXPECT_EQ(FightOf(boss)->health, 20);
}

TEST_F(PatternTest, StunsDoNotAddUpAndTheReceiversCoefficientApplies) {
  TestEnemy* e = MakeEnemy({5, 5});
  game::EnemyFighting* f = FightOf(e);
  f->SetStanlock(2.f);
  f->SetStanlock(1.f);
  // A shorter stun leaves a longer one standing: 2 followed by 1 stays 2, neither 3 nor 1.
  EXPECT_FLOAT_EQ(f->stanTime, 2);
  auto* ant = Ant({0, 0});
  ant->stunlockCoefficient = 0.5f;
  ant->SetStanlock(4.f);
  // The coefficient belongs to the unit that is stunned: 4 * 0.5 = 2.
  EXPECT_FLOAT_EQ(ant->stanTime, 2);
}

TEST_F(PatternTest, CriticalsFollowTheChanceOnlyWhenTheUnitHasCriticalClips) {
  auto* ant = Ant({0, 0});
  ant->attackCooldown = 1;
  ant->abilityAttackCooldown = 3;
  // A chance of 100 takes the luck out, so the number of critical clips alone decides between the
  // two cooldowns, 1 for a normal attack and 3 for a critical one.
  ant->abilitieChance = 100;
  ant->countCriticalHit = 0;
  ant->SetAttack();
  EXPECT_FLOAT_EQ(ant->reloadTime, 1) << "no critical clips: never critical";
  ant->countCriticalHit = 1;
  ant->SetAttack();
  EXPECT_FLOAT_EQ(ant->reloadTime, 3);
}

}  // namespace
}  // namespace fighttest
