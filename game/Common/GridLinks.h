#pragma once
// What the grid needs of the things that live in it: the rooms standing on
// cells, the units walking the tunnels and the food dropped underground.
// Those are scene components; the grid holds them by a generation-checked
// handle, so a destroyed room or ant simply reads as gone.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/Common/CellIndex.h"
#include "game/Common/Link.h"

namespace game {

// A room keeps its own cells in the hub's room lists.
class IRoomLists {
 public:
  virtual ~IRoomLists() = default;
  // Puts the room into the hub's lists its state calls for.
  virtual void CheckList() = 0;
  // Takes the room out of every hub list.
  virtual void RemoveFromAllList() = 0;
};

// A room that covers two by two cells.
class IRoom2x2 : public IRoomLists {
 public:
  virtual bool IsDone() const = 0;
};

// An ant or enemy that can follow a route through the tunnels.
class ITunnelWalker {
 public:
  virtual ~ITunnelWalker() = default;
  // True while it is underground.
  virtual bool InDungeon() const = 0;
  // Searches its route again after the grid changed.
  virtual void UpdatePath() = 0;
};

// Food lying in a tunnel cell.
class IDungeonDrop {
 public:
  virtual ~IDungeonDrop() = default;
  virtual CellIndex PosThis() const = 0;
};

}  // namespace game
