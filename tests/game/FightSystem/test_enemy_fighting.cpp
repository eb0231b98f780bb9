// The enemy side: start-up scaling, typed melee places, contacts from either
// side, drops, and the failures a fight must survive.
#include "engine/json/Json.h"
#include "game/Common/Perks.h"
#include "game/Common/ProcessWide.h"
#include "game/Utils/Rand.h"
#include "tests/game/FightSystem/FightFixture.h"

namespace fighttest {
namespace {

using game::AntFightingType;

// Sets up enemies and ants by hand and checks how a fight starts, who gets a place, what a hit
// changes and what is dropped. Start-up work happens in the first frame, so difficulty, bars and
// loaded records are put in place before Frames(1). Contacts are made by calling OnTriggerEnter2D
// on both fighters, since each side keeps its own list of opponents and the two lists must agree.
// The drop tests call DropFood directly and count the created objects by name.
class EnemyFightingTest : public FightTest {};

TEST_F(EnemyFightingTest, OnHardTheTemplateIsScaledOnceAndTheBarStaysFull) {
  registry->difficulty = game::DifficultyLevel::Hard;
  TestEnemy* e = MakeEnemy({50, 5}, {.health = 100, .damage = 7});
  auto* bar = e->gameObject()->AddComponent<HealseBarDouble>();
  // The bar has to be attached before the first frame, because start-up is what calls Init on it.
  FightOf(e)->healseBar = bar;
  Frames(1);
  // Hard multiplies by 1.3: health 100 becomes 130, and damage 7 becomes 9.1, rounded up to 10.
  // maxHealth keeps the template's 100, so the bar is given 130 out of 100.
  EXPECT_EQ(FightOf(e)->health, 130);
  EXPECT_EQ(FightOf(e)->casualDamage, 10) << "ceil of 9.1";
  EXPECT_EQ(FightOf(e)->maxHealth, 100);
  EXPECT_EQ(bar->calls, (std::vector<std::string>{"Init(100, 130, true)"}));
}

TEST_F(EnemyFightingTest, TheScalingIsTakenInSinglePrecision) {
  registry->gameMode = game::EnumGameMode::EndlessMode;
  TestEnemy* e = MakeEnemy({50, 5}, {.health = 10, .damage = 10});
  // The float nearest 1.1 lies slightly above it. In single precision 10 times it rounds to
  // exactly 11; in double precision it stays just over 11, and rounding up would give 12.
  FightOf(e)->difficultyCoff = 1.1f;
  Frames(1);
  EXPECT_EQ(FightOf(e)->health, 11);
  EXPECT_EQ(FightOf(e)->casualDamage, 11);
}

TEST_F(EnemyFightingTest, ALoadedEnemyIsNotScaledAgain) {
  registry->difficulty = game::DifficultyLevel::Hard;
  TestEnemy* e = MakeEnemy({50, 5}, {.health = 100, .damage = 7});
  auto* bar = e->gameObject()->AddComponent<HealseBarDouble>();
  FightOf(e)->healseBar = bar;
  game::DB::BaseFightingBD saved;
  saved.health = 90;
  saved.maxHealth = 100;
  saved.casualDamage = 10;
  saved.kills = 3;
  // Loading before the first frame makes start-up skip the scaling. Otherwise 90 would become 117
  // and the already scaled damage of 10 would become 13. The bar is still initialised, with the
  // loaded values.
  FightOf(e)->Load(eng::json::Write(saved));
  Frames(1);
  EXPECT_EQ(FightOf(e)->health, 90);
  EXPECT_EQ(FightOf(e)->casualDamage, 10);
  EXPECT_EQ(FightOf(e)->kills, 3);
  EXPECT_EQ(bar->calls, (std::vector<std::string>{"Init(100, 90, true)"}));
}

// Enemy with two places fighting two ordinary ants; a warrior arrives.
struct Places {
  TestEnemy* enemy;
  game::AntFighting *a, *b, *w;
};

TEST_F(EnemyFightingTest, AWarriorPushesTheLastOrdinaryAntOutWhicheverSideRunsFirst) {
  for (bool antFirst : {true, false}) {
    SCOPED_TRACE(antFirst ? "the ant's rule first" : "the enemy's rule first");
    TestEnemy* e = MakeEnemy({5, 5}, {.places = 2});
    game::EnemyFighting* f = FightOf(e);
    // Both callbacks of one contact, in the chosen order. Either side's rule may be the first to
    // change the lists, and the outcome has to be the same.
    auto contact = [&](game::AntFighting* ant) {
      if (antFirst) {
        ant->OnTriggerEnter2D(f->colliderBody.get());
        f->OnTriggerEnter2D(ant->colliderBody.get());
      } else {
        f->OnTriggerEnter2D(ant->colliderBody.get());
        ant->OnTriggerEnter2D(f->colliderBody.get());
      }
    };
    auto* a = Ant({5, 5});
    auto* b = Ant({5, 5});
    auto* w = Ant({5, 5}, 10, 1, AntFightingType::Fighting);
    // The two ordinary ants fill both places. The warrior then takes the place of b, the last one
    // in, while a keeps index 0.
    contact(a);
    contact(b);
    contact(w);
    ASSERT_EQ(f->enemies.size(), 2u);
    EXPECT_EQ(f->enemies[0].get(), a);
    EXPECT_EQ(f->enemies[1].get(), w);
    ASSERT_EQ(f->battleAntList.size(), 1u);
    EXPECT_EQ(f->battleAntList[0].get(), w);
    EXPECT_TRUE(b->enemies.empty()) << "the pushed-out ant no longer lists the enemy";
    EXPECT_FALSE(b->isFighting);
    EXPECT_EQ(w->enemies.size(), 1u);
    EXPECT_EQ(a->enemies.size(), 1u);
  }
}

TEST_F(EnemyFightingTest, TheQueenIsAlwaysLetInAndAnIdleRaiderStartsOnHerAtOnce) {
  for (bool antFirst : {true, false}) {
    SCOPED_TRACE(antFirst ? "the queen's rule first" : "the enemy's rule first");
    TestEnemy* e = MakeEnemy({5, 5}, {.places = 1, .cooldown = 2});
    game::EnemyFighting* f = FightOf(e);
    f->ignoreFighting = true;  // a raider walking past fights
    f->reloadTime = 5;
    e->isRaiding = true;
    auto* ordinary = Ant({5, 5});
    // The only place is filled by hand on both sides, without a contact, so no fight is running
    // when the queen arrives.
    f->enemies.push_back(game::Link<game::IFighting>(ordinary));  // every place taken
    ordinary->AddToList(f);
    ASSERT_FALSE(f->CheckAvailablePlaces(AntFightingType::Normal));
    auto* queen = Ant<game::FightingQueen>({5, 5}, 50, 3, AntFightingType::Queen);
    queen->maxEnemyInFighting = 6;
    if (antFirst) {
      queen->OnTriggerEnter2D(f->colliderBody.get());
      f->OnTriggerEnter2D(queen->colliderBody.get());
    } else {
      f->OnTriggerEnter2D(queen->colliderBody.get());
      queen->OnTriggerEnter2D(f->colliderBody.get());
    }
    EXPECT_TRUE(f->InList(queen));
    // Two opponents with a single place: the queen is added over the limit and the ordinary ant is
    // not pushed out.
    EXPECT_EQ(f->enemies.size(), 2u);
    EXPECT_TRUE(f->isFighting);
    // An attack sets the reload back to the cooldown of 2. Since no frame is stepped, the drop
    // from 5 can only come from an attack made during the contact.
    EXPECT_FLOAT_EQ(f->reloadTime, 2) << "attacked at once, whatever the reload";
    EXPECT_EQ(queen->enemies.size(), 1u);
  }
}

TEST_F(EnemyFightingTest, ARaiderIgnoringFightsIsNotStartedByAHit) {
  TestEnemy* e = MakeEnemy({5, 5});
  game::EnemyFighting* f = FightOf(e);
  f->ignoreFighting = true;
  e->isRaiding = true;
  auto* ant = Ant({5, 5});
  // The ant is listed directly, so the raider has an opponent at hand and still must not start
  // fighting when hit.
  f->enemies.push_back(game::Link<game::IFighting>(ant));
  f->Damage(3, {}, false);
  EXPECT_FALSE(f->isFighting);
  EXPECT_EQ(f->health, 17);
  // Inside the grid, below 0.75 of its health, it fights back.
  e->inDungeon = true;
  // The first hit left 17 of 20, or 0.85. This one leaves 14, or 0.7, which is under the 0.75
  // limit.
  f->Damage(3, {}, false);
  f->UnitUpdate();
  EXPECT_FALSE(f->ignoreFighting);
}

TEST_F(EnemyFightingTest, AnUnreadableRankRefusesTheStartButTheContactAndTheHitGoOn) {
  gametest::Errors errors;
  TestEnemy* e = MakeEnemy({5, 5});
  game::EnemyFighting* f = FightOf(e);
  auto* first = Ant({5, 5});
  // The first contact runs while the rank can still be read, so a fight is already going when the
  // second ant joins.
  first->OnTriggerEnter2D(f->colliderBody.get());
  ASSERT_TRUE(f->isFighting);
  e->rankUnreadable = true;
  auto* second = Ant({5, 5});
  // A second ant joins a fight already running: the start asks for the rank.
  EXPECT_NO_THROW(second->OnTriggerEnter2D(f->colliderBody.get()));
  ASSERT_EQ(errors.lines.size(), 1u);
  // The failed start ends in one error line carrying the failure's own text; it does not reach the
  // caller, so the rest of the contact still runs.
  EXPECT_EQ(errors.lines[0], "stopStartInterface is null 6 TestEnemy TestEnemy :rank table missing");
  EXPECT_TRUE(f->InList(second));
  EXPECT_TRUE(second->isFighting);
  second->DealingDamage();
  EXPECT_EQ(f->health, 19) << "the hit lands";
}

TEST_F(EnemyFightingTest, AFighterDiesOnce) {
  // The perk tables are process-wide: start from fresh ones (no tutorial, nothing open).
  game::process::perks = {};
  // The counter is process-wide, so its value is kept here and put back at the end for the tests
  // that follow.
  const int decisiveBefore = game::PerkOpenInt::Counter(game::PerkEnum::DecisiveBlow);
  const bool unlocked = game::PerkBool::Flag(game::PerkEnum::DecisiveBlow);
  TestEnemy* e = MakeEnemy({5, 5}, {.health = 5}, true);
  game::EnemyFighting* f = FightOf(e);
  Frames(1);
  auto* killer = Ant<game::FightingLoader>({5, 5});
  // Damage returns true just for the blow that kills. The two later hits, one of them through
  // SetDamageCasual, change nothing and show no number, so one number is expected after three
  // hits.
  EXPECT_TRUE(f->Damage(5, {}, false));
  EXPECT_FALSE(f->Damage(5, {}, false)) << "a dying unit takes nothing";
  EXPECT_EQ(f->health, 0);
  killer->SetDamageCasual(f, 3);
  EXPECT_EQ(effects->numbers.size(), 1u);
  EXPECT_TRUE(e->death);
  if (!unlocked) {
    EXPECT_EQ(game::PerkOpenInt::Counter(game::PerkEnum::DecisiveBlow), decisiveBefore + 1);
  }
  game::PerkOpenInt::Counter(game::PerkEnum::DecisiveBlow) = decisiveBefore;
}

TEST_F(EnemyFightingTest, AnEnemyKillingAnAntCountsTheKillOnce) {
  TestEnemy* e = MakeEnemy({5, 5}, {.damage = 20});
  auto* ant = Ant({5, 5});
  FightOf(e)->AddToList(ant, AntFightingType::Normal);
  FightOf(e)->SetDamageCasual(ant, 20);
  // The ant is already dying from the first blow, so this one must add neither a kill nor a
  // report.
  FightOf(e)->SetDamageCasual(ant, 20);
  EXPECT_EQ(FightOf(e)->kills, 1);
  EXPECT_EQ(e->killsReported, 1);
  EXPECT_EQ(UnitOf(ant)->Count("death"), 0) << "the ant's own death waits for its clip";
}

// --- drops ---------------------------------------------------------------------------------------

class DropTest : public FightTest {
 protected:
  static eng::ObjectTemplate Item(const char* name) {
    return {name, [](eng::GameObject&) {}};
  }
  // Entries may be empty or waiting to be destroyed; both are left out of the count.
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& go : engine.objects())
      if (go && !go->destroyRequested() && go->name() == name) ++n;
    return n;
  }
};

TEST_F(DropTest, ACountOfTwoToThreeAlwaysDropsTwoEachAtItsOwnDepth) {
  TestEnemy* e = MakeEnemy({60, 5});
  game::DropParameters food;
  food.type = game::DropType::Food;
  // The upper bound is exclusive, so {2, 3} gives 2 every time: 20 calls make 40 items. Repeating
  // the call makes a stray 3 likely to show.
  food.count = {2, 3};
  food.noiseUnderground = 0.2f;
  food.foodPrefab = Item("food");
  FightOf(e)->dropParameters = {food};
  for (int i = 0; i < 20; ++i) FightOf(e)->DropFood();
  EXPECT_EQ(Count("food"), 40);
  for (const auto& go : engine.objects())
    if (go && go->name() == "food") {
      const eng::Vector3 p = go->transform()->position();
      // Depth follows each item's own y, after the noise has been added. The small tolerance on x
      // covers float rounding near 60.
      EXPECT_FLOAT_EQ(p.z, p.y);
      EXPECT_LE(std::abs(p.x - 60), 0.2f + 1e-5f);
    }
}

TEST_F(DropTest, ChitinDropsWhenTheDrawIsBelowItsChancePlusTheValuableDrop) {
  TestEnemy* e = MakeEnemy({60, 5});
  cm->valuableDrop = 35;
  game::DropParameters chitin;
  chitin.type = game::DropType::Chitin;
  // Equal bounds still give one item, although a higher upper bound is itself never drawn.
  chitin.count = {1, 1};
  chitin.chitinProbability = 10;
  chitin.chitinPrefab = Item("chitin");
  FightOf(e)->dropParameters = {chitin};
  bool perkMattered = false;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    // The same seed is set twice, so the draw read here is the one DropFood will make. This holds
    // only while the chance is DropFood's first random draw and uses the same bounds.
    eng::Random::InitState(seed);
    const int draw = game::Utils::Rand::Random(0, 100);
    eng::Random::InitState(seed);
    const int before = Count("chitin");
    FightOf(e)->DropFood();
    EXPECT_EQ(Count("chitin") - before, draw < 45 ? 1 : 0) << "draw " << draw;
    // At least one draw must fall in 10 to 44, where the item drops only thanks to the added 35;
    // without such a seed the test would prove nothing about valuableDrop.
    perkMattered = perkMattered || (draw >= 10 && draw < 45);
  }
  EXPECT_TRUE(perkMattered);
}

TEST_F(DropTest, TheEndlessModeScalesTheDropChances) {
  TestEnemy* e = MakeEnemy({60, 5});
  game::DropParameters food, chitin, flutter;
  food.type = game::DropType::Food;
  food.foodProbability = 100;
  chitin.type = game::DropType::Chitin;
  chitin.chitinProbability = 15;
  flutter.type = game::DropType::FlutterFood;
  flutter.foodProbability = 40;
  FightOf(e)->dropParameters = {food, chitin, flutter};
  FightOf(e)->SetupForEndlessMode(0.5f, 1.5f);
  // Food takes the first factor, 100 to 50. Chitin takes the second, 15 to 22.5, which becomes 23.
  // The flutter food is touched by neither.
  EXPECT_EQ(FightOf(e)->dropParameters[0].foodProbability, 50);
  EXPECT_EQ(FightOf(e)->dropParameters[1].chitinProbability, 23);
  EXPECT_EQ(FightOf(e)->dropParameters[2].foodProbability, 40);
}

}  // namespace
}  // namespace fighttest
