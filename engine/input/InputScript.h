#pragma once
// An input script: timed input events read from a text file, so that a whole
// session can be played headless and the same way every time.
//
// One event a line; blank lines and everything after '#' are ignored:
//
//   # time (seconds of unscaled time since start)  event  arguments
//   0.50 down 640 360        left mouse button pressed at (640, 360)
//   0.50 down 640 360 1      the same with the right button (0 left, 1 right, 2 middle)
//   0.60 move 650 360        pointer moved
//   0.70 up 650 360          button released (left unless a button is given)
//   1.0  key Escape          key pressed and released: held for exactly one frame
//   1.2  keydown W           key held from here ...
//   1.8  keyup W             ... to here
//   1.9  back                the device back key (read as Escape)
//   2.0  wheel 0 1           wheel scrolled (x, y; positive y scrolls up)
//   2.5  touch 1 began 100 200   a finger (ids from 1; 0 is the mouse):
//   2.6  touch 1 moved 120 200   began, moved, ended or canceled
//   2.7  touch 1 ended 120 200
//   frame 300 key Space      the same events by frame number instead of time
//
// Positions are screen pixels, origin bottom-left, y up. Key names are those
// of KeyCode ("A", "Alpha1", "Space", "Return", "UpArrow", "F5", ...), in any
// case. An event at time t is played in the first frame whose unscaled time
// reaches t; "frame N" plays in the engine's N-th frame (the first is 1).
// Events play in file order, so times (and frame numbers) may not go back.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.h"

namespace eng {

struct ScriptedInput {
  double time = -1;     // seconds of unscaled time, or -1 when by frame
  int64_t frame = -1;   // engine frame, or -1 when by time
  int line = 0;         // where it came from, for messages
  InputEvent event;
};

class InputScript {
 public:
  // Parses the whole text; on any bad line answers nothing and errors holds
  // one "<sourceName>:<line>: <what is wrong>" message per bad line.
  static std::optional<InputScript> Parse(std::string_view text, const std::string& sourceName,
                                          std::vector<std::string>& errors);
  static std::optional<InputScript> Load(const std::filesystem::path& file, std::vector<std::string>& errors);

  const std::vector<ScriptedInput>& events() const { return events_; }

 private:
  std::vector<ScriptedInput> events_;
};

}  // namespace eng
