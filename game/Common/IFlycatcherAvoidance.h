#pragma once
// The flycatchers a swamp nest's raiders must not walk into: their places
// and the distance a raid path keeps from each. The world's flycatcher
// generator answers once it has placed them.
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace game {

class IFlycatcherAvoidance {
 public:
  virtual ~IFlycatcherAvoidance() = default;
  virtual std::pair<std::vector<eng::Vector2>, float> GetSolidFoodAvoidParametrs() const = 0;
};

}  // namespace game
