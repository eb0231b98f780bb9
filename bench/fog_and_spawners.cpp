// The surface fog and the timed spawners at their heaviest: a 160 x 160 fog
// grid with 300 sight circles walking its frontier outwards (each frame the
// physics pairs them with the frontier's sensors and the sensors they touch
// open), 40 spawners stepping over 500 occupied food spots, and one disc of
// radius 6 opened on a fresh grid.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/services/Log.h"
#include "game/Common/SurfaceSeams.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Surface/SurfaceWorld.h"
#include "game/SurfaceObjects/FoodGenerators.h"
#include "game/WarFog/WarFogManager.h"

namespace {

constexpr int kSights = 300;
constexpr int kSpawners = 40;
constexpr int kSpots = 500;

// A sight circle that opens every fog sensor it touches and walks outwards.
class Sight : public eng::MonoBehaviour {
 public:
  eng::Vector2 heading;
  void Update() override {
    eng::Vector3 p = transform()->position();
    p.x += heading.x * eng::Time::deltaTime();
    p.y += heading.y * eng::Time::deltaTime();
    if (std::fabs(p.x) > 38 || std::fabs(p.y) > 38) p = {0, 0, 0};
    transform()->setPosition(p);
  }
  void OnTriggerEnter2D(eng::Collider2D* other) override {
    if (other && other->CompareTag("Fog"))
      if (auto* tile = other->gameObject()->GetComponent<game::FogScript>()) tile->Open();
  }
};

game::FogTuning Grid160() {
  game::FogTuning t;
  t.count = {160, 160};
  t.destroyCount = {6, 6};
  t.mixing = 0.5f;
  return t;
}

void BM_FogFrontierFrame(benchmark::State& state) {
  eng::Log::SetEcho(false);
  eng::Engine engine;
  eng::Random::InitState(3);
  game::WarFogManager* fog = game::WarFogManager::Create(Grid160());
  fog->CreateFogBoolMatrixOnStart();
  fog->CreateFogIfSave();
  for (int i = 0; i < kSights; ++i) {
    eng::GameObject* go = eng::GameObject::Create("Sight");
    const float a = 6.2831853f * static_cast<float>(i) / kSights;
    go->transform()->setPosition({std::cos(a), std::sin(a), 0});
    go->AddComponent<eng::CircleCollider2D>()->radius = 0.6f;
    go->AddComponent<Sight>()->heading = {1.2f * std::cos(a), 1.2f * std::sin(a)};
  }
  engine.RunFrames(60, 1.0f / 60);
  for (auto _ : state) engine.Step(1.0f / 60);
  state.counters["open"] = fog->OpenCount();
  state.counters["sensors"] = fog->SensorCount();
}
BENCHMARK(BM_FogFrontierFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_OpenDiscRadius6(benchmark::State& state) {
  eng::Log::SetEcho(false);
  eng::Engine engine;
  game::WarFogManager* fog = game::WarFogManager::Create(Grid160());
  fog->CreateFogBoolMatrixOnStart();
  fog->CreateFogIfSave();
  float x = -30;
  for (auto _ : state) {
    fog->OpenFogOutBase({x, 10}, 6);
    x += 6.5f;  // a fresh patch of fog each time
    if (x > 30) {
      state.PauseTiming();
      fog->ApplyTuning(Grid160());
      fog->CreateFogBoolMatrixOnStart();
      fog->CreateFogIfSave();
      x = -30;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_OpenDiscRadius6)->Unit(benchmark::kMicrosecond);

void BM_SpawnersFrame(benchmark::State& state) {
  eng::Log::SetEcho(false);
  eng::Engine engine;
  eng::Random::InitState(5);
  auto* hub = eng::GameObject::Create("manager")->AddComponent<game::ManagerReqest>();
  game::SurfaceTuning t;
  game::FoodTemplate food;
  food.height = false;
  game::FoodStage st;
  st.foodOnStage = {10, 11};
  st.rottenReload = {100000, 100001};
  st.bitten = {game::FoodBiteLevel{{"food/a"}}};
  food.variation = {game::FoodLook{{st}}};
  t.foods = {food};
  game::FoodPointSystem* points = game::SurfaceWorld::Create(*hub, t).points;
  for (int i = 0; i < kSpots; ++i)
    points->foodPos.push_back({eng::Random::Range(-20.0f, 20.0f), eng::Random::Range(-20.0f, 20.0f), 0});
  game::FoodPlacer placer{hub, points, nullptr, &t};
  for (int i = 0; i < kSpawners; ++i) {
    eng::GameObject* go = eng::GameObject::Create("Spawner");
    go->transform()->setPosition({eng::Random::Range(-18.0f, 18.0f), eng::Random::Range(-18.0f, 18.0f), 0});
    auto* m = go->AddComponent<game::MyceliumPoint>();
    m->placer = placer;
    m->generationRadius = 2;
    m->maxFoodInZone = 1000000;  // never full: every attempt places
    m->generateFoodTimer = {1};
    m->reloadTimerGenerateFood = 100000;
    m->init(false);
  }
  engine.RunFrames(2, 1.0f / 60);
  for (auto _ : state) {
    engine.Step(1.0f / 60);
    // Keep the spots at 500: the spawners' own food is taken away again.
    state.PauseTiming();
    while (points->foodPos.size() > kSpots) points->foodPos.pop_back();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SpawnersFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
