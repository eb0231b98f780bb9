// The snail's shell, the stun-reduced fighter's short start-up, and the
// removals and numbers every fighter shares.
#include "tests/game/FightSystem/FightFixture.h"

namespace fighttest {
namespace {

// Checks fighters whose start-up or damage rules differ from the plain enemy's, then the removal
// and damage-number paths. Snail builds a shell fighter with fixed period ranges, and the tests
// switch the shell by hand or let the first frame choose. Where an object is destroyed, a Ref
// taken beforehand turns empty and shows it.
class VariantTest : public FightTest {
 protected:
  game::SnailFighting* Snail(int health = 20) {
    TestEnemy* e = MakeEnemy<game::SnailFighting>({5, 5}, {.health = health}, true);
    auto* s = dynamic_cast<game::SnailFighting*>(FightOf(e));
    // The two ranges do not overlap, so the time left tells which kind of period was drawn.
    s->shellTime = {2, 3};
    s->withoutShellTime = {4, 5};
    return s;
  }
};

TEST_F(VariantTest, ASnailInItsShellTakesNothingFromNormalHitsAndAllFromCriticals) {
  game::SnailFighting* s = Snail();
  s->SetShell(true);
  EXPECT_FALSE(s->Damage(6, {}, false));
  EXPECT_EQ(s->health, 20);
  ASSERT_EQ(effects->numbers.size(), 1u);
  // A blocked hit still shows a number, with 0 as its damage.
  EXPECT_EQ(effects->numbers[0].damage, 0);
  // A critical goes through the shell in full, 20 to 14; once the shell is off, a normal hit does
  // too, 14 to 8.
  s->Damage(6, {}, true);
  EXPECT_EQ(s->health, 14);
  EXPECT_EQ(effects->numbers[1].icon, game::IconType::Crit);
  s->SetShell(false);
  s->Damage(6, {}, false);
  EXPECT_EQ(s->health, 8);
  EXPECT_TRUE(s->enemy->animator->isInitialized());
}

TEST_F(VariantTest, ASnailStartsOutsideItsShellUnscaledAndLeavesItWhenTheFightEnds) {
  registry->difficulty = game::DifficultyLevel::Hard;
  game::SnailFighting* s = Snail(100);
  Frames(1);
  EXPECT_EQ(s->health, 100) << "no scaling for the snail";
  EXPECT_FALSE(s->inShell);
  // The period is drawn from 4 to 5, and the frame that has just run may already have taken 1/60
  // of a second off it.
  EXPECT_GE(s->shellTimeLeft, 4.f - 1.f / 60);
  EXPECT_LE(s->shellTimeLeft, 5.f);
  auto* ant = Ant({5, 5});
  Lock(ant, s);
  s->SetShell(true);
  // Both sides drop each other. The snail's list is then empty, which ends its fight and brings it
  // out of the shell.
  ant->RemoveFromList(s);
  s->RemoveFromList(ant, game::AntFightingType::Normal);
  EXPECT_FALSE(s->isFighting);
  EXPECT_FALSE(s->inShell);
  EXPECT_FALSE(s->enemy->animator->GetBool("Hide"));
  EXPECT_GE(s->shellTimeLeft, 2.f) << "a new period was drawn";
}

TEST_F(VariantTest, TheStunReducedFighterIsNotScaled) {
  registry->difficulty = game::DifficultyLevel::Hard;
  TestEnemy* e = MakeEnemy<game::StunlockReductionEnemyFighting>({5, 5}, {.health = 100, .damage = 7});
  FightOf(e)->stunlockCoefficient = 0.5f;
  Frames(1);
  EXPECT_EQ(FightOf(e)->health, 100);
  // The coefficient shortens the stun: 4 times 0.5 leaves 2 seconds.
  FightOf(e)->SetStanlock(4.f);
  EXPECT_FLOAT_EQ(FightOf(e)->stanTime, 2);
}

TEST_F(VariantTest, APermanentDeathRemovesTheUnitWithoutItsClip) {
  std::vector<std::string> log;
  auto* warrior = Ant<game::FightingWarrior>({5, 5}, 10, 1, game::AntFightingType::Fighting);
  warrior->gameObject()->AddComponent<WarriorDouble>()->log = &log;
  // The stun gives the removal something to undo: its time must return to 0 and its effect must be
  // handed back.
  warrior->SetStanlock(3.f);
  eng::Ref<eng::GameObject> go = warrior->gameObject();
  UnitDouble* unit = UnitOf(warrior);
  warrior->PermanentDeath();
  // The unit is checked before the next frame, because that frame destroys the object it belongs
  // to.
  EXPECT_EQ(unit->Count("death"), 1);
  EXPECT_EQ(warrior->health, 0);
  EXPECT_FLOAT_EQ(warrior->stanTime, 0);
  EXPECT_EQ(effects->effectsInUse, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"raid"}));
  Frames(1);
  EXPECT_FALSE(go);
}

TEST_F(VariantTest, ABigUnitsNumbersScatterOverItsCircleAndOthersJitter) {
  TestEnemy* big = MakeEnemy({5, 5});
  FightOf(big)->isBigMob = true;
  auto* circle = big->gameObject()->AddComponent<eng::CircleCollider2D>();
  circle->radius = 0.6f;
  FightOf(big)->CircleUICollider = circle;
  // The collider's offset moves the centre of the numbers from (5, 5) to (5.1, 5.2), and the
  // circle supplies the scatter radius. The ant has no circle, so its radius is 0.
  FightOf(big)->colliderBody->offset = {0.1f, 0.2f};
  FightOf(big)->Damage(3, eng::Color::green(), false);
  auto* ant = Ant({1, 1});
  ant->Damage(2, eng::Color::red(), true);
  ASSERT_EQ(effects->numbers.size(), 2u);
  EXPECT_FLOAT_EQ(effects->numbers[0].radius, 0.6f);
  EXPECT_FLOAT_EQ(effects->numbers[0].position.x, 5.1f);
  EXPECT_FLOAT_EQ(effects->numbers[0].position.y, 5.2f);
  EXPECT_FLOAT_EQ(effects->numbers[0].position.z, 0);
  EXPECT_FLOAT_EQ(effects->numbers[0].color.g, 1) << "the attacker's colour";
  EXPECT_FLOAT_EQ(effects->numbers[1].radius, 0);
  EXPECT_EQ(effects->numbers[1].icon, game::IconType::Crit);
}

TEST_F(VariantTest, AnEnemysDeathClipDropsAndEndsItThroughItsEvents) {
  TestEnemy* e = MakeEnemy({60, 5}, {.health = 3}, true);
  game::DropParameters food;
  food.count = {1, 1};
  food.foodPrefab = {"food", [](eng::GameObject&) {}};
  FightOf(e)->dropParameters = {food};
  // Start-up has to run before the hit that begins the death clip.
  Frames(1);
  eng::Ref<eng::GameObject> go = e->gameObject();
  FightOf(e)->Damage(5, {}, false);
  EXPECT_TRUE(e->death);
  EXPECT_TRUE(registry->HasEnemy(go.get())) << "it leaves at the clip's end";
  // Sixty frames give the clip time to reach its events: one drops the food, and the end removes
  // the enemy.
  Frames(60);
  EXPECT_FALSE(go);
  EXPECT_FALSE(registry->HasEnemy(go.get()));
  int food_ = 0;
  for (const auto& o : engine.objects())
    if (o && o->name() == "food") ++food_;
  EXPECT_EQ(food_, 1) << "DropFood fired once from the clip";
  EXPECT_EQ(registry->enemyStatisticsManager->GetKilledEnemy(game::EnemyType::Ladybug), 1);
}

}  // namespace
}  // namespace fighttest
