#include "standins/DungeonStandIns.h"

#include "game/Grid/Cell.h"
#include "game/Dungeon/RoomGroups.h"
#include "game/Grid/CellManager.h"

namespace game {

void RoomGroupServices::CheckMaxFood() {
  if (CellManager* cm = cellManager.get()) RoomGroups::CheckMaxFood(*cm);
}

void RoomGroupServices::AddPriority(CellIndex cell, BuildingType kind) {
  if (CellManager* cm = cellManager.get()) RoomGroups::AddPriority(*cm, cell, kind);
}

void RoomGroupServices::ClasterFoodActive(int x, int y, BuildingType kind) {
  if (CellManager* cm = cellManager.get()) RoomGroups::ClasterFoodActive(*cm, x, y, kind);
}

void RoomGroupServices::AddQRRoom(Cell& cell) {
  if (CellManager* cm = cellManager.get()) RoomGroups::AddQRRoom(*cm, cell);
}

void RoomGroupServices::CheckQueenActivCount(CellIndex pos) {
  if (CellManager* cm = cellManager.get()) RoomGroups::CheckQueenActivCount(*cm, pos);
}

}  // namespace game
