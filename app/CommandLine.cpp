/*
 * Reads the argument list in one left-to-right pass and stops at a help request or at the first
 * argument it has to refuse. Numbers are checked for form and range before they reach Options,
 * while names and paths are stored as given and left to the caller to look up. An option given
 * twice keeps its later value. HeadlessFrames then turns the accepted options into a frame count
 * and relies on the limits enforced here.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace app {
namespace {

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// from_chars reads no sign but '-', no spaces and no base prefixes, and the
// whole text must be the number.
template <class T>
bool WholeNumber(const std::string& text, T& out, bool& tooLarge) {
  tooLarge = false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // On overflow from_chars still moves ptr past the digits, so ptr == end means a well-formed
  // number that doesn't fit. Too many digits followed by a letter count as malformed instead.
  if (ec == std::errc::result_out_of_range && ptr == end) {
    tooLarge = true;
    return false;
  }
  return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

// 2147483647 frames at 60 per second give about 35791394.1 seconds; kFramesPerSecond is a double,
// so the fraction is kept.
double MaxSeconds() { return std::numeric_limits<int>::max() / kFramesPerSecond; }

// The text has no final newline because main prints it with puts, which adds one. The limits are
// typed by hand and must change together with the checks in ParseCommandLine.
const char* HelpText() {
  return "usage: antcolony [options]\n"
         "  --headless            run the frame loop without a window\n"
         "  --frames N            stop after N frames (1 or more)\n"
         "  --seconds S           stop after S seconds' worth of 1/60 s frames (above 0);\n"
         "                        the game's clock falls behind while it pauses or slows\n"
         "  --seed N              seed of the game's random generator (0 to 18446744073709551615)\n"
         "  --data-dir DIR        persistent data folder (default ~/.local/share/antcolony)\n"
         "  --scene NAME          scene to start in (default Preload, then the menu;\n"
         "                        Game: the chosen slot's level, continued when it has a\n"
         "                        save, else a new one; Demo: the drawing demo)\n"
         "  --world NAME          choose the Game scene's world: Forest, Tropics,\n"
         "                        Semidesert, Mountains, Swamp or Tundra (its campaign map)\n"
         "  --difficulty NAME     choose the Game scene's difficulty: Normal or Hard\n"
         "  --slot N              choose the Game scene's save slot: 0, 1 or 2\n"
         "                        (--world, --difficulty and --slot are kept for later runs)\n"
         "  --input-script FILE   play timed input events from FILE\n"
         "  --screenshot FILE     draw the frames off-screen (no display needed) and write\n"
         "                        the last one to FILE as PNG (default 60 frames)\n"
         "  --size WxH            the window's or the screenshot's size in pixels\n"
         "                        (default 1280x720; each side 320 to 7680)\n"
         "  --help                this text";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  auto refuse = [&](std::string line) {
    r.outcome = ParseResult::Outcome::Refused;
    r.error = std::move(line);
    return r;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    static const char* const kWithValue[] = {"--frames",       "--seconds",    "--seed",  "--data-dir", "--scene",
                                             "--input-script", "--screenshot", "--world", "--difficulty",
                                             "--slot",         "--size"};
    bool takesValue = false;
    for (const char* f : kWithValue) takesValue = takesValue || a == f;
    // Help wins over whatever follows it, but not over an earlier bad argument. Straight after an
    // option that takes a value it is that value: "--scene --help" names a scene.
    if (a == "--help" || a == "-h") {
      r.outcome = ParseResult::Outcome::Help;
      return r;
    }
    if (a == "--headless") {
      o.headless = true;
      continue;
    }
    // Past this check a is one of kWithValue, which is why the last else below can stand for
    // --difficulty. A name added to the table without its own branch would be stored as the
    // difficulty.
    if (!takesValue) return refuse("unknown option " + Quoted(a) + " (see --help)");
    if (i + 1 >= args.size()) return refuse(a + " needs a value");
    const std::string& v = args[++i];
    bool tooLarge = false;
    if (a == "--frames") {
      // Wider than int, so that -3 and 3000000000 both parse and are refused for their range
      // rather than their form.
      long long n = 0;
      const std::string range = " is outside what a run can count (1 to " +
                                std::to_string(std::numeric_limits<int>::max()) + " frames)";
      if (!WholeNumber(v, n, tooLarge)) {
        if (tooLarge) return refuse("--frames " + v + range);
        return refuse("--frames needs a whole number of frames, not " + Quoted(v));
      }
      if (n <= 0) return refuse("--frames needs 1 frame or more, not " + v);
      if (n > std::numeric_limits<int>::max()) return refuse("--frames " + v + range);
      o.frames = static_cast<int>(n);
    } else if (a == "--seconds") {
      double s = 0;
      const char* end = v.data() + v.size();
      // Fractions and exponents are accepted, such as 2.5 or 1e3. For 1e999 the result is out of
      // range and s stays 0, which is finite, so the form check lets it through to the range
      // message.
      auto [ptr, ec] = std::from_chars(v.data(), end, s);
      const std::string range = " is outside what a run can count (above 0, at most " +
                                std::to_string(static_cast<long long>(MaxSeconds())) + " seconds)";
      // "inf" and "nan" read as numbers; neither is a time.
      if (v.empty() || ptr != end || (ec != std::errc() && ec != std::errc::result_out_of_range) || !std::isfinite(s))
        return refuse("--seconds needs a number of seconds, not " + Quoted(v));
      if (ec == std::errc::result_out_of_range) return refuse("--seconds " + v + range);
      if (!(s > 0)) return refuse("--seconds needs a time above 0, not " + v);
      // Keeps s * 60 within an int, which the cast in HeadlessFrames needs.
      if (s > MaxSeconds()) return refuse("--seconds " + v + range);
      o.seconds = s;
    } else if (a == "--seed") {
      std::uint64_t seed = 0;
      if (!WholeNumber(v, seed, tooLarge)) {
        if (tooLarge) return refuse("--seed " + v + " does not fit 64 bits (at most 18446744073709551615)");
        return refuse("--seed needs a whole number from 0 to 18446744073709551615, not " + Quoted(v));
      }
      o.seed = seed;
    } else if (a == "--data-dir") {
      o.dataDir = v;
    } else if (a == "--scene") {
      o.scene = v;
    } else if (a == "--input-script") {
      o.inputScript = v;
    } else if (a == "--screenshot") {
      o.screenshot = v;
    } else if (a == "--world") {
      o.world = v;
    } else if (a == "--size") {
      const std::size_t x = v.find_first_of("xX");
      int w = 0, h = 0;
      bool big = false;
      // The npos test must come first, since the substr calls need a real position. "1920x" yields
      // an empty height, which WholeNumber rejects.
      if (x == std::string::npos || !WholeNumber(v.substr(0, x), w, big) || !WholeNumber(v.substr(x + 1), h, big) ||
          w < 320 || h < 320 || w > 7680 || h > 7680)
        return refuse("--size needs a width and a height from 320 to 7680 pixels, like 1920x1080, not " + Quoted(v));
      o.width = w;
      o.height = h;
    } else if (a == "--slot") {
      int n = 0;
      if (!WholeNumber(v, n, tooLarge) || n < 0 || n > 2) return refuse("--slot needs 0, 1 or 2, not " + Quoted(v));
      o.slot = n;
    } else {
      o.difficulty = v;
    }
  }
  return r;
}

int HeadlessFrames(const Options& o) {
  // Options left out are -1 and fail these tests. 2.5 s gives 150 frames; 0.001 s gives 0.06,
  // which rounds to 0 and is raised to 1.
  if (o.frames > 0) return o.frames;
  if (o.seconds > 0) return std::max(1, static_cast<int>(std::lround(o.seconds * kFramesPerSecond)));
  return 600;
}

}  // namespace app
