// The scene controller: scene changes, the view switches and the anthill tap.
#include <unistd.h>

#include <filesystem>

#include "game/DataBank/DataClases/Progress.h"
#include "game/DataBank/PersistentData.h"
#include "tests/game/BuildMode/BuildSceneFixture.h"

namespace buildtest {
namespace {

// Exercises scene changes, time scale and view switches on the build-mode fixture, reading results
// from the engine, the hub, the camera and the services' save counter. Each test gets a fresh
// temporary folder as persistent data path, so a progress file exists only when the test itself
// writes one. Scenes are registered with empty builders, and the tests run a frame between asking
// for a scene and reading the active scene's name.
class SceneController : public BuildScene {
 protected:
  void SetUp() override {
    BuildScene::SetUp();
    // mkdtemp replaces the six X's in place, so it needs a writable string, and root can be taken
    // only after the call.
    std::string tmpl = (std::filesystem::temp_directory_path() / "antscene-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    root = tmpl;
    game::DataBank::SetPersistentDataPath(root.string());
    std::filesystem::create_directories(root / "[menu]");
    engine.RegisterScene("MainMenu", 1, [] {});
    engine.RegisterScene("Game", 2, [] {});
    PointerOffTheInterface();
  }
  void TearDown() override {
    std::error_code ec;
    // The error code overload keeps a failed removal from throwing, so the base tear down still
    // runs.
    std::filesystem::remove_all(root, ec);
    BuildScene::TearDown();
  }
  std::filesystem::path root;
};

TEST_F(SceneController, RunsAtSixtyFramesASecond) {
  eng::Time::setTargetFrameRate(30);
  // The rate is first set to 30, so the 60 can come only from adding this second controller.
  eng::GameObject::Create("Other")->AddComponent<game::Manager>();
  EXPECT_EQ(eng::Time::targetFrameRate(), 60);
}

TEST_F(SceneController, LeavingAFinishedLevelWithoutProgressFileLoadsTheMenuAndWritesNothing) {
  manager->StartNextLevel();
  EXPECT_TRUE(hub->isSceneChanging);
  EXPECT_EQ(services->saves, 1);  // the early autosave: the countdown is below its minimum
  Frame();
  EXPECT_EQ(engine.activeSceneName(), "MainMenu");
  EXPECT_FALSE(std::filesystem::exists(root / "[menu]" / "Progress.json"));
}

TEST_F(SceneController, LeavingAFinishedLevelAsksTheMenuToOpenTheWorldMap) {
  game::Menu::Progress progress;
  // The 3 is a marker: it must survive, which shows that the flag is added to the stored progress
  // and not written over it with defaults.
  progress.attemptEndlessMod = 3;
  progress.Save();
  manager->StartNextLevel();
  auto back = game::Menu::Progress::Load();
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->openChuseLevel);
  EXPECT_EQ(back->attemptEndlessMod, 3);
}

TEST_F(SceneController, OnTheTundraTheBlizzardSoundGoesAlongToTheMenu) {
  services->world = game::World::Tundra;
  auto* blizzard = eng::GameObject::Create("Blizzard")->AddComponent<eng::AudioSource>();
  sound.sfx->blizzardSource = blizzard;
  manager->StartNextLevel();
  EXPECT_EQ(blizzard->transform()->parent(), sound.sfx->transform());
}

TEST_F(SceneController, OnlyTheSavingSceneChangeSaves) {
  // The first request marks the scene as changing but leaves the count at 0. A second request is
  // still accepted: it saves once, and its MainMenu wins over the earlier Game.
  manager->SetLoadLevelHard("Game");
  EXPECT_EQ(services->saves, 0);
  EXPECT_TRUE(hub->isSceneChanging);
  manager->SetLoadLevel("MainMenu");
  EXPECT_EQ(services->saves, 1);
  Frame();
  EXPECT_EQ(engine.activeSceneName(), "MainMenu");
}

TEST_F(SceneController, ResumingInBuildModeKeepsTheGamePaused) {
  Open();
  manager->Set_1_Timescale();
  EXPECT_EQ(eng::Time::timeScale(), 0);
  // Unlike Set_1_Timescale, these two setters take effect in build mode as well.
  manager->TimeScale10procent();
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.1f);
  manager->SetHardTimeScale(3);
  EXPECT_EQ(eng::Time::timeScale(), 3);
}

TEST_F(SceneController, TheSetUpKeepsTheControllerPausedWhileTheGridIsInBuildMode) {
  engine.Step(1.0f / 60);
  cm->buildMode->buildingMod = true;
  manager->Set_1_Timescale();
  EXPECT_EQ(eng::Time::timeScale(), 0);
  cm->buildMode->buildingMod = false;
  manager->Set_1_Timescale();
  EXPECT_EQ(eng::Time::timeScale(), 1);
}

TEST_F(SceneController, TheAnthillTapSwitchesTheViewOnlyWhenTheCameraStayed) {
  struct Case {
    eng::Vector2 moved;
    bool switches;
  };
  // The limit is below 1 on each axis, not on the distance: (0.5, 0.9) is about 1.03 long and
  // still switches, while exactly 1.0 on one axis does not. The -1.2 shows that the sign doesn't
  // matter.
  for (const Case c : {Case{{0.5f, 0.9f}, true}, Case{{1.0f, 0}, false}, Case{{0, -1.2f}, false}}) {
    const bool before = input->isInDungeon;
    const eng::Vector3 at = camera->transform()->position();
    input->cameraStartPos = at;
    camera->transform()->setPosition({at.x + c.moved.x, at.y + c.moved.y, at.z});
    manager->MouseDown();
    EXPECT_EQ(input->isInDungeon != before, c.switches) << c.moved.x << "," << c.moved.y;
  }
}

TEST_F(SceneController, AnAnthillTapShowsTheViewFrameWithViewMode) {
  auto* frame = eng::GameObject::Create("ViewFrame");
  cm->buildMode->vievFrame = frame;
  cm->buildMode->viewBool = true;
  ASSERT_TRUE(input->isInDungeon);  // the camera starts over the grid
  input->ExitDungeonMode();
  // Taken after leaving the dungeon view, so that the tap compares the camera with where it stands
  // now and sees no movement.
  input->cameraStartPos = camera->transform()->position();
  manager->MouseDown();
  EXPECT_TRUE(input->isInDungeon);
  EXPECT_TRUE(frame->activeSelf());
  EXPECT_EQ(ear.Count("Switch Button"), 1);
  cm->buildMode->viewBool = false;
  manager->Buttn();
  EXPECT_FALSE(input->isInDungeon);
  EXPECT_FALSE(frame->activeSelf());
}

TEST_F(SceneController, TheViewSwitchesMoveTheCameraBetweenTheViews) {
  camera->transform()->setPosition({0, 0, -10});
  input->isInDungeon = false;
  manager->Buttn();
  EXPECT_TRUE(input->isInDungeon);
  EXPECT_GT(camera->transform()->position().x, 100);
  manager->ButtnExitDange();
  EXPECT_FALSE(input->isInDungeon);
  // Leaving brings the camera back to exactly the place it had before the switch.
  EXPECT_EQ(camera->transform()->position(), (eng::Vector3{0, 0, -10}));
  EXPECT_EQ(ear.Count("Switch Button"), 1);
}

}  // namespace
}  // namespace buildtest
