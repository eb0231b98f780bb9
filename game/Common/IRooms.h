#pragma once
// The colony rooms as the cells drive them. A one-cell room is created by its
// cell when the cell's order completes or the cell loads; a two-by-two room
// is planned over four cells and built up by deliveries through its anchor.
#include "engine/core/Math.h"
#include "game/Common/GameEnums.h"
#include "game/Common/GridLinks.h"

namespace game {

class IRoom1x1 : public IRoomLists {
 public:
  // Binds the room to its cell, the grid's cell component that created or
  // restored it (and through it to the cell's hub and grid).
  virtual void InitLink(eng::Component* cell) = 0;
  // The two queen rooms share one class; the cell tells which one it is.
  virtual void SetBuildingType(BuildingType type) = 0;
  // Construction finished: records the room on its cell and in the lists.
  virtual void BuildEvent() = 0;
  // Restores the room's look and links after a load.
  virtual void CheckAfterLoad() = 0;
  virtual void DestroyEvent() = 0;
};

class IBuilding2x2 : public IRoom2x2 {
 public:
  // As a one-cell room's: the cell the room is planned on.
  virtual void InitLink(eng::Component* cell) = 0;
  // Food brought so far, and what the room needs in all.
  virtual int BuildingHealse() const = 0;
  virtual int BuildingHealseMax() const = 0;
  virtual void AddBuildingHealse(int amount) = 0;
  // Shows the room's heap at the stage of its progress.
  virtual void RenderDripHeap() = 0;
  virtual void BuildEvent() = 0;
  virtual void DestroyEvent() = 0;
  // The anchor cell (the top-right one); none before the room is laid out.
  virtual CellIndex AnchorIndex() const = 0;
};

// A warrior lodged in a barracks.
class IWarriorLodger {
 public:
  virtual ~IWarriorLodger() = default;
  // Moves to a prioritised empty room of its kind when one exists.
  virtual void CheckWayIfRoomNotPriorety() = 0;
};

// A barracks or tank barracks.
class IWarriorRoom {
 public:
  virtual ~IWarriorRoom() = default;
  virtual bool IsPrioritised() const = 0;
  // Null when no warrior lodges there.
  virtual IWarriorLodger* Lodger() const = 0;
};

}  // namespace game
