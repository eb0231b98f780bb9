/*
 * Runs the main menu: it prepares the menu files, shows the maps with their stars, locks and save
 * slots, and starts or deletes games. ApplyTuning builds the map list, which Awake then fills from
 * the progress and picture files, so it has to come first; Start uses the resulting count of won
 * maps. The pick of world, difficulty and slot lives in members that the panel, start and delete
 * methods share. A new pick is written to the world info file before the loading scene is asked
 * for. The loading bar and the exit question stand on their own.
 */
#include "game/Menu/ManagerMeny.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/json/Json.h"
#include "engine/services/AtomicFile.h"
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

// The guard must exist before Load runs, so that it takes the failure reports. Whether the file
// reads is told by the returned optional, not by the guard's count.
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
  std::string why;
  if (!Menu::StampToday(image, &why)) eng::Log::Error("Main menu: the date of the new slot is not known: " + why);
  return image;
}

}  // namespace

void ManagerMeny::ApplyTuning(const MenuTuning& t) { ApplyTuning(t, kindIcons); }

namespace {

// The kind's number is the index of its picture. A negative number or one past the list gives an
// empty name, which the panel later draws as the unknown icon.
std::string At(const std::vector<std::string>& names, int32_t kind) {
  return kind >= 0 && static_cast<std::size_t>(kind) < names.size() ? names[static_cast<std::size_t>(kind)] : "";
}

// Builds two lists that run parallel to kinds: for kinds numbered 4 and 2, onOut becomes on[4],
// on[2]. FillRow can then look pictures up by place in the row instead of by kind.
template <class Kind>
void IconsFor(const std::vector<Kind>& kinds, const std::vector<std::string>& on, const std::vector<std::string>& off,
              std::vector<std::string>& onOut, std::vector<std::string>& offOut) {
  onOut.clear();
  offOut.clear();
  for (Kind k : kinds) {
    onOut.push_back(At(on, static_cast<int32_t>(k)));
    offOut.push_back(At(off, static_cast<int32_t>(k)));
  }
}

}  // namespace

void ManagerMeny::ApplyTuning(const MenuTuning& t, const KindIcons& icons) {
  kindIcons = icons;
  targetVersion = t.targetVersion;
  ScrallRectLocationWinValue = t.ScrallRectLocationWinValue;
  procentDeltaScrall = t.procentDeltaScrall;
  scrollSpeed = t.scrollSpeed;
  scrallStopDistance = t.scrallStopDistance;
  scrallPadding = t.scrallPadding;
  timeScrollToOpened = t.timeScrollToOpened;
  nextLevelScrollMovementCurveAndDelay = t.nextLevelScrollMovementCurveAndDelay;
  starOnSprite = t.starOnSprite;
  starOffSprite = t.starOffSprite;
  // The list is built anew, so the won and saved flags held in the old entries are lost and
  // pointers from Map no longer hold. ReadMapProgress has to run afterwards to fill the flags.
  mapSlot.clear();
  for (const auto& m : t.maps) {
    MapSlotData d;
    d.worldName = m.worldName;
    d.nameLocation = m.nameLocation;
    d.discriptionLocationNormal = m.discriptionLocationNormal;
    d.discriptionLocationHard = m.discriptionLocationHard;
    IconsBasesMapData& b = d.iconBases;
    b.baseNormal = m.baseNormal;
    b.baseHard = m.baseHard;
    IconsFor(b.baseNormal, icons.base, icons.baseOff, b.targetIconsBaseNormal, b.targetIconsBaseNormalOff);
    IconsFor(b.baseHard, icons.base, icons.baseOff, b.targetIconsBaseHard, b.targetIconsBaseHardOff);
    IconsEnemysMapData& e = d.iconEnemys;
    e.enemyNormal = m.enemyNormal;
    e.enemyHard = m.enemyHard;
    IconsFor(e.enemyNormal, icons.enemy, icons.enemyOff, e.targetIconsEnemyNormal, e.targetIconsEnemyNormalOff);
    IconsFor(e.enemyHard, icons.enemy, icons.enemyOff, e.targetIconsEnemyHard, e.targetIconsEnemyHardOff);
    d.locationReward = {m.locationReward.icon, m.locationReward.title, m.locationReward.description};
    d.iconSlotNormal = m.iconSlotNormal;
    d.iconSlotHard = m.iconSlotHard;
    d.buttonSlotNormal = m.buttonSlotNormal;
    d.buttonSlotHard = m.buttonSlotHard;
    mapSlot.push_back(std::move(d));
  }
}

// Looks the map up by its world, not by its place in the list. The pointer goes into mapSlot and
// holds until ApplyTuning rebuilds it; a world without an entry gives null.
MapSlotData* ManagerMeny::Map(World w) {
  for (auto& m : mapSlot)
    if (m.worldName == w) return &m;
  return nullptr;
}

// --- the version file ------------------------------------------------------------

int ManagerMeny::ReadVersion() const {
  const std::string file = path + "/Version.json";
  std::error_code ec;
  // With no file the target version is assumed, so the migration loop in Awake has nothing to do.
  if (!fs::exists(file, ec)) return targetVersion;
  std::string text, why;
  eng::json::Json root;
  // A version such as 2.5 or a quoted number is refused. In that case why is still empty, which is
  // how the message below tells a wrong value from a file that failed to read or parse.
  if (eng::ReadWholeFile(file, text, eng::ReadLimit::kSettings, &why) && eng::json::Parse(text, root, &why) &&
      root.is_object() && root.contains("version") && root["version"].is_number_integer())
    return root["version"].get<int>();
  eng::Log::Error("Main menu: " + file + " does not read (" + (why.empty() ? "no whole version" : why) +
                  "); taken as the current version " + std::to_string(targetVersion));
  return targetVersion;
}

// Replaces the whole file. The menu folder has to exist already, so Awake creates it before the
// first write.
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
    // One version at a time, each written as soon as it is reached: going from 3 to 5 runs the
    // migrations for 3 and 4, and a stop in between resumes at 4. A missing or failing migration
    // ends the loop and leaves the lower version on disk, so the next launch tries again.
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
  // This order matters: the icons and the text below use the flags and the count of won maps that
  // ReadMapProgress sets.
  ReadMapProgress();
  RefreshMapIcons();
  if (eng::ui::Text* t = openLocationText.get()) {
    // Both variables before the first draw: the entry names them both.
    eng::LocalizedString open = LocalizerManager::GetLocalization("World map/Open maps");
    open.Add("unlockedMaps", eng::SmartVariable::Int(UnlockedMapsShown()));
    open.Add("totalMaps", eng::SmartVariable::Int(static_cast<int>(mapSlot.size())));
    t->Localize(open);
  }
}

// With 6 maps, 2 won maps show as 3 open, and 6 won maps as min(7, 6) = 6.
int ManagerMeny::UnlockedMapsShown() const {
  // The next map to win counts as open; with every map won there is none.
  return std::min(openMap + 1, static_cast<int>(mapSlot.size()));
}

// The stars follow the won flags, the lock covers follow locationAnimatorStatus. A map whose
// unlock has not been played yet therefore stays covered until Unlock sets its entry and calls
// this again.
void ManagerMeny::RefreshMapIcons() {
  for (std::size_t i = 0; i < mapSlot.size(); ++i) {
    MapSlotData& m = mapSlot[i];
    if (eng::ui::Image* star = m.starNormal.get()) star->sprite = m.doneNormal ? starOnSprite : starOffSprite;
    if (eng::ui::Image* star = m.starHard.get()) star->sprite = m.doneHard ? starOnSprite : starOffSprite;
    if (i < mapIcons.size() && i < locationAnimatorStatus.size()) Show(mapIcons[i].lockCover, !locationAnimatorStatus[i]);
  }
}

// Writes the menu files with their starting content, for a menu folder that was just created.
// CheckMenuFiles makes the same calls for single files, so a file added here needs an entry there
// too.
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
      // Moved before create runs, which writes the file again. If the move fails, that is logged
      // and the file is made again regardless.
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
  // The inventory is checked for existence only; unlike the files above it is not test-read here.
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

namespace {

// A progress file whose per-map lists are short (hand-edited, or cut off by
// another writer) would be read past its end; the missing entries count as
// not yet won, the file keeps every entry it had, and the line says so.
template <class T>
void PadEntries(std::vector<T>& entries, const char* field, T fill) {
  if (entries.size() >= Menu::kWorldEntries) return;
  eng::Log::Error("Main menu: " + Menu::Progress::FilePath() + " " + field + " holds " +
                  std::to_string(entries.size()) + " entries of " + std::to_string(Menu::kWorldEntries) +
                  "; the missing ones count as not won");
  entries.resize(Menu::kWorldEntries, fill);
}

void PadProgress(Menu::Progress& p) {
  PadEntries(p.doneMapNormal, "doneMapNormal", 0);
  PadEntries(p.doneMapHard, "doneMapHard", 0);
  PadEntries(p.lossMapNormal, "lossMapNormal", 0);
  PadEntries(p.lossMapHard, "lossMapHard", 0);
  PadEntries(p.attemptMapNormal, "attemptMapNormal", 0);
  PadEntries(p.attemptMapHard, "attemptMapHard", 0);
  // Must be noted before the padding, after which the list is no longer empty. Only a list that
  // was empty gets its first map opened; a stored false stays false.
  const bool forestKnown = !p.mapUnlocked.empty();
  PadEntries(p.mapUnlocked, "mapUnlocked", false);
  if (!forestKnown) p.mapUnlocked[0] = true;
}

}  // namespace

// Turns the progress file into what the map screen shows. openMap ends up as the number of maps
// won on either difficulty, which is also the index of the next map when they are won in order.
// Without a progress file the members stay as they were.
void ManagerMeny::ReadMapProgress() {
  std::optional<Menu::Progress> progress = Menu::Progress::Load();
  std::optional<Menu::SaveImages> images = Menu::SaveImages::Load();
  if (!progress) return;
  PadProgress(*progress);
  openMap = 0;
  for (std::size_t i = 0; i < mapSlot.size() && i < 6; ++i) {
    MapSlotData& m = mapSlot[i];
    m.doneNormal = progress->doneMapNormal[i] >= 1;
    m.doneHard = progress->doneMapHard[i] >= 1;
    // One flag for the whole menu: a single Normal win opens Hard on each map.
    if (m.doneNormal) hardDifficltyIsOpen = true;
    if (m.doneNormal || m.doneHard) {
      ++openMap;
      // A won map whose successor is not yet marked unlocked has an unlock still to be shown,
      // which GoToMap picks up. With maps 0 and 1 won and entries true, true, false, openMap is 2,
      // map 1 is uncovered and unlockMap is set for map 2.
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
  // Where the figures stand before anyone drags them, for ClickToCEO. A missing figure still takes
  // a place in the list, so the indexes of both lists match.
  positonDevolopers.clear();
  for (const auto& figure : transformDevolopers)
    positonDevolopers.push_back(figure ? std::optional<eng::Vector3>(figure->localPosition()) : std::nullopt);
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
  // A failure noted in the progress file is shown once: the status is reset here and written by
  // the save further down.
  if (progress && progress->fileStatus != FileStatus::Normal) {
    if (ErrorPanel* panel = errorPanel.get()) panel->SetUpInfoPanel(progress->fileStatus, progress->errorSaveLoad);
    progress->fileStatus = FileStatus::Normal;
    progress->errorSaveLoad = ErrorEnum::NoError;
  }
  // Entry openMap + 1 is where the strip rests with the next map open; entry openMap is where
  // GoToMap starts from when the unlock is still to be shown. A short list leaves the strip where
  // it is.
  const auto at = static_cast<std::size_t>(openMap + 1);
  if (at < ScrallRectLocationWinValue.size()) SetScroll(ScrallRectLocationWinValue[at]);
  // Three won maps open the endless mode. The saved flag makes this happen once; on later starts
  // the animator gets Opened above instead of the Open trigger. Clearing openChuseLevel skips the
  // switch to the map below.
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
    // The call comes later, when the menu may be gone, so it holds a reference that can be tested
    // and not a bare this.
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

void ManagerMeny::SetScroll(float position) {
  // Kept besides the view's own value, because Update and the arrows calculate from it even when
  // there is no view.
  scrollPosition = position;
  if (eng::ui::ScrollRect* view = scrollRect.get()) view->setHorizontalNormalizedPosition(position);
}

void ManagerMeny::SetChooseLevelInteractable(bool on) {
  for (const auto& control : interactableSwitcherChooseLevelPanel)
    if (eng::ui::Selectable* c = control.get()) c->setInteractable(on);
}

void ManagerMeny::GoToMap() {
  Show(mainScreen, false);
  Show(mapScreen, true);
  if (!unlockMap) return;
  // The controls here and the strip's view below stay off until Unlock turns them on again, so the
  // player cannot disturb the scroll.
  SetChooseLevelInteractable(false);
  const auto at = static_cast<std::size_t>(openMap);
  if (at < ScrallRectLocationWinValue.size()) SetScroll(ScrallRectLocationWinValue[at]);
  srollToOpenedMap = true;
  if (eng::ui::ScrollRect* view = scrollRect.get()) view->setEnabled(false);
  unlockMap = false;
  timerScrollToOpened = timeScrollToOpened;
}

// Ends the scroll that GoToMap started: the strip is put exactly on its goal, the controls come
// back, the new map is uncovered and the unlock is saved.
void ManagerMeny::Unlock() {
  const auto at = static_cast<std::size_t>(openMap + 1);
  if (at < ScrallRectLocationWinValue.size()) SetScroll(ScrallRectLocationWinValue[at]);
  srollToOpenedMap = false;
  unlockIn = -1;
  if (eng::ui::ScrollRect* view = scrollRect.get()) view->setEnabled(true);
  unlockMap = false;
  SetChooseLevelInteractable(true);
  // The count of won maps doubles as the index of the map to open: with 2 won, index 2 is the
  // third map.
  const auto k = static_cast<std::size_t>(openMap);
  // At 6 there is no further map to open, and the seventh animator gets its trigger instead.
  if (openMap < 6) {
    if (eng::Animator* a = k < unlockedMapAnimator.size() ? unlockedMapAnimator[k].get() : nullptr)
      a->SetBool("Unlocked", true);
    if (k < locationAnimatorStatus.size()) locationAnimatorStatus[k] = true;
  } else if (eng::Animator* a = unlockedMapAnimator[6].get()) {
    a->SetTrigger("Triggered");
  }
  RefreshMapIcons();
  if (std::optional<Menu::Progress> progress = Menu::Progress::Load()) {
    // Once this is saved, ReadMapProgress no longer finds the unlock outstanding.
    if (k < progress->mapUnlocked.size()) progress->mapUnlocked[k] = true;
    progress->Save();
  }
}

// Moves the strip in one of three ways, in this order of precedence: the scroll to a newly opened
// map, the glide after an arrow press, or following the player's drag.
void ManagerMeny::Update() {
  const float dt = eng::Engine::Current().time().deltaTime;
  if (srollToOpenedMap) {
    timerScrollToOpened -= dt;
    const auto at = static_cast<std::size_t>(openMap + 1);
    const float target = at < ScrallRectLocationWinValue.size() ? ScrallRectLocationWinValue[at] : scrollPosition;
    // The curve is read at the share of time gone: with 2 seconds in all and 1.5 left, at (2 -
    // 1.5) / 2 = 0.25. The clamp keeps a curve that leaves the range 0 to 1 from moving the strip
    // away from the goal or past it.
    const float a = std::clamp(
        nextLevelScrollMovementCurveAndDelay.Evaluate((timeScrollToOpened - timerScrollToOpened) / timeScrollToOpened),
        0.0f, 1.0f);
    // The share applies to the distance still left, so from 0.2 to 0.6 a share of 0.5 gives 0.4
    // and then 0.5.
    SetScroll(scrollPosition + a * (target - scrollPosition));
    if (unlockIn >= 0) {
      unlockIn -= dt;
      if (unlockIn < 0) Unlock();
    } else if (std::abs(target - scrollPosition) < 0.005f || timerScrollToOpened < 0) {
      // The second map's unlock waits a moment longer, the scroll going on.
      if (openMap == 1)
        unlockIn = 0.1f;
      else
        Unlock();
    }
  } else if (scrolling) {
    // Each frame covers a part of what is left, so the goal is approached but seldom met exactly;
    // the stop distance ends the glide. The clamp keeps a long frame from overshooting.
    if (std::abs(scrollTargetPos - scrollPosition) > scrallStopDistance) {
      SetScroll(scrollPosition + (scrollTargetPos - scrollPosition) * std::clamp(scrollSpeed * dt, 0.0f, 1.0f));
    } else {
      StopScralling();
    }
  } else if (eng::ui::ScrollRect* view = scrollRect.get()) {
    // The player drags the strip; the arrows go on from where it was left.
    scrollPosition = view->horizontalNormalizedPosition();
  }
}

void ManagerMeny::StopScralling() {
  if (eng::ui::ScrollRect* view = scrollRect.get()) view->movementType = eng::ui::ScrollRect::MovementType::Elastic;
  scrolling = false;
}

// Ignored while an unlock scroll runs. The goal counts from the present position, not the previous
// goal, and may pass the end by the padding: from 0.9 with a step of 0.25 and a padding of 0.05 it
// is 1.05. The unrestricted movement lets the strip go there.
void ManagerMeny::SetNextMap() {
  if (srollToOpenedMap) return;
  scrolling = true;
  scrollTargetPos = std::min(scrollPosition + procentDeltaScrall, 1 + scrallPadding);
  if (eng::ui::ScrollRect* view = scrollRect.get())
    view->movementType = eng::ui::ScrollRect::MovementType::Unrestricted;
}

void ManagerMeny::SetLastMap() {
  if (srollToOpenedMap) return;
  scrolling = true;
  scrollTargetPos = std::max(scrollPosition - procentDeltaScrall, 0 - scrallPadding);
  if (eng::ui::ScrollRect* view = scrollRect.get())
    view->movementType = eng::ui::ScrollRect::MovementType::Unrestricted;
}

// Button 0 stands for world number 1. A newly picked map starts on Normal, which needs no block;
// both picks are set before the two fill methods, which read them.
void ManagerMeny::SetLoadSaveMap(int index) {
  woldName = static_cast<World>(index + 1);
  difficultyLevel = DifficultyLevel::Normal;
  Show(blockedHardDifficalty, false);
  FillMapPanel();
  ShowSlots();
}

namespace {

// A picture the data leaves unnamed still shows as one: a grey icon of its
// own instead of a blank white square.
constexpr const char* kUnknownIcon = "menu/icon_unknown_baw";

void SetSprite(const eng::Ref<eng::ui::Image>& image, const std::string& sprite) {
  if (eng::ui::Image* i = image.get()) i->sprite = sprite.empty() ? kUnknownIcon : sprite;
}

void SetKey(const eng::Ref<eng::ui::Text>& text, const std::string& key) {
  if (eng::ui::Text* t = text.get()) t->Localize(LocalizerManager::GetLocalization(key));
}

// One icon row: image j shows kind j of the list, in colour once the player
// has met that kind; images past the list are hidden.
template <class Kind>
void FillRow(const std::vector<eng::Ref<eng::ui::Image>>& images, const std::vector<Kind>& kinds,
             const std::vector<std::string>& on, const std::vector<std::string>& off, const std::vector<Kind>& met) {
  for (std::size_t j = 0; j < images.size(); ++j) {
    eng::ui::Image* image = images[j].get();
    if (!image) continue;
    const bool shown = j < kinds.size();
    image->gameObject()->SetActive(shown);
    if (!shown) continue;
    const bool known = std::find(met.begin(), met.end(), kinds[j]) != met.end();
    const std::vector<std::string>& sprites = known ? on : off;
    image->sprite = j < sprites.size() && !sprites[j].empty() ? sprites[j] : kUnknownIcon;
  }
}

}  // namespace

void ManagerMeny::FillMapPanel() {
  MapSlotData* m = Map(woldName);
  if (!m) return;
  SetSprite(iconLocationNewGamePanelDifficultyNormal, m->iconSlotNormal);
  SetSprite(iconLocationNewGamePanelDifficultyHard, m->iconSlotHard);
  SetSprite(newGamePanelStarNormal, m->doneNormal ? starOnSprite : starOffSprite);
  SetSprite(newGamePanelStarHard, m->doneHard ? starOnSprite : starOffSprite);
  SetKey(nameLocation, m->nameLocation);
  SetKey(rewardTitle, m->locationReward.title);
  SetKey(rewardDescription, m->locationReward.description);
  SetSprite(rewardIcon, m->locationReward.icon);
  const bool hard = difficultyLevel == DifficultyLevel::Hard;
  SetKey(discriptionLocation, hard ? m->discriptionLocationHard : m->discriptionLocationNormal);
  // Read now, not at the menu's start: the kinds met are the progress file's.
  const std::optional<Menu::Progress> progress = Menu::Progress::Load();
  // Used when the progress file does not load: no kind counts as met, and the rows show the
  // pictures for unmet kinds. Being named objects, they let the choice below yield a reference
  // without copying a list.
  const std::vector<BaseTypes> noBases;
  const std::vector<EnemyType> noEnemies;
  const IconsBasesMapData& b = m->iconBases;
  const IconsEnemysMapData& e = m->iconEnemys;
  FillRow(iconBaseNewGamePanel, hard ? b.baseHard : b.baseNormal,
          hard ? b.targetIconsBaseHard : b.targetIconsBaseNormal,
          hard ? b.targetIconsBaseHardOff : b.targetIconsBaseNormalOff, progress ? progress->baseEnemy : noBases);
  FillRow(iconEnemyNewGamePanel, hard ? e.enemyHard : e.enemyNormal,
          hard ? e.targetIconsEnemyHard : e.targetIconsEnemyNormal,
          hard ? e.targetIconsEnemyHardOff : e.targetIconsEnemyNormalOff, progress ? progress->enemy : noEnemies);
}

// The panel follows the difficulty, so Hard shows its own description and
// the kinds met on Hard.
void ManagerMeny::SetDifficultyLevelHard() {
  if (difficultyLevel == DifficultyLevel::Hard) return;
  difficultyLevel = DifficultyLevel::Hard;
  // The panel and the slots are filled for Hard even while it is locked; the block is shown along
  // with them.
  Show(blockedHardDifficalty, !hardDifficltyIsOpen);
  FillMapPanel();
  ShowSlots();
}

void ManagerMeny::SetDifficultyLevelNormal() {
  if (difficultyLevel == DifficultyLevel::Normal) return;
  difficultyLevel = DifficultyLevel::Normal;
  Show(blockedHardDifficalty, false);
  FillMapPanel();
  ShowSlots();
}

// Shows two units at most: 1 hour, 5 minutes, 9 seconds gives 1h 5m, and 3 minutes, 7 seconds
// gives 3m 7s.
std::string ManagerMeny::SlotTime(const MapClass& m) {
  if (m.hours > 0) return std::to_string(m.hours) + "h " + std::to_string(m.minut) + "m";
  if (m.minut > 0) return std::to_string(m.minut) + "m " + std::to_string(m.second) + "s";
  return std::to_string(m.second) + "s";
}

std::string ManagerMeny::SlotDate(const MapClass& m) {
  return std::to_string(m.year) + "." + std::to_string(m.month) + "." + std::to_string(m.day);
}

// Works from the copies made by ReadMapProgress and reads no file, so whatever changes a slot has
// to update the flags too, as Deletsave does.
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
    SetSprite(w.imageSlot, hard ? map->buttonSlotHard : map->buttonSlotNormal);
    SetText(w.slotDate, SlotDate(m));
    SetText(w.slotTime, SlotTime(m));
    SetText(w.slotAntCount, std::to_string(m.antCount));
    Show(w.slotDone, m.status == 1);
    // A picture has one condition, so at most one of these three marks is shown, and none for
    // Normal.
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
  // True lets the caller load the scene; for the other conditions a panel is shown and false
  // returned.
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

// Starts the picked slot, filled or empty. The pick is saved before the slot's condition is looked
// at, so the world info names this slot even when a panel stops the start.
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
  // Without a picture nothing is known about the save's condition, so it is not loaded and the
  // button goes.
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
  // A negative index turns into a huge number here, so n < 3 checks both ends.
  const auto n = static_cast<std::size_t>(indexSaveSlot);
  if (MapSlotData* map = Map(woldName); map && n < 3) {
    auto& flags = difficultyLevel == DifficultyLevel::Hard ? map->hardSave : map->normalSave;
    flags[n] = false;
    // With the last filled slot of this difficulty gone there is nothing left to delete, so delete
    // mode ends.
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
  // The error_code forms report a failure instead of throwing, so the picture is removed and the
  // slot shown empty even if the folder could not be deleted.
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

// Deletsave works on the picked slot, so the pick is moved through the filled slots and put back
// at the end. images is a list loaded once for the walk; Deletsave loads and saves its own.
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

void ManagerMeny::ClickToCEO() {
  // Puts dragged figures back where Start found them; a figure that was missing then has no place
  // to return to and is skipped.
  for (std::size_t i = 0; i < transformDevolopers.size() && i < positonDevolopers.size(); ++i)
    if (eng::Transform* figure = transformDevolopers[i].get())
      if (positonDevolopers[i]) figure->setLocalPosition(*positonDevolopers[i]);
}

void ManagerMeny::ClickTarvoDuwn() {
  // The log is copied once this method and its twin below have both been called, in either order.
  // Neither clears the flags, so each further press copies again.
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
  // Needed before the loop, which indexes the lists without checking their length.
  PadProgress(*progress);
  for (std::size_t i = 0; i < 6; ++i) {
    locationAnimatorStatus[i] = true;
    progress->mapUnlocked[i] = true;
    // Counts as a win when ReadMapProgress next runs; until then the stars and openMap keep their
    // state, while the lock covers go at once.
    ++progress->doneMapNormal[i];
  }
  progress->Save();
  RefreshMapIcons();
}

void ManagerMeny::DeleteFolder() {
  if (!kit::Tolvane::IsDebugDevice()) return;
  std::error_code ec;
  fs::remove_all(DataBank::PersistentDataPath(), ec);
  eng::Engine::Current().Quit();
}

void DeveloperFigure::OnDrag(eng::ui::PointerEventData& eventData) {
  // An interface tree's world space is screen pixels, as the pointer's is.
  eng::Transform* t = transform();
  t->setPosition(t->position() + eng::Vector3{eventData.delta.x, eventData.delta.y, 0});
}

// --- loading and exit -----------------------------------------------------------------

void LoadScen::Start() {
  level = eng::Engine::Current().LoadSceneAsync(sceneName);
  if (level) level->allowSceneActivation = false;
}

void LoadScen::Update() {
  // The bar does not measure the loading. Each frame it moves by a share of what is left: from 0
  // by 0.05 * 100 to 5, at 50 by 0.007 * 50 to 50.35, so the stretch from 50 to 70 is the slowest.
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
  // Steps that cover a share of the rest would not reach 100, so beyond 99 the bar jumps there and
  // the loaded scene, held back since Start, may begin. At 100 the share is 0 and the value stays.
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
    // Reset so that one press opens the question once.
    animator->ResetTrigger("Pressed");
    if (question) question->SetActive(true);
  }
}

void ExitPanel::ExitGame() { eng::Engine::Current().Quit(); }

void ExitPanel::Close() {
  if (question) question->SetActive(false);
}

}  // namespace game
