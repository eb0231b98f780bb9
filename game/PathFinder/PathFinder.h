#pragma once
// Every route through the underground grid: workers, carriers, warriors,
// tanks, defenders, the queen, distances to the entrance and underground
// enemies all ask here.
//
// The grid manager writes the three path grids below (0 passable, anything
// else blocked; indexed [y][x], so a grid's width is the cell matrix's x size)
// and may replace or rewrite them at any time; each query sees them exactly as
// they are when it runs. What the searches derive from a grid (its walkable
// bitmap and connected regions) is kept until the grid's version changes, so a
// query costs only its search, and a query for a cell that cannot be reached
// costs a few region look-ups.
//
// Rules shared by every jump point query (the names holding JPS or Jps): 8
// directions, diagonal steps only where both orthogonally adjacent cells are
// passable, Euclidean heuristic, the route may end on a blocked cell, and the
// start cell counts as passable for the query (an ant standing on an ordered
// soil cell, the queen's own cell during a check). A start or finish outside
// the grid has no route.
//
// A route is the list of its jump points, start first and finish last; two
// consecutive points lie on one straight or diagonal line. An empty route means
// there is none. Routes are compared by their squared length: the sum of
// dx * dx + dy * dy over consecutive points, which is what every choice between
// routes uses (0 for a route of zero or one point).
//
// Main thread only: the searches share their working memory.
#include <vector>

#include "engine/core/Math.h"
#include "game/PathFinder/JumpPointSearch.h"
#include "game/PathFinder/Location.h"
#include "game/PathFinder/PathGrid.h"

namespace game {

class PathFinder {
 public:
  // Open cells only.
  static PathGrid mapArray;
  // Open cells plus soil and entrance cells that carry an order.
  static PathGrid mapArrayWorker;
  // Open cells not ordered to be filled, written by the queen-route checks.
  static PathGrid mapArrayQueen;

  // One route on each grid, empty when there is none.
  static std::vector<GridPos> FindPathJPS(Location start, Location finish);
  static std::vector<GridPos> FindPathJPSWorker(Location start, Location finish);
  static std::vector<GridPos> FindPathJPSQueen(Location start, Location finish);
  // The route on mapArray if its squared length is above 0 or start equals
  // finish; otherwise empty.
  static std::vector<Location> FindPathJPSOneCell(Location start, Location finish);

  // Best of several finishes, tried in the order given: the route of smallest
  // squared length wins, the first listed among equals. A finish counts only
  // when its route has a squared length above 0 or it equals the start, so a
  // finish without a route never wins over one with a route. Empty when none
  // counts.
  static std::vector<Location> FindPathJPS(Location start, const std::vector<Location>& finishes);
  static std::vector<Location> FindPathJPS(Location start, const std::vector<eng::Vector2Int>& finishes);
  static std::vector<Location> FindPathJPSWorker(Location start, const std::vector<Location>& finishes);
  static std::vector<Location> FindPathJPSWorker(Location start, const std::vector<eng::Vector2Int>& finishes);

  // The same answers as cell indices.
  static std::vector<eng::Vector2Int> FindPathJpsVector2(eng::Vector2Int start, eng::Vector2Int finish);
  static std::vector<eng::Vector2Int> FindPathJpsVector2Worker(eng::Vector2Int start, eng::Vector2Int finish);
  static std::vector<eng::Vector2Int> FindPathJpsVector2(eng::Vector2Int start,
                                                         const std::vector<eng::Vector2Int>& finishes);
  // One route per finish on mapArray, empty ones included, sorted by ascending
  // squared length: routes that do not exist (empty, squared length 0) come
  // first, so callers skip empty routes.
  static std::vector<std::vector<eng::Vector2Int>> FindAllPathsJpsVector2(eng::Vector2Int start,
                                                                          const std::vector<eng::Vector2Int>& finishes);

  // The own A* on mapArray (cells holding 1 are never entered, the finish
  // included): every cell of a 4-connected route from start to finish, or to
  // the nearest reachable of several finishes. Empty when there is none.
  static std::vector<Location> FindPathAstar(Location start, Location finish);
  static std::vector<Location> FindPathAstar(Location start, const std::vector<Location>& finishes);
  static std::vector<Location> FindPathAstar(Location start, const std::vector<eng::Vector2Int>& finishes);

  static float getPathSquaredLen(const std::vector<GridPos>& path);
  static float getPathSquaredLen(const std::vector<Location>& path);
  static float getPathSquaredLen(const std::vector<eng::Vector2Int>& path);
};

}  // namespace game
