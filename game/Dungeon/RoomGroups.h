#pragma once
// Room groups: rooms of one kind that touch along a side, searched over the
// cells' `building`. The grid manager's group queries the start colony calls,
// and the group operations built on them: a new room taking its group's
// priority, raid flag or queen-room kind, the room panel's toggles over the
// selected group (`CheckList`), and the choice of the active queen-room
// group. Membership is never stored: every operation searches the grid again.
#include <utility>
#include <vector>

#include "game/Common/CellIndex.h"
#include "game/Common/GameEnums.h"
#include "game/Grid/Cell.h"
#include "game/Grid/CellGrid.h"
#include "game/Manager/ManagerReqest.h"

namespace game {

class Cell;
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

// --- a new room joins its group ---

// The group of a newly built cell as the spreading walks it: depth first,
// neighbours in the order right, left, up, down, over the cells whose
// building `inGroup` accepts.
template <class InGroup>
CellList NewRoomGroup(const CellGrid& grid, CellIndex start, InGroup&& inGroup);
// When some room of the new cell's group of `building` has priority, every
// room of it gets priority and is refreshed; otherwise nothing changes.
void AddPriority(CellManager& cellManager, CellIndex cell, BuildingType building);
// A queen room joining a group that holds a food-and-eggs room makes every
// cell of it one; the capacity is recounted in every case.
void AddQRRoom(CellManager& cellManager, Cell& cell);
// The selection becomes the group of the new barracks (or tank barracks),
// which all raid when one of them did, and else none does.
void ClasterFoodActive(CellManager& cellManager, int PosX, int PosY, BuildingType building);

// --- the room panel's controls, over the selected group ---

// Every room of the selection gets the opposite of its first room's priority.
void SetPriorityStock(CellManager& cellManager);
void SetPriorityStockScale(CellManager& cellManager);
// The same for barracks; then the warriors lodged in rooms without priority
// look for a priority room.
void SetPriorityBarrack(CellManager& cellManager);
void SetPriorityTankBarrack(CellManager& cellManager);
// Every barracks of the selection and its lodged warrior take the raid flag.
void BarrackSwitch(CellManager& cellManager, bool raidMod);

// --- the active queen-room group ---

// After a queen room was built, demolished or marked next to pos: the group
// around the queen's cell becomes `QueenRoomList` and the only active one.
// The whole group is checked before anything switches: on a failure the error
// "CheckQueenActivCount 6: " with the reason is logged, the previous group
// stays active and false is returned. Nothing happens (true) when no
// neighbour of pos holds a room or an order.
bool CheckQueenActivCount(CellManager& cellManager, CellIndex pos);
// The room panel's button: the selected queen-room group becomes the active
// one and the queen's; with queenTransform she moves into it. Builders
// heading for the queen whose target left the group choose a new task.
void ActivQueenRoomClc(CellManager& cellManager, bool queenTransform);

template <class InGroup>
CellList NewRoomGroup(const CellGrid& grid, CellIndex start, InGroup&& inGroup) {
  CellList group;
  if (!grid.InGrid(start)) return group;
  std::vector<unsigned char> seen(static_cast<std::size_t>(grid.widthAndHeight.x * grid.widthAndHeight.y), 0);
  auto slot = [&grid](CellIndex c) { return static_cast<std::size_t>(c.x * grid.widthAndHeight.y + c.y); };
  // An explicit stack in the recursive walk's order: a cell is collected
  // when it is first taken off, its neighbours pushed in reverse.
  std::vector<CellIndex> stack{start};
  while (!stack.empty()) {
    const CellIndex c = stack.back();
    stack.pop_back();
    if (seen[slot(c)]) continue;
    seen[slot(c)] = 1;
    group.push_back(c);
    for (auto it = CellGrid::directions.rbegin(); it != CellGrid::directions.rend(); ++it) {
      const CellIndex n{c.x + it->x, c.y + it->y};
      if (!grid.InGrid(n) || seen[slot(n)]) continue;
      const Cell* cell = grid.CellAt(n);
      if (cell && inGroup(cell->building)) stack.push_back(n);
    }
  }
  return group;
}

}  // namespace RoomGroups
}  // namespace game
