#pragma once
// Reservations in the food rooms. A carrying ant promises a room before it
// walks, so that two ants do not head for the same free room or the same
// stored food: a delivery reserves room (`quantityBusy`), a pick-up reserves
// stored food (`quantityBusyToTake`). The rooms' list upkeep reads those
// counters, which is what the ants' task choice sees.
//
// A reservation holds its room by handle: when the room is demolished and
// gone the reservation simply reads as not held.
#include "engine/core/Object.h"
#include "game/BuildingScripts/BuildingWithFood.h"

namespace game {

class Cell;

// The food room standing on the cell: the stock of a stockFood cell, the food
// part of a queenRoomFoodEggs cell; null for any other cell or a missing link.
BuildingWithFood* FoodRoomOf(const Cell* cell);

// The part both reservation kinds share; `Counter` picks the room's counter.
class FoodReservation {
 public:
  eng::Ref<BuildingWithFood> building;  // the room holding the reservation
  int foodCount = 0;                    // the units reserved

  bool Actual() const { return building.get() != nullptr; }
  // Releases a held reservation: the counter falls by foodCount, never
  // below 0, and the room re-checks its lists.
  void Done();
  // As Done, but the lists are re-checked only while the room's cell still
  // holds a room (it may have just been demolished).
  void Cancel();
  // Re-binds a reservation saved with its ant, without counting it again
  // (the rooms save their own counters). A cell without a food room leaves
  // the reservation as it was.
  void Load(Cell* cell, int foodCount);

 protected:
  virtual ~FoodReservation() = default;
  virtual int& Counter(BuildingWithFood& room) const = 0;
  void Release(bool onlyWhileBuilt);
  // Takes the room: counter + foodCount and a list check.
  void Hold(BuildingWithFood& room, int foodCount);
};

// Room reserved for a delivery.
class CertificateCell : public FoodReservation {
 public:
  // Reserves n units of room in the cell's food room. A reservation still
  // held is released first, so its room's counter does not leak. A cell that
  // is missing, of another kind, or without its room is logged as
  // "!CertificateCellSet error: " with the reason, and nothing is reserved.
  void Set(Cell* cell, int n);

 protected:
  int& Counter(BuildingWithFood& room) const override { return room.quantityBusy; }
};

// Stored food reserved for a pick-up.
class CertificateCellToTake : public FoodReservation {
 public:
  // Reserves n units of the cell's stored food; as CertificateCell.Set, a
  // held reservation is released first. Another kind of cell is logged as
  // "Certificate cell error {kind} {index}" and nothing is reserved.
  void Set(Cell* cell, int n);

 protected:
  int& Counter(BuildingWithFood& room) const override { return room.quantityBusyToTake; }
};

}  // namespace game
