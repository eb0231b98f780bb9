#pragma once
// The names of the enemy and nest kinds as the world save spells them in its
// keys ("Ladybug0", "LadybugBasePos"): the value names of the enumerations.
#include "game/Common/EnemyKinds.h"

namespace game {

// "Default" for a value outside the kinds.
const char* EnemyTypeName(EnemyType kind);
const char* BaseTypesName(BaseTypes kind);

}  // namespace game
