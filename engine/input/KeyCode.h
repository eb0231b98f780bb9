#pragma once
// Keyboard keys, numbered as the game's key tables number them (letters and
// digits by their lower-case character). The device back key arrives as Escape.
#include <optional>
#include <string_view>

namespace eng {

enum class KeyCode : int {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Minus = 45,
  Period = 46,
  Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Equals = 61,
  A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Delete = 127,
  UpArrow = 273, DownArrow, RightArrow, LeftArrow,
  Insert = 277, Home, End, PageUp, PageDown,
  F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  RightShift = 303, LeftShift, RightControl, LeftControl, RightAlt, LeftAlt,
};

// One past the largest key code, for tables indexed by key.
inline constexpr int kKeyCodeCount = 309;

// "Escape", "A", "Alpha1", "F12", ... (case does not matter; "Enter" and
// "Back" are accepted for Return and Escape, and a single letter or digit for its key).
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
std::string_view KeyCodeName(KeyCode key);

}  // namespace eng
