// The command line: every value is a whole number in its range or the run is
// refused with one line naming the option and exit code 2; and the built game
// itself, run with such values and with inputs that are no files it can read.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include "SourceDir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

namespace fs = std::filesystem;
using app::ParseCommandLine;
using app::ParseResult;

struct Refused {
  std::vector<std::string> args;
  const char* says;  // what the one line must hold besides the option's name
};

const Refused kRefused[] = {
    {{"--frames", "lots"}, "whole number"},
    {{"--frames", "-5"}, "1 frame or more"},
    {{"--frames", "0"}, "1 frame or more"},
    {{"--frames", "99999999999"}, "outside what a run can count"},
    {{"--frames", "99999999999999999999999"}, "outside what a run can count"},
    {{"--frames", "12abc"}, "whole number"},
    {{"--frames", "1.5"}, "whole number"},
    {{"--frames", " 5"}, "whole number"},
    {{"--frames", ""}, "whole number"},
    {{"--frames"}, "needs a value"},
    {{"--seconds", "soon"}, "number of seconds"},
    {{"--seconds", "-1"}, "above 0"},
    {{"--seconds", "0"}, "above 0"},
    {{"--seconds", "1e30"}, "outside what a run can count"},
    {{"--seconds", "1e400"}, "outside what a run can count"},
    {{"--seconds", "inf"}, "number of seconds"},
    {{"--seconds", "nan"}, "number of seconds"},
    {{"--seconds", "2s"}, "number of seconds"},
    {{"--seconds"}, "needs a value"},
    {{"--seed", "abc"}, "whole number"},
    {{"--seed", "-1"}, "whole number"},
    {{"--seed", "18446744073709551616"}, "does not fit 64 bits"},
    {{"--seed", "0x10"}, "whole number"},
    {{"--headless", "--seed"}, "needs a value"},
    {{"--input-script"}, "needs a value"},
    {{"--world"}, "needs a value"},
    {{"--slot", "3"}, "0, 1 or 2"},
    {{"--slot", "-1"}, "0, 1 or 2"},
    {{"--slot", "one"}, "0, 1 or 2"},
    {{"--slot"}, "needs a value"},
    {{"--size", "1920"}, "320 to 7680"},
    {{"--size", "100x100"}, "320 to 7680"},
    {{"--size", "1920x99999"}, "320 to 7680"},
    {{"--size", "wide"}, "320 to 7680"},
};

std::string Option(const Refused& c) {
  for (const std::string& a : c.args)
    if (a.rfind("--", 0) == 0 && a != "--headless") return a;
  return "";
}

TEST(CommandLine, EachBadValueIsRefusedWithOneLineNamingTheOption) {
  for (const Refused& c : kRefused) {
    const std::string option = Option(c);
    SCOPED_TRACE(option + " " + (c.args.size() > 1 ? c.args.back() : "(nothing)"));
    const ParseResult r = ParseCommandLine(c.args);
    ASSERT_EQ(r.outcome, ParseResult::Outcome::Refused);
    EXPECT_EQ(r.error.rfind(option + " ", 0), 0u) << r.error;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
  }
}

TEST(CommandLine, GoodValuesAreTakenAsWritten) {
  struct Good {
    std::vector<std::string> args;
    int frames;
    double seconds;
    std::uint64_t seed;
    int headlessFrames;
  };
  const Good cases[] = {
      {{}, -1, -1, 0, 600},
      {{"--frames", "1"}, 1, -1, 0, 1},
      {{"--frames", "2147483647"}, 2147483647, -1, 0, 2147483647},
      {{"--seconds", "0.5"}, -1, 0.5, 0, 30},
      {{"--seconds", "0.001"}, -1, 0.001, 0, 1},  // shorter than a frame still plays one
      {{"--seconds", "35791394"}, -1, 35791394, 0, 2147483640},
      {{"--seed", "0"}, -1, -1, 0, 600},
      {{"--seed", "18446744073709551615"}, -1, -1, 18446744073709551615ull, 600},
      {{"--headless", "--frames", "3", "--seed", "42"}, 3, -1, 42, 3},
  };
  for (const Good& g : cases) {
    SCOPED_TRACE(::testing::PrintToString(g.args));
    const ParseResult r = ParseCommandLine(g.args);
    ASSERT_EQ(r.outcome, ParseResult::Outcome::Run) << r.error;
    EXPECT_EQ(r.options.frames, g.frames);
    EXPECT_EQ(r.options.seconds, g.seconds);
    EXPECT_EQ(r.options.seed, g.seed);
    EXPECT_EQ(app::HeadlessFrames(r.options), g.headlessFrames);
  }
  EXPECT_LE(app::MaxSeconds() * app::kFramesPerSecond, 2147483647.0);
}

TEST(CommandLine, NamesAndHelp) {
  const ParseResult r = ParseCommandLine({"--data-dir", "d", "--scene", "Game", "--world", "Forest", "--difficulty",
                                          "Hard", "--input-script", "s.input", "--screenshot", "p.png", "--slot", "2"});
  ASSERT_EQ(r.outcome, ParseResult::Outcome::Run) << r.error;
  EXPECT_EQ(r.options.dataDir, "d");
  EXPECT_EQ(r.options.scene, "Game");
  EXPECT_EQ(r.options.world, "Forest");
  EXPECT_EQ(r.options.difficulty, "Hard");
  EXPECT_EQ(r.options.inputScript, "s.input");
  EXPECT_EQ(r.options.screenshot, "p.png");
  EXPECT_EQ(r.options.slot, 2);
  EXPECT_EQ(ParseCommandLine({"--headless"}).options.slot, -1);
  const ParseResult sized = ParseCommandLine({"--size", "1920x1080"});
  EXPECT_EQ(sized.options.width, 1920);
  EXPECT_EQ(sized.options.height, 1080);
  EXPECT_EQ(ParseCommandLine({"--headless"}).options.width, 1280);
  EXPECT_EQ(ParseCommandLine({"--frames", "5", "--help"}).outcome, ParseResult::Outcome::Help);
  const ParseResult unknown = ParseCommandLine({"--fast"});
  ASSERT_EQ(unknown.outcome, ParseResult::Outcome::Refused);
  EXPECT_NE(unknown.error.find("'--fast'"), std::string::npos);
}

// --- the built game --------------------------------------------------------------------

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string ReadText(const fs::path& p) {
  std::ifstream in(p);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct GameRun {
  int exitCode = -1;  // -1: killed by a signal
  std::string out, err;
};

class GameRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "antcli-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
  }
  void TearDown() override { fs::remove_all(dir); }

  GameRun Game(const std::vector<std::string>& args, const std::string& env = "") {
    std::string cmd = env + " " + Quote(ANT_GAME_EXE) + " --data-dir " + Quote((dir / "data").string());
    for (const std::string& a : args) cmd += " " + Quote(a);
    cmd += " >" + Quote((dir / "out").string()) + " 2>" + Quote((dir / "err").string()) + " </dev/null";
    const int status = std::system(cmd.c_str());
    GameRun r;
    if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    r.out = ReadText(dir / "out");
    r.err = ReadText(dir / "err");
    return r;
  }
  fs::path dir;
};

TEST_F(GameRunTest, EachBadValueEndsTheGameWithExitTwoAndOneLine) {
  for (const Refused& c : kRefused) {
    const std::string option = Option(c);
    SCOPED_TRACE(::testing::PrintToString(c.args));
    std::vector<std::string> args = {"--headless"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const GameRun r = Game(args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err.rfind("antcolony: " + option + " ", 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
}

TEST_F(GameRunTest, GoodValuesRun) {
  const std::vector<std::string> runs[] = {
      {"--frames", "2"},
      {"--seconds", "0.05"},
      {"--frames", "1", "--seed", "18446744073709551615"},
      {"--frames", "1", "--seed", "0"},
  };
  for (const auto& args : runs) {
    SCOPED_TRACE(::testing::PrintToString(args));
    std::vector<std::string> all = {"--headless"};
    all.insert(all.end(), args.begin(), args.end());
    const GameRun r = Game(all);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("antcolony: " + std::string(args[0] == "--seconds" ? "3" : args[1]) + " frames"),
              std::string::npos)
        << r.out;
  }
}

// A file that never ends (a device) is refused at once instead of being read
// until the memory runs out.
TEST_F(GameRunTest, AnInputScriptThatIsNoFileEndsWithAClearError) {
  for (const char* script : {"/dev/zero", "/nonexistent/script.input"}) {
    SCOPED_TRACE(script);
    const GameRun r = Game({"--headless", "--frames", "1", "--input-script", script});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find(std::string(script) + ": input script could not be read"), std::string::npos) << r.err;
  }
  const GameRun r = Game({"--headless", "--frames", "1", "--input-script", "/dev/zero"});
  EXPECT_NE(r.err.find("is not a regular file"), std::string::npos) << r.err;
}

// A damaged map picture stops the level with a line naming the file; the
// game runs on with an empty scene and ends normally.
TEST_F(GameRunTest, ADamagedMapPictureDoesNotCrashTheGame) {
  const fs::path assets = dir / "assets";
  fs::copy(std::string(ANT_SOURCE_DIR) + "/assets", assets, fs::copy_options::recursive);
  const fs::path picture = assets / "maps" / "forest_normal_0_stone.png";
  std::string png = ReadText(picture);
  ASSERT_GT(png.size(), 40u);
  const std::size_t idat = png.find("IDAT");
  ASSERT_NE(idat, std::string::npos);
  png.replace(idat - 4, 4, "\xFF\xFF\xFF\xF4");  // an image data length that overflows
  {
    std::ofstream out(picture, std::ios::binary | std::ios::trunc);
    out << png;
  }
  const GameRun r = Game({"--headless", "--scene", "Game", "--world", "Forest", "--frames", "3"},
                     "ANT_ASSETS=" + Quote(assets.string()));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find(picture.string() + ": cannot read the picture"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("antcolony: 3 frames"), std::string::npos) << r.out;
}

// Without --scene the game starts in the preload scene: the kit starts, the
// menu makes its files on a first run and sends the player through the
// loading bar into the forest tutorial.
TEST_F(GameRunTest, DefaultStartGoesFromThePreloadThroughTheMenuIntoTheLevel) {
  const GameRun r = Game({"--headless", "--seconds", "4"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("Tolvane initialized"), std::string::npos) << r.err;
  // The forest tutorial plays its own map.
  EXPECT_NE(r.err.find("Game scene: 32 x 26 underground of world 2, difficulty 0"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::exists(dir / "data" / "[menu]" / "WorldInfo.json"));
  EXPECT_TRUE(fs::exists(dir / "data" / "[menu]" / "Version.json"));
}

// The Game scene alone on a new data folder: no world was ever chosen, so
// it plays the forest at Normal in slot 0 as a first run's menu would, and
// nothing is reported damaged; the next run continues that slot.
TEST_F(GameRunTest, TheGameSceneWithNoChoiceMadePlaysTheForestAtNormalInSlotZero) {
  const GameRun first = Game({"--scene", "Game", "--headless", "--frames", "60"});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_NE(first.err.find("No world chosen: the forest at Normal in slot 0"), std::string::npos) << first.err;
  EXPECT_NE(first.err.find("underground of world 2, difficulty 0, slot 0"), std::string::npos) << first.err;
  EXPECT_EQ(first.err.find("no campaign map"), std::string::npos) << first.err;
  EXPECT_EQ(first.err.find("Seve"), std::string::npos) << "no load error is recorded: " << first.err;
  EXPECT_NE(first.out.find("antcolony: 60 frames"), std::string::npos) << first.out;
  EXPECT_TRUE(fs::is_regular_file(dir / "data" / "[Forest]" / "[Normal0]" / "Data.json"));
  const GameRun second = Game({"--scene", "Game", "--headless", "--frames", "2"});
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_NE(second.err.find("underground of world 2, difficulty 0, slot 0"), std::string::npos) << second.err;
  EXPECT_EQ(second.err.find("No world chosen"), std::string::npos) << "the choice was written: " << second.err;
  EXPECT_EQ(second.err.find("was missing"), std::string::npos) << second.err;
  EXPECT_EQ(second.err.find("Seve"), std::string::npos) << second.err;
}

}  // namespace

namespace {

// The game run twice on one data folder: a tundra level on slot 1 chosen on
// the command line, played past its first autosave and quit; then the Game
// scene alone, which continues that slot.
TEST_F(GameRunTest, ASlotChosenOnTheCommandLineIsContinuedByTheGameSceneAlone) {
  const std::string script = std::string(ANT_SOURCE_DIR) + "/tests/scripts/tundra_dig.input";
  const GameRun first = Game({"--headless", "--scene", "Game", "--world", "Tundra", "--slot", "1", "--input-script",
                              script, "--seconds", "110"});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const fs::path slot = dir / "data" / "[Tundra]" / "[Normal1]";
  EXPECT_TRUE(fs::is_regular_file(slot / "Data.json"));
  EXPECT_NE(ReadText(slot / "Version.json").find("\"version\": 12"), std::string::npos)
      << ReadText(slot / "Version.json");
  const GameRun second = Game({"--headless", "--scene", "Game", "--frames", "2"});
  ASSERT_EQ(second.exitCode, 0) << second.err;
  const std::string all = second.out + second.err;
  EXPECT_NE(all.find("underground of world 7, difficulty 0, slot 1"), std::string::npos) << all;
  EXPECT_EQ(second.err.find("was missing"), std::string::npos) << second.err;
  EXPECT_EQ(second.err.find("Seve"), std::string::npos) << second.err;
}

}  // namespace
