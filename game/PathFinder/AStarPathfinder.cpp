/*
 * Finds a 4-connected route across a grid of entry costs with A*. Both public entry points reject
 * a null map, return an empty route when there is no usable end, and share one search loop. That
 * loop asks the map through virtual calls whether a cell ends the route and how far the nearest
 * end is, so one end or several need no separate code. Waypoints move from the opened set to the
 * closed set, and the route is read back through the closed ones.
 */
#include "game/PathFinder/AStarPathfinder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace game {

namespace {

float Distance(Location a, Location b) {
  const float dx = static_cast<float>(a.xCoord - b.xCoord);
  const float dy = static_cast<float>(a.yCoord - b.yCoord);
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

// ----------------------------------------------------------------------- Map2D

Map2D::Map2D(int width, int height) : width_(width), height_(height) {
  if (width <= 0 || height <= 0) {
    throw std::invalid_argument("width and height must be positive values; got " + std::to_string(width) + "x" +
                                std::to_string(height));
  }
  // Widening each factor before multiplying keeps a large grid from overflowing int.
  cells_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  start = Location(0, height / 2);
  finish = Location(width - 1, height / 2);
}

// Without this check a bad x could land in another row: at width 5, (5, 0) and (0, 1) both give
// index 5.
void Map2D::CheckCell(int x, int y) const {
  if (x < 0 || x >= width_) {
    throw std::invalid_argument("x must be in range [0, " + std::to_string(width_) + "), got " + std::to_string(x));
  }
  if (y < 0 || y >= height_) {
    throw std::invalid_argument("y must be in range [0, " + std::to_string(height_) + "), got " + std::to_string(y));
  }
}

int Map2D::GetCell(int x, int y) const {
  CheckCell(x, y);
  return cells_[Index(x, y)];
}

void Map2D::SetCell(int x, int y, int cost) {
  CheckCell(x, y);
  cells_[Index(x, y)] = cost;
}

float Map2D::RemainingCost(Location loc) const { return Distance(loc, finish); }

float MultiMap2D::RemainingCost(Location loc) const {
  float best = std::numeric_limits<float>::infinity();
  // With no finish locations the estimate stays infinite.
  for (Location f : finishLocations) best = std::min(best, Distance(loc, f));
  return best;
}

// ------------------------------------------------------------------- VertexMap

VertexMap::VertexMap(int width, int height) : width_(width) {
  const std::size_t cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  slots_.resize(cells);
  present_.assign(cells, 0);
}

// No bounds test here or in the other lookups, so callers must pass a cell inside the map.
bool VertexMap::Contains(Location loc) const { return present_[Index(loc)] != 0; }

const Waypoint* VertexMap::Find(Location loc) const {
  const std::size_t i = Index(loc);
  return present_[i] ? &slots_[i] : nullptr;
}

void VertexMap::Put(const Waypoint& waypoint) {
  const std::size_t i = Index(waypoint.loc);
  if (!present_[i]) ++count_;
  present_[i] = 1;
  slots_[i] = waypoint;
}

void VertexMap::Erase(Location loc) {
  const std::size_t i = Index(loc);
  if (present_[i]) --count_;
  // The slot keeps its old waypoint; only the flag decides whether it counts.
  present_[i] = 0;
}

// ------------------------------------------------------------------ AStarState

namespace {
const Map2D& RequireMap(const Map2D* map) {
  if (map == nullptr) throw std::invalid_argument("map cannot be null");
  return *map;
}
}  // namespace

// The null check sits in the initializers because the sets need the map's size before the body
// runs. closedVertex is declared first, so its check precedes the plain dereferences for
// openedVertex.
AStarState::AStarState(const Map2D* map_)
    : map(map_),
      closedVertex(RequireMap(map_).width(), RequireMap(map_).height()),
      openedVertex(map_->width(), map_->height()) {}

// ------------------------------------------------------------- AStarPathfinder

std::vector<Location> AStarPathfinder::computePath(const Map2D* map) {
  RequireMap(map);
  if (!map->IsInside(map->finish)) return {};
  return Run(map);
}

std::vector<Location> AStarPathfinder::computeMultiPath(const MultiMap2D* map) {
  RequireMap(map);
  if (map->finishLocations.empty()) return {};
  return Run(map);
}

std::vector<Location> AStarPathfinder::Run(const Map2D* map) {
  if (!map->IsInside(map->start)) return {};
  AStarState state(map);
  // The open set is kept in a heap beside openedVertex; an entry whose cost no
  // longer matches its waypoint has been superseded and is skipped.
  struct Entry {
    float total;
    float prevCost;
    Location loc;
  };
  // The standard heap keeps its largest element on top, so the reversed comparison brings out the
  // lowest total.
  auto later = [](const Entry& a, const Entry& b) { return a.total > b.total; };
  std::vector<Entry> heap;

  Waypoint first;
  first.loc = map->start;
  first.prevCost = 0;
  first.remainingCost = map->RemainingCost(map->start);
  state.openedVertex.Put(first);
  heap.push_back({first.totalCost(), 0, first.loc});

  static constexpr Location kSteps[4] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}};
  while (!heap.empty()) {
    std::pop_heap(heap.begin(), heap.end(), later);
    const Entry top = heap.back();
    heap.pop_back();
    const Waypoint* open = state.openedVertex.Find(top.loc);
    // If a cell is queued at cost 5 and then at 3, the 3 comes out first and leaves the opened
    // set, so the 5 finds nothing here.
    if (open == nullptr || open->prevCost != top.prevCost) continue;
    const Waypoint current = *open;

    for (Location step : kSteps) {
      const Location next = current.loc + step;
      if (!map->IsInside(next) || state.closedVertex.Contains(next)) continue;
      // Entering a cell of cost 4 adds 5; the start's own cost is never counted. With non-negative
      // costs a step adds at least its length, so the straight-line estimate never exceeds the
      // real cost and closed cells need no reopening. Converting before adding avoids int
      // overflow.
      const float prevCost = current.prevCost + 1.0f + static_cast<float>(map->GetCell(next.xCoord, next.yCoord));
      if (prevCost >= COST_LIMIT) continue;
      const Waypoint* known = state.openedVertex.Find(next);
      // On equal cost the earlier predecessor stays, so the order of kSteps can decide between
      // ties.
      if (known != nullptr && known->prevCost <= prevCost) continue;
      Waypoint w;
      w.loc = next;
      w.prevWaypoint = current.loc;
      w.prevCost = prevCost;
      w.remainingCost = map->RemainingCost(next);
      state.openedVertex.Put(w);
      heap.push_back({w.totalCost(), w.prevCost, next});
      std::push_heap(heap.begin(), heap.end(), later);
    }
    state.openedVertex.Erase(current.loc);
    state.closedVertex.Put(current);

    // Tested when a cell is taken, not when it is first found, since a cheaper way to it may still
    // be queued.
    if (map->IsFinish(current.loc)) {
      std::vector<Location> route;
      // The start has no predecessor, which ends the walk; a start that is also a finish yields a
      // single cell.
      for (const Waypoint* w = &current; w != nullptr;
           w = w->prevWaypoint ? state.closedVertex.Find(*w->prevWaypoint) : nullptr) {
        route.push_back(w->loc);
      }
      std::reverse(route.begin(), route.end());
      return route;
    }
  }
  return {};
}

}  // namespace game
