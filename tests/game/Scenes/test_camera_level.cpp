// The camera rig in a started level: the wheel over the underground, the
// area button to the surface and the anthill tap back, and a saved level
// continuing in the same area and zoom.
#include "tests/game/Scenes/SaveFixture.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/services/Device.h"
#include "game/Scenes/Manager.h"
#include "game/BuildingScripts/Stock.h"
#include "game/UserInput/CameraControls.h"
#include "game/UserInput/InputController.h"
#include "game/UserInput/LocationBounds.h"
#include "game/UserInput/Pointers.h"
#include "game/Utils/DebugShapes.h"
#include "game/UserInput/RoomPanel.h"
#include "game/UserInput/RoomPanelView.h"
#include "game/UserInput/SpeedUpButton.h"
#include "tests/game/Support/ScopedDataFolder.h"

namespace savetest {
namespace {

// Drives a started level one fixed frame at a time and reads the camera, rig, panel and overlays
// back from the scene. Rig() and Cam() look their object up again on each call and keep nothing. A
// test that calls Start a second time must therefore ask again through them and not reuse a
// pointer taken from the first level. Input is queued and then needs a frame before its effect is
// checked, while direct calls on the manager are partly checked at once.
class CameraLevel : public SaveTest {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Step(1 / 60.f);
  }
  eng::Camera* Cam() const { return eng::Camera::main(); }
  game::InputController* Rig() const { return engine->FindObjectOfType<game::InputController>(); }
};

TEST_F(CameraLevel, TheAreasSwapByButtonAndAnthillAndASavedLevelContinuesInItsArea) {
  gametest::ScopedDataFolder data;
  ASSERT_TRUE(Start(Choice(game::World::Forest)));
  Frames(2);
  game::InputController* rig = Rig();
  ASSERT_NE(rig, nullptr);
  EXPECT_TRUE(rig->isInDungeon) << "a new level opens over the grid";
  EXPECT_EQ(rig->enterUndergroundCount, 1);

  // The wheel over the underground: one step closer.
  const float before = Cam()->orthographicSize;
  // Both events wait in the queue until the next Step, so the zoom is read after Frames(1). The
  // pointer is placed before the wheel turns.
  eng::Input::system().QueueMouseMove({640, 360});
  eng::Input::system().QueueWheel({0, 1});
  Frames(1);
  // The zoom and place left here are the reference for the return by the anthill, and the zoom
  // again for the loaded level's memory.
  const float zoomed = Cam()->orthographicSize;
  EXPECT_LT(zoomed, before);
  const eng::Vector3 underground = Cam()->transform()->position();

  // The area button: the surface at its origin and its own zoom.
  auto* manager = engine->FindObjectOfType<game::Manager>();
  ASSERT_NE(manager, nullptr);
  // Area, place and zoom are checked with no frame in between, so the swap has to be complete when
  // the call returns. The exit count is read one frame later.
  manager->ButtnExitDange();
  EXPECT_FALSE(rig->isInDungeon);
  EXPECT_FLOAT_EQ(Cam()->transform()->position().x, 0);
  EXPECT_FLOAT_EQ(Cam()->transform()->position().y, 0);
  EXPECT_FLOAT_EQ(Cam()->orthographicSize, rig->tuning.zoom.y);
  Frames(1);
  EXPECT_EQ(rig->exitForegroundCount, 1);

  // The anthill tap: back to the remembered underground place and zoom.
  rig->cameraStartPos = Cam()->transform()->position();
  manager->MouseDown();
  EXPECT_TRUE(rig->isInDungeon);
  EXPECT_NEAR(Cam()->transform()->position().x, underground.x, 1e-3);
  EXPECT_NEAR(Cam()->orthographicSize, zoomed, 1e-3);
  Frames(1);
  EXPECT_EQ(rig->enterUndergroundCount, 2);

  // Saved on the surface at a closer zoom, the level continues there.
  manager->ButtnExitDange();
  rig->SetCameraZoomLevel(8);
  Frames(1);
  save->SaveGame();
  // The second Start loads what SaveGame just wrote. From here the local rig is left alone and
  // Rig() finds the new level's one.
  ASSERT_TRUE(Start(Choice(game::World::Forest)));
  Frames(2);
  EXPECT_FALSE(Rig()->isInDungeon);
  EXPECT_NEAR(Cam()->orthographicSize, 8, 0.05f);
  // The save was made on the surface, yet the underground zoom must survive it too, so that a
  // later return lands at the right zoom.
  EXPECT_NEAR(Rig()->dungeonZoomMemory, zoomed, 1e-3);
}

// Three open cells in a line, across or down, with nothing built on them.
std::vector<game::CellIndex> ThreeInARow(game::CellManager& cm) {
  const game::CellIndex size = cm.grid.widthAndHeight;
  // A null from CellAt counts as not free, so the scans may ask about places that hold no cell.
  auto free = [&cm](game::CellIndex c) {
    const game::Cell* cell = cm.grid.CellAt(c);
    return cell && cell->condition == game::CellCondition::open && cell->building == game::BuildingType::none;
  };
  // Rows are tried before columns, lowest y first. The x + 2 bound keeps the third cell inside the
  // grid: a width of 5 gives starts at 0, 1 and 2.
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x + 2 < size.x; ++x)
      if (free({x, y}) && free({x + 1, y}) && free({x + 2, y})) return {{x, y}, {x + 1, y}, {x + 2, y}};
  for (int x = 0; x < size.x; ++x)
    for (int y = 0; y + 2 < size.y; ++y)
      if (free({x, y}) && free({x, y + 1}) && free({x, y + 2})) return {{x, y}, {x, y + 1}, {x, y + 2}};
  // An empty list means no such line exists. The caller must check the size before it indexes the
  // result.
  return {};
}

TEST_F(CameraLevel, ARoomPanelSumsItsConnectedStocksAndSlowsTheGameUntilTheSecondPressOutside) {
  gametest::ScopedDataFolder data;
  ASSERT_TRUE(Start(Choice(game::World::Forest)));
  Frames(2);
  const std::vector<game::CellIndex> row = ThreeInARow(*cm);
  ASSERT_EQ(row.size(), 3u);
  // The panel should show the sum, 5 + 7 + 0 = 12. Each stock below holds at most 4 bunches of 5,
  // which is 20, so three of them give the maximum of 60.
  const int food[] = {5, 7, 0};
  for (int i = 0; i < 3; ++i) {
    game::Cell& c = *cm->grid.CellAt(row[static_cast<std::size_t>(i)]);
    c.building = c.prescribed = game::BuildingType::stockFood;
    // The building type is set first, because applying the condition is what must leave a Stock in
    // the cell. The quantities can be written only after that.
    c.ApplayCondition(nullptr);
    auto* stock = dynamic_cast<game::Stock*>(c.stock.get());
    ASSERT_NE(stock, nullptr);
    stock->quantity = food[i];
    stock->maxBunch = 4;
    stock->quantityInBunch = 5;
  }
  auto* manager = engine->FindObjectOfType<game::Manager>();
  auto* panel = engine->FindObjectOfType<game::RoomPanel>();
  ASSERT_TRUE(manager && panel);
  EXPECT_EQ(cm->roomInfo.get(), panel);
  // Double speed from a stock of the level's speed-up control.
  auto* speedUp = engine->FindObjectOfType<game::SpeedUpButton>();
  ASSERT_NE(speedUp, nullptr);
  speedUp->OnTimer(5);
  speedUp->Click();
  ASSERT_EQ(eng::Time::timeScale(), 2);

  // One cell is clicked, but the sum of 12 and the three entries in CheckList show that its
  // connected neighbours were gathered as well.
  cm->grid.CellAt(row[0])->ClicktoCellInGame();
  EXPECT_TRUE(panel->panelShown);
  EXPECT_TRUE(panel->resourceFood.shown);
  EXPECT_EQ(panel->resourceFood.amount, "12");
  EXPECT_EQ(panel->resourceFood.max, "60");
  EXPECT_TRUE(panel->foodRemover && panel->prioritySetter);
  EXPECT_FALSE(panel->resourceEggs.shown || panel->resourceChitin.shown || panel->resourceWarrior.shown);
  EXPECT_EQ(cm->CheckList.size(), 3u);
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.1f);
  // The panel follows the stocks while it is open.
  dynamic_cast<game::Stock*>(cm->grid.CellAt(row[2])->stock.get())->quantity = 3;
  Frames(1);
  EXPECT_EQ(panel->resourceFood.amount, "15");

  // The press that opened it only arms it; the next press outside closes it.
  auto press = [this](eng::Vector2 at) {
    // Press and release each get their own frame, so the level sees the button down in one step
    // and up in a later one.
    eng::Input::system().QueueMouseButton(0, true, at);
    Frames(1);
    eng::Input::system().QueueMouseButton(0, false, at);
    Frames(1);
  };
  press({300, 200});
  EXPECT_TRUE(panel->panelShown);
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.1f);
  // A press on the panel itself ("GUINoClose") keeps it open.
  const game::RoomPanelView* view = engine->FindObjectOfType<game::RoomPanelView>();
  ASSERT_NE(view, nullptr);
  const eng::Rect box = view->panel->GetComponent<eng::ui::RectTransform>()->screenRect();
  press({box.x + box.width / 2, box.y + 4});
  EXPECT_TRUE(panel->panelShown);
  // This is the same point as the first press, which left the panel open. The different result
  // comes from the panel being armed, not from the place.
  press({300, 200});
  EXPECT_FALSE(panel->panelShown);
  EXPECT_EQ(panel->triggers.back(), "SwitchOff");
  // The speed returns to the 2 set before opening. Starting from double speed tells a restored
  // scale apart from a plain reset to 1.
  EXPECT_EQ(eng::Time::timeScale(), 2);
}

TEST_F(CameraLevel, TheLevelShowsItsOwnPointerWhosePressesReachTheControlsBelowIt) {
  gametest::ScopedDataFolder data;
  // Device state is reached through static calls and can outlive a level, so it is reset before
  // the level hides the cursor.
  eng::Device::Reset();
  ASSERT_TRUE(Start(Choice(game::World::Forest)));
  Frames(2);
  auto* cursor = engine->FindObjectOfType<game::CustomCursor>();
  ASSERT_NE(cursor, nullptr);
  EXPECT_FALSE(eng::Device::cursorVisible()) << "one pointer on screen, the game's";
  game::InputController* rig = Rig();
  ASSERT_TRUE(rig->isInDungeon);
  // A click on the area button, with the game's pointer drawn over it.
  const eng::Vector2 button{1193, 686};
  eng::Input::system().QueueMouseMove(button);
  Frames(1);
  // A frame runs between press and release so that the clicked sprite can be seen before the
  // default one comes back.
  eng::Input::system().QueueMouseButton(0, true, button);
  Frames(1);
  EXPECT_EQ(cursor->cursorImage->sprite, cursor->clickedCursorImage);
  eng::Input::system().QueueMouseButton(0, false, button);
  Frames(1);
  EXPECT_FALSE(rig->isInDungeon) << "the area button took the click";
  EXPECT_EQ(cursor->cursorImage->sprite, cursor->defaultCursorImage);
  // Destroying the engine ends the level, so cursor and rig must not be used after this line. The
  // check below asks the static device instead.
  engine.reset();
  EXPECT_TRUE(eng::Device::cursorVisible()) << "leaving the level gives the system's pointer back";
}

TEST_F(CameraLevel, OnADebugDeviceTheLevelDrawsTheCamerasAndTheSeenAreasOverlays) {
  gametest::ScopedDataFolder data;
  ASSERT_TRUE(Start(Choice(game::World::Forest)));
  Frames(2);
  game::InputController* rig = Rig();
  auto* zone = engine->FindObjectOfType<game::BaseIconCameraManager>();
  ASSERT_TRUE(rig && zone);
  // Both drawing flags are on while the hub is not yet in debug, which shows that the flags alone
  // draw nothing.
  rig->tuning.debugGizmos = true;
  zone->debugCameraAreaSize = true;
  Frames(1);
  EXPECT_EQ(rig->debugShapes.get(), nullptr) << "an ordinary device draws none";
  EXPECT_EQ(zone->debugShapes.get(), nullptr);
  hub->_isDebug = true;
  Frames(1);
  ASSERT_NE(rig->debugShapes.get(), nullptr);
  EXPECT_EQ(rig->debugShapes->shapes().size(), 3u) << "bounds, buffer and view underground";
  ASSERT_NE(zone->debugShapes.get(), nullptr);
  EXPECT_GE(zone->debugShapes->shapes().size(), 1u);
  auto* manager = engine->FindObjectOfType<game::Manager>();
  manager->ButtnExitDange();
  Frames(1);
  // Still three shapes after the swap, so the surface's set replaces the underground one and does
  // not pile up on it.
  ASSERT_EQ(rig->debugShapes->shapes().size(), 3u);
  EXPECT_NEAR(rig->debugShapes->shapes()[0].size.x, rig->locationBounds->bounds.x, 1e-3) << "the surface's now";
}

}  // namespace
}  // namespace savetest
