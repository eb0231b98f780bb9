/*
 * Builds simple rooms and queens for the grid to work with. PlaceholderRooms::ApplayCondition
 * turns a cell's building into a PlaceholderRoom and links it into the cell; the room then uses
 * the type, cell and hub given there to enter and leave the hub's lists. Those fields must
 * therefore be set before CheckList or RemoveFromAllList runs. The queen template is only a
 * recipe, whose function fills in the queen object it is given.
 */
#include "game/Dungeon/StandIns.h"

#include <algorithm>

#include "game/BuildingScripts/Cell.h"
#include "game/Dungeon/CellLook.h"
#include "game/Dungeon/DungeonFacets.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Utils/Rand.h"

namespace game {

namespace {

const char* KindName(BuildingType t) {
  switch (t) {
    case BuildingType::workshop: return "workshop";
    case BuildingType::barracks: return "barracks";
    case BuildingType::tankBarrack: return "tankBarrack";
    case BuildingType::stockScales: return "stockScales";
    case BuildingType::stockFood: return "stockFood";
    case BuildingType::queenRoomEggs: return "queenRoomEggs";
    case BuildingType::queenRoomFoodEggs: return "queenRoomFoodEggs";
    default: return "none";
  }
}

// The hub lists a room of each kind is filed in.
std::vector<CellList ManagerReqest::*> ListsOf(BuildingType t) {
  using M = ManagerReqest;
  // Member pointers let CheckList and RemoveFromAllList share one table. A food-and-eggs room
  // belongs to two lists, once among the warehouses and once among the queen rooms.
  switch (t) {
    case BuildingType::stockFood: return {&M::ListOfWarehouses};
    case BuildingType::queenRoomFoodEggs: return {&M::ListOfWarehouses, &M::ListOfQueenRoom};
    case BuildingType::queenRoomEggs: return {&M::ListOfQueenRoom};
    case BuildingType::barracks: return {&M::ListOfBarracks, &M::ListOfBarracksEmpty};
    case BuildingType::tankBarrack: return {&M::ListOfTankBarrack, &M::ListOfTankBarrackEmpty};
    case BuildingType::stockScales: return {&M::ListOfWarehousesChitin};
    case BuildingType::workshop: return {&M::ListOfWorkshop};
    default: return {};
  }
}

}  // namespace

void PlaceholderRoom::CheckList() {
  ManagerReqest* h = hub ? hub.get() : ManagerReqest::instance.get();
  if (!h) return;
  for (auto list : ListsOf(type)) ListAddOnce(h->*list, cell);
}

void PlaceholderRoom::RemoveFromAllList() {
  ManagerReqest* h = hub ? hub.get() : ManagerReqest::instance.get();
  if (!h) return;
  // Goes by the present type: if a queenRoomFoodEggs room became queenRoomEggs after CheckList,
  // only ListOfQueenRoom would be cleared and ListOfWarehouses would keep the cell.
  for (auto list : ListsOf(type)) ListRemove(h->*list, cell);
}

void PlaceholderRoom::SetupFloorSprite() {
  floorSet = true;
  if (Cell* c = GetComponentInParent<Cell>())
    if (CellLook* look = c->GetComponent<CellLook>()) {
      look->floor.Show(std::string("room/") + KindName(type) + "/floor");
      look->Touch();
    }
}

int PlaceholderRoom::AddFood(int count, int type_) {
  // With 50 of 60 stored, a count of 20 is cut to 10. An infinite room takes any positive count,
  // so food can pass maxFood_; the inner max keeps clamp's upper bound from falling below 0 if
  // infinity is turned off afterwards.
  const int accepted = infinity ? std::max(count, 0) : std::clamp(count, 0, std::max(maxFood_ - food, 0));
  food += accepted;
  foodType = type_;
  return accepted;
}

IStartRoom* PlaceholderRooms::ApplayCondition(Cell& cell, IDungeonFog* fog) {
  if (cell.condition == CellCondition::open) {
    if (CellLook* look = cell.GetComponent<CellLook>()) {
      const DungeonFacets* f = facets.get();
      const int r = Utils::Rand::RandomFull(0, 2);
      if (f && r < static_cast<int>(f->floor.size())) look->floor.Show(f->floor[static_cast<std::size_t>(r)]);
      look->outlineSprite.Hide();
      look->Touch();
    }
    if (fog) fog->Open(cell.transform()->position(), cell.NumberInTheMatrix);
  }
  const BuildingType t = cell.building;
  if (!IsRoomKind(t)) return nullptr;
  auto* go = eng::GameObject::Create(std::string("room ") + KindName(t));
  go->transform()->setPosition(cell.transform()->position());
  auto* room = go->AddComponent<PlaceholderRoom>();
  room->type = t;
  room->cell = cell.NumberInTheMatrix;
  room->hub = cell.Hub();
  room->buildingHealseMax_ = tuning.buildingHealseMax;
  room->sprite = std::string("room/") + KindName(t);
  // Other kinds keep a maxFood_ of 0, so AddFood takes nothing there unless the room is infinite.
  if (t == BuildingType::stockFood) room->maxFood_ = tuning.stockFoodMaxFood;
  if (t == BuildingType::queenRoomFoodEggs) room->maxFood_ = tuning.queenRoomMaxFood;
  switch (t) {
    case BuildingType::barracks: cell.barracks = room; break;
    case BuildingType::tankBarrack: cell.tankBarrack = room; break;
    case BuildingType::workshop: cell.workshop = room; break;
    case BuildingType::stockFood: cell.stock = room; break;
    case BuildingType::stockScales: cell.stockChitin = room; break;
    // A queen room is linked twice: under queenRoom whatever its kind, and under the link of its
    // own kind.
    case BuildingType::queenRoomEggs:
      cell.queenRoom = room;
      cell.queenRoomEggs = room;
      break;
    case BuildingType::queenRoomFoodEggs:
      cell.queenRoom = room;
      cell.queenRoomFoodEggs = room;
      break;
    default: break;
  }
  cell.building1x1 = room;
  return room;
}

IStartRoom* PlaceholderRooms::FoodRoomOf(const Cell& cell) {
  if (auto* q = dynamic_cast<IStartRoom*>(cell.queenRoom.get())) return q;
  return dynamic_cast<IStartRoom*>(cell.stock.get());
}

eng::ObjectTemplate PlaceholderQueenTemplate(AntSubType kind) {
  const std::string name = kind == AntSubType::QueenOfFields   ? "queenOfFields"
                           : kind == AntSubType::SkirmishQueen ? "skirmishQueen"
                                                               : "universalQueen";
  // The lambda copies kind and name because it can run after this function has returned.
  return {name, [kind, name](eng::GameObject& go) {
            auto* q = go.AddComponent<PlaceholderQueen>();
            q->kind = kind;
            q->sprite = "ant/" + name;
          }};
}

}  // namespace game
