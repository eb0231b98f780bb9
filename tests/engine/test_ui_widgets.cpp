// Sliders, toggles, scroll views, dropdowns and input fields, driven through
// the event system as a player would drive them.
#include "engine/input/Input.h"
#include "tests/engine/test_ui_fixture.h"

namespace uitest {
namespace {

// --- slider -----------------------------------------------------------------------

class SliderTest : public UiTest {
 protected:
  Slider* slider = nullptr;
  RectTransform* handle = nullptr;
  // The values onValueChanged has reported since SetUp, in order.
  std::vector<float> changes;
  // 200 x 20 at (100, 100), 0..10; the handle's area fills the slider.
  void SetUp() override {
    UiTest::SetUp();
    GameObject* go = Box("Slider", nullptr, 100, 100, 200, 20);
    go->AddComponent<Image>();
    slider = go->AddComponent<Slider>();
    GameObject* area = CreateUIObject("Handle Slide Area", go->transform());
    area->GetComponent<RectTransform>()->StretchToParent();
    GameObject* h = CreateUIObject("Handle", area->transform());
    h->AddComponent<Image>();
    handle = h->GetComponent<RectTransform>();
    // The slider drives the anchors: both lie at one x and span the full height. A size delta of
    // 20 by 0 therefore gives a handle 20 wide and as high as its area.
    handle->setSizeDelta({20, 0});
    slider->handleRect = handle;
    slider->setMaxValue(10);
    // The listener goes on last, so nothing the set-up itself changes ends up in the list.
    slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
  }
};

TEST_F(SliderTest, WholeNumbersRoundHalvesToEvenAndValuesStayInRange) {
  slider->setWholeNumbers(true);
  struct Case {
    float in, out;
  };
  // 2.5 and 3.5 both go to their even neighbour, 2 and 4. The values -1 and 12 are clamped to the
  // ends of 0..10. Each case differs from the one before it, so each set must report once.
  for (Case c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{3.49f, 3}, Case{-1, 0}, Case{12, 10}, Case{7.2f, 7}}) {
    slider->setValue(c.in);
    EXPECT_FLOAT_EQ(slider->value(), c.out) << "set to " << c.in;
  }
  // Listeners get the value after rounding and clamping, not the one that was asked for.
  EXPECT_EQ(changes, (std::vector<float>{2, 4, 3, 0, 10, 7}));
}

TEST_F(SliderTest, TurningWholeNumbersOnRoundsTheCurrentValue) {
  slider->SetValueWithoutNotify(6.5f);
  EXPECT_TRUE(changes.empty());
  // The stored 6.5 is no longer allowed, so the switch itself rounds it to 6 and, unlike the
  // silent set before it, reports the change.
  slider->setWholeNumbers(true);
  EXPECT_FLOAT_EQ(slider->value(), 6);
  EXPECT_EQ(changes, (std::vector<float>{6}));
}

TEST_F(SliderTest, HandleSitsAtTheValue) {
  slider->setValue(2.5f);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.25f);
  // 2.5 of 10 is a quarter. Both anchors share that x, while y runs from 0 to 1 across the slider.
  EXPECT_EQ(handle->anchorMin(), Vector2(0.25f, 0));
  EXPECT_EQ(handle->anchorMax(), Vector2(0.25f, 1));
  // A quarter of the 200 width past the left edge at 100 is 150.
  EXPECT_FLOAT_EQ(handle->screenRect().center().x, 150);
}

TEST_F(SliderTest, DraggingTheHandleMovesTheValueFromTheFirstPixel) {
  // The handle sits at x = 100; grab it 4 pixels right of its centre.
  events().PointerDown(0, {104, 110});
  EXPECT_FLOAT_EQ(slider->value(), 0) << "grabbing the handle does not jump";
  events().PointerMove(0, {107, 110});
  // The grab offset of 4 is kept: 107 - 4 = 103, which is 3 of 200 pixels, or 0.15 of the range
  // 0..10.
  EXPECT_FLOAT_EQ(slider->value(), 0.15f);
  // 154 - 4 = 150 puts the handle's centre a quarter of the way along.
  events().PointerMove(0, {154, 110});
  EXPECT_FLOAT_EQ(slider->value(), 2.5f);
  events().PointerUp(0, {154, 110});
  slider->setWholeNumbers(true);
  EXPECT_FLOAT_EQ(slider->value(), 2);
  // A press beside the handle jumps there.
  events().PointerDown(0, {250, 110});
  // At value 2 the handle covers x 130 to 150, so the press at 250 misses it. That point is 150 of
  // 200 pixels along, which is 7.5.
  events().PointerUp(0, {250, 110});
  EXPECT_FLOAT_EQ(slider->value(), 8);  // 7.5 rounds to the even 8
  slider->setInteractable(false);
  // While the slider is not interactable the whole drag is ignored, although it starts on the
  // slider.
  events().Drag({250, 110}, {120, 110});
  EXPECT_FLOAT_EQ(slider->value(), 8);
}

TEST_F(SliderTest, DirectionDecidesWhereTheValueLies) {
  struct Case {
    Slider::Direction direction;
    Vector2 anchor;
  };
  slider->setValue(2.5f);
  // The two reversed directions measure from the far end, 1 - 0.25 = 0.75. The anchor on the other
  // axis stays 0.
  for (Case c : {Case{Slider::Direction::LeftToRight, {0.25f, 0}}, Case{Slider::Direction::RightToLeft, {0.75f, 0}},
                 Case{Slider::Direction::BottomToTop, {0, 0.25f}}, Case{Slider::Direction::TopToBottom, {0, 0.75f}}}) {
    slider->direction = c.direction;
    slider->setMinValue(0);  // unchanged: nothing moves
    // Direction is assigned as a plain field, and setting 2.5 again would be no change. Going by
    // way of 3 makes the slider place the handle anew.
    slider->setValue(3);
    slider->setValue(2.5f);
    EXPECT_EQ(handle->anchorMin(), c.anchor) << static_cast<int>(c.direction);
  }
}

// --- toggle -----------------------------------------------------------------------

class ToggleTest : public UiTest {
 protected:
  Toggle* MakeToggle(const std::string& name, float x, std::vector<std::string>* log) {
    GameObject* go = Box(name, nullptr, x, 0, 100, 100);
    go->AddComponent<Image>();
    auto* t = go->AddComponent<Toggle>();
    auto* mark = ImageBox(name + " mark", go->transform(), 0, 0, 50, 50);
    // With raycasts off, a press on the mark's area reaches the toggle's own image.
    mark->raycastTarget = false;
    t->graphic = mark;
    // The name is copied into the listener, but the log is held by pointer and so must live as
    // long as the toggle can report.
    t->onValueChanged.AddListener([log, name](bool on) { log->push_back(name + (on ? " on" : " off")); });
    return t;
  }
  std::vector<std::string> log;
};

TEST_F(ToggleTest, SetWithoutNotificationChangesTheValueButTellsNobody) {
  Toggle* t = MakeToggle("T", 0, &log);
  t->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(t->isOn());
  EXPECT_TRUE(log.empty());
  // The mark's alpha follows the value at once, without a frame in between, even when the set was
  // silent.
  EXPECT_FLOAT_EQ(t->graphic->canvasRendererColor.a, 1);
  t->setIsOn(false);
  EXPECT_EQ(log, (std::vector<std::string>{"T off"}));
  EXPECT_FLOAT_EQ(t->graphic->canvasRendererColor.a, 0);
  t->setIsOn(false);
  EXPECT_EQ(log.size(), 1u) << "no news when nothing changes";
  events().Click(t->gameObject());
  EXPECT_TRUE(t->isOn());
  EXPECT_EQ(log.back(), "T on");
}

TEST_F(ToggleTest, AGroupKeepsOneToggleOn) {
  auto* group = Box("Group", nullptr, 0, 0, 1, 1)->AddComponent<ToggleGroup>();
  Toggle* a = MakeToggle("A", 0, &log);
  Toggle* b = MakeToggle("B", 200, &log);
  a->setGroup(group);
  b->setGroup(group);
  a->setIsOn(true);
  // Turning A on was reported too; clearing the log leaves just what the click on B causes.
  log.clear();
  events().Click(b->gameObject());
  EXPECT_FALSE(a->isOn());
  EXPECT_TRUE(b->isOn());
  // The order matters: the toggle that loses its place reports before the one that takes it.
  EXPECT_EQ(log, (std::vector<std::string>{"A off", "B on"}));

  // Pressing the one that is on changes nothing and reports nothing.
  log.clear();
  events().Click(b->gameObject());
  EXPECT_TRUE(b->isOn());
  EXPECT_TRUE(log.empty());

  group->allowSwitchOff = true;
  // Now the group lets its last toggle go off, and the click is logged as "B off".
  events().Click(b->gameObject());
  EXPECT_FALSE(group->AnyTogglesOn());

  a->SetIsOnWithoutNotify(true);
  // With false, A goes off without a report, so the log still holds just B's line.
  group->SetAllTogglesOff(false);
  EXPECT_FALSE(a->isOn());
  EXPECT_EQ(log, (std::vector<std::string>{"B off"}));
}

// --- scroll view ------------------------------------------------------------------

class ScrollTest : public UiTest {
 protected:
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  // A 200 x 200 viewport at (100, 100) over a 200 x 600 column, scrolling vertically.
  void SetUp() override {
    UiTest::SetUp();
    GameObject* view = Box("Scroll View", nullptr, 100, 100, 200, 200);
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* c = CreateUIObject("Content", view->transform());
    content = c->GetComponent<RectTransform>();
    // Anchors and pivot lie on the top edge. The anchored y is therefore 0 with the column's top
    // in view and grows as the content moves up, to 600 - 200 = 400 at the bottom.
    content->setAnchorMin({0, 1});
    content->setAnchorMax({1, 1});
    content->setPivot({0.5f, 1});
    content->setSizeDelta({0, 600});
    c->AddComponent<Image>();
    scroll->content = content;
    // One frame runs before each test, so the view has been updated once with its content in
    // place.
    Frame();
  }
  float y() const { return content->anchoredPosition().y; }
};

TEST_F(ScrollTest, NormalizedPositionRunsFromTheBottomToTheTop) {
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1) << "the column's top shows first";
  scroll->setVerticalNormalizedPosition(0);
  // Position 0 is the bottom, with all 400 of the hidden height scrolled past. For 0.25 it is 0.75
  // * 400 = 300.
  EXPECT_FLOAT_EQ(y(), 400);
  scroll->setVerticalNormalizedPosition(0.25f);
  EXPECT_FLOAT_EQ(y(), 300);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.25f);
  content->setAnchoredPosition({0, 100});
  // Moving the content directly is seen as well: 1 - 100 / 400 = 0.75.
  EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 0.75f);
}

TEST_F(ScrollTest, DraggingMovesTheContentAndReportsTheNewPosition) {
  std::vector<float> reported;
  scroll->onValueChanged.AddListener([&](Vector2 p) { reported.push_back(p.y); });
  events().PointerDown(0, {200, 150});
  events().PointerMove(0, {200, 200});  // the drag begins here: from here the content follows
  events().PointerMove(0, {200, 300});
  Frame();
  events().PointerUp(0, {200, 300});
  // Only the way from 200 to 300 counts; the 50 pixels that started the drag are not made up.
  EXPECT_FLOAT_EQ(y(), 100);
  ASSERT_FALSE(reported.empty());
  // The last report matches where the content ended: 1 - 100 / 400.
  EXPECT_FLOAT_EQ(reported.back(), 0.75f);
}

TEST_F(ScrollTest, PullingPastTheEdgeStretchesAndSpringsBackWhilePaused) {
  Time::setTimeScale(0);  // the view moves on unscaled time
  events().PointerDown(0, {200, 250});
  events().PointerMove(0, {200, 240});
  events().PointerMove(0, {200, 140});  // 100 down, past the top
  // Pulling down past the top makes y negative, so the sign is turned to get the stretch as a
  // length.
  float stretched = -y();
  EXPECT_GT(stretched, 0);
  EXPECT_LT(stretched, 100) << "resisting the pull";
  events().PointerUp(0, {200, 140});
  // This is one second of real time. With the time scale at 0, a spring on scaled time would stay
  // stretched.
  engine.RunFrames(60, 1 / 60.f);
  EXPECT_NEAR(y(), 0, 0.5f);
}

TEST_F(ScrollTest, AFlickGlidesAndSlowsDown) {
  events().PointerDown(0, {200, 150});
  events().PointerMove(0, {200, 160});
  for (int i = 1; i <= 5; ++i) {
    events().PointerMove(0, {200, 160 + 20.f * i});
    // A frame after each 20-pixel move lets the view measure a speed from the content's way over
    // time.
    Frame();
  }
  events().PointerUp(0, {200, 260});
  float released = y();
  float speed = scroll->velocity().y;
  EXPECT_GT(speed, 0);
  Frame();
  EXPECT_GT(y(), released);
  engine.RunFrames(30, 1 / 60.f);
  // Half a second later the glide is slower, whether the content is still moving or has come to
  // the end.
  EXPECT_LT(scroll->velocity().y, speed);
  engine.RunFrames(600, 1 / 60.f);
  // After ten more seconds the velocity is exactly zero and not merely small, so the glide does
  // finish.
  EXPECT_EQ(scroll->velocity(), Vector2(0, 0));
  EXPECT_LE(y(), 400.5f) << "the glide ends inside the column";
}

TEST_F(ScrollTest, AButtonInTheContentScrollsInsteadOfClicking) {
  // The content's top is at screen y 300, so local 500 to 600 is screen 200 to 300, and the drag
  // starting at 250 begins on the button.
  Button* b = ButtonBox("Item", content->transform(), 0, 500, 200, 100);
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  events().Drag({200, 250}, {200, 300}, 5);
  EXPECT_EQ(clicks, 0);
  // Five steps of 10 pixels: the first one begins the drag and the other four move the content.
  EXPECT_FLOAT_EQ(y(), 50 - 10);  // the first 10 pixels only reach the threshold
  // A plain click still works afterwards; only the drag took the click away.
  events().Click(b->gameObject());
  EXPECT_EQ(clicks, 1);
}

// A card that takes drags itself but hands vertical ones to the scroll view above.
class Card : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  // Chooses between passing the drag to the parents and keeping it.
  bool handOn = true;
  // Counts the OnDrag calls the card kept for itself; those handed on are not counted.
  int ownDrags = 0;
  void OnBeginDrag(PointerEventData& e) override {
    // The search starts at the parent, since starting at the card could find this same handler
    // again. All three drag events are handed on, so that the view sees a whole drag from begin to
    // end.
    if (handOn) ExecuteEvents::ExecuteHierarchy(transform()->parent()->gameObject(), e, &IBeginDragHandler::OnBeginDrag);
  }
  void OnDrag(PointerEventData& e) override {
    if (handOn)
      ExecuteEvents::ExecuteHierarchy(transform()->parent()->gameObject(), e, &IDragHandler::OnDrag);
    else
      ++ownDrags;
  }
  void OnEndDrag(PointerEventData& e) override {
    if (handOn) ExecuteEvents::ExecuteHierarchy(transform()->parent()->gameObject(), e, &IEndDragHandler::OnEndDrag);
  }
};

TEST_F(ScrollTest, AChildHandsADragItDoesNotWantToTheScrollView) {
  Image* cardImage = ImageBox("Card", content->transform(), 0, 500, 200, 100);
  auto* card = cardImage->gameObject()->AddComponent<Card>();
  events().Drag({200, 250}, {200, 310}, 6);
  // 60 pixels in six steps, less the first step that begins the drag.
  EXPECT_FLOAT_EQ(y(), 50);
  // The end of the drag has to be handed on too, or the view would believe it is still being
  // dragged.
  EXPECT_FALSE(scroll->isDragging());

  card->handOn = false;
  // The content is 50 higher now, so the card covers screen y 250 to 350 and the press at 250
  // lands on its lower edge.
  events().Drag({200, 250}, {200, 310}, 6);
  // The card kept this drag, so the content stays where the first one left it.
  EXPECT_FLOAT_EQ(y(), 50);
  EXPECT_GT(card->ownDrags, 0);
}

// --- dropdown ---------------------------------------------------------------------

TEST_F(UiTest, DropdownListPicksAnOptionAndTheBlockerClosesIt) {
  GameObject* go = Box("Sorter", nullptr, 100, 1000, 300, 50);
  go->AddComponent<Image>();
  auto* dd = go->AddComponent<Dropdown>();
  dd->captionText = ImageBox("Caption holder", go->transform(), 0, 0, 1, 1)->gameObject()->AddComponent<Text>();
  dd->AddOptions({"Rarity", "Caste", "Name"});
  std::vector<int> picked;
  dd->onValueChanged.AddListener([&](int v) { picked.push_back(v); });
  // The caption shows the first option as soon as options are added, before anything is picked.
  EXPECT_EQ(dd->captionText->text(), "Rarity");

  events().Click(go);
  ASSERT_TRUE(dd->IsExpanded());
  auto items = dd->itemButtons();
  // This must stop the test on failure, because the third item is indexed next. With rows 50 high
  // below y 1000, that item starts at 1000 - 3 * 50 = 850.
  ASSERT_EQ(items.size(), 3u);
  // The list hangs below the dropdown, one row per option.
  EXPECT_TRUE(RectNear(items[2]->rectTransform()->canvasRect(), Rect(100, 850, 300, 50)));
  events().Click(items[2]->gameObject());
  EXPECT_FALSE(dd->IsExpanded());
  EXPECT_EQ(dd->value(), 2);
  EXPECT_EQ(dd->captionText->text(), "Name");
  EXPECT_EQ(picked, (std::vector<int>{2}));

  // Pressing beside the list only closes it.
  Button* behind = ButtonBox("Behind", nullptr, 600, 100, 100, 100);
  int behindClicks = 0;
  behind->onClick.AddListener([&] { ++behindClicks; });
  events().Click(go);
  ASSERT_TRUE(dd->IsExpanded());
  // The click is aimed at the button, but the open list's blocker lies over it and takes the
  // press, so the button's count stays 0.
  events().Click(behind->gameObject());
  EXPECT_FALSE(dd->IsExpanded());
  EXPECT_EQ(behindClicks, 0);
  EXPECT_EQ(dd->value(), 2);

  // The silent reset makes the next set a real change. Then 9 is clamped to the last index, 2,
  // which is why a second 2 is reported.
  dd->SetValueWithoutNotify(0);
  dd->setValue(9);
  EXPECT_EQ(dd->value(), 2);
  EXPECT_EQ(picked, (std::vector<int>{2, 2}));
}

TEST_F(UiTest, AnOpenDropdownGoesWithItsCanvas) {
  GameObject* go = Box("Sorter", nullptr, 100, 1000, 300, 50);
  go->AddComponent<Image>();
  auto* dd = go->AddComponent<Dropdown>();
  dd->AddOptions({"A", "B"});
  events().Click(go);
  ASSERT_TRUE(dd->IsExpanded());
  // A Ref turns false once its object is destroyed, so it can still be asked after the frame; a
  // raw pointer would dangle.
  Ref<GameObject> list = dd->list();
  Destroy(canvasGo);
  Frame();
  EXPECT_FALSE(list);
  // The draw list must be empty as well, so neither the list nor its blocker may outlive the
  // canvas.
  EXPECT_TRUE(canvases().BuildDrawList().empty());
}

// --- input field ------------------------------------------------------------------

TEST_F(UiTest, InputFieldTakesTypedTextUpToItsLimit) {
  GameObject* go = Box("Deck name", nullptr, 0, 0, 300, 60);
  go->AddComponent<Image>();
  auto* field = go->AddComponent<InputField>();
  field->textComponent = ImageBox("Label", go->transform(), 0, 0, 1, 1)->gameObject()->AddComponent<Text>();
  field->setCharacterLimit(4);
  std::vector<std::string> changed, ended;
  field->onValueChanged.AddListener([&](const std::string& s) { changed.push_back(s); });
  field->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });

  events().TypeText("ignored");  // nothing selected
  events().Click(go);
  ASSERT_TRUE(field->isFocused());
  events().TypeText("h\xC3\xA9llo");  // "héllo": five characters, six bytes
  // The limit of 4 counts characters, not bytes: h, é, l and l fit in five bytes, and the o is
  // dropped.
  EXPECT_EQ(field->text(), "h\xC3\xA9ll");
  EXPECT_EQ(field->textComponent->text(), "h\xC3\xA9ll");
  events().TypeText("\b\b");
  // Each backspace takes a whole character; the two remove both l's and leave the two bytes of é
  // together.
  EXPECT_EQ(field->text(), "h\xC3\xA9");
  events().TypeText("!\n");
  // The line break ends the edit and does not become part of the text.
  EXPECT_FALSE(field->isFocused());
  // There is one report for each TypeText call that changed the text, not one per character. The
  // text typed before the field was selected left no trace.
  EXPECT_EQ(changed, (std::vector<std::string>{"h\xC3\xA9ll", "h\xC3\xA9", "h\xC3\xA9!"}));
  EXPECT_EQ(ended, (std::vector<std::string>{"h\xC3\xA9!"}));

  // Escape puts back the text the edit began with; pressing elsewhere keeps it.
  events().Click(go);
  // Two backspaces leave just "h" before the escape character brings "hé!" back.
  events().TypeText("\b\b\x1b");
  EXPECT_EQ(field->text(), "h\xC3\xA9!");
  events().Click(go);
  events().TypeText("\bX");
  // The press hits nothing, yet it takes the selection from the field, which ends the edit and
  // reports the text.
  events().PointerDown(0, {900, 900});
  events().PointerUp(0, {900, 900});
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(field->text(), "h\xC3\xA9X");
  EXPECT_EQ(ended.back(), "h\xC3\xA9X");

  // Text set from code is cut to the limit just like typed text.
  field->setText("abcdefgh");
  EXPECT_EQ(field->text(), "abcd");
}

// --- reading the engine's input ---------------------------------------------------

TEST_F(UiTest, MouseAndTouchesFromTheInputSystemPressWidgets) {
  Button* b = ButtonBox("Button", nullptr, 0, 0, 100, 100);
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  auto& input = Input::system();
  input.QueueMouseMove({50, 50});
  // Queued input takes effect when a frame runs, so each step below is followed by one before it
  // is checked.
  Frame();
  EXPECT_TRUE(events().IsPointerOverGameObject(0)) << "hovering with no button held";
  input.QueueMouseButton(0, true, {50, 50});
  Frame();
  EXPECT_TRUE(b->IsPressed());
  input.QueueMouseButton(0, false, {50, 50});
  Frame();
  EXPECT_EQ(clicks, 1);

  // The touch's id, 1, serves as its pointer id, apart from the mouse's 0. Began and Ended go in
  // separate frames, as the mouse's press and release did.
  input.QueueTouch(1, TouchPhase::Began, {60, 60});
  Frame();
  input.QueueTouch(1, TouchPhase::Ended, {60, 60});
  Frame();
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(events().IsPointerOverGameObject(1)) << "a lifted finger is gone";
}

}  // namespace
}  // namespace uitest
