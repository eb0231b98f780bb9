#pragma once
// A small hand-drawn underground for the grid tests: the hub, the grid
// manager and one cell object per character of a picture.
#include <string>
#include <vector>

#include "tests/game/Support/EngineFixture.h"

namespace gridtest {

using game::BuildingType;
using game::Cell;
using game::CellIndex;
using game::CellList;
using gametest::ConditionOf;
namespace Cond = game::CellCondition;

class GridTest : public gametest::UndergroundTest {
 protected:
  GridTest() { CreateHubAndGrid(); }

  void Build(const std::vector<std::string>& rows, CellIndex entrance) { DrawGrid(rows, entrance); }

  // The entrance shaft most grid tests start from: the entrance structure at
  // (3, h - 2), a two-cell tunnel below it, then the given rows over a floor
  // of stone.
  void BuildBelowShaft(const std::vector<std::string>& below) {
    std::vector<std::string> rows{"#######", "##EEE##", "##EEE##", "###o###", "###o###"};
    rows.insert(rows.end(), below.begin(), below.end());
    rows.push_back("#######");
    Build(rows, {3, static_cast<int>(rows.size()) - 2});
  }
};

}  // namespace gridtest
