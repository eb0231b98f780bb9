#include "game/Menu/ManagerMeny.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/json/Json.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/Clock.h"
#include "engine/services/Device.h"
#include "engine/services/Log.h"
#include "game/DataBank/DataClases/DonateShopDB.h"
#include "game/DataBank/DataClases/PerkBD.h"
#include "game/DataBank/DataClases/Progress.h"
#include "game/DataBank/DataClases/QuestsDB.h"
#include "game/DataBank/DataClases/RoadMap.h"
#include "game/DataBank/DataClases/SaveImages.h"
#include "game/DataBank/DataClases/Settings.h"
#include "game/DataBank/DataClases/WorldInfo.h"
#include "game/DataBank/PersistentData.h"
#include "game/Settings/ErrorPanel.h"
#include "game/Settings/SettingPanel.h"
#include "game/Sound/MusicManager.h"
#include "game/Sound/SFXManager.h"
#include "game/Utils/LocalizerManager.h"
#include "kit/Core/Tolvane.h"

namespace game {

namespace fs = std::filesystem;
using DataBank::ErrorEnum;
using DataBank::FileStatus;

MapClass MapClass::From(const Menu::WorldImage& i) {
  return {i.antCount, i.hours, i.minut, i.second, i.day, i.month, i.year, i.status, i.condition, i.errorCode};
}

namespace {

void Show(const eng::Ref<eng::GameObject>& go, bool on) {
  if (eng::GameObject* g = go.get()) g->SetActive(on);
}
void SetText(const eng::Ref<eng::ui::Text>& t, const std::string& s) {
  if (eng::ui::Text* text = t.get()) text->setText(s);
}

// Takes the file layer's failures while a menu file is looked at, so that
// checking a file does not open the error panel.
class QuietCheck : public DataBank::ISceneErrorHandler {
 public:
  QuietCheck() : registration_(this, DataBank::ErrorHandlerRank::LevelSave) {}
  int failures = 0;
  void ErrorSave(const std::string&, FileStatus, ErrorEnum) override { ++failures; }
  void ErrorLoad(const std::string&, FileStatus, ErrorEnum) override { ++failures; }

 private:
  DataBank::SceneErrorHandlerRegistration registration_;
};

template <class T>
bool Readable() {
  QuietCheck quiet;
  return T::Load().has_value();
}

Menu::WorldImage NewImage(DifficultyLevel d, World w, int slot) {
  Menu::WorldImage image;
  image.difficulty = d;
  image.world = w;
  image.index = slot;
  // The local date the slot was started, as the player's calendar shows it.
  try {
    const auto days = std::chrono::floor<std::chrono::days>(eng::Clock::LocalNow());
    const std::chrono::year_month_day ymd{std::chrono::local_days(days.time_since_epoch())};
    image.year = static_cast<int>(ymd.year());
    image.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    image.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  } catch (const std::exception& e) {
    eng::Log::Error(std::string("Main menu: the date of the new slot is not known: ") + e.what());
  }
  return image;
}

}  // namespace

void ManagerMeny::ApplyTuning(const MenuTuning& t) {
  targetVersion = t.targetVersion;
  ScrallRectLocationWinValue = t.ScrallRectLocationWinValue;
  procentDeltaScrall = t.procentDeltaScrall;
  scrollSpeed = t.scrollSpeed;
  scrallStopDistance = t.scrallStopDistance;
  scrallPadding = t.scrallPadding;
  timeScrollToOpened = t.timeScrollToOpened;
  mapSlot.clear();
  for (const auto& m : t.maps) {
    MapSlotData d;
    d.worldName = m.worldName;
    d.nameLocation = m.nameLocation;
    d.discriptionLocationNormal = m.discriptionLocationNormal;
    d.discriptionLocationHard = m.discriptionLocationHard;
    mapSlot.push_back(d);
  }
}

MapSlotData* ManagerMeny::Map(World w) {
  for (auto& m : mapSlot)
    if (m.worldName == w) return &m;
  return nullptr;
}

// --- the version file ------------------------------------------------------------

int ManagerMeny::ReadVersion() const {
  const std::string file = path + "/Version.json";
  std::error_code ec;
  if (!fs::exists(file, ec)) return targetVersion;
  std::string text, why;
  eng::json::Json root;
  if (eng::ReadWholeFile(file, text, eng::ReadLimit::kSettings, &why) && eng::json::Parse(text, root, &why) &&
      root.is_object() && root.contains("version") && root["version"].is_number_integer())
    return root["version"].get<int>();
  eng::Log::Error("Main menu: " + file + " does not read (" + (why.empty() ? "no whole version" : why) +
                  "); taken as the current version " + std::to_string(targetVersion));
  return targetVersion;
}

void ManagerMeny::WriteVersion(int version) const {
  eng::json::Json root = eng::json::Json::object();
  root["version"] = version;
  std::ofstream(path + "/Version.json", std::ios::binary | std::ios::trunc) << eng::json::Dump(root, true);
}

// --- creation ----------------------------------------------------------------------

void ManagerMeny::Awake() {
  if (SFXManager* sfx = SFXManager::Instance().get())
    if (eng::AudioSource* rain = sfx->rainSource.get()) rain->Stop();
  SetText(versionText, "Beta v" + eng::Device::appVersion());
  path = DataBank::PersistentDataPath() + "/[menu]";
  std::error_code ec;
  if (fs::exists(path, ec)) {
    currentVersion = ReadVersion();
    while (currentVersion < targetVersion) {
      IMenuMigration* migration = parts.migration.get();
      if (!migration || !migration->migrationOneUpMenu(currentVersion)) break;
      ++currentVersion;
      WriteVersion(currentVersion);
    }
    CheckMenuFiles();
  } else {
    fs::create_directories(path, ec);
    CreateMenuFiles();
    currentVersion = targetVersion;
    WriteVersion(currentVersion);
  }
  eng::Engine::Current().time().timeScale = 1;
  const bool debug = kit::Tolvane::IsDebugDevice();
  if (debug) {
    Show(debugButton, true);
  } else {
    if (debugButton) eng::Destroy(debugButton.get());
    if (debugMenu) eng::Destroy(debugMenu.get());
  }
  std::optional<Menu::RoadMap> road = Menu::RoadMap::Load();
  if (road && !road->language) Show(languagePanel, true);
  if (road && !road->training) StartTutorial();
  if (IGameAnalytics* a = parts.analytics.get()) a->RegisterLogin();
  ReadMapProgress();
  if (eng::ui::Text* t = openLocationText.get())
    t->setText(std::to_string(openMap + 1) + " / " + std::to_string(mapSlot.size()));
}

void ManagerMeny::CreateMenuFiles() {
  Menu::RoadMap().Save();
  Menu::QuestsDB().Save();
  Menu::DonateShopDB().Save();
  Menu::SaveImages().Save();
  PerkBD::PerkProgress().SaveNewFile();
  Menu::WorldInfo().Save();
  Menu::Settings settings;
  Menu::Settings::Create(settings).Save();
  Menu::Progress().Save();
  if (IInventoryMenu* inventory = parts.inventory.get()) {
    inventory->CreateInventory();
    inventory->LoadDeck(true);
  }
}

void ManagerMeny::CheckMenuFiles() {
  // A file that is there but does not read would stop every level's start
  // and save; it is moved aside, kept for whoever looks into it, and made
  // again like a missing one.
  auto check = [this](auto tag, const char* name, auto create) {
    using T = typename decltype(tag)::type;
    const std::string file = T::FilePath();
    if (T::IsExist()) {
      if (Readable<T>()) return;
      std::error_code ec;
      fs::rename(file, file + ".corrupt", ec);
      eng::Log::Error("Menu file " + file + " does not read; moved aside as " + file + ".corrupt and made again" +
                      (ec ? " (the move failed: " + ec.message() + ")" : ""));
    }
    create();
    if (IGameAnalytics* a = parts.analytics.get()) a->ErrorFileMenu(name);
    eng::Log::Error(std::string("Error Menu files not exist ") + name);
  };
  struct RoadMapT { using type = Menu::RoadMap; };
  struct QuestsT { using type = Menu::QuestsDB; };
  struct ShopT { using type = Menu::DonateShopDB; };
  struct ImagesT { using type = Menu::SaveImages; };
  struct PerkT { using type = PerkBD::PerkProgress; };
  struct InfoT { using type = Menu::WorldInfo; };
  struct SettingsT { using type = Menu::Settings; };
  struct ProgressT { using type = Menu::Progress; };
  check(RoadMapT{}, "RoadMap", [] { Menu::RoadMap().Save(); });
  check(QuestsT{}, "QuestsDB", [] { Menu::QuestsDB().Save(); });
  check(ShopT{}, "DonateShopDB", [] { Menu::DonateShopDB().Save(); });
  check(ImagesT{}, "SaveImages", [] { Menu::SaveImages().Save(); });
  check(PerkT{}, "PerkBD", [] { PerkBD::PerkProgress().SaveNewFile(); });
  check(InfoT{}, "WorldInfo", [] { Menu::WorldInfo().Save(); });
  check(SettingsT{}, "Settings", [] {
    Menu::Settings s;
    Menu::Settings::Create(s).Save();
  });
  check(ProgressT{}, "Progress", [] { Menu::Progress().Save(); });
  if (IInventoryMenu* inventory = parts.inventory.get(); inventory && !inventory->InventoryExists()) {
    inventory->CreateInventory();
    inventory->LoadDeck(true);
    if (IGameAnalytics* a = parts.analytics.get()) a->ErrorFileMenu("InventoryDB");
    eng::Log::Error("Error Menu files not exist InventoryDB");
  }
}

void ManagerMeny::StartTutorial() {
  IInventoryMenu* inventory = parts.inventory.get();
  if (inventory) inventory->LoadInventory();
  if (std::optional<Menu::WorldInfo> info = Menu::WorldInfo::Load()) {
    info->gameMode = EnumGameMode::Standard;
    info->worldName = World::Forest;
    info->worldIndex = 0;
    info->difficultyLevel = DifficultyLevel::Normal;
    info->deck = inventory ? inventory->GetCurrentDeck() : AntDeck{};
    info->Save();
  }
  if (std::optional<Menu::SaveImages> images = Menu::SaveImages::Load()) {
    if (images->Contains(DifficultyLevel::Normal, World::Forest, 0)) {
      if (inventory) inventory->LoadInventory();
    } else {
      images->DeleteSave(difficultyLevel, World::Forest, 0);
      images->AddSave(NewImage(difficultyLevel, World::Forest, 0));
      images->Save();
    }
  }
  LoadScene("Loading");
}

void ManagerMeny::ReadMapProgress() {
  std::optional<Menu::Progress> progress = Menu::Progress::Load();
  std::optional<Menu::SaveImages> images = Menu::SaveImages::Load();
  if (!progress) return;
  openMap = 0;
  for (std::size_t i = 0; i < mapSlot.size() && i < 6; ++i) {
    MapSlotData& m = mapSlot[i];
    m.doneNormal = progress->doneMapNormal[i] >= 1;
    m.doneHard = progress->doneMapHard[i] >= 1;
    if (m.doneNormal) hardDifficltyIsOpen = true;
    if (m.doneNormal || m.doneHard) {
      ++openMap;
      if (!progress->mapUnlocked[i + 1])
        unlockMap = true;
      else if (i <= 4)
        locationAnimatorStatus[i + 1] = true;
    }
    progress->Save();
    for (int j = 0; j < 3; ++j) {
      const auto n = static_cast<std::size_t>(j);
      m.normalSave[n] = images && images->Contains(DifficultyLevel::Normal, m.worldName, j);
      m.hardSave[n] = images && images->Contains(DifficultyLevel::Hard, m.worldName, j);
      if (m.normalSave[n]) m.mapClassNormal[n] = MapClass::From(*images->GetSave(DifficultyLevel::Normal, m.worldName, j));
      if (m.hardSave[n]) m.mapClassHard[n] = MapClass::From(*images->GetSave(DifficultyLevel::Hard, m.worldName, j));
    }
  }
  locationAnimatorStatus[0] = true;
}

// --- start ---------------------------------------------------------------------------

void ManagerMeny::Start() {
  bool showContinue = false;
  if (std::optional<Menu::WorldInfo> info = Menu::WorldInfo::Load())
    if (std::optional<Menu::SaveImages> images = Menu::SaveImages::Load())
      if (images->Contains(info->difficultyLevel, info->worldName, info->worldIndex))
        showContinue =
            images->GetSave(info->difficultyLevel, info->worldName, info->worldIndex)->condition == FileStatus::Normal;
  Show(ContinueButton, showContinue);
  std::optional<Menu::Progress> progress = Menu::Progress::Load();
  if (progress && progress->endlessModeUnlocked && endlessModeButtonBlocker)
    endlessModeButtonBlocker->SetBool("Opened", true);
  if (progress && progress->fileStatus != FileStatus::Normal) {
    if (ErrorPanel* panel = errorPanel.get()) panel->SetUpInfoPanel(progress->fileStatus, progress->errorSaveLoad);
    progress->fileStatus = FileStatus::Normal;
    progress->errorSaveLoad = ErrorEnum::NoError;
  }
  const auto at = static_cast<std::size_t>(openMap + 1);
  if (at < ScrallRectLocationWinValue.size()) scrollPosition = ScrallRectLocationWinValue[at];
  if (progress && openMap >= 3 && !progress->endlessModeUnlocked) {
    if (std::optional<Menu::RoadMap> road = Menu::RoadMap::Load()) {
      road->endlessButonAttentionMark = true;
      road->Save();
    }
    progress->openChuseLevel = false;
    if (endlessModeButtonBlocker) endlessModeButtonBlocker->SetTrigger("Open");
    progress->endlessModeUnlocked = true;
    Show(endlessModeButtonAttentionMark, true);
    if (IGameAnalytics* a = parts.analytics.get()) a->EndlessUnlockAnimationShowed();
  }
  if (progress && progress->openChuseLevel) {
    progress->openChuseLevel = false;
    eng::Ref<ManagerMeny> self = this;
    InvokeRealtime("GoToMap", 0, [self] {
      if (ManagerMeny* m = self.get()) m->GoToMap();
    });
  }
  if (progress) progress->Save();
  if (SettingPanel* settings = settingPanel.get()) {
    settings->init();
    settings->LoadData();
  }
  if (MusicManager* music = MusicManager::Instance().get()) {
    music->AssignMusicClip("Main Menu");
    music->PlayClip();
  }
}

// --- the map screen ------------------------------------------------------------------

void ManagerMeny::GoToMap() {
  Show(mainScreen, false);
  Show(mapScreen, true);
  if (!unlockMap) return;
  const auto at = static_cast<std::size_t>(openMap);
  if (at < ScrallRectLocationWinValue.size()) scrollPosition = ScrallRectLocationWinValue[at];
  srollToOpenedMap = true;
  unlockMap = false;
  timerScrollToOpened = timeScrollToOpened;
}

void ManagerMeny::Unlock() {
  const auto at = static_cast<std::size_t>(openMap + 1);
  if (at < ScrallRectLocationWinValue.size()) scrollPosition = ScrallRectLocationWinValue[at];
  srollToOpenedMap = false;
  if (openMap < 6) locationAnimatorStatus[static_cast<std::size_t>(openMap)] = true;
  if (std::optional<Menu::Progress> progress = Menu::Progress::Load()) {
    if (static_cast<std::size_t>(openMap) < progress->mapUnlocked.size())
      progress->mapUnlocked[static_cast<std::size_t>(openMap)] = true;
    progress->Save();
  }
}

void ManagerMeny::Update() {
  const float dt = eng::Engine::Current().time().deltaTime;
  if (srollToOpenedMap) {
    timerScrollToOpened -= dt;
    const auto at = static_cast<std::size_t>(openMap + 1);
    const float target = at < ScrallRectLocationWinValue.size() ? ScrallRectLocationWinValue[at] : scrollPosition;
    const float a = std::clamp((timeScrollToOpened - timerScrollToOpened) / timeScrollToOpened, 0.0f, 1.0f);
    scrollPosition += a * (target - scrollPosition);
    if (std::abs(target - scrollPosition) < 0.005f || timerScrollToOpened < 0) Unlock();
  }
  if (scrolling) {
    if (std::abs(scrollTargetPos - scrollPosition) > scrallStopDistance)
      scrollPosition += (scrollTargetPos - scrollPosition) * std::clamp(scrollSpeed * dt, 0.0f, 1.0f);
    else
      scrolling = false;
  }
}

void ManagerMeny::SetNextMap() {
  if (srollToOpenedMap) return;
  scrolling = true;
  scrollTargetPos = std::min(scrollPosition + procentDeltaScrall, 1 + scrallPadding);
}

void ManagerMeny::SetLastMap() {
  if (srollToOpenedMap) return;
  scrolling = true;
  scrollTargetPos = std::max(scrollPosition - procentDeltaScrall, 0 - scrallPadding);
}

void ManagerMeny::SetLoadSaveMap(int index) {
  woldName = static_cast<World>(index + 1);
  difficultyLevel = DifficultyLevel::Normal;
  Show(blockedHardDifficalty, false);
  FillMapPanel();
  ShowSlots();
}

void ManagerMeny::FillMapPanel() {
  MapSlotData* m = Map(woldName);
  if (!m) return;
  if (eng::ui::Text* t = nameLocation.get()) t->Localize(LocalizerManager::GetLocalization(m->nameLocation));
  const std::string& d =
      difficultyLevel == DifficultyLevel::Normal ? m->discriptionLocationNormal : m->discriptionLocationHard;
  if (eng::ui::Text* t = discriptionLocation.get()) t->Localize(LocalizerManager::GetLocalization(d));
}

void ManagerMeny::SetDifficultyLevelHard() {
  if (difficultyLevel == DifficultyLevel::Hard) return;
  difficultyLevel = DifficultyLevel::Hard;
  Show(blockedHardDifficalty, !hardDifficltyIsOpen);
  ShowSlots();
}

void ManagerMeny::SetDifficultyLevelNormal() {
  if (difficultyLevel == DifficultyLevel::Normal) return;
  difficultyLevel = DifficultyLevel::Normal;
  Show(blockedHardDifficalty, false);
  ShowSlots();
}

std::string ManagerMeny::SlotTime(const MapClass& m) {
  if (m.hours > 0) return std::to_string(m.hours) + "h " + std::to_string(m.minut) + "m";
  if (m.minut > 0) return std::to_string(m.minut) + "m " + std::to_string(m.second) + "s";
  return std::to_string(m.second) + "s";
}

std::string ManagerMeny::SlotDate(const MapClass& m) {
  return std::to_string(m.year) + "." + std::to_string(m.month) + "." + std::to_string(m.day);
}

void ManagerMeny::ShowSlots() {
  MapSlotData* map = Map(woldName);
  if (!map) return;
  const bool hard = difficultyLevel == DifficultyLevel::Hard;
  bool any = false;
  for (std::size_t k = 0; k < 3; ++k) {
    SlotWidgets& w = slots[k];
    const bool filled = hard ? map->hardSave[k] : map->normalSave[k];
    Show(w.slotSave, filled);
    Show(w.creatSlot, !filled);
    if (!filled) continue;
    any = true;
    const MapClass& m = hard ? map->mapClassHard[k] : map->mapClassNormal[k];
    SetText(w.slotDate, SlotDate(m));
    SetText(w.slotTime, SlotTime(m));
    SetText(w.slotAntCount, std::to_string(m.antCount));
    Show(w.slotDone, m.status == 1);
    Show(w.slotError, m.condition == FileStatus::CriticalError);
    Show(w.slotWarning, m.condition == FileStatus::NotCriticalError);
    Show(w.slotoldVersion, m.condition == FileStatus::Oldsave);
  }
  Show(deleteModTogleMenu, any);
}

// --- starting a game -------------------------------------------------------------

void ManagerMeny::LoadScene(const std::string& name) { eng::Engine::Current().LoadScene(name); }

// A slot whose picture records a failure or an old save is not loaded.
bool ManagerMeny::ActOnCondition(FileStatus condition, ErrorEnum code) {
  switch (condition) {
    case FileStatus::CriticalError:
    case FileStatus::NotCriticalError:
      if (ErrorPanel* panel = errorPanel.get()) panel->SetUpActionPanel(condition, code);
      return false;
    case FileStatus::Oldsave: Show(oldSavePanel, true); return false;
    case FileStatus::Normal: return true;
  }
  return false;
}

void ManagerMeny::LoadCreatingSave() {
  std::optional<Menu::WorldInfo> info = Menu::WorldInfo::Load();
  if (!info) return;
  info->worldIndex = indexSaveSlot;
  info->worldName = woldName;
  info->difficultyLevel = difficultyLevel;
  info->deck = parts.inventory ? parts.inventory->GetCurrentDeck() : AntDeck{};
  info->gameMode = EnumGameMode::Standard;
  info->Save();
  std::optional<Menu::SaveImages> images = Menu::SaveImages::Load();
  if (!images) return;
  if (images->Contains(difficultyLevel, woldName, indexSaveSlot)) {
    const Menu::WorldImage* image = images->GetSave(difficultyLevel, woldName, indexSaveSlot);
    if (ActOnCondition(image->condition, image->errorCode)) LoadScene("Loading");
    return;
  }
  images->DeleteSave(difficultyLevel, woldName, indexSaveSlot);
  images->AddSave(NewImage(difficultyLevel, woldName, indexSaveSlot));
  images->Save();
  LoadScene("Loading");
}

void ManagerMeny::LoadLastGame() {
  std::optional<Menu::WorldInfo> info = Menu::WorldInfo::Load();
  if (!info) return;
  info->gameMode = EnumGameMode::Standard;
  info->Save();
  // Continue checks the slot's picture as a slot's own button does.
  std::optional<Menu::SaveImages> images = Menu::SaveImages::Load();
  const Menu::WorldImage* image =
      images && images->Contains(info->difficultyLevel, info->worldName, info->worldIndex)
          ? images->GetSave(info->difficultyLevel, info->worldName, info->worldIndex)
          : nullptr;
  if (!image) {
    eng::Log::Error("Main menu: Continue found no save picture for " + WorldName(info->worldName) + " " +
                    DifficultyName(info->difficultyLevel) + " slot " + std::to_string(info->worldIndex));
    Show(ContinueButton, false);
    return;
  }
  if (ActOnCondition(image->condition, image->errorCode)) LoadScene("Loading");
}

// --- deleting ----------------------------------------------------------------------

void ManagerMeny::Deletsave() {
  const auto n = static_cast<std::size_t>(indexSaveSlot);
  if (MapSlotData* map = Map(woldName); map && n < 3) {
    auto& flags = difficultyLevel == DifficultyLevel::Hard ? map->hardSave : map->normalSave;
    flags[n] = false;
    if (!flags[0] && !flags[1] && !flags[2]) {
      deleteMode = false;
      Show(deleteModTogleMenu, false);
    }
  }
  if (std::optional<Menu::WorldInfo> info = Menu::WorldInfo::Load())
    if (info->worldName == woldName && info->difficultyLevel == difficultyLevel && info->worldIndex == indexSaveSlot)
      Show(ContinueButton, false);
  const std::string folder = DataBank::PersistentDataPath() + "/[" + WorldName(woldName) + "]/[" +
                             DifficultyName(difficultyLevel) + std::to_string(indexSaveSlot) + "]";
  std::error_code ec;
  if (fs::exists(folder, ec)) fs::remove_all(folder, ec);
  if (ec) eng::Log::Error("Main menu: " + folder + " not deleted: " + ec.message());
  if (std::optional<Menu::SaveImages> images = Menu::SaveImages::Load()) {
    images->DeleteSave(difficultyLevel, woldName, indexSaveSlot);
    images->Save();
  }
  if (n < 3) {
    Show(slots[n].slotSave, false);
    Show(slots[n].creatSlot, true);
  }
}

void ManagerMeny::DeleteAllSave() {
  std::optional<Menu::SaveImages> images = Menu::SaveImages::Load();
  if (!images) return;
  const World keepWorld = woldName;
  const DifficultyLevel keepDifficulty = difficultyLevel;
  const int keepSlot = indexSaveSlot;
  for (int w = 0; w <= static_cast<int>(World::Volcano); ++w)
    for (DifficultyLevel d : {DifficultyLevel::Normal, DifficultyLevel::Hard})
      for (int s = 0; s < 3; ++s)
        if (images->Contains(d, static_cast<World>(w), s)) {
          woldName = static_cast<World>(w);
          difficultyLevel = d;
          indexSaveSlot = s;
          Deletsave();
        }
  woldName = keepWorld;
  difficultyLevel = keepDifficulty;
  indexSaveSlot = keepSlot;
}

// --- hidden and debug controls --------------------------------------------------------

void ManagerMeny::CopyLog() {
  const fs::path log = fs::path(DataBank::PersistentDataPath()) / "log.txt";
  std::string text, why;
  std::error_code ec;
  if (fs::exists(log, ec) && eng::ReadWholeFile(log, text, eng::ReadLimit::kSettings, &why))
    eng::Device::SetClipboard(text);
}

void ManagerMeny::ClickTarvoDuwn() {
  clickTarvo = true;
  if (clickMirel) CopyLog();
}

void ManagerMeny::ClickMirelDuwn() {
  clickMirel = true;
  if (clickTarvo) CopyLog();
}

void ManagerMeny::OpenAllMaps() {
  if (!kit::Tolvane::IsDebugDevice()) return;
  std::optional<Menu::Progress> progress = Menu::Progress::Load();
  if (!progress) return;
  for (std::size_t i = 0; i < 6; ++i) {
    locationAnimatorStatus[i] = true;
    progress->mapUnlocked[i] = true;
    ++progress->doneMapNormal[i];
  }
  progress->Save();
}

void ManagerMeny::DeleteFolder() {
  if (!kit::Tolvane::IsDebugDevice()) return;
  std::error_code ec;
  fs::remove_all(DataBank::PersistentDataPath(), ec);
  eng::Engine::Current().Quit();
}

// --- loading and exit -----------------------------------------------------------------

void LoadScen::Start() {
  level = eng::Engine::Current().LoadSceneAsync(sceneName);
  if (level) level->allowSceneActivation = false;
}

void LoadScen::Update() {
  const float v = value();
  float a = 0;
  if (v < 30)
    a = 0.05f;
  else if (v < 50)
    a = 0.08f;
  else if (v < 70)
    a = 0.007f;
  else if (v < 100)
    a = 0.08f;
  float next = v + a * (100 - v);
  std::string shown = std::to_string(static_cast<int>(std::lround(next))) + "%";
  if (next > 99) {
    next = 100;
    shown = "100%";
    if (level) level->allowSceneActivation = true;
  }
  value_ = next;
  if (progressSlider) progressSlider->SetValueWithoutNotify(next);
  if (progressText) progressText->setText(shown);
}

void ExitPanel::Update() {
  if (animator && animator->isInitialized() && animator->GetBool("Pressed")) {
    animator->ResetTrigger("Pressed");
    if (question) question->SetActive(true);
  }
}

void ExitPanel::ExitGame() { eng::Engine::Current().Quit(); }

void ExitPanel::Close() {
  if (question) question->SetActive(false);
}

}  // namespace game
