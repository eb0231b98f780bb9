#pragma once
// The grid manager of a level: the holder of its parts, each under its own
// name, and of the links they share.
//  - grid: the matrix of cells, size and entrance, the path grids and
//    searches, connectivity and the route caches (CellGrid);
//  - stock: the colony's stocks, prices and counter texts (ColonyStock, a
//    component beside this one);
//  - buildMode: brushes, overlays and view mode (a component of the
//    build-mode floor, added by the level set-up);
//  - enemies: the underground enemies and spider eyes (UndergroundEnemies).
// Its own jobs: the level set-up (normal and tutorial), the queen choice,
// the build-mode buttons and shop slots, the worker weights and the
// re-planning of stranded builders, and its save record "CellManager".
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/Grid/Cell.h"
#include "game/Grid/CellGrid.h"
#include "game/Grid/UndergroundEnemies.h"
#include "game/Common/ISaveble.h"
#include "game/Common/IAnts.h"
#include "game/Common/IBuildMode.h"
#include "game/Common/IColonyPanels.h"
#include "game/Common/IDebugServices.h"
#include "game/Common/IDungeonFacets.h"
#include "game/Common/IDungeonGenerator.h"
#include "game/Common/ILevelSave.h"
#include "game/Common/IUndergroundFog.h"
#include "game/Common/CellIndex.h"
#include "game/Common/GameEnums.h"
#include "game/Common/GridLinks.h"
#include "game/Manager/ColonyStock.h"
#include "game/Manager/ManagerReqest.h"
#include "engine/ui/Graphic.h"

namespace game {

class CellManagerBuildMode;

class CellManager : public eng::MonoBehaviour, public ISaveble {
 public:
  // A grid manager on a new object with its stock beside it, both taking
  // their part of the level's tuning. Build mode is added by its own floor
  // (CellManagerBuildMode::AddTo).
  static CellManager* Create(const std::string& name, const GridTuning& tuning);
  // The home button's sprites, one per world from Field on; made by Create.
  explicit CellManager(std::vector<std::string> homeButtonSprites);

  // --- the parts ---
  CellGrid grid;
  eng::Ref<ColonyStock> stock;
  BuildModeLink<CellManagerBuildMode> buildMode;
  UndergroundEnemies enemies;

  CellList QueenRoomList;
  CellList CheckList;  // the selected room group, tapped cell first

  bool firstAnt = false;
  int ShopSlotCellCounter = 0;
  bool MotherlyCare = false;
  bool NewBie = false;
  int valuableDrop = 0;
  float tickTimer = 0;
  float switchWarrior = 30;
  AntSubType warriorSwitchType = AntSubType::Attacker;

  // Worker-priority weights of the level, written by the priority panel,
  // read by the builders.
  int coffUpdate = 0, coffFill = 0, coffRemove = 0, coffBuild = 0, coffDig = 0, coffAntsProduction = 0;

  eng::Ref<ManagerReqest> managerReqest;

  // --- scene links ---
  Link<IShopManager> shopManager;
  Link<IInputController> inputController;
  Link<IUndergroundFog> WFMDunge;
  Link<IDungeonGenerator> dungeonGenerator;
  Link<IDungeonFacets> dungeonFacets;
  Link<IDebugGamePanel> debugGamePanel;
  Link<IRoomPanel> roomInfo;
  Link<IWarriorExchange> warriorExchange;
  Link<ILevelSave> save;
  eng::Ref<eng::GameObject> buttonQueenRoomFoodAndEggs, buttonQueenRoomEggs, buttonAttackerBarrack,
      buttonTankBarrack;
  // The three queens of the scene; the deck's queen kind picks one.
  eng::Ref<eng::GameObject> universalQueen, queenOfFields, skirmishQueen;
  Link<IQueen> QueenInScane;
  bool isQueenOfFields = false;
  std::vector<Link<IBuilderTask>> workerList;

  std::vector<std::string> homeButtonSprites;
  eng::Ref<eng::ui::Image> homeButtonImage;
  eng::Ref<eng::GameObject> enemyPanel;

  void Update() override;

  // --- level set-up ---
  void initDunge();
  void initDungeTeach();
  void GenerateQueenByType(AntSubType kind);
  void UpdateBuildModButton();
  void CheckSlotShop();
  void CheckWorkerTask();
  void SetDungeonSizeToInputManager();
  void CheckFacets();
  // Re-tiles the 3 x 3 block around one cell.
  void CheckFacetsOneCell(CellIndex pos);
  // Refreshes the build-mode overlays when build mode or the view overlay is on.
  void RefreshSelections();
  void SwitchWarrior(AntSubType kind);
  void UpdateHomebuttonSprite();
  void TurnOnEnemyPanel();

  // --- over the grid and the stock ---
  // The food the room orders still need, into the stock's head-up text.
  void UpdateFoodNeededCount();
  // What every cell's order still needs plus the soil its fill lacks.
  int TotalBuildingPrice() const;
  void CheckTankPrioretyRooms();
  void CheckAttacerPrioretyRooms();

  // --- saving ---
  std::string Save() override;
  void Load(const std::string& file) override;
  // The same as Load; false when the record was refused (reported through
  // the file layer's load error path, nothing changed).
  bool LoadRecord(const std::string& file);

  ManagerReqest* Hub() const;

 private:
  // The steps initDunge and initDungeTeach share.
  void StartOrderQueue();
  void LayOutGridAndQueen(bool tutorial);
  void FinishSetUp();
  void BuyStartColony(AntSubType queen, CardRarity rarity);
};

}  // namespace game
