#pragma once
// The tank's own branch functions: it walks to and waits in tank barracks.
#include "game/AntScripts/AntBase.h"

namespace game {

struct TankBranches {
  static const BranchTable& antSubTypeBranchesByEnum();
  static void MovementToGoal(AntBase& ant);
  static void GoToTarget(AntBase& ant);
};

// The attacker has no functions of its own.
struct AttackerBranches {
  static const BranchTable& antSubTypeBranchesByEnum();
};

}  // namespace game
