/*
 * Finds routes over integer grids with an A* search and hands back only the points where a route
 * turns. The public methods differ in the grid they search and in the form of the answer. The
 * grids are static and only read here, so they must be filled beforehand; a grid of size 0
 * contains no cell. An empty result means no route.
 */
#include "game/Manager/PathFinderStandIn.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace game {
namespace {

std::vector<CellIndex> Search(const PathGrid& g, CellIndex s, CellIndex f) {
  if (!g.contains(s.x, s.y) || !g.contains(f.x, f.y)) return {};
  if (s == f) return {s};
  // Cells are numbered row by row: at width 10, cell (3, 2) is 2 * 10 + 3 = 23, and the loop below
  // gets it back as 23 % 10 and 23 / 10.
  auto id = [&](int x, int y) { return static_cast<std::size_t>(y) * g.width + x; };
  auto free = [&](int x, int y) {
    if (!g.contains(x, y)) return false;
    if (x == s.x && y == s.y) return true;
    return g.at(x, y) == 0;
  };
  const std::size_t n = static_cast<std::size_t>(g.width) * g.height;
  std::vector<float> cost(n, std::numeric_limits<float>::max());
  std::vector<int> from(n, -1);
  using Item = std::pair<float, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  auto h = [&](int x, int y) { return std::hypot(float(x - f.x), float(y - f.y)); };
  cost[id(s.x, s.y)] = 0;
  open.push({h(s.x, s.y), static_cast<int>(id(s.x, s.y))});
  bool found = false;
  while (!open.empty()) {
    auto [pri, cur] = open.top();
    open.pop();
    int cx = cur % g.width, cy = cur / g.width;
    if (cx == f.x && cy == f.y) {
      found = true;
      break;
    }
    // A cell is pushed again when a cheaper way to it turns up, and its old entry stays queued.
    // Such an entry carries a higher cost than the cell has now and is skipped; the margin absorbs
    // float rounding.
    if (pri - h(cx, cy) > cost[cur] + 1e-4f) continue;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        if (!dx && !dy) continue;
        int nx = cx + dx, ny = cy + dy;
        bool isFinish = nx == f.x && ny == f.y;
        if (!g.contains(nx, ny) || (!free(nx, ny) && !isFinish)) continue;
        if (dx && dy && (!free(cx + dx, cy) || !free(cx, cy + dy))) continue;
        float c = cost[cur] + (dx && dy ? 1.41421356f : 1.0f);
        std::size_t ni = id(nx, ny);
        if (c < cost[ni]) {
          cost[ni] = c;
          from[ni] = cur;
          open.push({c + h(nx, ny), static_cast<int>(ni)});
        }
      }
  }
  if (!found) return {};
  std::vector<CellIndex> cells;
  // The start keeps -1, since no step can beat its cost of 0, and that ends the walk back from the
  // finish.
  for (int c = static_cast<int>(id(f.x, f.y)); c != -1; c = from[c]) cells.push_back({c % g.width, c / g.width});
  std::reverse(cells.begin(), cells.end());
  // Keep the turning points only, as a jump point search answers.
  std::vector<CellIndex> points{cells.front()};
  // Cells (0,0), (1,1), (2,2), (3,2) shrink to (0,0), (2,2), (3,2), because the step changes at
  // (2,2).
  for (std::size_t i = 1; i + 1 < cells.size(); ++i)
    if (cells[i] - cells[i - 1] != cells[i + 1] - cells[i]) points.push_back(cells[i]);
  points.push_back(cells.back());
  return points;
}

}  // namespace

std::vector<CellIndex> PathFinder::FindPathJpsVector2(CellIndex start, CellIndex finish) {
  return Search(mapArray, start, finish);
}

std::vector<CellIndex> PathFinder::FindPathJpsVector2Worker(CellIndex start, CellIndex finish) {
  return Search(mapArrayWorker, start, finish);
}

std::vector<Location> PathFinder::FindPathJPSQueen(Location start, Location finish) {
  std::vector<Location> out;
  for (CellIndex c : Search(mapArrayQueen, start.ToCellIndex(), finish.ToCellIndex())) out.emplace_back(c);
  return out;
}

std::vector<std::vector<CellIndex>> PathFinder::FindAllPathsJpsVector2(CellIndex start,
                                                                       const std::vector<CellIndex>& finishes) {
  std::vector<std::vector<CellIndex>> out;
  for (CellIndex f : finishes) out.push_back(Search(mapArray, start, f));
  std::stable_sort(out.begin(), out.end(),
                   [](const auto& a, const auto& b) { return getPathSquaredLen(a) < getPathSquaredLen(b); });
  return out;
}

// Adds the squared length of each leg: (0,0), (3,0), (3,4) gives 9 + 16 = 25. Fewer than two
// points give 0, so FindAllPathsJpsVector2 sorts unreachable finishes first.
float PathFinder::getPathSquaredLen(const std::vector<CellIndex>& path) {
  float sum = 0;
  for (std::size_t i = 1; i < path.size(); ++i) {
    CellIndex d = path[i] - path[i - 1];
    sum += static_cast<float>(d.x * d.x + d.y * d.y);
  }
  return sum;
}

}  // namespace game
