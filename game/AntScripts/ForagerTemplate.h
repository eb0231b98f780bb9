#pragma once
// The foragers' templates: a loader, hermit, adventurer, seeker or
// cartographer object with its body, shadow, carried piece, contact circle
// and sight circle, its values from the forager tuning and the fighting
// component the level gives it.
#include "engine/core/Engine.h"
#include "game/Common/GameEnums.h"
#include "game/Common/MissingParts.h"

namespace game {

// True for the five forager kinds.
bool IsForagerKind(AntSubType kind);
// The template of a forager kind; empty for another kind.
eng::ObjectTemplate ForagerTemplate(AntSubType kind, AddFighting addFighting);

}  // namespace game
