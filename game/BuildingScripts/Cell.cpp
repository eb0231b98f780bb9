#include "game/BuildingScripts/Cell.h"

#include <cstdlib>

#include "game/Manager/CellManager.h"
#include "game/Manager/ManagerReqest.h"
#include "game/PathFinder/PathFinder.h"

namespace game {

ManagerReqest* Cell::Hub() const {
  if (ManagerReqest* h = managerReqest.get()) return h;
  return ManagerReqest::instance.get();
}

void Cell::Start() {
  if (!managerReqest) managerReqest = Hub();
  CellManager* cm = cellManager.get();
  // The entrance and the row just above it are drawn in front of the rest of
  // the grid, so the shaft's rim covers the ants going in and out.
  bool inFront = isEnterCell;
  if (cm) {
    const CellIndex e = cm->enterNom;
    if (NumberInTheMatrix.y == e.y + 1 && std::abs(NumberInTheMatrix.x - e.x) <= 1) inFront = true;
  }
  eng::Vector3 p = transform()->position();
  p.z = inFront ? p.y - 10 : p.y;
  transform()->setPosition(p);
  if (cm) transform()->SetParent(cm->transform());
}

void Cell::OnDestroy() {
  if (CellManager* cm = cellManager.get()) cm->ForgetCell(this);
}

void Cell::CheckList() {
  ManagerReqest* hub = Hub();
  if (!hub) return;
  // Only a room order waits in the build list; a dig order on the flood's
  // start cell (which counts as connected whatever its kind) must not.
  if (IsRoomKind(prescribed) && prescribed != building) ListAddOnce(hub->ListOfBuild, NumberInTheMatrix);
  if (destroyThis) ListAddOnce(hub->ListOfDestroy, NumberInTheMatrix);
  if (prescribed == BuildingType::dripCell) ListAddOnce(hub->dripCell, NumberInTheMatrix);
}

void Cell::RemoveFromAllList() {
  ManagerReqest* hub = Hub();
  if (!hub) return;
  ListRemove(hub->ListOfBuild, NumberInTheMatrix);
  ListRemove(hub->ListOfDestroy, NumberInTheMatrix);
  ListRemove(hub->dripCell, NumberInTheMatrix);
}

int Cell::CheckDistance() {
  indexPathToCell.clear();
  indexPathToCellReverse.clear();
  int length = 0;
  if (CellManager* cm = cellManager.get()) {
    indexPathToCell = PathFinder::FindPathJpsVector2(cm->enterNom, NumberInTheMatrix);
    indexPathToCellReverse.assign(indexPathToCell.rbegin(), indexPathToCell.rend());
    for (std::size_t i = 1; i < indexPathToCell.size(); ++i) {
      CellIndex d = indexPathToCell[i] - indexPathToCell[i - 1];
      length += std::abs(d.x) + std::abs(d.y);
    }
  }
  isActualPath = true;
  // Stored here as well, so a cache filled through the route getters never
  // carries the length of an older route.
  _distanceToEntrance = static_cast<float>(length);
  return length;
}

void Cell::UpdatePathToCell() {
  if (!isActualPath) CheckDistance();
}

float Cell::DistanceToEntrance() {
  if (!isActualPath) _distanceToEntrance = static_cast<float>(CheckDistance());
  return _distanceToEntrance;
}

const std::vector<CellIndex>& Cell::GetPathToCell() {
  UpdatePathToCell();
  return indexPathToCell;
}

const std::vector<CellIndex>& Cell::GetPathToExit() {
  UpdatePathToCell();
  return indexPathToCellReverse;
}

}  // namespace game
