#include "standins/DungeonStandIns.h"

#include "game/Grid/Cell.h"
#include "game/Dungeon/RoomGroups.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"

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

void RoomGroupServices::UpdateLimit(AntSubType kind, int limit) {
  if (kind == AntSubType::Attacker) attackerLimit = limit;
  if (kind == AntSubType::Tank) tankLimit = limit;
  const CellManager* cm = cellManager.get();
  const ManagerReqest* hub = cm ? cm->managerReqest.get() : nullptr;
  if (IAntCountersPanel* panel = hub ? hub->antCountersPanel.get() : nullptr) panel->UpdateLimit(kind, limit);
}

}  // namespace game
