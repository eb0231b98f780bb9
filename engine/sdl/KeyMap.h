#pragma once
// SDL key codes to the engine's key codes.
#include "engine/input/KeyCode.h"

namespace eng::sdl {

// KeyCode::None for keys the game has no name for. The device back key
// (Android's AC_BACK) is Escape.
KeyCode FromSdlKey(int sdlKey);

}  // namespace eng::sdl
