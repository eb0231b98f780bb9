// The level's start-up, its version file, its error handling, the
// interface's restart/delete/give-up, the endless location switch, the
// progress bookkeeping and the ant templates. The world save and load are in
// SaveGame.cpp; their steps in SaveSteps.cpp.
#include "game/Surface/SurfaceLife.h"
#include "game/Surface/SurfaceTuning.h"
#include "game/Scenes/Save.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/json/Record.h"
#include "engine/render/Camera.h"
#include "game/UserInput/InputController.h"
#include "game/UserInput/WorkerPriorety.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/Log.h"
#include "game/AntScripts/Ant.h"
#include "game/Common/Perks.h"
#include "game/Common/ProcessWide.h"
#include "game/DataBank/DataClases/PerkBD.h"
#include "game/DataBank/DataClases/Progress.h"
#include "game/DataBank/DataClases/RoadMap.h"
#include "game/DataBank/DataClases/SaveImages.h"
#include "game/DataBank/DataClases/WorldInfo.h"
#include "game/DataBank/FileSystem.h"
#include "game/DataBank/PersistentData.h"
#include "game/Dungeon/DungeonFacets.h"
#include "game/Dungeon/DungeonGenerator.h"
#include "game/AntCards/CardData.h"
#include "game/Config/GameConfig.h"
#include "game/Enemies/EnemyRegistry.h"
#include "game/Enemies/RaidManager.h"
#include "kit/Core/Tolvane.h"
#include "game/EnemyGenerators/EnemyGeneratorManager.h"
#include "game/Grid/CellManager.h"
#include "game/SurfaceObjects/FoodGenerators.h"
#include "game/WarFog/WarFogManager.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Manager/LevelSaveRecords.h"
#include "game/Scenes/GameData.h"
#include "game/Scenes/Training.h"
#include "game/Sound/SFXManager.h"

namespace game {

namespace {

using DataBank::ErrorEnum;
using DataBank::FileStatus;

// These names become folder names in SlotFolder, so a changed spelling would leave the slots
// already on disk unfound. The return after the switch covers a value outside the enum.
const char* WorldEnumName(World w) {
  switch (w) {
    case World::Default: return "Default";
    case World::Field: return "Field";
    case World::Forest: return "Forest";
    case World::Tropics: return "Tropics";
    case World::Semidesert: return "Semidesert";
    case World::Mountains: return "Mountains";
    case World::Swamp: return "Swamp";
    case World::Tundra: return "Tundra";
    case World::Beach: return "Beach";
    case World::Volcano: return "Volcano";
  }
  return "Default";
}

const char* DifficultyName(DifficultyLevel d) { return d == DifficultyLevel::Hard ? "Hard" : "Normal"; }

// A range test on the enum's numbers: it relies on the campaign worlds standing in one unbroken
// run from Forest to Tundra.
bool CampaignWorld(World w) {
  const int v = static_cast<int>(w);
  return v >= static_cast<int>(World::Forest) && v <= static_cast<int>(World::Tundra);
}

// The biome index of a world's sprites and location: Forest 0 ... Tundra 5.
int BiomeOf(World w) { return CampaignWorld(w) ? static_cast<int>(w) - static_cast<int>(World::Forest) : 0; }

// Index into the per-kind template arrays. A value outside 0..13 falls back to entry 0 to stay in
// bounds, so callers turn Default and the queens away before they ask.
std::size_t Slot(AntSubType kind) {
  const int v = static_cast<int>(kind);
  return v >= 0 && v < 14 ? static_cast<std::size_t>(v) : 0;
}

// A menu file the start-up reads, created with its defaults when missing,
// with the line the menu writes when it does so.
template <class T>
void CreateIfMissing(const char* what, bool report) {
  if (T::IsExist()) return;
  if (report) eng::Log::Error(std::string("[menu] ") + what + " was missing; created with its defaults");
  T{}.Save();
}

}  // namespace

// Registers this object with the file layer as the level's error handler; failures then arrive in
// ErrorSave and ErrorLoad.
Save::Save() : registration_(this, DataBank::ErrorHandlerRank::LevelSave) {}

// Forest at Hard in slot 2 gives "<data>/[Forest]/[Hard2]". There is no slash at the end; StartUp
// adds one for `path`.
std::string Save::SlotFolder(World world, DifficultyLevel difficulty, int slot) {
  return DataBank::PersistentDataPath() + "/[" + WorldEnumName(world) + "]/[" + DifficultyName(difficulty) +
         std::to_string(slot) + "]";
}

std::string Save::EndlessFolder() { return DataBank::PersistentDataPath() + "/[EndlessMode]"; }

// Joined without a slash, so this names a file beside the slot folder, such as
// "[Forest]/[Normal0]Data.json", not one inside it.
std::string Save::LegacyFile() const { return SlotFolder(worldName, difficultyLevel, worldIndex) + "Data.json"; }

// The scene's own reference comes first, then the shared instance. Both can be empty, so callers
// test the result.
SFXManager* Save::Sounds() const {
  if (SFXManager* s = sfxManager.get()) return s;
  return SFXManager::Instance().get();
}

// --- start-up ---------------------------------------------------------------------------

void Save::EnsureMenuFolder() {
  const std::string folder = DataBank::PersistentDataPath() + "/[menu]";
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) std::filesystem::create_directories(folder, ec);
}

// The folder must exist before any file is written. PerkProgress stands apart from the template
// because it creates its file through SaveNewFile, not a plain Save().
void Save::CreateMissingMenuFiles(bool report) {
  EnsureMenuFolder();
  CreateIfMissing<Menu::WorldInfo>("WorldInfo.json", report);
  CreateIfMissing<Menu::SaveImages>("WorldsImage.json", report);
  CreateIfMissing<Menu::RoadMap>("RoadMap.json", report);
  CreateIfMissing<Menu::Progress>("Progress.json", report);
  if (!PerkBD::PerkProgress::IsExist()) {
    if (report) eng::Log::Error("[menu] PerkProgress.json was missing; created with its defaults");
    PerkBD::PerkProgress{}.SaveNewFile();
  }
}

// Settles mode, world, difficulty and tutorial first, then sets up the services that depend on
// them, and only then opens the slot: a new game or a load. The early returns leave the slot
// folder untouched.
bool Save::StartUp() {
  ManagerReqest* hub = managerReqest.get();
  if (ILevelAnalitics* a = analitics.get()) a->Init();
  // A world scene started on its own has had no menu to create its files.
  CreateMissingMenuFiles(true);
  const std::optional<Menu::WorldInfo> info = Menu::WorldInfo::Load();
  if (!info) return false;  // reported by the file layer
  gameMode = info->gameMode;
  PerkOpenInt::ClearList();
  if (hub) hub->indexManager.ClearPointIndex();
  std::optional<Menu::SaveImages> images = Menu::SaveImages::Load();
  const std::optional<Menu::RoadMap> road = Menu::RoadMap::Load();
  if (!images || !road) return false;

  DungeonGenerator* g = dungeonGenerator.get();
  DungeonFacets* facets = dungeonFacets.get();
  const bool endless = gameMode == EnumGameMode::EndlessMode;
  if (endless) {
    // Endless mode has one save, so slot and difficulty are fixed and only the world comes from
    // the menu's file. `images` is changed in memory here and written further down.
    images->endlessModeSaveExist = true;
    worldIndex = 0;
    difficultyLevel = DifficultyLevel::Normal;
    worldName = images->worldNameEndlessMode;
    tutorial_ = false;
  } else {
    worldIndex = info->worldIndex;
    worldName = info->worldName;
    difficultyLevel = info->difficultyLevel;
    if (worldName == World::Default) {
      // No world was ever chosen (a new data folder, the world scene
      // started on its own): the first map at Normal in the first slot, as
      // the menu's first run starts it, and the choice written as the
      // menu's is, so the menu lists the slot.
      eng::Log::Info("No world chosen: the forest at Normal in slot 0");
      worldName = World::Forest;
      difficultyLevel = DifficultyLevel::Normal;
      worldIndex = 0;
      Menu::WorldInfo chosen = *info;
      chosen.worldName = worldName;
      chosen.difficultyLevel = difficultyLevel;
      chosen.worldIndex = worldIndex;
      chosen.Save();
      // A slot that already has its picture is not listed a second time.
      if (!images->Contains(difficultyLevel, worldName, worldIndex)) {
        Menu::WorldImage w;
        w.difficulty = difficultyLevel;
        w.world = worldName;
        w.index = worldIndex;
        Menu::StampToday(w);
        images->AddSave(w);
      }
    }
    // Worlds such as Beach or Volcano stop here, since the map and biome numbers below are worked
    // out from the run Forest..Tundra.
    if (!CampaignWorld(worldName)) {
      DataBank::FileSystem::RenderErrorLoad("WorldInfo: worldName " + std::to_string(static_cast<int>(worldName)) +
                                                " has no campaign map (Forest..Tundra)",
                                            FileStatus::CriticalError, ErrorEnum::AnyLoad);
      return false;
    }
    // road->training being true means the tutorial is over, so it runs only in the Forest while
    // that flag is still false. HandleError sets the flag as well.
    tutorial_ = worldName == World::Forest && !road->training;
  }
  PerkBool::isTutorial() = tutorial_;
  if (hub) hub->isTraining = tutorial_;
  // The tutorial's ants live by its own card stats until it is over; the
  // authored ones come back when the level ends, however it ends.
  if (tutorial_) {
    // An existing scope is used again, so a repeated start does not put a second one on the
    // object.
    auto* stats = gameObject()->GetComponent<TutorialCardStatsScope>();
    if (!stats) stats = gameObject()->AddComponent<TutorialCardStatsScope>();
    stats->Begin();
    if (Training* t = training.get()) t->cardStats = stats;
  }
  // The tutorial starts before a new game is laid out or a save is read, so
  // the start layout gets its deck and a load its step.
  if (Training* t = training.get()) {
    t->setEnabled(tutorial_);
    if (tutorial_) t->Init();
  }
  if (worldChosen) worldChosen(worldName);
  if (EnemyGeneratorManager* gens = enemyGeneratorManager.get()) gens->Choose(worldName, endless);
  // The registry is held through an interface, and the factors apply only when the object behind
  // it is a DataManager; with any other, or none, the step is skipped.
  if (auto* registry = hub ? dynamic_cast<DataManager*>(hub->services.enemyRegistry.get()) : nullptr)
    UseDifficultyFactors(*registry);
  if (RaidManager* raids = raidManager.get()) {
    raids->UseSchedules(RaidSchedules::Current(), worldName);
    raids->tutorial = tutorial_;
    raids->setEnabled(!endless);
  }
  if (SurfaceLife* life = surfaceLife.get()) life->WorldChosen(tutorial_ ? World::Forest : worldName, difficultyLevel);
  if (facets) facets->LoadSpriteInSystem(tutorial_ ? 0 : BiomeOf(worldName));
  if (g) {
    g->gameMode = gameMode;
    g->difficulty = difficultyLevel;
    if (endless)
      g->LoadEndlessMap();
    else
      g->LoadMap(tutorial_ ? 0 : static_cast<int>(worldName) - 1);
    // Leaves before the slot folder is created or read, so a missing map picture cannot produce a
    // half-made save.
    if (!g->map) {
      eng::Log::Error("!StartUp no map picture for world " + std::to_string(static_cast<int>(worldName)));
      return false;
    }
  }
  // Must come before NewGame and LoadGame: an error there makes HandleError load its own copy of
  // this file and mark the slot in it, and writing `images` later would wipe that mark.
  images->Save();
  if (CellManager* cm = manager.get()) cm->UpdateHomebuttonSprite();

  // `path` ends in a slash for joining file names; `folder` is the same without it, for the
  // directory calls.
  path = (endless ? EndlessFolder() : SlotFolder(worldName, difficultyLevel, worldIndex)) + "/";
  const std::string folder = path.substr(0, path.size() - 1);
  std::error_code ec;
  bool ok = true;
  // The folder's presence decides between new game and load unless startNewGame forces a new one.
  // RestartGame relies on this: it deletes the folder, so the next start comes through here.
  if (startNewGame || !std::filesystem::is_directory(folder, ec)) {
    std::filesystem::create_directories(folder, ec);
    if (ec) eng::Log::Error("!StartUp cannot create the slot folder " + folder + ": " + ec.message());
    NewGame();
    // The version follows the first successful save (SaveGame), so a slot
    // never claims a format its "Data.json" does not have.
  } else {
    ok = LoadGame();
    // A plain load writes the version file straight away; a migrated one goes through SaveGame
    // instead, so the old format is never labelled with the new version before the data is
    // rewritten.
    if (ok && !migrate) SaveVersion();
    // A migrated store is written at once in the new format; the version
    // file follows that write.
    if (ok && migrate) SaveGame();
  }
  if (CellManager* cm = manager.get()) cm->UpdateBuildModButton();
  // Grass is never saved: it grows anew at every start, round the areas the
  // level keeps free by now.
  if (SurfaceLife* life = surfaceLife.get(); life && ok) life->PlantGrass();
  // NewGame returns nothing, so its failures reach the caller only through errorsHandled_, which
  // HandleError counts up.
  return ok && errorsHandled_ == 0;
}

// Builds a level from nothing in a fixed order: counters and perks, deck, dungeon, food, enemies,
// fog, raids, camera, and the first save last. Services that are absent are skipped.
void Save::NewGame() {
  ManagerReqest* hub = managerReqest.get();
  CellManager* cm = manager.get();
  currentVersion = targetVersion;
  // A new level counts from zero, its start colony included.
  if (GameData* g = gameData.get())
    if (GameDataClass* c = g->counters.get()) c->Clear();
  // Without the perks the level is not laid out at all and nothing is saved; StartUp then reports
  // failure if the file layer handed the error to HandleError.
  if (!PerkBD::PerkProgress::Load(true, dataSet)) return;  // reported by the file layer
  if (hub) {
    // The deck has to be settled before the dungeon is laid out below, as the start colony is
    // drawn from it.
    if (std::optional<Menu::WorldInfo> info = Menu::WorldInfo::Load()) hub->deck = info->deck;
    // A choice without a deck plays the universal queen's start colony.
    if (hub->deck.cards.empty())
      hub->deck.cards = {{AntSubType::UniversalQueen, CardRarity::Common},
                         {AntSubType::Builder, CardRarity::Common},
                         {AntSubType::Loader, CardRarity::Common},
                         {AntSubType::Seeker, CardRarity::Common}};
    if (IAntRaidManager* raids = hub->antRaidManager.get()) raids->InitRaidTabs();
  }
  if (cm) {
    if (!tutorial_)
      cm->initDunge();
    else
      cm->initDungeTeach();
  }
  // The builders' weights, once the grid holds the start colony.
  if (WorkerPriorety* w = workerPriorety.get()) w->NewGame();
  InitFoodPointSystem();
  if (SurfaceLife* life = surfaceLife.get()) life->NewGame();
  // The anthill's circle is in force while the generators place the first food.
  if (IFoodPointSystem* food = hub ? hub->foodPointSystem.get() : nullptr) food->Generate();
  if (WorldFood* food = worldFood.get(); food && !tutorial_) food->InitSpawners();
  // The map's nests and first roamers; the endless mode has its waves instead.
  if (EnemyGeneratorManager* gens = enemyGeneratorManager.get())
    if (EnemyGenerator* g = gens->ForWorld(worldName)) {
      // The difficulty is set before LoadGame so that the generator places its nests by it. In
      // endless mode it is still set, but no nests are placed.
      g->difficulty = difficultyLevel;
      if (gameMode != EnumGameMode::EndlessMode) g->LoadGame();
    }
  if (WarFogManager* fog = warFogManager.get()) {
    fog->CreateFogBoolMatrixOnStart();
    fog->CreateFogIfSave();
  }
  if (SFXManager* s = Sounds()) {
    // The hub gets whichever manager Sounds() found, so the shared instance serves the level when
    // the scene has none of its own.
    if (hub) hub->sfxManager = s;
    s->StopAudioSources();
    s->ExitDungeon();
  }
  if (RaidManager* raids = raidManager.get()) {
    raids->InitOnStart(difficultyLevel);
    // The schedule after the tutorial goes on from its second step.
    if (tutorial_) raids->SetRaidNumberForTutorial();
  }
  if (hub)
    if (IShopManager* shop = hub->shopManager.get()) shop->UpdateAllPrice();
  // The start event goes through GameData when there is one and straight to the analytics
  // otherwise, so it is not reported twice.
  if (GameData* g = gameData.get()) {
    g->AddLevelEventStart();
  } else if (ILevelAnalitics* a = analitics.get()) {
    a->AddLevelEventStart();
  }
  FrameCameraOverGrid();
  // The camera rig starts in the area the camera now shows.
  if (InputController* input = inputController.get()) input->TakeCameraArea();
  MetaLoad();
  // Saved last, so that the slot's first file holds everything laid out above, the purchases
  // applied by MetaLoad included.
  SaveGame();
}

// Registers the anthill's circle round the world origin. NewGame calls this before food is
// generated, and CreateNewLocationEndlessMod calls it again for each new location.
void Save::InitFoodPointSystem() {
  ManagerReqest* hub = managerReqest.get();
  if (IFoodPointSystem* food = hub ? hub->foodPointSystem.get() : nullptr)
    food->AddBuildingPosition({0, 0}, SurfaceTuning::Current().anthillRadius);
}

void Save::FrameCameraOverGrid() const {
  eng::GameObject* go = mainCamera.get();
  const CellManager* cm = manager.get();
  if (!go || !cm) return;
  auto* cam = go->GetComponent<eng::Camera>();
  const CellIndex size = cm->grid.widthAndHeight;
  const float w = GridLayout::stepX * static_cast<float>(size.x), h = GridLayout::stepY * static_cast<float>(size.y);
  // The origin is the centre of the first cell, not its edge, hence the half step taken off. With
  // origin 0, step 1 and 10 cells, the middle is 0 + 5 - 0.5 = 4.5, halfway between cells 0 and 9.
  go->transform()->setPosition({GridLayout::originX + w / 2 - GridLayout::stepX / 2,
                                GridLayout::originY + h / 2 - GridLayout::stepY / 2, -100});
  if (!cam) return;
  // The camera's size is half the visible height, so the larger of half the grid's height and half
  // its width over the aspect must fit. Width 40, height 20 and aspect 1.6 give 10 against 12.5,
  // so the size is 12.5 x 1.08 + 0.1 = 13.6. The floor of 0.1 keeps the division away from zero.
  const float aspect = std::max(cam->aspect(), 0.1f);
  // The frame of rock around the grid shows a little on every side.
  cam->orthographicSize = std::max(h / 2, w / 2 / aspect) * 1.08f + 0.1f;
}

// --- version file -----------------------------------------------------------------------

int Save::LoadVersion() const {
  const std::string file = path + "/Version.json";
  std::string text, why;
  // A missing file is not logged and counts as the current format, the same answer an unreadable
  // one gets below.
  if (!eng::ReadWholeFile(file, text, eng::ReadLimit::kSaveFile, &why)) return targetVersion;
  DB::Version v;
  std::string err;
  // An unreadable version file counts as missing: the records tell the rest.
  if (!eng::json::Read(text, v, &err) || v.version < 0) {
    eng::Log::Error("!LoadVersion " + file + " does not read (" + err + "); taken as version " +
                    std::to_string(targetVersion));
    return targetVersion;
  }
  return v.version;
}

// Needs `path`, which StartUp sets. A failed write is only logged here and does not go through
// HandleError, so it does not end the level.
void Save::SetVersion(int value) const {
  DB::Version v;
  v.version = value;
  const std::string file = path + "/Version.json";
  std::string why;
  if (!eng::WriteFileAtomically(file, eng::json::Write(v, true), &why))
    eng::Log::Error("!SetVersion writing " + file + " failed: " + why);
}

void Save::SaveVersion() const { SetVersion(currentVersion); }

// --- errors -----------------------------------------------------------------------------

void Save::ErrorSave(const std::string& erno, FileStatus isCritical, ErrorEnum codeError) {
  HandleError(true, erno, isCritical, codeError);
}

void Save::ErrorLoad(const std::string& erno, FileStatus isCritical, ErrorEnum codeError) {
  HandleError(false, erno, isCritical, codeError);
}

// Common end of every save and load failure: time is stopped, the slot and the progress file are
// marked with the error, the event is reported, and the level leaves for the main menu.
void Save::HandleError(bool save, const std::string& erno, FileStatus isCritical, ErrorEnum codeError) {
  // Stands before the guard below, so a failure that arrives while another is being handled still
  // marks the running load as failed.
  if (loading_) loadFailed_ = true;
  // The handler's own writes go through the file layer, whose failures come
  // back here: on a full or read-only disk they are only logged.
  if (handlingError_) {
    eng::Log::Error(std::string("Seve Error while handling another: ") + ToString(codeError) + " " + erno);
    return;
  }
  // Raised before the first write of this method, since that write can itself fail and call back
  // in. It is lowered at the end, so a later, separate error is handled in full again.
  handlingError_ = true;
  ++errorsHandled_;
  eng::Time::setTimeScale(0);
  eng::Log::Error(std::string(save ? "Seve Error " : "Seve Load ") + ToString(codeError) + " " + erno);
  if (gameMode == EnumGameMode::EndlessMode) {
    SetWorldImageConditionsErrorEndlessMode(isCritical, codeError);
  } else {
    SetWorldImageConditionsError(isCritical, codeError);
    // Marks the tutorial as over, so the next start in the Forest is an ordinary one. Endless mode
    // has no tutorial and leaves the file alone.
    if (std::optional<Menu::RoadMap> road = Menu::RoadMap::Load()) {
      road->training = true;
      road->Save();
    }
  }
  auto progress = [isCritical, codeError] {
    // Reads the file afresh and changes only the two error fields, so the unlocks and win counts
    // already stored are kept.
    if (std::optional<Menu::Progress> p = Menu::Progress::Load()) {
      p->fileStatus = isCritical;
      p->errorSaveLoad = codeError;
      p->Save();
    }
  };
  auto event = [this, &erno, codeError] {
    if (ILevelAnalitics* a = analitics.get()) a->ErrorSaveLoad("Save", ToString(codeError), erno);
  };
  // Both steps run either way; only their order differs. A save error is stored before it is
  // reported, a load error reported before it is stored.
  if (save) {
    progress();
    event();
  } else {
    event();
    progress();
  }
  LoadSceneOnce("MainMenu");
  handlingError_ = false;
}

// Only the first request counts, so a run of errors cannot ask for the menu again and again. The
// flag goes up before the hook is called, which also covers a hook that leads back here.
void Save::LoadSceneOnce(const std::string& scene) {
  if (sceneChangeAsked_) return;
  sceneChangeAsked_ = true;
  if (loadScene) {
    loadScene(scene);
    return;
  }
  eng::Engine& engine = eng::Engine::Current();
  if (engine.HasScene(scene))
    engine.LoadScene(scene);
  else
    eng::Log::Error("!Save the scene " + scene + " does not exist; the level stays stopped");
}

void Save::SetWorldImageConditionsError(FileStatus isCritical, ErrorEnum errorCode) const {
  std::optional<Menu::SaveImages> images = Menu::SaveImages::Load();
  // A slot the menu never pictured has no picture to mark.
  if (!images || !images->Contains(difficultyLevel, worldName, worldIndex)) return;
  // The Contains test above is what allows this pointer to be used without a null check; keep the
  // two together.
  Menu::WorldImage* w = images->GetSave(difficultyLevel, worldName, worldIndex);
  w->condition = isCritical;
  w->errorCode = errorCode;
  images->Save();
}

// Endless mode has no picture per slot, so its one status pair in the file is marked instead.
void Save::SetWorldImageConditionsErrorEndlessMode(FileStatus isCritical, ErrorEnum errorCode) const {
  std::optional<Menu::SaveImages> images = Menu::SaveImages::Load();
  if (!images) return;
  images->endlessModeSaveStatus = isCritical;
  images->endlessModeErrorType = errorCode;
  images->Save();
}

void Save::SetWorldImageStatus(int status) const {
  std::optional<Menu::SaveImages> images = Menu::SaveImages::Load();
  if (!images || !images->Contains(difficultyLevel, worldName, worldIndex)) return;
  images->GetSave(difficultyLevel, worldName, worldIndex)->status = status;
  images->Save();
}

// --- the interface's buttons -------------------------------------------------------------

namespace {

// Removes the folder with everything in it. The error_code overloads put a failure in the log
// instead of throwing, so the caller carries on.
void DeleteSlotFolder(World world, DifficultyLevel difficulty, int slot) {
  const std::string folder = Save::SlotFolder(world, difficulty, slot);
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) std::filesystem::remove_all(folder, ec);
  if (ec) eng::Log::Error("!Save cannot delete " + folder + ": " + ec.message());
}

void SavePerkProgress(SaveRecordStore& store) { PerkBD::PerkProgress::Save(store); }

}  // namespace

// Keeps the perks, clears the slot and asks for the loading scene. As the slot's folder is gone,
// the StartUp that follows lays out a new game.
void Save::RestartGame() {
  SavePerkProgress(dataSet);
  DeleteSlotFolder(worldName, difficultyLevel, worldIndex);
  if (std::optional<Menu::SaveImages> images = Menu::SaveImages::Load()) {
    Menu::WorldImage w;
    // The picture's date is the player's calendar day, shown in the menu;
    // nothing in the level reads it.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's own struct instead of the C library's shared one.
    localtime_r(&now, &local);
    // The C calendar counts years from 1900 and months from 0: March 2024 arrives as 124 and 2 and
    // is stored as 2024 and 3.
    w.year = local.tm_year + 1900;
    w.month = local.tm_mon + 1;
    w.day = local.tm_mday;
    w.difficulty = difficultyLevel;
    w.world = worldName;
    w.index = worldIndex;
    // The old picture goes before the new one is added, so the slot keeps a single entry, and its
    // earlier status and error marks are gone.
    images->DeleteSave(difficultyLevel, worldName, worldIndex);
    images->AddSave(w);
    images->Save();
  }
  if (ManagerReqest* hub = managerReqest.get()) {
    // The hub is told and the time scale put back to 1 before the change is asked for, so the
    // request is not made from a paused level.
    hub->isSceneChanging = true;
    if (ISceneController* m = hub->manager.get()) m->Set_1_Timescale();
  }
  if (loadScene)
    loadScene("Loading");
  else if (eng::Engine::Current().HasScene("Loading"))
    eng::Engine::Current().LoadScene("Loading");
}

// Works like RestartGame without the restart: no new picture is added and no scene is loaded. The
// cast is there because this method is const while the perk save takes a store it may change.
void Save::DeleteThisSave() const {
  PerkBD::PerkProgress::Save(const_cast<SaveRecordStore&>(dataSet));
  DeleteSlotFolder(worldName, difficultyLevel, worldIndex);
  if (std::optional<Menu::SaveImages> images = Menu::SaveImages::Load()) {
    images->DeleteSave(difficultyLevel, worldName, worldIndex);
    images->Save();
  }
}

// Giving up goes through the queen's permanent death instead of ending the level here; with no
// queen fight set, nothing happens.
void Save::Surrender() {
  if (IQueenFighting* q = queenFighting.get()) q->PermanentDeath();
}

// --- endless location switch ----------------------------------------------------------------

void Save::OffCurrentLocationEndlessMod(int step) {
  // `step` only decides whether the call is valid; what is removed is whichever location is
  // current.
  if (step < 0 || step > 5) return;
  if (eng::GameObject* location = currentLocation.get()) {
    location->SetActive(false);
    eng::Destroy(location);
  }
  currentLocation.reset();
}

void Save::CreateNewLocationEndlessMod(int step) {
  if (step < 0 || step > 5) return;
  // Steps 0..5 run from Forest to Tundra, so step 0 gives Forest and step 5 Tundra. The same
  // number serves as biome index for the sprites.
  worldName = static_cast<World>(step + static_cast<int>(World::Forest));
  CellManager* cm = manager.get();
  if (DungeonFacets* f = dungeonFacets.get()) {
    // The new biome's sprites must be loaded before the floors and the entrance are redrawn, or
    // these would be drawn with the old ones.
    f->LoadSpriteInSystem(step);
    if (cm) {
      f->UpdateAllFloor(cm->grid);
      f->UpdateEnterSprite();
    }
  }
  if (cm) cm->CheckFacets();
  if (worldChosen) worldChosen(worldName);
  InitFoodPointSystem();
  if (cm) cm->UpdateHomebuttonSprite();
}

// --- bookkeeping ---------------------------------------------------------------------------

namespace {

template <class E>
void AddOnce(std::vector<E>& list, E value) {
  // Keeps the list free of duplicates, so unlocking the same thing again changes nothing.
  if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

void AddToEntry(std::vector<int32_t>& entries, World world) {
  // Entries start at Forest: Forest is 0, Tropics 1. A world before Forest or past the list's end
  // is not counted, and the list is not grown for it.
  const int i = static_cast<int>(world) - static_cast<int>(World::Forest);
  if (i >= 0 && i < static_cast<int>(entries.size())) ++entries[static_cast<std::size_t>(i)];
}

}  // namespace

void Save::UnlockBase(BaseTypes baseEnemy) const {
  std::optional<Menu::Progress> p = Menu::Progress::Load();
  if (!p) return;
  // The two ladybug nests count as one discovery, so either unlocks both. UnlockEnemy pairs the
  // two ladybugs in the same way.
  if (baseEnemy == BaseTypes::LadybugBase || baseEnemy == BaseTypes::Ladybug2Base) {
    AddOnce(p->baseEnemy, BaseTypes::LadybugBase);
    AddOnce(p->baseEnemy, BaseTypes::Ladybug2Base);
  } else {
    AddOnce(p->baseEnemy, baseEnemy);
  }
  p->Save();
}

void Save::UnlockEnemy(EnemyType enemy) const {
  std::optional<Menu::Progress> p = Menu::Progress::Load();
  if (!p) return;
  if (enemy == EnemyType::Ladybug || enemy == EnemyType::Ladybug2) {
    AddOnce(p->enemy, EnemyType::Ladybug);
    AddOnce(p->enemy, EnemyType::Ladybug2);
  } else {
    AddOnce(p->enemy, enemy);
  }
  p->Save();
}

void Save::OpenLockation() const {
  std::optional<Menu::Progress> p = Menu::Progress::Load();
  if (!p) return;
  // Adds a win for this world at this difficulty, which UseDifficultyFactors reads at the next
  // start.
  AddToEntry(difficultyLevel == DifficultyLevel::Hard ? p->doneMapHard : p->doneMapNormal, worldName);
  p->Save();
}

// The campaign's breeding factors for this world: entry 0 once it was won at
// this difficulty, else by its losses there.
void Save::UseDifficultyFactors(DataManager& registry) const {
  const GameConfig& config = CurrentGameConfig();
  // These stay at zero when the progress file cannot be loaded, which equals a world never played.
  int wins = 0, losses = 0;
  if (std::optional<Menu::Progress> p = Menu::Progress::Load()) {
    const bool hard = difficultyLevel == DifficultyLevel::Hard;
    const int i = static_cast<int>(worldName) - static_cast<int>(World::Forest);
    // Uses the same Forest-based index as AddToEntry; a world outside the list reads as 0.
    const auto at = [i](const std::vector<int32_t>& entries) {
      return i >= 0 && i < static_cast<int>(entries.size()) ? entries[static_cast<std::size_t>(i)] : 0;
    };
    wins = at(hard ? p->doneMapHard : p->doneMapNormal);
    losses = at(hard ? p->lossMapHard : p->lossMapNormal);
  }
  registry.UseDifficultyFactors(config.difficultyConfig.difficultyFactor, wins, losses);
}

void Save::CalculateLoss() const {
  std::optional<Menu::Progress> p = Menu::Progress::Load();
  if (!p) return;
  // The counterpart of OpenLockation: the loss counted here feeds the breeding factors of the next
  // attempt.
  AddToEntry(difficultyLevel == DifficultyLevel::Hard ? p->lossMapHard : p->lossMapNormal, worldName);
  p->Save();
}

void Save::MetaSave() {
  if (ISpeedUpButton* s = speedUpButton.get()) s->MetaSave();
}

void Save::MetaLoad() {
  if (ISpeedUpButton* s = speedUpButton.get()) s->MetaLoad();
  const IPlayerInventory* inv = inventory.get();
  // The skin changes only when both the anthill and the inventory are there and the purchase is
  // found; otherwise the current sprite stays.
  if (IAnthillSkin* skin = anthill.get(); skin && inv && inv->CheckIsPurchased("AnthillNewSkin")) skin->UpdateSprite(1);
}

// --- ant templates ---------------------------------------------------------------------------

void Save::SetAntTemplate(AntSubType kind, eng::ObjectTemplate build, std::string saveKey) {
  if (kind == AntSubType::Default || ManagerReqest::IsQueenSubType(kind)) return;
  templates_[Slot(kind)] = std::move(build);
  saveKeys_[Slot(kind)] = std::move(saveKey);
  // The object FindAntIfType made from the old template carries a copy of it, so it is destroyed
  // and the next request builds a new one.
  if (eng::GameObject* old = templateObjects_[Slot(kind)].get()) eng::Destroy(old);
  templateObjects_[Slot(kind)].reset();
}

std::string Save::AntSaveKey(AntSubType kind) const {
  if (kind == AntSubType::Default || ManagerReqest::IsQueenSubType(kind) || !templates_[Slot(kind)]) return {};
  return saveKeys_[Slot(kind)];
}

// Tells apart the two cases in which AntSaveKey is empty: true means a template was set with no
// save key, false that there is no template or the kind has a key.
bool Save::UnsavedCaste(AntSubType kind) const {
  if (kind == AntSubType::Default || ManagerReqest::IsQueenSubType(kind) || !templates_[Slot(kind)]) return false;
  return saveKeys_[Slot(kind)].empty();
}

eng::Ref<eng::GameObject> Save::FindAntIfType(AntSubType kind) {
  if (kind == AntSubType::Default || ManagerReqest::IsQueenSubType(kind)) return {};
  const std::size_t i = Slot(kind);
  if (!templates_[i]) return {};
  if (eng::GameObject* go = templateObjects_[i].get()) return go;
  eng::GameObject* go = eng::GameObject::Create(templates_[i].name + "Template", transform());
  auto* t = go->AddComponent<AntTemplateObject>();
  t->kind = kind;
  t->build = templates_[i];
  templateObjects_[i] = go;
  return go;
}

AntSubType Save::KindOf(const eng::GameObject* antTemplate) const {
  // Null, or an object without the template component, gives Default, so callers may pass objects
  // that FindAntIfType did not make.
  const auto* t = antTemplate ? antTemplate->GetComponent<AntTemplateObject>() : nullptr;
  return t ? t->kind : AntSubType::Default;
}

eng::ObjectTemplate Save::BuildOfTemplate(const eng::GameObject* antTemplate) {
  const auto* t = antTemplate ? antTemplate->GetComponent<AntTemplateObject>() : nullptr;
  return t ? t->build : eng::ObjectTemplate{};
}

}  // namespace game
