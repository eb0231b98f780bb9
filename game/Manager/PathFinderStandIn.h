#pragma once
// Stand-in for the grid path finder until the jump point search lands: the
// same names and rules (diagonals only where both side cells are free, the
// finish may be blocked, the start counts as free, outside the grid is no
// route), answered by a plain A*. Delete once the real one is in.
#include <vector>

#include "game/Manager/CellIndex.h"

namespace game {

// An integer grid of width x height, stored row by row ([y][x]); 0 is passable.
struct PathGrid {
  int width = 0;
  int height = 0;
  std::vector<int> cells;

  PathGrid() = default;
  PathGrid(int w, int h, int fill) : width(w), height(h), cells(static_cast<std::size_t>(w) * h, fill) {}
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  int& at(int x, int y) { return cells[static_cast<std::size_t>(y) * width + x]; }
  int at(int x, int y) const { return cells[static_cast<std::size_t>(y) * width + x]; }
};

class PathFinder {
 public:
  inline static PathGrid mapArray;        // open cells
  inline static PathGrid mapArrayWorker;  // workers
  inline static PathGrid mapArrayQueen;   // the queen

  static std::vector<CellIndex> FindPathJpsVector2(CellIndex start, CellIndex finish);
  static std::vector<CellIndex> FindPathJpsVector2Worker(CellIndex start, CellIndex finish);
  static std::vector<Location> FindPathJPSQueen(Location start, Location finish);
  static std::vector<std::vector<CellIndex>> FindAllPathsJpsVector2(CellIndex start,
                                                                    const std::vector<CellIndex>& finishes);
  static float getPathSquaredLen(const std::vector<CellIndex>& path);
};

}  // namespace game
