#include "game/BuildingScripts/Barracks.h"

#include "game/BuildingScripts/Cell.h"
#include "game/BuildingScripts/RoomLoad.h"
#include "game/BuildingScripts/RoomServices.h"
#include "game/Manager/CellManager.h"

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

// --- barracks -------------------------------------------------------------------

const BarracksLists Barracks::kLists{&ManagerReqest::ListOfBarracks, &ManagerReqest::ListOfBarracksEmpty,
                                     &ManagerReqest::ListOfBarracksEmptyPriorety};

void Barracks::CheckList() {
  ManagerReqest* hub = Hub();
  if (!hub || !Listable()) return;
  KeepLists(*hub, kLists, cell->NumberInTheMatrix, ant.get() != nullptr, prioritet);
}

void Barracks::RemoveFromAllList() {
  ManagerReqest* hub = Hub();
  Cell* c = cell.get();
  if (!hub || !c) return;
  ListRemove(hub->BuildingAll, c->NumberInTheMatrix);
  LeaveLists(*hub, kLists, c->NumberInTheMatrix);
}

void Barracks::AddAnt(eng::GameObject* warrior) {
  if (BarracksLodging::AddAnt(warrior)) CheckList();
}

void Barracks::RemoveAnt(eng::GameObject* warrior) {
  if (BarracksLodging::RemoveAnt(warrior)) CheckList();
}

namespace {

int CountOf(const ManagerReqest* hub, const CellList ManagerReqest::*list) {
  return hub ? static_cast<int>((hub->*list).size()) : 0;
}

}  // namespace

void Barracks::BuildEvent() {
  Building::BuildEvent();
  PlayAt("Barracks Complete", transform()->position());
  IRoomServices& s = RoomServices();
  s.AddStatistic(RoomStatistic::barracks, 1);
  CheckList();
  if (Cell* c = cell.get()) {
    s.AddPriority(c, BuildingType::barracks);
    s.ClasterFoodActive(c->NumberInTheMatrix.x, c->NumberInTheMatrix.y, BuildingType::barracks);
  }
  if (CellManager* grid = Grid()) grid->WarriorCount(0, AntSubType::Attacker);
  s.UpdateLimit(AntSubType::Attacker, CountOf(Hub(), kLists.all));
  if (CellManager* grid = Grid(); grid && grid->viewBool) grid->AddClasterSelectionBarrackAll();
}

void Barracks::DestroyEvent() {
  Building::DestroyEvent();
  IRoomServices& s = RoomServices();
  s.AddStatistic(RoomStatistic::barracksDemolished, 1);
  prioritet = false;
  eng::GameObject* lodger = TakeLodger();
  RemoveFromAllList();
  SendAway(lodger);
  if (CellManager* grid = Grid()) grid->WarriorCount(0, AntSubType::Attacker);
  s.UpdateLimit(AntSubType::Attacker, CountOf(Hub(), kLists.all));
  eng::Destroy(gameObject());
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
