#include "game/BuildingScripts/RoomTuning.h"

#include "engine/services/AtomicFile.h"
#include "engine/services/Log.h"
#include "game/BuildingScripts/Barracks.h"
#include "game/Grid/Cell.h"
#include "game/BuildingScripts/RoomView.h"
#include "game/BuildingScripts/Stock.h"
#include "game/BuildingScripts/StockChitin.h"
#include "game/BuildingScripts/TankBarrack.h"
#include "game/Common/RecordRead.h"
#include "game/Utils/Assets.h"

namespace game {

bool RoomTuning::Validate(std::string& err) const {
  const StockTuning& s = stockFood;
  if (s.quantityInBunch < 1) {
    err = "stockFood.quantityInBunch must be 1 or more";
    return false;
  }
  if (s.maxBunch != Stock::kBunches) {
    err = "stockFood.maxBunch must be " + std::to_string(Stock::kBunches) + ", as its save record holds";
    return false;
  }
  if (s.maxFood != s.quantityInBunch * s.maxBunch) {
    err = "stockFood.maxFood must equal quantityInBunch x maxBunch, or deliveries and the stock lists disagree";
    return false;
  }
  if (stockScales.chitinMax < 0 || stockScales.chitinMax > StockChitin::kPlaces) {
    err = "stockScales.chitinMax must lie in 0.." + std::to_string(StockChitin::kPlaces);
    return false;
  }
  const std::size_t kinds = foodPiles.piceMedium.size();
  if (kinds == 0 || foodPiles.piceBig.size() != kinds || foodPiles.piceBig2.size() != kinds) {
    err = "foodPiles needs a medium, a big and a second big pile per food kind";
    return false;
  }
  return true;
}

std::string RoomTuningPath() { return AssetPath("tuning/rooms.json"); }

bool LoadRoomTuning(const std::string& path, RoomTuning& out) {
  std::string text, why;
  if (!eng::ReadWholeFile(path, text, eng::ReadLimit::kTuning, &why)) {
    eng::Log::Error("Room tuning: cannot read " + path + ": " + why);
    return false;
  }
  if (!DataBank::ReadRecord(text, out, &why)) {
    eng::Log::Error("Room tuning " + path + ": " + why);
    return false;
  }
  return true;
}

namespace {

void ApplyLook(Building& room, const RoomKindTuning& t, eng::GameObject& go) {
  room.buildingHealseMax = t.buildingHealseMax;
  room.floorSprites = t.floorSprites;
  room.dripHeapSprites = t.dripHeapSprites;
  room.buildingIcons = t.buildingIcons;
  room.dripHeap = CreateSpriteObject("DripHeap", go.transform());
  room.VFXDestroyBuilding = {"VFXDestroyBuilding", [](eng::GameObject& fx) { eng::Destroy(&fx, 1.0f); }};
}

}  // namespace

RoomTemplates MakeRoomTemplates(const RoomTuning& tuning) {
  RoomTemplates t;
  t.stockObject = {"Stock", [tuning](eng::GameObject& go) {
                     auto* room = go.AddComponent<Stock>();
                     ApplyLook(*room, tuning.stockFood, go);
                     room->maxFood = tuning.stockFood.maxFood;
                     room->quantityInBunch = tuning.stockFood.quantityInBunch;
                     room->maxBunch = tuning.stockFood.maxBunch;
                     room->infinity = tuning.stockFood.infinity;
                     room->pileSprites = tuning.foodPiles;
                     for (int i = 0; i < tuning.stockFood.maxBunch; ++i)
                       room->bunch.push_back(CreateSpriteObject("Bunch" + std::to_string(i), go.transform()));
                   }};
  t.stockChitinObject = {"StockScales", [tuning](eng::GameObject& go) {
                           auto* room = go.AddComponent<StockChitin>();
                           ApplyLook(*room, tuning.stockScales, go);
                           room->chitinMax = tuning.stockScales.chitinMax;
                           for (int i = 0; i < StockChitin::kPlaces; ++i)
                             room->chitinObj.push_back(CreateSpriteObject("Chitin" + std::to_string(i), go.transform()));
                         }};
  t.barracksObject = {"Barracks", [tuning](eng::GameObject& go) {
                        ApplyLook(*go.AddComponent<Barracks>(), tuning.barracks, go);
                      }};
  t.tankBarrackObject = {"TankBarrack", [tuning](eng::GameObject& go) {
                           ApplyLook(*go.AddComponent<TankBarrack>(), tuning.tankBarrack, go);
                         }};
  return t;
}

void GiveRoomTemplates(Cell& cell, const RoomTemplates& templates) {
  cell.stockObject = templates.stockObject;
  cell.stockChitinObject = templates.stockChitinObject;
  cell.barracksObject = templates.barracksObject;
  cell.tankBarrackObject = templates.tankBarrackObject;
}

}  // namespace game
