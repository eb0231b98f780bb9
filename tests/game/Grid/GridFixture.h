#pragma once
// A small hand-drawn underground for the grid tests: the hub, the grid
// manager and one cell object per character of a picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/BuildingScripts/Cell.h"
#include "game/Manager/CellManager.h"
#include "game/Manager/ManagerReqest.h"

namespace gridtest {

using game::BuildingType;
using game::Cell;
using game::CellIndex;
using game::CellList;
namespace Cond = game::CellCondition;

// Picture rows top first (the top row is the highest y, as on screen):
// '#' stone, '.' soil, 'o' open, 'E' entrance structure.
inline int ConditionOf(char ch) {
  switch (ch) {
    case '#': return Cond::stone;
    case 'o': return Cond::open;
    case 'E': return Cond::entrance;
    default: return Cond::soil;
  }
}

class GridTest : public ::testing::Test {
 protected:
  GridTest() {
    eng::Log::SetEcho(false);
    auto* hubObject = eng::GameObject::Create("manager");
    hub = hubObject->AddComponent<game::ManagerReqest>();
    cm = eng::GameObject::Create("CellManager")->AddComponent<game::CellManager>();
    hub->cellManager = cm;
    cm->managerReqest = hub;
  }

  // Builds the picture; the entrance index gets both entry cells, itself and
  // the one below it, as the start colony lays them out.
  void Build(const std::vector<std::string>& rows, CellIndex entrance) {
    const int h = static_cast<int>(rows.size());
    const int w = static_cast<int>(rows.front().size());
    cm->CreateGrid({w, h}, [&](CellIndex c) { return ConditionOf(rows[static_cast<std::size_t>(h - 1 - c.y)][c.x]); });
    cm->enterNom = entrance;
    cm->matrixEntryNumber1 = entrance;
    cm->matrixEntryNumber2 = {entrance.x, entrance.y - 1};
  }

  // Rebuilds what a finished dig or fill rebuilds.
  void Refresh() {
    cm->CreatingNumericMatrixForAstar();
    cm->CreatingNumericMatrixForJPSForWorker();
    cm->CellRemoveIfNotConnect();
    cm->UpdateCellPathStatus();
  }

  Cell& At(int x, int y) {
    Cell* c = cm->CellAt({x, y});
    EXPECT_NE(c, nullptr) << "(" << x << ", " << y << ")";
    return *c;
  }

  eng::Engine engine;
  game::ManagerReqest* hub = nullptr;
  game::CellManager* cm = nullptr;
};

}  // namespace gridtest
