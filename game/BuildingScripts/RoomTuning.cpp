/*
 * Turns the authored room values into templates that build finished room objects. LoadRoomTuning
 * reads and parses the values, and Validate holds the rules that tie them to the save records and
 * to each other. MakeRoomTemplates then copies the values into one build function per room kind,
 * which runs when a room object is created, and GiveRoomTemplates hands the set to a cell. Data
 * flows one way, so a later change to the tuning does not reach templates already made.
 */
#include "game/BuildingScripts/RoomTuning.h"

#include "engine/services/AtomicFile.h"
#include "engine/services/Log.h"
#include "game/BuildingScripts/Barracks.h"
#include "game/Grid/Cell.h"
#include "game/BuildingScripts/RoomView.h"
#include "game/BuildingScripts/Stock.h"
#include "game/BuildingScripts/StockChitin.h"
#include "game/BuildingScripts/TankBarrack.h"
#include "game/BuildingScripts/QueenRoom.h"
#include "game/BuildingScripts/Workshop.h"
#include "game/Common/RecordRead.h"
#include "game/Utils/Assets.h"

namespace game {

// Stops at the first broken rule and names the field in `err`, so a file with several mistakes
// reports them one at a time.
bool RoomTuning::Validate(std::string& err) const {
  const StockTuning& s = stockFood;
  if (s.quantityInBunch < 1) {
    err = "stockFood.quantityInBunch must be 1 or more";
    return false;
  }
  // StockDB has four separate bunch lists, so another bunch count could not be saved or loaded.
  if (s.maxBunch != Stock::kBunches) {
    err = "stockFood.maxBunch must be " + std::to_string(Stock::kBunches) + ", as its save record holds";
    return false;
  }
  // Stock::CheckList works out the capacity as quantityInBunch x maxBunch, while maxFood is handed
  // to the room separately. With 8 per bunch and 4 bunches only 32 passes; 30 would leave two
  // different capacities.
  if (s.maxFood != s.quantityInBunch * s.maxBunch) {
    err = "stockFood.maxFood must equal quantityInBunch x maxBunch, or deliveries and the stock lists disagree";
    return false;
  }
  // The same upper limit as in StockChitinDB::Validate, so a stock built from these values can be
  // saved and read back.
  if (stockScales.chitinMax < 0 || stockScales.chitinMax > StockChitin::kPlaces) {
    err = "stockScales.chitinMax must lie in 0.." + std::to_string(StockChitin::kPlaces);
    return false;
  }
  const QueenRoomKindTuning& q = queenRoom;
  if (q.maxBunch != 2) {
    err = "queenRoom.maxBunch must be 2, as its save record holds two bunches";
    return false;
  }
  // The defaults pass: 8 per bunch x 2 bunches = 16. Zero per bunch is refused first, as it would
  // otherwise match a maxFood of 0.
  if (q.quantityInBunch < 1 || q.maxFood != q.quantityInBunch * q.maxBunch) {
    err = "queenRoom.maxFood must equal quantityInBunch x maxBunch, with quantityInBunch 1 or more";
    return false;
  }
  // An empty list passes, and a kind listed twice is not refused. The index goes into the message
  // so the bad entry can be found in the file.
  for (std::size_t i = 0; i < q.eggs.reloads.size(); ++i) {
    const AntStatNamed& r = q.eggs.reloads[i];
    const std::string at = "queenRoom.eggs.reloads[" + std::to_string(i) + "]";
    const int kind = static_cast<int>(r.antSubType);
    // The enum is compared as a number, with Tank as the highest kind accepted. A kind added after
    // Tank needs this bound moved.
    if (kind < 0 || kind > static_cast<int>(AntSubType::Tank)) {
      err = at + ".antSubType " + std::to_string(kind) + " is no ant kind";
      return false;
    }
    if (r.value < 0) {
      err = at + ".value is negative: a stage cannot last less than nothing";
      return false;
    }
  }
  // Pairs each look with its field name, so one check serves all three and the message still names
  // the empty one.
  for (const auto& [name, set] : {std::pair{"one", &q.eggs.one}, std::pair{"two", &q.eggs.two},
                                  std::pair{"three", &q.eggs.three}})
    if (set->empty()) {
      err = std::string("queenRoom.eggs.") + name + " needs at least one sprite";
      return false;
    }
  if (workshop.recycledChitinMax < 0 || workshop.valueRecicleToRenderBigChitin < 0) {
    err = "workshop.recycledChitinMax and valueRecicleToRenderBigChitin must not be negative";
    return false;
  }
  // WorkshopDB::Validate accepts 0 to 4 delivered pieces, so the two fours have to change
  // together.
  if (workshop.chitinSprites.size() != 4) {
    err = "workshop.chitinSprites needs one sprite per delivered piece, four";
    return false;
  }
  // The medium list sets the number of food kinds, and both big lists must match it. With 3 medium
  // piles, 3 big and 2 second big ones are refused.
  const std::size_t kinds = foodPiles.piceMedium.size();
  if (kinds == 0 || foodPiles.piceBig.size() != kinds || foodPiles.piceBig2.size() != kinds) {
    err = "foodPiles needs a medium, a big and a second big pile per food kind";
    return false;
  }
  return true;
}

std::string RoomTuningPath() { return AssetPath("tuning/rooms.json"); }

// Returns false after one logged line, whether the file could not be read or its text was refused.
// The two messages differ, so the log tells which step failed.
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

// The part shared by the room kinds: health limit, sprite lists, a construction heap and the
// destruction effect. The heap is created as a hidden child of the room object, so this must run
// once per room.
void ApplyLook(Building& room, const RoomKindTuning& t, eng::GameObject& go) {
  room.buildingHealseMax = t.buildingHealseMax;
  room.floorSprites = t.floorSprites;
  room.dripHeapSprites = t.dripHeapSprites;
  room.buildingIcons = t.buildingIcons;
  room.dripHeap = CreateSpriteObject("DripHeap", go.transform());
  // Each effect object schedules its own destruction with a delay of 1, so the room need not
  // outlive it or clean it up.
  room.VFXDestroyBuilding = {"VFXDestroyBuilding", [](eng::GameObject& fx) { eng::Destroy(&fx, 1.0f); }};
}

// One builder for both queen rooms; `kind` picks the component class, the object name and whether
// the room has food bunches.
eng::ObjectTemplate QueenRoomObject(const RoomTuning& tuning, BuildingType kind) {
  const bool food = kind == BuildingType::queenRoomFoodEggs;
  eng::ObjectTemplate t;
  t.name = food ? "QueenRoomFoodEggs" : "QueenRoomEggs";
  // Captured by value: the function runs long after this call returns, when a reference to
  // `tuning` could dangle.
  t.build = [tuning, kind, food](eng::GameObject& go) {
    const QueenRoomKindTuning& q = tuning.queenRoom;
    QueenRoom* room = nullptr;
    if (food)
      room = go.AddComponent<QueenRoomFoodEggs>();
    else
      room = go.AddComponent<QueenRoomEggs>();
    ApplyLook(*room, q, go);
    room->buildingType = kind;
    room->pileSprites = tuning.foodPiles;
    room->quantityInBunch = q.quantityInBunch;
    // An eggs-only room gets zero for both, so the loop below creates no bunch objects for it. The
    // food-and-eggs room gets maxBunch of them, which Validate holds at 2.
    room->maxFood = food ? q.maxFood : 0;
    room->maxBunch = food ? q.maxBunch : 0;
    for (int i = 0; i < room->maxBunch; ++i)
      room->bunch.push_back(CreateSpriteObject("Bunch" + std::to_string(i), go.transform()));
    room->AddSlots(q.eggs);
  };
  return t;
}

}  // namespace

// No room is created here. Each lambda keeps its own copy of the tuning and, for every object
// built from it, adds the room component first, since ApplyLook and the lines after it write into
// that component.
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
                     // One hidden picture per bunch, in bunch order: Bunch0 to Bunch3 with the
                     // four bunches Validate demands.
                     for (int i = 0; i < tuning.stockFood.maxBunch; ++i)
                       room->bunch.push_back(CreateSpriteObject("Bunch" + std::to_string(i), go.transform()));
                   }};
  t.stockChitinObject = {"StockScales", [tuning](eng::GameObject& go) {
                           auto* room = go.AddComponent<StockChitin>();
                           ApplyLook(*room, tuning.stockScales, go);
                           room->chitinMax = tuning.stockScales.chitinMax;
                           // One piece per place, not per chitinMax: the record may hold a count
                           // up to kPlaces, and RenderChitin needs a piece object for each one it
                           // shows.
                           for (int i = 0; i < StockChitin::kPlaces; ++i)
                             room->chitinObj.push_back(CreateSpriteObject("Chitin" + std::to_string(i), go.transform()));
                         }};
  t.barracksObject = {"Barracks", [tuning](eng::GameObject& go) {
                        ApplyLook(*go.AddComponent<Barracks>(), tuning.barracks, go);
                      }};
  t.tankBarrackObject = {"TankBarrack", [tuning](eng::GameObject& go) {
                           ApplyLook(*go.AddComponent<TankBarrack>(), tuning.tankBarrack, go);
                         }};
  t.queenRoomEggsObject = QueenRoomObject(tuning, BuildingType::queenRoomEggs);
  t.queenRoomFoodEggsObject = QueenRoomObject(tuning, BuildingType::queenRoomFoodEggs);
  t.workshopObject = {"Workshop", [tuning](eng::GameObject& go) {
                        auto* room = go.AddComponent<Workshop>();
                        ApplyLook(*room, tuning.workshop, go);
                        room->recycledChitinMax = tuning.workshop.recycledChitinMax;
                        room->valueRecicleToRenderBigChitin = tuning.workshop.valueRecicleToRenderBigChitin;
                        room->AddPieces(tuning.workshop.chitinSprites, tuning.workshop.bigChitinSprite);
                      }};
  return t;
}

// Overwrites all seven templates of the cell. Rooms the cell has already created keep the values
// they were built with.
void GiveRoomTemplates(Cell& cell, const RoomTemplates& templates) {
  cell.stockObject = templates.stockObject;
  cell.stockChitinObject = templates.stockChitinObject;
  cell.barracksObject = templates.barracksObject;
  cell.tankBarrackObject = templates.tankBarrackObject;
  cell.queenRoomEggsObject = templates.queenRoomEggsObject;
  cell.queenRoomFoodEggsObject = templates.queenRoomFoodEggsObject;
  cell.workshopObject = templates.workshopObject;
}

}  // namespace game
