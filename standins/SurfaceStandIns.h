#pragma once
// A plain stand-in for the surface's weather: it never rains.
#include "engine/core/Behaviour.h"
#include "game/Common/SurfaceSeams.h"

namespace game {

class RainStandIn : public eng::MonoBehaviour, public IRain {
 public:
  int inits = 0;
  void Init() override { ++inits; }
  bool rain() const override { return false; }
  float eatSpawnKoff() const override { return 1; }
};

}  // namespace game
