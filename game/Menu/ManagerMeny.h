#pragma once
// The main menu: readies the menu files (a first run creates them, an old
// version migrates, a missing or unreadable one is made again), sends a
// first-run player into the tutorial, and shows the world map: six campaign
// maps on a scrolled strip, the difficulty switch and three save slots per
// map and difficulty. Every start writes the world choice into "WorldInfo"
// and loads the scene "Loading".
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/render/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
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

// The kinds a map's panel shows, with the sprite of each once met ("on")
// and before ("Off"), index by index.
struct IconsBasesMapData {
  std::vector<BaseTypes> baseNormal, baseHard;
  std::vector<std::string> targetIconsBaseNormal, targetIconsBaseNormalOff, targetIconsBaseHard,
      targetIconsBaseHardOff;
};
struct IconsEnemysMapData {
  std::vector<EnemyType> enemyNormal, enemyHard;
  std::vector<std::string> targetIconsEnemyNormal, targetIconsEnemyNormalOff, targetIconsEnemyHard,
      targetIconsEnemyHardOff;
};
struct RewardData {
  std::string icon, title, description;  // a sprite, two "Table/Entry" keys
};

struct MapSlotData {
  World worldName = World::Forest;
  bool doneNormal = false, doneHard = false;
  eng::Ref<eng::ui::Image> starNormal, starHard;  // on the strip
  bool close = false;
  std::array<bool, 3> normalSave{}, hardSave{};
  std::string nameLocation, discriptionLocationNormal, discriptionLocationHard;
  IconsBasesMapData iconBases;
  IconsEnemysMapData iconEnemys;
  RewardData locationReward;
  std::string iconSlotNormal, iconSlotHard, buttonSlotNormal, buttonSlotHard;  // sprites
  std::array<MapClass, 3> mapClassNormal{}, mapClassHard{};
};

// A map's place on the strip: its button, and the cover that keeps a map
// not yet open from being chosen.
struct MapIconWidgets {
  eng::Ref<eng::ui::Button> button;
  eng::Ref<eng::GameObject> lockCover;
};

// One slot's widgets.
struct SlotWidgets {
  eng::Ref<eng::GameObject> slotSave;  // the filled slot
  eng::Ref<eng::GameObject> creatSlot;  // the empty slot's create button
  eng::Ref<eng::ui::Image> imageSlot;
  eng::Ref<eng::ui::Text> slotDate, slotTime, slotAntCount;
  eng::Ref<eng::GameObject> slotDone, slotWarning, slotError, slotoldVersion;
};

// The sprites of the nest and creature kinds, colour and grey, by kind.
struct KindIcons {
  std::vector<std::string> base, baseOff, enemy, enemyOff;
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
  std::array<MapIconWidgets, 6> mapIcons;
  // Indexed by openMap: entry k plays map k's unlock ("Unlocked"), entry 6
  // the last map won ("Triggered").
  std::array<eng::Ref<eng::Animator>, 7> unlockedMapAnimator;
  std::string starOnSprite = "StarOnIcon", starOffSprite = "StarOffIcon";
  KindIcons kindIcons;
  std::vector<float> ScrallRectLocationWinValue;
  float procentDeltaScrall = 0.2f, scrollSpeed = 6, scrollTargetPos = 0, scrallStopDistance = 0.005f,
        scrallPadding = 0.05f;
  bool scrolling = false;
  bool srollToOpenedMap = false;
  // Seconds until a held unlock runs (below 0: none held).
  float unlockIn = -1;
  float timerScrollToOpened = 0, timeScrollToOpened = 1.5f;
  eng::AnimationCurve nextLevelScrollMovementCurveAndDelay = eng::AnimationCurve::Linear(0, 0, 1, 1);
  // The strip's normalized position (0 first map, 1 last), mirrored on the
  // scroll view when there is one.
  float scrollPosition = 0;
  eng::Ref<eng::ui::ScrollRect> scrollRect;
  // The strip and the level choice are not to be touched while the unlock
  // scroll runs.
  std::vector<eng::Ref<eng::ui::Selectable>> interactableSwitcherChooseLevelPanel;

  World woldName = World::Forest;
  DifficultyLevel difficultyLevel = DifficultyLevel::Normal;
  int indexSaveSlot = 0;

  eng::Ref<eng::ui::Text> nameLocation, discriptionLocation, openLocationText, versionText;
  eng::Ref<eng::ui::Text> rewardTitle, rewardDescription;
  eng::Ref<eng::ui::Image> rewardIcon, iconLocationNewGamePanelDifficultyNormal,
      iconLocationNewGamePanelDifficultyHard, newGamePanelStarNormal, newGamePanelStarHard;
  std::vector<eng::Ref<eng::ui::Image>> iconBaseNewGamePanel, iconEnemyNewGamePanel;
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
  // The credits screen's figures, which the player may push about;
  // ClickToCEO puts them back where they stood when the menu started.
  std::vector<eng::Ref<eng::Transform>> transformDevolopers;
  std::vector<std::optional<eng::Vector3>> positonDevolopers;
  bool clickTarvo = false, clickMirel = false;

  // Takes the scene values of the tuning; the kinds' icons come from `icons`.
  void ApplyTuning(const MenuTuning& t);
  void ApplyTuning(const MenuTuning& t, const KindIcons& icons);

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
  void StopScralling();
  void ClickTarvoDuwn();
  void ClickTarvoUp() { clickTarvo = false; }
  void ClickMirelDuwn();
  void ClickMirelUp() { clickMirel = false; }
  void ClickToCEO();
  // Debug devices only.
  void OpenAllMaps();
  void DeleteFolder();

  // "2h 0m", "3m 7s" or "42s".
  static std::string SlotTime(const MapClass& m);
  // "2024.5.7".
  static std::string SlotDate(const MapClass& m);
  void ShowSlots();
  MapSlotData* Map(World w);
  // Each map's stars on the strip and whether its cover is up.
  void RefreshMapIcons();
  // "unlockedMaps" of "totalMaps", never more open than there are maps.
  int UnlockedMapsShown() const;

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
  void SetScroll(float position);
  void SetChooseLevelInteractable(bool on);
  bool ActOnCondition(DataBank::FileStatus condition, DataBank::ErrorEnum code);
  void CopyLog();
  void Unlock();
};

// A figure of the credits screen that the player drags about.
class DeveloperFigure : public eng::MonoBehaviour, public eng::ui::IBeginDragHandler, public eng::ui::IDragHandler {
 public:
  void OnBeginDrag(eng::ui::PointerEventData&) override {}
  void OnDrag(eng::ui::PointerEventData& eventData) override;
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
