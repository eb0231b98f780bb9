#pragma once
// Level records of the food system, the food items and the player's raid
// panels, and the older room record that holds food items. Their members are
// the JSON keys, in file order, a base record's first.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/Record.h"
#include "game/Common/CellIndex.h"
#include "game/Common/EnemyKinds.h"
#include "game/Common/SaveEnums.h"
#include "game/Manager/LevelSaveRecords.h"
#include "game/Manager/SaveRecords.h"

namespace game::DB {

// A circle new food keeps away from.
struct BuildingPoint {
  eng::Vector2 position;
  float radius = 0;

  BuildingPoint() = default;
  BuildingPoint(eng::Vector2 at, float r) : position(at), radius(r) {}

  ANT_RECORD(BuildingPoint, position, radius)
};

// The food system, stored under "FoodSystem"; created with an empty point
// table.
struct FoodPointSystemBD {
  DoubleArreyVector3 point;
  ListVector3 foodPos;
  std::vector<BuildingPoint> buildingPoint;
  float timerStep = 0;

  ANT_RECORD(FoodPointSystemBD, point, foodPos, buildingPoint, timerStep)
};

// One raid panel of the player's raids.
struct AntRaidPanelDB {
  int32_t antCount = 0;
  int32_t antMaxCount = 0;
  int32_t minut = 0;
  int32_t second = 0;
  int32_t index = 0;
  bool raidOnBase = false;
  SolidFoodEnum solidFoodType = SolidFoodEnum::Chestnut;
  BaseTypes baseType = BaseTypes::Default;

  bool Validate(std::string& err) const;

  ANT_RECORD(AntRaidPanelDB, antCount, antMaxCount, minut, second, index, raidOnBase, solidFoodType, baseType)
};

// The player's raids, stored under "AntRaidManager".
struct AntRaidManagerDB {
  std::vector<AntRaidPanelDB> panelRaidList;
  int32_t raidIndex = 0;
  bool oneArmeAnt = false;
  bool blizkrieg = false;
  bool platoon = false;
  int32_t maxAnt = 0;

  bool Validate(std::string& err) const;

  ANT_RECORD(AntRaidManagerDB, panelRaidList, raidIndex, oneArmeAnt, blizkrieg, platoon, maxAnt)
};

struct BaseFoodDB : Position {
  int32_t hp = 0;
  int32_t index = 0;
  int32_t foodPrefabIndex = 0;

  ANT_RECORD_DERIVED(BaseFoodDB, Position, hp, index, foodPrefabIndex)
};

// A food item, stored under "Food" and its number; every food kind writes
// the members it uses.
struct FoodDB : BaseFoodDB {
  int32_t foodType = 0;
  int32_t maxHp = 0;
  float timeGrowth = 0;
  float timerGrowthReload = 0;
  int32_t growthCounter = 0;
  bool dropBool = false;
  float posY = 0;
  bool height = false;
  int32_t foodVariator = 0;
  int32_t stageNumber = 0;
  int32_t rottenNumber = 0;
  int32_t beatNumber = 0;
  float stepTimer = 0;
  float rottenTimer = 0;
  int32_t maxhealse = 0;
  float beforeStartRottenTimer = 0;
  int32_t prefabVariator = 0;
  CellIndex posThis;

  ANT_RECORD_DERIVED(FoodDB, BaseFoodDB, foodType, maxHp, timeGrowth, timerGrowthReload, growthCounter, dropBool,
                     posY, height, foodVariator, stageNumber, rottenNumber, beatNumber, stepTimer, rottenTimer,
                     maxhealse, beforeStartRottenTimer, prefabVariator, posThis)
};

// An older hidden room with its food; migration reads it.
struct RoomManagerDB : Position {
  bool isEnemy = false;
  int32_t prefabIndex = 0;
  std::vector<FoodDB> foods;

  ANT_RECORD_DERIVED(RoomManagerDB, Position, isEnemy, prefabIndex, foods)
};

}  // namespace game::DB
