#include "game/BuildingScripts/RoomRecords.h"

#include "game/BuildingScripts/StockChitin.h"
#include "game/Common/RangeCheck.h"

namespace game::DB {

namespace {

constexpr int64_t kMaxInt = 2147483647;

bool NoNegative(const std::string& field, const std::vector<int>& values, std::string& err) {
  return DataBank::CheckEachInRange(field, values, 0, kMaxInt, err);
}

// What both two-by-two rooms' records hold: the progress and the four cells.
bool ValidBlock(int buildingHealse, const std::vector<CellIndex>& relatedCells, std::string& err) {
  if (!DataBank::CheckRange("buildingHealse", buildingHealse, 0, kMaxInt, err)) return false;
  if (relatedCells.size() != 4) {
    err = "relatedCells holds " + std::to_string(relatedCells.size()) + " cells, not 4";
    return false;
  }
  return true;
}

}  // namespace

bool StockDB::Validate(std::string& err) const {
  using DataBank::CheckRange;
  return CheckRange("quantity", quantity, 0, kMaxInt, err) && NoNegative("tupeEatBunch1", tupeEatBunch1, err) &&
         NoNegative("tupeEatBunch2", tupeEatBunch2, err) && NoNegative("tupeEatBunch3", tupeEatBunch3, err) &&
         NoNegative("tupeEatBunch4", tupeEatBunch4, err) && CheckRange("quantityBusy", quantityBusy, 0, kMaxInt, err);
}

bool StockChitinDB::Validate(std::string& err) const {
  using DataBank::CheckRange;
  // A stock shows its pieces in its places and carriers fill it up to its
  // capacity, so neither can be more than the places.
  return CheckRange("chitinMax", chitinMax, 0, StockChitin::kPlaces, err) &&
         CheckRange("chitinCount", chitinCount, 0, StockChitin::kPlaces, err);
}

bool TankBarracksDB::Validate(std::string& err) const { return ValidBlock(buildingHealse, relatedCells, err); }

bool WorkshopDB::Validate(std::string& err) const {
  using DataBank::CheckRange;
  if (!ValidBlock(buildingHealse, relatedCells, err)) return false;
  // Four pieces fill a workshop: its piece objects show no more.
  return CheckRange("recycle", recycle, 0, kMaxInt, err) && CheckRange("chitin", chitin, 0, 4, err);
}

}  // namespace game::DB
