// levelrecords: runs a new level headless and prints its save records, one a
// line as KEY<TAB>JSON sorted by key, so two builds can be compared by their
// output (the golden level test holds one such output).
//
//   levelrecords [--seed N] [--seconds S] [--input-script FILE] [--world NAME]
//                [--difficulty NAME]
//
// Defaults: seed 7, 300 s, no script, the forest on normal. The run is the one
// `antcolony --headless --scene Game` makes with the same options (see
// tests/game/Scenes/LevelRecords.h). Error lines logged during the run go to
// stderr; the exit status is 1 when the run gives no records, 2 on bad options.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/services/Log.h"
#include "game/Scenes/GameScene.h"
#include "tests/game/Scenes/LevelRecords.h"

namespace {

[[noreturn]] void Usage(const std::string& why) {
  std::fprintf(stderr,
               "levelrecords: %s\n"
               "usage: levelrecords [--seed N] [--seconds S] [--input-script FILE] [--world NAME] "
               "[--difficulty NAME]\n",
               why.c_str());
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  levelrecords::LevelRun run;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Usage(a + " needs a value");
      return argv[++i];
    };
    if (a == "--seed") {
      run.seed = std::strtoull(value().c_str(), nullptr, 10);
    } else if (a == "--seconds") {
      run.seconds = std::strtod(value().c_str(), nullptr);
    } else if (a == "--input-script") {
      run.inputScript = value();
    } else if (a == "--world") {
      const std::string name = value();
      auto w = game::GameScene::ParseWorld(name);
      if (!w) Usage("no world '" + name + "' (Forest, Tropics, Semidesert, Mountains, Swamp, Tundra)");
      run.world = *w;
    } else if (a == "--difficulty") {
      const std::string name = value();
      auto d = game::GameScene::ParseDifficulty(name);
      if (!d) Usage("no difficulty '" + name + "' (Normal, Hard)");
      run.difficulty = *d;
    } else {
      Usage("unknown option '" + a + "'");
    }
  }
  if (run.seconds < 0) Usage("--seconds must not be negative");

  // Only the records go to stdout; the run's error lines are told once, below.
  eng::Log::SetEcho(false);
  const levelrecords::LevelRecords r = levelrecords::RunLevel(run);
  for (const auto& line : r.errorLines) std::fprintf(stderr, "levelrecords: logged: %s\n", line.c_str());
  if (!r.ok) {
    std::fprintf(stderr, "levelrecords: %s\n", r.failure.c_str());
    return 1;
  }
  std::fputs(levelrecords::Text(r).c_str(), stdout);
  std::fprintf(stderr, "levelrecords: %zu records after %llu frames, %.2f s game time\n", r.records.size(),
               static_cast<unsigned long long>(r.frames), r.gameTime);
  return 0;
}
