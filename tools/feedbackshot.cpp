// feedbackshot: draws the colony's panels and feedback off-screen into PNGs,
// for looking at them without playing up to them. A new forest level runs
// headless for a moment; then
//   PREFIX-panel.png  the worker-priority panel, opened with its button;
//   PREFIX-fight.png  three tunnel spiders let loose beside the queen, the
//                     fight's numbers rising over it and the queen's bubble.
//
//   feedbackshot PREFIX [--data-dir DIR]
//
// Exit status 1 when a picture did not come or was not written, 2 on bad
// options or no SDL build.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/PlaceholderArt.h"
#include "engine/render/Sprite.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Log.h"
#include "game/DataBank/PersistentData.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Scenes/GameScene.h"
#include "game/UserInput/InputController.h"
#include "game/UserInput/Pool.h"
#include "game/UserInput/WorkerPriorety.h"
#include "game/Utils/Assets.h"
#include "game/Utils/PlaceholderShapes.h"
#include "standins/LevelStandIns.h"
#ifdef ANT_HAVE_SDL
#include "engine/sdl/FrontEnd.h"
#endif

namespace {

[[noreturn]] void Usage(const std::string& why) {
  std::fprintf(stderr, "feedbackshot: %s\nusage: feedbackshot PREFIX [--data-dir DIR]\n", why.c_str());
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  std::string prefix, dataDir;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--data-dir" && i + 1 < argc)
      dataDir = argv[++i];
    else if (!a.empty() && a[0] != '-' && prefix.empty())
      prefix = a;
    else
      Usage("unknown option " + a);
  }
  if (prefix.empty()) Usage("no picture prefix named");
#ifndef ANT_HAVE_SDL
  std::fprintf(stderr, "feedbackshot: built without SDL2, so nothing can be drawn\n");
  return 2;
#else
  // Only a folder of the tool's own is cleared: a folder the caller names may
  // hold a player's saves.
  if (dataDir.empty()) {
    dataDir = (std::filesystem::temp_directory_path() / ("feedbackshot-data-" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(dataDir);
  }
  eng::DataFolder::SetPath(dataDir);
  game::DataBank::SetPersistentDataPath(eng::DataFolder::Path().string());
  eng::Random::InitState(7);
  eng::Engine engine;
  game::RegisterPlaceholderShapes();
  eng::PlaceholderArt::InstallSpriteFallback(eng::SpriteRegistry::Get(), game::AssetPath("sprites"));
  game::GameScene::Register(engine, game::AddLevelStandIns);
  game::GameScene::WriteChoice(game::LevelChoice{});

  eng::sdl::FrontEndOptions fo;
  fo.title = "feedbackshot";
  fo.assetsDir = game::AssetsFolder();
  fo.mode = eng::sdl::FrontEndOptions::Mode::Offscreen;
  auto& front = engine.system<eng::sdl::FrontEnd>();
  if (!front.Open(fo)) {
    std::fprintf(stderr, "feedbackshot: %s\n", front.error().c_str());
    return 2;
  }
  engine.LoadScene(game::GameScene::kName);
  front.Run(engine, 90);
  auto* hub = engine.FindObjectOfType<game::ManagerReqest>();
  game::CellManager* cm = hub ? hub->cellManager.get() : nullptr;
  auto* pool = engine.FindObjectOfType<game::Pool>();
  auto* panel = engine.FindObjectOfType<game::WorkerPriorety>();
  if (!cm || !pool || !panel || !cm->QueenInScane) {
    std::fprintf(stderr, "feedbackshot: the level did not start\n");
    return 1;
  }

  // The panel, opened the way a player opens it: its button.
  auto& input = engine.system<eng::InputSystem>();
  input.QueueMouseButton(0, true, {70, 30});
  front.Run(engine, 1);
  input.QueueMouseButton(0, false, {70, 30});
  front.Run(engine, 20);
  if (!panel->PanelOpen() || !front.SaveScreenshot(prefix + "-panel.png")) {
    std::fprintf(stderr, "feedbackshot: the panel did not open\n");
    return 1;
  }
  panel->ClosePanel();

  // A fight beside the queen, the camera close over it.
  const eng::Vector3 queen = cm->QueenInScane.component()->transform()->position();
  if (auto* camera = engine.FindObjectOfType<game::InputController>()) {
    camera->EnterDungeonMode();
    camera->SetFinalCameraPosition({queen.x, queen.y, 0}, 1.6f);
  }
  for (int i = 0; i < 3; ++i) cm->enemies.AddDungeonEnemy({queen.x + 0.1f * static_cast<float>(i - 1), queen.y, queen.z});
  if (hub->queenBubble) hub->queenBubble->ActivateEmotionEvent(game::EmotionConditionType::QueenDance);
  int frames = 0;
  while (pool->masUseNumber.size() < 3 && frames < 60 * 30) {
    front.Run(engine, 1);
    ++frames;
  }
  front.Run(engine, 15);
  if (pool->masUseNumber.empty()) {
    std::fprintf(stderr, "feedbackshot: no fight came\n");
    return 1;
  }
  if (hub->queenBubble) hub->queenBubble->ActivateEmotionEvent(game::EmotionConditionType::QueenDance);
  front.Run(engine, 2);
  if (!front.SaveScreenshot(prefix + "-fight.png")) return 1;
  std::printf("feedbackshot: wrote %s-panel.png and %s-fight.png (%d x %d), %zu numbers on show, %d made\n",
              prefix.c_str(), prefix.c_str(), front.width(), front.height(), pool->masUseNumber.size(),
              pool->numbersMade);
  front.Close();
  return 0;
#endif
}
