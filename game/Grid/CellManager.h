#pragma once
// The underground grid of a level: the matrix of cells, its size and
// entrance, the path grids the path finder reads, the connectivity of open
// cells to the entrance with the re-listing of orders and rooms it drives,
// the route caches, and the searches ants and enemies pick target cells by.
//
// It also keeps the colony's counters and prices with their head-up texts,
// the underground enemies and spider eyes, sets up a new level (normal and
// tutorial) and saves itself as "CellManager".
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/Grid/Cell.h"
#include "game/BuildMode/CellManagerBuildMode.h"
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
#include "game/Manager/LevelTuning.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Grid/SpiderEyes.h"
#include "engine/render/Animator.h"
#include "engine/ui/Graphic.h"
#include "game/Utils/TextRef.h"

namespace game {

class CellManager : public eng::MonoBehaviour, public ISaveble, public CellManagerBuildMode {
 public:
  // --- grid and entrance ---
  CellIndex widthAndHeight;         // (width, height)
  CellIndex enterNom;               // routes and distances start here
  eng::Vector2 enterPos;            // the entrance's world position
  CellIndex matrixEntryNumber1;     // two entrance cells the path grids always pass
  CellIndex matrixEntryNumber2;
  eng::Vector2 dungeonMaxPosAntX;   // (min, max) world x of the underground area
  eng::Vector2 dungeonMaxPosAntY;   // (min, max) world y
  // Right, left, up, down: every neighbour walk goes in this order.
  static constexpr std::array<CellIndex, 4> directions{CellIndex{1, 0}, CellIndex{-1, 0}, CellIndex{0, 1},
                                                       CellIndex{0, -1}};
  CellList QueenRoomList;
  CellList CheckList;  // the selected room group, tapped cell first
  std::vector<Link<ITunnelWalker>> enemyList;  // enemies moving underground

  bool firstAnt = false;
  int ShopSlotCellCounter = 0;
  bool MotherlyCare = false;
  bool NewBie = false;
  int valuableDrop = 0;
  float tickTimer = 0;
  float switchWarrior = 30;
  AntSubType warriorSwitchType = AntSubType::Attacker;

  // Worker-priority weights, written by the priority panel, read by the builders.
  inline static int coffUpdate = 0, coffFill = 0, coffRemove = 0, coffBuild = 0, coffDig = 0,
                    coffAntsProduction = 0;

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

  // --- colony counters ---
  int food = 0, maxFood = 0, chitin = 0, maxChitin = 0;
  int warriorCount_ = 0, tankCount_ = 0;
  float lastpointkofWorker_ = 0, lastpointkofLoader_ = 0;

  // --- prices (scene values, from the level tuning) ---
  int buildingPriceQueenRoom = 0, buildingPriceStock = 0, buildingPriceBarrack = 0, buildingPriceTankBarrack = 0,
      buildingPriceStockScale = 0, buildingPriceWorkshop = 0;
  int priceFillIn = 0;
  std::vector<QueenBuildingPrice> queenBuildingPrices;
  std::vector<int> probabilityGarbageWarehouse;
  std::vector<std::string> homeButtonSprites;

  std::vector<eng::Ref<SpiderEyes>> eyesList;

  // --- head-up texts and animators ---
  TextRef foodText, chitinText, foodNeededCountText, tilesToDigCountText;
  TextRef buildingPriceQueenRoomEggsText, buildingPriceQueenRoomFoodEggsText, buildingPriceStockText,
      buildingPriceStockScaleText, buildingPriceBarrackText, buildingPriceTankBarrackText, buildingPriceWorkshopText;
  eng::Ref<eng::Animator> foodAnimator, chitinAnimator, antCountAnimator;
  eng::Ref<eng::ui::Image> homeButtonImage;
  eng::Ref<eng::GameObject> enemyPanel;

  void Awake() override;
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

  // --- counters (Food, MaxFood, Chitin, MaxChitin: writing refreshes the texts) ---
  int GetFood() const { return food; }
  void SetFood(int value);
  void SetMaxFood(int value);
  void SetChitin(int value);
  void SetMaxChitin(int value);
  int MaxChitin() const { return maxChitin; }
  void AddFood(int count) { SetFood(food + count); }
  void AddChitin(int count) { SetChitin(chitin + count); }
  void PlunderFood(int count);
  void PlunderCitin(int count);
  void UpdateInfo();
  void UpdateInfoChitin();
  void AntCountAddAnimator();
  void AntCountLossAnimator();
  void UpdateFoodNeededCount();
  void UpdateTilesToDigCount();
  void UpdateHomebuttonSprite();
  void TurnOnEnemyPanel();

  int GetWarriorCount(AntSubType kind) const;
  void WarriorCount(int change, AntSubType kind);

  // Route-end factors; writing takes the colony's total ant count.
  float lastPointKoffWorker() const { return lastpointkofWorker_; }
  float lastPointKoffLoader() const { return lastpointkofLoader_; }
  void SetLastPointKoffWorker(int totalAnts);
  void SetLastPointKoffLoader(int totalAnts);

  // --- prices ---
  int GetBuldingPrice(BuildingType kind) const;
  void SetPricesDefault(AntSubType queen);
  void SetTutorialPrices();
  void UpdateTextBuildingPrice();
  int TotalBuildingPrice() const;
  bool CheckIsPossibleToBuild(int x, int y, BuildingType kind) const;

  void CheckTankPrioretyRooms();
  void CheckAttacerPrioretyRooms();

  // --- underground enemies and spider eyes ---
  // Unless it is listed already.
  void AddEnemyToList(const Link<ITunnelWalker>& enemy);
  void AddDungeonEnemy(eng::Vector3 position);
  void AddDungeonEye(eng::Vector3 position, CellIndex index);
  void CheckEyes(CellIndex index);
  void ShowEye();

  // --- saving ---
  std::string Save() override;
  void Load(const std::string& file) override;
  // The same as Load; false when the record was refused (reported through
  // the file layer's load error path, nothing changed).
  bool LoadRecord(const std::string& file);

  // The food text for these counts (the counters' own form).
  static std::string FoodText(int food, int maxFood);
  static std::string ChitinText(int chitin, int maxChitin);

  // --- the matrix ---
  // Empty matrix of the given size; cells come from generation, a load or CreateGrid.
  void CreateMatrix(CellIndex size);
  // A cell object at its world position, registered at its index. Null when
  // the index lies outside the matrix or is already taken.
  Cell* CreateCell(CellIndex index, int condition);
  // Registers a cell at its own index; false when outside or taken.
  bool RegisterCell(Cell* cell);
  // Clears the cell's slot if it holds that cell.
  void ForgetCell(const Cell* cell);
  // A whole grid at once, each cell of the kind conditionOf gives.
  void CreateGrid(CellIndex size, const std::function<int(CellIndex)>& conditionOf);

  bool InGrid(CellIndex c) const {
    return c.x >= 0 && c.y >= 0 && c.x < widthAndHeight.x && c.y < widthAndHeight.y;
  }
  // Null outside the grid.
  Cell* CellAt(CellIndex c) const;
  // The kind at an index; outside the grid (or where no cell stands) is stone,
  // so every neighbour walk stops at the border whatever the border cells are.
  int ConditionAt(CellIndex c) const;

  // --- path grids ---
  void CreatingNumericMatrixForAstar();
  void CreatingNumericMatrixForJPSForWorker();

  // --- connectivity and caches ---
  void CellRemoveIfNotConnect();
  void UpdateCellPathStatus();
  void CreatingNumericListOfAllBuilding();
  CellIndex PositionToIndex(eng::Vector3 worldPos) const { return PositionToCellIndex(worldPos); }
  CellList CheckCellWithPrescreded(CellIndex start, BuildingType kind) const;

  // --- searches by distance to the entrance ---
  // An empty list has no answer: these log an error and return an index
  // outside the grid, which every route search answers with no route.
  CellIndex SearchTheFarthestCell(const CellList& pos);
  CellIndex SearchNearestCell(const CellList& pos);
  // A random one of the `range` farthest (nearest), the very farthest
  // (nearest) itself excluded unless it is the only entry.
  CellIndex SearchFarthestCells(const CellList& pos, int range);
  CellIndex SearchNearestCells(const CellList& pos, int range);
  // The open neighbour of target nearest the entrance.
  bool SearchCellToDrip(CellIndex target, CellIndex& farthestPos);
  // Could the queen still reach the entrance with that cell filled?
  bool CheckQueenWayToEnter(CellIndex checkCelllPos);
  // Can the entrance be reached from that cell on the queen's grid?
  bool CheckQueenWayToCell(CellIndex checkCelllPos);
  void UpdateUnitPath();
  void RemoveEnemyFromList(ITunnelWalker* enemy);

  ManagerReqest* Hub() const;

  static constexpr CellIndex noCell{-1, -1};

 private:
  // The steps initDunge and initDungeTeach share.
  void StartOrderQueue();
  void LayOutGridAndQueen(bool tutorial);
  void FinishSetUp();
  void BuyStartColony(AntSubType queen, CardRarity rarity);
  void BlockCardPanel(AntSubType kind, bool blocked);
  float DistanceOf(CellIndex c) const;
  CellIndex SearchExtremeCells(const CellList& pos, int range, bool farthest);
  void CreatingQueenMatrix(const CellIndex* blocked);
  // Walks from start into every neighbour enter() accepts, depth first.
  template <class Enter>
  void DepthFirst(CellIndex start, Enter&& enter) const;

  // Null outside the grid (or the matrix, while it has another size).
  Cell** Slot(CellIndex c);
  // [x, y] stored as x * height + y. Plain pointers: the grid's walks touch
  // every cell, and a cell clears its own slot when it is destroyed.
  std::vector<Cell*> matrix_;
};

}  // namespace game
