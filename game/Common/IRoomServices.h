#pragma once
// What the rooms ask of parts of the level that are not built yet: the
// level statistics of the rooms, the room groups (priority and raid flag of
// a new room, the food and chitin capacity), the ant counters panel and the
// hints. The level binds one scene component that provides them into the
// hub's services; with none bound the rooms skip the calls, so their own
// rules run on a bare grid.
//
// The colony counters, prices, wall tiling, build overlays and the perk
// progress come from the grid manager and the hub's services directly.
#include "engine/core/Math.h"
#include "game/Common/CellIndex.h"
#include "game/Common/GameEnums.h"
#include "game/Common/GridLinks.h"

namespace game {

class Cell;

// The level statistics the rooms count into.
enum class RoomStatistic : int {
  totalBuildingsBuild,
  totalBuildingDemolished,
  foodStocks,
  foodStocksDemolished,
  foodLost,
  chitinStocks,
  chitinStocksDemolished,
  chitinLost,
  barracks,
  barracksDemolished,
  queenRooms,
  queenRoomsDemolished,
  workshops,
  workshopsDemolished,
};

class IRoomServices {
 public:
  virtual ~IRoomServices() = default;
  // --- level statistics ---
  virtual void AddStatistic(RoomStatistic /*which*/, int /*amount*/) {}

  // --- room groups ---
  // Recounts the colony's food and chitin capacities.
  virtual void CheckMaxFood() {}
  // The new room in the cell takes its group's priority.
  virtual void AddPriority(CellIndex /*cell*/, BuildingType /*kind*/) {}
  // The new barracks takes its group's raid flag.
  virtual void ClasterFoodActive(int /*x*/, int /*y*/, BuildingType /*kind*/) {}
  // A finished queen room joins its group.
  virtual void AddQRRoom(Cell& cell) = 0;
  // The active queen-room group follows the queen's cell.
  virtual void CheckQueenActivCount(CellIndex pos) = 0;

  // --- interface ---
  // The ant counters panel shows the kind's limit.
  virtual void UpdateLimit(AntSubType /*kind*/, int /*limit*/) {}
  // The first chitin stock unlocks the workshop build button and the chitin
  // counter, each with its unlock sound.
  virtual void AddButtonWorkshopBuilding() {}
  virtual void AddChitinPanel() {}
  // The first workshop unlocks the upgrade panel's button.
  virtual void AddButtonImpruvmentPanel(bool /*unlock*/) {}
};

}  // namespace game
