#include "game/Dungeon/RoomGroups.h"

#include <unordered_set>

#include "game/BuildingScripts/BuildingWithFood.h"
#include "game/Grid/Cell.h"
#include "game/Common/DungeonSeams.h"
#include "game/Grid/CellManager.h"

namespace game::RoomGroups {

void CheckStruct(const CellGrid& grid, CellIndex p, CellList& NewList, CellList& check, BuildingType build) {
  const CellIndex size = grid.widthAndHeight;
  auto take = [&](CellIndex n) {
    const Cell* c = grid.CellAt(n);
    if (c && c->building == build) NewList.push_back(n);
  };
  if (p.x > 0) take({p.x - 1, p.y});
  if (p.x < size.x - 1) take({p.x + 1, p.y});
  if (p.y > 0) take({p.x, p.y - 1});
  if (p.y < size.y - 1) take({p.x, p.y + 1});
  check.push_back(p);
}

CellList ClasterCell(const CellGrid& grid, CellIndex pos, BuildingType building) {
  CellList result;
  if (!grid.InGrid(pos)) return {pos};
  std::unordered_set<CellIndex, CellIndexHash> inResult;
  CellList frontier{pos};
  while (!frontier.empty()) {
    CellList next;
    for (CellIndex c : frontier) {
      if (!inResult.insert(c).second) continue;
      CheckStruct(grid, c, next, result, building);
    }
    frontier = std::move(next);
  }
  return result;
}

Capacity CapacityOf(const CellGrid& grid) {
  Capacity total;
  const CellIndex size = grid.widthAndHeight;
  for (int x = 0; x < size.x; ++x)
    for (int y = 0; y < size.y; ++y) {
      const Cell* c = grid.CellAt({x, y});
      if (!c || c->condition != CellCondition::open) continue;
      if (c->building == BuildingType::stockScales) {
        total.maxChitin += 4;
      } else if (c->building == BuildingType::stockFood) {
        if (auto* room = dynamic_cast<const BuildingWithFood*>(c->stock.get())) total.maxFood += room->maxFood;
      } else if (c->building == BuildingType::queenRoomFoodEggs) {
        if (auto* room = dynamic_cast<const BuildingWithFood*>(c->queenRoom.get())) total.maxFood += room->maxFood;
      }
    }
  return total;
}

void CheckMaxFood(CellManager& cellManager) {
  const Capacity c = CapacityOf(cellManager.grid);
  cellManager.stock->SetMaxChitin(c.maxChitin);
  cellManager.stock->SetMaxFood(c.maxFood);
}

void CheckVectorForQueen(const CellGrid& grid, IQueenRooms& queen, CellIndex Pos) {
  const Cell* c = grid.CellAt(Pos);
  queen.roomList().clear();
  queen.roomList() = ClasterCell(grid, Pos, c ? c->building : BuildingType::none);
  queen.CheckMoves();
}

CellList CheckQueenValidCell(const CellGrid& grid, const CellList& checkList) {
  CellList valid;
  for (CellIndex p : checkList)
    if (const Cell* c = grid.CellAt(p); c && !c->demolitionOrdered) valid.push_back(p);
  return valid;
}

}  // namespace game::RoomGroups
