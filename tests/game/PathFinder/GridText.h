#pragma once
// Small grids written as text for the path finder tests: one string per row,
// the first string is row y = 0; '.' is passable (0), any other character
// blocked (1).
#include <string>
#include <vector>

#include "game/PathFinder/PathGrid.h"

namespace game::test {

inline PathGrid GridFromText(const std::vector<std::string>& rows) {
  const int height = static_cast<int>(rows.size());
  const int width = height > 0 ? static_cast<int>(rows[0].size()) : 0;
  PathGrid grid(height, width, 1);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      grid.Set(y, x, rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '.' ? 0 : 1);
  }
  return grid;
}

}  // namespace game::test
