/*
 * Gives each test an engine over a new temporary folder, with the process-wide state put back to
 * its defaults, so a test begins as a first run unless it calls ReturningPlayer. Tests write the
 * menu's files first and open the menu afterwards, then press buttons by object name and check
 * visible objects, files loaded again from disk and recorded calls. The menu's calls to its
 * outside parts land in one MenuCalls owned by the fixture, which outlives scenes and engines.
 * Restart replaces the engine but keeps the folder and those records, which is how a second run is
 * tested.
 */
#pragma once
// The start-up scenes over a fresh data folder: the scenes registered with
// recording parts, a stand-in world scene "Game", and helpers that write the
// menu files a returning player has.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Log.h"
#include "engine/services/Settings.h"
#include "engine/ui/UI.h"
#include "game/Common/ProcessWide.h"
#include "game/DataBank/DataClases/DonateShopDB.h"
#include "game/DataBank/DataClases/PerkBD.h"
#include "game/DataBank/DataClases/Progress.h"
#include "game/DataBank/DataClases/QuestsDB.h"
#include "game/DataBank/DataClases/RoadMap.h"
#include "game/DataBank/DataClases/SaveImages.h"
#include "game/DataBank/DataClases/Settings.h"
#include "game/DataBank/DataClases/WorldInfo.h"
#include "game/DataBank/PersistentData.h"
#include "game/Menu/ManagerMeny.h"
#include "game/Scenes/GameScene.h"
#include "game/Scenes/MenuScenes.h"
#include "kit/Core/Tolvane.h"
#include "kit/Utils/TextResources.h"
#include "standins/LevelStandIns.h"

namespace gametest {

// What the menu's parts were asked, kept by the test across scene loads.
struct MenuCalls {
  // Entries keep the order of the calls, with an argument appended after a space, as in
  // "ErrorFileMenu Settings".
  std::vector<std::string> analytics;
  std::vector<std::string> inventory;
  int iapInitialize = 0;
  // Stands in for the inventory's file: no file is written, so this flag alone tells the menu
  // whether an inventory exists.
  bool inventoryExists = false;
};

// One component plays all four outside parts of the menu. A new one is made whenever a menu scene
// is built, so it keeps nothing itself and writes through the pointer to the fixture's record.
class RecordingMenuParts : public eng::MonoBehaviour,
                           public game::IGameAnalytics,
                           public game::IInventoryMenu,
                           public game::IPurchaseGlue,
                           public game::IMenuMigration {
 public:
  // Not owned. It has to be set before the menu calls in, which the scene registration does right
  // after adding the component.
  MenuCalls* calls = nullptr;
  void RegisterLogin() override { calls->analytics.push_back("RegisterLogin"); }
  void ErrorFileMenu(const std::string& name) override { calls->analytics.push_back("ErrorFileMenu " + name); }
  void RestoredSave() override { calls->analytics.push_back("RestoredSave"); }
  void EndlessUnlockAnimationShowed() override { calls->analytics.push_back("Animation Showed"); }
  bool InventoryExists() const override { return calls->inventoryExists; }
  void CreateInventory() override {
    calls->inventory.push_back("CreateInventory");
    calls->inventoryExists = true;
  }
  void LoadInventory() override { calls->inventory.push_back("LoadInventory"); }
  void LoadDeck(bool first) override { calls->inventory.push_back(first ? "LoadDeck first" : "LoadDeck"); }
  // The fixed name can be recognised in the WorldInfo that a new game saves.
  game::AntDeck GetCurrentDeck() const override { return game::AntDeck{"First deck", {}}; }
  void Initialize() override { ++calls->iapInitialize; }
  void RestoreNotGetProductsId() override {}
  bool migrationOneUpMenu(int) override { return false; }
};

class MenuTest : public ::testing::Test {
 protected:
  // The engine already exists here, since its member initializer runs before this body. mkdtemp
  // writes the chosen name over the X's in place, so it needs a writable buffer. Preferences, kit
  // and pending level choice are process-wide and may hold what an earlier test left.
  MenuTest() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "antmenu-XXXXXX").string();
    if (mkdtemp(tmpl.data())) root = tmpl;
    eng::DataFolder::SetPath(root);
    game::DataBank::SetPersistentDataPath(root.string());
    eng::PlayerPrefs::Reset();
    kit::Tolvane::Reset();
    game::process::pendingLevelChoice.reset();
    RegisterScenes();
  }
  // A fresh engine, as a new run of the game.
  void Restart() {
    // The old engine must go first: assigning the new one directly would build it while the old
    // one still lived. Pointers into the old scenes are dead after this. Preferences and files
    // stay, as they would between two runs.
    engine.reset();
    kit::Tolvane::Reset();
    engine = std::make_unique<eng::Engine>();
    RegisterScenes();
  }
  void RegisterScenes() {
    // Runs for every scene built with menu parts, so each gets its own component while the record
    // stays the same.
    game::MenuScenes::Register(*engine, [this](eng::GameObject& host) {
      auto* parts = host.AddComponent<RecordingMenuParts>();
      parts->calls = &calls;
      return game::MenuParts{parts, parts, parts, parts};
    });
    // The flag is read at registration only. Since the constructor has already registered the
    // scenes, a test that sets it must register again, for example through Restart.
    if (realGame)
      game::GameScene::Register(*engine, game::AddLevelStandIns);
    else
      engine->RegisterScene("Game", 3, [] { eng::GameObject::Create("LevelMarker"); });
  }
  // The real world scene instead of a marker.
  bool realGame = false;
  // The engine goes first, while the folder its objects may still use exists. The folder is
  // removed last, with an error code instead of an exception, because an exception leaving a
  // destructor would end the program.
  ~MenuTest() override {
    engine.reset();
    kit::Tolvane::Reset();
    eng::PlayerPrefs::Reset();
    eng::DataFolder::Reset();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  std::string Menu() const { return root.string() + "/[menu]"; }
  void Frames(int n) { engine->RunFrames(n, 1.0f / 60); }
  const std::string& Scene() const { return engine->activeSceneName(); }

  // The files of a player who chose a language and finished the tutorial.
  void ReturningPlayer() {
    // Call this before the menu is opened. The two road map flags keep the menu from treating the
    // player as new, and the inventory has no file here, so its flag is raised instead.
    std::filesystem::create_directories(Menu());
    game::Menu::RoadMap road;
    road.training = true;
    road.language = true;
    road.Save();
    game::Menu::QuestsDB().Save();
    game::Menu::DonateShopDB().Save();
    game::Menu::SaveImages().Save();
    game::PerkBD::PerkProgress().SaveNewFile();
    game::Menu::WorldInfo().Save();
    game::Menu::Settings s;
    game::Menu::Settings::Create(s).Save();
    game::Menu::Progress().Save();
    calls.inventoryExists = true;
  }

  // Records a slot in the menu's picture list only; no level folder is made. The list must already
  // exist, so ReturningPlayer comes first. Any condition but Normal gets the error SaveIsDamaged,
  // an old save too.
  void AddImage(game::DifficultyLevel d, game::World w, int slot,
                game::DataBank::FileStatus condition = game::DataBank::FileStatus::Normal) {
    auto images = game::Menu::SaveImages::Load();
    ASSERT_TRUE(images);
    game::Menu::WorldImage image;
    image.difficulty = d;
    image.world = w;
    image.index = slot;
    image.condition = condition;
    image.errorCode = condition == game::DataBank::FileStatus::Normal ? game::DataBank::ErrorEnum::NoError
                                                                      : game::DataBank::ErrorEnum::SaveIsDamaged;
    images->AddSave(image);
    images->Save();
  }

  // Sets what Continue leads to. The file is written from a fresh WorldInfo, so fields not named
  // here fall back to their defaults.
  void PointWorldInfoAt(game::DifficultyLevel d, game::World w, int slot) {
    game::Menu::WorldInfo info;
    info.worldName = w;
    info.difficultyLevel = d;
    info.worldIndex = slot;
    info.Save();
  }

  // Loads the main menu (built at the end of a frame) and runs its first frame.
  game::ManagerMeny* OpenMenu() {
    engine->LoadScene("MainMenu");
    Frames(2);
    return engine->FindObjectOfType<game::ManagerMeny>();
  }

  // Returns the first object of that name, hidden ones included, and passes over objects already
  // marked for destruction, which may still be in the list.
  template <class T = eng::GameObject>
  eng::GameObject* Find(const std::string& name) const {
    for (const auto& go : engine->objects())
      if (go && !go->destroyRequested() && go->name() == name) return go.get();
    return nullptr;
  }
  // A missing object and a hidden one both give false.
  bool Shown(const std::string& name) const {
    eng::GameObject* go = Find(name);
    return go && go->activeInHierarchy();
  }
  // The lookup does not ask whether the button is visible. A failed assertion leaves only this
  // helper, and the calling test runs on.
  void Click(const std::string& name) {
    eng::GameObject* go = Find(name);
    ASSERT_NE(go, nullptr) << name;
    auto* b = go->GetComponent<eng::ui::Button>();
    ASSERT_NE(b, nullptr) << name;
    b->Click();
  }

  std::filesystem::path root;
  MenuCalls calls;
  eng::LogCapture log;
  // Declared after the log capture, so the capture already listens when the engine is built.
  std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>();
};

}  // namespace gametest
