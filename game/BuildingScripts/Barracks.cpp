#include "game/BuildingScripts/Barracks.h"

#include "game/Grid/Cell.h"
#include "game/BuildingScripts/RoomLoad.h"
#include "game/Common/IRoomServices.h"
#include "game/Grid/CellManager.h"

namespace game {

// --- lodging --------------------------------------------------------------------

IWarriorLodger* BarracksLodging::Lodger() const { return Link<IWarriorLodger>::On(ant.get()).get(); }

bool BarracksLodging::AddAnt(eng::GameObject* warrior) {
  if (!warrior || ant) return false;
  ant = warrior;
  return true;
}

bool BarracksLodging::RemoveAnt(eng::GameObject* warrior) {
  if (!warrior || ant.get() != warrior) return false;
  ant.reset();
  return true;
}

void BarracksLodging::KeepLists(ManagerReqest& hub, const BarracksLists& lists, CellIndex at, bool lodged,
                                bool prioritet) {
  ListAddOnce(hub.*lists.all, at);
  if (lodged) {
    ListRemove(hub.*lists.empty, at);
    ListRemove(hub.*lists.emptyPriorety, at);
    return;
  }
  ListAddOnce(hub.*lists.empty, at);
  if (prioritet)
    ListAddOnce(hub.*lists.emptyPriorety, at);
  else
    ListRemove(hub.*lists.emptyPriorety, at);
}

void BarracksLodging::LeaveLists(ManagerReqest& hub, const BarracksLists& lists, CellIndex at) {
  ListRemove(hub.*lists.empty, at);
  ListRemove(hub.*lists.all, at);
  ListRemove(hub.*lists.emptyPriorety, at);
}

eng::GameObject* BarracksLodging::TakeLodger() {
  eng::GameObject* lodger = ant.get();
  ant.reset();
  return lodger;
}

void BarracksLodging::SendAway(eng::GameObject* lodger) {
  if (!lodger) return;
  if (auto* warrior = lodger->GetComponent<IBarracksLodger>()) warrior->CheckShortWay();
}

// --- both footprints ---------------------------------------------------------------

namespace {

int CountOf(const ManagerReqest* hub, const CellList ManagerReqest::*list) {
  return hub ? static_cast<int>((hub->*list).size()) : 0;
}

}  // namespace

template <class Room>
BarracksRoom<Room>::BarracksRoom(BuildingType type, AntSubType lodgerKind, const BarracksLists& lists)
    : roomType_(type), lodgerKind_(lodgerKind), lists_(lists) {
  this->buildingType = type;
}

template <class Room>
void BarracksRoom<Room>::CheckList() {
  ManagerReqest* hub = this->Hub();
  if (!hub || !this->Listable()) return;
  KeepLists(*hub, lists_, this->cell->NumberInTheMatrix, ant.get() != nullptr, this->prioritet);
}

template <class Room>
void BarracksRoom<Room>::AddAnt(eng::GameObject* warrior) {
  if (BarracksLodging::AddAnt(warrior)) CheckList();
}

template <class Room>
void BarracksRoom<Room>::RemoveAnt(eng::GameObject* warrior) {
  if (BarracksLodging::RemoveAnt(warrior)) CheckList();
}

template <class Room>
void BarracksRoom<Room>::BuildEvent() {
  Room::BuildEvent();
  this->PlayAt("Barracks Complete", this->transform()->position());
  IRoomServices* s = this->RoomServices();
  if (s) s->AddStatistic(RoomStatistic::barracks, 1);
  CheckList();
  if (Cell* c = this->cell.get()) {
    if (s) {
      s->AddPriority(c->NumberInTheMatrix, roomType_);
      s->ClasterFoodActive(c->NumberInTheMatrix.x, c->NumberInTheMatrix.y, roomType_);
    }
  }
  if (CellManager* grid = this->Grid()) grid->stock->WarriorCount(0, lodgerKind_);
  if (s) s->UpdateLimit(lodgerKind_, CountOf(this->Hub(), lists_.all));
  if (IBuildMode* buildMode = this->BuildMode(); buildMode && buildMode->ViewModeOn())
    buildMode->AddClasterSelectionBarrackAll();
}

template <class Room>
void BarracksRoom<Room>::DestroyEvent() {
  Room::DestroyEvent();
  IRoomServices* s = this->RoomServices();
  if (s) s->AddStatistic(RoomStatistic::barracksDemolished, 1);
  this->prioritet = false;
  eng::GameObject* lodger = TakeLodger();
  this->RemoveFromAllList();
  SendAway(lodger);
  if (CellManager* grid = this->Grid()) grid->stock->WarriorCount(0, lodgerKind_);
  if (s) s->UpdateLimit(lodgerKind_, CountOf(this->Hub(), lists_.all));
  eng::Destroy(this->gameObject());
}

template class BarracksRoom<Building>;
template class BarracksRoom<Building2x2>;

// --- barracks -------------------------------------------------------------------

const BarracksLists Barracks::kLists{&ManagerReqest::ListOfBarracks, &ManagerReqest::ListOfBarracksEmpty,
                                     &ManagerReqest::ListOfBarracksEmptyPriorety};

void Barracks::RemoveFromAllList() {
  ManagerReqest* hub = Hub();
  Cell* c = cell.get();
  if (!hub || !c) return;
  ListRemove(hub->BuildingAll, c->NumberInTheMatrix);
  LeaveLists(*hub, kLists, c->NumberInTheMatrix);
}

void Barracks::CheckAfterLoad() {
  Building::CheckAfterLoad();
  if (Cell* c = cell.get()) c->barracks = this;
}

DB::BarracksDB Barracks::Record() const { return {Reid, prioritet}; }

std::string Barracks::Save() { return eng::json::Write(Record()); }

void Barracks::Load(const std::string& file) {
  DB::BarracksDB r;
  ReadRoomRecord("Barracks", cell.get(), file, r);
  Reid = r.Reid;
  prioritet = r.prioritet;
  if (Cell* c = cell.get()) buildingHealse = c->buildingHealse;
  CheckAfterLoad();
}

}  // namespace game
