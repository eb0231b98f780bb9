#pragma once
// A queen as the grid and build mode reach her: her room group, and a log of
// what she was asked.
#include "engine/core/Behaviour.h"
#include "game/Common/DungeonSeams.h"
#include "game/Common/IAnts.h"

namespace gametest {

class QueenDouble : public eng::MonoBehaviour, public game::IQueen, public game::IQueenRooms {
 public:
  game::CellList rooms;
  eng::Ref<eng::GameObject> managerObj;
  int moveChecks = 0;
  int placed = 0;

  void movingQueenOnAllAxes() override { ++placed; }
  game::CellList& roomList() override { return rooms; }
  void SetManagerObject(eng::GameObject* m) override { managerObj = m; }
  void CheckMoves() override { ++moveChecks; }
};

}  // namespace gametest
