/*
 * Answers route queries on the three path grids by turning each request into grid positions,
 * running one shared jump point finder and converting the result to the caller's point type. Each
 * grid has a cached walkable copy that is refreshed when the grid's version differs, so writes to
 * a grid need no separate notice here. Queries with several finishes run one search per finish and
 * compare squared lengths. The A* queries take another way: they reuse a cost map built from
 * mapArray and set its start and finishes before each search.
 */
#include "game/PathFinder/PathFinder.h"

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <numeric>


namespace game {

namespace {

GridPos ToGrid(Location l) { return {l.xCoord, l.yCoord}; }
GridPos ToGrid(eng::Vector2Int c) { return {c.x, c.y}; }

// Sums the squares of the steps, not the square of the whole: (0,0), (3,0), (3,4) gives 9 + 16 =
// 25. The result depends on where the points lie, so an extra point on a straight line lowers it:
// (0,0) to (3,0) is 9, but 1 + 4 = 5 with (1,0) between them.
template <class Point>
float SquaredLength(const std::vector<Point>& path, int Point::*x, int Point::*y) {
  float total = 0;
  for (std::size_t i = 1; i < path.size(); ++i) {
    const int dx = path[i].*x - path[i - 1].*x;
    const int dy = path[i].*y - path[i - 1].*y;
    total += static_cast<float>(dx * dx + dy * dy);
  }
  return total;
}

template <class Out>
std::vector<Out> Convert(const std::vector<GridPos>& path) {
  std::vector<Out> out;
  out.reserve(path.size());
  for (GridPos p : path) out.emplace_back(p.x, p.y);
  return out;
}

}  // namespace

WalkableGrid& PathFinder::SearchGrid::Of(const PathGrid& source) {
  const std::uint64_t v = source.Version();
  // The cached version starts at 0, which a grid never reports, so the first query always fills
  // the bitmap.
  if (v != version) {
    grid.Assign(source);
    version = v;
  }
  return grid;
}

// The returned reference is scratch_ itself, and the next Route call overwrites it; callers copy
// or convert the result before searching again.
const std::vector<GridPos>& PathFinder::Route(SearchGrid& cells, const PathGrid& source, GridPos start,
                                              GridPos finish) {
  finder_.FindPath(cells.Of(source), start, finish, scratch_);
  return scratch_;
}

template <class Finish>
std::vector<GridPos> PathFinder::BestOfSeveral(SearchGrid& cells, const PathGrid& source, GridPos start,
                                               const std::vector<Finish>& finishes) {
  float bestLength = FLT_MAX;
  std::vector<GridPos> best;
  for (const Finish& f : finishes) {
    const GridPos finish = ToGrid(f);
    const std::vector<GridPos>& path = Route(cells, source, start, finish);
    const float length = getPathSquaredLen(path);
    // A missing route has length 0 and would otherwise beat every real one, so 0 counts only for a
    // finish equal to the start. The strict comparison keeps the earlier finish on a tie.
    if ((length > 0 || finish == start) && length < bestLength) {
      bestLength = length;
      best = path;
    }
  }
  return best;
}

MultiMap2D* PathFinder::AStarMap() {
  const PathGrid& grid = mapArray;
  if (grid.empty()) return nullptr;
  if (!astarMap_ || astarVersion_ != grid.Version()) {
    astarMap_.emplace(grid.width(), grid.height());
    for (int y = 0; y < grid.height(); ++y) {
      // SetCell takes x first while Get takes the row first. Cells holding 1 get the largest int
      // as their value, and the others get 0.
      for (int x = 0; x < grid.width(); ++x) astarMap_->SetCell(x, y, grid.Get(y, x) == 1 ? 2147483647 : 0);
    }
    astarVersion_ = grid.Version();
  }
  return &*astarMap_;
}

std::vector<GridPos> PathFinder::FindPathJPS(Location start, Location finish) {
  return Route(openCells_, mapArray, ToGrid(start), ToGrid(finish));
}

std::vector<GridPos> PathFinder::FindPathJPSWorker(Location start, Location finish) {
  return Route(workerCells_, mapArrayWorker, ToGrid(start), ToGrid(finish));
}

std::vector<GridPos> PathFinder::FindPathJPSQueen(Location start, Location finish) {
  return Route(queenCells_, mapArrayQueen, ToGrid(start), ToGrid(finish));
}

std::vector<Location> PathFinder::FindPathJPSOneCell(Location start, Location finish) {
  const std::vector<GridPos>& path = Route(openCells_, mapArray, ToGrid(start), ToGrid(finish));
  if (getPathSquaredLen(path) > 0 || start == finish) return Convert<Location>(path);
  return {};
}

std::vector<Location> PathFinder::FindPathJPS(Location start, const std::vector<Location>& finishes) {
  return Convert<Location>(BestOfSeveral(openCells_, mapArray, ToGrid(start), finishes));
}

std::vector<Location> PathFinder::FindPathJPS(Location start, const std::vector<eng::Vector2Int>& finishes) {
  return Convert<Location>(BestOfSeveral(openCells_, mapArray, ToGrid(start), finishes));
}

std::vector<Location> PathFinder::FindPathJPSWorker(Location start, const std::vector<Location>& finishes) {
  return Convert<Location>(BestOfSeveral(workerCells_, mapArrayWorker, ToGrid(start), finishes));
}

std::vector<Location> PathFinder::FindPathJPSWorker(Location start, const std::vector<eng::Vector2Int>& finishes) {
  return Convert<Location>(BestOfSeveral(workerCells_, mapArrayWorker, ToGrid(start), finishes));
}

std::vector<eng::Vector2Int> PathFinder::FindPathJpsVector2(eng::Vector2Int start, eng::Vector2Int finish) {
  return Convert<eng::Vector2Int>(Route(openCells_, mapArray, ToGrid(start), ToGrid(finish)));
}

std::vector<eng::Vector2Int> PathFinder::FindPathJpsVector2Worker(eng::Vector2Int start, eng::Vector2Int finish) {
  return Convert<eng::Vector2Int>(Route(workerCells_, mapArrayWorker, ToGrid(start), ToGrid(finish)));
}

std::vector<eng::Vector2Int> PathFinder::FindPathJpsVector2(eng::Vector2Int start,
                                                            const std::vector<eng::Vector2Int>& finishes) {
  return Convert<eng::Vector2Int>(BestOfSeveral(openCells_, mapArray, ToGrid(start), finishes));
}

std::vector<std::vector<eng::Vector2Int>> PathFinder::FindAllPathsJpsVector2(
    eng::Vector2Int start, const std::vector<eng::Vector2Int>& finishes) {
  std::vector<std::vector<eng::Vector2Int>> paths;
  std::vector<float> lengths;
  paths.reserve(finishes.size());
  lengths.reserve(finishes.size());
  for (eng::Vector2Int f : finishes) {
    paths.push_back(FindPathJpsVector2(start, f));
    lengths.push_back(getPathSquaredLen(paths.back()));
  }
  std::vector<std::size_t> order(paths.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Sorting indices keeps each length matched to its route without moving the routes: lengths {25,
  // 0, 9} give the order {1, 2, 0}. Stability leaves routes of equal length in the order of
  // finishes.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return lengths[a] < lengths[b]; });
  std::vector<std::vector<eng::Vector2Int>> sorted;
  sorted.reserve(paths.size());
  for (std::size_t i : order) sorted.push_back(std::move(paths[i]));
  return sorted;
}

std::vector<Location> PathFinder::FindPathAstar(Location start, Location finish) {
  MultiMap2D* map = AStarMap();
  if (map == nullptr || !map->IsInside(start) || !map->IsInside(finish)) return {};
  // The shared map is a multi-finish one; with the finish as its only end it
  // searches exactly as a single-finish map.
  map->start = start;
  map->finish = finish;
  // The map is shared by all A* queries, so the finishes of the previous query have to go first.
  map->finishLocations.clear();
  map->finishLocations.insert(finish);
  return AStarPathfinder::computePath(map);
}

std::vector<Location> PathFinder::FindPathAstar(Location start, const std::vector<Location>& finishes) {
  MultiMap2D* map = AStarMap();
  if (map == nullptr || !map->IsInside(start)) return {};
  map->start = start;
  map->finishLocations.clear();
  for (Location f : finishes) {
    // Finishes outside the grid are dropped one by one, while a start outside it has already ended
    // the query above.
    if (map->IsInside(f)) map->finishLocations.insert(f);
  }
  return AStarPathfinder::computeMultiPath(map);
}

std::vector<Location> PathFinder::FindPathAstar(Location start, const std::vector<eng::Vector2Int>& finishes) {
  std::vector<Location> asLocations;
  asLocations.reserve(finishes.size());
  for (eng::Vector2Int f : finishes) asLocations.emplace_back(f);
  return FindPathAstar(start, asLocations);
}

float PathFinder::getPathSquaredLen(const std::vector<GridPos>& path) {
  return SquaredLength(path, &GridPos::x, &GridPos::y);
}

float PathFinder::getPathSquaredLen(const std::vector<Location>& path) {
  return SquaredLength(path, &Location::xCoord, &Location::yCoord);
}

float PathFinder::getPathSquaredLen(const std::vector<eng::Vector2Int>& path) {
  return SquaredLength(path, &eng::Vector2Int::x, &eng::Vector2Int::y);
}

}  // namespace game
