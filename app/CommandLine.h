#pragma once
// The game's command line. Every value is checked before anything starts: a
// number must be a whole number in its range, written in full, so a typo
// never runs the game in some other way than asked.
#include <cstdint>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  // Absent: the front end's own choice (the window runs until closed, a
  // headless run 600 frames). Present: at least one frame.
  int frames = -1;
  double seconds = -1;
  std::uint64_t seed = 0;
  std::string dataDir, scene, inputScript, screenshot, world, difficulty;
  int slot = -1;  // -1: not given
  // The window's (or the screenshot's) size in pixels.
  int width = 1280, height = 720;
};

// Game time is counted in frames of 1/60 s held in an int, so no run is
// longer than that many frames.
inline constexpr double kFramesPerSecond = 60.0;
double MaxSeconds();

struct ParseResult {
  enum class Outcome { Run, Help, Refused };
  Outcome outcome = Outcome::Run;
  Options options;
  // Refused: the one line to print (without the program's name).
  std::string error;
};

// args: the arguments after the program's name.
ParseResult ParseCommandLine(const std::vector<std::string>& args);
const char* HelpText();

// The number of frames a headless run plays: --frames, else --seconds of
// 1/60 s frames (at least one), else 600.
int HeadlessFrames(const Options& o);

}  // namespace app
