// A level's end in the world scene's own set-up: the colony loses its
// builders and the defeat screen offers one revival; a victory shows its
// screen 4 s of game time later and counts the win; the play clocks count
// game time by where the camera is; the hints unlock their buttons once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/services/Clock.h"
#include "engine/services/Device.h"
#include "engine/services/Log.h"
#include "game/AntScripts/AntTuning.h"
#include "game/AntScripts/BuilderBase.h"
#include "game/Common/Perks.h"
#include "game/DataBank/DataClases/DonateShopDB.h"
#include "game/DataBank/DataClases/Progress.h"
#include "game/DataBank/DataClases/RoadMap.h"
#include "game/DataBank/DataClases/SaveImages.h"
#include "game/Dungeon/DungeonView.h"
#include "game/Enemies/EnemyRegistry.h"
#include "game/FightSystem/AntFighting.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/LevelTuning.h"
#include "game/Manager/ManagerReqest.h"
#include "game/AntScripts/Queen.h"
#include "game/Menu/ManagerMeny.h"
#include "game/Scenes/GameData.h"
#include "game/Scenes/GameScene.h"
#include "game/Scenes/Hints.h"
#include "game/Scenes/MenuScenes.h"
#include "game/Scenes/Save.h"
#include "game/UserInput/InputController.h"
#include "standins/LevelStandIns.h"
#include "standins/ServiceStandIns.h"
#include "tests/game/Support/EngineFixture.h"

namespace {

using game::AntSubType;
using game::World;

bool Shown(const eng::Ref<eng::GameObject>& go) { return go && go->activeSelf(); }

// Matches whole entries only: "kit LevelFail 2" is not found by "LevelFail". The cast to int lets
// the result be compared with plain numbers.
int Count(const std::vector<std::string>& list, const std::string& item) {
  return static_cast<int>(std::count(list.begin(), list.end(), item));
}

// The fixture plays a level with the real game data and hints, and replaces its outer edges with
// recorders: sounds, scene requests, payments and analytics events are written to lists that the
// tests read back.
class LevelEnd : public ::testing::Test {
 protected:
  void Start(World world = World::Tropics, int slot = 0) {
    engine.time().fixedDeltaTime = 0.25f;
    eng::Random::InitState(31);
    game::LevelChoice choice;
    choice.world = world;
    choice.slot = slot;
    // Builds the level directly, without the scene list. Tests that later load a scene by name
    // therefore have to register it themselves.
    ASSERT_TRUE(game::GameScene::Build(choice, game::AddLevelStandIns));
    Bind();
  }
  // The scene's parts, after a build or a scene load.
  void Bind() {
    if (auto* view = eng::FindObjectOfType<game::DungeonView>()) view->setEnabled(false);
    engine.Step(1.0f / 60);
    hub = eng::FindObjectOfType<game::ManagerReqest>();
    ASSERT_NE(hub, nullptr);
    cm = hub->cellManager.get();
    save = eng::FindObjectOfType<game::Save>();
    gameData = dynamic_cast<game::GameData*>(hub->services.gameData.get());
    hints = dynamic_cast<game::Hints*>(hub->services.hints.get());
    glue = dynamic_cast<game::LevelServicesStandIn*>(hub->donateShop.get());
    // The guard is needed because gameData is asserted only after this line.
    analytics = dynamic_cast<game::LevelAnalyticsStandIn*>(gameData ? gameData->analitics.get() : nullptr);
    ASSERT_NE(gameData, nullptr);
    ASSERT_NE(hints, nullptr);
    ASSERT_NE(glue, nullptr);
    ASSERT_NE(analytics, nullptr);
    gameData->playSound = [this](const std::string& s) { sounds.push_back(s); };
    hints->playSound = [this](const std::string& s) { sounds.push_back(s); };
    // A scene asked for through this hook is noted but not loaded, so the level stays in place for
    // the checks that follow.
    save->loadScene = [this](const std::string& s) { scenes.push_back(s); };
    if (!cm->QueenRoomList.empty()) hub->QueenPosIndex = cm->QueenRoomList.front();
  }
  // The tunings are reset through static calls and outlive the engine, so a changed value would
  // otherwise reach the next test.
  void TearDown() override {
    game::AntsTuning::Reset();
    game::LevelTuning::Reset();
  }
  // Returns a copy of the list, reduced to builders. KillBuilders can walk it even if a death
  // takes its ant out of workerList.
  std::vector<game::BuilderBase*> Builders() const {
    std::vector<game::BuilderBase*> out;
    for (const auto& l : cm->workerList)
      if (auto* b = dynamic_cast<game::BuilderBase*>(l.get())) out.push_back(b);
    return out;
  }
  // Every builder takes its killing hit; the screen comes the frame after.
  void KillBuilders() {
    // The death is started on the fighting part directly, with no enemy needed.
    for (game::BuilderBase* b : Builders()) b->GetComponentInChildren<game::AntFighting>()->AnimationDeath();
    engine.Step(1.0f / 30);
    engine.Step(1.0f / 30);
  }
  int Fails() const {
    int n = 0;
    // Finding the prefix at position 0 means that the entry starts with it. "kit LevelFail 2"
    // starts with "kit" and is not counted.
    for (const std::string& e : analytics->events) n += e.rfind("Fail ", 0) == 0 ? 1 : 0;
    return n;
  }
  // The arrays begin with the world whose enum value is 2, so that world uses entry 0. A lower
  // value must not be passed: the unsigned subtraction would wrap to a huge index. Only the counts
  // for the normal difficulty are read, fresh from the saved progress.
  static int Loss(World w) { return game::Menu::Progress::Load()->lossMapNormal[static_cast<std::size_t>(w) - 2]; }
  static int Done(World w) { return game::Menu::Progress::Load()->doneMapNormal[static_cast<std::size_t>(w) - 2]; }

  gametest::Errors errors;
  eng::Engine engine;
  game::ManagerReqest* hub = nullptr;
  game::CellManager* cm = nullptr;
  game::Save* save = nullptr;
  game::GameData* gameData = nullptr;
  game::Hints* hints = nullptr;
  game::LevelServicesStandIn* glue = nullptr;
  game::LevelAnalyticsStandIn* analytics = nullptr;
  std::vector<std::string> sounds, scenes;
};

TEST_F(LevelEnd, TheFirstDefeatOffersTheRevivalOnceAndTheSecondOffersNone) {
  Start();
  // 1800 frames of 1/30 s give one minute of game time.
  engine.RunFrames(60 * 30, 1.0f / 30);  // the start eggs hatch
  ASSERT_FALSE(Builders().empty());
  // The first number is the day and counts from 1, so day 1 adds no hours.
  gameData->SetTimeAll({1, 0, 30, 0});  // half an hour played
  // The price is read before the defeat, so the price shown and the amount paid can both be
  // checked against it.
  const int price = gameData->GetRevivePeice();
  ASSERT_GT(price, 0);
  KillBuilders();
  EXPECT_EQ(gameData->defeatsShown, 1);
  EXPECT_TRUE(gameData->endgame);
  EXPECT_TRUE(Shown(gameData->winPanel));
  EXPECT_TRUE(Shown(gameData->defeatPanel));
  EXPECT_FALSE(Shown(gameData->viktoryPanel));
  // The key tells which reason was chosen, and the text below tells what the player reads for it.
  EXPECT_EQ(gameData->endTitleKey, gameData->defeatTitleWorkersDeath);
  EXPECT_EQ(gameData->defeatTitle->text(), "No builders are left");
  EXPECT_EQ(gameData->locationNameTitel->text(), "Tropics");
  EXPECT_TRUE(Shown(gameData->reviveButton));
  EXPECT_TRUE(Shown(gameData->tryAgainButton));
  EXPECT_TRUE(Shown(gameData->mainMenuButtonDelete));
  EXPECT_FALSE(Shown(gameData->keepPlayingButton));
  EXPECT_FALSE(Shown(gameData->nextLevelButton));
  EXPECT_EQ(gameData->revivePriceText->text(), game::GameData::RevivePriceText(price));
  EXPECT_EQ(Fails(), 1);
  EXPECT_EQ(Count(analytics->events, "kit LevelFail 2"), 1);
  EXPECT_EQ(Loss(World::Tropics), 1);
  EXPECT_EQ(Count(sounds, "Level Defeat"), 1);
  // Set with the offer, and still set at the second defeat, where the button has to stay hidden.
  EXPECT_TRUE(hub->lastChance);
  EXPECT_EQ(eng::Time::timeScale(), 0);

  // The stand-in glue pays: the colony comes back and the game runs on.
  gameData->ClickReviveButton();
  // The whole list is compared, so a second charge would fail as well as a wrong amount.
  ASSERT_EQ(glue->paid, std::vector<int>{price});
  EXPECT_EQ(eng::Time::timeScale(), 1);
  EXPECT_FALSE(gameData->endgame);
  EXPECT_FALSE(Shown(gameData->winPanel));
  // The revived builders are looked up one frame later. The pointers from before the defeat are
  // not used again.
  engine.Step(1.0f / 30);
  const std::vector<game::BuilderBase*> revived = Builders();
  ASSERT_FALSE(revived.empty()) << "the revive placed builders";
  EXPECT_GT(gameData->counters->foodGift, 0) << "the revive's food counts as a gift";

  KillBuilders();
  EXPECT_EQ(gameData->defeatsShown, 2);
  EXPECT_FALSE(Shown(gameData->reviveButton));
  EXPECT_TRUE(Shown(gameData->tryAgainButton));
  EXPECT_EQ(Fails(), 1) << "the fail event goes out once per level";
  // Losses are counted for each defeat, unlike the fail event, which stays at one for the level.
  EXPECT_EQ(Loss(World::Tropics), 2);

  // Try again starts the slot anew through the loading scene.
  gameData->TryAgain();
  EXPECT_EQ(scenes, std::vector<std::string>{"Loading"});
  // The slot's folder has to be gone already, so the loading scene finds nothing to continue.
  EXPECT_FALSE(std::filesystem::exists(game::Save::SlotFolder(World::Tropics, game::DifficultyLevel::Normal, 0)));
}

TEST_F(LevelEnd, ARefusedPaymentOpensTheShopAndTheGameStaysPaused) {
  Start();
  engine.RunFrames(60 * 30, 1.0f / 30);
  KillBuilders();
  ASSERT_TRUE(Shown(gameData->reviveButton));
  // Switched off only after the offer is shown, so the refusal falls on the click and not on the
  // offer.
  glue->payRevive = false;
  gameData->ClickReviveButton();
  EXPECT_EQ(glue->shopOpened, 1);
  EXPECT_TRUE(glue->paid.empty());
  EXPECT_EQ(eng::Time::timeScale(), 0);
  EXPECT_TRUE(Shown(gameData->reviveButton)) << "still on offer";
}

TEST_F(LevelEnd, WithoutAPriceListTheDefeatLogsItAndOffersNoRevival) {
  Start();
  engine.RunFrames(60 * 30, 1.0f / 30);
  // Cleared before the builders die, since the price is needed when the defeat screen is filled.
  gameData->tuning.revivePriceLists.clear();
  KillBuilders();
  EXPECT_EQ(gameData->defeatsShown, 1);
  EXPECT_FALSE(Shown(gameData->reviveButton));
  EXPECT_TRUE(errors.Has("revivePriceLists is empty"));
  EXPECT_FALSE(hub->lastChance) << "nothing was offered";
}

TEST_F(LevelEnd, AVictoryShowsItsScreenFourSecondsLaterAndCountsTheWin) {
  Start();
  // The count is taken first and compared as a difference, so wins already in the progress do no
  // harm.
  const int before = Done(World::Tropics);
  gameData->Vicktory();  // as the enemy panel calls it
  engine.RunSeconds(3.8f, 0.1f);
  // Two flags split the victory: viktory is set when the level is won, viktoryRenderer when its
  // screen is shown. At 3.8 s only the first may be set; 0.3 s later, at 4.1 s, both are.
  EXPECT_FALSE(gameData->viktoryRenderer);
  EXPECT_TRUE(gameData->viktory);
  engine.RunSeconds(0.3f, 0.1f);
  ASSERT_TRUE(gameData->viktoryRenderer);
  EXPECT_EQ(gameData->headTitleKey, gameData->victoryTitelLocalize);
  EXPECT_EQ(gameData->titelHead->text(), "Victory");
  EXPECT_TRUE(Shown(gameData->viktoryPanel));
  EXPECT_FALSE(Shown(gameData->defeatPanel));
  EXPECT_TRUE(Shown(gameData->keepPlayingButton));
  EXPECT_TRUE(Shown(gameData->nextLevelButton));
  EXPECT_TRUE(Shown(gameData->mainMenuButton));
  EXPECT_FALSE(Shown(gameData->reviveButton));
  EXPECT_FALSE(Shown(gameData->tryAgainButton));
  EXPECT_EQ(Count(sounds, "Level Victory"), 1);
  EXPECT_EQ(Done(World::Tropics), before + 1);
  EXPECT_EQ(Count(analytics->events, "Start"), 1) << "the new level's start event";
  EXPECT_EQ(Count(analytics->events, "kit LevelStart 2"), 1);
  EXPECT_EQ(Count(analytics->events, "Victory 0"), 1);
  EXPECT_EQ(Count(analytics->events, "kit LevelComplete 2"), 1);
  EXPECT_TRUE(game::PerkBool::Flag(game::PerkEnum::CarryingCapacity));
  auto images = game::Menu::SaveImages::Load();
  ASSERT_TRUE(images);
  EXPECT_EQ(images->GetSave(game::DifficultyLevel::Normal, World::Tropics, 0)->status, 1);
  // The hard save holds the shown screen.
  EXPECT_NE(save->dataSet.dataSet.GetValue("GameData").find("\"viktoryRenderer\": true"), std::string::npos)
      << save->dataSet.dataSet.GetValue("GameData");
  EXPECT_EQ(eng::Time::timeScale(), 0);

  gameData->KeepPlaying();
  EXPECT_EQ(eng::Time::timeScale(), 1);
  EXPECT_FALSE(Shown(gameData->winPanel));
  // Five more seconds are longer than the delay of four, so a wait started a second time would
  // show up as another win.
  engine.RunSeconds(5, 0.1f);
  EXPECT_TRUE(gameData->viktory);
  EXPECT_EQ(Done(World::Tropics), before + 1) << "the win is counted once";
}

TEST_F(LevelEnd, ALevelWonAndSavedBeforeItsScreenShowsItFourSecondsAfterLoading) {
  engine.time().fixedDeltaTime = 0.25f;
  // Registered because the second half loads the scene by name, though Start builds the first
  // level directly.
  game::GameScene::Register(engine, game::AddLevelStandIns);
  Start(World::Mountains, 1);
  gameData->Vicktory();
  // One of the four seconds has passed when the level is saved. After the load the wait starts
  // from the beginning: nothing shows at 3.8 s and the screen is there at 4.2 s. A wait that went
  // on from the save would end after about 3 s and fail the first of these checks.
  engine.RunSeconds(1, 0.1f);
  gameData->SetTimeDunge({3, 4, 5, 6});
  gameData->counters->AddExcavated();
  const long long played = gameData->date.seconds, below = gameData->timeUndeground.seconds;
  const int dug = gameData->counters->excavated, hatched = gameData->counters->totalAntCreated;
  hub->HardSave();
  ASSERT_FALSE(gameData->viktoryRenderer);
  engine.LoadScene(game::GameScene::kName);  // the slot continued
  engine.Step(0);
  Bind();
  // The clocks and counters come back with the level ("Stat").
  EXPECT_GE(gameData->date.seconds, played);
  // One second of tolerance, because the frames run after the load may complete a second.
  EXPECT_LE(gameData->date.seconds, played + 1);
  EXPECT_GE(gameData->timeUndeground.seconds, below);
  EXPECT_EQ(gameData->counters->excavated, dug);
  EXPECT_EQ(gameData->counters->totalAntCreated, hatched);
  EXPECT_TRUE(gameData->viktory);
  EXPECT_FALSE(gameData->viktoryRenderer);
  engine.RunSeconds(3.8f, 0.1f);
  EXPECT_FALSE(gameData->viktoryRenderer);
  engine.RunSeconds(0.4f, 0.1f);
  EXPECT_TRUE(gameData->viktoryRenderer);
  // The list covers both levels, so one entry also proves that no sound was played before the
  // save.
  EXPECT_EQ(Count(sounds, "Level Victory"), 1);
}

TEST_F(LevelEnd, TheClocksCountGameTimeWhereTheCameraIs) {
  Start();
  auto* input = eng::FindObjectOfType<game::InputController>();
  ASSERT_NE(input, nullptr);
  // Copies, not references, so the clocks can run on while these keep the starting values.
  const game::PlayClock total = gameData->date, under = gameData->timeUndeground, ground = gameData->timeGround;
  eng::Time::setTimeScale(0);
  engine.RunSeconds(3, 0.1f);
  EXPECT_EQ(gameData->date.seconds, total.seconds) << "the clock stands while paused";
  eng::Time::setTimeScale(1);
  // The flag is set by hand in place of moving the camera; it decides which of the two part clocks
  // gets the second.
  input->isInDungeon = true;
  engine.RunSeconds(5, 0.1f);
  input->isInDungeon = false;
  engine.RunSeconds(3, 0.1f);
  // Five seconds below and three above make eight. The clocks hold whole seconds, so the run may
  // begin or end within one and the result can be off by one.
  EXPECT_NEAR(static_cast<double>(gameData->date.seconds - total.seconds), 8, 1);
  EXPECT_NEAR(static_cast<double>(gameData->timeUndeground.seconds - under.seconds), 5, 1);
  EXPECT_NEAR(static_cast<double>(gameData->timeGround.seconds - ground.seconds), 3, 1);
  // No tolerance here: each counted second goes to exactly one of the two part clocks, so together
  // they must grow by as much as the total.
  EXPECT_EQ(gameData->date.seconds - total.seconds,
            (gameData->timeUndeground.seconds - under.seconds) + (gameData->timeGround.seconds - ground.seconds));
}

TEST_F(LevelEnd, EveryPlayedMinuteReachesTheRoadMapAlsoAcrossMidnightAndFortyDays) {
  Start();
  auto minutes = [] { return game::Menu::RoadMap::Load()->totalMinut; };
  game::Menu::DonateShopDB{}.Save();  // the no-ads bundle not started
  const int before = minutes();
  // The three starts are the level's beginning, one minute before the first midnight and one
  // minute before the end of day forty.
  for (long long start : {0LL, 86400LL - 60, 40LL * 86400 - 60}) {
    gameData->date.seconds = start + 1;
    // From start + 1, 59 ticks lead to start + 60, so each round completes exactly one minute. The
    // second round ends at 86400, which is 00:00 of the next day, and the third at 3456000. The
    // ticks are called directly, so no frames have to run.
    for (int i = 0; i < 59; ++i) gameData->TickSecond();
  }
  EXPECT_EQ(minutes(), before + 3) << "each whole minute, the one ending at 00:00 included";
  EXPECT_EQ(glue->noAdsChecks, 3) << "the no-ads offer, not started yet, is checked every minute";
  // The third round ended at 3456000 s, and divided by 60 that is 57600 minutes, or 40 times 1440.
  // The minutes must not start again with a new day or month.
  EXPECT_EQ(gameData->GetTimeAllMinute(), 40LL * 1440);
}

TEST_F(LevelEnd, AnUnreadableRoadMapLosesNoMinuteOverIt) {
  Start();
  const std::string file = game::Menu::RoadMap::FilePath();
  std::ofstream(file, std::ios::trunc) << "not a road map";
  gameData->date.seconds = 59;
  // From 59 this tick reaches 60, a whole minute, which is when the road map would be written.
  gameData->TickSecond();
  std::ifstream in(file);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "not a road map") << "nothing written over it";
  EXPECT_TRUE(errors.Has("the played minute is not added"));
}

TEST_F(LevelEnd, TheStatisticsPanelFillsFromTheLevelsCounters) {
  Start();
  gameData->SetTimeAll({2, 0, 5, 7});
  gameData->counters->AddTotalFood(40);
  gameData->counters->AddRoomStatistic(game::RoomStatistic::foodLost, 4);
  gameData->counters->AddExcavated();
  gameData->Statistics();
  EXPECT_TRUE(Shown(gameData->statisticsPanel));
  // Day 2 means one full day played, so it is shown as 24 hours with the 5 minutes and 7 seconds
  // added.
  EXPECT_EQ(gameData->totalTimeTextWin->text(), "24h 5m 7s");
  EXPECT_EQ(gameData->foodLostTextWin->text(), "4");
  // Compared with the counter and not with 40, since the level may have counted food of its own
  // before.
  EXPECT_EQ(gameData->totalFoodTextWin->text(), std::to_string(gameData->counters->totalFood));
  // Food spent is not counted but derived: the total less what was lost and what still lies in
  // stock. With a total of 40, 4 lost and 10 in stock it would be 26.
  EXPECT_EQ(gameData->foodSpendTextWin->text(),
            std::to_string(gameData->counters->totalFood - 4 - cm->stock->food));
  EXPECT_EQ(gameData->excavated->text(), std::to_string(gameData->counters->excavated));
  int rows = 0;
  for (const game::StatisticLine& row : gameData->statisticLines) rows += Shown(row.line) ? 1 : 0;
  EXPECT_EQ(rows, 3) << "builder, loader and seeker of the default deck; the queen has no row";
}

TEST_F(LevelEnd, TheStatisticsShowTheLevelsBaseAndEnemyKindsUnknownUntilMet) {
  Start();
  auto* enemies = eng::FindObjectOfType<game::EnemyStatisticsManager>();
  auto* panel = eng::FindObjectOfType<game::EnemyPanel>();
  ASSERT_NE(enemies, nullptr);
  ASSERT_NE(panel, nullptr);
  using game::BaseTypes;
  using game::EnemyType;
  // The test sets the level's kinds itself: two bases and one enemy. The panel has more rows than
  // that, and the surplus ones have to stay hidden.
  enemies->baseTypes = {BaseTypes::LadybugBase, BaseTypes::BeeBase};
  enemies->enemyTypes = {EnemyType::Ladybug};
  enemies->baseData[static_cast<std::size_t>(BaseTypes::LadybugBase)].localizedString = "Level end/Forest";
  enemies->baseData[static_cast<std::size_t>(BaseTypes::LadybugBase)].iconSprites = "LadybugBaseIcon";
  // Only the second icon is given for this base, since it is the one a kind not met has to show.
  enemies->baseData[static_cast<std::size_t>(BaseTypes::BeeBase)].iconSpritesBAW = "BeeBaseIconBAW";
  enemies->AddKilledEnemy(EnemyType::Ladybug);
  enemies->AddKilledEnemy(EnemyType::Ladybug);
  // One entry for each kind of base, indexed by the enum, so the list must have its full length
  // before entries are written.
  panel->destroyedBasesByEnum.assign(game::kBaseKinds, 0);
  panel->destroyedBasesByEnum[static_cast<std::size_t>(BaseTypes::LadybugBase)] = 2;
  panel->destroyedBasesByEnum[static_cast<std::size_t>(BaseTypes::BeeBase)] = 1;
  game::Menu::Progress progress = *game::Menu::Progress::Load();
  // Only the ladybug base counts as met. This has to be saved before Statistics is called, which
  // decides by it between name and "Unknown".
  progress.baseEnemy = {BaseTypes::LadybugBase};
  progress.Save();
  gameData->Statistics();
  const auto& bases = gameData->baseFields;
  ASSERT_GE(bases.size(), 3u);
  EXPECT_TRUE(Shown(bases[0].line));
  EXPECT_EQ(bases[0].name->text(), "Forest");
  EXPECT_EQ(bases[0].icon->sprite, "LadybugBaseIcon");
  EXPECT_EQ(bases[0].count->text(), "2");
  EXPECT_EQ(bases[1].name->text(), "Unknown");
  EXPECT_EQ(bases[1].icon->sprite, "BeeBaseIconBAW");
  // One such base was destroyed above, yet the row shows 0: being unknown outweighs the count.
  EXPECT_EQ(bases[1].count->text(), "0") << "a kind not met shows no count";
  EXPECT_FALSE(Shown(bases[2].line));
  EXPECT_EQ(gameData->enemyFields[0].name->text(), "Unknown");
  EXPECT_EQ(gameData->enemyFields[0].count->text(), "2") << "kills show also for kinds not met";
  EXPECT_FALSE(Shown(gameData->enemyFields[1].line));
}

TEST_F(LevelEnd, TheMainMenuButtonSavesAndTheMenuShowsTheSlotDone) {
  game::GameScene::Register(engine, game::AddLevelStandIns);
  // The main menu is reached by a scene load, so its scenes must be registered beside the level's.
  game::MenuScenes::Register(engine, game::AddMenuStandIns);
  Start(World::Swamp, 2);
  {
    // The tutorial is behind the player, so the menu stays on its screens.
    game::Menu::RoadMap road = *game::Menu::RoadMap::Load();
    road.training = true;
    road.Save();
  }
  gameData->Vicktory();
  // 4.2 s take the level past the victory delay of four seconds, so the screen is up when the menu
  // button is used.
  engine.RunSeconds(4.2f, 0.1f);
  ASSERT_TRUE(gameData->viktoryRenderer);
  gameData->MainMenu();
  engine.Step(0);
  engine.Step(1.0f / 60);
  auto* menu = eng::FindObjectOfType<game::ManagerMeny>();
  ASSERT_NE(menu, nullptr) << "the main menu is loaded, not " << engine.activeSceneName();
  // The menu counts worlds from the enum value less 1, while the win and loss arrays above use the
  // value less 2. The two must not be mixed up.
  menu->SetLoadSaveMap(static_cast<int>(World::Swamp) - 1);
  EXPECT_TRUE(Shown(menu->slots[2].slotDone));
}

// A slot started outside the menu (the command line's choice) is dated the
// day it starts; each save writes the play clock, days counted into hours,
// and the menu's slot shows both.
TEST_F(LevelEnd, AfterASaveTheMenusSlotShowsThePlayedTimeAndTheDate) {
  // Set before the level starts, because that is the moment the slot gets its date.
  eng::Clock::SetFake(eng::Clock::MakeUtc(2026, 3, 9, 12));
  game::GameScene::Register(engine, game::AddLevelStandIns);
  game::MenuScenes::Register(engine, game::AddMenuStandIns);
  Start(World::Swamp, 1);
  {
    game::Menu::RoadMap road = *game::Menu::RoadMap::Load();
    road.training = true;
    road.Save();
  }
  struct Case {
    game::PlayClockTime played;
    int hours, minutes, seconds;
    const char* shown;
  };
  // Days are turned into hours with day 1 as zero: day 3 and 2 hours give 2 times 24 plus 2, so
  // 50. All three cases save to the same slot, and the last one is what the menu shows at the end.
  // From one hour on, the text drops the seconds.
  for (const Case& c : {Case{{1, 0, 0, 42}, 0, 0, 42, "42s"}, Case{{1, 0, 5, 7}, 0, 5, 7, "5m 7s"},
                        Case{{3, 2, 5, 7}, 50, 5, 7, "50h 5m"}}) {
    SCOPED_TRACE(c.shown);
    gameData->SetTimeAll(c.played);
    save->SaveGame();
    std::optional<game::Menu::SaveImages> images = game::Menu::SaveImages::Load();
    ASSERT_TRUE(images.has_value());
    // The result points into images, which therefore has to stay alive while w is read.
    const game::Menu::WorldImage* w = images->GetSave(game::DifficultyLevel::Normal, World::Swamp, 1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->hours, c.hours);
    EXPECT_EQ(w->minut, c.minutes);
    EXPECT_EQ(w->second, c.seconds);
    EXPECT_EQ(w->year, 2026);
    EXPECT_EQ(w->month, 3);
    EXPECT_EQ(w->day, 9);
  }
  // The clock now stands at 14 March, but the slot must still show the 9th after another save.
  eng::Clock::Advance(std::chrono::hours(24 * 5));  // a later day changes no slot's date
  save->SaveGame();
  engine.LoadScene(game::MenuScenes::kMainMenu);
  engine.Step(0);
  engine.Step(1.0f / 60);
  // The fake clock is shared by the process and would reach later tests if it stayed.
  eng::Clock::Reset();
  auto* menu = eng::FindObjectOfType<game::ManagerMeny>();
  ASSERT_NE(menu, nullptr) << engine.activeSceneName();
  menu->SetLoadSaveMap(static_cast<int>(World::Swamp) - 1);
  ASSERT_TRUE(menu->slots[1].slotTime);
  EXPECT_EQ(menu->slots[1].slotTime->text(), "50h 5m");
  EXPECT_EQ(menu->slots[1].slotDate->text(), "2026.3.9");
}

// Giving up kills the chosen queen for good, at once, and the level ends as
// her defeat.
TEST_F(LevelEnd, GivingUpKillsTheQueenForGoodAndEndsTheLevelAsHerDefeat) {
  Start();
  engine.RunFrames(30, 1.0f / 30);
  std::vector<game::QueenBase*> queens;
  // Without an argument the search returns only active queens, hence one. The last check passes
  // true to include the inactive ones.
  for (game::QueenBase* q : eng::FindObjectsOfType<game::QueenBase>()) queens.push_back(q);
  ASSERT_EQ(queens.size(), 1u) << "one queen is chosen";
  // A reference is kept because the queen is destroyed below: it then turns false, while the plain
  // pointers in queens must not be used any more.
  const eng::Ref<eng::GameObject> queen = queens[0]->gameObject();
  save->Surrender();
  engine.Step(1.0f / 30);
  EXPECT_FALSE(queen) << "her object is gone, with no dying animation";
  // Her object is gone after the first frame, and the defeat screen is checked after the second.
  engine.Step(1.0f / 30);
  EXPECT_EQ(gameData->defeatsShown, 1);
  EXPECT_TRUE(gameData->endgame);
  EXPECT_TRUE(Shown(gameData->defeatPanel));
  EXPECT_EQ(gameData->endTitleKey, gameData->defeatTitleQueenDeath);
  EXPECT_EQ(Loss(World::Tropics), 1);
  EXPECT_EQ(eng::Time::timeScale(), 0);
  EXPECT_EQ(eng::FindObjectsOfType<game::QueenBase>(true).size(), 2u) << "the two queens not chosen stay";
}

TEST_F(LevelEnd, AnEndedEndlessRunIsDeletedAndNoLaterSaveWritesItBack) {
  Start();
  save->gameMode = game::EnumGameMode::EndlessMode;  // as an endless run plays
  const std::string endless = game::Save::EndlessFolder();
  // The folder is made by hand, as this level was built as a standard one. It has to exist first,
  // or its absence after the defeat would prove nothing.
  std::filesystem::create_directories(endless);
  std::ofstream(endless + "/Data.json") << "{}";
  const std::string data = save->path + "Data.json";
  gameData->Defeat(false);
  engine.Step(1.0f / 30);
  engine.Step(1.0f / 30);
  EXPECT_FALSE(std::filesystem::exists(endless));
  EXPECT_EQ(gameData->defeatsShown, 0) << "the endless rewards come instead of the defeat screen";
  EXPECT_EQ(Fails(), 1);
  // The file is removed so that any later write would bring it back and be seen. Both ways of
  // saving are then tried.
  std::filesystem::remove(data);
  hub->HardSave();
  hub->AutoSave();
  EXPECT_FALSE(std::filesystem::exists(data)) << "the dead run is not written back";
  EXPECT_FALSE(std::filesystem::exists(endless));
}

TEST_F(LevelEnd, APremiumPerkOpensWhenPaidAndOtherwiseTheShopOpensWithASwoosh) {
  Start();
  int opened = 0;
  gameData->TryOpenPremiumPerk(300, [&] { ++opened; });
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(glue->paid, std::vector<int>{300});
  glue->payRevive = false;
  gameData->TryOpenPremiumPerk(300, [&] { ++opened; });
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(glue->shopOpened, 1);
  EXPECT_EQ(Count(sounds, "Swoosh"), 1);
}

}  // namespace
