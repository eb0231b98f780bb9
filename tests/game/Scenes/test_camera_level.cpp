// The camera rig in a started level: the wheel over the underground, the
// area button to the surface and the anthill tap back, and a saved level
// continuing in the same area and zoom.
#include "tests/game/Scenes/SaveFixture.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/Scenes/Manager.h"
#include "game/UserInput/InputController.h"
#include "tests/game/Support/ScopedDataFolder.h"

namespace savetest {
namespace {

class CameraLevel : public SaveTest {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Step(1 / 60.f);
  }
  eng::Camera* Cam() const { return eng::Camera::main(); }
  game::InputController* Rig() const { return engine->FindObjectOfType<game::InputController>(); }
};

TEST_F(CameraLevel, TheAreasSwapByButtonAndAnthillAndASavedLevelContinuesInItsArea) {
  gametest::ScopedDataFolder data;
  ASSERT_TRUE(Start(Choice(game::World::Forest)));
  Frames(2);
  game::InputController* rig = Rig();
  ASSERT_NE(rig, nullptr);
  EXPECT_TRUE(rig->isInDungeon) << "a new level opens over the grid";
  EXPECT_EQ(rig->enterUndergroundCount, 1);

  // The wheel over the underground: one step closer.
  const float before = Cam()->orthographicSize;
  eng::Input::system().QueueMouseMove({640, 360});
  eng::Input::system().QueueWheel({0, 1});
  Frames(1);
  const float zoomed = Cam()->orthographicSize;
  EXPECT_LT(zoomed, before);
  const eng::Vector3 underground = Cam()->transform()->position();

  // The area button: the surface at its origin and its own zoom.
  auto* manager = engine->FindObjectOfType<game::Manager>();
  ASSERT_NE(manager, nullptr);
  manager->ButtnExitDange();
  EXPECT_FALSE(rig->isInDungeon);
  EXPECT_FLOAT_EQ(Cam()->transform()->position().x, 0);
  EXPECT_FLOAT_EQ(Cam()->transform()->position().y, 0);
  EXPECT_FLOAT_EQ(Cam()->orthographicSize, rig->tuning.zoom.y);
  Frames(1);
  EXPECT_EQ(rig->exitForegroundCount, 1);

  // The anthill tap: back to the remembered underground place and zoom.
  rig->cameraStartPos = Cam()->transform()->position();
  manager->MouseDown();
  EXPECT_TRUE(rig->isInDungeon);
  EXPECT_NEAR(Cam()->transform()->position().x, underground.x, 1e-3);
  EXPECT_NEAR(Cam()->orthographicSize, zoomed, 1e-3);
  Frames(1);
  EXPECT_EQ(rig->enterUndergroundCount, 2);

  // Saved on the surface at a closer zoom, the level continues there.
  manager->ButtnExitDange();
  rig->SetCameraZoomLevel(8);
  Frames(1);
  save->SaveGame();
  ASSERT_TRUE(Start(Choice(game::World::Forest)));
  Frames(2);
  EXPECT_FALSE(Rig()->isInDungeon);
  EXPECT_NEAR(Cam()->orthographicSize, 8, 0.05f);
  EXPECT_NEAR(Rig()->dungeonZoomMemory, zoomed, 1e-3);
}

}  // namespace
}  // namespace savetest
