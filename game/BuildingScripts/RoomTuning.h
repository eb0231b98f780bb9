#pragma once
// The rooms' authored values (capacities, bunch sizes, room health, sprites),
// read from assets/tuning/rooms.json, and the room templates the cells
// create rooms from.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/json/Record.h"
#include "game/BuildingScripts/BuildingWithFood.h"

namespace game {

class Cell;

struct RoomKindTuning {
  int buildingHealseMax = 0;  // the health of a one-cell room (its price)
  std::vector<std::string> floorSprites;
  std::vector<std::string> dripHeapSprites;
  std::vector<std::string> buildingIcons;
  ANT_RECORD(RoomKindTuning, buildingHealseMax, floorSprites, dripHeapSprites, buildingIcons)
};

struct StockTuning : RoomKindTuning {
  int maxFood = 0;
  int quantityInBunch = 0;
  int maxBunch = 4;
  bool infinity = false;
  ANT_RECORD_DERIVED(StockTuning, RoomKindTuning, maxFood, quantityInBunch, maxBunch, infinity)
};

struct StockChitinTuning : RoomKindTuning {
  int chitinMax = 0;
  ANT_RECORD_DERIVED(StockChitinTuning, RoomKindTuning, chitinMax)
};

struct RoomTuning {
  StockTuning stockFood;
  StockChitinTuning stockScales;
  RoomKindTuning barracks;
  RoomKindTuning tankBarrack;
  FoodPileSprites foodPiles;

  // What the rooms' rules need of the values: bunches that hold the food
  // capacity, four of them, a pile sprite of every size per food kind.
  bool Validate(std::string& err) const;

  ANT_RECORD(RoomTuning, stockFood, stockScales, barracks, tankBarrack, foodPiles)
};

// The values of the file; a missing or broken file is an error line and
// leaves `out` unchanged.
bool LoadRoomTuning(const std::string& path, RoomTuning& out);
// assets/tuning/rooms.json.
std::string RoomTuningPath();

// The templates of the rooms a cell creates: the room object with its heap,
// its piles or chitin pieces, and its authored values.
struct RoomTemplates {
  eng::ObjectTemplate stockObject;
  eng::ObjectTemplate stockChitinObject;
  eng::ObjectTemplate barracksObject;
  eng::ObjectTemplate tankBarrackObject;
};

RoomTemplates MakeRoomTemplates(const RoomTuning& tuning);

// The cell creates its rooms from these (its stock, chitin stock, barracks
// and tank barracks templates).
void GiveRoomTemplates(Cell& cell, const RoomTemplates& templates);

}  // namespace game
