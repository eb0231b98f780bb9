#pragma once
// The game's own A* search, kept for the one worker check that wants every
// cell of a 4-connected route rather than jump points. Unlike the jump point
// finder it never ends a route on a blocked cell: a blocked cell costs the int
// maximum to enter, which is past COST_LIMIT, so it is never entered.
#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

#include "game/PathFinder/Location.h"

namespace game {

// A cost grid: `cells` holds the cost added when a route enters a cell,
// indexed by (x, y). Width and height are positive; reading or writing a cell
// outside raises std::invalid_argument.
class Map2D {
 public:
  // Throws std::invalid_argument when width or height is not positive.
  Map2D(int width, int height);
  virtual ~Map2D() = default;

  int width() const { return width_; }
  int height() const { return height_; }
  int GetCell(int x, int y) const;
  void SetCell(int x, int y, int cost);
  bool IsInside(Location loc) const {
    return static_cast<unsigned>(loc.xCoord) < static_cast<unsigned>(width_) &&
           static_cast<unsigned>(loc.yCoord) < static_cast<unsigned>(height_);
  }

  // Whether a route may end at loc, and the estimate from loc to the nearest
  // end (the Euclidean distance).
  virtual bool IsFinish(Location loc) const { return loc == finish; }
  virtual float RemainingCost(Location loc) const;

  Location start;
  Location finish;

 protected:
  void CheckCell(int x, int y) const;
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
  }

 private:
  int width_;
  int height_;
  std::vector<int> cells_;
};

// A cost grid with several ends; reaching any one ends the route, and the
// estimate is the distance to the nearest.
class MultiMap2D : public Map2D {
 public:
  using Map2D::Map2D;
  bool IsFinish(Location loc) const override { return finishLocations.count(loc) != 0; }
  float RemainingCost(Location loc) const override;

  std::unordered_set<Location> finishLocations;
};

struct Waypoint {
  Location loc;
  // Where this waypoint was reached from; none for the start. That waypoint is
  // closed by the time a route is read back, so it is looked up there.
  std::optional<Location> prevWaypoint;
  float prevCost = 0;       // cost from the start
  float remainingCost = 0;  // estimate to the finish
  float totalCost() const { return prevCost + remainingCost; }
};

// The waypoints of one search by cell, dense over the map (a cell holds at
// most one waypoint per set).
class VertexMap {
 public:
  VertexMap(int width, int height);
  bool Contains(Location loc) const;
  const Waypoint* Find(Location loc) const;
  void Put(const Waypoint& waypoint);
  void Erase(Location loc);
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }

 private:
  std::size_t Index(Location loc) const {
    return static_cast<std::size_t>(loc.yCoord) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(loc.xCoord);
  }
  int width_;
  std::vector<Waypoint> slots_;
  std::vector<std::uint8_t> present_;
  std::size_t count_ = 0;
};

// The state of one search; lives for that search only.
class AStarState {
 public:
  // Throws std::invalid_argument("map cannot be null") without a map.
  explicit AStarState(const Map2D* map);

  const Map2D* map;
  VertexMap closedVertex;
  VertexMap openedVertex;
};

class AStarPathfinder {
 public:
  // A route whose cost reaches this is dropped.
  static constexpr float COST_LIMIT = 1000000.0f;

  // Every cell from map->start to map->finish, 4-connected; empty when there
  // is no route or start or finish lies outside the map.
  static std::vector<Location> computePath(const Map2D* map);
  // The same, ending at the first of map->finishLocations the search takes.
  static std::vector<Location> computeMultiPath(const MultiMap2D* map);

 private:
  static std::vector<Location> Run(const Map2D* map);
};

}  // namespace game
