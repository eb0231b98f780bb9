/*
 * Checks three separate pieces of start-up: the loading bar, the reading of the menu's tuning file
 * and the scheduling of notifications. The bar tests use the menu fixture and count frames
 * exactly, because the bar follows its own curve and not the progress of the load. The other two
 * need no menu scene.
 */
#include <fstream>

#include "engine/services/Notifications.h"
#include "game/Menu/StartUp.h"
#include "tests/game/Menu/MenuFixture.h"
#include "tests/support/TempFolder.h"

namespace gametest {
namespace {

using eng::LogLevel;

TEST_F(MenuTest, LoadingBarRunsOnItsOwnCurveAndLetsTheLevelInAtOneHundred) {
  engine->LoadScene("Loading");
  Frames(1);  // the scene is built
  game::LoadScen* load = engine->FindObjectOfType<game::LoadScen>();
  ASSERT_NE(load, nullptr);
  EXPECT_EQ(load->sceneName, "Game");
  Frames(1);
  EXPECT_EQ(load->progressText->text(), "5%");
  // With the frame above this makes 113 frames of the bar, one short of full.
  Frames(112);
  EXPECT_LE(load->value(), 99.0f);
  EXPECT_NE(load->progressText->text(), "100%");
  // A copy of the shared pointer, because the loading scene and its bar are gone once the level
  // has been let in.
  std::shared_ptr<eng::AsyncOperation> op = load->level;
  EXPECT_FALSE(op->allowSceneActivation);
  Frames(1);  // the bar's 114th frame lets the waiting level in at once
  EXPECT_TRUE(op->allowSceneActivation);
  EXPECT_EQ(Scene(), "Game");
  EXPECT_NE(Find("LevelMarker"), nullptr);
}

TEST_F(MenuTest, LoadingBarHoldsAtOneHundredWhileTheLoadIsUnfinished) {
  // Builds the bar by hand, without the Loading scene, so that its load can be swapped.
  eng::GameObject* go = eng::GameObject::Create("Loader");
  auto* load = go->AddComponent<game::LoadScen>();
  load->sceneName = "Game";
  load->progressText = eng::ui::CreateUIObject("Progress")->AddComponent<eng::ui::Text>();
  Frames(1);
  // A load that is still under way when the bar is full.
  std::shared_ptr<eng::AsyncOperation> engineLoad = load->level;
  // Nothing ever finishes this operation. The swap must come before the bar is full, otherwise the
  // bar would let the engine's own load in.
  load->level = std::make_shared<eng::AsyncOperation>();
  // One frame before and 113 now make the 114 that fill the bar.
  Frames(113);
  EXPECT_EQ(load->progressText->text(), "100%");
  EXPECT_TRUE(load->level->allowSceneActivation);
  // Half a second more must neither push the value past 100 nor change the scene.
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    EXPECT_EQ(load->progressText->text(), "100%");
    EXPECT_EQ(load->value(), 100.0f);
  }
  EXPECT_NE(Scene(), "Game");
  // The engine's load was never given leave to activate, since the bar opened the replacement
  // instead.
  EXPECT_FALSE(engineLoad->isDone());
}

TEST(MenuTuningTest, ABadValueIsRefusedByNameAndItsDefaultStays) {
  eng::LogCapture log;
  const std::string path = (testsupport::ProcessTempFolder().path() / "antmenu-tuning.json").string();
  // The stream is a temporary and closes at the end of the statement, so the file is complete
  // before it is read.
  std::ofstream(path) << R"({"ScrallRectLocationWinValue": [0, 0.5], "sceneName": "Game",
                             "grassCountKoff": [0, 0.5, 1, 9], "scrollSpeed": 4})";
  const game::MenuTuning t = game::MenuTuning::Read(path);
  const game::MenuTuning defaults;
  // Entries are judged one by one: two fall back to their defaults while scrollSpeed from the same
  // file is taken.
  EXPECT_EQ(t.ScrallRectLocationWinValue, defaults.ScrallRectLocationWinValue);
  EXPECT_EQ(t.grassCountKoff, defaults.grassCountKoff);
  EXPECT_EQ(t.scrollSpeed, 4);
  EXPECT_TRUE(log.Contains(LogLevel::Error, path + ": ScrallRectLocationWinValue"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, path + ": grassCountKoff"));
  std::filesystem::remove(path);
  // The shipped file reads without a complaint.
  log.Clear();
  const game::MenuTuning shipped = game::MenuTuning::Read(game::MenuTuning::Path());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(shipped.maps.size(), 6u);
  EXPECT_EQ(shipped.ScrallRectLocationWinValue.size(), 8u);
}

TEST(NotificationHandlerTest, TwoNotificationsRegisterTheChannelOnce) {
  eng::Engine engine;
  // Channels and scheduled notifications are static and outlive the engine, so they are cleared
  // before and after.
  eng::Notifications::Reset();
  auto* handler = eng::GameObject::Create("Notifications")->AddComponent<game::AndroidNotificationHandler>();
  handler->Title = "Amber";
  const eng::LocalTime at = eng::Clock::LocalNow() + std::chrono::hours(24);
  handler->ScheduleNotification(at, "game_logo", "game_logo");
  handler->ScheduleNotification(at, "game_logo", "game_logo");
  ASSERT_EQ(eng::Notifications::channels().size(), 1u);
  EXPECT_EQ(eng::Notifications::channels()[0].name, "Default Channel");
  EXPECT_EQ(eng::Notifications::channels()[0].importance, 3);
  // Both calls schedule a notification; only the channel is shared between them.
  ASSERT_EQ(eng::Notifications::scheduled().size(), 2u);
  EXPECT_EQ(eng::Notifications::scheduled()[1].channelId, "notification_channel");
  EXPECT_EQ(eng::Notifications::scheduled()[1].title, "Amber");
  eng::Notifications::Reset();
}

}  // namespace
}  // namespace gametest
