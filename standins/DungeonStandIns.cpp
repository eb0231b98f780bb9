#include "standins/DungeonStandIns.h"

#include "standins/AntStandIns.h"

#include "engine/render/Renderer.h"
#include "game/Grid/Cell.h"
#include "game/BuildingScripts/RoomView.h"
#include "game/Dungeon/RoomGroups.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"

namespace game {

void QueenRoomStandIn::CheckList() {
  ManagerReqest* hub = Hub();
  if (!hub || !Listable()) return;
  const CellIndex at = cell->NumberInTheMatrix;
  ListAddOnce(hub->ListOfQueenRoom, at);
  if (buildingType == BuildingType::queenRoomFoodEggs) {
    const bool full = quantity + quantityBusy >= maxFood;
    full ? ListRemove(hub->ListOfWarehouses, at) : ListAddOnce(hub->ListOfWarehouses, at);
    quantity - quantityBusyToTake > 0 ? ListAddOnce(hub->ListOfWarehousesFull, at)
                                      : ListRemove(hub->ListOfWarehousesFull, at);
  }
}

void QueenRoomStandIn::RemoveFromAllList() {
  ManagerReqest* hub = Hub();
  Cell* c = cell.get();
  if (!hub || !c) return;
  for (CellList* list : {&hub->BuildingAll, &hub->ListOfQueenRoom, &hub->ListOfQueenRoomWhithEggs,
                         &hub->ListOfWarehouses, &hub->ListOfWarehousesFull})
    ListRemove(*list, c->NumberInTheMatrix);
}

void QueenRoomStandIn::CheckAfterLoad() {
  Building::CheckAfterLoad();
  if (Cell* c = cell.get()) c->queenRoom = this;
}

void RoomGroupServices::UpdateLimit(AntSubType kind, int limit) {
  if (kind == AntSubType::Attacker) attackerLimit = limit;
  if (kind == AntSubType::Tank) tankLimit = limit;
  const CellManager* cm = cellManager.get();
  const ManagerReqest* hub = cm ? cm->managerReqest.get() : nullptr;
  if (IAntCountersPanel* panel = hub ? hub->antCountersPanel.get() : nullptr) panel->UpdateLimit(kind, limit);
}

bool QueenRoomStandIn::ValidDropEggs() const {
  const ManagerReqest* h = managerReqest.get();
  const Cell* c = cell.get();
  return h && c && StartEggsAt(*h, c->NumberInTheMatrix) < eggPlaces;
}

void QueenRoomStandIn::AddEggs(eng::Ref<eng::GameObject> ant) {
  ManagerReqest* h = managerReqest.get();
  const Cell* c = cell.get();
  const IAntTemplates* templates = h ? h->services.antTemplates.get() : nullptr;
  if (!c || !templates || !ant) return;
  LayStartEggAt(*h, c->NumberInTheMatrix, templates->KindOf(ant.get()), eggPlaces);
}

eng::ObjectTemplate QueenRoomTemplate(BuildingType kind, const QueenRoomTuning& t, const FoodPileSprites& piles) {
  const bool food = kind == BuildingType::queenRoomFoodEggs;
  return {food ? "QueenRoomFoodEggs" : "QueenRoomEggs", [kind, t, piles, food](eng::GameObject& go) {
            auto* room = go.AddComponent<QueenRoomStandIn>();
            room->buildingType = kind;
            room->buildingHealseMax = t.buildingHealseMax;
            room->floorSprites = t.floorSprites;
            room->pileSprites = piles;
            room->maxFood = food ? t.maxFood : 0;
            room->quantityInBunch = t.quantityInBunch;
            room->maxBunch = food ? t.maxBunch : 0;
            for (int i = 0; i < room->maxBunch; ++i)
              room->bunch.push_back(CreateSpriteObject("Bunch" + std::to_string(i), go.transform()));
          }};
}

eng::ObjectTemplate QueenTemplate(AntSubType kind, ManagerReqest* hub) {
  const std::string name = kind == AntSubType::QueenOfFields   ? "queenOfFields"
                           : kind == AntSubType::SkirmishQueen ? "skirmishQueen"
                                                               : "universalQueen";
  return {name, [kind, name, link = eng::Ref<ManagerReqest>(hub)](eng::GameObject& go) {
            auto* q = go.AddComponent<QueenStandIn>();
            q->kind = kind;
            q->hub = link;
            q->sprite = "ant/" + name;
          }};
}

void QueenStandIn::Start() {
  auto* r = GetComponent<eng::SpriteRenderer>();
  if (!r) r = gameObject()->AddComponent<eng::SpriteRenderer>();
  r->setSprite(sprite);
  r->sortingOrder = 40;
}

void RoomGroupServices::CheckMaxFood() {
  if (CellManager* cm = cellManager.get()) RoomGroups::CheckMaxFood(*cm);
}

}  // namespace game
