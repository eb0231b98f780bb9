// 300 builders at work on a large dug nest: the cost of a frame of their
// updates (walking, biting, waiting) with the route searches their task
// choice runs, and the cost of one task choice.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/builders_common.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/services/Log.h"
#include "bench/nest_common.h"
#include "standins/AntStandIns.h"
#include "standins/LevelStandIns.h"
#include "game/AntScripts/AntTuning.h"
#include "game/AntScripts/BuilderBase.h"
#include "game/AntScripts/BuilderTemplate.h"
#include "game/BuildMode/BuildModeTuning.h"
#include "game/BuildMode/CellManagerBuildMode.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/LevelTuning.h"
#include "game/Manager/ManagerReqest.h"

namespace {

constexpr int kSide = 150;
constexpr int kBuilders = 300;

// Corridors every third row joined by a shaft every tenth column, soil
// elsewhere: a nest dug through most of the grid.
int NestKind(game::CellIndex c) {
  if (c.x == 0 || c.y == 0 || c.x == kSide - 1 || c.y == kSide - 1) return game::CellCondition::stone;
  if (c.y % 3 == 0 || c.x % 10 == 5) return game::CellCondition::open;
  return game::CellCondition::soil;
}

struct Colony {
  eng::Engine engine;
  game::ManagerReqest* hub = nullptr;
  game::CellManager* cm = nullptr;
  std::vector<game::BuilderBase*> builders;

  // digOrders: every n-th soil cell beside a corridor carries a dig order
  // (0: none). The soil never gives way, so the work goes on for ever.
  explicit Colony(int digEvery, int count = kBuilders) {
    eng::Log::SetEcho(false);
    eng::Random::InitState(5);
    game::AntsTuning tuning;
    tuning.builder.noiseMovingInTheDungeon = 0.07f;
    game::AntsTuning::SetCurrent(tuning);
    const benchnest::HubAndGrid nest = benchnest::CreateNest(kSide, NestKind, {5, kSide - 3}, true);
    hub = nest.hub;
    cm = nest.cm;
    std::vector<game::CellIndex> open;
    int soil = 0;
    for (int x = 0; x < kSide; ++x)
      for (int y = 0; y < kSide; ++y) {
        game::Cell* c = cm->grid.CellAt({x, y});
        if (c->condition == game::CellCondition::open) {
          open.push_back({x, y});
          if (open.size() % 40 == 0) c->building = game::BuildingType::stockFood;
        } else if (c->condition == game::CellCondition::soil) {
          c->soilAmount = 1 << 30;
          const bool besideCorridor = y % 3 == 1 || y % 3 == 2;
          if (digEvery > 0 && besideCorridor && ++soil % digEvery == 0) {
            c->prescribed = game::BuildingType::digCell;
            hub->diggingCell.push_back({x, y});
          }
        }
      }
    cm->grid.CreatingNumericMatrixForAstar();
    cm->grid.CreatingNumericMatrixForJPSForWorker();
    cm->grid.CellRemoveIfNotConnect();
    cm->grid.CreatingNumericListOfAllBuilding();
    cm->coffUpdate = cm->coffFill = cm->coffRemove = 0;
    cm->coffBuild = cm->coffAntsProduction = 0;
    cm->coffDig = digEvery > 0 ? 1 : 0;
    for (int i = 0; i < count; ++i) builders.push_back(benchbuilders::PlaceBuilder(hub, benchbuilders::AnyOf(open)));
  }
  ~Colony() { game::AntsTuning::Reset(); }
};

// Builders walking to dig orders all over the nest and biting soil that
// never gives way; every one of them chose its task by a route search.
void BM_BuildersDigFrame(benchmark::State& state) {
  Colony colony(9, static_cast<int>(state.range(0)));
  colony.engine.RunFrames(600, 1.0f / 60);  // routes found, most builders arrived
  for (auto _ : state) colony.engine.Step(1.0f / 60);
  state.counters["builders"] = static_cast<double>(colony.cm->workerList.size());
}
// Arg 0: the nest's own frame (its cells are behaviours too), for comparison.
BENCHMARK(BM_BuildersDigFrame)->Arg(0)->Arg(kBuilders)->Unit(benchmark::kMicrosecond);

// Builders with no job: every wait ends in a task choice and a stroll route
// to a random room, so walking and searching go on all the time.
void BM_BuildersStrollFrame(benchmark::State& state) {
  Colony colony(0, static_cast<int>(state.range(0)));
  colony.engine.RunFrames(120, 1.0f / 60);
  for (auto _ : state) colony.engine.Step(1.0f / 60);
}
BENCHMARK(BM_BuildersStrollFrame)->Arg(kBuilders)->Unit(benchmark::kMicrosecond);

// One task choice that finds the nearest of the dig orders on the workers'
// grid: one route search per order, so its cost grows with their number
// (the argument: every n-th soil cell beside a corridor is ordered).
void BM_BuilderFindsADig(benchmark::State& state) {
  Colony colony(static_cast<int>(state.range(0)), 1);
  colony.engine.Step(1.0f / 60);
  game::BuilderBase* b = colony.builders.front();
  const game::CellIndex home = b->PosInThisTime;
  for (auto _ : state) {
    b->PosInThisTime = home;
    b->state = game::AntBranch::expectation;
    b->FindTask();
    benchmark::DoNotOptimize(b->dungeonPos.data());
  }
  state.counters["orders"] = static_cast<double>(colony.hub->diggingCell.size());
}
BENCHMARK(BM_BuilderFindsADig)->Arg(150)->Arg(9)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
