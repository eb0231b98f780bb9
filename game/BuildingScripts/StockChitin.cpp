/*
 * Keeps a chitin stock's piece count, its piece pictures, the colony's chitin counter and the
 * hub's lists in step. Single pieces come and go through AddChitin and TackeChitin, which update
 * all four; plundering repeats the latter. Demolition instead takes the whole remainder off the
 * counter at once. Loading sets the count without touching the colony counter, then redraws,
 * relists and registers the stock with its cell.
 */
#include "game/BuildingScripts/StockChitin.h"

#include <algorithm>

#include "game/BuildingScripts/BuildingWithFood.h"
#include "game/Grid/Cell.h"
#include "game/BuildingScripts/RoomLoad.h"
#include "game/Common/IRoomServices.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"

namespace game {

void StockChitin::CheckList() {
  ManagerReqest* hub = Hub();
  if (!hub || !Listable()) return;
  const CellIndex at = cell->NumberInTheMatrix;
  auto keep = [at](CellList& list, bool in) { in ? ListAddOnce(list, at) : ListRemove(list, at); };
  // A partly filled stock is on both this list and the next: with one piece it can give and still
  // take. Only an empty or a filled one is on a single list.
  keep(hub->ListOfWarehousesChitinFull, chitinCount > 0);
  keep(hub->ListOfWarehousesChitin, chitinCount < kPlaces);
  keep(hub->ListOfWarehousesChitinPriority, chitinCount < kPlaces && prioritet);
}

void StockChitin::RemoveFromAllList() {
  ManagerReqest* hub = Hub();
  Cell* c = cell.get();
  if (!hub || !c) return;
  for (CellList* list : {&hub->BuildingAll, &hub->ListOfWarehousesChitin, &hub->ListOfWarehousesChitinFull,
                         &hub->ListOfWarehousesChitinPriority})
    ListRemove(*list, c->NumberInTheMatrix);
}

void StockChitin::AddChitin() {
  ++chitinCount;
  if (CellManager* grid = Grid()) grid->stock->AddChitin(1);
  RenderChitin();
  CheckList();
}

void StockChitin::TackeChitin() {
  // An empty stock must not lower the colony's counter for a piece it never had.
  if (chitinCount <= 0) return;
  --chitinCount;
  if (CellManager* grid = Grid()) grid->stock->PlunderCitin(1);
  RenderChitin();
  CheckList();
}

void StockChitin::RenderChitin() {
  // A count outside 0..kPlaces leaves the pictures as they were.
  if (chitinCount < 0 || chitinCount > kPlaces) return;
  // Shows the first chitinCount pieces in list order and hides the rest: a count of 2 shows
  // entries 0 and 1.
  for (std::size_t i = 0; i < chitinObj.size(); ++i)
    if (eng::GameObject* piece = chitinObj[i].get()) piece->SetActive(static_cast<int>(i) < chitinCount);
}

// Reorders the piece list by cell position, which changes the pieces RenderChitin shows first. It
// therefore runs before the drawing in BuildEvent and Load.
void StockChitin::GenerateHash(int x, int y) { ShuffleByCell(chitinObj, x, y); }

int StockChitin::PlunderChitin(int count) {
  // Asking for 5 with 3 stored takes 3; a negative request takes none.
  const int taken = std::clamp(count, 0, std::max(chitinCount, 0));
  // Piece by piece, so the colony counter, pictures and lists follow each step.
  for (int i = 0; i < taken; ++i) TackeChitin();
  if (IRoomServices* s = RoomServices()) s->AddStatistic(RoomStatistic::chitinLost, taken);
  return taken;
}

void StockChitin::ChecStruct() {
  RenderChitin();
  CheckList();
}

void StockChitin::BuildEvent() {
  Building::BuildEvent();
  PlayAt("Stock Complete", transform()->position());
  IRoomServices* s = RoomServices();
  if (s) s->AddStatistic(RoomStatistic::chitinStocks, 1);
  if (Cell* c = cell.get()) GenerateHash(c->NumberInTheMatrix.x, c->NumberInTheMatrix.y);
  RenderChitin();
  CheckList();
  if (s) {
    s->CheckMaxFood();
    s->AddButtonWorkshopBuilding();
    s->AddChitinPanel();
    if (const Cell* c = cell.get()) s->AddPriority(c->NumberInTheMatrix, buildingType);
  }
}

void StockChitin::DestroyEvent() {
  Building::DestroyEvent();
  IRoomServices* s = RoomServices();
  if (s) {
    s->AddStatistic(RoomStatistic::chitinStocksDemolished, 1);
    // The loss is counted here from the full remainder. Emptying the stock through PlunderChitin
    // as well would count it twice.
    s->AddStatistic(RoomStatistic::chitinLost, chitinCount);
  }
  prioritet = false;
  if (s) s->CheckMaxFood();
  if (CellManager* grid = Grid(); grid && chitinCount > 0) grid->stock->PlunderCitin(chitinCount);
  for (auto& piece : chitinObj)
    if (eng::GameObject* go = piece.get()) go->SetActive(false);
  chitinCount = 0;
  CheckList();
  // Must come after CheckList, which lists an empty stock as one with room.
  RemoveFromAllList();
  eng::Destroy(gameObject());
}

void StockChitin::CheckAfterLoad() {
  Building::CheckAfterLoad();
  if (Cell* c = cell.get()) c->stockChitin = this;
}

DB::StockChitinDB StockChitin::Record() const {
  DB::StockChitinDB r;
  r.prioritet = prioritet;
  r.chitinCount = chitinCount;
  r.chitinMax = chitinMax;
  return r;
}

std::string StockChitin::Save() { return eng::json::Write(Record()); }

void StockChitin::Load(const std::string& file) {
  DB::StockChitinDB r;
  // Throws on a refused record, so nothing below runs and the room keeps its state.
  ReadRoomRecord("StockChitin", cell.get(), file, r);
  if (Cell* c = cell.get()) GenerateHash(c->NumberInTheMatrix.x, c->NumberInTheMatrix.y);
  chitinCount = r.chitinCount;
  chitinMax = r.chitinMax;
  prioritet = r.prioritet;
  // The record carries no health, so it comes from the cell.
  if (Cell* c = cell.get()) buildingHealse = c->buildingHealse;
  RenderChitin();
  CheckList();
  CheckAfterLoad();
}

}  // namespace game
