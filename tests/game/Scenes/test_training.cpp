// The forest tutorial in the world scene's own set-up: a first forest level
// runs it from step 1, its steps report as they begin, its card stats stand
// in while it runs and the authored ones come back however it ends, a skip
// leaves for the menu with the slot gone, and a continued tutorial runs its
// step's entry actions again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/l10n/Localization.h"
#include "engine/render/Camera.h"
#include "engine/services/Log.h"
#include "engine/ui/UI.h"
#include "game/AntCards/CardData.h"
#include "game/AntScripts/AntTuning.h"
#include "game/DataBank/DataClases/RoadMap.h"
#include "game/DataBank/DataClases/SaveImages.h"
#include "game/DataBank/PersistentData.h"
#include "game/Dungeon/DungeonView.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/LevelTuning.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Scenes/GameScene.h"
#include "game/Scenes/Save.h"
#include "game/Scenes/Training.h"
#include "standins/LevelStandIns.h"
#include "standins/ServiceStandIns.h"
#include "tests/game/Support/EngineFixture.h"

namespace {

using game::AntSubType;
using game::Training;

bool Shown(const eng::Ref<eng::GameObject>& go) { return go && go->activeInHierarchy(); }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The authored tables of the tutorial's four kinds, as one comparable text.
std::string StatsOf(const game::CardDataTable& table) {
  std::string out;
  for (AntSubType kind : game::TutorialCardStats::kKinds) {
    const game::AntCardData* d = table.GetAntCardData(kind);
    if (!d) continue;
    for (const auto& w : d->workshopStats) out += eng::json::Write(w, false);
    for (const auto& s : d->defaultStats) out += eng::json::Write(s, false);
  }
  return out;
}

class TrainingLevel : public ::testing::Test {
 protected:
  // `languageChosen`: the player has chosen a language before, so the
  // tutorial does not stop for it.
  void Start(bool languageChosen = true) {
    game::Save::CreateMissingMenuFiles(false);
    if (auto road = game::Menu::RoadMap::Load()) {
      road->language = languageChosen;
      road->Save();
    }
    engine.time().fixedDeltaTime = 0.25f;
    eng::ui::CanvasSystem::current().SetScreenSize({1280, 720});
    eng::Random::InitState(5);
    game::LevelChoice choice;
    choice.tutorial = true;  // the forest before the tutorial is done
    ASSERT_TRUE(game::GameScene::Build(choice, game::AddLevelStandIns));
    if (auto* view = eng::FindObjectOfType<game::DungeonView>()) view->setEnabled(false);
    hub = eng::FindObjectOfType<game::ManagerReqest>();
    ASSERT_NE(hub, nullptr);
    save = eng::FindObjectOfType<game::Save>();
    training = dynamic_cast<Training*>(hub->training.component());
    ASSERT_NE(training, nullptr);
    training->loadScene = [this](const std::string& s) { scenes.push_back(s); };
    analytics = dynamic_cast<game::LevelAnalyticsStandIn*>(training->analitics.get());
  }
  void Frame(int n = 1) { engine.RunFrames(n, 1.0f / 30); }
  void TearDown() override {
    game::AntsTuning::Reset();
    game::LevelTuning::Reset();
  }
  std::vector<std::string> TutorialEvents() const {
    std::vector<std::string> out;
    if (analytics)
      for (const auto& e : analytics->events)
        if (e.rfind("Tutorial ", 0) == 0) out.push_back(e);
    return out;
  }
  // Moves the camera over the underground, as the area button does.
  void CameraUnderground() {
    if (eng::Camera* cam = eng::Camera::main()) {
      eng::Vector3 p = cam->transform()->position();
      p.x = 110;
      cam->transform()->setPosition(p);
    }
  }

  gametest::Errors errors;
  eng::Engine engine;
  game::ManagerReqest* hub = nullptr;
  game::Save* save = nullptr;
  Training* training = nullptr;
  game::LevelAnalyticsStandIn* analytics = nullptr;
  std::vector<std::string> scenes;
};

TEST_F(TrainingLevel, AFirstForestLevelRunsTheTutorialFromStepOneWithItsDeckPricesAndStats) {
  const std::string authored = StatsOf(game::CardDataTable::Current());
  Start();
  Frame();
  EXPECT_TRUE(training->isActiveAndEnabled());
  EXPECT_TRUE(hub->isTraining);
  EXPECT_EQ(training->stepNumber, 1);
  EXPECT_EQ(training->reports, std::vector<std::string>{"Done 1"});
  ASSERT_FALSE(TutorialEvents().empty());
  EXPECT_EQ(TutorialEvents().front(), "Tutorial Done 1 choose_language 0");
  EXPECT_FLOAT_EQ(hub->eggsHetchingSpeedKoff, 0.2f);
  ASSERT_EQ(hub->deck.cards.size(), 8u);
  EXPECT_EQ(hub->deck.cards[0].antSubType, AntSubType::Loader);
  EXPECT_EQ(hub->deck.cards[3].antSubType, AntSubType::UniversalQueen);
  EXPECT_TRUE(training->ladybugBase) << "the tutorial's ladybug nest is placed";
  EXPECT_TRUE(training->CardStatsSwapped());
  EXPECT_NE(StatsOf(game::CardDataTable::Current()), authored);
  EXPECT_TRUE(Shown(training->view.skipTutorialButton));
  // The level's own shop stays closed until the tutorial opens it.
  EXPECT_FALSE(Shown(training->shopPanel));
  // The reminder comes once its timer has run out.
  EXPECT_FALSE(training->HintShows());
  Frame(static_cast<int>((training->tuning.timerStep1ReloadHints + 1) * 30));
  EXPECT_TRUE(training->HintShows());
  EXPECT_EQ(training->HintShown(), 0);
}

TEST_F(TrainingLevel, AFirstStartHoldsTheLevelStillWhileTheLanguageIsChosen) {
  Start(false);
  Frame(30);
  EXPECT_TRUE(Shown(training->view.languagePanel));
  EXPECT_EQ(eng::Time::timeScale(), 0);
  EXPECT_FALSE(training->HintShows()) << "the reminder's timer counts game time";
}

TEST_F(TrainingLevel, StepsFollowTheCameraAndTheShopAndEachReportsWhenItBegins) {
  Start();
  Frame();
  CameraUnderground();
  Frame(2);
  EXPECT_EQ(training->stepNumber, 2);
  EXPECT_TRUE(Shown(training->view.buttonShopAnt));
  training->ClickShopAnt();  // the tutorial's shop button opens the cards
  Frame(2);
  EXPECT_EQ(training->stepNumber, 3);
  EXPECT_EQ(training->reports, (std::vector<std::string>{"Done 1", "Done 2", "Done 3"}));
}

TEST_F(TrainingLevel, SetHintsKeepsAVisibleHintAndReloadReplacesIt) {
  Start();
  training->SetHints(3);
  training->SetHints(4);
  EXPECT_EQ(training->HintShown(), 3);
  training->ReloadHints(5);
  EXPECT_EQ(training->HintShown(), 5);
  const std::string* hint5 = eng::Localization::Get().FindEntry("Tutorial", "Hint 5");
  ASSERT_NE(hint5, nullptr);
  EXPECT_EQ(training->view.hintsText->text(), *hint5);
  training->OffHints();
  EXPECT_FALSE(training->HintShows());
}

TEST_F(TrainingLevel, SkipFromStepThreeDeletesTheSlotRestoresTheStatsAndOpensTheMenu) {
  const std::string authored = StatsOf(game::CardDataTable::Current());
  Start();
  Frame();
  CameraUnderground();
  Frame(2);
  training->ClickShopAnt();
  Frame(2);
  ASSERT_EQ(training->stepNumber, 3);
  const std::string slot = game::Save::SlotFolder(game::World::Forest, game::DifficultyLevel::Normal, 0);
  ASSERT_TRUE(std::filesystem::is_directory(slot));
  training->Skip();
  EXPECT_EQ(training->reports.back(), "Skip 3");
  EXPECT_FALSE(std::filesystem::exists(slot));
  EXPECT_TRUE(game::Menu::RoadMap::Load()->training);
  EXPECT_FALSE(game::Menu::SaveImages::Load()->Contains(game::DifficultyLevel::Normal, game::World::Forest, 0));
  EXPECT_EQ(scenes, std::vector<std::string>{"MainMenu"});
  EXPECT_FALSE(training->CardStatsSwapped());
  EXPECT_EQ(StatsOf(game::CardDataTable::Current()), authored);
  // The next choice of the forest is an ordinary level.
  EXPECT_FALSE(game::GameScene::Choice().tutorial);
}

TEST_F(TrainingLevel, ASkipWhoseRoadMapDoesNotReadLeavesTheFileAsItIs) {
  Start();
  Frame();
  const std::string road = game::DataBank::PersistentDataPath() + "/[menu]/RoadMap.json";
  { std::ofstream(road, std::ios::binary | std::ios::trunc) << "{damaged"; }
  const std::string before = ReadFile(road);
  training->Skip();
  EXPECT_EQ(ReadFile(road), before);
  EXPECT_TRUE(errors.Has("RoadMap.json does not read"));
  EXPECT_EQ(scenes, std::vector<std::string>{"MainMenu"});
  EXPECT_FALSE(training->CardStatsSwapped());
}

TEST_F(TrainingLevel, CompletionTurnsTheMapIntoAnOrdinaryLevel) {
  const std::string authored = StatsOf(game::CardDataTable::Current());
  Start();
  Frame();
  training->TutorialComplete();
  EXPECT_FALSE(hub->isTraining);
  EXPECT_FALSE(training->isActiveAndEnabled());
  EXPECT_TRUE(game::Menu::RoadMap::Load()->training);
  EXPECT_FLOAT_EQ(hub->eggsHetchingSpeedKoff, 1);
  EXPECT_EQ(StatsOf(game::CardDataTable::Current()), authored);
  EXPECT_TRUE(Shown(training->shopPanel));
  EXPECT_FALSE(Shown(training->view.skipTutorialButton));
  // Completed, the level no longer writes a step.
  save->SaveGame();
  EXPECT_FALSE(save->dataSet.dataSet.CheckContains("Training"));
}

// Step 5 takes two food from the first full store when the colony is full;
// a full colony without a full store has nothing to take and goes on.
TEST_F(TrainingLevel, StepFiveTakesFoodOnlyFromAFullStoreThatExists) {
  Start();
  Frame();
  game::CellManager* cm = hub->cellManager.get();
  ASSERT_TRUE(cm && cm->stock);
  hub->ListOfWarehousesFull.clear();
  cm->stock->maxFood = cm->stock->food;  // full, and no store is listed full
  training->stepNumber = 5;
  Frame();
  EXPECT_EQ(training->reports.back(), "Done 5");
  EXPECT_FALSE(errors.Has("Training"));
}

// The card tables outlive the level: the tutorial going away while its
// stats are in (a failed save back to the menu, the level's objects
// destroyed) puts the authored ones back.
TEST_F(TrainingLevel, TheTutorialGoingAwayWhileItsStatsAreInPutsTheAuthoredOnesBack) {
  const std::string authored = StatsOf(game::CardDataTable::Current());
  Start();
  Frame();
  ASSERT_TRUE(training->CardStatsSwapped());
  eng::Destroy(training->gameObject());
  Frame();
  EXPECT_FALSE(game::CardDataTable::Current().TutorialParametersIn());
  EXPECT_EQ(StatsOf(game::CardDataTable::Current()), authored);
}

// A continued tutorial: the forced save of a step, then the level started
// again from its slot, runs that step's entry actions once more.
TEST(TrainingContinued, ALoadAtAForcedSaveStepContinuesThereAndRunsItsEntryAgain) {
  gametest::Errors errors;
  for (int step : {5, 10, 16}) {
    SCOPED_TRACE(step);
    {
      eng::Engine engine;
      engine.time().fixedDeltaTime = 0.25f;
      eng::ui::CanvasSystem::current().SetScreenSize({1280, 720});
      eng::Random::InitState(5);
      game::LevelChoice choice;
      choice.tutorial = true;
      ASSERT_TRUE(game::GameScene::Build(choice, game::AddLevelStandIns));
      auto* hub = eng::FindObjectOfType<game::ManagerReqest>();
      auto* t = dynamic_cast<Training*>(hub->training.component());
      ASSERT_NE(t, nullptr);
      engine.RunFrames(2, 1.0f / 30);
      t->stepNumber = step;
      engine.RunFrames(1, 1.0f / 30);  // the entry's forced save
      ASSERT_EQ(t->stepDone, step);
    }
    {
      eng::Engine engine;
      engine.time().fixedDeltaTime = 0.25f;
      game::GameScene::Register(engine, game::AddLevelStandIns);
      engine.LoadScene(game::GameScene::kName);
      engine.RunFrames(2, 1.0f / 30);
      auto* hub = eng::FindObjectOfType<game::ManagerReqest>();
      ASSERT_NE(hub, nullptr);
      auto* t = dynamic_cast<Training*>(hub->training.component());
      ASSERT_NE(t, nullptr);
      EXPECT_TRUE(hub->isTraining);
      EXPECT_EQ(t->stepNumber, step);
      EXPECT_EQ(t->stepDone, step);
      EXPECT_EQ(t->reports, std::vector<std::string>{"Done " + std::to_string(step)});
      EXPECT_TRUE(t->CardStatsSwapped());
    }
    // The next start of the level: a fresh folder for the next case.
    std::filesystem::remove_all(game::Save::SlotFolder(game::World::Forest, game::DifficultyLevel::Normal, 0));
  }
  EXPECT_FALSE(errors.Has("Seve"));
}

}  // namespace
