#pragma once
// Snowdrifts as the tundra's blizzard refills them: the snowdrift generator
// hands every snowdrift it places to the blizzard, which piles snow back onto
// the damaged ones it passes.
#include "engine/core/Math.h"
#include "game/Common/Link.h"

namespace game {

class ISnowdrift {
 public:
  virtual ~ISnowdrift() = default;
  // Below its full health (`startHealse`): the blizzard refills only these.
  virtual bool Damaged() const = 0;
  virtual void AddHealth(int heal) = 0;
};

// The blizzard's list of the map's snowdrifts (`snowdriftList`).
class IBlizzard {
 public:
  virtual ~IBlizzard() = default;
  virtual void AddSnowdrift(Link<ISnowdrift> snowdrift, eng::Vector2 position) = 0;
};

}  // namespace game
