#pragma once
// The world scene's start-up and world save. At start-up it reads the menu's
// world choice, takes the campaign, tutorial or endless branch, builds the
// slot folder's path ("[Tundra]/[Hard1]/") and starts a new game or loads
// the slot. It writes the whole level into the slot's "Data.json" (the world
// save) and rebuilds it from there (the world load), each through one table
// of steps in a fixed order (SaveSteps.h). Every save or load failure of the
// level ends here: the level stops, the failure is marked on the slot and in
// the progress file, and the player goes back to the main menu.
//
// It also answers the look-ups of loading components (the ant templates by
// caste) and keeps the player's level-end bookkeeping.
#include <array>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "game/Common/AntCard.h"
#include "game/Common/DungeonSeams.h"
#include "game/Common/EnemyKinds.h"
#include "game/Common/GameEnums.h"
#include "game/Common/IAntServices.h"
#include "game/Common/ILevelSave.h"
#include "game/Common/ILevelSaveNeighbours.h"
#include "game/Common/Link.h"
#include "game/DataBank/ErrorEnum.h"
#include "game/DataBank/SaveRecordStore.h"
#include "game/DataBank/SceneErrorHandler.h"
#include "game/Scenes/SaveSteps.h"

namespace game {

class SurfaceLife;
class EnemyGeneratorManager;
class RaidManager;
class DataManager;

class CellManager;
class DungeonFacets;
class DungeonGenerator;
class GameData;
class Hints;
class InputController;
class PrioretyScoutManager;
class WorkerPriorety;
class ManagerReqest;
class SFXManager;
class WarFogManager;
class WorldFood;

// An ant template as a scene object: the egg queue and a builder's carried
// egg hold these, and the load creates ants from them.
class AntTemplateObject : public eng::MonoBehaviour {
 public:
  AntSubType kind = AntSubType::Default;
  eng::ObjectTemplate build;
};

class Save : public eng::MonoBehaviour,
             public ILevelSave,
             public IAntTemplates,
             public DataBank::ISceneErrorHandler {
 public:
  // The newest record format; a slot without "Version.json" counts as this.
  static constexpr int kTargetVersion = 12;

  int currentVersion = 0;
  int targetVersion = kTargetVersion;
  bool startNewGame = false;  // always start a new game
  World worldName = World::Forest;
  EnumGameMode gameMode = EnumGameMode::Standard;
  int worldIndex = 0;  // the save slot
  std::string path;    // the slot folder, ending in "/"
  DifficultyLevel difficultyLevel = DifficultyLevel::Normal;
  bool migrate = false;  // the last load migrated the records
  SaveRecordStore dataSet;
  std::vector<AntCard> updateCardsList;  // deck cards the load's card check raised
  // An endless run that has ended: its folder is gone, and no later save
  // (autosave, quit, scene change) may write the dead run back.
  bool runOver = false;

  // --- the level's parts, bound by the scene's set-up ---
  eng::Ref<ManagerReqest> managerReqest;
  eng::Ref<CellManager> manager;
  eng::Ref<DungeonGenerator> dungeonGenerator;
  eng::Ref<DungeonFacets> dungeonFacets;
  eng::Ref<eng::GameObject> mainCamera;
  eng::Ref<InputController> inputController;  // the camera rig, saved as "InputController"
  eng::Ref<PrioretyScoutManager> prioretyScoutManager;  // the scouts' compass, saved as "PrioretyScoutManager"
  eng::Ref<WorkerPriorety> workerPriorety;  // the builders' weights, saved as "WorkerPriorety"
  eng::Ref<SFXManager> sfxManager;  // the live instance when unset
  Link<IDungeonFog> wFMDunge;
  eng::Ref<WarFogManager> warFogManager;  // the surface fog, saved as "Fog"
  eng::Ref<WorldFood> worldFood;  // the timed spawners, saved as "Mycelium" n
  // Told the world the level plays in, once it is chosen.
  std::function<void(World)> worldChosen;
  // Loads a scene by name ("MainMenu", "Loading"); unset: the engine's,
  // when it has that scene.
  std::function<void(const std::string&)> loadScene;
  // Parts still to come; null ones are skipped.
  Link<ILevelAnalitics> analitics;
  Link<ILevelMigration> migration;
  Link<ISpeedUpButton> speedUpButton;
  Link<IPlayerInventory> inventory;
  Link<IAnthillSkin> anthill;
  Link<ISaveIndicator> animationSaveController;
  Link<IQueenFighting> queenFighting;
  eng::Ref<SurfaceLife> surfaceLife;  // the surface's weather, grass, lumps and tumbleweeds
  // The end screens with the play clocks and counters ("Stat", "GameData"),
  // and the hints ("Hints").
  eng::Ref<GameData> gameData;
  eng::Ref<Hints> hints;
  // The six map generators ("EnemyGenerator") and the campaign's raid
  // scheduler; only the chosen world's generator runs, none and no schedule
  // in the endless mode.
  eng::Ref<EnemyGeneratorManager> enemyGeneratorManager;
  eng::Ref<RaidManager> raidManager;

  // The save's and the load's steps, in order (SaveSteps.h).
  std::vector<SaveStep> saveSteps = WorldSaveSteps();
  std::vector<SaveStep> loadSteps = WorldLoadSteps();

  Save();

  // --- start-up ---
  // False when it stopped: a menu file did not read, the choice has no map,
  // or the load failed (the failure has been handled).
  bool StartUp();
  void NewGame();
  void InitFoodPointSystem();

  // --- the world save and load ---
  void SaveGame() override;
  // True when the load ran to its end without a failure.
  bool LoadGame();

  // --- version file ---
  int LoadVersion() const;
  void SetVersion(int value) const;
  void SaveVersion() const;

  // --- errors ---
  void ErrorSave(const std::string& erno, DataBank::FileStatus isCritical, DataBank::ErrorEnum codeError) override;
  void ErrorLoad(const std::string& erno, DataBank::FileStatus isCritical, DataBank::ErrorEnum codeError) override;
  void SetWorldImageConditionsError(DataBank::FileStatus isCritical, DataBank::ErrorEnum errorCode) const;
  void SetWorldImageConditionsErrorEndlessMode(DataBank::FileStatus isCritical, DataBank::ErrorEnum errorCode) const;
  void SetWorldImageStatus(int status) const;

  // --- the interface's buttons ---
  void RestartGame();
  void DeleteThisSave() const;
  void Surrender();

  // --- the endless mode's location switch (steps 0..5) ---
  void OffCurrentLocationEndlessMod(int step);
  void CreateNewLocationEndlessMod(int step);

  // --- level-end and discovery bookkeeping (the progress file) ---
  void UnlockBase(BaseTypes baseEnemy) const;
  void UnlockEnemy(EnemyType enemy) const;
  void OpenLockation() const;
  void CalculateLoss() const;
  // Hands the registry the configured breeding factors and this world's record.
  void UseDifficultyFactors(DataManager& registry) const;

  // --- state outside the world save ---
  void MetaSave();
  void MetaLoad();
  void MetaNewGame() { MetaLoad(); }

  // --- look-ups for loading components ---
  // The template of a caste and the key its ants save under ("Builder").
  void SetAntTemplate(AntSubType kind, eng::ObjectTemplate build, std::string saveKey);
  // Empty for a caste without a template.
  std::string AntSaveKey(AntSubType kind) const;
  // A caste given a template without a save key: its ants hatch, but the
  // load cannot restore them yet, so the save leaves them out and a save
  // and its load agree.
  bool UnsavedCaste(AntSubType kind) const;
  // None for Default and the queens.
  eng::Ref<eng::GameObject> FindAntIfType(AntSubType kind) override;
  AntSubType KindOf(const eng::GameObject* antTemplate) const override;
  // The ant a template object builds; empty for none.
  static eng::ObjectTemplate BuildOfTemplate(const eng::GameObject* antTemplate);
  eng::ObjectTemplate BuildOf(const eng::GameObject* antTemplate) const override { return BuildOfTemplate(antTemplate); }

  // --- ILevelSave ---
  // The chosen queen; her fighting part is what giving up kills.
  void SetQueenObject(eng::GameObject* queen) override {
    queenObject = queen;
    queenFighting = Link<IQueenFighting>::On(queen);
  }
  World WorldName() const override { return worldName; }

  // The folder of a campaign slot, without a trailing separator:
  // <data>/[Forest]/[Normal0].
  static std::string SlotFolder(World world, DifficultyLevel difficulty, int slot);
  static std::string EndlessFolder();
  // The menu files' folder, created when missing (as the menu does).
  static void EnsureMenuFolder();
  // The menu files the start-up reads that are missing, created with their
  // defaults; `report`: with the menu's error line for each.
  static void CreateMissingMenuFiles(bool report);
  // The legacy save file beside the slot folders.
  std::string LegacyFile() const;

  // Whether the tutorial plays (the forest before the tutorial is done).
  bool Tutorial() const { return tutorial_; }
  // How many times this level's error handling ran (one per failure that
  // reached it, however many nested ones followed).
  int ErrorsHandled() const { return errorsHandled_; }

  eng::Ref<eng::GameObject> queenObject;
  eng::Ref<eng::GameObject> currentLocation;

  // Frames the camera over the whole grid, as a new level shows it.
  void FrameCameraOverGrid() const;
  // The load's card check of a saved deck against the inventory: an
  // unmatched card is raised one rarity (never past Legendary) and listed in
  // updateCardsList. `passes` is shared by the passes of one load.
  void CardCheck(AntDeck& deck, int& passes);
  // Set by the world save's last step once "Data.json" has been handed to
  // the file layer.
  bool wroteData = false;
  SFXManager* Sounds() const;

 private:
  void HandleError(bool save, const std::string& erno, DataBank::FileStatus isCritical,
                   DataBank::ErrorEnum codeError);
  void LoadSceneOnce(const std::string& scene);
  void ReportLoadFailure(std::exception_ptr failure);

  DataBank::SceneErrorHandlerRegistration registration_;
  bool handlingError_ = false;
  bool sceneChangeAsked_ = false;
  int errorsHandled_ = 0;
  bool tutorial_ = false;
  // Set by a load failure reported while the load runs, whichever component
  // reported it; the load stops at the end of that step.
  bool loadFailed_ = false;
  bool loading_ = false;
  std::array<eng::ObjectTemplate, 14> templates_;
  std::array<eng::Ref<eng::GameObject>, 14> templateObjects_;
  std::array<std::string, 14> saveKeys_;
};

}  // namespace game
