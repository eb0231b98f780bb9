#pragma once
// Every route through the underground grid: workers, carriers, warriors,
// tanks, defenders, the queen, distances to the entrance and underground
// enemies all ask here.
//
// Each level's grid owns one path finder: the three path grids below and the
// searches' working memory are its own, so two levels never see each other's
// grids. The grid writes the path grids (0 passable, anything else blocked;
// indexed [y][x], so a grid's width is the cell matrix's x size) and may
// replace or rewrite them at any time; each query sees them exactly as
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
// Main thread only: the searches of one path finder share its working memory.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "game/PathFinder/AStarPathfinder.h"
#include "game/PathFinder/JumpPointSearch.h"
#include "game/PathFinder/Location.h"
#include "game/PathFinder/PathGrid.h"

namespace game {

class PathFinder {
 public:
  // Open cells only.
  PathGrid mapArray;
  // Open cells plus soil and entrance cells that carry an order.
  PathGrid mapArrayWorker;
  // Open cells not ordered to be filled, written by the queen-route checks.
  PathGrid mapArrayQueen;

  // One route on each grid, empty when there is none.
  std::vector<GridPos> FindPathJPS(Location start, Location finish);
  std::vector<GridPos> FindPathJPSWorker(Location start, Location finish);
  std::vector<GridPos> FindPathJPSQueen(Location start, Location finish);
  // The route on mapArray if its squared length is above 0 or start equals
  // finish; otherwise empty.
  std::vector<Location> FindPathJPSOneCell(Location start, Location finish);

  // Best of several finishes, tried in the order given: the route of smallest
  // squared length wins, the first listed among equals. A finish counts only
  // when its route has a squared length above 0 or it equals the start, so a
  // finish without a route never wins over one with a route. Empty when none
  // counts.
  std::vector<Location> FindPathJPS(Location start, const std::vector<Location>& finishes);
  std::vector<Location> FindPathJPS(Location start, const std::vector<eng::Vector2Int>& finishes);
  std::vector<Location> FindPathJPSWorker(Location start, const std::vector<Location>& finishes);
  std::vector<Location> FindPathJPSWorker(Location start, const std::vector<eng::Vector2Int>& finishes);

  // The same answers as cell indices.
  std::vector<eng::Vector2Int> FindPathJpsVector2(eng::Vector2Int start, eng::Vector2Int finish);
  std::vector<eng::Vector2Int> FindPathJpsVector2Worker(eng::Vector2Int start, eng::Vector2Int finish);
  std::vector<eng::Vector2Int> FindPathJpsVector2(eng::Vector2Int start, const std::vector<eng::Vector2Int>& finishes);
  // One route per finish on mapArray, empty ones included, sorted by ascending
  // squared length: routes that do not exist (empty, squared length 0) come
  // first, so callers skip empty routes.
  std::vector<std::vector<eng::Vector2Int>> FindAllPathsJpsVector2(eng::Vector2Int start,
                                                                   const std::vector<eng::Vector2Int>& finishes);

  // The own A* on mapArray (cells holding 1 are never entered, the finish
  // included): every cell of a 4-connected route from start to finish, or to
  // the nearest reachable of several finishes. Empty when there is none.
  std::vector<Location> FindPathAstar(Location start, Location finish);
  std::vector<Location> FindPathAstar(Location start, const std::vector<Location>& finishes);
  std::vector<Location> FindPathAstar(Location start, const std::vector<eng::Vector2Int>& finishes);

  static float getPathSquaredLen(const std::vector<GridPos>& path);
  static float getPathSquaredLen(const std::vector<Location>& path);
  static float getPathSquaredLen(const std::vector<eng::Vector2Int>& path);

 private:
  // The walkable bitmap of one path grid, rebuilt when the grid's version moves.
  struct SearchGrid {
    WalkableGrid grid;
    std::uint64_t version = 0;  // grids never report 0
    WalkableGrid& Of(const PathGrid& source);
  };

  // The route itself, in the finder's working buffer.
  const std::vector<GridPos>& Route(SearchGrid& cells, const PathGrid& source, GridPos start, GridPos finish);
  template <class Finish>
  std::vector<GridPos> BestOfSeveral(SearchGrid& cells, const PathGrid& source, GridPos start,
                                     const std::vector<Finish>& finishes);
  // The own A* reads mapArray as a cost map, kept while mapArray keeps its version.
  MultiMap2D* AStarMap();

  SearchGrid openCells_, workerCells_, queenCells_;
  JumpPointFinder finder_;
  std::vector<GridPos> scratch_;
  std::optional<MultiMap2D> astarMap_;
  std::uint64_t astarVersion_ = 0;
};

}  // namespace game
