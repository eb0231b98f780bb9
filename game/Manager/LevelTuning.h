#pragma once
// The level's tuning values, authored in assets/tuning/level.json and read
// once when the first world scene sets up: the hub's autosave and route
// values, the grid's prices, the cells' hardness and reveal delay, the spider
// eyes' blink range. Components take their part when they wake.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/Record.h"
#include "game/Common/GameEnums.h"

namespace game {

struct HubTuning {
  float deltaRandom = 1;
  float deltaRandomMinValue = 0;
  float deltaRandomMinToScout = 0;
  int directionProbability = 0;
  float directionScout = 0;
  float eggsHetchingSpeedKoff = 1;
  float anthillExcludeGrassHard = 0;
  float anthillExcludeGrasSoft = 0;
  int reloadTimerSave = 0;
  int minimumTimeSave = 0;

  ANT_RECORD(HubTuning, deltaRandom, deltaRandomMinValue, deltaRandomMinToScout, directionProbability,
             directionScout, eggsHetchingSpeedKoff, anthillExcludeGrassHard, anthillExcludeGrasSoft,
             reloadTimerSave, minimumTimeSave)
};

struct QueenBuildingPrice {
  AntSubType antSubType = AntSubType::Default;
  int queenRoom = 0;
  int stockFood = 0;

  ANT_RECORD(QueenBuildingPrice, antSubType, queenRoom, stockFood)
};

struct GridTuning {
  int priceFillIn = 0;
  int buildingPriceQueenRoom = 0;
  int buildingPriceStock = 0;
  int buildingPriceBarrack = 0;
  int buildingPriceTankBarrack = 0;
  int buildingPriceStockScale = 0;
  int buildingPriceWorkshop = 0;
  std::vector<QueenBuildingPrice> queenBuildingPrices;
  std::vector<int> probabilityGarbageWarehouse;
  // Sprites of the home button, one per world from Field on.
  std::vector<std::string> homeButtonSprites;

  ANT_RECORD(GridTuning, priceFillIn, buildingPriceQueenRoom, buildingPriceStock, buildingPriceBarrack,
             buildingPriceTankBarrack, buildingPriceStockScale, buildingPriceWorkshop, queenBuildingPrices,
             probabilityGarbageWarehouse, homeButtonSprites)
};

struct CellTuning {
  int solidKoff = 1;
  float timeRateDestructionVoid = 0;

  ANT_RECORD(CellTuning, solidKoff, timeRateDestructionVoid)
};

struct SpiderEyesTuning {
  eng::Vector2Int timerReloadSeconds{1, 1};  // (minimum, maximum) whole seconds

  ANT_RECORD(SpiderEyesTuning, timerReloadSeconds)
};

struct LevelTuning {
  HubTuning hub;
  GridTuning grid;
  CellTuning cell;
  SpiderEyesTuning spiderEyes;

  ANT_RECORD(LevelTuning, hub, grid, cell, spiderEyes)

  // The values in use: read from the assets on first use. A missing or
  // unreadable file is reported as an error line and leaves the defaults.
  static const LevelTuning& Current();
  // Replaces the values in use (tests, tools, another level's file).
  static void SetCurrent(const LevelTuning& tuning);
  // Forgets the values in use; the next Current() reads the file again.
  static void Reset();
  // Reads a tuning file; false with err set when it cannot.
  static bool ReadFile(const std::string& path, LevelTuning& out, std::string& err);
  static std::string DefaultPath();
};

}  // namespace game
