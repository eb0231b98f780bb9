// Raycasting and pointer events: what the pointer hits, who hears a press,
// a click and a drag.
#include "tests/engine/test_ui_fixture.h"

namespace uitest {
namespace {

// Keeps the order the event system returns, so one comparison checks both which objects are hit
// and which comes first.
std::vector<std::string> HitNames(Vector2 p) {
  std::vector<std::string> out;
  for (auto& r : EventSystem::current().RaycastAll(p)) out.push_back(r.gameObject->name());
  return out;
}

TEST_F(UiTest, RaycastListsEverythingUnderThePointTopmostFirst) {
  Image* back = ImageBox("Back", nullptr, 0, 0, 400, 400);
  ImageBox("Child", back->transform(), 50, 50, 100, 100);
  ImageBox("Front", nullptr, 0, 0, 200, 200);
  // This image and the three below it (Ghost, Off, Disabled) cover the tested points and are
  // created after Front, so one that still counted would head the list. Each drops out for its own
  // reason: no raycast target, a parent group that lets rays through, an inactive object, a
  // disabled component.
  ImageBox("Decoration", nullptr, 0, 0, 400, 400)->raycastTarget = false;
  GameObject* ghostPanel = Box("GhostPanel", nullptr, 0, 0, 400, 400);
  ghostPanel->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  ImageBox("Ghost", ghostPanel->transform(), 0, 0, 400, 400);
  ImageBox("Off", nullptr, 0, 0, 400, 400)->gameObject()->SetActive(false);
  ImageBox("Disabled", nullptr, 0, 0, 400, 400)->setEnabled(false);

  EXPECT_EQ(HitNames({60, 60}), (std::vector<std::string>{"Front", "Child", "Back"}));
  EXPECT_EQ(HitNames({300, 300}), (std::vector<std::string>{"Back"}));
  EXPECT_TRUE(HitNames({450, 50}).empty());

  // A canvas drawn above lists its hits first.
  GameObject* popupCanvas = CreateUIObject("Popup canvas");
  popupCanvas->AddComponent<Canvas>()->sortingOrder = 5;
  ImageBox("Popup", popupCanvas->transform(), 0, 0, 100, 100);
  EXPECT_EQ(HitNames({60, 60}), (std::vector<std::string>{"Popup", "Front", "Child", "Back"}));
}

TEST_F(UiTest, MaskedChildrenAreHitOnlyInsideTheMask) {
  // The viewport has no graphic of its own, so it is not among the hits. (200, 20) lies inside
  // Item's 300 x 50 rectangle but outside the 100 x 100 mask, so the mask alone causes the miss.
  GameObject* viewport = Box("Viewport", nullptr, 0, 0, 100, 100);
  viewport->AddComponent<RectMask2D>();
  ImageBox("Item", viewport->transform(), 0, 0, 300, 50);
  EXPECT_EQ(HitNames({50, 20}), (std::vector<std::string>{"Item"}));
  EXPECT_TRUE(HitNames({200, 20}).empty());
}

TEST_F(UiTest, WorldRaycastersSortBelowTheInterface) {
  struct World : BaseRaycaster {
    Ref<GameObject> thing;
    void Raycast(const PointerEventData&, std::vector<RaycastResult>& out) override {
      RaycastResult r;
      r.gameObject = thing;
      out.push_back(r);
    }
  } world;
  world.thing = GameObject::Create("Anthill");
  // Registered before the button exists, so the button's first place in the list does not come
  // from the order of creation.
  events().AddRaycaster(&world);
  ImageBox("Button", nullptr, 0, 0, 100, 100);
  EXPECT_EQ(HitNames({50, 50}), (std::vector<std::string>{"Button", "Anthill"}));
  EXPECT_EQ(HitNames({500, 500}), (std::vector<std::string>{"Anthill"}));
  // The event system was given the address of a local object, so it has to be taken out before the
  // test body ends.
  events().RemoveRaycaster(&world);
}

// Two overlapping buttons share the square from 100 to 200, with Top in front because it is made
// later: (150, 150) is over both, (50, 50) over Bottom alone and (250, 250) over Top alone.
class ClickTest : public UiTest {
 protected:
  Button* bottom = nullptr;
  Button* top = nullptr;
  int bottomClicks = 0, topClicks = 0;
  void SetUp() override {
    // Must come first, because ButtonBox with a null parent attaches to the canvas made there.
    UiTest::SetUp();
    bottom = ButtonBox("Bottom", nullptr, 0, 0, 200, 200);
    top = ButtonBox("Top", nullptr, 100, 100, 200, 200);
    bottom->onClick.AddListener([this] { ++bottomClicks; });
    top->onClick.AddListener([this] { ++topClicks; });
  }
  void ClickAt(Vector2 p) {
    events().PointerDown(0, p);
    events().PointerUp(0, p);
  }
};

TEST_F(ClickTest, OnlyTheTopmostWidgetUnderThePointerHearsTheClick) {
  ClickAt({150, 150});
  EXPECT_EQ(topClicks, 1);
  EXPECT_EQ(bottomClicks, 0);
  ClickAt({50, 50});
  EXPECT_EQ(bottomClicks, 1);
  // Bottom's centre is (100, 100), exactly Top's lower-left corner, so this also relies on that
  // corner counting as part of Top.
  EXPECT_EQ(events().Click(bottom->gameObject()), top->gameObject()) << "the centre of Bottom lies under Top";
}

TEST_F(ClickTest, AWidgetThatRefusesStillCoversWhatLiesBelow) {
  top->setInteractable(false);
  ClickAt({150, 150});
  EXPECT_EQ(topClicks + bottomClicks, 0);

  top->setInteractable(true);
  auto* group = top->gameObject()->AddComponent<CanvasGroup>();
  group->interactable = false;
  ClickAt({150, 150});
  EXPECT_EQ(topClicks + bottomClicks, 0);

  // A group that lets the pointer through uncovers the button below.
  group->blocksRaycasts = false;
  // The group is still not interactable here, so Top neither hears the press nor blocks it.
  ClickAt({150, 150});
  EXPECT_EQ(topClicks, 0);
  EXPECT_EQ(bottomClicks, 1);

  top->gameObject()->SetActive(false);
  ClickAt({150, 150});
  EXPECT_EQ(bottomClicks, 2);
}

TEST_F(ClickTest, APressOnAChildReachesTheButtonAboveIt) {
  // Icon spans 110 to 130 on the canvas, as its offset of 10 counts from Top's corner at 100. It
  // has no handler, so the click climbs to the button on its parent.
  ImageBox("Icon", top->transform(), 10, 10, 20, 20);
  ClickAt({115, 115});
  EXPECT_EQ(topClicks, 1);
}

TEST_F(ClickTest, ReleasingElsewhereIsNoClick) {
  events().PointerDown(0, {250, 250});
  events().PointerMove(0, {252, 252});  // below the drag threshold
  events().PointerUp(0, {252, 252});
  EXPECT_EQ(topClicks, 1) << "a small wobble is still a tap";
  events().PointerDown(0, {250, 250});
  events().PointerUp(0, {50, 50});
  EXPECT_EQ(topClicks, 1);
  EXPECT_EQ(bottomClicks, 0);
}

TEST_F(ClickTest, AButtonDestroyedDuringThePressHearsNothingMore) {
  events().PointerDown(0, {250, 250});
  // A frame passes before the release, which then meets an object that is already gone; top must
  // not be used after that. The last click shows that the pointer is not stuck on the dead press.
  Destroy(top->gameObject());
  Frame();
  events().PointerUp(0, {250, 250});
  EXPECT_EQ(topClicks, 0);
  EXPECT_EQ(bottomClicks, 0);
  ClickAt({50, 50});
  EXPECT_EQ(bottomClicks, 1);
}

TEST_F(ClickTest, ButtonTintFollowsItsState) {
  Graphic* g = top->targetGraphic.get();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->canvasRendererColor, Color::white());
  // No frame runs between these events and the colour checks, so the tint has to change within the
  // event call itself.
  events().PointerMove(0, {250, 250});
  EXPECT_EQ(top->currentSelectionState(), Selectable::SelectionState::Highlighted);
  EXPECT_EQ(g->canvasRendererColor, top->colors.highlightedColor);
  events().PointerDown(0, {250, 250});
  EXPECT_EQ(g->canvasRendererColor, top->colors.pressedColor);
  events().PointerUp(0, {250, 250});
  // The pointer still rests on the button, yet the state is Selected and not Highlighted:
  // selection outranks hover.
  EXPECT_EQ(top->currentSelectionState(), Selectable::SelectionState::Selected);
  // A canvas group turning interaction off shows as disabled at the next frame.
  top->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
  Frame();
  EXPECT_EQ(g->canvasRendererColor, top->colors.disabledColor);
}

TEST_F(ClickTest, ProgrammaticClickRespectsInteractable) {
  // Click() checks interactable, while invoking onClick directly skips the check, so the count
  // still rises from 1 to 2.
  top->Click();
  EXPECT_EQ(topClicks, 1);
  top->setInteractable(false);
  top->Click();
  EXPECT_EQ(topClicks, 1);
  top->onClick.Invoke();  // straight to the listeners
  EXPECT_EQ(topClicks, 2);
}

// --- drags ------------------------------------------------------------------------

class DragTest : public UiTest {
 protected:
  std::vector<std::string> log;
  DragLog* dragger = nullptr;
  void SetUp() override {
    UiTest::SetUp();
    GameObject* row = Box("Row", nullptr, 0, 0, 400, 400);
    row->AddComponent<Image>();
    dragger = row->AddComponent<DragLog>();
    dragger->sink = &log;
    row->AddComponent<EventLog>()->sink = &log;
  }
};

TEST_F(DragTest, NoDragBelowTheThresholdThenBeginDragEnd) {
  events().PointerDown(0, {100, 100});
  events().PointerMove(0, {105, 100});
  events().PointerMove(0, {109, 101});  // still under 10 px from the press
  EXPECT_EQ(log, (std::vector<std::string>{"Row:enter", "Row:down"}));
  events().PointerMove(0, {110, 106});  // 11.7 px away
  events().PointerMove(0, {120, 106});
  events().PointerUp(0, {120, 106});
  EXPECT_EQ(log, (std::vector<std::string>{"Row:enter", "Row:down", "Row:begin", "Row:drag", "Row:drag", "Row:up",
                                           "Row:end"}))
      << "no click after a drag";
  ASSERT_EQ(dragger->deltas.size(), 2u);
  // The first delta is (110, 106) minus (109, 101): it counts from the previous move, not from the
  // press. The move that crosses the threshold gives both a begin and a drag.
  EXPECT_EQ(dragger->deltas[0], Vector2(1, 5));
  EXPECT_EQ(dragger->deltas[1], Vector2(10, 0));
}

TEST_F(DragTest, ThresholdCanBeChanged) {
  events().pixelDragThreshold = 3;
  // A single step of 4 px passes the lowered threshold of 3 but would not pass the usual 10.
  events().Drag({100, 100}, {104, 100}, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"Row:enter", "Row:down", "Row:begin", "Row:drag", "Row:up", "Row:end"}));
}

TEST_F(DragTest, APressedButtonLetsGoWhenItsParentStartsDragging) {
  Button* button = ButtonBox("Button", dragger->transform(), 50, 50, 100, 100);
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  button->gameObject()->AddComponent<EventLog>()->sink = &log;
  events().PointerDown(0, {60, 60});
  EXPECT_TRUE(button->IsPressed());
  log.clear();
  // The move is 30 px long but stays inside the button, which spans 50 to 150, so the button lets
  // go because the drag began and not because the pointer left it.
  events().PointerMove(0, {60, 90});
  EXPECT_EQ(log, (std::vector<std::string>{"Row:begin", "Button:up", "Row:drag"}));
  EXPECT_FALSE(button->IsPressed());
  events().PointerMove(0, {60, 60});  // back over the button
  events().PointerUp(0, {60, 60});
  EXPECT_EQ(clicks, 0);
}

TEST_F(DragTest, DropGoesToWhatLiesUnderTheReleaseAndEndDragToTheDragged) {
  struct DropTarget : Behaviour, IDropHandler {
    Ref<GameObject> dropped;
    void OnDrop(PointerEventData& e) override { dropped = e.pointerDrag; }
  };
  GameObject* slot = Box("Slot", nullptr, 500, 500, 100, 100);
  slot->AddComponent<Image>();
  auto* target = slot->AddComponent<DropTarget>();
  // The drag ends inside Slot and outside Row, which stops at 400, so the drop and the end of the
  // drag must go to different objects.
  events().Drag({100, 100}, {550, 550}, 3);
  EXPECT_EQ(target->dropped.get(), dragger->gameObject());
  EXPECT_EQ(log.back(), "Row:end");
}

TEST_F(DragTest, DraggedObjectDestroyedMidDragGetsNoMoreEvents) {
  events().PointerDown(0, {100, 100});
  events().PointerMove(0, {150, 100});
  Destroy(dragger->gameObject());
  Frame();
  log.clear();
  events().PointerMove(0, {200, 100});
  events().PointerUp(0, {200, 100});
  EXPECT_TRUE(log.empty());
}

// --- hover ------------------------------------------------------------------------

TEST_F(UiTest, EnterAndExitChangeOnlyBelowTheCommonParent) {
  std::vector<std::string> log;
  GameObject* panel = Box("Panel", nullptr, 0, 0, 400, 200);
  panel->AddComponent<EventLog>()->sink = &log;
  for (auto [name, x] : {std::pair{"A", 0.f}, std::pair{"B", 200.f}}) {
    Image* img = ImageBox(name, panel->transform(), x, 0, 200, 200);
    img->gameObject()->AddComponent<EventLog>()->sink = &log;
  }
  events().PointerMove(0, {100, 100});
  // Panel is the common parent of A and B, so it hears nothing on this move. The next one, to x =
  // 700, leaves the child first and then Panel.
  events().PointerMove(0, {300, 100});
  events().PointerMove(0, {700, 100});
  EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "Panel:enter", "A:exit", "B:enter", "B:exit", "Panel:exit"}));
}

TEST_F(UiTest, PointerOverInterfaceFollowsWhatAppearsUnderAStillPointer) {
  EXPECT_FALSE(events().IsPointerOverGameObject());
  // The pointer does not move again, so each later change has to be noticed by the frame that
  // follows it.
  events().PointerMove(0, {50, 50});
  EXPECT_FALSE(events().IsPointerOverGameObject());
  Image* panel = ImageBox("Panel", nullptr, 0, 0, 100, 100);
  Frame();
  EXPECT_TRUE(events().IsPointerOverGameObject());
  EXPECT_FALSE(events().IsPointerOverGameObject(3)) << "another pointer is elsewhere";
  panel->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  Frame();
  EXPECT_FALSE(events().IsPointerOverGameObject());
}

TEST_F(UiTest, TouchesAreIndependentPointers) {
  Button* left = ButtonBox("Left", nullptr, 0, 0, 100, 100);
  Button* right = ButtonBox("Right", nullptr, 200, 0, 100, 100);
  int l = 0, r = 0;
  left->onClick.AddListener([&] { ++l; });
  right->onClick.AddListener([&] { ++r; });
  // Both presses are held at once and pointer 1 leaves while 2 is still down, so shared state
  // would lose the second click.
  events().PointerDown(1, {50, 50});
  events().PointerDown(2, {250, 50});
  events().PointerUp(1, {50, 50});
  events().PointerLeave(1);
  events().PointerUp(2, {250, 50});
  EXPECT_EQ(l, 1);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(events().GetPointerEventData(1), nullptr);
  // A pointer that goes away while pressed lets go without a click.
  events().PointerDown(3, {50, 50});
  events().PointerLeave(3);
  EXPECT_EQ(l, 1);
  EXPECT_FALSE(left->IsPressed());
}

}  // namespace
}  // namespace uitest
