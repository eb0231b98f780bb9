/*
 * Ties the tank barracks to the hub's barracks lists and turns its state into a save record and
 * back. The lists are named once, as pointers to hub members, so the constructor and the removal
 * code work on the same three.
 */
#include "game/BuildingScripts/TankBarrack.h"

#include "game/Grid/Cell.h"
#include "game/BuildingScripts/RoomLoad.h"
#include "game/Common/IRoomServices.h"

namespace game {

const BarracksLists TankBarrack::kLists{&ManagerReqest::ListOfTankBarrack, &ManagerReqest::ListOfTankBarrackEmpty,
                                        &ManagerReqest::ListOfTankBarrackEmptyPriorety};

void TankBarrack::RemoveFromAllList() {
  Building2x2::RemoveFromAllList();
  ManagerReqest* hub = Hub();
  Cell* c = cell.get();
  if (hub && c) LeaveLists(*hub, kLists, c->NumberInTheMatrix);
}

void TankBarrack::LinkAsKind(Cell& c) { c.tankBarrack = this; }

DB::TankBarracksDB TankBarrack::Record() const {
  DB::TankBarracksDB r;
  r.buildingHealse = buildingHealse;
  r.relatedCells = RelatedIndices();
  r.Reid = Reid;
  r.prioritet = prioritet;
  r.isDone = isDone;
  return r;
}

std::string TankBarrack::Save() { return eng::json::Write(Record()); }

// Both reading steps run before the first assignment, so a refused record leaves the fields alone.
// An unfinished room skips CheckList.
void TankBarrack::Load(const std::string& file) {
  const char* room = kSaveName;
  DB::TankBarracksDB r;
  ReadRoomRecord(room, cell.get(), file, r);
  LoadRelatedCells(room, r.relatedCells);
  Reid = r.Reid;
  prioritet = r.prioritet;
  isDone = r.isDone;
  buildingHealse = r.buildingHealse;
  CheckAfterLoad();
  if (isDone) CheckList();
}

}  // namespace game
