// A level played headless past its first autosave and quit, then continued
// by a second run that starts the Game scene alone: the second run finds the
// first one's slot through the menu files and loads the same level.
#include <gtest/gtest.h>
#include "SourceDir.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "engine/services/Log.h"
#include "engine/ui/CanvasSystem.h"
#include "game/AntScripts/BuilderBase.h"
#include "game/DataBank/DataClases/WorldInfo.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Scenes/GameScene.h"
#include "game/Scenes/Save.h"
#include "standins/LevelStandIns.h"

namespace savetest {
namespace {

using game::CellIndex;

// What a player would call "the same level".
struct Snapshot {
  CellIndex size;
  std::vector<std::tuple<int, int, int, int, int>> cells;  // x, y, condition, order, room
  std::vector<CellIndex> digging, filling, building, destroying, stocks, queenRooms, allRooms;
  std::vector<std::tuple<int, int, int>> builders;  // cell x, y, state
  eng::Vector3 camera;
  float cameraSize = 0;

  bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const game::ManagerReqest& hub, const game::CellManager& cm) {
  Snapshot s;
  s.size = cm.grid.widthAndHeight;
  for (int x = 0; x < s.size.x; ++x)
    for (int y = 0; y < s.size.y; ++y)
      if (const game::Cell* c = cm.grid.CellAt({x, y}))
        s.cells.emplace_back(x, y, c->condition, static_cast<int>(c->prescribed), static_cast<int>(c->building));
  s.digging = hub.diggingCell;
  s.filling = hub.dripCell;
  s.building = hub.ListOfBuild;
  s.destroying = hub.ListOfDestroy;
  s.stocks = hub.ListOfWarehouses;
  s.queenRooms = hub.ListOfQueenRoom;
  s.allRooms = hub.BuildingAll;
  for (const game::BuilderBase* b : eng::FindObjectsOfType<game::BuilderBase>(true))
    s.builders.emplace_back(b->PosInThisTime.x, b->PosInThisTime.y, static_cast<int>(b->state));
  std::sort(s.builders.begin(), s.builders.end());
  if (const eng::Camera* cam = eng::Camera::main()) {
    s.camera = cam->gameObject()->transform()->position();
    s.cameraSize = cam->orthographicSize;
  }
  return s;
}

// The app's headless run: its frames, its screen, its input.
void Prepare(eng::Engine& engine) {
  engine.time().fixedDeltaTime = 0.25f;  // nothing here needs dense contact checks
  eng::ui::CanvasSystem::current().SetScreenSize({1280, 720});
  game::GameScene::Register(engine, game::AddLevelStandIns);
}

TEST(ContinuedLevel, ATundraLevelQuitAfterItsFirstAutosaveIsContinuedByTheGameSceneAlone) {
  eng::Log::SetEcho(false);
  const float dt = 1 / 60.f;
  Snapshot played;
  std::vector<CellIndex> ordered;
  {
    eng::Random::InitState(0);
    eng::Engine engine;
    std::vector<std::string> errors;
    auto script = eng::InputScript::Load(std::string(ANT_SOURCE_DIR) + "/tests/scripts/tundra_dig.input", errors);
    ASSERT_TRUE(script) << (errors.empty() ? "" : errors.front());
    engine.system<eng::InputSystem>().PlayScript(std::move(*script));
    Prepare(engine);
    // --world Tundra --slot 1, as the command line writes them.
    game::LevelChoice choice;
    choice.world = game::World::Tundra;
    choice.slot = 1;
    game::GameScene::WriteChoice(choice);
    engine.LoadScene(game::GameScene::kName);
    engine.RunFrames(static_cast<int>(110 / dt), dt);
    auto* hub = engine.FindObjectOfType<game::ManagerReqest>();
    auto* cm = engine.FindObjectOfType<game::CellManager>();
    auto* save = engine.FindObjectOfType<game::Save>();
    ASSERT_TRUE(hub && cm && save);
    EXPECT_NE(save->path.find("/[Tundra]/[Normal1]/"), std::string::npos);
    // The first autosave came at 100 s of game time: the countdown runs again
    // from its reload value, and the store holds the dig orders of the script.
    EXPECT_GT(hub->timerSave, 0);
    EXPECT_LE(hub->timerSave, static_cast<float>(hub->reloadTimerSave));
    for (CellIndex c : {CellIndex{47, 37}, CellIndex{47, 36}, CellIndex{47, 35}, CellIndex{47, 34}, CellIndex{48, 34}}) {
      const game::Cell* cell = cm->grid.CellAt(c);
      ASSERT_NE(cell, nullptr);
      if (cell->condition == game::CellCondition::open || cell->prescribed == game::BuildingType::digCell)
        ordered.push_back(c);
      else
        ADD_FAILURE() << "not ordered: (" << c.x << ", " << c.y << ") condition " << cell->condition;
    }
    EXPECT_EQ(ordered.size(), 5u) << "the script's drag ordered five digs";
    EXPECT_FALSE(eng::FindObjectsOfType<game::BuilderBase>(true).empty());
    // The run ends: the application quits and the level saves itself.
    engine.Quit();
    played = Take(*hub, *cm);
  }
  {
    eng::Random::InitState(1);  // another run's generator: nothing is generated again
    eng::Engine engine;
    Prepare(engine);
    eng::LogCapture log;
    engine.LoadScene(game::GameScene::kName);  // --scene Game alone
    engine.Step(0);
    auto* hub = engine.FindObjectOfType<game::ManagerReqest>();
    auto* cm = engine.FindObjectOfType<game::CellManager>();
    auto* save = engine.FindObjectOfType<game::Save>();
    ASSERT_TRUE(hub && cm && save);
    EXPECT_EQ(save->ErrorsHandled(), 0);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
    EXPECT_EQ(save->worldName, game::World::Tundra);
    EXPECT_EQ(save->worldIndex, 1);
    const Snapshot loaded = Take(*hub, *cm);
    EXPECT_EQ(loaded.size, played.size);
    EXPECT_TRUE(loaded.cells == played.cells) << "the grid";
    EXPECT_EQ(loaded.digging, played.digging);
    EXPECT_EQ(loaded.filling, played.filling);
    EXPECT_EQ(loaded.building, played.building);
    EXPECT_EQ(loaded.destroying, played.destroying);
    EXPECT_EQ(loaded.stocks, played.stocks);
    EXPECT_EQ(loaded.queenRooms, played.queenRooms);
    EXPECT_EQ(loaded.allRooms, played.allRooms);
    EXPECT_EQ(loaded.builders, played.builders);
    EXPECT_EQ(loaded.camera, played.camera);
    EXPECT_EQ(loaded.cameraSize, played.cameraSize);
    // The deck's queen stands in one of her rooms again.
    ASSERT_TRUE(cm->QueenInScane);
    const CellIndex queenAt = game::PositionToCellIndex(cm->QueenInScane.component()->transform()->position());
    EXPECT_NE(std::find(cm->QueenRoomList.begin(), cm->QueenRoomList.end(), queenAt), cm->QueenRoomList.end());
    // And it plays on.
    engine.RunFrames(120, dt);
    EXPECT_EQ(save->ErrorsHandled(), 0);
  }
}

}  // namespace
}  // namespace savetest
