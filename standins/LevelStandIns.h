#pragma once
// Every stand-in a level needs, added in one place: the function the app,
// the tests and the tools hand the level's set-up (MissingParts.h).
#include "game/Common/MissingParts.h"

namespace game {

// Adds the stand-ins to a new level and returns what the set-up links.
MissingParts AddLevelStandIns(const LevelObjects& level);

}  // namespace game
