#pragma once
// The save records of the colony rooms. The JSON member names are the field
// names and their order is the file's order, so neither ever changes.
// A record only checks what it can check alone (no negative counts); what a
// record must agree with in the level (the grid, the food kinds) the room
// checks when it loads.
#include <array>
#include <string>
#include <vector>

#include "engine/json/Record.h"
#include "game/Common/CellIndex.h"

namespace game::DB {

// Under "Stock" + cell index.
struct StockDB {
  int quantity = 0;
  // Per food kind, how many pieces lie in bunches 0 to 3.
  std::vector<int> tupeEatBunch1, tupeEatBunch2, tupeEatBunch3, tupeEatBunch4;
  bool prioritet = false;
  int quantityBusy = 0;

  bool Validate(std::string& err) const;

  ANT_RECORD(StockDB, quantity, tupeEatBunch1, tupeEatBunch2, tupeEatBunch3, tupeEatBunch4, prioritet, quantityBusy)
};

// Under "StockScales" + cell index.
struct StockChitinDB {
  bool prioritet = false;
  int chitinCount = 0;
  int chitinMax = 0;

  bool Validate(std::string& err) const;

  ANT_RECORD(StockChitinDB, prioritet, chitinCount, chitinMax)
};

// Under "Barracks" + cell index.
struct BarracksDB {
  bool Reid = false;
  bool prioritet = false;

  ANT_RECORD(BarracksDB, Reid, prioritet)
};

// Base of the two-by-two rooms' records.
struct BuildingDB {
  int buildingHealse = 0;

  ANT_RECORD(BuildingDB, buildingHealse)
};

// Under "TankBarrack" + the anchor cell's index.
struct TankBarracksDB : BuildingDB {
  // The four cells, top-right first (the room's corner order).
  std::vector<CellIndex> relatedCells;
  bool Reid = false;
  bool prioritet = false;
  bool isDone = false;

  bool Validate(std::string& err) const;

  ANT_RECORD_DERIVED(TankBarracksDB, BuildingDB, relatedCells, Reid, prioritet, isDone)
};

// Under "Workshop" + the anchor cell's index.
struct WorkshopDB : BuildingDB {
  std::vector<CellIndex> relatedCells;  // top-right first, as the tank barracks'
  bool isDone = false;
  int recycle = 0;
  bool doRecycle = false;
  int chitin = 0;
  bool bigChitinSprite = false;  // the recycled piece was shown

  bool Validate(std::string& err) const;

  ANT_RECORD_DERIVED(WorkshopDB, BuildingDB, relatedCells, isDone, recycle, doRecycle, chitin, bigChitinSprite)
};

}  // namespace game::DB
