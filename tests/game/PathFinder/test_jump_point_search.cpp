#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include "game/PathFinder/JumpPointSearch.h"
#include "game/PathFinder/PathGrid.h"
#include "tests/game/PathFinder/GridText.h"

namespace game {
namespace {

using test::GridFromText;

constexpr double kSqrt2 = 1.4142135623730951;

// The reference: the own A* (Euclidean estimate, open set by total cost) made
// 8-connected under the finder's rules, returning the octile length of the
// best route or -1 when there is none.
double ReferenceLength(const PathGrid& grid, GridPos start, GridPos end) {
  if (!grid.IsInside(start.y, start.x) || !grid.IsInside(end.y, end.x)) return -1;
  if (start == end) return 0;
  const int w = grid.width();
  auto passable = [&](int x, int y) { return grid.IsPassable(y, x) || GridPos(x, y) == start; };
  auto estimate = [&](int x, int y) { return std::hypot(double(x - end.x), double(y - end.y)); };
  std::vector<double> cost(static_cast<std::size_t>(w * grid.height()), 1e300);
  std::vector<char> closed(cost.size(), 0);
  using Entry = std::pair<double, int>;  // total cost, cell
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  cost[start.y * w + start.x] = 0;
  open.push({estimate(start.x, start.y), start.y * w + start.x});
  while (!open.empty()) {
    const int cell = open.top().second;
    open.pop();
    if (closed[cell]) continue;
    closed[cell] = 1;
    const int x = cell % w, y = cell / w;
    if (GridPos(x, y) == end) return cost[cell];
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (dx == 0 && dy == 0) continue;
        const int nx = x + dx, ny = y + dy;
        if (!grid.IsInside(ny, nx)) continue;
        if (!passable(nx, ny) && GridPos(nx, ny) != end) continue;
        if (dx != 0 && dy != 0 && !(passable(x + dx, y) && passable(x, y + dy))) continue;
        const double next = cost[cell] + (dx != 0 && dy != 0 ? kSqrt2 : 1.0);
        const int n = ny * w + nx;
        if (next < cost[n]) {
          cost[n] = next;
          open.push({next + estimate(nx, ny), n});
        }
      }
    }
  }
  return -1;
}

double OctileLength(const std::vector<GridPos>& path) {
  double total = 0;
  for (std::size_t i = 1; i < path.size(); ++i) {
    const int dx = std::abs(path[i].x - path[i - 1].x), dy = std::abs(path[i].y - path[i - 1].y);
    total += (dx == dy) ? dx * kSqrt2 : dx + dy;
  }
  return total;
}

std::string Show(const std::vector<GridPos>& path) {
  std::string s;
  for (GridPos p : path) s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
  return s;
}

// A route must run from start to end in straight or diagonal segments, over
// passable cells (the start and the final cell excepted), never cutting a
// corner.
::testing::AssertionResult IsValidRoute(const PathGrid& grid, GridPos start, GridPos end,
                                        const std::vector<GridPos>& path) {
  if (path.empty()) return ::testing::AssertionFailure() << "empty route";
  if (path.front() != start || path.back() != end) return ::testing::AssertionFailure() << "ends " << Show(path);
  if (start == end && path.size() != 1) return ::testing::AssertionFailure() << "to itself " << Show(path);
  for (std::size_t i = 1; i < path.size(); ++i) {
    const int dx = path[i].x - path[i - 1].x, dy = path[i].y - path[i - 1].y;
    if ((dx == 0 && dy == 0) || (dx != 0 && dy != 0 && std::abs(dx) != std::abs(dy))) {
      return ::testing::AssertionFailure() << "segment " << i << " not straight or diagonal: " << Show(path);
    }
    const int sx = (dx > 0) - (dx < 0), sy = (dy > 0) - (dy < 0);
    for (GridPos c = path[i - 1]; c != path[i];) {
      const GridPos n(c.x + sx, c.y + sy);
      if (!grid.IsInside(n.y, n.x)) return ::testing::AssertionFailure() << "leaves the grid: " << Show(path);
      const bool last = i + 1 == path.size() && n == path[i];
      if (!last && !grid.IsPassable(n.y, n.x)) {
        return ::testing::AssertionFailure() << "through blocked (" << n.x << "," << n.y << "): " << Show(path);
      }
      if (sx != 0 && sy != 0 && !(grid.IsPassable(c.y, c.x + sx) && grid.IsPassable(c.y + sy, c.x))) {
        return ::testing::AssertionFailure() << "cuts a corner at (" << c.x << "," << c.y << "): " << Show(path);
      }
      c = n;
    }
  }
  return ::testing::AssertionSuccess();
}

PathGrid RandomGrid(std::mt19937& rng, int width, int height, double blocked) {
  PathGrid grid(height, width);
  std::bernoulli_distribution wall(blocked);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) grid.Set(y, x, wall(rng) ? 1 : 0);
  }
  return grid;
}

// On random grids of many sizes (narrow ones and ones that span several bit
// words both ways) and densities, every route agrees with the reference in
// existence and length and is a valid chain of segments. Starts and ends are
// drawn over all cells, so blocked ones are frequent.
TEST(JumpPointFinder, MatchesReferenceOnRandomGrids) {
  JumpPointFinder finder;
  WalkableGrid walkable;
  std::vector<GridPos> route;
  const double densities[] = {0.0, 0.1, 0.25, 0.35, 0.45, 0.6};
  int routes = 0, noRoutes = 0;
  for (int round = 0; round < 420; ++round) {
    std::mt19937 rng(static_cast<unsigned>(round));
    const bool big = round % 12 == 0;
    std::uniform_int_distribution<int> size(1, big ? 150 : 14);
    const int width = size(rng), height = size(rng);
    const double density = densities[round % 6];
    const PathGrid grid = RandomGrid(rng, width, height, density);
    walkable.Assign(grid);
    std::uniform_int_distribution<int> xs(0, width - 1), ys(0, height - 1);
    for (int q = 0; q < 12; ++q) {
      const GridPos start(xs(rng), ys(rng)), end(xs(rng), ys(rng));
      const double expected = ReferenceLength(grid, start, end);
      SCOPED_TRACE("round " + std::to_string(round) + " " + std::to_string(width) + "x" + std::to_string(height) +
                   " from (" + std::to_string(start.x) + "," + std::to_string(start.y) + ") to (" +
                   std::to_string(end.x) + "," + std::to_string(end.y) + ")");
      const bool found = finder.FindPath(walkable, start, end, route);
      ASSERT_EQ(found, expected >= 0);
      ASSERT_EQ(walkable.MayReach(start, end), found);
      if (!found) {
        ASSERT_TRUE(route.empty());
        ++noRoutes;
        continue;
      }
      ++routes;
      ASSERT_TRUE(IsValidRoute(grid, start, end, route));
      ASSERT_NEAR(OctileLength(route), expected, 1e-9) << Show(route);
    }
    // The search must leave the grid as it found it.
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) ASSERT_EQ(walkable.IsWalkableAt(x, y), grid.IsPassable(y, x));
    }
  }
  // Both outcomes must be well represented for the comparison to mean much.
  EXPECT_GT(routes, 1500);
  EXPECT_GT(noRoutes, 500);
}

TEST(JumpPointFinder, StraightAndDiagonalRunsAcrossWordBoundaries) {
  JumpPointFinder finder;
  WalkableGrid walkable(200, 3);
  for (int x = 0; x < 200; ++x) walkable.SetWalkableAt(x, 1, true);
  EXPECT_EQ(finder.FindPath(walkable, {0, 1}, {199, 1}), (std::vector<GridPos>{{0, 1}, {199, 1}}));
  EXPECT_EQ(finder.FindPath(walkable, {199, 1}, {3, 1}), (std::vector<GridPos>{{199, 1}, {3, 1}}));
  // A blocked end at the far side of the corridor.
  EXPECT_EQ(finder.FindPath(walkable, {0, 1}, {199, 0}), (std::vector<GridPos>{{0, 1}, {199, 1}, {199, 0}}));

  WalkableGrid open(150, 150);
  for (int y = 0; y < 150; ++y) {
    for (int x = 0; x < 150; ++x) open.SetWalkableAt(x, y, true);
  }
  EXPECT_EQ(finder.FindPath(open, {0, 0}, {149, 149}), (std::vector<GridPos>{{0, 0}, {149, 149}}));
  EXPECT_EQ(finder.FindPath(open, {149, 0}, {0, 149}), (std::vector<GridPos>{{149, 0}, {0, 149}}));
}

TEST(JumpPointFinder, OutsideTheGridHasNoRoute) {
  JumpPointFinder finder;
  WalkableGrid walkable;
  walkable.Assign(GridFromText({"...", "..."}));
  for (GridPos outside : {GridPos(-1, 0), GridPos(3, 0), GridPos(0, -1), GridPos(0, 2), GridPos(-5, 9)}) {
    EXPECT_TRUE(finder.FindPath(walkable, outside, {1, 1}).empty());
    EXPECT_TRUE(finder.FindPath(walkable, {1, 1}, outside).empty());
    EXPECT_FALSE(walkable.IsWalkableAt(outside.x, outside.y));
  }
  WalkableGrid none;
  EXPECT_TRUE(finder.FindPath(none, {0, 0}, {0, 0}).empty());
}

// The cases where the end or the start is blocked, each answered the same way
// by the region shortcut and the search.
struct BlockedEndCase {
  const char* name;
  std::vector<std::string> rows;
  GridPos start, end;
  bool reachable;
};

class BlockedEnds : public ::testing::TestWithParam<BlockedEndCase> {};

TEST_P(BlockedEnds, RegionShortcutAgreesWithSearch) {
  const BlockedEndCase& c = GetParam();
  const PathGrid grid = GridFromText(c.rows);
  WalkableGrid walkable;
  walkable.Assign(grid);
  JumpPointFinder finder;
  EXPECT_EQ(walkable.MayReach(c.start, c.end), c.reachable);
  const std::vector<GridPos> route = finder.FindPath(walkable, c.start, c.end);
  EXPECT_EQ(!route.empty(), c.reachable) << Show(route);
  if (c.reachable) {
    EXPECT_TRUE(IsValidRoute(grid, c.start, c.end, route));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlockedEnds,
    ::testing::Values(BlockedEndCase{"SoilBesideTunnel", {"....", "##x#"}, {0, 0}, {2, 1}, true},
                      // The only open neighbour is diagonal and both corners are stone.
                      BlockedEndCase{"OnlyDiagonalNeighbour", {"..#", "#.#", "##x"}, {0, 0}, {2, 2}, false},
                      // Diagonal with both corners open is fine, and those corners are
                      // orthogonal neighbours anyway.
                      BlockedEndCase{"DiagonalWithOpenCorners", {"...", "...", "..x"}, {0, 0}, {2, 2}, true},
                      // Blocked start and blocked end side by side: one step.
                      BlockedEndCase{"BlockedStartNextToBlockedEnd", {"xx", "##"}, {0, 0}, {1, 0}, true},
                      // Blocked start and end diagonal to each other with stone corners.
                      BlockedEndCase{"BlockedDiagonalPair", {"x#", "#x"}, {0, 0}, {1, 1}, false},
                      // Blocked start (an ant on ordered soil) next to the tunnel.
                      BlockedEndCase{"BlockedStart", {"#x#", "...", "..."}, {1, 0}, {2, 2}, true},
                      // Blocked start whose open cells are only diagonal.
                      BlockedEndCase{"BlockedStartDiagonalOnly", {"x#.", "#..", "..."}, {0, 0}, {2, 2}, false},
                      // A blocked end between two tunnels that do not meet: reachable from
                      // either, and the blocked cell does not join them for other ends.
                      BlockedEndCase{"EndBetweenTunnels", {".x.", "###"}, {0, 0}, {1, 0}, true},
                      BlockedEndCase{"NoPassageThroughBlockedEnd", {".x.", "###"}, {0, 0}, {2, 0}, false},
                      // Blocked end in a sealed pocket.
                      BlockedEndCase{"SealedSoil", {"...#x"}, {0, 0}, {4, 0}, false}),
    [](const ::testing::TestParamInfo<BlockedEndCase>& info) { return std::string(info.param.name); });

TEST(WalkableGrid, RegionsFollowEdits) {
  WalkableGrid walkable;
  walkable.Assign(GridFromText({"..#..", "..#.."}));
  EXPECT_FALSE(walkable.MayReach({0, 0}, {4, 1}));
  EXPECT_NE(walkable.RegionAt(0, 0), walkable.RegionAt(4, 0));
  walkable.SetWalkableAt(2, 1, true);
  EXPECT_TRUE(walkable.MayReach({0, 0}, {4, 1}));
  EXPECT_EQ(walkable.RegionAt(0, 0), walkable.RegionAt(4, 0));
  EXPECT_EQ(walkable.RegionAt(2, 0), 0);
  walkable.SetWalkableAt(2, 1, false);
  EXPECT_FALSE(walkable.MayReach({0, 0}, {4, 1}));
  // Writes outside the grid change nothing.
  walkable.SetWalkableAt(-1, 0, true);
  walkable.SetWalkableAt(5, 1, true);
  EXPECT_FALSE(walkable.IsWalkableAt(-1, 0));
  EXPECT_FALSE(walkable.MayReach({0, 0}, {4, 1}));
}

TEST(PathGrid, VersionChangesWithEveryWriteAndTravelsWithCopies) {
  PathGrid grid(2, 3);
  const auto v1 = grid.Version();
  EXPECT_EQ(grid.Version(), v1);
  grid.Set(1, 2, 1);
  const auto v2 = grid.Version();
  EXPECT_NE(v2, v1);
  PathGrid copy = grid;
  EXPECT_EQ(copy.Version(), v2);
  copy.Set(0, 0, 1);
  EXPECT_NE(copy.Version(), v2);
  EXPECT_EQ(grid.Version(), v2);
  PathGrid other(2, 3);
  EXPECT_NE(other.Version(), v2);
  // Outside reads as stone; outside writes are ignored.
  EXPECT_EQ(grid.Get(-1, 0), PathGrid::kOutside);
  EXPECT_EQ(grid.Get(0, 3), PathGrid::kOutside);
  grid.Set(5, 5, 0);
  EXPECT_EQ(grid.Version(), v2);
}

}  // namespace
}  // namespace game
