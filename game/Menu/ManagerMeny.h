#pragma once
// The main menu: readies the menu files (a first run creates them, an old
// version migrates, a missing or unreadable one is made again), sends a
// first-run player into the tutorial, and shows the world map: six campaign
// maps on a scrolled strip, the difficulty switch and three save slots per
// map and difficulty. Every start writes the world choice into "WorldInfo"
// and loads the scene "Loading".
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/Common/GameEnums.h"
#include "game/Common/IMenuServices.h"
#include "game/Common/Link.h"
#include "game/DataBank/ErrorEnum.h"
#include "game/Menu/MenuTuning.h"

namespace game {

class ErrorPanel;
class SettingPanel;

namespace Menu {
struct WorldImage;
}

// What a slot shows, copied from its world image.
struct MapClass {
  int32_t antCount = 0, hours = 0, minut = 0, second = 0, day = 0, month = 0, year = 0, status = 0;
  DataBank::FileStatus condition = DataBank::FileStatus::Normal;
  DataBank::ErrorEnum errorCode = DataBank::ErrorEnum::NoError;
  static MapClass From(const Menu::WorldImage& image);
};

struct MapSlotData {
  World worldName = World::Forest;
  bool doneNormal = false, doneHard = false;
  bool close = false;
  std::array<bool, 3> normalSave{}, hardSave{};
  std::string nameLocation, discriptionLocationNormal, discriptionLocationHard;
  std::array<MapClass, 3> mapClassNormal{}, mapClassHard{};
};

// One slot's widgets.
struct SlotWidgets {
  eng::Ref<eng::GameObject> slotSave;  // the filled slot
  eng::Ref<eng::GameObject> creatSlot;  // the empty slot's create button
  eng::Ref<eng::ui::Text> slotDate, slotTime, slotAntCount;
  eng::Ref<eng::GameObject> slotDone, slotWarning, slotError, slotoldVersion;
};

class ManagerMeny : public eng::MonoBehaviour {
 public:
  static constexpr char kVersionFile[] = "/[menu]/Version.json";

  int currentVersion = 0;
  int targetVersion = 1;
  std::string path;
  std::vector<MapSlotData> mapSlot;
  int openMap = 0;
  bool unlockMap = false;
  bool hardDifficltyIsOpen = false;
  std::vector<bool> locationAnimatorStatus = std::vector<bool>(6, false);
  std::vector<float> ScrallRectLocationWinValue;
  float procentDeltaScrall = 0.2f, scrollSpeed = 6, scrollTargetPos = 0, scrallStopDistance = 0.005f,
        scrallPadding = 0.05f;
  bool scrolling = false;
  bool srollToOpenedMap = false;
  float timerScrollToOpened = 0, timeScrollToOpened = 1.5f;
  // The strip's normalized position (0 first map, 1 last).
  float scrollPosition = 0;

  World woldName = World::Forest;
  DifficultyLevel difficultyLevel = DifficultyLevel::Normal;
  int indexSaveSlot = 0;

  eng::Ref<eng::ui::Text> nameLocation, discriptionLocation, openLocationText, versionText;
  std::array<SlotWidgets, 3> slots;
  eng::Ref<eng::GameObject> deleteModTogleMenu;
  bool deleteMode = false;
  eng::Ref<eng::GameObject> blockedHardDifficalty;
  eng::Ref<eng::GameObject> ContinueButton;
  eng::Ref<eng::GameObject> oldSavePanel;
  eng::Ref<eng::GameObject> mainScreen, mapScreen;
  eng::Ref<eng::GameObject> languagePanel;
  eng::Ref<eng::GameObject> debugButton, debugMenu;
  eng::Ref<eng::Animator> endlessModeButtonBlocker;
  eng::Ref<eng::GameObject> endlessModeButtonAttentionMark;
  eng::Ref<ErrorPanel> errorPanel;
  eng::Ref<SettingPanel> settingPanel;
  MenuParts parts;
  bool clickTarvo = false, clickMirel = false;

  // Takes the scene values of the tuning.
  void ApplyTuning(const MenuTuning& t);

  // The menu's creation (Awake) and start, in the orders the menu runs them.
  void Awake() override;
  void Start() override;
  void Update() override;

  // Bound to the controls.
  void GoToMap();
  void SetLoadSaveMap(int index);
  void SetDifficultyLevelNormal();
  void SetDifficultyLevelHard();
  void CreateSave(int n) { indexSaveSlot = n; }
  void SetLoadGameSlot(int n) { indexSaveSlot = n; }
  void LoadCreatingSave();
  void LoadLastGame();
  void SetDeletNumber(int n) { indexSaveSlot = n; }
  void Deletsave();
  void DeleteAllSave();
  void SetNextMap();
  void SetLastMap();
  void StopScralling() { scrolling = false; }
  void ClickTarvoDuwn();
  void ClickTarvoUp() { clickTarvo = false; }
  void ClickMirelDuwn();
  void ClickMirelUp() { clickMirel = false; }
  // Debug devices only.
  void OpenAllMaps();
  void DeleteFolder();

  // "2h 0m", "3m 7s" or "42s".
  static std::string SlotTime(const MapClass& m);
  // "2024.5.7".
  static std::string SlotDate(const MapClass& m);
  void ShowSlots();
  MapSlotData* Map(World w);

  // Reads "[menu]/Version.json"; a missing or unreadable one counts as `targetVersion`.
  int ReadVersion() const;
  void LoadScene(const std::string& name);
  void WriteVersion(int version) const;

 private:
  void CreateMenuFiles();
  void CheckMenuFiles();
  void StartTutorial();
  void ReadMapProgress();
  void FillMapPanel();
  bool ActOnCondition(DataBank::FileStatus condition, DataBank::ErrorEnum code);
  void CopyLog();
  void Unlock();
};

// The loading scene: loads the world scene in the background and shows a bar
// on a fixed curve of its own, letting the scene take over past 99 %.
class LoadScen : public eng::MonoBehaviour {
 public:
  std::string sceneName = "Game";
  eng::Ref<eng::ui::Text> progressText;
  eng::Ref<eng::ui::Slider> progressSlider;
  std::shared_ptr<eng::AsyncOperation> level;

  void Start() override;
  void Update() override;
  float value() const { return progressSlider ? progressSlider->value() : value_; }

 private:
  float value_ = 0;
};

// The exit question of the main menu: the back key's trigger "Pressed" on
// its animator opens it, its button quits.
class ExitPanel : public eng::MonoBehaviour {
 public:
  eng::Ref<eng::Animator> animator;
  eng::Ref<eng::GameObject> question;
  void Update() override;
  void ExitGame();
  void Close();
};

}  // namespace game
