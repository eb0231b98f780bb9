// antcolony: the game's entry point. Headless runs the same frame loop with
// nothing drawn; the window front end is one more EngineSystem.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Log.h"
#include "engine/services/Settings.h"
#include "game/DataBank/PersistentData.h"

namespace {

struct Options {
  bool headless = false;
  long frames = -1;
  double seconds = -1;
  unsigned long long seed = 0;
  std::string dataDir, scene, inputScript, screenshot;
};

void PrintHelp() {
  std::puts(
      "usage: antcolony [options]\n"
      "  --headless            run the frame loop without a window\n"
      "  --frames N            stop after N frames\n"
      "  --seconds S           stop after S seconds of game time\n"
      "  --seed N              seed of the game's random generator\n"
      "  --data-dir DIR        persistent data folder (default ~/.local/share/antcolony)\n"
      "  --scene NAME          scene to start in\n"
      "  --input-script FILE   play timed input events from FILE\n"
      "  --help                this text");
}

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* flag) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "antcolony: %s needs a value\n", flag);
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      PrintHelp();
      std::exit(0);
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--frames") {
      o.frames = std::strtol(value("--frames"), nullptr, 10);
    } else if (a == "--seconds") {
      o.seconds = std::strtod(value("--seconds"), nullptr);
    } else if (a == "--seed") {
      o.seed = std::strtoull(value("--seed"), nullptr, 10);
    } else if (a == "--data-dir") {
      o.dataDir = value("--data-dir");
    } else if (a == "--scene") {
      o.scene = value("--scene");
    } else if (a == "--input-script") {
      o.inputScript = value("--input-script");
    } else {
      std::fprintf(stderr, "antcolony: unknown option '%s' (see --help)\n", a.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  if (!Parse(argc, argv, opt)) return 2;
  if (!opt.dataDir.empty()) eng::DataFolder::SetPath(opt.dataDir);
  game::DataBank::SetPersistentDataPath(eng::DataFolder::Path().string());
  eng::Random::InitState(opt.seed);
  eng::Engine engine;
  // Input takes the first turn of the input phase, so every later system reads this frame's state.
  auto& input = engine.system<eng::InputSystem>();
  if (!opt.inputScript.empty()) {
    std::vector<std::string> errors;
    auto script = eng::InputScript::Load(opt.inputScript, errors);
    if (!script) {
      for (auto& e : errors) eng::Log::Error(e);
      return 2;
    }
    input.PlayScript(std::move(*script));
  }
  const float dt = 1.0f / 60.0f;
  long frames = opt.frames >= 0 ? opt.frames : (opt.seconds >= 0 ? static_cast<long>(opt.seconds / dt + 0.5) : 600);
  engine.RunFrames(static_cast<int>(frames), dt);
  eng::PlayerPrefs::SaveIfOpen();
  std::printf("antcolony: %llu frames, %.2f s game time, %zu objects alive\n",
              static_cast<unsigned long long>(engine.time().frameCount), engine.time().time, engine.objectCount());
  return 0;
}
