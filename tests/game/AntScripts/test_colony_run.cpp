// One request, end to end: a fresh forest level, eight soil cells next to the
// tunnels ordered dug in build mode, build mode left, five minutes of game
// time. The start colony's builder eggs hatch, the builders draw the digs,
// walk there and bite the cells open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/services/Log.h"
#include "standins/AntStandIns.h"
#include "game/Manager/GameDataClass.h"
#include "game/AntScripts/AntTuning.h"
#include "game/AntScripts/BuilderBase.h"
#include "standins/ServiceStandIns.h"
#include "game/BuildMode/CellManagerBuildMode.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Manager/LevelTuning.h"
#include "game/Dungeon/DungeonView.h"
#include "game/Scenes/GameScene.h"
#include "standins/LevelStandIns.h"
#include "tests/game/Support/ScopedDataFolder.h"
#include "tests/game/Support/ForestLevel.h"

namespace anttest {
namespace {

using game::AntBranch;
using game::CellIndex;
namespace Cond = game::CellCondition;

struct RunResult {
  std::vector<CellIndex> ordered;
  std::vector<int> openAfter;  // condition of each ordered cell at the end
  int excavated = 0;
  std::vector<AntBranch> builderStates;
  std::vector<int> grid;  // every cell's condition, x outer
  int errors = 0;
};

RunResult RunColony(std::uint64_t seed) {
  RunResult out;
  // A new level every run: none continues the slot an earlier run saved.
  gametest::ScopedDataFolder data;
  eng::Engine engine;
  // Nothing in this run touches anything: the contact checks of the cells'
  // pointer sensors would only cost time, so the physics steps are sparse.
  engine.time().fixedDeltaTime = 0.25f;
  eng::Log::SetEcho(false);
  const int listener = eng::Log::AddListener([&out](eng::LogLevel l, const std::string&) {
    if (l == eng::LogLevel::Error) ++out.errors;
  });
  eng::Random::InitState(seed);
  game::AntsTuning::Reset();
  game::LevelTuning::Reset();
  game::ManagerReqest& hub = gametest::StartForestLevel(engine);
  game::CellManager& cm = *hub.cellManager.get();

  // Build mode: the game pauses, the dig brush shows where it can act.
  eng::Time::setTimeScale(0);
  cm.buildMode->SwitchBuildmod(true);
  cm.buildMode->SelectionsBrush();
  // Eight candidates beside the tunnels, nearest to the entrance first.
  std::vector<std::pair<float, CellIndex>> candidates;
  for (int x = 0; x < cm.grid.widthAndHeight.x; ++x)
    for (int y = 0; y < cm.grid.widthAndHeight.y; ++y) {
      game::Cell* c = cm.grid.CellAt({x, y});
      if (!c || c->condition != Cond::soil || !game::CellManagerBuildMode::SelectionShown(*c, 0)) continue;
      bool besideTunnel = false;
      for (CellIndex d : game::CellGrid::directions)
        if (const game::Cell* n = cm.grid.CellAt(CellIndex{x, y} + d); n && n->condition == Cond::open && n->connect)
          besideTunnel = true;
      if (besideTunnel) {
        const float dx = static_cast<float>(x - cm.grid.enterNom.x), dy = static_cast<float>(y - cm.grid.enterNom.y);
        candidates.push_back({dx * dx + dy * dy, {x, y}});
      }
    }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < candidates.size() && out.ordered.size() < 8; ++i) {
    game::Cell* c = cm.grid.CellAt(candidates[i].second);
    if (!game::CellManagerBuildMode::SelectionShown(*c, 0)) continue;  // the redraw may have moved on
    c->ClickToCell();
    if (c->prescribed == game::BuildingType::digCell) out.ordered.push_back(c->NumberInTheMatrix);
  }
  EXPECT_EQ(out.ordered.size(), 8u);
  EXPECT_EQ(hub.diggingCell.size(), 8u);
  cm.buildMode->Done();
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);

  engine.RunFrames(300 * 30, 1.0f / 30);

  for (CellIndex c : out.ordered) out.openAfter.push_back(cm.grid.CellAt(c)->condition);
  if (const auto* stats = dynamic_cast<const game::GameDataClass*>(hub.services.levelStatistics.get()))
    out.excavated = stats->excavated;
  for (const auto& link : cm.workerList)
    if (const auto* b = dynamic_cast<const game::BuilderBase*>(link.get())) out.builderStates.push_back(b->state);
  for (int x = 0; x < cm.grid.widthAndHeight.x; ++x)
    for (int y = 0; y < cm.grid.widthAndHeight.y; ++y) out.grid.push_back(cm.grid.ConditionAt({x, y}));
  eng::Log::RemoveListener(listener);
  game::AntsTuning::Reset();
  game::LevelTuning::Reset();
  return out;
}

TEST(ColonyRun, EightOrderedCellsAreDugInFiveMinutes) {
  const RunResult r = RunColony(2024);
  ASSERT_EQ(r.openAfter.size(), 8u);
  for (std::size_t i = 0; i < r.openAfter.size(); ++i)
    EXPECT_EQ(r.openAfter[i], Cond::open) << "(" << r.ordered[i].x << ", " << r.ordered[i].y << ")";
  EXPECT_EQ(r.excavated, 8);
  // The start colony's two builder eggs hatched; none of them is stuck.
  ASSERT_EQ(r.builderStates.size(), 2u);
  for (AntBranch s : r.builderStates) EXPECT_NE(s, AntBranch::waitingForThePath);
  EXPECT_EQ(r.errors, 0);
}

TEST(ColonyRun, TheSameSeedDigsTheSameGrid) {
  const RunResult a = RunColony(77);
  const RunResult b = RunColony(77);
  EXPECT_EQ(a.ordered, b.ordered);
  EXPECT_EQ(a.grid, b.grid);
  EXPECT_EQ(a.builderStates, b.builderStates);
}

}  // namespace
}  // namespace anttest
