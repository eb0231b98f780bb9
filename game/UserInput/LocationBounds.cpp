/*
 * Derives the surface's buffered sizes from its base size.
 */
#include "game/UserInput/LocationBounds.h"

#include "game/UserInput/CameraTuning.h"

namespace game {

void LocationBounds::ApplyTuning(const CameraTuning& tuning) {
  bounds = tuning.bounds;
  yOffset = tuning.yOffset;
  baseBufferPercentage = tuning.baseBufferPercentage;
  minBufferPercentage = tuning.minBufferPercentage;
  // Must come last, as it reads the fields just copied.
  RecalculateBounds();
}

void LocationBounds::RecalculateBounds() {
  // At 0.1, 60 by 40 becomes 66 by 44.
  maxBufferBounds = bounds * (1 + baseBufferPercentage);
  minBufferBounds = bounds * (1 + minBufferPercentage);
}

}  // namespace game
