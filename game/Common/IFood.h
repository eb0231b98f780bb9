#pragma once
// What the foragers see of any food lying on the surface or in a tunnel: a
// bite, its kind, its path home and whether builders carry it. The builders'
// older view of a drop (`IFoodSource`: kind, bite, position) is part of it,
// so a builder in the tunnels bites the same object a loader does.
#include <vector>

#include "engine/core/Math.h"
#include "game/Common/IAntServices.h"

namespace game {

class IFood : public IFoodSource {
 public:
  // The way-points from the food to the nest entrance, food end first.
  virtual std::vector<eng::Vector3> ReturnPosPointToHome() const = 0;
  virtual bool IsBuildingDrop() const = 0;
};

}  // namespace game
