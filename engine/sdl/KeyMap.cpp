/*
 * Turns SDL key codes into the engine's with one stateless function. Letters and digits pass
 * through by number. Named keys go through a switch in which several keypad keys fold onto their
 * main-keyboard twins, and what is left is matched against two offset ranges before ending as
 * KeyCode::None.
 */
#include "engine/sdl/KeyMap.h"

#include <SDL_keycode.h>

namespace eng::sdl {

KeyCode FromSdlKey(int k) {
  // Printable keys and the ASCII controls share their numbers with the game's table.
  if ((k >= SDLK_a && k <= SDLK_z) || (k >= SDLK_0 && k <= SDLK_9)) return static_cast<KeyCode>(k);
  switch (k) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_MINUS:
    case SDLK_KP_MINUS: return KeyCode::Minus;
    case SDLK_PERIOD:
    case SDLK_KP_PERIOD: return KeyCode::Period;
    case SDLK_EQUALS:
    case SDLK_KP_PLUS: return KeyCode::Equals;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_LALT: return KeyCode::LeftAlt;
    default: break;
  }
  // Both ranges count up from their first key, so the engine's F1 to F12 and Alpha1 to Alpha9 must
  // stay consecutive: SDLK_F5 is 4 past SDLK_F1 and gives F1 + 4.
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (k - SDLK_KP_1));
  // SDL numbers keypad 0 after keypad 9, so it cannot join the range above.
  if (k == SDLK_KP_0) return KeyCode::Alpha0;
  return KeyCode::None;
}

}  // namespace eng::sdl
