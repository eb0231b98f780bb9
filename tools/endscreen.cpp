// endscreen: draws a world scene's defeat screen off-screen into a PNG, for
// looking at the screen without playing a colony to its end. A new level
// runs headless until its start eggs have hatched, its builders are killed
// through their fighting component, and the next frames are drawn.
//
//   endscreen FILE.png [--world NAME] [--seconds S] [--data-dir DIR]
//
// Defaults: the tropics, 90 s of play before the builders die, a fresh
// folder under the temporary folder. Exit status 1 when the screen did not
// come or the picture was not written, 2 on bad options or no SDL build.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/PlaceholderArt.h"
#include "engine/render/Sprite.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Log.h"
#include "game/AntScripts/BuilderBase.h"
#include "game/DataBank/PersistentData.h"
#include "game/FightSystem/AntFighting.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Scenes/GameData.h"
#include "game/Scenes/GameScene.h"
#include "game/Utils/Assets.h"
#include "game/Utils/PlaceholderShapes.h"
#include "standins/LevelStandIns.h"
#ifdef ANT_HAVE_SDL
#include "engine/sdl/FrontEnd.h"
#endif

namespace {

[[noreturn]] void Usage(const std::string& why) {
  std::fprintf(stderr, "endscreen: %s\nusage: endscreen FILE.png [--world NAME] [--seconds S] [--data-dir DIR]\n",
               why.c_str());
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, world = "Tropics", dataDir;
  float seconds = 90;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Usage(a + " needs a value");
      return argv[++i];
    };
    if (a == "--world")
      world = value();
    else if (a == "--seconds")
      seconds = std::strtof(value().c_str(), nullptr);
    else if (a == "--data-dir")
      dataDir = value();
    else if (!a.empty() && a[0] != '-' && out.empty())
      out = a;
    else
      Usage("unknown option " + a);
  }
  if (out.empty()) Usage("no picture file named");
  if (!(seconds > 0)) Usage("--seconds must be above 0");
#ifndef ANT_HAVE_SDL
  std::fprintf(stderr, "endscreen: built without SDL2, so nothing can be drawn\n");
  return 2;
#else
  if (dataDir.empty()) dataDir = (std::filesystem::temp_directory_path() / "endscreen-data").string();
  std::filesystem::remove_all(dataDir);
  eng::DataFolder::SetPath(dataDir);
  game::DataBank::SetPersistentDataPath(eng::DataFolder::Path().string());
  eng::Random::InitState(7);
  eng::Engine engine;
  game::RegisterPlaceholderShapes();
  eng::PlaceholderArt::InstallSpriteFallback(eng::SpriteRegistry::Get(), game::AssetPath("sprites"));
  const auto w = game::GameScene::ParseWorld(world);
  if (!w) Usage("no world '" + world + "'");
  game::LevelChoice choice;
  choice.world = *w;
  game::GameScene::Register(engine, game::AddLevelStandIns);
  game::GameScene::WriteChoice(choice);

  eng::sdl::FrontEndOptions fo;
  fo.title = "endscreen";
  fo.assetsDir = game::AssetsFolder();
  fo.mode = eng::sdl::FrontEndOptions::Mode::Offscreen;
  auto& front = engine.system<eng::sdl::FrontEnd>();
  if (!front.Open(fo)) {
    std::fprintf(stderr, "endscreen: %s\n", front.error().c_str());
    return 2;
  }
  engine.LoadScene(game::GameScene::kName);
  front.Run(engine, static_cast<long>(seconds * 60));
  auto* hub = engine.FindObjectOfType<game::ManagerReqest>();
  game::CellManager* cm = hub ? hub->cellManager.get() : nullptr;
  auto* gameData = hub ? dynamic_cast<game::GameData*>(hub->services.gameData.get()) : nullptr;
  if (!cm || !gameData) {
    std::fprintf(stderr, "endscreen: the level did not start\n");
    return 1;
  }
  for (const auto& l : cm->workerList)
    if (auto* b = dynamic_cast<game::BuilderBase*>(l.get()))
      if (auto* f = b->GetComponentInChildren<game::AntFighting>()) f->AnimationDeath();
  front.Run(engine, 30);
  if (gameData->defeatsShown == 0) {
    std::fprintf(stderr, "endscreen: no defeat screen came\n");
    return 1;
  }
  if (!front.SaveScreenshot(out)) return 1;
  std::printf("endscreen: wrote %s (%d x %d): %s, revive %s after %lld minutes\n", out.c_str(), front.width(),
              front.height(), gameData->defeatTitle ? gameData->defeatTitle->text().c_str() : "",
              gameData->revivePriceText ? gameData->revivePriceText->text().c_str() : "",
              gameData->GetTimeAllMinute());
  front.Close();
  return 0;
#endif
}
