// 300 foragers among 200 food items on the surface, with four way-point rings
// of 16 points: the cost of a frame of their updates and of the contacts of
// their sight and contact circles, and the cost of one path home.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/services/Log.h"
#include "game/AntScripts/AntParametrManager.h"
#include "game/FightSystem/AntFightingTemplates.h"
#include "game/AntScripts/ForagerTemplate.h"
#include "game/AntScripts/Foragers.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Surface/SurfaceWorld.h"
#include "standins/AntStandIns.h"
#include "standins/LevelStandIns.h"

namespace {

// Measures two costs in the same kind of world: whole engine steps, and path queries with the
// engine standing still. Surface wires up the services, generates the way points, scatters the
// food, then places the foragers and runs one simulated second, all outside the timed loops. The
// fixed seed starts each build from the same random sequence.
constexpr int kForagers = 300;
constexpr int kFood = 200;
constexpr int kRings = 4;
constexpr int kRingPoints = 16;

game::FoodTemplate BigFood() {
  game::FoodTemplate t;
  t.height = false;
  game::FoodStage st;
  st.foodOnStage = {100000, 100001};  // never eaten up while the benchmark runs
  st.rottenReload = {100000, 100001};
  st.bitten = {game::FoodBiteLevel{{"food/a"}}, game::FoodBiteLevel{{"food/b"}}};
  t.variation = {game::FoodLook{{st}}};
  return t;
}

struct Surface {
  // The engine is the first member, so it is up before the constructor body creates any object.
  eng::Engine engine;
  game::ManagerReqest* hub = nullptr;
  game::FoodPointSystem* points = nullptr;

  Surface() {
    eng::Log::SetEcho(false);
    eng::Random::InitState(7);
    hub = eng::GameObject::Create("manager")->AddComponent<game::ManagerReqest>();
    eng::GameObject* services = eng::GameObject::Create("services");
    game::AddAntStandIns(*services, *hub);
    game::AntParametrManager::AddTo(*services, *hub);
    game::SurfaceTuning t;
    t.circleRadius = {{1.5f, 2.5f}, {3.5f, 4.5f}, {5.5f, 6.5f}, {7.5f, 8.5f}};
    // One count per ring, so kRings has to match the number of radius ranges above: 4 rings of 16
    // make 64 points.
    t.colPointInCircle.assign(kRings, kRingPoints);
    points = game::SurfaceWorld::Create(*hub, t).points;
    points->Generate();
    const game::FoodTemplate food = BigFood();
    for (int i = 0; i < kFood; ++i) {
      // Angle and then radius are drawn in separate declarators, which fixes their order. An even
      // spread of radii from 2.5 to 10 puts the food more densely towards the middle.
      const float a = eng::Random::Range(0.0f, 6.2831853f), r = eng::Random::Range(2.5f, 10.0f);
      game::PlaceFood(*points, *hub, food, 0, {r * std::cos(a), r * std::sin(a)}, 0);
    }
    const game::AntSubType kinds[] = {game::AntSubType::Loader, game::AntSubType::Seeker, game::AntSubType::Hopper};
    for (int i = 0; i < kForagers; ++i) {
      const float a = eng::Random::Range(0.0f, 6.2831853f), r = eng::Random::Range(0.5f, 10.0f);
      eng::GameObject* go = eng::Instantiate(game::ForagerWithFighting(kinds[i % 3]),
                                             {r * std::cos(a), r * std::sin(a), r * std::sin(a)});
      auto* f = go->GetComponent<game::ForagerBase>();
      f->managerReqest = hub;
      f->InitOnStart();
      // Set after InitOnStart, so the forager enters its first frame in this state whatever the
      // initialisation left.
      f->state = game::AntBranch::walkOnSurface;
    }
    engine.RunFrames(60, 1.0f / 60);  // settled: started, walking, biting
  }
};

void BM_ForagerFrame(benchmark::State& state) {
  Surface s;
  for (auto _ : state) s.engine.Step(1.0f / 60);
  state.SetLabel("300 foragers, 200 food, 4 rings of 16");
}
BENCHMARK(BM_ForagerFrame)->Unit(benchmark::kMicrosecond);

void BM_CheckWay(benchmark::State& state) {
  Surface s;
  std::vector<eng::Vector3> path;
  float a = 0;
  for (auto _ : state) {
    // Clearing keeps the vector's capacity, so repeated queries can reuse its storage.
    path.clear();
    a += 0.7f;
    // A radius of 6 falls in the third range, 5.5 to 6.5, which is index 2 counting from 0.
    s.points->CheckWay(path, {6.0f * std::cos(a), 6.0f * std::sin(a)});  // from ring 2: one ring search
    benchmark::DoNotOptimize(path.data());
  }
}
BENCHMARK(BM_CheckWay)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
