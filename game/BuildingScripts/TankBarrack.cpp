#include "game/BuildingScripts/TankBarrack.h"

#include <algorithm>

#include "game/Grid/Cell.h"
#include "game/BuildingScripts/RoomLoad.h"
#include "game/Common/IRoomServices.h"
#include "game/Grid/CellManager.h"

namespace game {

const BarracksLists TankBarrack::kLists{&ManagerReqest::ListOfTankBarrack, &ManagerReqest::ListOfTankBarrackEmpty,
                                        &ManagerReqest::ListOfTankBarrackEmptyPriorety};

namespace {

std::string Index(CellIndex c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

}  // namespace

void TankBarrack::RemoveFromAllList() {
  Building2x2::RemoveFromAllList();
  ManagerReqest* hub = Hub();
  Cell* c = cell.get();
  if (hub && c) LeaveLists(*hub, kLists, c->NumberInTheMatrix);
}

void TankBarrack::LinkCells() {
  ForEachCell([this](int, Cell& c) {
    c.tankBarrack = this;
    c.building2x2 = this;
  });
}

bool TankBarrack::ConstructionLayoutSetup(eng::Vector3 touchWorldPoint) {
  if (!Building2x2::ConstructionLayoutSetup(touchWorldPoint)) return false;
  LinkCells();
  PlayFlat("Barracks Set");
  return true;
}

void TankBarrack::ConstructionLayoutUnsetup() {
  Building2x2::ConstructionLayoutUnsetup();
  PlayFlat("Barracks Set");
}

void TankBarrack::CheckAfterLoad() {
  Building2x2::CheckAfterLoad();
  LinkCells();
}

DB::TankBarracksDB TankBarrack::Record() const {
  DB::TankBarracksDB r;
  r.buildingHealse = buildingHealse;
  for (int i = 0; i < 4; ++i) {
    const Cell* c = Related(i);
    r.relatedCells.push_back(c ? c->NumberInTheMatrix : CellIndex{});
  }
  r.Reid = Reid;
  r.prioritet = prioritet;
  r.isDone = isDone;
  return r;
}

std::string TankBarrack::Save() { return eng::json::Write(Record()); }

void TankBarrack::Load(const std::string& file) {
  const char* room = "TankBarrack";
  DB::TankBarracksDB r;
  ReadRoomRecord(room, cell.get(), file, r);
  CellManager* grid = Grid();
  if (!grid) FailRoomLoad(room, cell.get(), "no grid to find its cells in");
  std::array<Cell*, 4> cells{};
  for (std::size_t i = 0; i < 4; ++i) {
    const CellIndex at = r.relatedCells[i];
    if (!grid->grid.InGrid(at))
      FailRoomLoad(room, cell.get(), "relatedCells[" + std::to_string(i) + "] " + Index(at) + " lies outside the grid");
    cells[i] = grid->grid.CellAt(at);
    if (!cells[i]) FailRoomLoad(room, cell.get(), "relatedCells[" + std::to_string(i) + "] " + Index(at) + " has no cell");
    if (std::find(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(i), cells[i]) !=
        cells.begin() + static_cast<std::ptrdiff_t>(i))
      FailRoomLoad(room, cell.get(), "relatedCells[" + std::to_string(i) + "] " + Index(at) + " is given twice");
    const BuildingType kind = cells[i]->building;
    if (kind != BuildingType::none && kind != buildingType)
      FailRoomLoad(room, cell.get(), "relatedCells[" + std::to_string(i) + "] " + Index(at) + " holds a room of kind " +
                                         BuildingTypeName(kind));
    if (cells[i]->condition == CellCondition::stone)
      FailRoomLoad(room, cell.get(), "relatedCells[" + std::to_string(i) + "] " + Index(at) + " is stone");
  }
  std::array<Cell*, 4> sorted = cells;
  SortCorners(sorted);
  const CellIndex top = sorted[0]->NumberInTheMatrix;
  const CellIndex corners[4] = {top, {top.x - 1, top.y}, {top.x, top.y - 1}, {top.x - 1, top.y - 1}};
  for (int i = 0; i < 4; ++i)
    if (sorted[static_cast<std::size_t>(i)]->NumberInTheMatrix != corners[i])
      FailRoomLoad(room, cell.get(), "relatedCells do not form a two-by-two block");
  if (Cell* anchor = cell.get(); anchor && anchor != sorted[0])
    FailRoomLoad(room, cell.get(), "relatedCells are anchored at " + Index(top) + ", not at the room's own cell");

  for (std::size_t i = 0; i < 4; ++i) relatedCells[i] = cells[i];
  Reid = r.Reid;
  prioritet = r.prioritet;
  isDone = r.isDone;
  buildingHealse = r.buildingHealse;
  CheckAfterLoad();
  if (isDone) CheckList();
}

}  // namespace game
