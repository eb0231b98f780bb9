/*
 * Turns the text of an input script into a list of timed events, one line at a time. Load reads
 * the file and passes its text to Parse, which drops the comment, splits the line into words and
 * takes them in order through a LineParser: time or frame, event name, arguments. A faulty line
 * throws a LineError that is caught before the next line starts, so one pass collects a message
 * for each bad line. Any such message makes the whole result empty.
 */
#include "engine/input/InputScript.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/services/AtomicFile.h"

namespace eng {
namespace {

// The views point into the text behind `line`, so that text must outlive them. A carriage return
// counts as a blank, so files with CRLF line ends split the same way.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    // Trailing blanks leave i equal to start at the end of the line; without the test they would
    // add an empty word.
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

// The whole word must be consumed, so "1.5s" fails. from_chars also accepts "inf" and "nan", which
// the finite test turns away.
bool ParseDouble(std::string_view s, double& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end && std::isfinite(out);
}

// "1.0" fails because parsing stops at the dot, and a number too large for 64 bits fails through
// ec.
bool ParseInt(std::string_view s, int64_t& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

// Thrown inside the parser of one line; caught per line.
struct LineError {
  std::string message;
};

struct LineParser {
  std::vector<std::string_view> words;
  std::size_t next = 0;
  std::string_view command;

  // `what` completes the message, as in "'wheel' needs a vertical scroll".
  std::string_view Take(const char* what) {
    if (next >= words.size()) throw LineError{"'" + std::string(command) + "' needs " + what};
    return words[next++];
  }
  float Number(const char* what) {
    std::string_view w = Take(what);
    double v;
    if (!ParseDouble(w, v)) throw LineError{std::string(what) + " '" + std::string(w) + "' is not a number"};
    return static_cast<float>(v);
  }
  Vector2 Position() {
    float x = Number("an x position");
    float y = Number("a y position");
    return {x, y};
  }
  KeyCode Key() {
    std::string_view w = Take("a key name");
    auto k = KeyCodeFromName(w);
    // "None" is a name the lookup knows, so it has to be refused separately from an unknown one.
    if (!k || *k == KeyCode::None) throw LineError{"unknown key '" + std::string(w) + "'"};
    return *k;
  }
  // Called after the last argument and before the event is pushed, so a line with surplus words
  // adds nothing.
  void End() {
    if (next < words.size())
      throw LineError{"unexpected '" + std::string(words[next]) + "' after the '" + std::string(command) + "' event"};
  }
};

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, const std::string& sourceName,
                                              std::vector<std::string>& errors) {
  InputScript script;
  // The caller's list may already hold messages; only growth during this call counts as failure.
  std::size_t errorsBefore = errors.size();
  double lastTime = 0;
  int64_t lastFrame = 0;
  int lineNo = 0;
  std::size_t pos = 0;
  // pos may equal the size, which gives an empty last line after a final newline. For "a\n" pos
  // goes 0, 2, 3 and the loop ends.
  while (pos <= text.size()) {
    std::size_t eol = text.find('\n', pos);
    if (eol == std::string_view::npos) eol = text.size();
    std::string_view line = text.substr(pos, eol - pos);
    pos = eol + 1;
    ++lineNo;
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    LineParser p{Words(line), 0, {}};
    if (p.words.empty()) continue;
    try {
      ScriptedInput at;
      at.line = lineNo;
      std::string_view when = p.Take("a time");
      if (when == "frame") {
        p.command = "frame";
        std::string_view w = p.Take("a frame number");
        int64_t f;
        if (!ParseInt(w, f) || f < 0) throw LineError{"frame number '" + std::string(w) + "' is not a whole number of 0 or more"};
        if (f < lastFrame)
          throw LineError{"frame " + std::to_string(f) + " comes before the previous frame " + std::to_string(lastFrame)};
        // The floor moves before the rest of the line is checked, so a line with a good frame and
        // a bad event still limits the lines after it. Times work the same way, with a floor of
        // their own.
        lastFrame = f;
        at.frame = f;
      } else {
        double t;
        if (!ParseDouble(when, t)) throw LineError{"'" + std::string(when) + "' is neither a time in seconds nor 'frame N'"};
        if (t < 0) throw LineError{"time " + std::string(when) + " is negative"};
        if (t < lastTime) {
          std::ostringstream m;
          // A stream prints 0.5 as "0.5", where std::to_string would give "0.500000".
          m << "time " << when << " comes before the previous time " << lastTime;
          throw LineError{m.str()};
        }
        lastTime = t;
        at.time = t;
      }
      p.command = p.Take("an event (down, up, move, wheel, key, keydown, keyup, back or touch)");
      // Each push stores a copy of `at`, so events from one line share its time or frame and its
      // line number.
      auto push = [&](InputEvent e) {
        at.event = e;
        script.events_.push_back(at);
      };
      std::string_view c = p.command;
      if (c == "down" || c == "up") {
        Vector2 xy = p.Position();
        int64_t button = 0;
        if (p.next < p.words.size()) {
          std::string_view w = p.Take("a button");
          if (!ParseInt(w, button) || button < 0 || button > 2)
            throw LineError{"mouse button '" + std::string(w) + "' is not 0, 1 or 2"};
        }
        p.End();
        push(InputEvent::MouseButton(static_cast<int>(button), c == "down", xy));
      } else if (c == "move") {
        Vector2 xy = p.Position();
        p.End();
        push(InputEvent::MouseMove(xy));
      } else if (c == "wheel") {
        float dx = p.Number("a horizontal scroll");
        float dy = p.Number("a vertical scroll");
        p.End();
        push(InputEvent::Wheel({dx, dy}));
      } else if (c == "key" || c == "keydown" || c == "keyup") {
        KeyCode k = p.Key();
        p.End();
        // "key" passes both tests and gives two entries with the same time, the press first;
        // "keydown" and "keyup" give one each.
        if (c != "keyup") push(InputEvent::Key(k, true));
        if (c != "keydown") push(InputEvent::Key(k, false));
      } else if (c == "back") {
        p.End();
        push(InputEvent::Key(KeyCode::Escape, true));
        push(InputEvent::Key(KeyCode::Escape, false));
      } else if (c == "touch") {
        std::string_view w = p.Take("a finger id");
        int64_t finger;
        // The upper limit also keeps the later cast to int in range.
        if (!ParseInt(w, finger) || finger < 1 || finger > 1000)
          throw LineError{"finger id '" + std::string(w) + "' is not a whole number from 1 (0 is the mouse)"};
        std::string_view ph = p.Take("a phase (began, moved, ended or canceled)");
        TouchPhase phase;
        if (ph == "began") {
          phase = TouchPhase::Began;
        } else if (ph == "moved") {
          phase = TouchPhase::Moved;
        } else if (ph == "ended") {
          phase = TouchPhase::Ended;
        } else if (ph == "canceled") {
          phase = TouchPhase::Canceled;
        } else {
          throw LineError{"touch phase '" + std::string(ph) + "' is not began, moved, ended or canceled"};
        }
        Vector2 xy = p.Position();
        p.End();
        push(InputEvent::Touch(static_cast<int>(finger), phase, xy));
      } else {
        throw LineError{"unknown event '" + std::string(c) +
                        "' (expected down, up, move, wheel, key, keydown, keyup, back or touch)"};
      }
    } catch (const LineError& e) {
      errors.push_back(sourceName + ":" + std::to_string(lineNo) + ": " + e.message);
    }
  }
  // Events from the good lines are dropped too, so a caller never gets a partial script.
  if (errors.size() != errorsBefore) return std::nullopt;
  return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file, std::vector<std::string>& errors) {
  std::string text, error;
  if (!ReadWholeFile(file, text, ReadLimit::kInputScript, &error)) {
    errors.push_back(file.string() + ": input script could not be read: " + error);
    return std::nullopt;
  }
  return Parse(text, file.string(), errors);
}

}  // namespace eng
