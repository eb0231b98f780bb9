/*
 * Fills the position of a placed object's record and checks cell and grid records, stopping at the
 * first bad field and describing it in err.
 */
#include "game/Manager/SaveRecords.h"

#include "engine/core/GameObject.h"
#include "game/Common/RangeCheck.h"

namespace game::DB {

void Position::SetPos(const eng::Transform& placed) {
  posBD = placed.position();
  rotZ = placed.rotation().z;
}

namespace {

// The upper bound is excluded: in a 10 x 10 grid, 9 passes and 10 fails. err is written on failure
// only.
bool InGrid(const std::string& field, CellIndex c, CellIndex size, std::string& err) {
  if (c.x >= 0 && c.y >= 0 && c.x < size.x && c.y < size.y) return true;
  err = field + " is (" + std::to_string(c.x) + ", " + std::to_string(c.y) + "), outside the " +
        std::to_string(size.x) + " x " + std::to_string(size.y) + " grid";
  return false;
}

}  // namespace

bool CellDB::Validate(std::string& err) const {
  using DataBank::CheckRange;
  // The accepted values are not a range, 3 being refused, so one CheckRange call could not cover
  // them.
  if (condition != 0 && condition != 1 && condition != 2 && condition != 4) {
    err = "condition is " + std::to_string(condition) + ", which is no cell kind";
    return false;
  }
  return CheckRange("prescribed", prescribed, 0, 9, err) && CheckRange("building", building, 0, 9, err) &&
         CheckRange("roomSize", roomSize, 0, 3, err) && CheckRange("roomIndex", roomIndex, 0, 1 << 20, err);
}

bool CellManagerDB::Validate(std::string& err) const {
  using DataBank::CheckRange;
  // The size comes first, because the InGrid calls below use it as their bounds.
  if (!CheckRange("widthAndHeight.x", widthAndHeight.x, 1, kMaxGridSide, err) ||
      !CheckRange("widthAndHeight.y", widthAndHeight.y, 1, kMaxGridSide, err))
    return false;
  if (!InGrid("enterNom", enterNom, widthAndHeight, err) ||
      !InGrid("matrixEntryNumber1", matrixEntryNumber1, widthAndHeight, err) ||
      !InGrid("matrixEntryNumber2", matrixEntryNumber2, widthAndHeight, err))
    return false;
  for (std::size_t i = 0; i < QueenRoomList.size(); ++i)
    if (!InGrid("QueenRoomList[" + std::to_string(i) + "]", QueenRoomList[i], widthAndHeight, err)) return false;
  return true;
}

}  // namespace game::DB
