// Melee at scale, headless: 200 ants against 100 enemies, each enemy locked
// with two ants in its own spot, every fighter with its animator. Patterns
// are mixed (directed, double, splash, directed splash), a third of the
// attacks are critical and stun for a second, and the hit and death clips'
// events drive the damage. Nobody dies (health is out of reach), so every
// frame is a frame of full fighting: the fighters' steps, the contacts, the
// animators and the hits.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/services/Log.h"
#include "game/AntScripts/AntTuning.h"
#include "game/FightSystem/AntFighting.h"
#include "game/FightSystem/AntFightingTemplates.h"
#include "game/FightSystem/Enemy.h"
#include "game/FightSystem/EnemyFighting.h"
#include "game/Manager/ManagerReqest.h"
#include "game/UserInput/Pool.h"

namespace {

constexpr int kEnemies = 100;
constexpr float kDt = 1.0f / 60;
constexpr int kOutOfReach = 1 << 29;

class BenchUnit : public eng::MonoBehaviour, public game::IStopStartFighting, public game::IDeath {
 public:
  void StartFighting() override {}
  void StopFighting() override {}
  void Death() override {}
};

class BenchEnemy : public game::Enemy {
 public:
  void SetBaseCache() override {}
  void TimerUpdate() override {}
};

game::AttackType PatternOf(int i) { return static_cast<game::AttackType>(i % 4); }

void Fighter(game::BaseFighting& f, int i, const std::shared_ptr<const eng::AnimatorController>& controller) {
  eng::GameObject& go = *f.gameObject();
  f.father = &go;
  f.health = kOutOfReach;
  f.casualDamage = 1;
  f.attackType = PatternOf(i);
  f.abilityAttackType = PatternOf(i + 1);
  f.attackCooldown = 0.8f;
  f.abilityAttackCooldown = 1.2f;
  f.countHit = 2;
  f.countCriticalHit = 1;
  f.abilitieChance = 33;
  f.abilityAttackDamageType = {{game::AbilityType::AddDamage, 2}, {game::AbilityType::Stanlock, 1}};
  f.maxEnemyInFighting = 2;
  f.targetMaxCountDirectedSplash = 1;
  auto* body = go.AddComponent<eng::CircleCollider2D>();
  body->radius = 0.08f;
  f.colliderBody = body;
  auto* a = go.AddComponent<eng::Animator>();
  a->setController(controller);
  f.animator = a;
}

struct Arena {
  eng::Engine engine;
  game::Pool* effects = nullptr;

  // numbersOn: every category of floating numbers shown, else none.
  explicit Arena(bool numbersOn = true) {
    eng::Log::SetEcho(false);
    eng::Random::InitState(3);
    auto* hub = eng::GameObject::Create("Manager")->AddComponent<game::ManagerReqest>();
    effects = eng::GameObject::Create("Pool")->AddComponent<game::Pool>();
    effects->attackUI = effects->biteUI = effects->earnUI = effects->spendUI = numbersOn;
    hub->services.fightEffects = effects;
    hub->services.floatingNumbers = effects;
    const auto antController = game::LoadAnimatorController("animators/builder.json");
    const auto enemyController = game::LoadAnimatorController("animators/test_enemy.json");
    for (int i = 0; i < kEnemies; ++i) {
      const float x = static_cast<float>(i % 10) * 2, y = static_cast<float>(i / 10) * 2;
      eng::ObjectTemplate enemy{"Enemy", [&, i](eng::GameObject& go) {
                                  auto* e = go.AddComponent<BenchEnemy>();
                                  auto* f = go.AddComponent<game::EnemyFighting>();
                                  e->fightingScript = f;
                                  f->enemy = e;
                                  f->hub = hub;
                                  Fighter(*f, i, enemyController);
                                  e->animator = f->animator;
                                }};
      eng::Instantiate(enemy, {x, y, y});
      for (int k = 0; k < 2; ++k) {
        eng::ObjectTemplate ant{"Ant", [&, i, k](eng::GameObject& go) {
                                  go.AddComponent<BenchUnit>();
                                  auto* f = go.AddComponent<game::FightingWorker>();
                                  f->hub = hub;
                                  Fighter(*f, i + k, antController);
                                  go.AddComponent<game::AnimationEventTransmitter>()->fightingScript = f;
                                }};
        eng::Instantiate(ant, {x + 0.05f * static_cast<float>(k * 2 - 1), y, y});
      }
    }
    engine.RunFrames(30, kDt);  // contacts made, fights under way
  }
};

// The melee's frame with the level's floating numbers: arg 1 every category
// on, 0 every category off; the difference is what the numbers cost a frame.
void BM_FightFrame(benchmark::State& state) {
  Arena arena(state.range(0) != 0);
  int fighting = 0;
  for (auto* f : arena.engine.FindObjectsOfType<game::BaseFighting>()) fighting += f->isFighting ? 1 : 0;
  if (fighting != 3 * kEnemies) state.SkipWithError("not every fighter is locked in a fight");
  std::size_t onShow = 0;
  for (auto _ : state) {
    arena.engine.Step(kDt);
    onShow += arena.effects->masUseNumber.size();
  }
  state.counters["fighters"] = fighting;
  state.counters["numbersOnShow"] = static_cast<double>(onShow) / static_cast<double>(state.iterations());
  // Made once and reused: the pool stops growing once the fight is steady.
  state.counters["numbersMade"] = arena.effects->numbersMade;
  state.counters["frames"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FightFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
