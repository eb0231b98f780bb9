#pragma once
// Build mode as the floors below it reach it (the grid, the rooms, the
// builders, the wall tiling), and the warrior exchange, which the
// grid's room-group part provides; the grid manager's frame step calls it
// through this.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/Common/CellIndex.h"
#include "game/Common/ColorGradient.h"
#include "game/Common/GameEnums.h"
#include "game/Common/Link.h"

namespace game {

class IWarriorExchange {
 public:
  virtual ~IWarriorExchange() = default;
  // Swaps two warriors of the kind between their barracks and sets the
  // grid manager's next exchange countdown.
  virtual void SwitchWarrior(AntSubType kind) = 0;
};

// What build mode offers the level's parts that live below it. Every
// operation is build mode's own, under its own name.
class IBuildMode {
 public:
  virtual ~IBuildMode() = default;
  // View mode is on (its viewBool flag).
  virtual bool ViewModeOn() const = 0;
  // View mode off without touching the overlays: a load lays the grid anew.
  virtual void ForgetViewMode() = 0;
  // Draws the overlays again when build mode or view mode is on.
  virtual void RefreshSelections() = 0;
  virtual void Cleaning() = 0;
  virtual void AddingSelections(bool stoneCancle, bool viewBool_) = 0;
  virtual void DestrouCells() = 0;
  virtual void AddClasterSelectionBarrackAll() = 0;
  virtual std::vector<CellIndex> CreatSelection2on2(eng::Vector2 Dir, CellIndex posIndex,
                                                    BuildingType buildingType) = 0;
  // A cell's first (0) or second (1) overlay object, made on first use; null
  // outside the grid.
  virtual eng::GameObject* OverlayAt(CellIndex cell, int which) = 0;
  // The overlay sprites of a room kind (the fill orders' for dripCell); null for other kinds.
  virtual const std::vector<std::string>* SpriteSetOf(BuildingType kind) const = 0;
  virtual ColorGradient GetRoomGradient(BuildingType type) const = 0;
  // The dirt colours of the level's biome.
  virtual void SetDirtGradient(const ColorGradient& gradient) = 0;
};

// The grid manager's link to its build mode. The floors below build mode
// read it through the seam (Seam()); build mode's own floor and the ones
// above, which see the whole component, read it as the component itself
// (`cellManager->buildMode->Done()`). Null until the level set-up adds build
// mode, and once it is destroyed.
template <class BuildMode>
class BuildModeLink {
 public:
  BuildModeLink() = default;
  BuildModeLink(BuildMode* component) : link_(component) {}  // NOLINT: implicit, like a reference field

  IBuildMode* Seam() const { return link_.get(); }
  BuildMode* get() const { return static_cast<BuildMode*>(link_.get()); }
  BuildMode* operator->() const { return get(); }
  explicit operator bool() const { return static_cast<bool>(link_); }

 private:
  Link<IBuildMode> link_;
};

}  // namespace game
