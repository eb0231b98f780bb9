#pragma once
// The tank barracks: a two-by-two room housing one tank. Its lists and its
// save key use its anchor cell; while planned or under construction it is
// in none of its lists.
#include <string>

#include "game/BuildingScripts/Barracks.h"
#include "game/BuildingScripts/Building.h"
#include "game/BuildingScripts/RoomRecords.h"
#include "game/Common/ISaveble.h"

namespace game {

class TankBarrack : public BarracksRoom<Building2x2> {
 public:
  static const BarracksLists kLists;

  // The world save keeps the record under this name and the cell index.
  static constexpr char kSaveName[] = "TankBarrack";

  TankBarrack() : BarracksRoom(BuildingType::tankBarrack, AntSubType::Tank, kLists) {}

  void RemoveFromAllList() override;

  DB::TankBarracksDB Record() const;
  std::string Save() override;
  // The four cells come from the record's indices. Indices outside the grid,
  // without a cell, given twice, not forming the block anchored at this
  // room's cell, on stone or on a cell holding another room are refused
  // (error line, DB::DataSetError); the room and the cells keep their state.
  void Load(const std::string& file) override;

 protected:
  void LinkAsKind(Cell& c) override;
  const char* PlanSound() const override { return "Barracks Set"; }
};

}  // namespace game
