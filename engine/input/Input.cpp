/*
 * Turns raw mouse, wheel, key and touch events into one state per frame. The Queue functions and
 * the script only append to queue_; held, down and up flags change in OnInput alone. That call
 * clears the previous frame's changes, adds the script events that are due, applies the queue from
 * the front and then rebuilds touches_ from the result. Apply steers the loop through its return
 * value: true means the event is used up, even if it was ignored, and false leaves it at the front
 * for the next frame.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/services/Log.h"

namespace eng {

const char* ToString(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return "Began";
    case TouchPhase::Moved: return "Moved";
    case TouchPhase::Stationary: return "Stationary";
    case TouchPhase::Ended: return "Ended";
    case TouchPhase::Canceled: return "Canceled";
  }
  // Reached only by a value outside the enum, such as a cast integer.
  return "Began";
}

// Fields that an event type does not set keep the defaults of InputEvent, here and in the other
// factories.
InputEvent InputEvent::MouseButton(int button, bool down, Vector2 position) {
  InputEvent e;
  e.type = Type::MouseButton;
  e.button = button;
  e.down = down;
  e.position = position;
  return e;
}
InputEvent InputEvent::MouseMove(Vector2 position) {
  InputEvent e;
  e.type = Type::MouseMove;
  e.position = position;
  return e;
}
InputEvent InputEvent::Wheel(Vector2 delta) {
  InputEvent e;
  e.type = Type::Wheel;
  e.delta = delta;
  return e;
}
InputEvent InputEvent::Key(KeyCode key, bool down) {
  InputEvent e;
  e.type = Type::Key;
  e.key = key;
  e.down = down;
  return e;
}
InputEvent InputEvent::Touch(int fingerId, TouchPhase phase, Vector2 position) {
  InputEvent e;
  e.type = Type::Touch;
  e.fingerId = fingerId;
  e.phase = phase;
  e.position = position;
  return e;
}

// --- feed ------------------------------------------------------------------------

void InputSystem::Queue(const InputEvent& e) { queue_.push_back(e); }
void InputSystem::QueueMouseButton(int button, bool down, Vector2 position) {
  Queue(InputEvent::MouseButton(button, down, position));
}
void InputSystem::QueueMouseMove(Vector2 position) { Queue(InputEvent::MouseMove(position)); }
void InputSystem::QueueWheel(Vector2 delta) { Queue(InputEvent::Wheel(delta)); }
void InputSystem::QueueKey(KeyCode key, bool down) { Queue(InputEvent::Key(key, down)); }
// Both events enter the queue together, but Apply refuses the release while keyDown_ is set. So
// frame N sees the key go down and frame N + 1 sees it go up.
void InputSystem::QueueKeyPress(KeyCode key) {
  QueueKey(key, true);
  QueueKey(key, false);
}
void InputSystem::QueueTouch(int fingerId, TouchPhase phase, Vector2 position) {
  Queue(InputEvent::Touch(fingerId, phase, position));
}

// Replaces a script still playing, whose remaining events are dropped; those already moved to
// queue_ still apply.
void InputSystem::PlayScript(InputScript script) {
  script_ = std::move(script);
  scriptNext_ = 0;
}

// --- the input phase ----------------------------------------------------------------

void InputSystem::OnInput() {
  // What changed last frame is old news now; fingers lifted last frame leave.
  mouseDown_.fill(false);
  mouseUp_.fill(false);
  keyDown_.reset();
  keyUp_.reset();
  wheel_ = {};
  // Ended fingers were kept through the last frame so that BuildTouches could report their final
  // phase.
  std::erase_if(fingers_, [](const Finger& f) { return f.ended; });
  for (Finger& f : fingers_) {
    f.lastPosition = f.position;
    f.began = false;
  }
  // Must come before the queue is applied, so that the difference to mouseTouch_ covers this
  // frame's moves.
  mouseTouchLast_ = mouseTouch_;

  // Due script events line up behind whatever the front end has already queued.
  FeedScript();
  while (!queue_.empty()) {
    if (!Apply(queue_.front())) break;  // a second change of one control: next frame
    queue_.pop_front();
  }
  BuildTouches();
}

void InputSystem::FeedScript() {
  if (scriptFinished() || !Engine::HasCurrent()) return;
  const TimeState& t = Engine::Current().time();
  const auto& events = script_.events();
  while (scriptNext_ < events.size()) {
    const ScriptedInput& s = events[scriptNext_];
    // A frame number of 0 or more decides alone; otherwise the time does. The small tolerance
    // absorbs rounding: an event at 0.5 is due when the clock reads 0.4999995.
    bool due = s.frame >= 0 ? static_cast<int64_t>(t.frameCount) >= s.frame : t.unscaledTime + 1e-6 >= s.time;
    // Stops at the first event not yet due, so a later entry never overtakes an earlier one,
    // whatever its own time.
    if (!due) break;
    Queue(s.event);
    ++scriptNext_;
  }
}

InputSystem::Finger* InputSystem::FindFinger(int id) {
  for (Finger& f : fingers_)
    if (f.id == id) return &f;
  return nullptr;
}

bool InputSystem::Apply(const InputEvent& e) {
  switch (e.type) {
    case InputEvent::Type::MouseButton: {
      // An unknown button counts as used up; returning false would block the queue for good.
      if (e.button < 0 || e.button >= kMouseButtons) return true;
      auto b = static_cast<std::size_t>(e.button);
      if (mouseHeld_[b] == e.down) {  // no change: a repeat, only the position counts
        pointer_ = e.position;
        if (b == 0 && e.down) mouseTouch_ = e.position;
        return true;
      }
      // Refused before anything is written, so the pointer does not jump ahead to the position of
      // a click that has yet to happen.
      if (mouseDown_[b] || mouseUp_[b]) return false;
      pointer_ = e.position;
      mouseHeld_[b] = e.down;
      (e.down ? mouseDown_ : mouseUp_)[b] = true;
      if (b == 0) {
        mouseTouch_ = e.position;
        // A touch begins where it is pressed; nothing moved yet.
        if (e.down) mouseTouchLast_ = e.position;
      }
      return true;
    }
    case InputEvent::Type::MouseMove:
      pointer_ = e.position;
      // Moves after the release do not drag the ended touch along.
      if (mouseHeld_[0]) mouseTouch_ = e.position;
      return true;
    case InputEvent::Type::Wheel:
      // Adds up within a frame: two events of (0, 1) read as (0, 2).
      wheel_ += e.delta;
      return true;
    case InputEvent::Type::Key: {
      int k = static_cast<int>(e.key);
      if (k <= 0 || k >= kKeyCodeCount) return true;
      auto i = static_cast<std::size_t>(k);
      // Repeats are dropped before the check below, so key auto-repeat never holds up the queue.
      if (keyHeld_[i] == e.down) return true;
      if (keyDown_[i] || keyUp_[i]) return false;
      keyHeld_[i] = e.down;
      (e.down ? keyDown_ : keyUp_)[i] = true;
      return true;
    }
    case InputEvent::Type::Touch: {
      if (e.fingerId <= 0) {
        Log::Warning("Input: touch with finger id " + std::to_string(e.fingerId) +
                     " ignored (finger 0 is the mouse; fed touches count from 1)");
        return true;
      }
      Finger* f = FindFinger(e.fingerId);
      switch (e.phase) {
        case TouchPhase::Began:
          if (f && f->ended) return false;  // lifted this frame; the new touch waits
          if (f) {                          // already down: only a move
            f->position = e.position;
            return true;
          }
          // Both positions start at the press, so the finger has not moved yet. The end phase is a
          // placeholder until Ended or Canceled overwrites it.
          fingers_.push_back(Finger{e.fingerId, e.position, e.position, true, false, TouchPhase::Ended});
          return true;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
          // Moves of a finger that is not down are dropped, not taken as a new touch.
          if (f && !f->ended) f->position = e.position;
          return true;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
          if (!f || f->ended) return true;
          if (f->began) return false;  // let the touch be seen begun for a frame
          f->position = e.position;
          f->ended = true;
          f->endPhase = e.phase;
          return true;
      }
      return true;
    }
  }
  return true;
}

void InputSystem::BuildTouches() {
  touches_.clear();
  // The release flag keeps touch 0 in the list for one more frame, after the button is no longer
  // held.
  if (mouseHeld_[0] || mouseUp_[0]) {
    Touch t;
    t.fingerId = 0;
    t.position = mouseTouch_;
    t.deltaPosition = mouseTouch_ - mouseTouchLast_;
    bool moved = mouseTouch_.x != mouseTouchLast_.x || mouseTouch_.y != mouseTouchLast_.y;
    // The order matters: a press or release outranks movement, so a button released at a new
    // position reports Ended, with the last step still in deltaPosition.
    t.phase = mouseDown_[0]  ? TouchPhase::Began
              : mouseUp_[0]  ? TouchPhase::Ended
              : moved        ? TouchPhase::Moved
                             : TouchPhase::Stationary;
    touches_.push_back(t);
  }
  for (const Finger& f : fingers_) {
    Touch t;
    t.fingerId = f.id;
    t.position = f.position;
    // Moves queued behind the press can already have changed position in this frame, but a new
    // touch still reports no delta.
    t.deltaPosition = f.began ? Vector2{} : f.position - f.lastPosition;
    bool moved = f.position.x != f.lastPosition.x || f.position.y != f.lastPosition.y;
    // Began and ended are never both set, since Apply holds back the end of a finger that began
    // this frame.
    t.phase = f.began ? TouchPhase::Began
              : f.ended ? f.endPhase
              : moved   ? TouchPhase::Moved
                        : TouchPhase::Stationary;
    touches_.push_back(t);
  }
}

// --- state ----------------------------------------------------------------------------

bool InputSystem::Test(const std::bitset<kKeyCodeCount>& bits, KeyCode key) {
  int k = static_cast<int>(key);
  // Key code 0 and codes out of range read as not pressed, matching what Apply ignores.
  return k > 0 && k < kKeyCodeCount && bits[static_cast<std::size_t>(k)];
}

bool InputSystem::GetMouseButton(int button) const {
  return button >= 0 && button < kMouseButtons && mouseHeld_[static_cast<std::size_t>(button)];
}
bool InputSystem::GetMouseButtonDown(int button) const {
  return button >= 0 && button < kMouseButtons && mouseDown_[static_cast<std::size_t>(button)];
}
bool InputSystem::GetMouseButtonUp(int button) const {
  return button >= 0 && button < kMouseButtons && mouseUp_[static_cast<std::size_t>(button)];
}

bool InputSystem::anyKey() const {
  // Mouse buttons count as keys here; fed touches do not.
  return keyHeld_.any() || std::any_of(mouseHeld_.begin(), mouseHeld_.end(), [](bool b) { return b; });
}
bool InputSystem::anyKeyDown() const {
  return keyDown_.any() || std::any_of(mouseDown_.begin(), mouseDown_.end(), [](bool b) { return b; });
}

Touch InputSystem::GetTouch(int index) const {
  if (index < 0 || index >= touchCount()) {
    Log::Error("Input.GetTouch(" + std::to_string(index) + "): index out of bounds, " + std::to_string(touchCount()) +
               " touches");
    // The default touch looks like finger 0 in phase Began, so compare the index with touchCount
    // first.
    return {};
  }
  return touches_[static_cast<std::size_t>(index)];
}

namespace Input {
// Looked up on each call, so the free functions follow whichever engine is current.
InputSystem& system() { return Engine::Current().system<InputSystem>(); }
}  // namespace Input

}  // namespace eng
