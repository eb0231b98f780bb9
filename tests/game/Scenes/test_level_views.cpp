// The level's views drawn over a new forest level and driven through the
// input, as a player would: the raid pointers at the screen edge and their
// tap, the enemy panel's icons and their tap, the room panel's buttons of
// the start colony's rooms with the removal panel (the raid switch is
// pressed in the room panel's own test, over a barracks), the
// scouts' compass dragged and continued after a save, and the end screen
// hiding the level's own buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "engine/services/Log.h"
#include "engine/ui/UI.h"
#include "game/BuildingScripts/BuildingWithFood.h"
#include "game/Dungeon/ResourceRemovalPanel.h"
#include "game/Enemies/EnemyBase.h"
#include "game/Enemies/EnemyRegistry.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Scenes/GameData.h"
#include "game/Scenes/GameScene.h"
#include "game/Scenes/Save.h"
#include "game/UserInput/InputController.h"
#include "game/UserInput/LevelControls.h"
#include "game/UserInput/Pointers.h"
#include "game/UserInput/PrioretyScoutManager.h"
#include "game/UserInput/RoomPanel.h"
#include "game/UserInput/RoomPanelView.h"
#include "game/UserInput/ScoutCompassView.h"
#include "standins/LevelStandIns.h"
#include "tests/game/Support/ScopedDataFolder.h"

namespace scenetest {
namespace {

constexpr float kFrame = 1 / 60.f;

struct ViewLevel {
  eng::Engine engine;
  eng::InputSystem& input = engine.system<eng::InputSystem>();
  explicit ViewLevel(bool surface = false) {
    eng::Log::SetEcho(false);
    engine.time().fixedDeltaTime = 0.25f;
    eng::Random::InitState(0);
    eng::ui::CanvasSystem::current().SetScreenSize({1280, 720});
    game::LevelChoice choice;
    choice.surfaceView = surface;
    game::GameScene::SetChoice(choice);
    game::GameScene::Register(engine, game::AddLevelStandIns);
    engine.LoadScene(surface ? game::GameScene::kSurfaceName : game::GameScene::kName);
    engine.RunSeconds(0.3f, kFrame);
  }
  game::ManagerReqest* Hub() { return engine.FindObjectOfType<game::ManagerReqest>(); }
  game::InputController* Rig() { return engine.FindObjectOfType<game::InputController>(); }
  game::CellManager* Grid() { return engine.FindObjectOfType<game::CellManager>(); }
  eng::Camera* Cam() { return eng::Camera::main(); }
  // A press and release on a screen point, played through the input.
  void Tap(eng::Vector2 at) {
    const double t = engine.time().unscaledTime + 0.05;
    std::ostringstream s;
    s << t << " down " << at.x << " " << at.y << "\n" << t + 0.05 << " up " << at.x << " " << at.y << "\n";
    Play(s.str());
    engine.RunSeconds(0.2f, kFrame);
  }
  void Play(const std::string& text) {
    std::vector<std::string> errors;
    auto script = eng::InputScript::Parse(text, "test", errors);
    ASSERT_TRUE(script) << (errors.empty() ? "" : errors.front());
    input.PlayScript(std::move(*script));
  }
};

// The middle of a widget on the screen.
eng::Vector2 Centre(const eng::GameObject* go) {
  const eng::Rect r = go->GetComponent<eng::ui::RectTransform>()->screenRect();
  return {r.x + r.width / 2, r.y + r.height / 2};
}

bool Drawn(const eng::GameObject* go) {
  for (const auto& item : eng::ui::CanvasSystem::current().BuildDrawList())
    if (item.graphic->gameObject() == go) return true;
  return false;
}

TEST(LevelViews, ARaidOffScreenGetsAPointerAtTheEdgeWhoseTapFollowsTheRaid) {
  gametest::ScopedDataFolder data;
  ViewLevel run(true);
  game::ManagerReqest* hub = run.Hub();
  ASSERT_NE(hub, nullptr);
  game::IRaidPointers* pointers = hub->services.raidPointers.get();
  ASSERT_NE(pointers, nullptr);
  game::InputController* rig = run.Rig();
  ASSERT_FALSE(rig->isInDungeon);
  auto far = pointers->AddRaidPointer("BeeBase_icon");
  auto near = pointers->AddRaidPointer("LadybugBase_icon");
  const eng::Vector3 cam = run.Cam()->transform()->position();
  far.get()->SetTarget({cam.x + 80, cam.y});
  near.get()->SetTarget({cam.x + 1, cam.y + 1});
  run.engine.RunSeconds(0.6f, kFrame);

  auto* farUi = dynamic_cast<game::PointerUI*>(far.component());
  auto* nearUi = dynamic_cast<game::PointerUI*>(near.component());
  ASSERT_TRUE(farUi && nearUi);
  eng::GameObject* farView = farUi->view.root.get();
  ASSERT_NE(farView, nullptr);
  EXPECT_TRUE(farView->activeInHierarchy());
  EXPECT_TRUE(Drawn(farView));
  // At the right edge, inside its margin, level with the raid.
  const eng::Vector2 at = Centre(farView);
  EXPECT_NEAR(at.x, 1280 * (1 - farUi->margins.x), 4);
  EXPECT_NEAR(at.y, 360, 4);
  // The raid in the middle of the view shows none.
  EXPECT_FALSE(nearUi->view.root->activeInHierarchy());

  // The tap: the camera follows the raid.
  run.Tap(at);
  run.engine.RunSeconds(1.5f, kFrame);
  EXPECT_GT(run.Cam()->transform()->position().x, cam.x + 3);
}

TEST(LevelViews, EveryNestHasAnIconAndAnOpenIconTakesTheCameraToItsNest) {
  gametest::ScopedDataFolder data;
  ViewLevel run;
  game::EnemyPanel* panel = run.engine.FindObjectOfType<game::EnemyPanel>();
  ASSERT_NE(panel, nullptr);
  ASSERT_FALSE(panel->enemyBaseIcons.empty());
  game::DataManager* registry = run.engine.FindObjectOfType<game::DataManager>();
  EXPECT_EQ(panel->enemyBaseIcons.size(), registry->basesList.size());
  for (const auto& icon : panel->enemyBaseIcons) {
    ASSERT_TRUE(icon);
    EXPECT_TRUE(Drawn(icon->gameObject()));
    EXPECT_TRUE(icon->blocked);
  }
  ASSERT_TRUE(panel->basesAmountWidget);
  EXPECT_EQ(panel->basesAmountWidget->text(), "0<size=70%>/" + std::to_string(panel->totalBaseCount));

  // A discovered nest's icon shows its kind's picture and its attention mark.
  game::EnemyBaseIcon* icon = panel->enemyBaseIcons.front().get();
  panel->SetBaseIconOpened(icon);
  run.engine.RunSeconds(0.1f, kFrame);
  ASSERT_TRUE(icon->baseImage);
  EXPECT_EQ(icon->baseImage->sprite,
            panel->statistics->GetDataByEnum(icon->enemyBase->baseType).iconSprites);
  EXPECT_TRUE(Drawn(icon->attentionMarkImages.front().get()));

  // The tap, from the underground: the surface, then a glide to the nest.
  game::InputController* rig = run.Rig();
  ASSERT_TRUE(rig->isInDungeon);
  run.Tap(Centre(icon->gameObject()));
  EXPECT_FALSE(rig->isInDungeon);
  const eng::Vector3 nest = icon->enemyBase->transform()->position();
  auto distance = [&] {
    const eng::Vector3 c = run.Cam()->transform()->position();
    return std::hypot(c.x - nest.x, c.y - nest.y);
  };
  const float start = distance();
  run.engine.RunSeconds(3, kFrame);
  // Toward the nest, as far as the surface's bounds let the camera go.
  EXPECT_LT(distance(), start - 2);
}

// The first cell of the grid holding a room of the kind.
game::CellIndex FirstRoom(game::CellManager& cm, game::BuildingType kind) {
  for (game::Cell* c : cm.grid.Cells())
    if (c && c->building == kind) return c->NumberInTheMatrix;
  return game::CellGrid::noCell;
}

TEST(LevelViews, EachRoomKindShowsItsOwnButtons) {
  gametest::ScopedDataFolder data;
  ViewLevel run;
  game::RoomPanel* panel = run.engine.FindObjectOfType<game::RoomPanel>();
  game::RoomPanelView* view = run.engine.FindObjectOfType<game::RoomPanelView>();
  ASSERT_TRUE(panel && view);
  struct Case {
    game::BuildingType kind;
    bool priority, raids, remover, queen;
  };
  // The start colony's rooms; the queen's own room hides the queen setter.
  const Case cases[] = {
      {game::BuildingType::stockFood, true, false, true, false},
      {game::BuildingType::queenRoomFoodEggs, false, false, true, false},
      {game::BuildingType::barracks, true, true, false, false},
  };
  game::CellManager* cm = run.Grid();
  int seen = 0;
  for (const Case& c : cases) {
    const game::CellIndex at = FirstRoom(*cm, c.kind);
    if (at == game::CellGrid::noCell) continue;
    SCOPED_TRACE(static_cast<int>(c.kind));
    ++seen;
    panel->RenderInfo(c.kind, at, game::IndexToPosition(at));
    run.engine.RunSeconds(0.05f, kFrame);
    EXPECT_TRUE(Drawn(view->panel.get()));
    EXPECT_EQ(view->priority.root->activeInHierarchy(), c.priority);
    EXPECT_EQ(view->raids.root->activeInHierarchy(), c.raids);
    EXPECT_EQ(view->remover.root->activeInHierarchy(), c.remover);
    EXPECT_EQ(view->queen.root->activeInHierarchy(), c.queen);
    EXPECT_FALSE(view->workshop.root->activeInHierarchy());
    // Inside the window, whatever the room's place.
    const eng::Rect r = view->panel->GetComponent<eng::ui::RectTransform>()->screenRect();
    EXPECT_GE(r.x, 0);
    EXPECT_LE(r.x + r.width, 1280);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.y + r.height, 720);
    panel->SwitchOff();
    run.engine.RunSeconds(0.05f, kFrame);
    EXPECT_FALSE(view->panel->activeInHierarchy());
  }
  EXPECT_GE(seen, 1);  // the start colony has at least its queen's room
}

TEST(LevelViews, TheRemoveButtonOpensTheRemovalPanelAndOkLowersTheStock) {
  gametest::ScopedDataFolder data;
  ViewLevel run;
  game::CellManager* cm = run.Grid();
  const game::CellIndex at = FirstRoom(*cm, game::BuildingType::queenRoomFoodEggs);
  ASSERT_NE(at, game::CellGrid::noCell);
  auto* room = dynamic_cast<game::BuildingWithFood*>(cm->grid.CellAt(at)->GetBuildingWithFood());
  ASSERT_NE(room, nullptr);
  if (room->quantity < 8) room->AddFood(8 - room->quantity, 0);
  run.engine.RunSeconds(0.05f, kFrame);
  const int before = room->quantity;
  ASSERT_GE(before, 4);

  // The tap on the room opens its panel.
  const eng::Vector3 s = run.Cam()->WorldToScreenPoint(game::IndexToPosition(at));
  run.Tap({s.x, s.y});
  game::RoomPanelView* view = run.engine.FindObjectOfType<game::RoomPanelView>();
  ASSERT_TRUE(view->panel->activeInHierarchy());
  ASSERT_TRUE(view->remover.root->activeInHierarchy());
  run.Tap(Centre(view->remover.root.get()));
  game::ResourceRemovalPanel* removal = run.engine.FindObjectOfType<game::ResourceRemovalPanel>();
  ASSERT_NE(removal, nullptr);
  ASSERT_TRUE(removal->gameObject()->activeInHierarchy());
  EXPECT_TRUE(view->panel->activeInHierarchy());  // the room panel stays open under it
  int group = 0;
  for (game::CellIndex c : cm->CheckList)
    if (auto* r = dynamic_cast<game::BuildingWithFood*>(cm->grid.CellAt(c)->GetBuildingWithFood())) group += r->quantity;
  run.Tap(Centre(removal->okButton->gameObject()));
  int after = 0;
  for (game::CellIndex c : cm->CheckList)
    if (auto* r = dynamic_cast<game::BuildingWithFood*>(cm->grid.CellAt(c)->GetBuildingWithFood())) after += r->quantity;
  EXPECT_EQ(after, group - group / 4);
  // Its close button puts it away; the room panel stays.
  run.Tap(Centre(removal->gameObject()->transform()->Find("Close")->gameObject()));
  EXPECT_FALSE(removal->gameObject()->activeInHierarchy());
  EXPECT_TRUE(view->panel->activeInHierarchy());
}

TEST(LevelViews, TheCompassHandleDraggedOntoASlotIsSavedAndContinued) {
  gametest::ScopedDataFolder data;
  int chosen = -1;
  {
    ViewLevel run;
    game::ScoutCompassView* compass = run.engine.FindObjectOfType<game::ScoutCompassView>();
    ASSERT_NE(compass, nullptr);
    game::PrioretyScoutManager* scouts = compass->manager.get();
    ASSERT_FALSE(compass->panel->activeInHierarchy());
    run.Tap(Centre(compass->openButton.get()));
    ASSERT_TRUE(compass->panel->activeInHierarchy());
    EXPECT_FALSE(compass->openButton->activeInHierarchy());  // the level's buttons hide
    // A drag from the handle to the north slot.
    const eng::Vector2 from = Centre(compass->handleRect->gameObject());
    const eng::Vector2 to = Centre(compass->slots[7]->gameObject());
    const double t = run.engine.time().unscaledTime + 0.05;
    std::ostringstream s;
    s << t << " down " << from.x << " " << from.y << "\n";
    for (int i = 1; i <= 6; ++i)
      s << t + 0.03 * i << " move " << from.x + (to.x - from.x) * i / 6 << " " << from.y + (to.y - from.y) * i / 6
        << "\n";
    s << t + 0.25 << " up " << to.x << " " << to.y << "\n";
    run.Play(s.str());
    run.engine.RunSeconds(0.5f, kFrame);
    EXPECT_EQ(scouts->slotIndex, 7);
    chosen = scouts->slotIndex;
    // The handle rests on the chosen slot.
    const eng::Vector2 rest = Centre(compass->handleRect->gameObject());
    EXPECT_NEAR(rest.x, to.x, 2);
    EXPECT_NEAR(rest.y, to.y, 2);
    run.Tap(Centre(compass->panel->transform()->Find("Done")->gameObject()));
    EXPECT_FALSE(compass->panel->activeInHierarchy());
    EXPECT_TRUE(compass->openButton->activeInHierarchy());
    run.engine.FindObjectOfType<game::Save>()->SaveGame();
  }
  {
    ViewLevel run;
    game::ScoutCompassView* compass = run.engine.FindObjectOfType<game::ScoutCompassView>();
    EXPECT_EQ(compass->manager->slotIndex, chosen);
    run.Tap(Centre(compass->openButton.get()));
    run.engine.RunSeconds(0.1f, kFrame);
    const eng::Vector2 rest = Centre(compass->handleRect->gameObject());
    const eng::Vector2 slot = Centre(compass->slots[7]->gameObject());
    EXPECT_NEAR(rest.x, slot.x, 2);
    EXPECT_NEAR(rest.y, slot.y, 2);
  }
}

TEST(LevelViews, AnEndScreenHidesTheLevelsOwnButtons) {
  gametest::ScopedDataFolder data;
  ViewLevel run;
  game::LevelControls* controls = run.engine.FindObjectOfType<game::LevelControls>();
  game::GameData* end = run.engine.FindObjectOfType<game::GameData>();
  ASSERT_TRUE(controls && end);
  eng::GameObject* area = controls->areaButton->gameObject();
  EXPECT_TRUE(Drawn(area));
  end->winPanel->SetActive(true);
  run.engine.RunSeconds(0.05f, kFrame);
  EXPECT_FALSE(Drawn(area));
  end->winPanel->SetActive(false);
  run.engine.RunSeconds(0.05f, kFrame);
  EXPECT_TRUE(Drawn(area));
}

}  // namespace
}  // namespace scenetest
