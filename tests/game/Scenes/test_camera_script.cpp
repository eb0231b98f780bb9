// The camera rig and its interface played from an input script on a new
// forest level, as a player would: a drag and the wheel over the
// underground, the area button to the surface, a pan and a zoom there, the
// anthill tap back to the remembered underground place and zoom, a tap on a
// food store that opens the room panel and a press outside that closes it.
// A save then continues in the same area and zoom.
#include <gtest/gtest.h>
#include "SourceDir.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "engine/services/Log.h"
#include "engine/ui/CanvasSystem.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Scenes/GameScene.h"
#include "game/Scenes/Save.h"
#include "game/UserInput/InputController.h"
#include "game/UserInput/RoomPanel.h"
#include "standins/LevelStandIns.h"
#include "tests/game/Support/EngineFixture.h"
#include "tests/game/Support/ScopedDataFolder.h"

namespace scenetest {
namespace {

struct ScriptedLevel {
  eng::Engine engine;
  eng::InputSystem& input = engine.system<eng::InputSystem>();
  std::vector<std::string> info;
  int id = 0;
  ScriptedLevel() {
    engine.time().fixedDeltaTime = 0.25f;
    eng::Random::InitState(0);
    eng::ui::CanvasSystem::current().SetScreenSize({1280, 720});
    id = eng::Log::AddListener([this](eng::LogLevel, const std::string& s) { info.push_back(s); });
  }
  ~ScriptedLevel() { eng::Log::RemoveListener(id); }
  void Start() {
    game::GameScene::Register(engine, game::AddLevelStandIns);
    engine.LoadScene(game::GameScene::kName);
  }
  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& s : info) n += s == line;
    return n;
  }
  game::InputController* Rig() { return engine.FindObjectOfType<game::InputController>(); }
  eng::Camera* Cam() { return eng::Camera::main(); }
};

TEST(CameraScript, ThePlayerCrossesBothWaysOpensARoomAndASaveContinuesInTheSameArea) {
  eng::Log::SetEcho(false);
  gametest::ScopedDataFolder data;
  game::GameScene::SetChoice(game::LevelChoice{});
  float undergroundZoom = 0;
  eng::Vector3 undergroundPlace;
  {
    ScriptedLevel run;
    std::vector<std::string> errors;
    auto script =
        eng::InputScript::Load(std::string(ANT_SOURCE_DIR) + "/tests/scripts/camera_areas.input", errors);
    ASSERT_TRUE(script) << (errors.empty() ? "" : errors.front());
    run.input.PlayScript(std::move(*script));
    run.Start();
    run.engine.RunSeconds(0.45f, 1 / 60.f);
    game::InputController* rig = run.Rig();
    ASSERT_NE(rig, nullptr);
    ASSERT_TRUE(rig->isInDungeon);
    const float framed = run.Cam()->orthographicSize;

    // The wheel and the drag over the underground.
    run.engine.RunSeconds(0.75f, 1 / 60.f);
    EXPECT_TRUE(rig->isInDungeon);
    EXPECT_LT(run.Cam()->orthographicSize, framed);
    undergroundZoom = run.Cam()->orthographicSize;
    undergroundPlace = run.Cam()->transform()->position();

    // The area button: the surface at its origin with its widest zoom.
    run.engine.RunSeconds(0.4f, 1 / 60.f);
    EXPECT_FALSE(rig->isInDungeon);
    EXPECT_NEAR(run.Cam()->transform()->position().x, 0, 1e-3);
    EXPECT_NEAR(run.Cam()->transform()->position().y, 0, 1e-3);
    EXPECT_NEAR(run.Cam()->orthographicSize, rig->tuning.zoom.y, 1e-3);
    EXPECT_EQ(run.Count("Camera: FastExitForground"), 1);

    // A drag and a wheel step on the surface, inside its buffered bounds.
    run.engine.RunSeconds(0.32f, 1 / 60.f);
    const eng::Vector3 mid = run.Cam()->transform()->position();
    EXPECT_GT(mid.x, 1);  // the drag moved the camera
    EXPECT_LT(mid.y, -1);
    run.engine.RunSeconds(0.73f, 1 / 60.f);
    const eng::Vector3 p = run.Cam()->transform()->position();
    const float size = run.Cam()->orthographicSize;
    EXPECT_NEAR(size, rig->tuning.zoom.y - rig->tuning.zoomSpeedMouse, 1e-3);
    const game::CameraLimits limits = rig->Limits(size, run.Cam()->aspect());
    EXPECT_GE(p.x, limits.minPos.x);
    EXPECT_LE(p.x, limits.maxPos.x);
    EXPECT_NEAR(p.x, 0, 1e-3);  // dragged back over the anthill
    EXPECT_NEAR(p.y, 0, 1e-3);

    // The anthill tap: back to the remembered underground place and zoom.
    run.engine.RunSeconds(0.7f, 1 / 60.f);
    EXPECT_TRUE(rig->isInDungeon);
    EXPECT_NEAR(run.Cam()->orthographicSize, undergroundZoom, 0.05f);
    EXPECT_NEAR(run.Cam()->transform()->position().x, undergroundPlace.x, 0.05f);
    EXPECT_EQ(run.Count("Camera: EnterUnderground"), 2);
    undergroundZoom = run.Cam()->orthographicSize;
    // The tap on the food-and-egg room opens its panel and slows the game.
    run.engine.RunSeconds(1.4f, 1 / 60.f);
    auto* panel = run.engine.FindObjectOfType<game::RoomPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->panelShown);
    EXPECT_EQ(panel->titleIndex, 2);
    EXPECT_TRUE(panel->resourceEggs.shown && panel->resourceFood.shown);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.1f);

    // Presses beside it: the panel closes and the game runs on.
    run.engine.RunSeconds(1.0f, 1 / 60.f);
    EXPECT_TRUE(run.input.scriptFinished());
    EXPECT_FALSE(panel->panelShown);
    EXPECT_EQ(eng::Time::timeScale(), 1);
    undergroundPlace = run.Cam()->transform()->position();
    undergroundZoom = run.Cam()->orthographicSize;
    run.engine.FindObjectOfType<game::Save>()->SaveGame();
  }
  {
    // A second run continues the saved slot in the same area and zoom.
    ScriptedLevel run;
    run.Start();
    run.engine.RunSeconds(0.2f, 1 / 60.f);
    game::InputController* rig = run.Rig();
    ASSERT_NE(rig, nullptr);
    EXPECT_TRUE(rig->isInDungeon);
    EXPECT_NEAR(run.Cam()->orthographicSize, undergroundZoom, 0.05f);
    EXPECT_NEAR(run.Cam()->transform()->position().x, undergroundPlace.x, 0.05f);
    EXPECT_NEAR(run.Cam()->transform()->position().y, undergroundPlace.y, 0.05f);
  }
}

}  // namespace
}  // namespace scenetest
