#include "game/BuildingScripts/Building.h"

#include <algorithm>

#include "engine/services/Log.h"
#include "game/Grid/Cell.h"
#include "game/Common/IRoomServices.h"
#include "game/BuildingScripts/RoomLoad.h"
#include "game/BuildingScripts/RoomView.h"
#include "game/Common/IDeckServices.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Sound/SFXManager.h"
#include "game/Utils/Rand.h"

namespace game {

const char* BuildingTypeName(BuildingType type) {
  switch (type) {
    case BuildingType::none: return "none";
    case BuildingType::workshop: return "workshop";
    case BuildingType::barracks: return "barracks";
    case BuildingType::tankBarrack: return "tankBarrack";
    case BuildingType::digCell: return "digCell";
    case BuildingType::dripCell: return "dripCell";
    case BuildingType::stockScales: return "stockScales";
    case BuildingType::stockFood: return "stockFood";
    case BuildingType::queenRoomEggs: return "queenRoomEggs";
    case BuildingType::queenRoomFoodEggs: return "queenRoomFoodEggs";
  }
  return "unknown";
}

// --- shared helpers -------------------------------------------------------------

ManagerReqest* Building::Hub() const { return managerReqest.get(); }

CellManager* Building::Grid() const { return cellManager.get(); }

IRoomServices* Building::RoomServices() const { return ServiceOf(Hub(), &LevelServices::roomServices); }

IBuildMode* Building::BuildMode() const {
  const CellManager* grid = Grid();
  return grid ? grid->buildMode.Seam() : nullptr;
}

bool Building::Listable() const { return !demolished && cell.get() != nullptr; }

eng::Vector3 Building::SoundPosition(eng::Vector3 at) { return {at.x, at.y, -100}; }

void Building::PlayAt(const std::string& sound, eng::Vector3 at) const {
  if (SFXManager* sfx = SFXManager::Instance().get()) sfx->PlaySound3D(sound, SoundPosition(at));
}

void Building::PlayFlat(const std::string& sound) const {
  if (SFXManager* sfx = SFXManager::Instance().get()) sfx->PlaySound2D(sound);
}

bool Building::ViewMode() const {
  const IBuildMode* buildMode = BuildMode();
  return buildMode && buildMode->ViewModeOn();
}

void Building::Cleaning() const {
  if (IBuildMode* buildMode = BuildMode()) buildMode->Cleaning();
}

void Building::AddingSelections(bool stoneCancle, bool viewBool) const {
  if (IBuildMode* buildMode = BuildMode()) buildMode->AddingSelections(stoneCancle, viewBool);
}

void Building::DestrouCells() const {
  if (IBuildMode* buildMode = BuildMode()) buildMode->DestrouCells();
}

void Building::RedrawViewOverlay() const {
  if (!ViewMode()) return;
  Cleaning();
  AddingSelections(false, true);
}

void Building::CheckFacetsOneCell(const Cell& c) const {
  if (CellManager* grid = Grid()) grid->CheckFacetsOneCell(c.NumberInTheMatrix);
}

int Building::Price() const {
  const CellManager* grid = Grid();
  return grid ? grid->stock->GetBuldingPrice(buildingType) : 0;
}

void Building::CountBuildersPerk() const {
  AdvancePerk(PerkEnum::Builders);
}

void Building::PlainFloor(Cell& c) const {
  const CellManager* grid = Grid();
  const IDungeonFacets* facets = grid ? grid->dungeonFacets.get() : nullptr;
  if (!facets) return;
  const std::vector<std::string>& floors = facets->Sprites().floor;
  const int n = std::min(3, static_cast<int>(floors.size()));
  if (n <= 0) return;
  Show(c.floor, floors[static_cast<std::size_t>(Utils::Rand::Random(n))]);
}

void Building::UnlinkFrom(Cell* c) {
  if (!c) return;
  if (c->building1x1.component() == this) c->building1x1 = nullptr;
  if (c->building2x2.component() == this) c->building2x2 = nullptr;
  for (eng::Ref<eng::Component>* link : {&c->workshop, &c->tankBarrack, &c->barracks, &c->stock, &c->stockChitin,
                                         &c->queenRoom, &c->queenRoomEggs, &c->queenRoomFoodEggs})
    if (link->get() == this) link->reset();
}

void Building::PlaceUnder(Cell* c) {
  if (c) transform()->SetParent(c->transform());
}

// --- one-cell rooms -------------------------------------------------------------

void Building::InitLink(eng::Component* component) {
  Cell* c = dynamic_cast<Cell*>(component);
  cell = c;
  managerReqest = c ? c->managerReqest.get() : nullptr;
  cellManager = c ? c->cellManager.get() : nullptr;
}

void Building::SetupFloorSprite() {
  Cell* c = cell.get();
  if (!c) return;
  const int i = c->SpriteRandom();
  if (i < 0 || i >= static_cast<int>(floorSprites.size())) return;
  Show(c->floor, floorSprites[static_cast<std::size_t>(i)]);
}

void Building::RenderDripHeap() {
  eng::GameObject* heap = dripHeap.get();
  if (!heap || dripHeapSprites.size() < 2) return;
  const bool small = buildingHealse < 2 * (buildingHealseMax / 3);
  ShowSprite(heap, dripHeapSprites[small ? 1 : 0]);
}

void Building::CheckList() { eng::Log::Error("override error"); }

void Building::RemoveFromAllList() {
  ManagerReqest* hub = Hub();
  Cell* c = cell.get();
  if (hub && c) ListRemove(hub->BuildingAll, c->NumberInTheMatrix);
}

void Building::BuildEvent() {
  IRoomServices* s = RoomServices();
  if (s) s->AddStatistic(RoomStatistic::totalBuildingsBuild, 1);
  buildingHealse = buildingHealseMax;
  Cell* c = cell.get();
  if (!c) return;
  if (ManagerReqest* hub = Hub()) {
    ListRemove(hub->ListOfBuild, c->NumberInTheMatrix);
    ListAddOnce(hub->BuildingAll, c->NumberInTheMatrix);
  }
  c->building = buildingType;
  PlaceUnder(c);
  Hide(c->dripHeap);
  SetupFloorSprite();
  RedrawViewOverlay();
  CheckFacetsOneCell(*c);
  if (CellManager* grid = Grid()) grid->grid.CellRemoveIfNotConnect();
}

void Building::DestroyEvent() {
  demolished = true;
  IRoomServices* s = RoomServices();
  if (s) s->AddStatistic(RoomStatistic::totalBuildingDemolished, 1);
  const eng::Vector3 here = transform()->position();
  if (VFXDestroyBuilding) eng::Instantiate(VFXDestroyBuilding, here);
  if (Cell* c = cell.get()) {
    c->prescribed = BuildingType::none;
    c->building = BuildingType::none;
    c->buildingHealse = 0;
    if (ManagerReqest* hub = Hub()) {
      ListRemove(hub->BuildingAll, c->NumberInTheMatrix);
      ListRemove(hub->ListOfDestroy, c->NumberInTheMatrix);
    }
    PlainFloor(*c);
    EnableRenderer(c->SelectionObject.get());
    c->demolitionOrdered = false;
    UnlinkFrom(c);
    CheckFacetsOneCell(*c);
  }
  RedrawViewOverlay();
  if (CellManager* grid = Grid()) grid->grid.CreatingNumericListOfAllBuilding();
  PlayAt("Dig Complete", here);
}

void Building::DeconstructionLayoutSetup() {
  Cell* c = cell.get();
  if (!c) return;
  c->demolitionOrdered = true;
  if (ManagerReqest* hub = Hub()) ListAddOnce(hub->ListOfDestroy, c->NumberInTheMatrix);
  Cleaning();
  DestrouCells();
  PlayFlat("Remove Set");
}

void Building::DeconstructionLayoutUnsetup() {
  Cell* c = cell.get();
  if (!c) return;
  c->demolitionOrdered = false;
  if (ManagerReqest* hub = Hub()) ListRemove(hub->ListOfDestroy, c->NumberInTheMatrix);
  Cleaning();
  DestrouCells();
  PlayFlat("Remove Set");
}

void Building::CheckAfterLoad() {
  Cell* c = cell.get();
  if (!c) return;
  c->building1x1 = this;
  SetupFloorSprite();
  CheckFacetsOneCell(*c);
  PlaceUnder(c);
}

// --- two-by-two rooms -----------------------------------------------------------

namespace {
std::string Index(CellIndex c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }
}  // namespace

void Building2x2::LinkCells() {
  ForEachCell([this](int, Cell& c) {
    LinkAsKind(c);
    c.building2x2 = this;
  });
}

std::vector<CellIndex> Building2x2::RelatedIndices() const {
  std::vector<CellIndex> out;
  for (int i = 0; i < 4; ++i) {
    const Cell* c = Related(i);
    out.push_back(c ? c->NumberInTheMatrix : CellIndex{});
  }
  return out;
}

void Building2x2::LoadRelatedCells(const std::string& room, const std::vector<CellIndex>& indices) {
  CellManager* grid = Grid();
  if (!grid) FailRoomLoad(room, cell.get(), "no grid to find its cells in");
  if (indices.size() != 4)
    FailRoomLoad(room, cell.get(), "relatedCells holds " + std::to_string(indices.size()) + " cells, not 4");
  std::array<Cell*, 4> cells{};
  for (std::size_t i = 0; i < 4; ++i) {
    const CellIndex at = indices[i];
    const std::string which = "relatedCells[" + std::to_string(i) + "] " + Index(at);
    if (!grid->grid.InGrid(at)) FailRoomLoad(room, cell.get(), which + " lies outside the grid");
    cells[i] = grid->grid.CellAt(at);
    if (!cells[i]) FailRoomLoad(room, cell.get(), which + " has no cell");
    if (std::find(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(i), cells[i]) !=
        cells.begin() + static_cast<std::ptrdiff_t>(i))
      FailRoomLoad(room, cell.get(), which + " is given twice");
    const BuildingType kind = cells[i]->building;
    if (kind != BuildingType::none && kind != buildingType)
      FailRoomLoad(room, cell.get(), which + " holds a room of kind " + BuildingTypeName(kind));
    if (cells[i]->condition == CellCondition::stone) FailRoomLoad(room, cell.get(), which + " is stone");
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
}

void Building2x2::SortCorners(std::array<Cell*, 4>& cells) {
  std::stable_sort(cells.begin(), cells.end(), [](const Cell* a, const Cell* b) {
    if (!a || !b) return a && !b;
    if (a->NumberInTheMatrix.y != b->NumberInTheMatrix.y) return a->NumberInTheMatrix.y > b->NumberInTheMatrix.y;
    return a->NumberInTheMatrix.x > b->NumberInTheMatrix.x;
  });
}

void Building2x2::SetRelatedCells(std::array<Cell*, 4> cells) {
  SortCorners(cells);
  for (int i = 0; i < 4; ++i) {
    relatedCells[static_cast<std::size_t>(i)] = cells[static_cast<std::size_t>(i)];
    if (cells[static_cast<std::size_t>(i)]) cells[static_cast<std::size_t>(i)]->isBuilding2x2Parent = false;
  }
  cell = cells[0];
  if (cells[0]) cells[0]->isBuilding2x2Parent = true;
}

Cell* Building2x2::Related(int i) const { return relatedCells[static_cast<std::size_t>(i)].get(); }

CellIndex Building2x2::AnchorIndex() const {
  const Cell* a = AnchorCell();
  return a ? a->NumberInTheMatrix : CellGrid::noCell;
}

eng::Vector3 Building2x2::BlockCentre() const {
  Cell* a = Related(0);
  Cell* d = Related(3);
  if (!a || !d) return transform()->position();
  const eng::Vector3 p = a->transform()->position(), q = d->transform()->position();
  return {(p.x + q.x) / 2, (p.y + q.y) / 2, (p.z + q.z) / 2};
}

void Building2x2::RenderDripHeap() {
  eng::GameObject* heap = dripHeap.get();
  if (!heap || dripHeapSprites.size() < 3) return;
  const int third = buildingHealseMax / 3;
  const int stage = buildingHealse <= third ? 0 : buildingHealse <= 2 * third ? 1 : 2;
  ShowSprite(heap, dripHeapSprites[static_cast<std::size_t>(stage)]);
}

void Building2x2::RemoveFromAllList() {
  ManagerReqest* hub = Hub();
  if (!hub) return;
  ForEachCell([&](int, Cell& c) { ListRemove(hub->BuildingAll, c.NumberInTheMatrix); });
}

bool Building2x2::ConstructionLayoutSetup(eng::Vector3 touchWorldPoint) {
  Cell* tapped = cell.get();
  CellManager* grid = Grid();
  buildingHealseMax = Price();
  CellList block;
  IBuildMode* buildMode = BuildMode();
  if (tapped && grid && buildMode) {
    const eng::Vector3 at = tapped->transform()->position();
    block = buildMode->CreatSelection2on2({touchWorldPoint.x - at.x, touchWorldPoint.y - at.y},
                                          tapped->NumberInTheMatrix, buildingType);
  }
  std::array<Cell*, 4> cells{};
  bool whole = block.size() == 4;
  for (std::size_t i = 0; whole && i < 4; ++i) {
    cells[i] = grid->grid.CellAt(block[i]);
    whole = cells[i] != nullptr;
  }
  if (!whole) {
    // No block fits there: nothing was planned.
    demolished = true;
    eng::Destroy(gameObject());
    return false;
  }
  ManagerReqest* hub = Hub();
  for (Cell* c : cells) {
    if (hub) ListAddOnce(hub->ListOfBuild, c->NumberInTheMatrix);
    eng::GameObject* selection = buildMode->OverlayAt(c->NumberInTheMatrix, 0);
    if (selection) {
      selection->SetActive(true);
      SetTint(selection, eng::Color::white());
    }
    c->prescribed = buildingType;
  }
  SetRelatedCells(cells);
  PlaceUnder(Related(0));
  eng::Vector3 centre = BlockCentre();
  centre.z -= 0.08f;
  transform()->setPosition(centre);
  Cleaning();
  AddingSelections(false, false);
  LinkCells();
  PlayFlat(PlanSound());
  return true;
}

void Building2x2::ConstructionLayoutUnsetup() {
  demolished = true;
  HideObject(dripHeap.get());
  ManagerReqest* hub = Hub();
  ForEachCell([&](int, Cell& c) {
    if (hub) ListRemove(hub->ListOfBuild, c.NumberInTheMatrix);
    c.prescribed = BuildingType::none;
    c.isBuilding2x2Parent = false;
    UnlinkFrom(&c);
  });
  Cleaning();
  DestrouCells();
  eng::Destroy(gameObject());
  PlayFlat(PlanSound());
}

void Building2x2::DeconstructionLayoutSetup() {
  ManagerReqest* hub = Hub();
  IBuildMode* buildMode = BuildMode();
  ForEachCell([&](int, Cell& c) {
    if (hub) ListAddOnce(hub->ListOfDestroy, c.NumberInTheMatrix);
    if (buildMode && buildingIcons.size() > 3) ShowSprite(buildMode->OverlayAt(c.NumberInTheMatrix, 0), buildingIcons[3]);
    Hide(c.dripHeap);
    c.demolitionOrdered = true;
  });
  Cleaning();
  DestrouCells();
  PlayFlat("Remove Set");
}

void Building2x2::DeconstructionLayoutUnsetup() {
  ManagerReqest* hub = Hub();
  ForEachCell([&](int, Cell& c) {
    if (hub) ListRemove(hub->ListOfDestroy, c.NumberInTheMatrix);
    c.demolitionOrdered = false;
  });
  Cleaning();
  DestrouCells();
  PlayFlat("Remove Set");
}

void Building2x2::BuildEvent() {
  IRoomServices* s = RoomServices();
  CountBuildersPerk();
  HideObject(dripHeap.get());
  isDone = true;
  ManagerReqest* hub = Hub();
  const int price = Price();
  ForEachCell([&](int i, Cell& c) {
    if (s) s->AddStatistic(RoomStatistic::totalBuildingsBuild, 1);
    c.building = buildingType;
    c.buildingHealse = price;
    if (i < static_cast<int>(floorSprites.size())) {
      Show(c.floor, floorSprites[static_cast<std::size_t>(i)]);
    }
    CheckFacetsOneCell(c);
    if (hub) {
      ListRemove(hub->ListOfBuild, c.NumberInTheMatrix);
      ListAddOnce(hub->BuildingAll, c.NumberInTheMatrix);
    }
  });
  PlaceUnder(Related(0));
}

void Building2x2::DestroyEvent() {
  demolished = true;
  IRoomServices* s = RoomServices();
  if (s) s->AddStatistic(RoomStatistic::totalBuildingDemolished, 1);
  ManagerReqest* hub = Hub();
  CellManager* grid = Grid();
  ForEachCell([&](int, Cell& c) {
    const eng::Vector3 at = c.transform()->position();
    if (VFXDestroyBuilding) eng::Instantiate(VFXDestroyBuilding, at);
    c.building = BuildingType::none;
    c.buildingHealse = 0;
    UnlinkFrom(&c);
    if (hub) {
      ListRemove(hub->BuildingAll, c.NumberInTheMatrix);
      ListRemove(hub->ListOfDestroy, c.NumberInTheMatrix);
    }
    PlainFloor(c);
    c.prescribed = BuildingType::none;
    c.isBuilding2x2Parent = false;
    EnableRenderer(c.SelectionObject.get());
    c.demolitionOrdered = false;
    CheckFacetsOneCell(c);
    RedrawViewOverlay();
    if (grid) {
      grid->grid.CellRemoveIfNotConnect();
      grid->grid.CreatingNumericListOfAllBuilding();
    }
    PlayAt("Dig Complete", at);
  });
}

void Building2x2::CheckAfterLoad() {
  // The record holds the progress but not the price it runs to; without it a
  // room saved under construction could never be finished.
  buildingHealseMax = Price();
  std::array<Cell*, 4> cells{};
  for (int i = 0; i < 4; ++i) cells[static_cast<std::size_t>(i)] = Related(i);
  SortCorners(cells);
  ManagerReqest* hub = Hub();
  for (Cell* c : cells) {
    if (!c) continue;
    Hide(c->dripHeap);
    c->isBuilding2x2Parent = false;
    c->prescribed = buildingType;
    if (isDone) {
      c->building = buildingType;
      if (hub) ListRemove(hub->ListOfBuild, c->NumberInTheMatrix);
    }
  }
  Cell* anchor = cells[0];
  const bool underConstruction = anchor && hub && ListHas(hub->ListOfBuild, anchor->NumberInTheMatrix);
  if (underConstruction) {
    if (buildingHealse > 0) RenderDripHeap();
  } else {
    for (std::size_t i = 0; i < 4 && i < floorSprites.size(); ++i)
      if (Cell* c = cells[i]) {
        Show(c->floor, floorSprites[i]);
      }
    if (Cell* c = cell.get()) CheckFacetsOneCell(*c);
  }
  SetRelatedCells(cells);
  transform()->setPosition(BlockCentre());
  PlaceUnder(Related(0));
  LinkCells();
}

}  // namespace game
