#pragma once
// A warrior (`WarriorCaste`) as the room groups reach it: the raid flag its
// barracks group hands it, and the moves of the warrior exchange between two
// barracks. The warrior component on a lodged warrior's object serves it.
#include "game/Common/CellIndex.h"

namespace game {

class IWarrior {
 public:
  virtual ~IWarrior() = default;
  // Whether it joins the player's raids (`raid`).
  virtual bool Raid() const = 0;
  virtual void SetRaid(bool raid) = 0;
  // Searches a route to the cell and follows it with its goal-movement
  // branch; false when there is no route (`CheckWayForOneCell`).
  virtual bool CheckWayForOneCell(CellIndex cell) = 0;
  // Looks for a barracks of its kind on its own (`CheckShortWay(ant, onlyPriority)`).
  virtual void CheckShortWay(bool onlyPriority) = 0;
  // Books the room standing on the cell (`SetCell`).
  virtual void SetCell(CellIndex cell) = 0;
};

}  // namespace game
