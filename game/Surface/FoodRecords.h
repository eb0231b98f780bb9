#pragma once
// The save records of the surface: the way-point system's "FoodSystem"
// record and the one `FoodDB` record every food kind writes its own fields
// of. Members are the JSON keys, in file order.
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/Record.h"
#include "game/Common/CellIndex.h"

namespace game {

// A keep-away circle: no new food inside it.
struct BuildingPoint {
  eng::Vector2 position;
  float radius = 0;
  ANT_RECORD(BuildingPoint, position, radius)
};

}  // namespace game

namespace game::DB {

// The ring and point lists of the "FoodSystem" record. The world save has
// lists of the same shapes (LevelSaveRecords.h); these are kept apart so the
// surface does not depend on the save's headers.
namespace foodsystem {

struct Vector3ListDB {
  std::vector<eng::Vector3> list;
  ANT_RECORD(Vector3ListDB, list)
};

// One point list per way-point ring, ring 0 first.
struct DoubleArreyVector3 {
  std::vector<Vector3ListDB> list;
  ANT_RECORD(DoubleArreyVector3, list)
};

struct ListVector3 {
  std::vector<eng::Vector3> list;
  ANT_RECORD(ListVector3, list)
};

}  // namespace foodsystem

struct FoodPointSystemBD {
  foodsystem::DoubleArreyVector3 point;
  foodsystem::ListVector3 foodPos;
  std::vector<BuildingPoint> buildingPoint;
  float timerStep = 0;
  ANT_RECORD(FoodPointSystemBD, point, foodPos, buildingPoint, timerStep)
};

// Shared by every food kind; each writes only its own fields and leaves the
// others at these defaults.
struct FoodDB {
  eng::Vector3 posBD;
  float rotZ = 0;
  int hp = 0;
  int index = 0;
  int foodPrefabIndex = 0;
  int foodType = 0;
  int maxHp = 0;
  float timeGrowth = 0;
  float timerGrowthReload = 0;
  int growthCounter = 0;
  bool dropBool = false;
  float posY = 0;
  bool height = false;
  int foodVariator = 0;
  int stageNumber = 0;
  int rottenNumber = 0;
  int beatNumber = 0;
  float stepTimer = 0;
  float rottenTimer = 0;
  int maxhealse = 0;
  float beforeStartRottenTimer = 0;
  int prefabVariator = 0;
  CellIndex posThis;
  ANT_RECORD(FoodDB, posBD, rotZ, hp, index, foodPrefabIndex, foodType, maxHp, timeGrowth, timerGrowthReload,
             growthCounter, dropBool, posY, height, foodVariator, stageNumber, rottenNumber, beatNumber, stepTimer,
             rottenTimer, maxhealse, beforeStartRottenTimer, prefabVariator, posThis)
};

}  // namespace game::DB
