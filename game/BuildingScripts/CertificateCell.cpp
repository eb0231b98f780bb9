/*
 * Turns a cell into its food room, puts a promised amount on one of that room's counters and takes
 * it off again when the promise ends. Both Set methods release what is still held, find the room
 * through FoodRoomOf and pass it to Hold; Done and Cancel share Release. A counter change is
 * followed by CheckList, except where Cancel finds the room's cell empty or gone.
 */
#include "game/BuildingScripts/CertificateCell.h"

#include <algorithm>
#include <string>

#include "engine/services/Log.h"
#include "game/Grid/Cell.h"

namespace game {

namespace {

std::string Index(CellIndex c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

}  // namespace

BuildingWithFood* FoodRoomOf(const Cell* cell) {
  if (!cell) return nullptr;
  switch (cell->building) {
    case BuildingType::stockFood: return dynamic_cast<BuildingWithFood*>(cell->stock.get());
    case BuildingType::queenRoomFoodEggs: return dynamic_cast<BuildingWithFood*>(cell->queenRoomFoodEggs.get());
    default: return nullptr;
  }
}

void FoodReservation::Hold(BuildingWithFood& room, int n) {
  building = &room;
  Counter(room) += n;
  room.CheckList();
}

void FoodReservation::Release(bool onlyWhileBuilt) {
  BuildingWithFood* room = building.get();
  // The handle is dropped before the counter is touched, so a second Done or Cancel finds no room
  // and cannot subtract twice.
  building.reset();
  if (!room) return;
  int& counter = Counter(*room);
  // With 3 on the counter and 5 reserved the result is 0, not -2.
  counter = std::max(0, counter - foodCount);
  const Cell* c = room->cell.get();
  if (!onlyWhileBuilt || (c && c->building != BuildingType::none)) room->CheckList();
}

void FoodReservation::Done() { Release(false); }

void FoodReservation::Cancel() { Release(true); }

void FoodReservation::Load(Cell* cell, int n) {
  foodCount = n;
  if (BuildingWithFood* room = FoodRoomOf(cell)) building = room;
}

void CertificateCell::Set(Cell* cell, int n) {
  // Cancel must run before foodCount changes, because Release subtracts the old amount. Going from
  // 2 units to 5 takes 2 off the old room, then Hold adds 5 to the new one.
  if (Actual()) Cancel();
  foodCount = n;
  std::string error;
  BuildingWithFood* room = nullptr;
  if (!cell) {
    error = "!CertificateCellSet Cell is null.";
  } else if (cell->building == BuildingType::stockFood) {
    room = FoodRoomOf(cell);
    if (!room) error = "!CertificateCellSet cell.stock is null.";
  } else if (cell->building == BuildingType::queenRoomFoodEggs) {
    room = FoodRoomOf(cell);
    if (!room) error = "!CertificateCellSet cell.queenRoomFoodEggs is null.";
  } else {
    error = std::string("!CertificateCellSet Unexpected building type: ") + BuildingTypeName(cell->building);
  }
  if (!error.empty()) {
    const std::string where = cell ? Index(cell->NumberInTheMatrix) : std::string("(no cell)");
    eng::Log::Error("!CertificateCellSet error: " + error + "\n  at CertificateCell.Set(" + where + ", " +
                    std::to_string(n) + ")");
    return;
  }
  Hold(*room, n);
}

void CertificateCellToTake::Set(Cell* cell, int n) {
  if (Actual()) Cancel();
  foodCount = n;
  BuildingWithFood* room = FoodRoomOf(cell);
  if (!room) {
    const BuildingType kind = cell ? cell->building : BuildingType::none;
    const std::string where = cell ? Index(cell->NumberInTheMatrix) : std::string("(no cell)");
    eng::Log::Error(std::string("Certificate cell error ") + BuildingTypeName(kind) + " " + where);
    return;
  }
  Hold(*room, n);
}

}  // namespace game
