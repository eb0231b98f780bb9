#include "game/BuildingScripts/Workshop.h"

#include <algorithm>

#include "game/BuildingScripts/RoomLoad.h"
#include "game/BuildingScripts/RoomView.h"
#include "game/Common/IRoomServices.h"
#include "game/Grid/Cell.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"

namespace game {

namespace {
std::string Index(CellIndex c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }
}  // namespace

void Workshop::AddPieces(const std::vector<std::string>& pieceSprites, const std::string& bigSprite) {
  for (int i = 0; i < kPieces; ++i) {
    eng::GameObject* go = CreateSpriteObject("Chitin" + std::to_string(i), transform(), 4);
    // The four pieces lie in a small square around the room's middle.
    go->transform()->setLocalPosition({i % 2 == 0 ? -0.08f : 0.08f, i < 2 ? 0.06f : -0.06f, 0});
    if (static_cast<std::size_t>(i) < pieceSprites.size()) SetSprite(go, pieceSprites[static_cast<std::size_t>(i)]);
    chitinObj[static_cast<std::size_t>(i)] = go;
  }
  bigChitin = CreateSpriteObject("BigChitin", transform(), 4);
  if (!bigSprite.empty()) SetSprite(bigChitin.get(), bigSprite);
  chitinParticl = CreateSpriteObject("ChitinParticl", transform(), 6);
}

ManagerReqest* Workshop::HubOfGrid() const { return Hub(); }

void Workshop::CheckList() {
  ManagerReqest* hub = Hub();
  Cell* anchor = AnchorCell();
  if (!hub || !anchor || !Listable()) return;
  const CellIndex at = anchor->NumberInTheMatrix;
  isDone && !doRecycle ? ListAddOnce(hub->ListOfWorkshop, at) : ListRemove(hub->ListOfWorkshop, at);
  chitin == kPieces && !doRecycle ? ListAddOnce(hub->ListOfWorkshopDeathWorker, at)
                                  : ListRemove(hub->ListOfWorkshopDeathWorker, at);
  // A planned workshop takes no chitin, so it offers no slot yet.
  if (isDone) ForEachCell([hub](int, Cell& c) { ListAddOnce(hub->totalWorkshopSlots, c.NumberInTheMatrix); });
}

void Workshop::RemoveFromAllList() {
  Building2x2::RemoveFromAllList();
  ManagerReqest* hub = Hub();
  if (!hub) return;
  ForEachCell([hub](int, Cell& c) {
    ListRemove(hub->ListOfWorkshop, c.NumberInTheMatrix);
    ListRemove(hub->totalWorkshopSlots, c.NumberInTheMatrix);
  });
  if (Cell* anchor = AnchorCell()) ListRemove(hub->ListOfWorkshopDeathWorker, anchor->NumberInTheMatrix);
}

void Workshop::LinkCells() {
  ForEachCell([this](int, Cell& c) {
    c.workshop = this;
    c.building2x2 = this;
  });
}

bool Workshop::ConstructionLayoutSetup(eng::Vector3 touchWorldPoint) {
  if (!Building2x2::ConstructionLayoutSetup(touchWorldPoint)) return false;
  LinkCells();
  PlayFlat("Workshop Set");
  return true;
}

void Workshop::ConstructionLayoutUnsetup() {
  Building2x2::ConstructionLayoutUnsetup();
  PlayFlat("Workshop Set");
}

void Workshop::CheckAfterLoad() {
  Building2x2::CheckAfterLoad();
  LinkCells();
}

void Workshop::BuildEvent() {
  Building2x2::BuildEvent();
  IRoomServices* s = RoomServices();
  if (s) s->AddStatistic(RoomStatistic::workshops, 1);
  PlayAt("Workshop Complete", transform()->position());
  ManagerReqest* hub = Hub();
  if (hub)
    if (Cell* anchor = AnchorCell()) ListAddOnce(hub->ListOfWorkshop, anchor->NumberInTheMatrix);
  if (s) s->AddButtonImpruvmentPanel(true);
  if (hub) ForEachCell([hub](int, Cell& c) { ListAddOnce(hub->totalWorkshopSlots, c.NumberInTheMatrix); });
}

void Workshop::DestroyEvent() {
  ManagerReqest* hub = Hub();
  const Cell* anchor = AnchorCell();
  const CellIndex at = anchor ? anchor->NumberInTheMatrix : CellIndex{};
  CellList cells;
  ForEachCell([&cells](int, Cell& c) { cells.push_back(c.NumberInTheMatrix); });
  Building2x2::DestroyEvent();
  IRoomServices* s = RoomServices();
  if (s) s->AddStatistic(RoomStatistic::workshopsDemolished, 1);
  if (chitin > 0) {
    // The delivered pieces are thrown away; the builders fetch them again.
    // Other releases of the same promises may have come first, so the count
    // stops at none.
    if (IImprovementWork* imp = ServiceOf(hub, &LevelServices::improvementWork)) {
      int& promised = imp->CertificateChitin();
      promised = std::max(0, promised - chitin);
    }
    chitin = 0;
  }
  if (hub) {
    for (CellIndex c : cells) {
      ListRemove(hub->totalWorkshopSlots, c);
      ListRemove(hub->ListOfWorkshop, c);
      ListRemove(hub->BuildingAll, c);
    }
    ListRemove(hub->ListOfWorkshopDeathWorker, at);
  }
  RemoveFromAllList();
  RemoveObjectParent();
  eng::Destroy(gameObject());
}

void Workshop::ShowPieces() {
  for (int i = 0; i < kPieces; ++i) {
    eng::GameObject* go = chitinObj[static_cast<std::size_t>(i)].get();
    if (go) go->SetActive(i < chitin);
  }
}

void Workshop::Effect(bool on) {
  particlePlaying = on;
  if (eng::GameObject* fx = chitinParticl.get()) fx->SetActive(on);
}

bool Workshop::AddChitin() {
  if (chitin >= kPieces) return false;
  if (eng::GameObject* go = chitinObj[static_cast<std::size_t>(chitin)].get()) go->SetActive(true);
  ++chitin;
  CheckList();
  return true;
}

void Workshop::StartRecycleScale() {
  doRecycle = true;
  recycle = recycledChitinMax;
  CheckList();
  Effect(true);
}

bool Workshop::RecycleScale() {
  if (recycle <= 0) {
    Effect(false);
    HideObject(bigChitin.get());
    chitin = 0;
    ShowPieces();
    doRecycle = false;
    CheckList();
    return false;
  }
  if (recycle < valueRecicleToRenderBigChitin) {
    for (auto& piece : chitinObj) HideObject(piece.get());
    if (eng::GameObject* big = bigChitin.get()) big->SetActive(true);
    PlayAt("Chitin Complete", transform()->position());
  }
  SendRecycleScale();
  return true;
}

void Workshop::DeathWorker() {
  Effect(false);
  doRecycle = false;
  if (ManagerReqest* hub = Hub())
    if (Cell* anchor = AnchorCell()) ListAddOnce(hub->ListOfWorkshopDeathWorker, anchor->NumberInTheMatrix);
  CheckList();
}

void Workshop::RemoveObjectParent() {
  HideObject(bigChitin.get());
  Effect(false);
}

bool Workshop::BigChitinShown() const {
  const eng::GameObject* big = bigChitin.get();
  return big && big->activeSelf();
}

eng::Vector3 Workshop::FirstPiecePosition() const {
  const eng::GameObject* first = chitinObj[0].get();
  return first ? first->transform()->position() : transform()->position();
}

DB::WorkshopDB Workshop::Record() const {
  DB::WorkshopDB r;
  r.buildingHealse = buildingHealse;
  for (int i = 0; i < 4; ++i) {
    const Cell* c = Related(i);
    r.relatedCells.push_back(c ? c->NumberInTheMatrix : CellIndex{});
  }
  r.isDone = isDone;
  r.recycle = recycle;
  r.doRecycle = doRecycle;
  r.chitin = chitin;
  r.bigChitinSprite = BigChitinShown();
  return r;
}

std::string Workshop::Save() { return eng::json::Write(Record()); }

void Workshop::Load(const std::string& file) {
  const char* room = kSaveName;
  DB::WorkshopDB r;
  ReadRoomRecord(room, cell.get(), file, r);
  CellManager* grid = Grid();
  if (!grid) FailRoomLoad(room, cell.get(), "no grid to find its cells in");
  std::array<Cell*, 4> cells{};
  for (std::size_t i = 0; i < 4; ++i) {
    const CellIndex at = r.relatedCells[i];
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
  recycle = r.recycle;
  doRecycle = r.doRecycle;
  chitin = r.chitin;
  isDone = r.isDone;
  buildingHealse = r.buildingHealse;
  CheckAfterLoad();
  CheckList();
  Effect(doRecycle);
  if (r.bigChitinSprite) {
    for (auto& piece : chitinObj) HideObject(piece.get());
    if (eng::GameObject* big = bigChitin.get()) big->SetActive(true);
  } else {
    HideObject(bigChitin.get());
    ShowPieces();
  }
}

}  // namespace game
