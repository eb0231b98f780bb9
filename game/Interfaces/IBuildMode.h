#pragma once
// The build-mode overlays and the warrior exchange, which the grid's later
// parts (overlays and placement rules, room groups) provide. The cells and
// the grid manager's frame step call them through these.
#include "game/Manager/GameEnums.h"

namespace game {

class IBuildOverlays {
 public:
  virtual ~IBuildOverlays() = default;
  virtual void Cleaning() = 0;
  virtual void AddingSelections(bool a, bool b) = 0;
  virtual void CheckWhite(bool on) = 0;
};

class IWarriorExchange {
 public:
  virtual ~IWarriorExchange() = default;
  // Swaps two warriors of the kind between their barracks and sets the
  // grid manager's next exchange countdown.
  virtual void SwitchWarrior(AntSubType kind) = 0;
};

}  // namespace game
