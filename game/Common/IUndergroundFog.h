#pragma once
// The underground fog as the grid uses it: opened around a cell when the
// cell opens, asked whether it is open over a position.
#include "engine/core/Math.h"

namespace game {

class IUndergroundFog {
 public:
  virtual ~IUndergroundFog() = default;
  virtual void Open(eng::Vector3 pos, eng::Vector2Int numberInTheMatrix) = 0;
  virtual bool CheckCellIsOppend(eng::Vector2 pos) const = 0;
};

}  // namespace game
