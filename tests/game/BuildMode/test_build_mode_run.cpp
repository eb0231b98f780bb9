// Build mode played from an input script on a new forest level, as a player
// would: the build button, a drag of the dig brush over five soil cells
// beside the entrance shaft, the done button.
#include <gtest/gtest.h>
#include "SourceDir.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/services/Log.h"
#include "engine/ui/CanvasSystem.h"
#include "game/BuildMode/BuildModePanel.h"
#include "game/BuildMode/CellManagerBuildMode.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Scenes/GameScene.h"
#include "standins/LevelStandIns.h"

namespace buildtest {
namespace {

using game::CellIndex;

TEST(BuildModeRun, TheScriptedDragOrdersFiveDigsAndTheGameRunsOn) {
  eng::Log::SetEcho(false);
  eng::Engine engine;
  // The cells' sensors meet nothing in this run; sparse physics steps keep it quick.
  engine.time().fixedDeltaTime = 0.25f;
  auto& input = engine.system<eng::InputSystem>();
  eng::Random::InitState(0);
  eng::ui::CanvasSystem::current().SetScreenSize({1280, 720});
  std::vector<std::string> errors;
  auto script = eng::InputScript::Load(std::string(ANT_SOURCE_DIR) + "/tests/scripts/build_mode_dig.input", errors);
  ASSERT_TRUE(script) << (errors.empty() ? "" : errors.front());
  input.PlayScript(std::move(*script));
  game::GameScene::Register(engine, game::AddLevelStandIns);
  game::GameScene::SetChoice(game::LevelChoice{});
  engine.LoadScene(game::GameScene::kName);

  // Up to the drag's release: build mode is open and paused.
  engine.RunSeconds(1.1f, 1 / 60.f);
  auto* cm = engine.FindObjectOfType<game::CellManager>();
  ASSERT_NE(cm, nullptr);
  EXPECT_TRUE(cm->buildMode->buildingMod);
  EXPECT_EQ(eng::Time::timeScale(), 0);
  const std::vector<CellIndex> dug{{21, 27}, {21, 26}, {21, 25}, {21, 24}, {20, 24}};
  EXPECT_EQ(cm->Hub()->diggingCell, dug);

  // Past done.
  engine.RunSeconds(0.6f, 1 / 60.f);
  EXPECT_FALSE(cm->buildMode->buildingMod);
  EXPECT_EQ(eng::Time::timeScale(), 1);
  EXPECT_TRUE(input.scriptFinished());
  for (CellIndex c : dug) EXPECT_EQ(cm->grid.CellAt(c)->prescribed, game::BuildingType::digCell) << c.x << "," << c.y;
  EXPECT_EQ(cm->Hub()->diggingCell, dug);
  const double before = engine.time().time;
  engine.RunFrames(30, 1 / 60.f);
  EXPECT_NEAR(engine.time().time - before, 0.5, 1e-3);
}

}  // namespace
}  // namespace buildtest
