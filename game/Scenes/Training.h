#pragma once
// The forest tutorial (`Training`): a step machine over the first forest
// level. Each frame it runs the current step: once, the step's entry actions
// (hints, buttons shown, things placed, a forced save, the step report), then
// every frame the step's condition, which moves the counter on. Only the step
// number is saved ("Training"), so a continued tutorial runs its step's entry
// actions again. `TutorialComplete` turns the level into an ordinary one,
// `Skip` leaves for the main menu; either marks the road map's `training`.
//
// While it runs, the tutorial's own card stats stand in for the authored ones
// of four kinds. The card tables outlive the level, so the swap is undone
// whatever way the component goes: completion, skip, or the level's objects
// destroyed (a failed save returning to the menu, the process ending).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/json/Record.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/AntCards/CardData.h"
#include "game/Common/IFlowServices.h"
#include "game/Common/ILevelSaveNeighbours.h"
#include "game/Common/ISaveble.h"
#include "game/Common/Link.h"

namespace game {

class CellManager;
class EnemyBase;
class EnemyGeneratorMap1;
class InputController;
class ManagerReqest;
class ScoutBase;
class LoaderBase;
class Food;
class ShopManager;
class WorldFood;
class AntRaidManager;
class GameData;
class EnemyPanel;

// The tutorial's tuning, authored in assets/tuning/tutorial.json.
struct TrainingTuning {
  float timerStep1ReloadHints = 6, timerStep2ReloadHints = 4, timerStep3ReloadHints = 4, timerStep5ReloadHints = 3,
        timerStep6ReloadHints = 3, timerStep9ReloadHints = 4;
  eng::Vector2 foodPrefabPos1Step{-3, 2};
  eng::Vector2 step7FoodPoint{-8, -5};
  float scoutStep7SpeedKoff = 2;
  int32_t digCount = 4, stockCount = 2, barrakCount = 2, warriorCount = 3;
  int32_t ladybugBaseHealth = 40;
  int32_t cameraZoomToBeeBase = 6;
  float transformToPointSpeed = 1;
  // The hint icons, by hint number (0 to 16).
  std::vector<std::string> hintIcons;
  ANT_RECORD(TrainingTuning, timerStep1ReloadHints, timerStep2ReloadHints, timerStep3ReloadHints,
             timerStep5ReloadHints, timerStep6ReloadHints, timerStep9ReloadHints, foodPrefabPos1Step, step7FoodPoint,
             scoutStep7SpeedKoff, digCount, stockCount, barrakCount, warriorCount, ladybugBaseHealth,
             cameraZoomToBeeBase, transformToPointSpeed, hintIcons)

  // Counts and timers positive or zero; err names the field.
  bool Validate(std::string& err) const;
  static std::string DefaultPath();
  // The file's values; the defaults above, with an error line, when it does not read.
  static TrainingTuning Read(const std::string& path);
};

// The hint and progress-slider panels of the tutorial.
struct TrainingView {
  eng::Ref<eng::GameObject> hintsPanel;
  eng::Ref<eng::ui::Text> hintsText;
  eng::Ref<eng::ui::Image> hintsIcon;
  eng::Ref<eng::GameObject> sliderPanel, sliderHints1, sliderHints2;
  eng::Ref<eng::ui::Slider> slider1, slider2;
  eng::Ref<eng::ui::Text> sliderHints1Text, sliderHints2Text;
  eng::Ref<eng::GameObject> skipTutorialButton;
  eng::Ref<eng::GameObject> tutorialEndPanel;
  eng::Ref<eng::GameObject> languagePanel;
  // The tutorial's own shop button: it opens and closes the order queue's cards.
  eng::Ref<eng::GameObject> buttonShopAnt, buttonShopAntAttention;
};

class Training : public eng::MonoBehaviour, public ITraining, public ISaveble {
 public:
  static constexpr int kLastStep = 22;
  static constexpr int kHintCount = 17;

  TrainingTuning tuning;

  // --- step state ---
  int stepNumber = 1;  // 1..22, 23 after the last goal; the only saved value
  int stepDone = 0;    // the step whose entry actions have run
  float timer = 0;
  int secondInLastEvent = 0;
  bool ShopOn = false, doSkautStep6 = false, hints5 = false, Step10bool = false, openBuildModStep11 = false,
       buildModPanelIsOpen = false, firsBuildModOpenStep17 = false, buildModPanelIsOpenStep17 = false,
       firsBuildModOpenStep19 = false;
  int digCellCount = 0;

  // --- what it found or placed ---
  eng::Ref<EnemyBase> ladybugBase;
  std::vector<eng::Ref<LoaderBase>> loaderOnStart;
  eng::Ref<LoaderBase> loaderStep4;
  eng::Ref<Food> foodOnStart, step7Food;
  eng::Ref<ScoutBase> firstScout;

  // --- the level's parts, bound by the scene's set-up ---
  eng::Ref<ManagerReqest> managerReqest;
  eng::Ref<CellManager> cellManager;
  eng::Ref<ShopManager> shopManager;
  eng::Ref<InputController> inputController;
  eng::Ref<AntRaidManager> antRaidManager;
  eng::Ref<WorldFood> worldFood;
  eng::Ref<EnemyPanel> enemyPanel;
  eng::Ref<eng::GameObject> mainCamera;
  // The play clock of the step reports.
  std::function<int()> elapsedSeconds;
  Link<ILevelAnalitics> analitics;
  // The forest's enemy generator; its tutorial nest and the nests after.
  std::function<EnemyGeneratorMap1*()> enemyGenerator;
  // Loads a scene by name ("MainMenu"); unset: the engine's.
  std::function<void(const std::string&)> loadScene;
  // The tutorial's card stats (assets/tutorial_cards.json), swapped in while
  // it runs; the level start binds it.
  eng::Ref<TutorialCardStatsScope> cardStats;

  // Scene objects: panels, buttons and the groups hidden while it runs.
  TrainingView view;
  eng::Ref<eng::GameObject> shopPanel;      // the order queue's cards
  eng::Ref<eng::GameObject> buildModPanel;  // build mode's tool bar
  // Shows or hides build mode's build button.
  std::function<void(bool)> showBuildModButton;
  eng::Ref<eng::GameObject> digButton, stockButton, barrakButton, foodPanel, enemyBasePanel;
  std::vector<eng::Ref<eng::GameObject>> buttonOffStep1, buttonToffStep11, buttonsOn;
  // The shop cards by kind, shown as the steps reach them.
  std::function<void(AntSubType, bool)> showShopCard;

  // --- ITraining ---
  void LoadTrainingDeck() override;

  // Starts the tutorial: the level start calls it for a new and a loaded game.
  void Init();
  void Update() override;
  void OnDestroy() override;

  void Skip();
  void TutorialComplete();
  void TutorialCompletePanelAppear();

  // --- hints and sliders ---
  void SetHints(int i);
  void ReloadHints(int i);
  void OffHints();
  void SetSliderHints(int index);
  void OffSliderHints();
  bool HintShows() const;
  int HintShown() const { return hintShown_; }

  // --- the card swap ---
  void SetAntsTutorialParameters();
  void SetAntsDefaultParameters();
  static bool CardStatsSwapped() { return CardDataTable::Current().TutorialParametersIn(); }

  // --- queries ---
  bool CheckShop(AntSubType kind) const;
  bool CheckAntTypeInEggsEggs(AntSubType kind) const;
  bool CheckBarrackTask() const;

  // The shop toggle of the tutorial's shop button.
  void ClickShopAnt();

  // --- saving ---
  std::string Save() override;
  void Load(const std::string& text) override;

  // The step reports sent, in order ("Done 1", "Skip 3"), for tests and the log.
  std::vector<std::string> reports;
  // The analytics name of a step (1..22).
  static const char* StepName(int step);

 private:
  ManagerReqest* Hub() const { return managerReqest.get(); }
  bool ShopPanelOpen() const;
  bool BuildModPanelOpen() const;
  float CameraX() const;
  eng::Vector3 CameraPos() const;
  void Report(const std::string& what, int step);
  void AddAnaliticsEvent(int step) { Report("Done", step); }
  void Entry(int step);
  void Condition(int step);
  void CountDown(int hint);
  void BayAnt();
  void KnowNewLoaders();
  std::vector<LoaderBase*> Loaders() const;
  std::vector<ScoutBase*> Scouts() const;
  int Attackers() const;
  int OpenCells() const;
  int StockCells() const;
  void SetMyceliums(bool on);
  void SetSlider(int which, int done, int needed);
  void CompleteSlider1(float hideAfter);
  void ForcedSave();
  void ShowHint(int i);
  void RestoreLevel();
  void ShowBuildModButton(bool on) {
    if (showBuildModButton) showBuildModButton(on);
  }
  bool LadybugDestroyed() const;

  int hintShown_ = -1;
  bool sliderShows_ = false;
  bool complete_ = false;
  bool surfaceSeen_ = false;
};

struct BuildModeScene;
struct DungeonWorld;
class Save;

// The tutorial component with its panels, bound to the level's parts and
// disabled: the level start enables it on the tutorial level.
Training* AddTraining(DungeonWorld& world, Save& save, const BuildModeScene& scene, eng::GameObject* camera);

}  // namespace game
