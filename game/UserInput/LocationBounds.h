#pragma once
// The surface's bounds: a plane of `bounds` around the nest entrance, centred
// at (0, yOffset). The camera rig overwrites maxBufferBounds with the bounds
// buffered for its current zoom while it is on the surface; its x is also
// the line right of which a point counts as underground. Surface ants stay
// inside minBufferBounds.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/Common/IAntServices.h"

namespace game {

struct CameraTuning;

class LocationBounds : public eng::MonoBehaviour, public ILocationBounds {
 public:
  eng::Vector2 bounds{60, 40};
  float yOffset = 0;
  float baseBufferPercentage = 0.1f;
  float minBufferPercentage = 0.03f;
  eng::Vector2 maxBufferBounds;
  eng::Vector2 minBufferBounds;

  void ApplyTuning(const CameraTuning& tuning);
  void RecalculateBounds();
  eng::Vector2 MinBufferBounds() const override { return minBufferBounds; }
  void Awake() override { RecalculateBounds(); }
};

}  // namespace game
