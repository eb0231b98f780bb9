/*
 * Calls from the rooms are passed on to whoever does the work: the room groups get the grid
 * manager itself, while statistics, hints and the counters panel are reached through the grid
 * manager's hub. Every link is looked up again on each call, and a call whose target is absent
 * does nothing.
 */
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
  // Attacker and Tank limits are stored before the panel is looked up, so they are kept even when
  // there is no panel. Other kinds are only passed on.
  if (kind == AntSubType::Attacker) attackerLimit = limit;
  if (kind == AntSubType::Tank) tankLimit = limit;
  const CellManager* cm = cellManager.get();
  const ManagerReqest* hub = cm ? cm->managerReqest.get() : nullptr;
  if (IAntCountersPanel* panel = hub ? hub->antCountersPanel.get() : nullptr) panel->UpdateLimit(kind, limit);
}

namespace {
// The member pointer picks which of the hub's services is wanted. Callers must test the result for
// null.
template <class I>
I* HubService(const eng::Ref<CellManager>& cm, Link<I> LevelServices::*which) {
  const CellManager* grid = cm.get();
  return ServiceOf(grid ? grid->managerReqest.get() : nullptr, which);
}
}  // namespace

void RoomGroupServices::AddStatistic(RoomStatistic which, int amount) {
  if (ILevelStatistics* s = HubService(cellManager, &LevelServices::levelStatistics)) s->AddRoomStatistic(which, amount);
}

void RoomGroupServices::AddButtonWorkshopBuilding() {
  if (IHints* h = HubService(cellManager, &LevelServices::hints)) h->AddButtonWorkshopBuilding(true);
}

void RoomGroupServices::AddChitinPanel() {
  if (IHints* h = HubService(cellManager, &LevelServices::hints)) h->AddChitinPanel(true);
}

void RoomGroupServices::AddButtonImpruvmentPanel(bool unlock) {
  IHints* h = HubService(cellManager, &LevelServices::hints);
  // Once the button is unlocked, further calls are dropped whatever `unlock` says.
  if (h && !h->ImprovementButtonUnlocked()) h->AddButtonImpruvmentPanel(unlock);
}

}  // namespace game
