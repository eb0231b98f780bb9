// 100 defenders patrolling round the anthill, each with the same 100 enemies
// in its pursuit pool: the cost of a frame of their updates. And planting 20
// grass markers of 200 candidates each over the ground layer.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/PlaceholderArt.h"
#include "engine/render/Sprite.h"
#include "engine/services/Log.h"
#include "game/AntScripts/AntParametrManager.h"
#include "game/AntScripts/Defenders.h"
#include "game/Common/IWarrior.h"
#include "game/FightSystem/AntFightingTemplates.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Surface/Decoration.h"
#include "game/Surface/SurfaceWorld.h"
#include "standins/LevelStandIns.h"

namespace {

// Every defender gets every enemy, so the pools hold 100 * 100 = 10,000 entries in all.
constexpr int kDefenders = 100;
constexpr int kEnemies = 100;

// An enemy in sight that never has room for another opponent, so every
// defender keeps re-choosing from its whole pool: the dearest case.
class FullEnemy : public eng::MonoBehaviour, public game::IEnemyFighting {
 public:
  int Health() const override { return 10; }
  bool CheckAvailablePlaces() const override { return false; }
  int EnemyIndex() const override { return -1; }
  game::CellIndex EnemyCell() const override { return {}; }
};

struct Guards {
  // The first member, so it exists before the constructor body creates objects.
  eng::Engine engine;
  game::ManagerReqest* hub = nullptr;

  explicit Guards(bool pursuing) {
    eng::Log::SetEcho(false);
    // A fixed seed gives the same positions in each run, so results can be compared.
    eng::Random::InitState(7);
    hub = eng::GameObject::Create("manager")->AddComponent<game::ManagerReqest>();
    eng::GameObject* services = eng::GameObject::Create("services");
    game::AddAntStandIns(*services, *hub);
    game::AntParametrManager::AddTo(*services, *hub);
    game::SurfaceWorld::Create(*hub, game::SurfaceTuning{});
    hub->UpdateAntCount(kDefenders, game::AntSubType::Defender);
    std::vector<eng::GameObject*> enemies;
    for (int i = 0; i < kEnemies; ++i) {
      auto* e = eng::GameObject::Create("enemy");
      e->AddComponent<FullEnemy>();
      // Enemies are spread over a square from -9 to 9 on both axes. The values inside the braces
      // are evaluated from left to right, so x always takes the first random number and the layout
      // repeats with the seed.
      e->transform()->setPosition({eng::Random::Range(-9.0f, 9.0f), eng::Random::Range(-9.0f, 9.0f), 0});
      enemies.push_back(e);
    }
    for (int i = 0; i < kDefenders; ++i) {
      // A random angle over the full turn and a distance from 0.5 to 8. The distance itself is
      // drawn evenly, so the defenders stand more densely near the middle: on average half of them
      // are within 4.25.
      const float a = eng::Random::Range(0.0f, 6.2831853f), r = eng::Random::Range(0.5f, 8.0f);
      eng::GameObject* go = eng::Instantiate(game::DefenderWithFighting(game::AntSubType::Defender),
                                             {r * std::cos(a), r * std::sin(a), r * std::sin(a)});
      auto* d = go->GetComponent<game::DefenderBase>();
      d->managerReqest = hub;
      d->InitOnStart();
      // The enemies are entered by hand whatever their distance, which gives all defenders the
      // same full pool.
      for (eng::GameObject* e : enemies) d->EnemyEnter(e);
      if (pursuing) {
        // Set after InitOnStart and after the pool is filled, so that the first frame begins in
        // pursuit with enemies to choose from.
        d->state = game::AntBranch::PursuitEnemy;
        d->timer = -1;
      }
    }
    // One second of frames runs before any timing, so the work of the first frames is left out.
    engine.RunFrames(60, 1.0f / 60);
  }
};

void BM_DefendersFrame(benchmark::State& state) {
  // Argument 0 leaves the defenders in the state InitOnStart gave them, and 1 puts them in
  // pursuit. The enemies and pools are the same in both cases.
  Guards g(state.range(0) != 0);
  for (auto _ : state) g.engine.Step(1.0f / 60);
  state.SetLabel(state.range(0) ? "100 defenders re-choosing among 100 full enemies"
                                : "100 defenders patrolling, 100 enemies in every pool");
}
BENCHMARK(BM_DefendersFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PlantTwentyMarkers(benchmark::State& state) {
  eng::Log::SetEcho(false);
  eng::Engine engine;
  // The ground's tiles name their kind, as the app's art gives them.
  eng::PlaceholderArt::InstallSpriteFallback(eng::SpriteRegistry::Get(), "");
  eng::Random::InitState(7);
  auto* hub = eng::GameObject::Create("manager")->AddComponent<game::ManagerReqest>();
  game::SurfaceTuning surfaceTuning;
  // The same tuning builds the ground and later supplies the grass table's sprite name, so the two
  // agree.
  game::SurfaceWorld surface = game::SurfaceWorld::Create(*hub, surfaceTuning);
  hub->excluderomFromGrassGeneration = {{{0, 0, 0}, 2, 4}, {{5, 5, 0}, 1.5f, 3}, {{-6, 4, 0}, 1.5f, 3}};
  game::DecorationTuning t;
  game::GrassTable table;
  table.sprite = {surfaceTuning.groundSprite};
  table.grassNormal = {"surface/grass_tuft_a", "surface/grass_tuft_b"};
  t.tables = {table};
  game::PlantsGenerator* plants =
      game::PlantsGenerator::Create(*hub, surface.ground->GetComponent<eng::Tilemap>(), t);
  // Twenty markers of 200 candidates make 4,000 candidates to judge in each Replant. The markers
  // are added once, outside the loop, and every iteration plants from them again.
  for (int i = 0; i < 20; ++i)
    plants->AddMarker({{eng::Random::Range(-9.0f, 9.0f), eng::Random::Range(-9.0f, 9.0f)}, 3, 200});
  std::size_t planted = 0;
  for (auto _ : state) {
    plants->Replant(t);
    // Read straight after planting, so the counter reports the last planting only.
    planted = plants->grass.size();
    state.PauseTiming();
    // The step is kept off the clock but is still needed in each iteration: without it the
    // replaced grass would pile up and later plantings would run in an ever larger scene.
    engine.Step(1.0f / 60);  // the replaced grass goes
    state.ResumeTiming();
  }
  state.counters["planted"] = static_cast<double>(planted);
  state.SetLabel("20 markers x 200 candidates");
}
BENCHMARK(BM_PlantTwentyMarkers)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
