#pragma once
// What the rooms ask of the parts of the level that stand beside the grid and
// the hub: the colony's counters and room prices, the wall tiling and build
// overlays, the room groups, the level statistics, the perk progress, the
// hints and the ant counters panel. The level binds one scene component that
// provides them; with none bound every call does nothing and prices read 0,
// so the rooms' own rules run on a bare grid (tools, the rooms' tests).
#include <array>
#include <optional>

#include "engine/core/Math.h"
#include "game/Manager/CellIndex.h"
#include "game/Manager/GameEnums.h"
#include "game/Manager/GridLinks.h"

namespace game {

class Cell;

// The level statistics the rooms count into.
enum class RoomStatistic : int {
  totalBuildingsBuild,
  totalBuildingDemolished,
  foodStocks,
  foodStocksDemolished,
  foodLost,
  chitinStocks,
  chitinStocksDemolished,
  chitinLost,
  barracks,
  barracksDemolished,
};

class IRoomServices {
 public:
  virtual ~IRoomServices() = default;
  // The level's services; unset does nothing.
  static inline Link<IRoomServices> instance;

  // --- level statistics and perk progress ---
  virtual void AddStatistic(RoomStatistic /*which*/, int /*amount*/) {}
  // One step toward the Builders perk unless it is already open.
  virtual void AddBuildersPerkProgress() {}

  // --- the colony's counters and prices ---
  virtual int GetBuldingPrice(BuildingType /*kind*/) { return 0; }
  virtual void AddFood(int /*count*/) {}
  virtual void PlunderFood(int /*count*/) {}
  virtual void AddChitin(int /*count*/) {}
  virtual void PlunderCitin(int /*count*/) {}
  // Re-evaluates whether more warriors of the kind may be ordered.
  virtual void WarriorCount(int /*change*/, AntSubType /*kind*/) {}

  // --- wall tiling and build overlays ---
  // View mode (`viewBool`) is on.
  virtual bool ViewMode() const { return false; }
  virtual void CheckFacetsOneCell(CellIndex /*pos*/) {}
  virtual void Cleaning() {}
  virtual void AddingSelections(bool /*stoneCancle*/, bool /*viewBool*/) {}
  virtual void DestrouCells() {}
  virtual void AddClasterSelectionBarrackAll() {}
  // The four cells of a two-by-two block planned at the tapped cell, the
  // touch lying at `offset` from the cell's centre; none when no block fits.
  virtual std::optional<std::array<CellIndex, 4>> CreatSelection2on2(eng::Vector2 /*offset*/, CellIndex /*tapped*/,
                                                                     BuildingType /*kind*/) {
    return std::nullopt;
  }

  // --- room groups ---
  // Recounts the colony's food and chitin capacities.
  virtual void CheckMaxFood() {}
  // The new room takes its group's priority.
  virtual void AddPriority(Cell* /*cell*/, BuildingType /*kind*/) {}
  // The new barracks takes its group's raid flag.
  virtual void ClasterFoodActive(int /*x*/, int /*y*/, BuildingType /*kind*/) {}

  // --- interface ---
  // The ant counters panel shows the kind's limit.
  virtual void UpdateLimit(AntSubType /*kind*/, int /*limit*/) {}
  // The first chitin stock unlocks the workshop build button and the chitin
  // counter, each with its unlock sound.
  virtual void AddButtonWorkshopBuilding() {}
  virtual void AddChitinPanel() {}
};

// The bound services, or ones that do nothing.
IRoomServices& RoomServices();

}  // namespace game
