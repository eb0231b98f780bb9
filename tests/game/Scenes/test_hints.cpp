// The level's hints in the world scene's set-up: the rooms' unlock hooks
// show their buttons once, with one unlock sound and a mark; the level's
// flags and the road map's lasting ones survive a load and later levels; the
// 300-ant hint shows once per level; the rate-us prompt is asked once per
// qualifying map.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/services/Device.h"
#include "engine/services/Log.h"
#include "game/DataBank/DataClases/RoadMap.h"
#include "game/Debug/DebugGamePanel.h"
#include "game/Dungeon/DungeonView.h"
#include "game/BuildMode/CellManagerBuildMode.h"
#include "game/Grid/Cell.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/GameDataClass.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Scenes/GameScene.h"
#include "game/Scenes/Hints.h"
#include "game/Scenes/Save.h"
#include "standins/LevelStandIns.h"
#include "tests/game/Support/EngineFixture.h"

namespace {

using game::World;

// An empty reference counts as not shown, so a check also holds for a button that was never
// linked.
bool Shown(const eng::Ref<eng::GameObject>& go) { return go && go->activeSelf(); }

// Each test gets a fresh fixture and with it a fresh engine. The member errors is declared before
// engine, so it is there before the engine is built and is destroyed after it.
class HintsRun : public ::testing::Test {
 protected:
  HintsRun() {
    // Physics runs only four steps per game second, so a minute of play costs 240 fixed steps.
    engine.time().fixedDeltaTime = 0.25f;
    game::GameScene::Register(engine, game::AddLevelStandIns);
  }
  // Starts a level through the scene, so it can be called twice in one test to play a later level.
  // The seed is set before the load, which makes each start draw the same random numbers.
  void Start(World world = World::Tropics, int slot = 0) {
    eng::Random::InitState(5);
    game::LevelChoice choice;
    choice.world = world;
    choice.slot = slot;
    // Through the scene, so a later level replaces the one before.
    game::GameScene::WriteChoice(choice);
    engine.LoadScene(game::GameScene::kName);
    engine.Step(0);
    Bind();
  }
  // Has to run after every scene load, since the load replaces the hub and the hints and the old
  // pointers would dangle. The sound list is emptied and the hook set after the first frame, so it
  // holds what is played from then on. A failed ASSERT here leaves only this helper, not the
  // calling test.
  void Bind() {
    if (auto* view = eng::FindObjectOfType<game::DungeonView>()) view->setEnabled(false);
    engine.Step(1.0f / 60);
    hub = eng::FindObjectOfType<game::ManagerReqest>();
    ASSERT_NE(hub, nullptr);
    hints = dynamic_cast<game::Hints*>(hub->services.hints.get());
    ASSERT_NE(hints, nullptr);
    sounds.clear();
    hints->playSound = [this](const std::string& s) { sounds.push_back(s); };
  }
  // What a finished chitin stock asks, through the rooms' services.
  void ChitinStockBuilt() {
    game::IRoomServices* rooms = hub->services.roomServices.get();
    ASSERT_NE(rooms, nullptr);
    rooms->AddButtonWorkshopBuilding();
    rooms->AddChitinPanel();
  }
  // Writes no new choice, so the scene loads again the slot that Start chose and finds the save
  // made here.
  void Continue() {
    hub->HardSave();
    engine.LoadScene(game::GameScene::kName);
    engine.Step(0);
    Bind();
  }
  // Reads the road map anew on each call, so a check sees what was saved and not a copy in memory.
  // The dereference needs a road map that reads.
  static game::Menu::RoadMap Road() { return *game::Menu::RoadMap::Load(); }

  gametest::Errors errors;
  eng::Engine engine;
  game::ManagerReqest* hub = nullptr;
  game::Hints* hints = nullptr;
  std::vector<std::string> sounds;
};

TEST_F(HintsRun, TheFirstChitinStockUnlocksTheWorkshopButtonWithItsMarkAndASecondAddsNothing) {
  Start();
  ASSERT_FALSE(Shown(hints->workshopButton));
  ChitinStockBuilt();
  EXPECT_TRUE(Shown(hints->chitinPanel));
  EXPECT_TRUE(Shown(hints->workshopButton));
  EXPECT_TRUE(Shown(hints->hintsBuildMod));
  EXPECT_TRUE(Road().workshopButtonbool);
  EXPECT_EQ(sounds, (std::vector<std::string>{"Button Unlocked", "Button Unlocked"}))
      << "the workshop button's and the chitin counter's";

  // Build mode's opening hides the mark; a second stock brings neither it nor a sound.
  auto* debug = eng::FindObjectOfType<game::DebugGamePanel>();
  ASSERT_NE(debug, nullptr);
  ASSERT_TRUE(debug->hintsBuildMod);
  // The mark is dismissed through the debug panel's hook, which also proves that the set-up linked
  // the panel to the hints.
  debug->hintsBuildMod(false);
  EXPECT_FALSE(Shown(hints->hintsBuildMod));
  sounds.clear();
  ChitinStockBuilt();
  EXPECT_TRUE(sounds.empty());
  EXPECT_FALSE(Shown(hints->hintsBuildMod));
  EXPECT_TRUE(Shown(hints->workshopButton));
}

TEST_F(HintsRun, TheWorkshopButtonOnceUnlockedShowsFromTheStartOfLaterLevelsWithoutItsMark) {
  Start(World::Tropics, 0);
  ChitinStockBuilt();
  // Another world and another slot, so the unlock can only come from the road map, not from the
  // first level's save.
  Start(World::Semidesert, 1);
  EXPECT_TRUE(Shown(hints->workshopButton));
  EXPECT_FALSE(Shown(hints->hintsBuildMod));
  sounds.clear();
  ChitinStockBuilt();
  EXPECT_EQ(sounds, std::vector<std::string>{"Button Unlocked"}) << "only the level's chitin counter";
  EXPECT_FALSE(Shown(hints->hintsBuildMod));
}

TEST_F(HintsRun, ALoadShowsAnUnlockedUpgradeButtonWithItsDismissedMarkHiddenAndNoSound) {
  Start();
  hub->services.roomServices->AddButtonImpruvmentPanel(true);  // a workshop is built
  EXPECT_TRUE(Shown(hints->improvementButton));
  EXPECT_TRUE(Shown(hints->hintsImpruvmentPanel));
  EXPECT_EQ(sounds, std::vector<std::string>{"Button Unlocked"});
  hub->services.roomServices->AddButtonImpruvmentPanel(true);  // a second one
  EXPECT_EQ(sounds.size(), 1u) << "once per level";
  // The mark is dismissed before the save, so after the load the button and its mark must differ:
  // the unlock is kept and the mark stays away.
  hints->HintsImpruvmentPanel(false);  // the player used the button
  Continue();
  EXPECT_TRUE(hints->improvementButtonbool);
  EXPECT_TRUE(Shown(hints->improvementButton));
  EXPECT_FALSE(Shown(hints->hintsImpruvmentPanel));
  EXPECT_TRUE(sounds.empty());
}

TEST_F(HintsRun, TheAntLimitHintShowsOncePerLevelAlsoAfterALoad) {
  Start();
  // As the counters panel raises it, through the hub.
  hub->services.hints->RenderThreehangredAntsHint();
  hub->services.hints->RenderThreehangredAntsHint();
  EXPECT_EQ(hints->limitAntPanelPressed, 1);
  Continue();
  EXPECT_TRUE(hints->threehangredAntsHint);
  hub->services.hints->RenderThreehangredAntsHint();
  // The counter belongs to the new Hints object and starts from 0, while the flag checked above
  // comes from the save. A count of 1 here would mean that the flag was ignored.
  EXPECT_EQ(hints->limitAntPanelPressed, 0) << "not again after the load";
}

TEST_F(HintsRun, TheTropicsRatePromptComesTenGameSecondsAfterTheSecondRuinedBaseOnceForEverySlot) {
  Start(World::Tropics, 0);
  eng::Time::setTimeScale(0);
  hints->ShowRateUs();
  // 1800 frames of 1/30 s are a full minute of frame time, six times the wait, but with a time
  // scale of 0 no game time passes.
  engine.RunFrames(60 * 30, 1.0f / 30);
  EXPECT_EQ(hints->rateUSPressed, 0) << "it waits while the game is paused";
  eng::Time::setTimeScale(1);
  engine.RunSeconds(9.5f, 0.1f);
  EXPECT_EQ(hints->rateUSPressed, 0);
  // 9.5 s and 0.7 s make 10.2 s of game time, so the prompt falls due within this run.
  engine.RunSeconds(0.7f, 0.1f);
  EXPECT_EQ(hints->rateUSPressed, 1);
  EXPECT_TRUE(Shown(hints->rateUS));
  EXPECT_EQ(eng::Time::timeScale(), 0) << "the prompt pauses the game";
  EXPECT_TRUE(Road().showedInTropics);

  Start(World::Tropics, 1);  // another slot of the same map
  hints->ShowRateUs();
  engine.RunSeconds(12, 0.1f);
  EXPECT_EQ(hints->rateUSPressed, 0);

  // Rating opens the store page and ends the prompts.
  hints->RateUS();
  EXPECT_TRUE(Road().dontShowRateUs);
  EXPECT_FALSE(eng::Device::openedUrls().empty());
}

TEST_F(HintsRun, TheRatePromptIsNeverAskedWhereItDoesNotBelong) {
  struct Case {
    const char* what;
    World world;
    bool dontShowRateUs, onInterstitial, endless;
  };
  // Each mountains case sets exactly one of the three flags, so a failure points at the condition
  // that was missed.
  const Case cases[] = {
      {"the forest", World::Forest, false, false, false},
      {"after rating", World::Mountains, true, false, false},
      {"with interstitials on", World::Mountains, false, true, false},
      {"outside the standard mode", World::Mountains, false, false, true},
  };
  int slot = 0;
  for (const Case& c : cases) {
    // The slots run 0, 1, 2, 0. The second use of slot 0 is in another world, so no case continues
    // the level of an earlier one.
    Start(c.world, slot++ % 3);
    game::Menu::RoadMap road = Road();
    // Both flags are written in every case, also when false, so nothing is left over from the case
    // before.
    road.dontShowRateUs = c.dontShowRateUs;
    road.onInterstitial = c.onInterstitial;
    road.Save();
    if (c.endless) eng::FindObjectOfType<game::Save>()->gameMode = game::EnumGameMode::EndlessMode;
    hints->ShowRateUs();
    engine.RunSeconds(11, 0.1f);
    EXPECT_EQ(hints->rateUSPressed, 0) << c.what;
    // A prompt that was held back must not be marked as shown, or the map would lose its only one
    // and the last part of this test would fail.
    EXPECT_FALSE(Road().showedInMounts) << c.what;
  }
  // The mountains, with nothing against it, ask once.
  game::Menu::RoadMap road = Road();
  road.dontShowRateUs = road.onInterstitial = false;
  road.Save();
  // The counter-check: without it, the cases above would also pass if the prompt never came at
  // all.
  Start(World::Mountains, 2);
  hints->ShowRateUs();
  engine.RunSeconds(11, 0.1f);
  EXPECT_EQ(hints->rateUSPressed, 1);
}

// The whole way: the builders finish a chitin stock ordered in build mode.
TEST_F(HintsRun, TheFirstChitinStockTheBuildersFinishShowsTheChitinPanelAndTheWorkshopButton) {
  Start(World::Semidesert, 0);
  game::CellManager* cm = hub->cellManager.get();
  engine.RunFrames(60 * 30, 1.0f / 30);  // the start eggs hatch
  eng::Time::setTimeScale(0);
  cm->buildMode->SwitchBuildmod(true);
  cm->buildMode->StoreBrushScales();
  int ordered = 0;
  for (game::Cell* c : cm->grid.Cells()) {
    if (!c || ordered >= 1 || c->condition != game::CellCondition::open || !c->connect) continue;
    if (c->building != game::BuildingType::none || c->prescribed != game::BuildingType::none) continue;
    // A click need not be accepted. Only a cell that now carries the order is counted, and
    // otherwise the loop tries the next free cell until one has taken it.
    c->ClickToCell();
    if (c->prescribed == game::BuildingType::stockScales) ++ordered;
  }
  // Nothing in the test sets the time scale back, so leaving build mode has to let game time run
  // again, or the builders would never start.
  cm->buildMode->Done();
  ASSERT_EQ(ordered, 1) << "an open cell took the order";
  // Waits at most 300 rounds of 30 frames, which is 300 s, and stops as soon as the panel shows.
  for (int s = 0; s < 300 && !Shown(hints->chitinPanel); ++s) engine.RunFrames(30, 1.0f / 30);
  EXPECT_TRUE(Shown(hints->chitinPanel));
  EXPECT_TRUE(Shown(hints->workshopButton));
  EXPECT_TRUE(Shown(hints->hintsBuildMod));
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Button Unlocked"), 2);
  const auto* counters = dynamic_cast<const game::GameDataClass*>(hub->services.levelStatistics.get());
  ASSERT_NE(counters, nullptr);
  EXPECT_EQ(counters->chitinStocks, 1) << "the room counts into the level's statistics";
  EXPECT_GE(counters->totalBuildingsBuild, 1);
}

TEST_F(HintsRun, AnUnreadableRoadMapIsNeitherChangedNorWrittenOver) {
  Start();
  ASSERT_TRUE(Shown(hints->scoutPanelAttentionMark));
  const std::string file = game::Menu::RoadMap::FilePath();
  // The temporary stream is closed at the end of this statement, so the spoiled text is on disk
  // before the hints are called.
  std::ofstream(file, std::ios::trunc) << "not a road map";
  hints->ScoutPanelOpened();
  ChitinStockBuilt();
  hints->ShowRateUs();
  hints->RateUS();
  // The raw text is compared, because Road() would dereference a road map that does not read.
  std::ifstream in(file);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "not a road map");
  EXPECT_TRUE(errors.Has("Hints: the road map did not read"));
  EXPECT_TRUE(Shown(hints->workshopButton)) << "the level's own unlock still shows";
}

}  // namespace
