// antcolony: the game's entry point. Headless runs the same frame loop with
// nothing drawn; the window front end is one more EngineSystem.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/DemoScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/PlaceholderArt.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Log.h"
#include "engine/services/Settings.h"
#include "engine/ui/CanvasSystem.h"
#include "game/DataBank/PersistentData.h"
#include "game/Scenes/GameScene.h"
#include "game/Utils/Assets.h"
#include "game/Utils/PlaceholderShapes.h"
#include "standins/LevelStandIns.h"
#ifdef ANT_HAVE_SDL
#include "engine/sdl/FrontEnd.h"
#endif

namespace {

struct Options {
  bool headless = false;
  long frames = -1;
  double seconds = -1;
  unsigned long long seed = 0;
  std::string dataDir, scene, inputScript, screenshot, world, difficulty;
  bool framesGiven() const { return frames >= 0 || seconds >= 0; }
};

void PrintHelp() {
  std::puts(
      "usage: antcolony [options]\n"
      "  --headless            run the frame loop without a window\n"
      "  --frames N            stop after N frames\n"
      "  --seconds S           stop after S seconds of game time\n"
      "  --seed N              seed of the game's random generator\n"
      "  --data-dir DIR        persistent data folder (default ~/.local/share/antcolony)\n"
      "  --scene NAME          scene to start in (Game: a new level)\n"
      "  --world NAME          the Game scene's world: Forest, Tropics, Semidesert,\n"
      "                        Mountains, Swamp or Tundra\n"
      "  --difficulty NAME     the Game scene's difficulty: Normal or Hard\n"
      "  --input-script FILE   play timed input events from FILE\n"
      "  --screenshot FILE     draw the frames off-screen (no display needed) and write\n"
      "                        the last one to FILE as PNG (default 60 frames)\n"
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
    } else if (a == "--screenshot") {
      o.screenshot = value("--screenshot");
    } else if (a == "--world") {
      o.world = value("--world");
    } else if (a == "--difficulty") {
      o.difficulty = value("--difficulty");
    } else {
      std::fprintf(stderr, "antcolony: unknown option '%s' (see --help)\n", a.c_str());
      return false;
    }
  }
  return true;
}

// The window, or the off-screen picture of --screenshot.
int RunFrontEnd(eng::Engine& engine, const Options& opt) {
#ifdef ANT_HAVE_SDL
  eng::sdl::FrontEndOptions fo;
  fo.title = "Ant Colony";
  fo.assetsDir = game::AssetsFolder();
  const bool shot = !opt.screenshot.empty();
  if (shot) fo.mode = eng::sdl::FrontEndOptions::Mode::Offscreen;
  auto& front = engine.system<eng::sdl::FrontEnd>();
  if (!front.Open(fo)) {
    std::fprintf(stderr, "antcolony: %s; run with --headless, or with --screenshot FILE.png to draw off-screen\n",
                 front.error().c_str());
    return 2;
  }
  // A screenshot shows the scene after it has settled for a moment; the window runs until closed.
  long frames = opt.frames >= 0 ? opt.frames : (shot && opt.seconds < 0 ? 60 : -1);
  front.Run(engine, frames, opt.seconds);
  if (shot) {
    if (!front.SaveScreenshot(opt.screenshot)) return 1;
    std::printf("antcolony: wrote %s (%d x %d)\n", opt.screenshot.c_str(), front.width(), front.height());
  }
  front.Close();
  return 0;
#else
  (void)engine;
  (void)opt;
  std::fprintf(stderr, "antcolony: built without SDL2, so there is no window and no screenshot; run with --headless\n");
  return 2;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  if (!Parse(argc, argv, opt)) return 2;
#ifdef ANT_HAVE_SDL
  if (!opt.headless && opt.screenshot.empty()) {
    std::string why;
    if (!eng::sdl::DisplayAvailable(&why)) {
      std::fprintf(stderr,
                   "antcolony: no display to open the window on (%s); run with --headless, or with --screenshot "
                   "FILE.png to draw off-screen\n",
                   why.c_str());
      return 2;
    }
  }
#endif
  if (!opt.dataDir.empty()) eng::DataFolder::SetPath(opt.dataDir);
  game::DataBank::SetPersistentDataPath(eng::DataFolder::Path().string());
  eng::Random::InitState(opt.seed);
  eng::Engine engine;
  // Every sprite name resolves: a file under assets/sprites, or placeholder art
  // that draws the colony's pieces by their names.
  game::RegisterPlaceholderShapes();
  eng::PlaceholderArt::InstallSpriteFallback(eng::SpriteRegistry::Get(), game::AssetPath("sprites"));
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
  // The parts of a level still to come are the stand-ins.
  game::GameScene::Register(engine, game::AddLevelStandIns);
  if (!opt.world.empty() || !opt.difficulty.empty()) {
    game::LevelChoice choice = game::GameScene::Choice();
    if (!opt.world.empty()) {
      auto w = game::GameScene::ParseWorld(opt.world);
      if (!w) {
        std::fprintf(stderr, "antcolony: no world '%s' (Forest, Tropics, Semidesert, Mountains, Swamp, Tundra)\n",
                     opt.world.c_str());
        return 2;
      }
      choice.world = *w;
    }
    if (!opt.difficulty.empty()) {
      auto d = game::GameScene::ParseDifficulty(opt.difficulty);
      if (!d) {
        std::fprintf(stderr, "antcolony: no difficulty '%s' (Normal, Hard)\n", opt.difficulty.c_str());
        return 2;
      }
      choice.difficulty = *d;
    }
    game::GameScene::SetChoice(choice);
  }
  // Without --scene the demo scene shows what the front end draws.
#ifdef ANT_HAVE_SDL
  if (opt.scene.empty()) app::RegisterDemoScene(engine);
  const std::string startScene = opt.scene.empty() ? app::kDemoSceneName : opt.scene;
#else
  const std::string startScene = opt.scene;
#endif
  if (!startScene.empty()) {
    if (!engine.HasScene(startScene)) {
      std::fprintf(stderr, "antcolony: there is no scene '%s'\n", startScene.c_str());
      return 2;
    }
    engine.LoadScene(startScene);
  }
  int rc = 0;
  if (opt.headless && opt.screenshot.empty()) {
    // The world and the interface share one screen, as under the window.
    const auto& rs = eng::RenderSystem::Get();
    eng::ui::CanvasSystem::current().SetScreenSize(
        {static_cast<float>(rs.screenWidth()), static_cast<float>(rs.screenHeight())});
    const float dt = 1.0f / 60.0f;
    long frames = opt.frames >= 0 ? opt.frames : (opt.seconds >= 0 ? static_cast<long>(opt.seconds / dt + 0.5) : 600);
    engine.RunFrames(static_cast<int>(frames), dt);
  } else {
    rc = RunFrontEnd(engine, opt);
  }
  eng::PlayerPrefs::SaveIfOpen();
  std::printf("antcolony: %llu frames, %.2f s game time, %zu objects alive\n",
              static_cast<unsigned long long>(engine.time().frameCount), engine.time().time, engine.objectCount());
  return rc;
}
