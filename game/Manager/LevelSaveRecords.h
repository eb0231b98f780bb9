#pragma once
// Level records the world save builds itself or that the perk screen saves.
// Their members are the JSON keys, in file order.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

#include "engine/json/Record.h"
#include "game/Common/CellIndex.h"
#include "game/Common/GameEnums.h"
#include "game/Common/Perks.h"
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

}  // namespace game::DB
