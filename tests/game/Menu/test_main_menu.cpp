/*
 * Plays the main menu from the preload scene to quitting, covering first runs, lost and damaged
 * files, save slots, the error dialog, settings and unlocks. Most tests follow one path:
 * ReturningPlayer writes good files, the test changes some of them, OpenMenu builds the scene, and
 * the test then clicks or calls the menu directly. Changes must be saved before the menu opens,
 * because it takes up its files as it starts. Results are loaded again from disk, looked up as
 * visible objects or read from the fixture's records, which also keep their entries across
 * Restart.
 */
#include <algorithm>
#include <fstream>

#include "engine/services/Device.h"

#include "engine/input/Input.h"
#include "engine/services/AtomicFile.h"
#include "game/DataBank/DataClases/Settings.h"
#include "game/DataBank/FileSystem.h"
#include "game/Settings/ErrorPanel.h"
#include "game/Settings/SettingPanel.h"
#include "tests/game/Menu/MenuFixture.h"

namespace gametest {
namespace {

using eng::LogLevel;
using game::DifficultyLevel;
using game::World;
using game::DataBank::FileStatus;
namespace fs = std::filesystem;

// The result and reason of the read are dropped, so a failed read shows up only as text that does
// not match.
std::string ReadPlain(const fs::path& p) {
  std::string text, why;
  eng::ReadWholeFile(p, text, eng::ReadLimit::kSettings, &why);
  return text;
}

// --- preload ---------------------------------------------------------------------------

TEST_F(MenuTest, PreloadWaitsForTheKitThenStartsThePurchaseGlueAndOpensTheMenu) {
  ReturningPlayer();
  engine->LoadScene("Preload");
  // Five frames are too few for the kit to start, so the preload must still be waiting and the
  // purchase glue untouched.
  Frames(5);
  EXPECT_EQ(Scene(), "Preload");
  EXPECT_EQ(calls.iapInitialize, 0);
  // Makes 45 frames in all, enough for the kit's start and the preload's next look at it.
  Frames(40);
  EXPECT_EQ(Scene(), "MainMenu");
  EXPECT_EQ(calls.iapInitialize, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Tolvane initialized"));
  EXPECT_TRUE(kit::Tolvane::Initialized());
  EXPECT_EQ(engine->time().targetFrameRate, 60);
}

TEST_F(MenuTest, WithTheKitAlreadyUpThePreloadOpensTheMenuInItsFirstLook) {
  ReturningPlayer();
  engine->LoadScene("Preload");
  Frames(45);  // the kit starts and stays up across scene loads
  ASSERT_EQ(Scene(), "MainMenu");
  engine->LoadScene("Preload");
  Frames(1);  // the preload scene is built at the end of this frame
  EXPECT_EQ(Scene(), "Preload");
  Frames(1);  // its first look finds the flag set and asks for the menu
  EXPECT_EQ(Scene(), "MainMenu");
  // One call from each preload scene; the record lives in the fixture and counts across both.
  EXPECT_EQ(calls.iapInitialize, 2);
  // The second kit object destroyed itself; the first one is still the kit.
  EXPECT_EQ(engine->FindObjectsOfType<kit::Tolvane>().size(), 1u);
}

// --- first run ---------------------------------------------------------------------------

TEST_F(MenuTest, FirstRunWritesTheMenuFilesAndStartsTheTutorialOnTheForest) {
  engine->LoadScene("MainMenu");
  // OpenMenu is not used here because it runs two frames, and by the second the tutorial has
  // already led to the Loading scene.
  Frames(1);  // built: its creation runs
  game::ManagerMeny* menu = engine->FindObjectOfType<game::ManagerMeny>();
  ASSERT_NE(menu, nullptr);
  for (const char* f : {"RoadMap.json", "Quests.json", "DonateShop.json", "WorldsImage.json", "PerkProgress.json",
                        "WorldInfo.json", "Settings.json", "Progress.json", "Version.json"})
    EXPECT_TRUE(fs::exists(Menu() + "/" + f)) << f;
  // The order counts: the inventory is created before its first deck is loaded, and only then is
  // the inventory itself loaded.
  EXPECT_EQ(calls.inventory, (std::vector<std::string>{"CreateInventory", "LoadDeck first", "LoadInventory"}));
  EXPECT_EQ(ReadPlain(Menu() + "/Version.json"), "{\n  \"version\": 1\n}");
  EXPECT_TRUE(Shown("LanguagePanel"));
  // The tutorial's target is saved while the menu is being created, before the scene changes:
  // forest, Normal, slot 0, with a picture for that slot.
  auto info = game::Menu::WorldInfo::Load();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->gameMode, game::EnumGameMode::Standard);
  EXPECT_EQ(info->worldName, World::Forest);
  EXPECT_EQ(info->worldIndex, 0);
  EXPECT_EQ(info->difficultyLevel, DifficultyLevel::Normal);
  auto images = game::Menu::SaveImages::Load();
  ASSERT_TRUE(images);
  EXPECT_TRUE(images->Contains(DifficultyLevel::Normal, World::Forest, 0));
  auto settings = game::Menu::Settings::Load();
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->graphicsSettings, 2);
  // On a first run absent files are expected, so no ErrorFileMenu entry stands beside the login.
  EXPECT_EQ(calls.analytics, std::vector<std::string>{"RegisterLogin"});
  // The scene change was asked for during creation and takes effect with this frame.
  Frames(1);
  EXPECT_EQ(Scene(), "Loading");
}

TEST_F(MenuTest, AMissingMenuFileIsMadeAgainReportedAndLogged) {
  ReturningPlayer();
  // With the other files in place, a single missing one counts as a loss and not as a first run,
  // so it is reported.
  fs::remove(Menu() + "/Settings.json");
  OpenMenu();
  auto settings = game::Menu::Settings::Load();
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->graphicsSettings, 2);  // the defaults of a first start
  EXPECT_TRUE(settings->audioSourceMusic);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Error Menu files not exist Settings"));
  // The missing file is reported before the login is registered.
  EXPECT_EQ(calls.analytics, (std::vector<std::string>{"ErrorFileMenu Settings", "RegisterLogin"}));
  EXPECT_EQ(Scene(), "MainMenu");
}

TEST_F(MenuTest, OnlyTheInventoryMissingIsMadeAgainWithItsDeck) {
  ReturningPlayer();
  // ReturningPlayer raised this flag, so it has to be lowered afterwards.
  calls.inventoryExists = false;
  OpenMenu();
  // Unlike on a first run, LoadInventory does not follow.
  EXPECT_EQ(calls.inventory, (std::vector<std::string>{"CreateInventory", "LoadDeck first"}));
  EXPECT_EQ(calls.analytics.front(), "ErrorFileMenu InventoryDB");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Error Menu files not exist InventoryDB"));
}

TEST_F(MenuTest, AnUnreadableMenuFileIsMovedAsideAndMadeAgainWithoutTheErrorDialog) {
  ReturningPlayer();
  {
    // Replaces the good file with bytes that do not parse, so the file exists but cannot be
    // loaded.
    std::ofstream(Menu() + "/Progress.json", std::ios::binary | std::ios::trunc) << "not a save";
  }
  OpenMenu();
  // The old bytes survive under the new name. After the move the file is handled as a missing one,
  // which is why the same "not exist" line is logged.
  EXPECT_EQ(ReadPlain(Menu() + "/Progress.json.corrupt"), "not a save");
  EXPECT_TRUE(game::Menu::Progress::Load().has_value());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Progress.json does not read; moved aside as"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Error Menu files not exist Progress"));
  EXPECT_FALSE(Shown("ErrorDialog"));
}

TEST_F(MenuTest, ADamagedVersionFileCountsAsTheCurrentVersion) {
  ReturningPlayer();
  {
    // The text breaks off before the number, as in a file that was only half written.
    std::ofstream(Menu() + "/Version.json", std::ios::binary | std::ios::trunc) << "{\"version\": ";
  }
  game::ManagerMeny* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  // With no readable number the menu takes its target version as the current one, so the file does
  // not pass for an older version.
  EXPECT_EQ(menu->currentVersion, menu->targetVersion);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Version.json does not read"));
  EXPECT_EQ(Scene(), "MainMenu");
}

// --- slots -----------------------------------------------------------------------------

TEST(MenuSlots, PlayTimeAndDateForms) {
  struct Case {
    int hours, minut, second;
    const char* shown;
  };
  // Two units are shown, starting at the first that is not zero: 2 h 0 m 5 s gives "2h 0m" and
  // loses the seconds, and 42 s stands alone. Hours are not turned into days, so 26 stays 26.
  for (const Case& c : {Case{2, 0, 5, "2h 0m"}, Case{0, 3, 7, "3m 7s"}, Case{0, 0, 42, "42s"}, Case{26, 59, 59, "26h 59m"}}) {
    game::MapClass m;
    m.hours = c.hours;
    m.minut = c.minut;
    m.second = c.second;
    EXPECT_EQ(game::ManagerMeny::SlotTime(m), c.shown);
  }
  game::MapClass m;
  m.year = 2024;
  m.month = 5;
  m.day = 7;
  // Month and day get no leading zeros.
  EXPECT_EQ(game::ManagerMeny::SlotDate(m), "2024.5.7");
}

TEST_F(MenuTest, ChoosingAMapShowsItsSlots) {
  ReturningPlayer();
  // Fills slot 1 of the tropics on Normal and leaves slot 0 empty, so both looks of a slot can be
  // seen side by side.
  AddImage(DifficultyLevel::Normal, World::Tropics, 1);
  game::ManagerMeny* menu = OpenMenu();
  Click("PlayButton");
  EXPECT_TRUE(Shown("MapScreen"));
  Click("Map1");
  EXPECT_EQ(menu->woldName, World::Tropics);
  // A slot shows either its save or its new game button, not both. Delete mode is on offer because
  // one slot is filled.
  EXPECT_FALSE(Shown("Slot0"));
  EXPECT_TRUE(Shown("NewGame0"));
  EXPECT_TRUE(Shown("Slot1"));
  EXPECT_FALSE(Shown("NewGame1"));
  EXPECT_TRUE(Shown("DeleteMode"));
  // The picture was recorded for Normal, so the same slot counts as empty on Hard.
  Click("HardButton");
  EXPECT_FALSE(Shown("Slot1"));
  EXPECT_TRUE(Shown("BlockedHard"));  // no map finished on Normal yet
}

TEST_F(MenuTest, DeletingASlotRemovesItsFolderAndPictureAndTheContinueThatPointedThere) {
  ReturningPlayer();
  // The two pictures share world and slot and differ only in difficulty, so a deletion that
  // ignored the difficulty would take both.
  AddImage(DifficultyLevel::Normal, World::Tundra, 1);
  AddImage(DifficultyLevel::Hard, World::Tundra, 1);
  PointWorldInfoAt(DifficultyLevel::Normal, World::Tundra, 1);
  // A save's folder is named by world, then by difficulty and slot number together: Tundra,
  // Normal, slot 1.
  const fs::path folder = root / "[Tundra]" / "[Normal1]";
  fs::create_directories(folder);
  std::ofstream(folder / "Data.json") << "x";
  game::ManagerMeny* menu = OpenMenu();
  EXPECT_TRUE(Shown("ContinueButton"));
  // Map and slot have to be chosen before the deletion, which takes no arguments. Here 6 picks
  // Tundra, and the difficulty is still Normal.
  menu->SetLoadSaveMap(6);
  menu->SetDeletNumber(1);
  menu->Deletsave();
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_FALSE(game::Menu::SaveImages::Load()->Contains(DifficultyLevel::Normal, World::Tundra, 1));
  EXPECT_TRUE(game::Menu::SaveImages::Load()->Contains(DifficultyLevel::Hard, World::Tundra, 1));
  // WorldInfo pointed at the deleted save, so there is nothing left to continue.
  EXPECT_FALSE(Shown("ContinueButton"));
  EXPECT_FALSE(Shown("DeleteMode"));  // the last filled slot of Tundra Normal
}

TEST_F(MenuTest, DeletingAnotherDifficultysSlotKeepsContinue) {
  ReturningPlayer();
  AddImage(DifficultyLevel::Normal, World::Tundra, 1);
  AddImage(DifficultyLevel::Hard, World::Tundra, 1);
  PointWorldInfoAt(DifficultyLevel::Normal, World::Tundra, 1);
  game::ManagerMeny* menu = OpenMenu();
  menu->SetLoadSaveMap(6);
  // No map is finished on Normal here, so the flag that opens Hard is set by hand before
  // switching.
  menu->hardDifficltyIsOpen = true;
  menu->SetDifficultyLevelHard();
  menu->SetDeletNumber(1);
  menu->Deletsave();
  // World and slot match the deleted save, but WorldInfo names Normal and the deletion was on
  // Hard. Continue must compare the difficulty as well.
  EXPECT_TRUE(Shown("ContinueButton"));
}

TEST_F(MenuTest, NewGameWritesTheChoiceAndAsksForLoading) {
  ReturningPlayer();
  OpenMenu();
  Click("PlayButton");
  Click("Map0");
  // The number in the button's name is the slot, saved below as worldIndex 1.
  Click("NewGame1");
  auto info = game::Menu::WorldInfo::Load();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->worldName, World::Forest);
  EXPECT_EQ(info->worldIndex, 1);
  EXPECT_EQ(info->difficultyLevel, DifficultyLevel::Normal);
  // The deck comes from the recording inventory part, so the name shows that the menu asked for
  // the current deck.
  EXPECT_EQ(info->deck.name, "First deck");
  // The slot gets its picture entry at once, before the level has been played.
  EXPECT_TRUE(game::Menu::SaveImages::Load()->Contains(DifficultyLevel::Normal, World::Forest, 1));
  Frames(1);
  EXPECT_EQ(Scene(), "Loading");
}

TEST_F(MenuTest, DamagedOrOldSlotsStayInTheMenuAlsoThroughContinue) {
  struct Case {
    FileStatus condition;
    const char* shown;
  };
  for (const Case& c : {Case{FileStatus::CriticalError, "ErrorDialog"}, Case{FileStatus::NotCriticalError, "ErrorDialog"},
                        Case{FileStatus::Oldsave, "OldSavePanel"}}) {
    SCOPED_TRACE(static_cast<int>(c.condition));
    // Each round needs a clean start. Restart gives a new engine but keeps the files, so the menu
    // folder is emptied and written afresh.
    Restart();
    fs::remove_all(Menu());
    ReturningPlayer();
    AddImage(DifficultyLevel::Normal, World::Swamp, 2, c.condition);
    PointWorldInfoAt(DifficultyLevel::Normal, World::Swamp, 2);
    game::ManagerMeny* menu = OpenMenu();
    EXPECT_FALSE(Shown("ContinueButton"));
    // The button is hidden, so the method behind it is called directly: the slot's condition must
    // stop the load there too.
    menu->LoadLastGame();
    EXPECT_TRUE(Shown(c.shown));
    // One frame would be enough for a requested scene change to happen, so still being in the menu
    // means none was asked for.
    Frames(1);
    EXPECT_EQ(Scene(), "MainMenu");
  }
}

// --- error panel -----------------------------------------------------------------------

TEST_F(MenuTest, ErrorDialogForms) {
  ReturningPlayer();
  OpenMenu();
  game::ErrorPanel* panel = engine->FindObjectOfType<game::ErrorPanel>();
  ASSERT_NE(panel, nullptr);
  // A save that could be restored lets the player go on: the dialog offers to keep playing and has
  // no close button. It also records the restore and sets the road map's flag against the rating
  // request.
  panel->SetUpActionPanel(FileStatus::NotCriticalError, game::DataBank::ErrorEnum::SaveIsDamaged);
  EXPECT_TRUE(Shown("ErrorDialog"));
  EXPECT_FALSE(Shown("CloseButton"));
  EXPECT_TRUE(Shown("KeepPlayingButton"));
  EXPECT_EQ(calls.analytics.back(), "RestoredSave");
  EXPECT_TRUE(game::Menu::RoadMap::Load()->dontShowRateUs);
  EXPECT_EQ(panel->platformText->text(), "Linux");
  EXPECT_EQ(game::ErrorPanel::GetLocalization(game::DataBank::ErrorEnum::SaveIsDamaged), "Error panel/Save damaged");
  EXPECT_EQ(game::ErrorPanel::GetLocalization(game::DataBank::ErrorEnum::AnyLoad), "Error panel/Any");
  // A critical error swaps the buttons: the dialog can be closed, but there is no playing on.
  panel->SetUpActionPanel(FileStatus::CriticalError, game::DataBank::ErrorEnum::IOExceptionSave);
  EXPECT_TRUE(Shown("CloseButton"));
  EXPECT_FALSE(Shown("KeepPlayingButton"));
  // The menu's panel is the error handler of the current scene, which is how the file system's
  // failure below reaches it without knowing the menu.
  EXPECT_EQ(game::DataBank::CurrentSceneErrorHandler(), panel);
  // A file failure in the menu reaches the dialog.
  Click("CloseButton");
  EXPECT_FALSE(Shown("ErrorDialog"));
  game::DataBank::FileSystem::RenderErrorLoad("read failed", FileStatus::CriticalError,
                                              game::DataBank::ErrorEnum::AnyLoad);
  EXPECT_TRUE(Shown("ErrorDialog"));
}

TEST_F(MenuTest, ALevelsRecordedFailureIsShownOnceAtTheNextMenuStart) {
  ReturningPlayer();
  auto progress = game::Menu::Progress::Load();
  // Written as a level would leave it: the failure is kept in the progress file until the menu
  // next opens.
  progress->fileStatus = FileStatus::CriticalError;
  progress->errorSaveLoad = game::DataBank::ErrorEnum::SaveINotWrited;
  progress->Save();
  OpenMenu();
  EXPECT_TRUE(Shown("ErrorDialog"));
  // Showing the dialog puts the saved status back to Normal, so the next start does not show it
  // again.
  EXPECT_EQ(game::Menu::Progress::Load()->fileStatus, FileStatus::Normal);
}

// --- settings --------------------------------------------------------------------------

TEST_F(MenuTest, BadGraphicsLevelOrLanguageInTheSettingsFileKeepsTheDefault) {
  ReturningPlayer();
  auto s = game::Menu::Settings::Load();
  // Both values are out of range, and each is refused on its own with a line naming the field and
  // the number. The panel then holds 2 and 0 instead.
  s->graphicsSettings = 7;
  s->languageIndex = 99;
  s->Save();
  OpenMenu();
  game::SettingPanel* panel = engine->FindObjectOfType<game::SettingPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->graphicsSettings, 2);
  EXPECT_EQ(panel->languageIndex, 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Settings.json: graphicsSettings 7 is not a graphics level"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Settings.json: languageIndex 99 names no offered language"));
}

TEST_F(MenuTest, SettingsPanelSavesItsToggles) {
  ReturningPlayer();
  OpenMenu();
  Click("SettingsButton");
  EXPECT_TRUE(Shown("SettingsView"));
  // The toggle is changed through its component, as a tap would do. The file is checked after the
  // panel is closed.
  Find("MusicToggle")->GetComponent<eng::ui::Toggle>()->setIsOn(false);
  Click("CloseSettings");
  EXPECT_FALSE(Shown("SettingsView"));
  EXPECT_FALSE(game::Menu::Settings::Load()->audioSourceMusic);
  // A toggle left alone keeps its value, so saving one does not disturb the others.
  EXPECT_TRUE(game::Menu::Settings::Load()->audioSourceUI);
}

// --- exit -----------------------------------------------------------------------------

TEST_F(MenuTest, BackKeyOpensTheExitQuestionWhoseButtonQuits) {
  ReturningPlayer();
  OpenMenu();
  Frames(1);
  EXPECT_FALSE(Shown("ExitQuestion"));
  // Three frames have run by now, so the script's frame 4 falls within the next three.
  auto script = eng::InputScript::Parse("frame 4 back\n", "test", *std::make_unique<std::vector<std::string>>());
  ASSERT_TRUE(script);
  engine->system<eng::InputSystem>().PlayScript(std::move(*script));
  Frames(3);
  EXPECT_TRUE(Shown("ExitQuestion"));
  Click("ExitYes");
  EXPECT_TRUE(engine->quitRequested());
}

// --- map progress, endless mode, hidden and debug controls ---------------------------

TEST_F(MenuTest, FinishedMapsOpenTheStripAndOnlyNormalOpensHard) {
  ReturningPlayer();
  auto progress = game::Menu::Progress::Load();
  progress->doneMapHard[0] = 1;  // the forest, on Hard only
  progress->Save();
  game::ManagerMeny* menu = OpenMenu();
  // Finishing map 0 opens the strip up to map 1, even on Hard, but Hard itself stays closed
  // because it asks for a map finished on Normal.
  EXPECT_EQ(menu->openMap, 1);
  EXPECT_FALSE(menu->hardDifficltyIsOpen);
  EXPECT_TRUE(menu->unlockMap);  // the tropics' unlock has not been played
  Restart();
  // Restart kept the files, so map 0 on Hard is still finished when map 1 on Normal is added. The
  // strip now reaches 2 and Hard opens.
  progress = game::Menu::Progress::Load();
  progress->doneMapNormal[1] = 1;
  progress->Save();
  menu = OpenMenu();
  EXPECT_EQ(menu->openMap, 2);
  EXPECT_TRUE(menu->hardDifficltyIsOpen);
}

TEST_F(MenuTest, ThreeFinishedMapsUnlockTheEndlessModeOnce) {
  ReturningPlayer();
  auto progress = game::Menu::Progress::Load();
  // Maps 0 to 2 on Normal are enough for the unlock, which is saved in the progress file together
  // with a mark in the road map.
  for (std::size_t i = 0; i < 3; ++i) progress->doneMapNormal[i] = 1;
  progress->Save();
  OpenMenu();
  EXPECT_TRUE(game::Menu::Progress::Load()->endlessModeUnlocked);
  EXPECT_TRUE(game::Menu::RoadMap::Load()->endlessButonAttentionMark);
  EXPECT_EQ(std::count(calls.analytics.begin(), calls.analytics.end(), "Animation Showed"), 1);
  Restart();
  OpenMenu();
  // The records outlive Restart, so a count still at one means the second start did not play the
  // animation again.
  EXPECT_EQ(std::count(calls.analytics.begin(), calls.analytics.end(), "Animation Showed"), 1);
}

TEST_F(MenuTest, HoldingBothHiddenButtonsCopiesTheLogFile) {
  ReturningPlayer();
  game::ManagerMeny* menu = OpenMenu();
  // The clipboard is static state, so it is emptied first and reset at the end.
  eng::Device::SetClipboard("");
  menu->ClickTarvoDuwn();
  menu->ClickTarvoUp();
  menu->ClickMirelDuwn();
  EXPECT_EQ(eng::Device::clipboard(), "");  // with nothing to copy, nothing is copied
  // Lets the second button go, so the next round starts with neither held.
  menu->ClickMirelUp();
  std::ofstream(root / "log.txt") << "the log";
  menu->ClickTarvoDuwn();
  EXPECT_EQ(eng::Device::clipboard(), "");  // one button alone
  // Now both are down and log.txt exists, and the press that completes the pair does the copying.
  menu->ClickMirelDuwn();
  EXPECT_EQ(eng::Device::clipboard(), "the log");
  eng::Device::Reset();
}

TEST_F(MenuTest, DebugControlsDoNothingOnAnOrdinaryDevice) {
  ReturningPlayer();
  game::ManagerMeny* menu = OpenMenu();
  // The methods are called directly, so the refusal must lie in them and not in hidden buttons.
  // Progress, folder and engine all stay as they were.
  menu->OpenAllMaps();
  EXPECT_EQ(game::Menu::Progress::Load()->doneMapNormal[0], 0);
  menu->DeleteFolder();
  EXPECT_TRUE(fs::exists(Menu()));
  EXPECT_FALSE(engine->quitRequested());
}

}  // namespace
}  // namespace gametest
