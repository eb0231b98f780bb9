#pragma once
// The surface fog as the enemies read it (`ManagerReqest.fow`): a raid group
// shows its marker only once the fog above the raider is open.
#include "engine/core/Math.h"

namespace game {

class ISurfaceFog {
 public:
  virtual ~ISurfaceFog() = default;
  // Whether the surface at a world position lies open (no fog tile on it).
  virtual bool IsOpenAt(eng::Vector2 position) const = 0;
  // Opens the cells within `radius` cells of the position (a discovered
  // nest or big food object).
  virtual void OpenFogOutBase(eng::Vector2 /*position*/, int /*radius*/) {}
};

}  // namespace game
