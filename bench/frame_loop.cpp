// The cost of one frame of the engine's loop: 10,000 objects whose component
// updates every frame, and 2,000 trigger colliders moving about and touching
// each other (contacts found after every fixed step, callbacks delivered);
// and a grid of 20,000 sensors that never move, with and without movers.
// Each benchmark iteration is one frame of 1/60 s; the time reported is per
// frame. Also: a frame of many behaviours with nothing to do, and reads of
// world positions in small hierarchies. Run: build/bench_frame_loop
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/WorldPointer.h"
#include "engine/services/Log.h"

using namespace eng;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kArea = 40.0f;  // colliders move inside [-kArea, kArea]^2

// A component doing a little per-frame work, like a timer counting down.
class Ticker : public Behaviour {
 public:
  float timer = 0;
  int ticks = 0;
  void Update() override {
    timer -= Time::deltaTime();
    if (timer < 0) {
      timer += 1.0f;
      ++ticks;
    }
  }
};

// Walks in a straight line and turns back at the edges; counts its contacts.
class Walker : public Behaviour {
 public:
  Vector2 velocity;
  Vector2 lo{-kArea, -kArea}, hi{kArea, kArea};  // turns back beyond these
  int contacts = 0;
  void Update() override {
    Vector3 p = transform()->position();
    p.x += velocity.x * Time::deltaTime();
    p.y += velocity.y * Time::deltaTime();
    if (p.x < lo.x || p.x > hi.x) velocity.x = -velocity.x;
    if (p.y < lo.y || p.y > hi.y) velocity.y = -velocity.y;
    transform()->setPosition(p);
  }
  void OnTriggerEnter2D(Collider2D*) override { ++contacts; }
  void OnTriggerStay2D(Collider2D*) override {}
  void OnTriggerExit2D(Collider2D*) override { --contacts; }
};

struct World {
  World(int tickers, int walkers) {
    Log::SetEcho(false);
    Random::InitState(11);
    engine = std::make_unique<Engine>();
    for (int i = 0; i < tickers; ++i) {
      GameObject* go = GameObject::Create("ticker");
      go->AddComponent<Ticker>()->timer = Random::Range(0.0f, 1.0f);
    }
    for (int i = 0; i < walkers; ++i) {
      GameObject* go = GameObject::Create("walker");
      go->transform()->setPosition({Random::Range(-kArea, kArea), Random::Range(-kArea, kArea), 0});
      // Most are small bodies; every tenth carries a wider sight circle.
      go->AddComponent<CircleCollider2D>()->radius = i % 10 == 0 ? 1.5f : 0.3f;
      go->AddComponent<Walker>()->velocity = Random::insideUnitCircle() * 2.0f;
    }
    engine->Step(kFrame);  // Start runs, the first contacts form
  }
  ~World() {
    engine.reset();
    Log::SetEcho(true);
  }
  std::unique_ptr<Engine> engine;
};

void Run(benchmark::State& state, int tickers, int walkers) {
  World world(tickers, walkers);
  for (auto _ : state) world.engine->Step(kFrame);
  state.SetItemsProcessed(state.iterations());
  if (walkers > 0) {
    auto& physics = world.engine->system<Physics2D>();
    state.counters["colliders"] = static_cast<double>(physics.colliderCount());
    state.counters["contacts"] = static_cast<double>(physics.contactCount());
  }
}

void BM_Frame_10kUpdates_2kTriggers(benchmark::State& state) { Run(state, 10000, 2000); }
void BM_Frame_10kUpdates(benchmark::State& state) { Run(state, 10000, 0); }
void BM_Frame_2kTriggers(benchmark::State& state) { Run(state, 0, 2000); }

// The contact pass alone, run on every frame (the loop runs it only on
// frames that complete a fixed step).
void BM_ContactPass_2kTriggers(benchmark::State& state) {
  World world(0, 2000);
  auto& physics = world.engine->system<Physics2D>();
  for (auto _ : state) physics.Step();
  state.counters["contacts"] = static_cast<double>(physics.contactCount());
}

// A nest's cells: 20,000 box sensors in a grid that never move, a hair
// smaller than a cell so they never touch each other, with `movers` small
// circles walking over them. One fixed step per frame, so the time is the
// per-step cost.
void RunSensors(benchmark::State& state, int movers) {
  constexpr int kCols = 160, kRows = 125;
  constexpr float kStepX = 0.32f, kStepY = 0.28f;
  World world(0, 0);
  world.engine->time().fixedDeltaTime = kFrame;
  for (int x = 0; x < kCols; ++x)
    for (int y = 0; y < kRows; ++y) {
      GameObject* go = GameObject::Create("cell");
      go->transform()->setPosition({kStepX * x, kStepY * y, -50});
      auto* box = go->AddComponent<BoxCollider2D>();
      box->size = {kStepX * 0.96f, kStepY * 0.96f};
      box->isStatic = true;
    }
  for (int i = 0; i < movers; ++i) {
    GameObject* go = GameObject::Create("ant");
    go->transform()->setPosition({Random::Range(1.0f, kStepX * kCols - 1), Random::Range(1.0f, kStepY * kRows - 1), 0});
    go->AddComponent<CircleCollider2D>()->radius = 0.1f;
    auto* w = go->AddComponent<Walker>();
    w->velocity = Random::insideUnitCircle() * 0.5f;
    w->lo = {0.5f, 0.5f};
    w->hi = {kStepX * kCols - 0.5f, kStepY * kRows - 0.5f};
  }
  world.engine->Step(kFrame);
  for (auto _ : state) world.engine->Step(kFrame);
  auto& physics = world.engine->system<Physics2D>();
  state.counters["colliders"] = static_cast<double>(physics.colliderCount());
  state.counters["contacts"] = static_cast<double>(physics.contactCount());
}
void BM_Step_20kStaticSensors_300Movers(benchmark::State& state) { RunSensors(state, 300); }
void BM_Step_20kStaticSensors_Idle(benchmark::State& state) { RunSensors(state, 0); }

// The pointer's pick each frame among 8,000 colliders (a grid of cell
// sensors), moving ones read where they stand or static ones looked up.
void PointerPick(benchmark::State& state, bool sensorsStatic) {
  World world(0, 0);
  for (int x = 0; x < 100; ++x)
    for (int y = 0; y < 80; ++y) {
      GameObject* go = GameObject::Create("cell");
      go->transform()->setPosition({100 + 0.32f * x, -25 + 0.28f * y, -50});
      auto* box = go->AddComponent<BoxCollider2D>();
      box->size = {0.32f, 0.28f};
      box->isStatic = sensorsStatic;
    }
  auto& pointer = world.engine->system<WorldPointer>();
  pointer.SetPosition({110, -20});
  for (auto _ : state) benchmark::DoNotOptimize(pointer.Pick({110, -20}));
}
void BM_PointerPick_8kColliders(benchmark::State& state) { PointerPick(state, false); }
void BM_PointerPick_8kStaticColliders(benchmark::State& state) { PointerPick(state, true); }

// A behaviour with state but no per-frame method, like a grid cell.
class Idle : public Behaviour {
 public:
  int value = 0;
};

// 20,000 objects whose behaviours override no pass: the frame should not
// depend on how many there are.
void BM_Frame_20kIdleBehaviours(benchmark::State& state) {
  World world(0, 0);
  for (int i = 0; i < 20000; ++i) GameObject::Create("idle")->AddComponent<Idle>()->value = i;
  world.engine->Step(kFrame);
  for (auto _ : state) world.engine->Step(kFrame);
}

// World positions of the leaves of 1,000 three-deep trees read each frame;
// the argument is the percentage of trees whose root moved since the last read.
void BM_WorldPositions_3Deep(benchmark::State& state) {
  World world(0, 0);
  std::vector<Transform*> roots, leaves;
  for (int i = 0; i < 1000; ++i) {
    GameObject* root = GameObject::Create("root");
    root->transform()->setPosition({Random::Range(-kArea, kArea), Random::Range(-kArea, kArea), 0});
    root->transform()->setAngleZ(Random::Range(0.0f, 360.0f));
    GameObject* mid = GameObject::Create("mid", root->transform());
    mid->transform()->setLocalPosition({1, 0, 0});
    mid->transform()->setLocalScale({2, 2, 1});
    GameObject* leaf = GameObject::Create("leaf", mid->transform());
    leaf->transform()->setLocalPosition({0, 0.5f, 0});
    roots.push_back(root->transform());
    leaves.push_back(leaf->transform());
  }
  const auto moved = static_cast<std::size_t>(state.range(0)) * roots.size() / 100;
  std::size_t next = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < moved; ++i, next = (next + 1) % roots.size())
      roots[next]->Translate({0.01f, 0, 0});
    Vector3 sum;
    for (Transform* t : leaves) sum = sum + t->position();
    benchmark::DoNotOptimize(sum);
  }
}

}  // namespace

BENCHMARK(BM_Frame_20kIdleBehaviours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldPositions_3Deep)->Arg(0)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PointerPick_8kColliders)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PointerPick_8kStaticColliders)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_10kUpdates_2kTriggers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_10kUpdates)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_2kTriggers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ContactPass_2kTriggers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step_20kStaticSensors_300Movers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step_20kStaticSensors_Idle)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
