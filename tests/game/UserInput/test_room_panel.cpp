// The room panel over a small nest: warriors of a tank barracks counted
// once per room, the queen setter's states, and nothing at all in the
// tutorial.
#include "game/BuildingScripts/QueenRoom.h"
#include "game/BuildingScripts/TankBarrack.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/BuildingScripts/Barracks.h"
#include "game/BuildingScripts/Stock.h"
#include "game/BuildingScripts/StockChitin.h"
#include "game/Dungeon/ResourceRemovalPanel.h"
#include "game/UserInput/RoomPanel.h"
#include "game/UserInput/RoomPanelView.h"
#include "game/Utils/ScreenOverlay.h"
#include "game/Common/IReviveServices.h"
#include "tests/game/BuildingScripts/RoomFixture.h"

namespace roomtest {
namespace {

class RoomPanelTest : public RoomTest {
 protected:
  // The base set-up runs first, and the panel is then given the fixture's cell manager and hub.
  // Tests that need more, such as raiders or group controls, attach them themselves.
  void SetUp() override {
    RoomTest::SetUp();
    panel = eng::GameObject::Create("RoomPanel")->AddComponent<game::RoomPanel>();
    panel->cellManager = cm;
    panel->managerReqest = hub;
  }
  game::RoomPanel* panel = nullptr;
};

// Lists the underground enemies it was given.
class Raiders : public eng::MonoBehaviour, public game::IUndergroundRaiders {
 public:
  // Set by a test between refreshes. The list holds that many default-made links, since its length
  // is the part that the tests vary.
  int count = 0;
  std::vector<game::Link<game::IEnemyUnderground>> AllUndergroundEnemies() const override {
    return std::vector<game::Link<game::IEnemyUnderground>>(static_cast<std::size_t>(count));
  }
};

TEST_F(RoomPanelTest, ATankBarracksWithItsTankShowsOneOfOne) {
  engine.Step(1 / 60.f);
  Cell& c = At(2, 1);
  auto* room = eng::Instantiate(templates.tankBarrackObject, c.transform()->position())->GetComponent<game::TankBarrack>();
  room->InitLink(&c);
  const eng::Vector3 at = c.transform()->position();
  // The point passed is slightly off the cell's centre. The layout has to succeed before
  // AnchorIndex is read, because the building work goes to the anchor cell and not necessarily to
  // the cell linked above.
  ASSERT_TRUE(room->ConstructionLayoutSetup({at.x + 0.1f, at.y + 0.1f, at.z}));
  const CellIndex anchor = room->AnchorIndex();
  // 40 units of work are enough to finish the room in one go, which the next line confirms; the
  // panel is meant to be tested on a finished room.
  At(anchor.x, anchor.y).Building(40);
  ASSERT_TRUE(room->isDone);
  // A bare object stands in the tank's place, and its presence is what makes the amount 1.
  room->ant = eng::GameObject::Create("tank");

  // The panel is asked about one cell and collects the whole room, four cells, in CheckList. The
  // amount and the maximum still have to read 1, not 4, because all four cells belong to the same
  // barracks.
  panel->RenderInfo(BuildingType::tankBarrack, {2, 1}, at);
  EXPECT_EQ(cm->CheckList.size(), 4u);
  EXPECT_TRUE(panel->resourceWarrior.shown);
  EXPECT_TRUE(panel->tankIcon);
  EXPECT_EQ(panel->resourceWarrior.amount, "1");
  EXPECT_EQ(panel->resourceWarrior.max, "1");
  EXPECT_TRUE(panel->prioritySetter);
  EXPECT_FALSE(panel->stockSprite);
  EXPECT_EQ(panel->titleIndex, 5);
  // The priority button turns the whole room's flag, shown on the next refresh.
  const bool flag = panel->priorityFlag;
  panel->SetPriorety();
  panel->UpdateInfo();
  EXPECT_NE(panel->priorityFlag, flag);
}

TEST_F(RoomPanelTest, TheQueenSetterShowsWhyTheQueenCannotMove) {
  engine.Step(1 / 60.f);
  // Two neighbouring cells each get a one-cell queen room, registered in both queenRoom and
  // building1x1 before it is linked and built. The panel then treats the pair as one group, with
  // an egg maximum of 4 for both.
  for (int x = 1; x <= 2; ++x) {
    Cell& c = At(x, 1);
    c.prescribed = BuildingType::queenRoomEggs;
    auto* r = eng::Instantiate(templates.queenRoomEggsObject, game::IndexToPosition({x, 1}))->GetComponent<game::QueenRoom>();
    c.queenRoom = r;
    c.building1x1 = r;
    r->InitLink(&c);
    r->BuildEvent();
  }
  Refresh();
  auto* raiders = eng::GameObject::Create("raiders")->AddComponent<Raiders>();
  panel->undergroundEnemies = raiders;
  // The cell's link is cast to the concrete room because the test sets its active flag later; a
  // failed cast gives null and stops the test.
  auto* room = dynamic_cast<game::QueenRoom*>(At(1, 1).queenRoom.get());
  ASSERT_NE(room, nullptr);

  panel->RenderInfo(BuildingType::queenRoomEggs, {1, 1}, At(1, 1).transform()->position());
  EXPECT_EQ(panel->resourceEggs.max, "4");
  EXPECT_EQ(panel->queenSetter, game::RoomPanel::QueenSetter::available);
  // The panel doesn't follow the raiders by itself here: each change of state below is followed by
  // UpdateInfo, and the setter is read after it.
  raiders->count = 1;
  panel->UpdateInfo();
  EXPECT_EQ(panel->queenSetter, game::RoomPanel::QueenSetter::blockedRaid);
  // The raid is cleared first, so the demolition order on both rooms is the only thing left to
  // block the move.
  raiders->count = 0;
  At(1, 1).demolitionOrdered = At(2, 1).demolitionOrdered = true;
  panel->UpdateInfo();
  EXPECT_EQ(panel->queenSetter, game::RoomPanel::QueenSetter::blockedIsDestroy);
  // The demolition orders are still in place, so this also shows the precedence: a room that is
  // already active hides the setter instead of showing it as blocked.
  room->active = true;
  panel->UpdateInfo();
  EXPECT_EQ(panel->queenSetter, game::RoomPanel::QueenSetter::hidden);
}

TEST_F(RoomPanelTest, TheTutorialOpensNoPanel) {
  // The flag is set before the panel is asked to open. RenderInfo then has to leave without
  // showing the panel and without filling its triggers.
  hub->isTraining = true;
  panel->RenderInfo(BuildingType::stockFood, {1, 1}, {});
  EXPECT_FALSE(panel->panelShown);
  EXPECT_TRUE(panel->triggers.empty());
}

// The drawn panel over a store, a chitin store and a barracks: each shows
// the buttons of its kind and hides the rest; the raid switch turns the
// group's raids off and says so.
TEST_F(RoomPanelTest, TheDrawnPanelShowsTheButtonsOfEachKind) {
  engine.Step(1 / 60.f);
  // The screen size is fixed before the view is built, since the click further down is aimed at a
  // screen position taken from the laid-out button.
  eng::ui::CanvasSystem::current().SetScreenSize({1280, 720});
  auto* camGo = eng::GameObject::Create("Main Camera");
  camGo->setTag("MainCamera");
  auto* cam = camGo->AddComponent<eng::Camera>();
  cam->orthographicSize = 2;
  camGo->transform()->setPosition({100.6f, -24.4f, -100});
  auto* view = game::RoomPanelView::Create(game::ScreenOverlay::MakeCanvas("c", 9)->transform(), panel);
  auto* controls = eng::GameObject::Create("controls")->AddComponent<game::RoomGroupControls>();
  controls->cellManager = cm;
  // The controls are given both the cell manager and a place in the panel, so that the raid switch
  // can reach the rooms of a group.
  panel->groupControls = controls;
  BuiltStock({1, 1});
  BuiltChitinStock({4, 1});
  game::Barracks* barracks = BuiltBarracks({1, 3});
  ASSERT_NE(barracks, nullptr);
  // Raids start on, so the label has to read "on" at first and the single press below has to turn
  // them off.
  barracks->Reid = true;
  Refresh();
  struct Case {
    BuildingType kind;
    CellIndex at;
    bool priority, raids, remover;
    const char* removerText;
  };
  // Both stores offer priority and removal, each with its own caption, and no raids; the barracks
  // offers priority and raids but no removal. The barracks comes last on purpose for the code
  // after the loop, which presses the switch of the panel still open.
  const Case cases[] = {
      {BuildingType::stockFood, {1, 1}, true, false, true, "Remove food"},
      {BuildingType::stockScales, {4, 1}, true, false, true, "Remove chitin"},
      {BuildingType::barracks, {1, 3}, true, true, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    panel->RenderInfo(c.kind, c.at, game::IndexToPosition(c.at));
    // RenderInfo changes the panel's state; the view is read after a frame has passed, once it has
    // had the chance to take that state over.
    engine.Step(1 / 60.f);
    EXPECT_TRUE(view->panel->activeInHierarchy());
    EXPECT_EQ(view->title->text(), game::RoomPanelView::Title(game::RoomPanel::TitleIndex(c.kind)));
    EXPECT_EQ(view->priority.root->activeInHierarchy(), c.priority);
    EXPECT_EQ(view->raids.root->activeInHierarchy(), c.raids);
    EXPECT_EQ(view->remover.root->activeInHierarchy(), c.remover);
    // The caption is compared just where the button is shown, so the empty text in the barracks
    // row is never checked.
    if (c.remover) {
      EXPECT_EQ(view->remover.label->text(), c.removerText);
    }
    EXPECT_FALSE(view->queen.root->activeInHierarchy());
    EXPECT_FALSE(view->workshop.root->activeInHierarchy());
  }
  // The barracks' switch, pressed through the input: on, then off for the
  // whole group.
  EXPECT_EQ(view->raids.label->text(), "Raids: on");
  const eng::Rect r = view->raids.root->GetComponent<eng::ui::RectTransform>()->screenRect();
  const eng::Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
  // A button that was not laid out would put its centre at or below zero; stopping here keeps a
  // layout failure from looking like a switch that does nothing.
  ASSERT_GT(at.x, 0);
  ASSERT_GT(at.y, 0);
  // Press and release go into separate frames so that the button sees both edges. One more frame
  // follows before the label is read, giving the view time to show the changed flag.
  eng::Input::system().QueueMouseButton(0, true, at);
  engine.Step(1 / 60.f);
  eng::Input::system().QueueMouseButton(0, false, at);
  engine.Step(1 / 60.f);
  engine.Step(1 / 60.f);
  EXPECT_FALSE(barracks->Reid);
  EXPECT_EQ(view->raids.label->text(), "Raids: off");
  panel->SwitchOff();
  engine.Step(1 / 60.f);
  EXPECT_FALSE(view->panel->activeInHierarchy());
}

}  // namespace
}  // namespace roomtest
