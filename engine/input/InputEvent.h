#pragma once
// One raw input event as the front end or the input script delivers it.
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
const char* ToString(TouchPhase phase);

struct InputEvent {
  enum class Type { MouseButton, MouseMove, Wheel, Key, Touch };
  Type type = Type::MouseMove;
  int button = 0;             // MouseButton: 0 left, 1 right, 2 middle
  bool down = false;          // MouseButton, Key
  Vector2 position;           // MouseButton, MouseMove, Touch: screen pixels
  Vector2 delta;              // Wheel
  KeyCode key = KeyCode::None;  // Key
  int fingerId = 0;           // Touch
  TouchPhase phase = TouchPhase::Began;  // Touch

  static InputEvent MouseButton(int button, bool down, Vector2 position);
  static InputEvent MouseMove(Vector2 position);
  static InputEvent Wheel(Vector2 delta);
  static InputEvent Key(KeyCode key, bool down);
  static InputEvent Touch(int fingerId, TouchPhase phase, Vector2 position);
};

}  // namespace eng
