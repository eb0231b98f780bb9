#pragma once
// Room groups: rooms of one kind that touch along a side, searched over the
// cells' `building`. These are the grid manager's pure group queries the
// start colony calls; the group operations of the room panel build on them.
#include <utility>

#include "game/Common/CellIndex.h"
#include "game/Common/GameEnums.h"
#include "game/Manager/ManagerReqest.h"

namespace game {

class CellGrid;
class CellManager;
class IQueenRooms;

namespace RoomGroups {

// The group of `building` containing pos, breadth first by frontiers: pos
// first (whatever its own building), then each cell of the group once.
CellList ClasterCell(const CellGrid& grid, CellIndex pos, BuildingType building);

// One step of that search: appends to NewList (the next frontier) every
// in-grid neighbour of CheckPos whose building is `build`, in the order
// left, right, down, up, then appends CheckPos to check (the result).
void CheckStruct(const CellGrid& grid, CellIndex CheckPos, CellList& NewList, CellList& check, BuildingType build);

struct Capacity {
  int maxFood = 0;
  int maxChitin = 0;
};
// The colony's capacity over every open cell: 4 chitin per chitin-store
// cell, and the maxFood of each food store and food-and-eggs queen room.
Capacity CapacityOf(const CellGrid& grid);
// The same, written to the grid manager's stock counters (which redraw).
void CheckMaxFood(CellManager& cellManager);

// The queen's own room list becomes the group around Pos; she re-checks her
// moves.
void CheckVectorForQueen(const CellGrid& grid, IQueenRooms& queen, CellIndex Pos);

// The cells of the list not marked for demolition, in their order.
CellList CheckQueenValidCell(const CellGrid& grid, const CellList& checkList);

}  // namespace RoomGroups
}  // namespace game
