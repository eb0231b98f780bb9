#pragma once
// The rooms' authored values (capacities, bunch sizes, room health, sprites),
// read from assets/tuning/rooms.json, and the room templates the cells
// create rooms from.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/json/Record.h"
#include "game/BuildingScripts/BuildingWithFood.h"
#include "game/Common/GameEnums.h"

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

// A base stage length of the eggs of one ant kind, in seconds.
struct AntStatNamed {
  AntSubType antSubType = AntSubType::Default;
  int value = 0;
  ANT_RECORD(AntStatNamed, antSubType, value)
};

// An egg slot's values: stage lengths per kind and three looks of four
// sprites each (the first two stages, the third, the last).
struct EggTuning {
  std::vector<AntStatNamed> reloads;
  std::vector<std::string> one, two, three;
  ANT_RECORD(EggTuning, reloads, one, two, three)
};

// Both queen-room kinds; the food values count for the food-and-eggs one.
struct QueenRoomKindTuning : RoomKindTuning {
  int maxFood = 16;
  int quantityInBunch = 8;
  int maxBunch = 2;
  EggTuning eggs;
  ANT_RECORD_DERIVED(QueenRoomKindTuning, RoomKindTuning, maxFood, quantityInBunch, maxBunch, eggs)
};

struct WorkshopTuning : RoomKindTuning {
  int recycledChitinMax = 5;
  int valueRecicleToRenderBigChitin = 3;
  std::vector<std::string> chitinSprites;  // the four delivered pieces
  std::string bigChitinSprite;
  ANT_RECORD_DERIVED(WorkshopTuning, RoomKindTuning, recycledChitinMax, valueRecicleToRenderBigChitin, chitinSprites,
                     bigChitinSprite)
};

struct RoomTuning {
  StockTuning stockFood;
  StockChitinTuning stockScales;
  RoomKindTuning barracks;
  RoomKindTuning tankBarrack;
  FoodPileSprites foodPiles;
  QueenRoomKindTuning queenRoom;
  WorkshopTuning workshop;

  // What the rooms' rules need of the values: bunches that hold the food
  // capacity, four of them, a pile sprite of every size per food kind.
  bool Validate(std::string& err) const;

  ANT_RECORD(RoomTuning, stockFood, stockScales, barracks, tankBarrack, foodPiles, queenRoom, workshop)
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
  eng::ObjectTemplate queenRoomEggsObject;
  eng::ObjectTemplate queenRoomFoodEggsObject;
  eng::ObjectTemplate workshopObject;
};

RoomTemplates MakeRoomTemplates(const RoomTuning& tuning);

// The cell creates its rooms from these (its stock, chitin stock, barracks
// and tank barracks templates).
void GiveRoomTemplates(Cell& cell, const RoomTemplates& templates);

}  // namespace game
