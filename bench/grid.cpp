// The grid events on a 300 x 300 nest: building the cells, and the work a
// finished dig or fill triggers (path grids, connectivity, cache reset).
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/LevelTuning.h"
#include "game/Manager/ManagerReqest.h"

namespace {

// Builds a synthetic nest and times the grid's recalculations on it, first together and then in
// parts, so that the share of the path grids and of connectivity can be read off. Apart from
// BM_CreateGrid, each benchmark builds its Nest once before the timed loop and repeats the calls
// on that same nest.
constexpr int kSide = 300;

// Open corridors every third row joined by one shaft, soil elsewhere, and a
// room on every tenth open cell: a nest dug through most of the grid.
int NestKind(game::CellIndex c) {
  // The border test comes first, so the ends of the corridors and of the shaft stay stone. Each
  // corridor crosses the shaft at x = 150, which leaves no open cell cut off.
  if (c.x == 0 || c.y == 0 || c.x == kSide - 1 || c.y == kSide - 1) return game::CellCondition::stone;
  if (c.y % 3 == 0 || c.x == kSide / 2) return game::CellCondition::open;
  return game::CellCondition::soil;
}

struct Nest {
  eng::Engine engine;
  game::ManagerReqest* hub;
  game::CellManager* cm;
  Nest() {
    eng::Log::SetEcho(false);
    hub = eng::GameObject::Create("manager")->AddComponent<game::ManagerReqest>();
    cm = game::CellManager::Create("CellManager", game::LevelTuning::Current().grid);
    hub->stock = cm->stock;
    cm->managerReqest = hub;
    cm->stock->managerReqest = hub;
    cm->grid.CreateGrid({kSide, kSide}, NestKind);
    // The entrance is the top open cell of the shaft, (150, 298), just inside the stone at y =
    // 299; the second entry cell is the one below it.
    cm->grid.enterNom = {kSide / 2, kSide - 2};
    cm->grid.matrixEntryNumber1 = cm->grid.enterNom;
    cm->grid.matrixEntryNumber2 = {kSide / 2, kSide - 3};
    // Counts open cells only, because the increment sits behind the condition test. NestKind gives
    // 29,701 open cells (99 corridors of 298, plus 199 more in the shaft), so 2,970 become rooms.
    int n = 0;
    for (int x = 0; x < kSide; ++x)
      for (int y = 0; y < kSide; ++y)
        if (auto* c = cm->grid.CellAt({x, y}); c->condition == game::CellCondition::open && ++n % 10 == 0)
          c->prescribed = c->building = game::BuildingType::stockFood;
  }
};

void BM_CreateGrid(benchmark::State& state) {
  for (auto _ : state) {
    // Built and destroyed inside the loop, so the time also covers starting the engine, marking
    // the rooms and tearing everything down.
    Nest nest;
    benchmark::DoNotOptimize(nest.cm);
  }
}
BENCHMARK(BM_CreateGrid)->Unit(benchmark::kMillisecond);

void BM_AfterDigOrFill(benchmark::State& state) {
  Nest nest;
  for (auto _ : state) {
    nest.cm->grid.CreatingNumericMatrixForAstar();
    nest.cm->grid.CreatingNumericMatrixForJPSForWorker();
    nest.cm->grid.CellRemoveIfNotConnect();
    nest.cm->grid.UpdateCellPathStatus();
  }
}
BENCHMARK(BM_AfterDigOrFill)->Unit(benchmark::kMillisecond);

void BM_PathGridsOnly(benchmark::State& state) {
  Nest nest;
  for (auto _ : state) {
    nest.cm->grid.CreatingNumericMatrixForAstar();
    nest.cm->grid.CreatingNumericMatrixForJPSForWorker();
  }
}
BENCHMARK(BM_PathGridsOnly)->Unit(benchmark::kMillisecond);

void BM_ConnectivityOnly(benchmark::State& state) {
  Nest nest;
  for (auto _ : state) nest.cm->grid.CellRemoveIfNotConnect();
}
BENCHMARK(BM_ConnectivityOnly)->Unit(benchmark::kMillisecond);

void BM_DistanceOfEveryRoom(benchmark::State& state) {
  Nest nest;
  nest.cm->grid.CreatingNumericMatrixForAstar();
  nest.cm->grid.CreatingNumericListOfAllBuilding();
  for (auto _ : state) {
    // Resetting the path status in each pass keeps the search from reusing the previous pass's
    // results; the cost of the reset is part of the time.
    nest.cm->grid.UpdateCellPathStatus();
    benchmark::DoNotOptimize(nest.cm->grid.SearchTheFarthestCell(nest.hub->BuildingAll));
  }
  state.counters["rooms"] = static_cast<double>(nest.hub->BuildingAll.size());
}
BENCHMARK(BM_DistanceOfEveryRoom)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
