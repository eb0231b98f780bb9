// Jump point search against a binary-heap A* on the same grids: 512 x 512
// open, scattered obstacles, single-cell noise, rooms and corridors, dug
// tunnels (and a tunnel grid of a level's size), the cost of a query that has
// no route, and every scenario of a Moving AI benchmark map when one is at
// hand. Each iteration is one query; the summary at the end gives microseconds
// per query and the ratio.
//
//   bench_pathfinding [--maps=DIR] [benchmark flags]
//
// DIR (or the environment variable ANT_BENCH_MAPS) holds arena2.map and
// arena2.map.scen; the default is ../shared/bench-maps beside the repository.
// Without those files that part is skipped.
#include <benchmark/benchmark.h>
#include "SourceDir.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/pathfinding_common.h"
#include "game/PathFinder/PathFinder.h"

namespace {

using namespace pathbench;
using game::JumpPointFinder;
using game::WalkableGrid;

struct MapCase {
  std::string name;
  PathGrid grid;
  WalkableGrid walkable;
  HeapAStar astar;
  std::vector<std::pair<GridPos, GridPos>> queries;
  std::vector<std::pair<GridPos, GridPos>> unreachable;
};

std::vector<std::unique_ptr<MapCase>> cases;

MapCase& AddCase(std::string name, PathGrid grid) {
  auto c = std::make_unique<MapCase>();
  c->name = std::move(name);
  c->grid = std::move(grid);
  c->walkable.Assign(c->grid);
  c->astar.Assign(c->grid);
  c->queries = RoutedQueries(c->grid, 256, 12345);
  // Targets without a route: open cells outside the start's region, else
  // soil cells with no open cell beside them.
  const GridPos from = c->queries.front().first;
  const int region = c->walkable.RegionAt(from.x, from.y);
  for (int y = 0; y < c->grid.height() && c->unreachable.size() < 64; y += 3) {
    for (int x = 0; x < c->grid.width() && c->unreachable.size() < 64; x += 7) {
      if (!c->walkable.MayReach(from, {x, y}) && c->walkable.RegionAt(x, y) != region) {
        c->unreachable.push_back({c->queries[c->unreachable.size() % c->queries.size()].first, {x, y}});
      }
    }
  }
  cases.push_back(std::move(c));
  return *cases.back();
}

void BM_Jps(benchmark::State& state, MapCase* c) {
  JumpPointFinder finder;
  std::vector<GridPos> route;
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& q = c->queries[i++ % c->queries.size()];
    benchmark::DoNotOptimize(finder.FindPath(c->walkable, q.first, q.second, route));
  }
}

void BM_HeapAStar(benchmark::State& state, MapCase* c) {
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& q = c->queries[i++ % c->queries.size()];
    benchmark::DoNotOptimize(c->astar.Find(q.first, q.second));
  }
}

// Through the game's facade, as an ant asks: the grid's version check, the
// region look-ups and the (empty) answer.
void BM_JpsUnreachable(benchmark::State& state, MapCase* c) {
  game::PathFinder finder;
  finder.mapArray = c->grid;
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& q = c->unreachable[i++ % c->unreachable.size()];
    benchmark::DoNotOptimize(finder.FindPathJpsVector2({q.first.x, q.first.y}, {q.second.x, q.second.y}));
  }
}

void BM_HeapAStarUnreachable(benchmark::State& state, MapCase* c) {
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& q = c->unreachable[i++ % c->unreachable.size()];
    benchmark::DoNotOptimize(c->astar.Find(q.first, q.second));
  }
}

// ------------------------------------------------------------ Moving AI

struct MovingAiCase {
  PathGrid grid;
  WalkableGrid walkable;
  HeapAStar astar;
  std::vector<Scenario> scenarios;
};
MovingAiCase movingAi;

void BM_MovingAiJps(benchmark::State& state) {
  JumpPointFinder finder;
  std::vector<GridPos> route;
  std::size_t i = 0;
  for (auto _ : state) {
    const Scenario& s = movingAi.scenarios[i++ % movingAi.scenarios.size()];
    benchmark::DoNotOptimize(finder.FindPath(movingAi.walkable, s.start, s.goal, route));
  }
}

void BM_MovingAiHeapAStar(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    const Scenario& s = movingAi.scenarios[i++ % movingAi.scenarios.size()];
    benchmark::DoNotOptimize(movingAi.astar.Find(s.start, s.goal));
  }
}

// Runs every scenario once with both searches; prints and counts the routes
// whose octile length is not the optimal one.
int CheckMovingAi() {
  JumpPointFinder finder;
  std::vector<GridPos> route;
  int mismatches = 0;
  for (std::size_t i = 0; i < movingAi.scenarios.size(); ++i) {
    const Scenario& s = movingAi.scenarios[i];
    finder.FindPath(movingAi.walkable, s.start, s.goal, route);
    const double jps = route.empty() ? -1 : OctileLength(route);
    const double astar = movingAi.astar.Find(s.start, s.goal);
    if (std::abs(jps - s.optimal) > 1e-3 || std::abs(astar - s.optimal) > 1e-3) {
      ++mismatches;
      std::printf("scenario %zu (%d,%d)->(%d,%d): optimal %.6f, jps %.6f, heap A* %.6f\n", i, s.start.x, s.start.y,
                  s.goal.x, s.goal.y, s.optimal, jps, astar);
    }
  }
  return mismatches;
}

// Keeps each run's time per iteration for the summary of ratios.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred)
        times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
  }
  std::map<std::string, double> times;  // microseconds per query
};

std::string MapsDir(int& argc, char** argv) {
  std::string dir;
  if (const char* env = std::getenv("ANT_BENCH_MAPS")) dir = env;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--maps=", 7) == 0) {
      dir = argv[i] + 7;
      for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
      --argc;
      break;
    }
  }
  if (dir.empty()) dir = std::string(ANT_SOURCE_DIR) + "/../shared/bench-maps";
  return dir;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mapsDir = MapsDir(argc, argv);
  benchmark::Initialize(&argc, argv);

  AddCase("open512", OpenMap(512));
  AddCase("obstacles25_512", ObstacleMap(512, 0.25, 12, 6));
  // Single-cell noise: nearly every cell has a forced neighbour, the known
  // worst case of jump point search.
  AddCase("noise20_512", RandomMap(512, 0.20, 7));
  AddCase("noise30_512", RandomMap(512, 0.30, 8));
  AddCase("rooms16_512", RoomMap(512, 16, 9));
  AddCase("tunnels512", TunnelMap(512, 512, 10));
  AddCase("tunnels128x96", TunnelMap(128, 96, 11));
  for (auto& c : cases) {
    benchmark::RegisterBenchmark(("Jps/" + c->name).c_str(), BM_Jps, c.get())->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("HeapAStar/" + c->name).c_str(), BM_HeapAStar, c.get())
        ->Unit(benchmark::kMicrosecond);
  }
  for (auto& c : cases) {
    if (c->unreachable.empty()) continue;
    benchmark::RegisterBenchmark(("JpsUnreachable/" + c->name).c_str(), BM_JpsUnreachable, c.get())
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("HeapAStarUnreachable/" + c->name).c_str(), BM_HeapAStarUnreachable, c.get())
        ->Unit(benchmark::kMicrosecond);
  }

  int mismatches = 0;
  std::string error;
  const std::string mapFile = mapsDir + "/arena2.map", scenFile = mapsDir + "/arena2.map.scen";
  if (ReadMovingAiMap(mapFile, movingAi.grid, error) && ReadMovingAiScenarios(scenFile, movingAi.scenarios, error) &&
      !movingAi.scenarios.empty()) {
    movingAi.walkable.Assign(movingAi.grid);
    movingAi.astar.Assign(movingAi.grid);
    mismatches = CheckMovingAi();
    std::printf("Moving AI arena2: %zu scenarios, %d with a length other than the optimal\n", movingAi.scenarios.size(),
                mismatches);
    benchmark::RegisterBenchmark("Jps/movingai_arena2", BM_MovingAiJps)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("HeapAStar/movingai_arena2", BM_MovingAiHeapAStar)->Unit(benchmark::kMicrosecond);
  } else {
    std::printf("Moving AI arena2 skipped: %s\n", error.c_str());
  }

  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("\n%-22s %14s %14s %8s\n", "map", "jps us/query", "A* us/query", "ratio");
  std::vector<std::string> names;
  for (auto& c : cases) names.push_back(c->name);
  if (!movingAi.scenarios.empty()) names.push_back("movingai_arena2");
  for (const std::string& name : names) {
    auto j = reporter.times.find("Jps/" + name), a = reporter.times.find("HeapAStar/" + name);
    if (j == reporter.times.end() || a == reporter.times.end()) continue;
    std::printf("%-22s %14.2f %14.2f %7.1fx\n", name.c_str(), j->second, a->second, a->second / j->second);
  }
  for (const std::string& name : names) {
    auto j = reporter.times.find("JpsUnreachable/" + name), a = reporter.times.find("HeapAStarUnreachable/" + name);
    if (j == reporter.times.end()) continue;
    std::printf("no route, %-12s %11.3f us (heap A* %.1f us)\n", name.c_str(), j->second,
                a == reporter.times.end() ? 0.0 : a->second);
  }
  return mismatches == 0 ? 0 : 1;
}
