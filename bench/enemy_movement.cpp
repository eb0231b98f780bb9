// Surface enemies at scale, headless: 300 enemies stepping every frame with
// their once-a-second position checks. A hundred patrol round ten nests,
// a hundred walk between the flowers round those nests and home, and a
// hundred roam the map (diagonal, horizontal and random hops). Patrollers and
// workers start a new round when they get home instead of hiding, so every
// enemy keeps moving for the whole run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/services/Log.h"
#include "game/Enemies/EnemyBase.h"
#include "game/Enemies/EnemyMechanics.h"
#include "game/Enemies/EnemyRegistry.h"
#include "game/Enemies/MovementMechanics.h"
#include "game/FightSystem/Enemy.h"

namespace {

// Times single engine steps of a world that Field fills with 300 enemies and that has already run
// for a simulated minute. An enemy forwards Start and Update to its own movement part, which
// points back at it, and the arrival callbacks hand control to that part again for the next leg.
// Field sets speeds, nests and movement kinds after adding the components, so its single step has
// to come last: Start runs in it and uses the movement part.
constexpr float kDt = 1.0f / 60;

class BenchNest : public game::EnemyBase {
 public:
  void Start() override {}
  void Update() override {}
};

// A nest's enemy walking with a movement part of kind M and checking its
// position once a second.
template <class M>
class NestWalker : public game::Enemy {
 public:
  M movement;
  game::CheckPosition check{1};
  void SetBaseCache() override {}
  void Start() override {
    // The parts are plain members that need their enemy handed to them, and the pointers are set
    // before BaseStart so that the parts can use them from their first call.
    check.enemy = this;
    movement.enemy = this;
    BaseStart();
    movement.BaseStart();
  }
  void Update() override {
    BaseUpdate();
    movement.BaseUpdate();
  }
  void TimerUpdate() override { check.PositionCheck(); }
};

class Patroller : public NestWalker<game::PatrollingMovement> {
 public:
  void MoveReached() override { movement.WaitAtTarget(); }
  void ReturnToBaseReached() override { movement.ResetPatrolling(); }
};

class Worker : public NestWalker<game::ObjectMovement> {
 public:
  void MoveReached() override { movement.WaitAtObject(); }
  void ReturnToBaseReached() override { movement.SetRandomTarget(); }
};

class Wanderer : public game::Enemy {
 public:
  // Held by pointer because the kind differs from one wanderer to the next. It starts out null and
  // Start uses it unchecked, so Field must assign it before the first step.
  std::unique_ptr<game::DirectionMovement> movement;
  game::CheckPosition check{-1};
  void SetBaseCache() override {}
  void Start() override {
    check.enemy = this;
    check.BaseStart();
    movement->enemy = this;
    BaseStart();
    movement->BaseStart();
  }
  void Update() override {
    BaseUpdate();
    movement->BaseUpdate();
  }
  void TimerUpdate() override { check.PositionCheck(); }
  void MoveReached() override {
    // Only the random kind goes on through its own CheckPosition on arrival; for the diagonal and
    // horizontal kinds the cast gives null and they hide.
    if (auto* fly = dynamic_cast<game::RandomDirectionMovement*>(movement.get()))
      fly->CheckPosition();
    else
      movement->Hide();
  }
};

template <class S>
S* Body(eng::Vector3 at, float speed) {
  auto* go = eng::GameObject::Create("enemy");
  go->transform()->setPosition(at);
  auto* e = go->AddComponent<S>();
  e->speed = speed;
  e->updateTime = 1;
  e->spriteRenderer = eng::GameObject::Create("Body", go->transform())->AddComponent<eng::SpriteRenderer>();
  return e;
}

struct Field {
  eng::Engine engine;
  std::vector<game::Enemy*> all;
  Field() {
    eng::Log::SetEcho(false);
    eng::Random::InitState(3);
    for (int n = 0; n < 10; ++n) {
      auto* go = eng::GameObject::Create("nest");
      // Nests stand 4.5 apart, from x = -20 for n = 0 to x = 20.5 for n = 9.
      const float x = -20.f + 4.5f * static_cast<float>(n);
      go->transform()->setPosition({x, 12, 12});
      auto* nest = go->AddComponent<BenchNest>();
      nest->patrollingMovementShift.patrollingShiftType = game::PatrollingMovementShiftType::ToAntHill;
      nest->patrollingMovementShift.shiftToAnthillCoefficient = 0.5f;
      // Distance from the nest to the origin. It is at least 12, so the divisions below cannot be
      // by zero. The direction points from the nest to the origin: at x = -20 the length is about
      // 23.3 and the direction about (0.86, -0.51).
      const float len = std::sqrt(x * x + 144.f);
      nest->normalizedDirection = {-x / len, -12.f / len, 0};
      std::vector<eng::Ref<eng::GameObject>> flowers;
      for (int f = 0; f < 6; ++f) {
        auto* flower = eng::GameObject::Create("flower");
        // The six flowers lie three units below the nest, spread from x - 2 to x + 2.
        flower->transform()->setPosition({x - 2.f + 0.8f * static_cast<float>(f), 9, 9});
        flowers.push_back(flower);
      }
      for (int i = 0; i < 10; ++i) {
        auto* p = Body<Patroller>({x, 12, 12}, 1.2f);
        p->enemyBase = game::Link<game::IEnemyNest>(nest);
        p->movement.patrolPointsCount = 3;
        p->movement.patrolRadius = 2;
        p->movement.standingTime = {0.5f, 1.5f};
        all.push_back(p);
        auto* w = Body<Worker>({x, 12, 12}, 1.0f);
        all.push_back(w);
        w->enemyBase = game::Link<game::IEnemyNest>(nest);
        w->movement.objectsList = flowers;
        w->movement.standingTime = {0.5f, 1.5f};
      }
    }
    for (int i = 0; i < 100; ++i) {
      auto* r = Body<Wanderer>({-25.f + 0.5f * static_cast<float>(i), -5.f + 0.1f * static_cast<float>(i), 0}, 2);
      // Splits the hundred into 34 diagonal, 33 horizontal and 33 random wanderers.
      if (i % 3 == 0)
        r->movement = std::make_unique<game::DiagonalMovement>();
      else if (i % 3 == 1)
        r->movement = std::make_unique<game::HorizontalMovement>();
      else
        r->movement = std::make_unique<game::RandomDirectionMovement>();
      r->movement->movingTime = {3, 5};
      r->movement->standingTime = {0.5f, 1};
      r->movement->hideTime = {2, 4};
      r->movement->pointsList = {{-31, 8}, {31, 5}, {-31, -10}, {31, -12}};
      all.push_back(r);
    }
    engine.Step(kDt);
  }
};

void BM_SurfaceEnemiesFrame(benchmark::State& state) {
  Field field;
  // A minute in, so every kind is in its cycle of walking, standing and hiding.
  field.engine.RunSeconds(60, kDt);
  for (auto _ : state) field.engine.Step(kDt);
  int walking = 0;
  // The condition adds 1 or 0 per enemy. It is a snapshot taken after the timed loop, so it costs
  // the measurement nothing.
  for (const game::Enemy* e : field.all) walking += e->action == game::Action::Move || e->action == game::Action::ReturnToBase;
  state.counters["enemies"] = static_cast<double>(field.all.size());
  state.counters["walkingAtEnd"] = walking;
  state.counters["frames"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SurfaceEnemiesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
