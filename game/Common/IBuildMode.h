#pragma once
// The warrior exchange, which the grid's room-group part provides; the grid
// manager's frame step calls it through this.
#include "game/Common/GameEnums.h"

namespace game {

class IWarriorExchange {
 public:
  virtual ~IWarriorExchange() = default;
  // Swaps two warriors of the kind between their barracks and sets the
  // grid manager's next exchange countdown.
  virtual void SwitchWarrior(AntSubType kind) = 0;
};

}  // namespace game
