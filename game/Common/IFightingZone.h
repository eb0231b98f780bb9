#pragma once
// The zone round the anthill's entrance where raiding enemies stop fighting
// (`FightingScriptShutdown`): the hub link `services.fightingScriptShutdown`.
#include "engine/core/Math.h"

namespace game {

class IFightingScriptShutdown {
 public:
  virtual ~IFightingScriptShutdown() = default;
  // Whether a world point lies inside the rectangle (its edges included).
  virtual bool ZoneEntranceChecking(eng::Vector2 point) const = 0;
};

}  // namespace game
