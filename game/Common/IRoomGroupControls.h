#pragma once
// The controls of the room panel over the selected room group (the grid
// manager's `CheckList`): the priority button by the group's kind, the raid
// switch of barracks, the button that moves the queen to a queen-room group,
// and the remove button that opens the removal panel. The room panel binds
// its controls to these.
#include "game/Common/GameEnums.h"

namespace game {

class IRoomGroupControls {
 public:
  virtual ~IRoomGroupControls() = default;
  // SetPriorityStock, SetPriorityStockScale, SetPriorityBarrack or
  // SetPriorityTankBarrack by the kind of the group.
  virtual void SetPriority(BuildingType kind) = 0;
  virtual void BarrackSwitch(bool raidMod) = 0;
  virtual void ActivQueenRoomClc(bool queenTransform) = 0;
  // Opens the removal panel filled for the group (`DeleteFood`).
  virtual void DeleteFood() = 0;
};

}  // namespace game
