#pragma once
// Level records the world save builds itself or that the perk screen saves.
// Their members are the JSON keys, in file order.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

#include "engine/json/Record.h"
#include "game/Common/AntCard.h"
#include "game/Common/CellIndex.h"
#include "game/Common/EnemyKinds.h"
#include "game/Common/GameEnums.h"
#include "game/Common/Perks.h"
#include "game/Common/SaveEnums.h"
#include "game/Common/SolidFoodData.h"
#include "game/DataBank/DataSet.h"
#include "game/Manager/SaveRecords.h"

namespace game::DB {

// The fog grid as text, stored under "Fog": one text per row, one "1" or "0"
// per column.
struct MatrixBool {
  std::vector<std::string> matrix;

  // Every row and every column of the grid (rows indexed first).
  void SetMatrix(const std::vector<std::vector<bool>>& newMatrix);
  // A grid of `size` (x rows by y columns), all clear but the cells whose
  // character is "1". Every character present is read, so the texts of older
  // saves, which left out the last row and column, still read; characters
  // beyond the grid are ignored.
  std::vector<std::vector<bool>> GetMatrix(CellIndex size) const;

  ANT_RECORD(MatrixBool, matrix)
};

// The perks in the three big perk slots, `Defolt` for an empty one.
struct PerkManagerDB {
  PerkEnum BigSllot1 = PerkEnum::Defolt;
  PerkEnum BigSllot2 = PerkEnum::Defolt;
  PerkEnum BigSllot3 = PerkEnum::Defolt;

  bool Validate(std::string& err) const;

  ANT_RECORD(PerkManagerDB, BigSllot1, BigSllot2, BigSllot3)
};

// The camera, stored under "Camera".
struct CameraBD : Position {
  float CameraSize = 0;

  ANT_RECORD_DERIVED(CameraBD, Position, CameraSize)
};

// The level's statistics, stored under "Stat". The two arrays hold one entry
// per ant kind.
struct StatBD {
  static constexpr int kAntKinds = 14;

  std::vector<int32_t> AntCreated = std::vector<int32_t>(kAntKinds, 0);
  std::vector<int32_t> AntDeath = std::vector<int32_t>(kAntKinds, 0);
  int32_t food = 0;
  int32_t maxFood = 0;
  int32_t maxAtacker = 0;
  int32_t maxTank = 0;
  int32_t chitin = 0;
  int32_t Ad = 0;
  int32_t Ah = 0;
  int32_t Am = 0;
  int32_t As = 0;
  int32_t Dd = 0;
  int32_t Dh = 0;
  int32_t Dm = 0;
  int32_t Ds = 0;
  int32_t Sd = 0;
  int32_t Sh = 0;
  int32_t Sm = 0;
  int32_t Ss = 0;
  int32_t totalFood = 0;
  int32_t foodLost = 0;
  int32_t AntKilled = 0;
  int32_t EnemesKiled = 0;
  int32_t totalAnt = 0;
  int32_t foodGift = 0;
  int32_t totalChitin = 0;
  int32_t chitinLost = 0;
  int32_t chitinGift = 0;
  int32_t totalBuildingsBuild = 0;
  int32_t totalBuildingDemolished = 0;
  int32_t foodStocks = 0;
  int32_t chitinStocks = 0;
  int32_t queenRooms = 0;
  int32_t barracks = 0;
  int32_t workshops = 0;
  int32_t excavated = 0;
  int32_t filled = 0;
  int32_t raidFromEnemies = 0;
  int32_t raidOnEnemies = 0;
  int32_t totalBaseDestroyed = 0;
  int32_t updateAnt = 0;
  int32_t KilledBee = 0;
  int32_t KilledLadybug = 0;
  int32_t KilledDarklingBeetle = 0;
  int32_t KilledCrab = 0;
  int32_t KilledSnail = 0;
  int32_t KilledSpider = 0;
  int32_t KilledHermitCrab = 0;
  int32_t KilledCaveSpider = 0;
  int32_t KilledBeeQueen = 0;
  int32_t KilledScarab = 0;
  int32_t KilledScorpion = 0;
  int32_t KilledScorpionBoss = 0;
  int32_t KilledLocus = 0;
  int32_t KilledTermite = 0;
  int32_t KilledTermitesQueen = 0;
  int32_t foodStocksDemolished = 0;
  int32_t chitinStocksDemolished = 0;
  int32_t queenRoomsDemolished = 0;
  int32_t barracksDemolished = 0;
  int32_t workshopsDemolished = 0;

  void SetTimeAll(int d, int h, int m, int s);
  void SatDungeTime(int d, int h, int m, int s);
  void SetSurfaceTime(int d, int h, int m, int s);

  ANT_RECORD(StatBD, AntCreated, AntDeath, food, maxFood, maxAtacker, maxTank, chitin, Ad, Ah, Am, As, Dd, Dh, Dm, Ds, Sd, Sh, Sm, Ss, totalFood, foodLost, AntKilled, EnemesKiled, totalAnt, foodGift, totalChitin, chitinLost, chitinGift, totalBuildingsBuild, totalBuildingDemolished, foodStocks, chitinStocks, queenRooms, barracks, workshops, excavated, filled, raidFromEnemies, raidOnEnemies, totalBaseDestroyed, updateAnt, KilledBee, KilledLadybug, KilledDarklingBeetle, KilledCrab, KilledSnail, KilledSpider, KilledHermitCrab, KilledCaveSpider, KilledBeeQueen, KilledScarab, KilledScorpion, KilledScorpionBoss, KilledLocus, KilledTermite, KilledTermitesQueen, foodStocksDemolished, chitinStocksDemolished, queenRoomsDemolished, barracksDemolished, workshopsDemolished)
};

// A list of positions (every position list of the world save, and inside
// other records) is the file layer's ListVector3 (DataSet.h).

// The food places, stored under "FoodPosPull".
struct FoodPosPullDB {
  std::vector<ListVector3> list;
  std::vector<ListVector3> list2;
  float deltaRandom = 0;

  // Each appends one inner list per list given; the getters build copies, so
  // changing what they give leaves the record alone.
  void SetList(const std::vector<std::vector<eng::Vector3>>& lists);
  void SetList2(const std::vector<std::vector<eng::Vector3>>& lists);
  std::vector<std::vector<eng::Vector3>> GetList() const;
  std::vector<std::vector<eng::Vector3>> GetList2() const;

  ANT_RECORD(FoodPosPullDB, list, list2, deltaRandom)
};

struct Vector3ListDB {
  std::vector<eng::Vector3> list;

  ANT_RECORD(Vector3ListDB, list)
};

struct DoubleArreyVector3 {
  std::vector<Vector3ListDB> list;

  // Appends one inner list per array given, copying the positions.
  void SetArray(const std::vector<std::vector<eng::Vector3>>& arr);
  // A new array of arrays of the same shapes.
  std::vector<std::vector<eng::Vector3>> GetArray() const;

  ANT_RECORD(DoubleArreyVector3, list)
};

// One egg place of a queen room.
struct EggsDB {
  float timer = 0;
  float reload = 0;
  int32_t increaseInt = 0;
  AntSubType Ant = AntSubType::Default;
  int32_t Index = 0;

  bool Validate(std::string& err) const;

  ANT_RECORD(EggsDB, timer, reload, increaseInt, Ant, Index)
};

// A queen room, stored under "QueenRoom" and its cell index; created with
// its two egg places.
struct QueenRoomDB {
  std::vector<EggsDB> eggsDB = std::vector<EggsDB>(2);
  std::vector<bool> eggsBool = std::vector<bool>(2, false);
  std::vector<int32_t> tupeEatBunch1;
  std::vector<int32_t> tupeEatBunch2;
  int32_t eggs = 0;
  bool active = false;
  bool FoodActivButton = false;
  int32_t quantityBusy = 0;
  int32_t quantity = 0;

  bool Validate(std::string& err) const;

  ANT_RECORD(QueenRoomDB, eggsDB, eggsBool, tupeEatBunch1, tupeEatBunch2, eggs, active, FoodActivButton,
             quantityBusy, quantity)
};

// One ant kind's count on the counters panel.
struct AntCountDB {
  AntSubType antSubType = AntSubType::Default;
  int32_t count = 0;

  AntCountDB() = default;
  AntCountDB(AntSubType kind, int n) : antSubType(kind), count(n) {}

  bool Validate(std::string& err) const;

  ANT_RECORD(AntCountDB, antSubType, count)
};

// The counters panel, stored under "AntCountersPanel".
struct AntCountPanel {
  std::vector<AntCountDB> antCounts;
  int32_t maxAnt = 0;

  bool Validate(std::string& err) const;

  ANT_RECORD(AntCountPanel, antCounts, maxAnt)
};

// The queen, stored under "Queen" (only when the level has one).
struct QueenDB : Position {
  std::vector<CellIndex> QueenRoomList;
  bool transformBool = false;  // always written false
  float speed = 0;
  int32_t posY = 0;
  int32_t posX = 0;
  int32_t healsAddInSec = 0;
  bool goToCell = false;
  float timerAllAxes = 0;
  float timerFlip = 0;
  float timerGoToCell = 0;
  std::vector<int32_t> rezList;
  std::vector<int32_t> goList;
  float timerAllAxesMax = 0;
  float timerFlipMax = 0;
  float timerFlipMin = 0;
  float timerGoToCellMin = 0;
  float timerGoToCellMax = 0;
  int32_t goCounter = 0;
  int32_t goCellIndex = 0;
  float point = 0;

  bool Validate(std::string& err) const;

  ANT_RECORD_DERIVED(QueenDB, Position, QueenRoomList, transformBool, speed, posY, posX, healsAddInSec, goToCell,
                     timerAllAxes, timerFlip, timerGoToCell, rezList, goList, timerAllAxesMax, timerFlipMax,
                     timerFlipMin, timerGoToCellMin, timerGoToCellMax, goCounter, goCellIndex, point)
};

// The queen manager, stored under "ManagerQueen".
struct ManagerQueen {
  bool foodReqest = false;  // the hub's eggsReqest
  CellIndex QueenPosIndex;

  ANT_RECORD(ManagerQueen, foodReqest, QueenPosIndex)
};

// One number, stored under "TumbleweedCount".
struct IntDB {
  int32_t n = 0;

  ANT_RECORD(IntDB, n)
};

// The rooms by kind, stored under "ListOfBuilding".
struct ListBuildingsDB {
  std::vector<CellIndex> ListOfWarehouses;
  std::vector<CellIndex> ListOfWarehousesPriority;
  std::vector<CellIndex> ListOfWarehousesFull;
  std::vector<CellIndex> ListOfWarehousesChitin;
  std::vector<CellIndex> ListOfWarehousesChitinPriority;
  std::vector<CellIndex> ListOfWarehousesChitinFull;
  std::vector<CellIndex> ListOfQueenRoom;
  std::vector<CellIndex> ListOfQueenRoomWhithEggs;
  std::vector<CellIndex> ListOfBarracks;
  std::vector<CellIndex> ListOfBarracksEmpty;
  std::vector<CellIndex> ListOfBarracksEmptyPriorety;
  std::vector<CellIndex> ListOfTankBarrack;
  std::vector<CellIndex> ListOfTankBarrackEmpty;
  std::vector<CellIndex> ListOfTankBarrackEmptyPriorety;
  std::vector<CellIndex> ListOfWorkshop;
  std::vector<CellIndex> ListOfWorkshopDeathWorker;
  std::vector<CellIndex> ListOfWorkshopEmpty;
  std::vector<CellIndex> BuildingAll;
  CellIndex EnterIndex;
  std::vector<CellIndex> DropFoodDungeonActiv;

  ANT_RECORD(ListBuildingsDB, ListOfWarehouses, ListOfWarehousesPriority, ListOfWarehousesFull,
             ListOfWarehousesChitin, ListOfWarehousesChitinPriority, ListOfWarehousesChitinFull, ListOfQueenRoom,
             ListOfQueenRoomWhithEggs, ListOfBarracks, ListOfBarracksEmpty, ListOfBarracksEmptyPriorety,
             ListOfTankBarrack, ListOfTankBarrackEmpty, ListOfTankBarrackEmptyPriorety, ListOfWorkshop,
             ListOfWorkshopDeathWorker, ListOfWorkshopEmpty, BuildingAll, EnterIndex, DropFoodDungeonActiv)
};

// The builders' work lists and the eggs on order, stored under
// "ListTargetForAnt".
struct ListOfTargetsForAntsDB {
  std::vector<CellIndex> dripCell;
  std::vector<CellIndex> diggingCell;
  std::vector<CellIndex> ListOfDestroy;
  std::vector<CellIndex> ListOfBuild;
  std::vector<CellIndex> totalWorkshopSlots;
  std::vector<AntSubType> eggsAnt;
  AntDeck deck;

  bool Validate(std::string& err) const;

  ANT_RECORD(ListOfTargetsForAntsDB, dripCell, diggingCell, ListOfDestroy, ListOfBuild, totalWorkshopSlots, eggsAnt,
             deck)
};

// Where the food generator placed food, stored under "FoodGenerateData".
struct FoodGenerateDataDB {
  int32_t count = 0;
  std::vector<eng::Vector3> list;
  std::vector<int32_t> prefabIndex;

  FoodGenerateDataDB() = default;
  explicit FoodGenerateDataDB(std::vector<eng::Vector3> positions) : list(std::move(positions)) {}

  ANT_RECORD(FoodGenerateDataDB, count, list, prefabIndex)
};

// The big food placed on the map, stored under "SolidFoodGenerateData".
struct SolidFoodGenerateDataDB {
  std::vector<eng::Vector3> foodPosition;
  std::vector<SolidFoodEnum> prefabIndex;

  bool Validate(std::string& err) const;

  ANT_RECORD(SolidFoodGenerateDataDB, foodPosition, prefabIndex)
};

// The chitin placed on the map, stored under "ChitinGenerateData".
struct ChitinGenerateDataDB {
  int32_t count = 0;
  std::vector<eng::Vector3> list;
  std::vector<eng::Quaternion> listRotation;

  ANT_RECORD(ChitinGenerateDataDB, count, list, listRotation)
};

// The golden objects, stored under "GoldenObj".
struct GoldenObjectDB {
  std::vector<eng::Vector3> position;
  std::vector<std::string> name;

  ANT_RECORD(GoldenObjectDB, position, name)
};

// Stored under "ManagerIndex".
struct ManagerIndexDB {
  int32_t indexFood = 0;

  ANT_RECORD(ManagerIndexDB, indexFood)
};

// The next free indices of enemies, nests, nest icons and raid groups,
// stored under "EnemyIndex".
struct IndexEnemy {
  int32_t enemyIndex = 0;
  int32_t enemyBaseIndex = 0;
  int32_t enemyBaseIconIndex = 0;
  int32_t raidGroupIndex = 0;

  ANT_RECORD(IndexEnemy, enemyIndex, enemyBaseIndex, enemyBaseIconIndex, raidGroupIndex)
};

// A slot's or the menu's "Version.json".
struct Version {
  int32_t version = 0;

  ANT_RECORD(Version, version)
};

// A big food, stored under "SolidFood" and its number.
struct SolidFoodDB : Position {
  int32_t healse = 0;
  int32_t index = 0;
  std::vector<eng::Vector2> raidPointsList;
  bool destroyed = false;
  bool isOpen = false;

  ANT_RECORD_DERIVED(SolidFoodDB, Position, healse, index, raidPointsList, destroyed, isOpen)
};

struct AnimationStateAndTiming {
  int32_t animationHash = 0;
  float animationTiming = 0;

  ANT_RECORD(AnimationStateAndTiming, animationHash, animationTiming)
};

// One head of a flycatcher.
struct ColliderState {
  std::string name;
  AnimationStateAndTiming animationStateAndTiming;
  float coroutineElapsedTime = 0;
  bool isEnabled = false;

  ANT_RECORD(ColliderState, name, animationStateAndTiming, coroutineElapsedTime, isEnabled)
};

struct FlycatcherDB : SolidFoodDB {
  std::vector<ColliderState> headColliderInfo;
  int32_t antEatenCount = 0;

  ANT_RECORD_DERIVED(FlycatcherDB, SolidFoodDB, headColliderInfo, antEatenCount)
};

struct SnowdriftDB : SolidFoodDB {
  std::vector<int32_t> objectsIndexes;
  int32_t prefabVariator = 0;
  SnowdriftType snowdriftType = SnowdriftType::Stone;

  bool Validate(std::string& err) const;

  ANT_RECORD_DERIVED(SnowdriftDB, SolidFoodDB, objectsIndexes, prefabVariator, snowdriftType)
};

// Stored under "Mycelium" and its number.
struct MyceliumDB {
  float timer = 0;
  float generateTimer = 0;
  bool generate = false;
  int32_t reloadCounter = 0;

  ANT_RECORD(MyceliumDB, timer, generateTimer, generate, reloadCounter)
};

// Stored under "Tumbleweed" and its number.
struct TumbleweedDB {
  eng::Vector3 position;
  float speedX = 0;
  float speedY = 0;

  ANT_RECORD(TumbleweedDB, position, speedX, speedY)
};

// The weather's blizzard, stored under "Blizzard".
struct Blizzard {
  eng::Vector3 position;
  int32_t pointListIndex = 0;
  int32_t currentPointIndex = 0;
  float currentSpeed = 0;
  float timer = 0;
  bool active = false;

  ANT_RECORD(Blizzard, position, pointListIndex, currentPointIndex, currentSpeed, timer, active)
};

// Stored under "Rain".
struct RainDB {
  float rainTimer = 0;
  float timer = 0;
  bool rain = false;

  ANT_RECORD(RainDB, rainTimer, timer, rain)
};

// Stored under "InputController".
struct InputControllerDB {
  bool InDunge = false;
  eng::Vector3 dungePositionRemember;
  eng::Vector3 cameraStartPos;
  float zoomDungeRemember = 0;
  float zoomSurfaceRemember = 0;
  float cameraMovementSpeedTouch = 0;
  float cameraMovementSpeedMouse = 0;
  float cameraMovementSpeedKeyboard = 0;
  float speedZoomTouch = 0;
  float zoomSpeedMouse = 0;
  float zoomSpeedKeyboard = 0;
  float maxZoomInDunge = 0;

  ANT_RECORD(InputControllerDB, InDunge, dungePositionRemember, cameraStartPos, zoomDungeRemember,
             zoomSurfaceRemember, cameraMovementSpeedTouch, cameraMovementSpeedMouse, cameraMovementSpeedKeyboard,
             speedZoomTouch, zoomSpeedMouse, zoomSpeedKeyboard, maxZoomInDunge)
};

// The workers' priorities, stored under "WorkerPriorety".
struct WorkerPrioretyDB {
  int32_t antsProduction = 0;
  int32_t build = 0;
  int32_t dig = 0;
  int32_t fill = 0;
  int32_t remove = 0;
  int32_t update = 0;
  float SliderVal = 0;
  bool plato = false;

  ANT_RECORD(WorkerPrioretyDB, antsProduction, build, dig, fill, remove, update, SliderVal, plato)
};

// One production slot of the shop.
struct AntSlotmanagerDB {
  int32_t antsInSlotCount = 0;
  bool isSlotOpen = false;
  AntCard antCard;

  AntSlotmanagerDB() = default;
  AntSlotmanagerDB(int count, bool open, AntCard card) : antsInSlotCount(count), isSlotOpen(open), antCard(card) {}

  bool Validate(std::string& err) const;

  ANT_RECORD(AntSlotmanagerDB, antsInSlotCount, isSlotOpen, antCard)
};

// The shop, stored under "ShopManager".
struct ShopManagerDB {
  int32_t currentFoodCount = 0;
  int32_t antInQueueCount = 0;
  int32_t openedSlotsCount = 0;
  std::vector<AntSlotmanagerDB> antSlotManager;
  std::vector<int32_t> cardPrice;
  std::vector<bool> cardOn;
  int32_t foodRequest = 0;
  std::vector<AntCard> cards;

  bool Validate(std::string& err) const;

  ANT_RECORD(ShopManagerDB, currentFoodCount, antInQueueCount, openedSlotsCount, antSlotManager, cardPrice, cardOn,
             foodRequest, cards)
};

// Stored under "PrioretyScoutManager".
struct PrioretyScoutPanel {
  int32_t slotIndex = 0;

  ANT_RECORD(PrioretyScoutPanel, slotIndex)
};

// Stored under "GameData".
struct GameDataDB {
  bool viktory = false;
  bool viktoryRenderer = false;
  bool lastChance = false;

  ANT_RECORD(GameDataDB, viktory, viktoryRenderer, lastChance)
};

// The hints already shown, stored under "Hints".
struct HintsDB {
  bool improvementButtonbool = false;
  bool chitinCounterButtonBool = false;
  bool hintsImpruvmentPanelbool = false;
  bool hintsPerkButtonbool = false;
  bool hintsBuildModbool = false;
  bool threehangredAntsHint = false;

  ANT_RECORD(HintsDB, improvementButtonbool, chitinCounterButtonBool, hintsImpruvmentPanelbool, hintsPerkButtonbool,
             hintsBuildModbool, threehangredAntsHint)
};

// The opened area of the last chance, stored under "LastChancemanager".
struct LastChanceManagerDB {
  eng::Vector2 maxXYOpen;
  eng::Vector2 minXYOpen;

  ANT_RECORD(LastChanceManagerDB, maxXYOpen, minXYOpen)
};

// The last-chance offers, stored under "lastChanceManagerUI".
struct LastChanceManagerUIDB {
  float generateRevardSpeed = 0;
  int32_t addFood = 0;
  int32_t addChitin = 0;
  int32_t addMushroom = 0;
  std::vector<int32_t> addAnts;
  std::vector<int32_t> addEggs;
  LastChanceType lastOffer = LastChanceType::Default;
  AntSubType lastAntSubType = AntSubType::Default;
  int32_t delayToNextOfferFood = 0;
  int32_t delayToNextOfferChitin = 0;
  int32_t delayToNextOfferMusgroom = 0;
  int32_t delayToNextOfferSpeedUp = 0;
  std::vector<int32_t> delayToNextOfferLevelUp;
  std::vector<int32_t> delayToNextOfferAnt;
  bool statusOfferFood = false;
  bool statusOfferChitin = false;
  bool statusOfferMusgroom = false;
  bool statusOfferSpeedUp = false;
  std::vector<bool> statusOfferLevelUp;
  std::vector<bool> statusOfferAnt;
  float timerOneMinut = 0;

  bool Validate(std::string& err) const;

  ANT_RECORD(LastChanceManagerUIDB, generateRevardSpeed, addFood, addChitin, addMushroom, addAnts, addEggs, lastOffer,
             lastAntSubType, delayToNextOfferFood, delayToNextOfferChitin, delayToNextOfferMusgroom,
             delayToNextOfferSpeedUp, delayToNextOfferLevelUp, delayToNextOfferAnt, statusOfferFood,
             statusOfferChitin, statusOfferMusgroom, statusOfferSpeedUp, statusOfferLevelUp, statusOfferAnt,
             timerOneMinut)
};

// One planned nest raid.
struct Raid {
  int32_t timer = 0;           // seconds until it starts
  int32_t raidComplexity = 0;  // percent
  BaseTypes baseType = BaseTypes::Default;

  bool Validate(std::string& err) const;

  ANT_RECORD(Raid, timer, raidComplexity, baseType)
};

// The nests' raid plan, stored under "RaidManager".
struct RaidManagerDB {
  int32_t stepNumber = 0;
  float stepTimer = 0;
  float raidTimer = 0;
  int32_t randomIndex = 0;
  std::vector<Raid> raids;
  DifficultyLevel difficultyLevel = DifficultyLevel::Normal;

  bool Validate(std::string& err) const;

  ANT_RECORD(RaidManagerDB, stepNumber, stepTimer, raidTimer, randomIndex, raids, difficultyLevel)
};

// The workshop upgrade, stored under "Improvement".
struct ImprovementDB {
  int32_t priceDo = 0;
  int32_t takeReqest = 0;
  int32_t reqest = 0;
  AntSubType nameAnt = AntSubType::Default;
  std::vector<int32_t> cardLevel;

  bool Validate(std::string& err) const;

  ANT_RECORD(ImprovementDB, priceDo, takeReqest, reqest, nameAnt, cardLevel)
};

// Records older saves carry and the migration reads; no component writes
// them any more.
struct RoomDB {
  std::vector<int32_t> ObjIndex;

  ANT_RECORD(RoomDB, ObjIndex)
};

struct ChitinDB {
  std::vector<eng::Vector3> PosPointToHome;

  ANT_RECORD(ChitinDB, PosPointToHome)
};

// The tutorial's step; stepDone is always written 0, so a continued
// tutorial runs its step's entry actions again.
struct TutorialDB {
  int32_t stepNumber = 1;
  int32_t stepDone = 0;

  ANT_RECORD(TutorialDB, stepNumber, stepDone)
};

struct MatrixVector3 {
  std::vector<eng::Vector3> matrix;

  ANT_RECORD(MatrixVector3, matrix)
};

}  // namespace game::DB
