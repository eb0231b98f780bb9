// antcolony: the game's entry point. Headless runs the same frame loop with
// nothing drawn; the window front end is one more EngineSystem.
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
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
#include "kit/Analytics/SystemLoadTracking.h"
#include "game/Scenes/GameScene.h"
#include "game/Scenes/MenuScenes.h"
#include "game/Utils/Assets.h"
#include "game/Utils/PlaceholderShapes.h"
#include "standins/LevelStandIns.h"
#ifdef ANT_HAVE_SDL
#include "engine/sdl/FrontEnd.h"
#endif

namespace {

using app::Options;

// The window, or the off-screen picture of --screenshot.
int RunFrontEnd(eng::Engine& engine, const Options& opt) {
#ifdef ANT_HAVE_SDL
  eng::sdl::FrontEndOptions fo;
  fo.title = "Ant Colony";
  fo.assetsDir = game::AssetsFolder();
  fo.width = opt.width;
  fo.height = opt.height;
  const bool shot = !opt.screenshot.empty();
  if (shot) fo.mode = eng::sdl::FrontEndOptions::Mode::Offscreen;
  auto& front = engine.system<eng::sdl::FrontEnd>();
  if (!front.Open(fo)) {
    std::fprintf(stderr, "antcolony: %s; run with --headless, or with --screenshot FILE.png to draw off-screen\n",
                 front.error().c_str());
    return 2;
  }
  // A screenshot shows the scene after it has settled for a moment; the window runs until closed.
  long frames = opt.frames > 0 ? opt.frames : (shot && opt.seconds < 0 ? 60 : -1);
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
  // The kit reports how long the application took to come up, phase by phase.
  kit::SystemLoadTracking::OnSubsystemRegistration();
  const app::ParseResult parsed = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.outcome == app::ParseResult::Outcome::Help) {
    std::puts(app::HelpText());
    return 0;
  }
  if (parsed.outcome == app::ParseResult::Outcome::Refused) {
    std::fprintf(stderr, "antcolony: %s\n", parsed.error.c_str());
    return 2;
  }
  const Options& opt = parsed.options;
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
  kit::SystemLoadTracking::OnAfterAssembliesLoaded();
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
  // A choice on the command line is written where the menu writes its slot
  // choice, so a later run with --scene Game alone continues that slot.
  if (!opt.world.empty() || !opt.difficulty.empty() || opt.slot >= 0) {
    game::LevelChoice choice = game::GameScene::Choice();
    if (!opt.world.empty()) {
      auto w = game::GameScene::ParseWorld(opt.world);
      if (!w) {
        std::fprintf(stderr, "antcolony: no world '%s' (Forest, Tropics, Semidesert, Mountains, Swamp, Tundra)\n",
                     opt.world.c_str());
        return 2;
      }
      choice.world = *w;
      // A world named on the command line plays its campaign map.
      choice.tutorial = false;
    }
    if (!opt.difficulty.empty()) {
      auto d = game::GameScene::ParseDifficulty(opt.difficulty);
      if (!d) {
        std::fprintf(stderr, "antcolony: no difficulty '%s' (Normal, Hard)\n", opt.difficulty.c_str());
        return 2;
      }
      choice.difficulty = *d;
    }
    if (opt.slot >= 0) choice.slot = opt.slot;
    game::GameScene::WriteChoice(choice);
  }
  // Without --scene the game starts where a player's does: the preload scene
  // (build index 0); --scene Demo shows what the front end draws.
  game::MenuScenes::Register(engine, game::AddMenuStandIns);
#ifdef ANT_HAVE_SDL
  app::RegisterDemoScene(engine);
#endif
  const std::string startScene = opt.scene.empty() ? std::string(game::MenuScenes::kPreload) : opt.scene;
  if (!startScene.empty()) {
    if (!engine.HasScene(startScene)) {
      std::fprintf(stderr, "antcolony: there is no scene '%s'\n", startScene.c_str());
      return 2;
    }
    kit::SystemLoadTracking::OnBeforeSplashScreen();
    engine.LoadScene(startScene);
    kit::SystemLoadTracking::OnRuntimeInitialized();
  }
  int rc = 0;
  if (opt.headless && opt.screenshot.empty()) {
    // The world and the interface share one screen, as under the window.
    const auto& rs = eng::RenderSystem::Get();
    eng::ui::CanvasSystem::current().SetScreenSize(
        {static_cast<float>(rs.screenWidth()), static_cast<float>(rs.screenHeight())});
    engine.RunFrames(app::HeadlessFrames(opt), static_cast<float>(1.0 / app::kFramesPerSecond));
  } else {
    rc = RunFrontEnd(engine, opt);
  }
  // The end of the run is the application quitting: the level saves itself.
  engine.Quit();
  eng::PlayerPrefs::SaveIfOpen();
  std::printf("antcolony: %llu frames, %.2f s game time, %zu objects alive\n",
              static_cast<unsigned long long>(engine.time().frameCount), engine.time().time, engine.objectCount());
  return rc;
}
