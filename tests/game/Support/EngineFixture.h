#pragma once
// What the game tests set up again and again: the error lines logged while a
// test runs, and a small underground with the hub and the grid manager over a
// hand-drawn picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/BuildMode/BuildModeTuning.h"
#include "game/BuildMode/CellManagerBuildMode.h"
#include "game/Grid/Cell.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/LevelTuning.h"
#include "game/Manager/ManagerReqest.h"

namespace gametest {

// The error lines logged while it lives, into its own lines or the given
// list; stderr stays quiet meanwhile.
struct Errors {
  std::vector<std::string> lines;
  int id;
  Errors() : Errors(&lines) {}
  explicit Errors(std::vector<std::string>* into) {
    eng::Log::SetEcho(false);
    id = eng::Log::AddListener([into](eng::LogLevel l, const std::string& s) {
      if (l == eng::LogLevel::Error) into->push_back(s);
    });
  }
  ~Errors() {
    eng::Log::RemoveListener(id);
    eng::Log::SetEcho(true);
  }
  Errors(const Errors&) = delete;
  Errors& operator=(const Errors&) = delete;

  bool Has(const std::string& part) const {
    for (const auto& e : lines)
      if (e.find(part) != std::string::npos) return true;
    return false;
  }
};

// Picture rows top first (the top row is the highest y, as on screen):
// '#' stone, '.' soil, 'o' open, 'E' entrance structure.
inline int ConditionOf(char ch) {
  namespace Cond = game::CellCondition;
  switch (ch) {
    case '#': return Cond::stone;
    case 'o': return Cond::open;
    case 'E': return Cond::entrance;
    default: return Cond::soil;
  }
}

// The hub and the grid manager with its stock and build mode, linked to each
// other, over a picture. A fixture creates them with CreateHubAndGrid when its
// services and tuning are in place.
class UndergroundTest : public ::testing::Test {
 protected:
  UndergroundTest() { eng::Log::SetEcho(false); }

  void CreateHubAndGrid() {
    hub = eng::GameObject::Create("manager")->AddComponent<game::ManagerReqest>();
    cm = game::CellManager::Create("CellManager", game::LevelTuning::Current().grid);
    game::CellManagerBuildMode::AddTo(*cm, game::BuildModeTuning::Current());
    hub->cellManager = cm;
    hub->stock = cm->stock;
    cm->managerReqest = hub;
    cm->stock->managerReqest = hub;
  }

  // Lays the picture out; the entrance index gets both entry cells, itself
  // and the one below it, as the start colony lays them out.
  void DrawGrid(const std::vector<std::string>& rows, game::CellIndex entrance) {
    const int h = static_cast<int>(rows.size());
    const int w = static_cast<int>(rows.front().size());
    cm->grid.CreateGrid(
        {w, h}, [&](game::CellIndex c) { return ConditionOf(rows[static_cast<std::size_t>(h - 1 - c.y)][c.x]); });
    cm->grid.enterNom = entrance;
    cm->grid.matrixEntryNumber1 = entrance;
    cm->grid.matrixEntryNumber2 = {entrance.x, entrance.y - 1};
  }

  // Rebuilds what a finished dig or fill rebuilds.
  void Refresh() {
    cm->grid.CreatingNumericMatrixForAstar();
    cm->grid.CreatingNumericMatrixForJPSForWorker();
    cm->grid.CellRemoveIfNotConnect();
    cm->grid.UpdateCellPathStatus();
  }

  game::Cell& At(int x, int y) {
    game::Cell* c = cm->grid.CellAt({x, y});
    EXPECT_NE(c, nullptr) << "(" << x << ", " << y << ")";
    return *c;
  }

  void Frames(int n, float dt = 1.0f / 60) { engine.RunFrames(n, dt); }

  eng::Engine engine;
  game::ManagerReqest* hub = nullptr;
  game::CellManager* cm = nullptr;
};

}  // namespace gametest
