// The tutorial as a new player meets it, from the first scene with an empty
// data folder, driven by input scripts: the scripted taps reach the
// tutorial's steps in order, and leaving it marks the road map, so the next
// start of the game opens the main menu.
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/ui/CanvasSystem.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Scenes/Save.h"
#include "game/Scenes/Training.h"
#include "tests/game/Menu/MenuFixture.h"
#include "SourceDir.h"

namespace gametest {
namespace {

class TutorialRun : public MenuTest {
 protected:
  TutorialRun() {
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
  // The level's tutorial, while the world scene runs.
  game::Training* Tutorial() const {
    auto* hub = engine->FindObjectOfType<game::ManagerReqest>();
    return hub ? dynamic_cast<game::Training*>(hub->training.component()) : nullptr;
  }
};

TEST_F(TutorialRun, ASkipAtStepThreeDeletesTheSlotAndTheNextStartOpensTheMenu) {
  Play("tutorial_skip.input");
  engine->LoadScene("Preload");
  std::vector<std::string> reports;
  for (int i = 0; i < 60 * 12; ++i) {
    Frames(1);
    if (game::Training* t = Tutorial()) reports = t->reports;
  }
  // The level is gone with the skip; its last report is in the log.
  EXPECT_EQ(reports, (std::vector<std::string>{"Done 1", "Done 2", "Done 3"}));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Tutorial Skip 3 open_shop"));
  EXPECT_EQ(Scene(), "MainMenu");
  auto road = game::Menu::RoadMap::Load();
  ASSERT_TRUE(road);
  EXPECT_TRUE(road->training);
  EXPECT_TRUE(road->language) << "the tutorial's language choice is kept";
  EXPECT_FALSE(std::filesystem::exists(game::Save::SlotFolder(game::World::Forest, game::DifficultyLevel::Normal, 0)));

  // The next start stays in the main menu.
  Restart();
  engine->LoadScene("Preload");
  Frames(60 * 6);
  EXPECT_EQ(Scene(), "MainMenu");
}

}  // namespace
}  // namespace gametest
