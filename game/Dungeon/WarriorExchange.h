#pragma once
// Now and then two warriors swap barracks, so that the lodgers of a colony's
// rooms mix: the grid manager's frame step counts the interval down and asks
// this part of the room groups for the exchange.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/Common/GameEnums.h"
#include "game/Common/IBuildMode.h"

namespace game {

class CellManager;

class WarriorExchange : public eng::MonoBehaviour, public IWarriorExchange {
 public:
  eng::Ref<CellManager> cellManager;
  eng::Vector2Int swichAttacerReload{30, 90};  // the next interval, [x, y) whole seconds

  // Two rooms of the kind's list, drawn independently (possibly the same),
  // swap their warriors when both are connected and lodged. Attacker swaps
  // between barracks, Tank between tank barracks; another kind is refused
  // with an error line. The next interval is drawn in every case.
  void SwitchWarrior(AntSubType kind) override;
};

}  // namespace game
