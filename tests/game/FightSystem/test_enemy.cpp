// The enemy base: its states, arrival test, healing, death bookkeeping and
// its records with their keys in file order.
#include "engine/json/Json.h"
#include "tests/game/FightSystem/FightFixture.h"

namespace fighttest {
namespace {

using game::Action;

// Builds enemies on the fixture's doubles, drives them by direct calls and checks their fields,
// the nest double and the registry afterwards. Keys and Member parse saved text again, so that the
// record tests can compare key order at the top level and inside a nested object. The round-trip
// tests save one enemy, load the text into a second and save that one too; equal text shows the
// values survived. No test here steps frames, so each result comes from the calls just made.
std::vector<std::string> Keys(const std::string& text) {
  std::vector<std::string> keys;
  eng::json::Json j;
  EXPECT_TRUE(eng::json::Parse(text, j));
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  return keys;
}

std::string Member(const std::string& text, const char* key) {
  eng::json::Json j;
  EXPECT_TRUE(eng::json::Parse(text, j));
  return eng::json::Dump(j.at(key));
}

class EnemyTest : public FightTest {};

TEST_F(EnemyTest, SetActionFollowsTheStateTableAndHideLeavesTheAnimationAlone) {
  TestEnemy* e = MakeEnemy({5, 5}, {}, true);
  eng::Animator* a = e->animator.get();
  e->SetAction(Action::RaidAnthill);
  EXPECT_TRUE(e->isRaiding);
  EXPECT_TRUE(a->GetBool("Move"));
  // Hide clears the raid flag but sets no animator bool, so Move is still true from RaidAnthill.
  // RaidIdle then turns the flag on again and Move off.
  e->SetAction(Action::Hide);
  EXPECT_FALSE(e->isRaiding);
  EXPECT_TRUE(a->GetBool("Move")) << "the animation is left as it was";
  e->SetAction(Action::RaidIdle);
  EXPECT_TRUE(e->isRaiding);
  EXPECT_FALSE(a->GetBool("Move"));
  // Default changes the action alone: the raid flag stays true from RaidIdle.
  e->SetAction(Action::Default);
  EXPECT_EQ(e->action, Action::Default);
  EXPECT_TRUE(e->isRaiding);
}

TEST_F(EnemyTest, WithoutAnAnimatorOnlyTheStateChanges) {
  TestEnemy* e = MakeEnemy({5, 5});
  // The flag is raised by hand first, so that a SetAction which cleared it would show.
  e->isRaiding = true;
  e->SetAction(Action::Move);
  EXPECT_EQ(e->action, Action::Move);
  EXPECT_TRUE(e->isRaiding);
}

TEST_F(EnemyTest, CompareRangeIsAStrictSquareWithTheDefaultRangeForZero) {
  TestEnemy* e = MakeEnemy({5, 5});
  // Each axis is compared by itself. At range 0 a gap of 0.1 is too far while 0.09 on both axes is
  // reached, though the straight distance is about 0.127. With range 0.5, a gap of exactly 0.5
  // fails, and 0.4 on both axes passes at a distance of about 0.57.
  struct Case {
    eng::Vector2 a, b;
    float range;
    bool reached;
  } cases[] = {{{0, 0}, {0.1f, 0}, 0, false},  {{0, 0}, {0.09f, 0.09f}, 0, true}, {{0, 0}, {0.3f, 0}, 0.5f, true},
               {{0, 0}, {0, -0.5f}, 0.5f, false}, {{1, 1}, {1.4f, 0.6f}, 0.5f, true}};
  for (const Case& c : cases) EXPECT_EQ(e->CompareRange(c.a, c.b, c.range), c.reached) << c.b.x << ", " << c.b.y;
}

TEST_F(EnemyTest, HealingStopsExactlyAtTheMaximumAndShowsTheAmountAsked) {
  for (bool withBoss : {false, true}) {
    SCOPED_TRACE(withBoss);
    TestEnemy* e = MakeEnemy({5, 5}, {.health = 40});
    auto* bar = e->gameObject()->AddComponent<HealseBarDouble>();
    FightOf(e)->healseBar = bar;
    FightOf(e)->maxHealth = 40;
    // One point below the maximum: 39 + 25 would be 64, so health must be cut to 40. The bar gets
    // the resulting health, 40, while the number shown is the 25 asked for.
    FightOf(e)->health = 39;
    // The list is shared by both passes, so it is emptied before the heal that is checked.
    numbers->shown.clear();
    e->AddHealth(25, withBoss);
    EXPECT_EQ(FightOf(e)->health, 40);
    EXPECT_EQ(bar->calls, (std::vector<std::string>{"Regeneration(40)"}));
    if (!withBoss) {
      ASSERT_EQ(numbers->shown.size(), 1u);
      EXPECT_EQ(numbers->shown[0].value, 25);
      EXPECT_EQ(numbers->shown[0].icon, game::IconType::Heart);
    }
  }
}

TEST_F(EnemyTest, ANestRecentlyHitDoesNotLetItsEnemiesHeal) {
  TestEnemy* e = MakeEnemy({5, 5}, {.health = 40});
  auto* nest = eng::GameObject::Create("nest")->AddComponent<NestDouble>();
  e->enemyBase = nest;
  FightOf(e)->maxHealth = 40;
  FightOf(e)->health = 20;
  // A running timer on the nest blocks the heal. 20 + 5 is well under 40, so the cap cannot be
  // what keeps health at 20.
  nest->regenerateTimer = 1;
  e->AddHealth(5, false);
  EXPECT_EQ(FightOf(e)->health, 20);
}

TEST_F(EnemyTest, ADeathLowersItsNestsPopulationUnlessItWasOutRaiding) {
  // The nest double starts with a population of 5. A death at home takes it to 4, an ordinary
  // raider's death leaves it at 5, and a raiding semi-boss still counts, giving 4.
  struct Case {
    bool raiding;
    game::EnemyRank rank;
    int population;
  } cases[] = {{false, game::EnemyRank::Default, 4}, {true, game::EnemyRank::Default, 5},
               {true, game::EnemyRank::SemiBoss, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.population);
    auto* nest = eng::GameObject::Create("nest")->AddComponent<NestDouble>();
    TestEnemy* e = MakeEnemy({5, 5});
    e->enemyBase = nest;
    e->isRaiding = c.raiding;
    e->rank = c.rank;
    int ran = 0;
    e->deathActions.push_back([&ran] { ++ran; });
    e->Death();
    EXPECT_EQ(nest->population, c.population);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(registry->HasEnemy(e->gameObject()));
    // The kill count lives in the registry and grows over the loop, so the case index plus one is
    // expected: 1, 2, 3.
    EXPECT_EQ(registry->enemyStatisticsManager->GetKilledEnemy(game::EnemyType::Ladybug), static_cast<int>(&c - cases) + 1);
  }
}

TEST_F(EnemyTest, ABossDyingOnARuinedNestDestroysIt) {
  auto* nest = eng::GameObject::Create("nest")->AddComponent<NestDouble>();
  nest->hasBoss = nest->bossAlive = true;
  // The boss type must match the kind of the enemy that dies, or its death would not be taken for
  // the boss's.
  nest->bossType = game::EnemyType::Ladybug;
  nest->health = 0;
  TestEnemy* e = MakeEnemy({5, 5});
  e->enemyBase = nest;
  e->Death();
  EXPECT_TRUE(nest->bossDead);
  EXPECT_GE(nest->destroyCalls, 1);

  auto* guarded = eng::GameObject::Create("nest")->AddComponent<NestDouble>();
  guarded->health = 0;
  guarded->semiBossAlive = true;
  TestEnemy* other = MakeEnemy({5, 5});
  other->enemyBase = guarded;
  other->Death();
  EXPECT_EQ(guarded->destroyCalls, 0) << "its semi-boss still guards it";
}

TEST_F(EnemyTest, AnEnemyWithoutANestSavesMinusOneForBothNests) {
  TestEnemy* e = MakeEnemy({5, 5});
  const game::DB::EnemyDB r = e->ProcessSave();
  EXPECT_EQ(r.enemyBaseIndex, -1);
  EXPECT_EQ(r.newBaseIndex, -1);
}

TEST_F(EnemyTest, TheEnemyRecordRoundTripsWithItsThirteenKeysInOrder) {
  auto* nest = eng::GameObject::Create("nest")->AddComponent<NestDouble>();
  // The record holds the nest as an index, so the nest has to be in this list for the load to find
  // it again.
  registry->basesList = {game::Link<game::IEnemyNest>(nest)};
  TestEnemy* e = MakeEnemy({5, 5}, {}, true);
  e->enemyBase = nest;
  e->updateTime = 2;
  e->SetAction(Action::BeforeRaid);
  e->target = {3, 4};
  e->updateTimeLeft = 0.5f;
  e->speed = 0.7f;
  e->antPosIndex = 9;
  e->index = 12;
  e->inDungeon = true;
  e->harassment.harassmentTimeLeft = 1.5f;
  e->harassment.actionBeforeHarassment = Action::Idle;
  e->harassment.targetBeforeHarassment = {1, 2};
  const std::string text = eng::json::Write(e->ProcessSave());
  // Comparing whole vectors pins both the set of keys and their order; adding, renaming or moving
  // a saved field fails here.
  EXPECT_EQ(Keys(text), (std::vector<std::string>{"updateTime", "harassment", "action", "target", "isRaiding",
                                                  "updateTimeLeft", "speed", "enemyBaseIndex", "antPosIndex", "index",
                                                  "newBaseIndex", "isActive", "inDungeon"}));
  EXPECT_EQ(Keys(Member(text, "harassment")),
            (std::vector<std::string>{"harassmentTimeLeft", "actionBeforeHarassment", "targetBeforeHarassment"}));

  TestEnemy* twin = MakeEnemy({5, 5}, {}, true);
  game::DB::EnemyDB r;
  ASSERT_TRUE(eng::json::Read(text, r));
  twin->ProcessLoad(r);
  // Comparing the text covers every saved key at once, including the nested harassment record.
  EXPECT_EQ(eng::json::Write(twin->ProcessSave()), text);
  EXPECT_EQ(twin->enemyBase.get(), nest);
  EXPECT_TRUE(twin->loaded);
  EXPECT_TRUE(registry->HasEnemy(twin->gameObject()));
}

TEST_F(EnemyTest, AnActionNoStateHasLoadsAsDefaultWithAnErrorLine) {
  gametest::Errors errors;
  TestEnemy* e = MakeEnemy({5, 5});
  game::DB::EnemyDB r;
  // One past the last valid action, 14. The load falls back to Default and reports it, but still
  // takes the raid flag from the record.
  r.action = 15;
  r.isRaiding = true;
  e->ProcessLoad(r);
  EXPECT_EQ(e->action, Action::Default);
  EXPECT_TRUE(e->isRaiding);
  EXPECT_TRUE(errors.Has("action 15 is outside 0..14"));
}

TEST_F(EnemyTest, TheFightingRecordRoundTripsWithItsEightKeysInOrder) {
  TestEnemy* e = MakeEnemy({5, 5}, {.health = 30, .damage = 4});
  game::EnemyFighting* f = FightOf(e);
  f->maxHealth = 33;
  f->kills = 2;
  f->abilitieChance = 15;
  f->reloadTime = 0.25f;
  const std::string text = f->Save();
  EXPECT_EQ(Keys(text), (std::vector<std::string>{"health", "maxHealth", "casualDamage", "criticalChance",
                                                  "attackCooldown", "reloadTime", "kills", "stanTime"}));
  // The twin starts with other health and damage, so equal text can only come from Load.
  TestEnemy* twin = MakeEnemy({5, 5}, {.health = 1, .damage = 1});
  FightOf(twin)->Load(text);
  EXPECT_EQ(FightOf(twin)->Save(), text);
  EXPECT_TRUE(FightOf(twin)->loaded);
  EXPECT_EQ(Keys(eng::json::Write(game::DB::AntFightingBD{})), Keys(text)) << "the ants' record is the same";
}

}  // namespace
}  // namespace fighttest
