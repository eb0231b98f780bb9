/*
 * Runs the workshop's cycle of filling, crafting and emptying, and mirrors it in the hub's lists
 * and in the visible piece objects. Deliveries raise the piece count to four, starting the work
 * sets a step counter, and each further call uses up one step until the last one empties the room.
 * The piece count and the crafting flag decide the list entries, so methods that change them call
 * CheckList afterwards. Loading restores the same fields first and then derives lists, effect and
 * visible objects from them.
 */
#include "game/BuildingScripts/Workshop.h"

#include <algorithm>

#include "game/BuildingScripts/RoomLoad.h"
#include "game/BuildingScripts/RoomView.h"
#include "game/Common/IRoomServices.h"
#include "game/Grid/Cell.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"

namespace game {

// Piece 0 goes upper left, 1 upper right, 2 lower left and 3 lower right. With fewer than four
// sprite names the remaining pieces are still created, just without a sprite being set here.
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
  // A crafting workshop leaves both anchor lists, because doRecycle blocks either condition.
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

void Workshop::LinkAsKind(Cell& c) { c.workshop = this; }

void Workshop::BuildEvent() {
  Building2x2::BuildEvent();
  IRoomServices* s = RoomServices();
  if (s) s->AddStatistic(RoomStatistic::workshops, 1);
  PlayAt("Workshop Complete", transform()->position());
  ManagerReqest* hub = Hub();
  if (hub)
    if (Cell* anchor = AnchorCell()) ListAddOnce(hub->ListOfWorkshop, anchor->NumberInTheMatrix);
  if (s) s->AddButtonImpruvmentPanel(true);
  // CheckList adds the same entries; ListAddOnce keeps the repeat from counting a slot twice.
  if (hub) ForEachCell([hub](int, Cell& c) { ListAddOnce(hub->totalWorkshopSlots, c.NumberInTheMatrix); });
}

// The cell indices are copied before the base class tears the room down, so the list removal
// further below does not depend on the cells still being linked.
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
      // With 6 promised and 4 delivered, 2 remain; with 3 promised and 4 delivered the result is
      // 0, not -1.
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

// The first `chitin` objects are shown: a count of 2 shows pieces 0 and 1 and hides 2 and 3.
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

// The count before the increment is the index of the next piece: with 2 delivered, object 2
// appears and the count becomes 3. A full workshop returns false and changes nothing.
bool Workshop::AddChitin() {
  if (chitin >= kPieces) return false;
  if (eng::GameObject* go = chitinObj[static_cast<std::size_t>(chitin)].get()) go->SetActive(true);
  ++chitin;
  CheckList();
  return true;
}

// The step counter restarts from its maximum, so work taken over after a builder's death begins
// anew.
void Workshop::StartRecycleScale() {
  doRecycle = true;
  recycle = recycledChitinMax;
  CheckList();
  Effect(true);
}

// Returns true while work goes on and false on the call that finishes it. With 5 steps and a
// threshold of 3, the first three calls bring the counter to 2, the fourth and fifth show the
// bundle and bring it to 0, and the sixth clears the room and returns false.
bool Workshop::RecycleScale() {
  if (recycle <= 0) {
    Effect(false);
    HideObject(bigChitin.get());
    chitin = 0;
    ShowPieces();
    doRecycle = false;
    // Runs after the count and the flag are reset, so the emptied workshop is offered for
    // deliveries again.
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

// The pieces stay where they are. The flag is cleared before CheckList, which would otherwise take
// the workshop out of the list again.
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
  r.relatedCells = RelatedIndices();
  r.isDone = isDone;
  r.recycle = recycle;
  r.doRecycle = doRecycle;
  r.chitin = chitin;
  r.bigChitinSprite = BigChitinShown();
  return r;
}

std::string Workshop::Save() { return eng::json::Write(Record()); }

// Reading and cell linking come before any assignment, so a refusal changes nothing. CheckList and
// the effect follow because they use the restored values.
void Workshop::Load(const std::string& file) {
  const char* room = kSaveName;
  DB::WorkshopDB r;
  ReadRoomRecord(room, cell.get(), file, r);
  LoadRelatedCells(room, r.relatedCells);
  recycle = r.recycle;
  doRecycle = r.doRecycle;
  chitin = r.chitin;
  isDone = r.isDone;
  buildingHealse = r.buildingHealse;
  CheckAfterLoad();
  CheckList();
  Effect(doRecycle);
  // The bundle and the loose pieces are alternatives: a saved bundle hides all four pieces
  // whatever the count says.
  if (r.bigChitinSprite) {
    for (auto& piece : chitinObj) HideObject(piece.get());
    if (eng::GameObject* big = bigChitin.get()) big->SetActive(true);
  } else {
    HideObject(bigChitin.get());
    ShowPieces();
  }
}

}  // namespace game
