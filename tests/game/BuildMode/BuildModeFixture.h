#pragma once
// A small nest for the build-mode tests: a shaft from the entrance down into
// a block of open cells with soil around it, one open cell cut off in a
// corner, and readers of what the overlay shows on a cell.
#include <string>

#include "game/BuildMode/CellManagerBuildMode.h"
#include "tests/game/Grid/GridFixture.h"

namespace buildtest {

using game::BuildingType;
using game::Cell;
using game::CellIndex;
using game::CellList;
using game::CellManagerBuildMode;
using game::DungeonBrush;

class BuildModeTest : public gridtest::GridTest {
 protected:
  // x: 0123456789ab
  static std::vector<std::string> Nest() {
    return {"############",   // y = 9
            "#####E######",   // y = 8  the entrance (5, 8)
            "#####o######",   // y = 7
            "#....o.....#",   // y = 6  the floods start at (5, 6)
            "#.ooooooo..#",   // y = 5
            "#.ooooooo..#",   // y = 4
            "#.ooooooo..#",   // y = 3
            "#.ooooooo..#",   // y = 2
            "#.........o#",   // y = 1  (10, 1) is cut off
            "############"};  // y = 0
  }

  void BuildNest() {
    Build(Nest(), {5, 8});
    At(5, 8).isEnterCell = true;
    Refresh();
  }

  std::string First(int x, int y) { return CellManagerBuildMode::SelectionSprite(At(x, y), 0); }
  std::string Second(int x, int y) { return CellManagerBuildMode::SelectionSprite(At(x, y), 1); }
  eng::Color Tint(int x, int y) { return CellManagerBuildMode::SelectionColor(At(x, y), 0); }
  void Order(int x, int y, BuildingType kind) { At(x, y).prescribed = kind; }
  void Built(int x, int y, BuildingType kind) { At(x, y).prescribed = At(x, y).building = kind; }
};

}  // namespace buildtest
