#pragma once
// Input as data. The front end (the SDL window) and the input script feed raw
// events into the InputSystem at any time; at the input phase of each frame
// the system turns the queued events into that frame's state, which stays put
// for the whole frame. A press or release is seen for exactly one frame: when
// one control changes twice between two frames (a click faster than a frame),
// the second change and everything queued after it wait for the next frame,
// so no press goes unseen and the order of events is kept.
//
// Screen coordinates are pixels with the origin at the bottom-left corner and
// y pointing up (the front end flips the window's y).
//
// Touches: the mouse's left button acts as touch 0 (finger id 0) while it is
// held and in the frame it is released; touches fed directly (a touch screen,
// the script's "touch" lines) use finger ids from 1 and follow it in the list.
#include <array>
#include <bitset>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputScript.h"
#include "engine/input/KeyCode.h"

namespace eng {

struct Touch {
  int fingerId = 0;
  Vector2 position;       // screen pixels
  Vector2 deltaPosition;  // since the last frame
  TouchPhase phase = TouchPhase::Began;
};

class InputSystem final : public EngineSystem {
 public:
  int order() const override { return -100; }  // everyone else reads this frame's input
  static constexpr int kMouseButtons = 3;  // 0 left, 1 right, 2 middle

  // --- feed (front end, script, tests); takes effect at the next input phase ---
  void QueueMouseButton(int button, bool down, Vector2 position);
  void QueueMouseMove(Vector2 position);
  void QueueWheel(Vector2 delta);
  void QueueKey(KeyCode key, bool down);
  // Down and up: held for exactly one frame.
  void QueueKeyPress(KeyCode key);
  // The device back key, which the game reads as Escape.
  void QueueBackKey() { QueueKeyPress(KeyCode::Escape); }
  // Began, Moved, Ended or Canceled (Stationary is derived, never fed).
  void QueueTouch(int fingerId, TouchPhase phase, Vector2 position);
  void Queue(const InputEvent& e);

  // Plays the script's events at their times, from the next frame on.
  void PlayScript(InputScript script);
  bool scriptFinished() const { return scriptNext_ >= script_.events().size(); }

  // --- this frame's state ---
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  Vector3 mousePosition() const { return {pointer_.x, pointer_.y, 0}; }
  Vector2 mouseScrollDelta() const { return wheel_; }
  bool GetKey(KeyCode key) const { return Test(keyHeld_, key); }
  bool GetKeyDown(KeyCode key) const { return Test(keyDown_, key); }
  bool GetKeyUp(KeyCode key) const { return Test(keyUp_, key); }
  bool anyKey() const;
  bool anyKeyDown() const;
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // Out of range: an error line and a default touch.
  Touch GetTouch(int index) const;
  const std::vector<Touch>& touches() const { return touches_; }

  void OnInput() override;

 private:
  struct Finger {
    int id;
    Vector2 position, lastPosition;
    bool began = false, ended = false;
    TouchPhase endPhase = TouchPhase::Ended;
  };
  static bool Test(const std::bitset<kKeyCodeCount>& bits, KeyCode key);
  // False when the event is a second change of a control this frame.
  bool Apply(const InputEvent& e);
  Finger* FindFinger(int id);
  void FeedScript();
  void BuildTouches();

  std::deque<InputEvent> queue_;
  std::array<bool, kMouseButtons> mouseHeld_{}, mouseDown_{}, mouseUp_{};
  std::bitset<kKeyCodeCount> keyHeld_, keyDown_, keyUp_;
  Vector2 pointer_, wheel_;
  Vector2 mouseTouch_, mouseTouchLast_;  // where touch 0 is, and was last frame
  std::vector<Finger> fingers_;
  std::vector<Touch> touches_;
  InputScript script_;
  std::size_t scriptNext_ = 0;
};

// The current engine's input as free functions, so behaviours read it
// without holding the engine.
namespace Input {
InputSystem& system();
inline bool GetMouseButton(int button) { return system().GetMouseButton(button); }
inline bool GetMouseButtonDown(int button) { return system().GetMouseButtonDown(button); }
inline bool GetMouseButtonUp(int button) { return system().GetMouseButtonUp(button); }
inline Vector3 mousePosition() { return system().mousePosition(); }
inline Vector2 mouseScrollDelta() { return system().mouseScrollDelta(); }
inline bool GetKey(KeyCode key) { return system().GetKey(key); }
inline bool GetKeyDown(KeyCode key) { return system().GetKeyDown(key); }
inline bool GetKeyUp(KeyCode key) { return system().GetKeyUp(key); }
inline bool anyKey() { return system().anyKey(); }
inline bool anyKeyDown() { return system().anyKeyDown(); }
inline int touchCount() { return system().touchCount(); }
inline Touch GetTouch(int index) { return system().GetTouch(index); }
inline const std::vector<Touch>& touches() { return system().touches(); }
}  // namespace Input

}  // namespace eng
