/*
 * Keeps a food stock's stored pieces, its reservations and the hub's lists in step. Whatever
 * changes the amounts has to be followed by CheckList, which works out list membership afresh from
 * quantity, quantityBusy and quantityBusyToTake. Building and demolishing also report to the room
 * services, which may be absent. Load checks a whole record before it touches the room, then
 * redraws, relists and registers the stock with its cell.
 */
#include "game/BuildingScripts/Stock.h"

#include <algorithm>

#include "engine/services/Log.h"
#include "game/Grid/Cell.h"
#include "game/BuildingScripts/RoomLoad.h"
#include "game/Common/IRoomServices.h"
#include "game/Grid/CellManager.h"
#include "game/DataBank/DataSet.h"
#include "game/Manager/ManagerReqest.h"

namespace game {

void Stock::CheckList() {
  ManagerReqest* hub = Hub();
  if (!hub || !Listable()) return;
  const CellIndex at = cell->NumberInTheMatrix;
  // Adds or removes as the condition says, so repeated calls neither duplicate the cell nor leave
  // it on a list it no longer belongs to.
  auto keep = [at](CellList& list, bool in) { in ? ListAddOnce(list, at) : ListRemove(list, at); };
  // Claimed food does not count: with 10 pieces stored and 10 claimed, the cell leaves this list
  // although the food still lies here.
  keep(hub->ListOfWarehousesFull, quantity - quantityBusyToTake > 0);
  // Reserved room counts as used. With 8 per bunch and 4 bunches, 30 stored and 2 reserved reach
  // 32, so the stock is full.
  const bool full = quantity + quantityBusy >= quantityInBunch * maxBunch;
  keep(hub->ListOfWarehouses, !full);
  keep(hub->ListOfWarehousesPriority, !full && prioritet);
}

void Stock::RemoveFromAllList() {
  ManagerReqest* hub = Hub();
  Cell* c = cell.get();
  if (!hub || !c) return;
  for (CellList* list : {&hub->BuildingAll, &hub->ListOfWarehouses, &hub->ListOfWarehousesFull,
                         &hub->ListOfWarehousesPriority})
    ListRemove(*list, c->NumberInTheMatrix);
}

void Stock::BuildEvent() {
  Building::BuildEvent();
  InitPiceMatrix();
  PlayAt("Stock Complete", transform()->position());
  IRoomServices* s = RoomServices();
  if (s) s->AddStatistic(RoomStatistic::foodStocks, 1);
  ChecStruct();
  CheckList();
  if (s) s->CheckMaxFood();
  if (const Cell* c = cell.get(); s && c) s->AddPriority(c->NumberInTheMatrix, BuildingType::stockFood);
}

void Stock::DestroyEvent() {
  Building::DestroyEvent();
  IRoomServices* s = RoomServices();
  if (s) {
    s->AddStatistic(RoomStatistic::foodStocksDemolished, 1);
    // Must read quantity before it is cleared below, as must the PlunderFood call.
    s->AddStatistic(RoomStatistic::foodLost, quantity);
  }
  prioritet = false;
  if (s) s->CheckMaxFood();
  if (CellManager* grid = Grid(); grid && quantity > 0) grid->stock->PlunderFood(quantity);
  quantity = 0;
  // Reservations still held by carriers release against nothing.
  quantityBusy = 0;
  quantityBusyToTake = 0;
  ChecStruct();
  CheckList();
  // Has to follow CheckList, which sees an empty stock with room left and may list the cell again.
  RemoveFromAllList();
  eng::Destroy(gameObject());
}

void Stock::CheckAfterLoad() {
  Building::CheckAfterLoad();
  if (Cell* c = cell.get()) c->stock = this;
}

std::pair<int, int> Stock::PickUpFood(int count) {
  // Hands out at most what is stored but lowers nothing: asking for 8 with 5 stored gives 5, every
  // time. The inner max keeps the upper bound from falling below 0, which std::clamp does not
  // allow.
  if (infinity) return {std::clamp(count, 0, std::max(quantity, 0)), 0};
  return BuildingWithFood::PickUpFood(count);
}

DB::StockDB Stock::Record() const {
  DB::StockDB r;
  r.quantity = quantity;
  std::vector<int>* piles[kBunches] = {&r.tupeEatBunch1, &r.tupeEatBunch2, &r.tupeEatBunch3, &r.tupeEatBunch4};
  // With fewer than four bunches the remaining lists stay empty in the record.
  for (std::size_t i = 0; i < kBunches && i < bunches.size(); ++i) *piles[i] = bunches[i].typeEatBunch;
  r.prioritet = prioritet;
  r.quantityBusy = quantityBusy;
  return r;
}

std::string Stock::Save() { return eng::json::Write(Record()); }

void Stock::Load(const std::string& file) {
  DB::StockDB r;
  ReadRoomRecord("Stock", cell.get(), file, r);
  const std::vector<int>* piles[kBunches] = {&r.tupeEatBunch1, &r.tupeEatBunch2, &r.tupeEatBunch3,
                                             &r.tupeEatBunch4};
  std::vector<Bunch> loaded;
  for (int i = 0; i < kBunches; ++i) {
    const std::vector<int>& kinds = *piles[i];
    if (static_cast<int>(kinds.size()) > FoodKinds())
      FailRoomLoad("Stock", cell.get(),
                   "tupeEatBunch" + std::to_string(i + 1) + " holds " + std::to_string(kinds.size()) +
                       " food kinds, the level has " + std::to_string(FoodKinds()));
    Bunch b = NewBunch();
    // A record with fewer kinds than the level fills the first entries; the rest stay as NewBunch
    // made them.
    std::copy(kinds.begin(), kinds.end(), b.typeEatBunch.begin());
    loaded.push_back(std::move(b));
  }
  // Checked before anything changes, so a refused record leaves the room as it was.
  if (!BunchesHold(loaded, r.quantity, quantityInBunch))
    FailRoomLoad("Stock", cell.get(),
                 "the bunches do not hold the " + std::to_string(r.quantity) + " stored pieces in order");

  if (Cell* c = cell.get()) GenerateHash(c->NumberInTheMatrix.x, c->NumberInTheMatrix.y);
  bunches = std::move(loaded);
  quantity = r.quantity;
  prioritet = r.prioritet;
  quantityBusy = r.quantityBusy;
  // Claims on stored food are not in the record, so they start at none, unlike quantityBusy.
  quantityBusyToTake = 0;
  // The health is not in the record either; the cell's value is taken.
  if (Cell* c = cell.get()) buildingHealse = c->buildingHealse;
  ChecStruct();
  CheckList();
  CheckAfterLoad();
}

}  // namespace game
