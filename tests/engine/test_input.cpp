// Input as data: per-frame button, key and touch state, and the input script.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/services/Log.h"

using namespace eng;

namespace {

// With this step, scripted seconds times 60 give the frame number, which the replay test at the
// end relies on.
constexpr float kDt = 1.0f / 60.0f;

class InputTest : public ::testing::Test {
 protected:
  Engine engine;
  // Bound to a system owned by engine, so engine has to be declared first.
  InputSystem& input = engine.system<InputSystem>();
  LogCapture log;
  void Step() { engine.Step(kDt); }
};

// Queued changes take effect in the next Step. The Down and Up flags hold for that one frame,
// while GetMouseButton stays true from the press until the release.
TEST_F(InputTest, MouseButtonDownAndUpLastExactlyOneFrame) {
  input.QueueMouseButton(0, true, {10, 20});
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(1));
  EXPECT_EQ(Input::mousePosition(), Vector3(10, 20, 0));
  Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  input.QueueMouseButton(0, false, {12, 20});
  Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  Step();
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

// A button can change once a frame. Its second change stops the queue until the next frame, so
// frame 1 shows the press, frame 2 the release together with Escape going down, and frame 3 Escape
// going up.
TEST_F(InputTest, AClickFasterThanAFrameIsSeenOverTwoFrames) {
  input.QueueMouseButton(0, true, {5, 5});
  input.QueueMouseButton(0, false, {5, 5});
  // Queues both a press and a release of the key, which again need a frame each.
  input.QueueKeyPress(KeyCode::Escape);
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  // The key press was queued after the click's second change, so it waits too: order is kept.
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  Step();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
}

// Two different keys can change in the same frame. Only a second change of the same key has to
// wait.
TEST_F(InputTest, KeysHeldDownAndUpPerKey) {
  input.QueueKey(KeyCode::W, true);
  input.QueueKey(KeyCode::LeftArrow, true);
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftArrow));
  EXPECT_FALSE(Input::GetKey(KeyCode::S));
  EXPECT_TRUE(Input::anyKeyDown());
  input.QueueKey(KeyCode::W, true);  // a key repeat is no new press
  input.QueueKey(KeyCode::LeftArrow, false);
  Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftArrow));
  // W is still held, so anyKey is true, while anyKeyDown asks for a new press in this frame and is
  // false.
  EXPECT_TRUE(Input::anyKey());
  EXPECT_FALSE(Input::anyKeyDown());
  // The back key reaches the game as Escape.
  input.QueueBackKey();
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(InputTest, MouseActsAsTouchZeroThroughEveryPhase) {
  EXPECT_EQ(Input::touchCount(), 0);
  input.QueueMouseButton(0, true, {100, 200});
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.fingerId, 0);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  EXPECT_EQ(t.position, Vector2(100, 200));
  EXPECT_EQ(t.deltaPosition, Vector2(0, 0));

  // No event was queued, so the held touch stays in the list and turns from Began to Stationary.
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

  // Both moves fall into one frame. The delta spans the whole frame, from (100,200) to (130,190),
  // which gives (30,-10) and not just the last hop of (20,-5).
  input.QueueMouseMove({110, 195});
  input.QueueMouseMove({130, 190});
  Step();
  t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  EXPECT_EQ(t.position, Vector2(130, 190));
  EXPECT_EQ(t.deltaPosition, Vector2(30, -10));

  // The release carries its own position, which still moves the touch: from (130,190) to (135,190)
  // is a delta of (5,0).
  input.QueueMouseButton(0, false, {135, 190});
  input.QueueMouseMove({500, 500});  // after the release: the pointer moves, the touch does not
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Ended);
  EXPECT_EQ(t.position, Vector2(135, 190));
  EXPECT_EQ(t.deltaPosition, Vector2(5, 0));
  EXPECT_EQ(Input::mousePosition(), Vector3(500, 500, 0));

  // An ended touch stays listed for one frame, so that its Ended phase can be read, and is then
  // removed.
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, OnlyTheLeftButtonIsATouch) {
  input.QueueMouseButton(1, true, {1, 1});
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_EQ(Input::touchCount(), 0);
}

// Finger 0 comes from the mouse button and finger 1 from QueueTouch, and both appear in one list.
// Moving finger 1 from x 200 to 250 widens the gap from 100 to 150.
TEST_F(InputTest, FedFingersFollowTheMouseTouchAndPinch) {
  input.QueueMouseButton(0, true, {100, 100});
  input.QueueTouch(1, TouchPhase::Began, {200, 100});
  Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  float before = (Input::GetTouch(1).position - Input::GetTouch(0).position).magnitude();

  input.QueueTouch(1, TouchPhase::Moved, {250, 100});
  Step();
  // The mouse had no event in this frame, so moving finger 1 leaves finger 0 Stationary.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vector2(50, 0));
  float after = (Input::GetTouch(1).position - Input::GetTouch(0).position).magnitude();
  EXPECT_FLOAT_EQ(after - before, 50);

  // A cancelled touch leaves as an ended one does: it is listed for one more frame with its last
  // phase, then only the mouse touch remains.
  input.QueueTouch(1, TouchPhase::Canceled, {250, 100});
  Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
  Step();
  EXPECT_EQ(Input::touchCount(), 1);
}

// Touches follow the rule for fast clicks: the end waits for the next frame, so a reader that
// polls once a frame sees both phases.
TEST_F(InputTest, ATouchBegunAndEndedBetweenFramesIsSeenBegun) {
  input.QueueTouch(2, TouchPhase::Began, {1, 1});
  input.QueueTouch(2, TouchPhase::Ended, {1, 1});
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
}

// A fed touch with id 0 would clash with the one made from the mouse, so it is dropped with a
// warning and adds no touch.
TEST_F(InputTest, FingerZeroBelongsToTheMouse) {
  input.QueueTouch(0, TouchPhase::Began, {1, 1});
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "finger 0 is the mouse"));
}

// Wheel events add up within a frame, here 1 + 2 = 3, and unlike button changes do not wait for
// separate frames.
TEST_F(InputTest, WheelSumsOneFrameAndResets) {
  input.QueueWheel({0, 1});
  input.QueueWheel({0, 2});
  Step();
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 3));
  Step();
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
}

// With no touch present, index 3 returns a Touch whose fingerId is 0 and logs an error, so callers
// must check touchCount to tell it from a real finger 0.
TEST_F(InputTest, TouchOutOfRangeIsAnErrorLineNotACrash) {
  Step();
  Touch t = Input::GetTouch(3);
  EXPECT_EQ(t.fingerId, 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "GetTouch(3)"));
}

// A behaviour that counts what it reads in Update, as game code would.
class PressCounter : public Behaviour {
 public:
  int escapes = 0, clicks = 0, frames = 0;
  void Update() override {
    ++frames;
    // The bool adds 0 or 1, so a press that stayed "down" for two frames would be counted twice.
    escapes += Input::GetKeyDown(KeyCode::Escape);
    clicks += Input::GetMouseButtonDown(0);
  }
};

TEST_F(InputTest, BehavioursSeeEachPressOnce) {
  auto* counter = GameObject::Create("counter")->AddComponent<PressCounter>();
  for (int i = 0; i < 3; ++i) {
    input.QueueBackKey();
    input.QueueMouseButton(0, true, {0, 0});
    input.QueueMouseButton(0, false, {0, 0});
    // Four frames leave room for each queued press and release to be played out before the next
    // round queues more. Three rounds make the 12 frames expected below.
    engine.RunFrames(4, kDt);
  }
  EXPECT_EQ(counter->frames, 12);
  EXPECT_EQ(counter->escapes, 3);
  EXPECT_EQ(counter->clicks, 3);
}

// --- input script ------------------------------------------------------------------

TEST(InputScriptTest, ParsesEveryEventForm) {
  const char* text =
      "# a session\n"
      "0.50 down 640 360\n"
      "0.60 move 650 360   # drag\n"
      "\n"
      "0.70 up 650 360\n"
      "0.8 down 1 2 1\n"
      "1.0 key Escape\n"
      "1.1 keydown w\n"
      "1.2 keyup W\n"
      "1.3 back\n"
      "2 wheel 0 -1.5\n"
      "2.5 touch 1 began 100 200\n"
      "2.6 touch 1 moved 120 200\n"
      "2.7 touch 1 canceled 120 200\n"
      "frame 300 key F12\n";
  // Parse reports problems through errors and gives an empty result on failure, hence the ASSERT
  // before script is dereferenced.
  std::vector<std::string> errors;
  auto script = InputScript::Parse(text, "s.txt", errors);
  ASSERT_TRUE(script) << (errors.empty() ? "" : errors[0]);
  const auto& ev = script->events();
  // Thirteen event lines, of which the two "key" lines and the one "back" line count double: 13 +
  // 3 = 16.
  ASSERT_EQ(ev.size(), 16u);  // key and back give a down and an up each
  EXPECT_DOUBLE_EQ(ev[0].time, 0.5);
  EXPECT_EQ(ev[0].line, 2);
  EXPECT_EQ(ev[0].event.type, InputEvent::Type::MouseButton);
  EXPECT_TRUE(ev[0].event.down);
  EXPECT_EQ(ev[0].event.position, Vector2(640, 360));
  EXPECT_EQ(ev[1].event.type, InputEvent::Type::MouseMove);
  EXPECT_FALSE(ev[2].event.down);
  EXPECT_EQ(ev[2].line, 5);
  // The button is an optional third number after x and y; without it the left button is meant, as
  // the replay below shows.
  EXPECT_EQ(ev[3].event.button, 1);
  EXPECT_EQ(ev[4].event.key, KeyCode::Escape);
  EXPECT_TRUE(ev[4].event.down);
  EXPECT_FALSE(ev[5].event.down);
  // Key names are matched without regard to case: "w" here and "W" in the next event give the same
  // key.
  EXPECT_EQ(ev[6].event.key, KeyCode::W);
  EXPECT_TRUE(ev[6].event.down);
  EXPECT_EQ(ev[7].event.key, KeyCode::W);
  EXPECT_FALSE(ev[7].event.down);
  EXPECT_EQ(ev[8].event.key, KeyCode::Escape);
  EXPECT_EQ(ev[10].event.type, InputEvent::Type::Wheel);
  EXPECT_EQ(ev[10].event.delta, Vector2(0, -1.5f));
  EXPECT_EQ(ev[11].event.type, InputEvent::Type::Touch);
  EXPECT_EQ(ev[11].event.fingerId, 1);
  EXPECT_EQ(ev[13].event.phase, TouchPhase::Canceled);
  EXPECT_EQ(ev[14].frame, 300);
  EXPECT_EQ(ev[14].event.key, KeyCode::F12);
}

// Each case pairs one faulty line with a part of the message it must give.
TEST(InputScriptTest, BadLinesGiveLineNumberedErrors) {
  struct Case {
    const char* line;
    const char* message;
  };
  const Case cases[] = {
      {"0.5 jump 1 2", "unknown event 'jump'"},
      {"soon down 1 2", "'soon' is neither a time in seconds nor 'frame N'"},
      {"-1 down 1 2", "time -1 is negative"},
      {"0.5 down 1", "'down' needs a y position"},
      {"0.5 down 1 x", "a y position 'x' is not a number"},
      {"0.5 down 1 2 7", "mouse button '7' is not 0, 1 or 2"},
      {"0.5 move 1 2 3", "unexpected '3' after the 'move' event"},
      {"0.5 key Hyper", "unknown key 'Hyper'"},
      {"0.5 key", "'key' needs a key name"},
      {"0.5 touch 0 began 1 2", "finger id '0' is not a whole number from 1"},
      {"0.5 touch 1 wiggle 1 2", "touch phase 'wiggle'"},
      {"frame -3 back", "frame number '-3'"},
      {"0.5", "needs an event"},
      {"0.5 wheel 0 nan", "is not a number"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    std::string text = std::string("# header\n0.1 move 0 0\n") + c.line + "\n";
    EXPECT_FALSE(InputScript::Parse(text, "play.txt", errors)) << c.line;
    ASSERT_EQ(errors.size(), 1u) << c.line;
    // rfind with start position 0 can match only at the front, so this is a prefix test.
    EXPECT_EQ(errors[0].rfind("play.txt:3: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
  }
}

// Parsing goes on after a bad line, so one run reports all three, yet a single error is enough to
// yield no script. Times and frame numbers are ordered separately: "frame 10" after time 1 is
// accepted, "frame 9" after "frame 10" is not.
TEST(InputScriptTest, EveryBadLineIsReportedAndTimesMayNotGoBack) {
  std::vector<std::string> errors;
  auto script = InputScript::Parse("1.0 back\n0.5 back\nframe 10 back\nframe 9 back\n2 oops\n", "s", errors);
  EXPECT_FALSE(script);
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0], "s:2: time 0.5 comes before the previous time 1");
  EXPECT_EQ(errors[1], "s:4: frame 9 comes before the previous frame 10");
  EXPECT_EQ(errors[2].rfind("s:5: unknown event 'oops'", 0), 0u);
}

TEST(InputScriptTest, MissingFileIsReported) {
  std::vector<std::string> errors;
  EXPECT_FALSE(InputScript::Load("/nonexistent/antcolony/script.txt", errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("input script could not be read"), std::string::npos);
}

// Writes down the frame of every change it sees, for comparing replays.
class Recorder : public Behaviour {
 public:
  std::vector<std::string> seen;
  void Update() override {
    auto frame = std::to_string(Time::frameCount());
    if (Input::GetMouseButtonDown(0)) seen.push_back(frame + " down " + Pos());
    // touchCount is tested first because GetTouch with a bad index logs an error.
    if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Moved) seen.push_back(frame + " moved " + Pos());
    if (Input::GetMouseButtonUp(0)) seen.push_back(frame + " up " + Pos());
    if (Input::GetKeyDown(KeyCode::Escape)) seen.push_back(frame + " escape");
    if (Input::GetKeyUp(KeyCode::Escape)) seen.push_back(frame + " escape-up");
    if (Input::GetKeyDown(KeyCode::Space)) seen.push_back(frame + " space");
    if (Input::mouseScrollDelta().y != 0) seen.push_back(frame + " wheel");
  }
  static std::string Pos() {
    Vector3 p = Input::mousePosition();
    // Cutting to whole numbers keeps the text exact, for instance "640,360" with no decimals.
    return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
  }
};

// Builds a fresh Engine for each call, so frame numbers begin anew and two replays can be compared
// entry by entry.
std::vector<std::string> Replay(const std::filesystem::path& file) {
  Engine engine;
  std::vector<std::string> errors;
  auto script = InputScript::Load(file, errors);
  EXPECT_TRUE(script) << (errors.empty() ? "" : errors[0]);
  // EXPECT_TRUE does not stop the function, and ASSERT_TRUE cannot be used in one that returns a
  // value, so the early return guards the dereference.
  if (!script) return {};
  engine.system<InputSystem>().PlayScript(*script);
  auto* rec = GameObject::Create("recorder")->AddComponent<Recorder>();
  // 200 frames go past the last scripted event at frame 150, so the script must report itself
  // finished.
  engine.RunFrames(200, kDt);
  EXPECT_TRUE(engine.system<InputSystem>().scriptFinished());
  // The list is copied out before engine is destroyed along with the recorder it owns.
  return rec->seen;
}

TEST(InputScriptTest, ReplaysThroughAnEngineAtTheScriptedFrames) {
  // The process id keeps test processes running side by side from sharing a file.
  auto file = std::filesystem::temp_directory_path() / ("antcolony-input-" + std::to_string(::getpid()) + ".txt");
  {
    // The inner scope closes the stream, so the text is on disk before Replay reads it.
    std::ofstream out(file);
    out << "0.50 down 640 360\n"
           "0.60 move 650 360\n"
           "0.70 up 650 360\n"
           "1.0 key Escape\n"
           "2.0 wheel 0 1\n"
           "frame 150 key Space\n";
  }
  // Seconds become frames by multiplying by 60: 0.60 gives 36, 0.70 gives 42 and 2.0 gives 120.
  // The key's release comes one frame after its press, at 61, and "frame 150" is used as it
  // stands.
  std::vector<std::string> expected = {
      "30 down 640,360",  // 0.50 s at 60 frames a second
      "36 moved 650,360", "42 up 650,360", "60 escape", "61 escape-up", "120 wheel", "150 space",
  };
  LogCapture log;
  EXPECT_EQ(Replay(file), expected);
  EXPECT_EQ(Replay(file), expected);  // and the same again
  std::filesystem::remove(file);
}

}  // namespace
