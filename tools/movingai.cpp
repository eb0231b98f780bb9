// Runs a Moving AI benchmark map and its scenarios through the grid path
// finder and a binary-heap A*:
//
//   movingai MAP SCEN
//
// prints every scenario whose route length differs from the file's optimal
// length (octile, no corner cutting; tolerance 1e-3) and the mean time per
// query of both searches. Exit status: 0 all optimal, 1 some not, 2 bad input.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/pathfinding_common.h"

using namespace pathbench;

namespace {

template <class Run>
double MeanMicroseconds(const std::vector<Scenario>& scenarios, Run run) {
  using Clock = std::chrono::steady_clock;
  const auto begin = Clock::now();
  long queries = 0;
  // Whole passes until half a second has gone, for a steady mean.
  do {
    for (const Scenario& s : scenarios) run(s);
    queries += static_cast<long>(scenarios.size());
  } while (Clock::now() - begin < std::chrono::milliseconds(500));
  return std::chrono::duration<double, std::micro>(Clock::now() - begin).count() / static_cast<double>(queries);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: movingai MAP SCEN\n");
    return 2;
  }
  PathGrid grid;
  std::vector<Scenario> scenarios;
  std::string error;
  if (!ReadMovingAiMap(argv[1], grid, error) || !ReadMovingAiScenarios(argv[2], scenarios, error)) {
    std::fprintf(stderr, "movingai: %s\n", error.c_str());
    return 2;
  }
  if (scenarios.empty()) {
    std::fprintf(stderr, "movingai: no scenarios in %s\n", argv[2]);
    return 2;
  }
  game::WalkableGrid walkable;
  walkable.Assign(grid);
  game::JumpPointFinder finder;
  HeapAStar astar;
  astar.Assign(grid);

  int mismatches = 0;
  std::vector<GridPos> route;
  for (std::size_t i = 0; i < scenarios.size(); ++i) {
    const Scenario& s = scenarios[i];
    finder.FindPath(walkable, s.start, s.goal, route);
    const double length = route.empty() ? -1 : OctileLength(route);
    if (std::abs(length - s.optimal) > 1e-3) {
      ++mismatches;
      std::printf("scenario %zu: (%d, %d) -> (%d, %d) optimal %.8f, found %s%.8f (heap A* %.8f)\n", i + 1, s.start.x,
                  s.start.y, s.goal.x, s.goal.y, s.optimal, route.empty() ? "no route " : "", length,
                  astar.Find(s.start, s.goal));
    }
  }
  const double jps =
      MeanMicroseconds(scenarios, [&](const Scenario& s) { finder.FindPath(walkable, s.start, s.goal, route); });
  const double heap = MeanMicroseconds(scenarios, [&](const Scenario& s) { astar.Find(s.start, s.goal); });
  std::printf("%s: %dx%d, %zu scenarios, %d not optimal\n", argv[1], grid.width(), grid.height(), scenarios.size(),
              mismatches);
  std::printf("mean per query: jump point search %.2f us, heap A* %.2f us (%.1fx)\n", jps, heap, heap / jps);
  return mismatches == 0 ? 0 : 1;
}
