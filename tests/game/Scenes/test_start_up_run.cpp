// The game from its first scene, driven by input scripts as a player would:
// preload, menu, loading and the level.
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/ui/CanvasSystem.h"
#include "tests/game/Menu/MenuFixture.h"
#include "SourceDir.h"

namespace gametest {
namespace {

using game::DifficultyLevel;
using game::World;

// Drives the game from the Preload scene with stored input scripts and checks which scene and
// level choice it ends on. The constructor sets up the fixture for the real game, Play hands a
// script to the input system, and RunUntilTheLevel loads Preload and steps frames until the level
// runs. A scripted run calls Play first, so the input is in place before the first frame, and
// calls it again after a Restart.
class StartUpRun : public MenuTest {
 protected:
  StartUpRun() {
    // The flag goes up before Restart(), so the restart already finds it set.
    realGame = true;
    Restart();
  }
  void Play(const std::string& scriptFile) {
    std::vector<std::string> errors;
    auto script = eng::InputScript::Load(std::string(ANT_SOURCE_DIR) + "/tests/scripts/" + scriptFile, errors);
    ASSERT_TRUE(script) << (errors.empty() ? "" : errors.front());
    eng::ui::CanvasSystem::current().SetScreenSize({1280, 720});
    engine->system<eng::InputSystem>().PlayScript(std::move(*script));
  }
  // From the preload scene, for up to `seconds`, until the level runs.
  void RunUntilTheLevel(float seconds) {
    engine->LoadScene("Preload");
    // Stops early once the level's scene is up, so the limit counts only for runs that stay
    // elsewhere. The exit test asks for 4 seconds and, ending on the menu, steps all 4 * 60 = 240
    // frames.
    for (int i = 0; i < static_cast<int>(seconds * 60) && Scene() != "Game"; ++i) Frames(1);
  }
};

TEST_F(StartUpRun, FreshStartGoesThroughTheMenuIntoTheForestTutorial) {
  RunUntilTheLevel(6);
  ASSERT_EQ(Scene(), "Game");
  const game::LevelChoice choice = game::GameScene::Choice();
  EXPECT_EQ(choice.world, World::Forest);
  EXPECT_EQ(choice.slot, 0);
  EXPECT_EQ(choice.difficulty, DifficultyLevel::Normal);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Tolvane initialized"));
}

TEST_F(StartUpRun, ScriptedNewGameOnForestSlotOneThenContinueBringsItBack) {
  ReturningPlayer();
  Play("menu_new_game.input");
  RunUntilTheLevel(8);
  ASSERT_EQ(Scene(), "Game");
  auto info = game::Menu::WorldInfo::Load();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->worldName, World::Forest);
  EXPECT_EQ(info->difficultyLevel, DifficultyLevel::Normal);
  EXPECT_EQ(info->worldIndex, 1);
  EXPECT_EQ(game::GameScene::Choice().slot, 1);

  // A second run: Continue takes the same slot.
  Restart();
  PointWorldInfoAt(DifficultyLevel::Normal, World::Forest, 1);
  Play("menu_continue.input");
  RunUntilTheLevel(8);
  ASSERT_EQ(Scene(), "Game");
  EXPECT_EQ(game::GameScene::Choice().slot, 1);
  EXPECT_EQ(game::GameScene::Choice().world, World::Forest);
}

TEST_F(StartUpRun, BackKeyOnTheMenuAndTheExitQuestionsButtonQuit) {
  ReturningPlayer();
  Play("menu_exit.input");
  RunUntilTheLevel(4);
  EXPECT_TRUE(engine->quitRequested());
  EXPECT_EQ(Scene(), "MainMenu");
}

}  // namespace
}  // namespace gametest
