// Canvas scaling, rectangle geometry and draw order.
#include <cmath>

#include "engine/l10n/Localization.h"
#include "tests/engine/test_ui_fixture.h"

namespace uitest {
namespace {

// One row of the scaling table. match weighs width against height: 0 takes the width ratio, 1 the
// height ratio, and values between blend the two.
struct ScaleCase {
  Canvas::ScaleMode mode;
  Vector2 screen, reference;
  float match;
  float expected;
};

class CanvasScaleTest : public UiTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaleTest, ScaleFactorAndSize) {
  const ScaleCase& c = GetParam();
  canvases().SetScreenSize(c.screen);
  canvas->uiScaleMode = c.mode;
  canvas->referenceResolution = c.reference;
  canvas->matchWidthOrHeight = c.match;
  // Set for each row but only kept in ConstantPixelSize. The 1080 x 1920 row expects 1, so
  // ScaleWithScreenSize must override it with the factor derived from screen and reference.
  canvas->setScaleFactor(2);
  EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-4f);
  // Size is in canvas units, so it shrinks as the factor grows: 540 x 960 pixels at factor 0.5
  // gives 1080 x 1920 units, the reference size again.
  EXPECT_NEAR(canvas->size().x, c.screen.x / c.expected, 1e-2f);
  EXPECT_NEAR(canvas->size().y, c.screen.y / c.expected, 1e-2f);
  // The canvas covers the screen whatever its scale.
  EXPECT_TRUE(RectNear(canvas->rectTransform()->screenRect(), Rect(0, 0, c.screen.x, c.screen.y), 0.05f));
}

// In the last row the ratios are 1000/500 = 2 and 2000/500 = 4. Blending their logarithms half and
// half gives 2^(0.5 * 1 + 0.5 * 2) = 2^1.5 = 2.8284271, where a plain average would give 3.
INSTANTIATE_TEST_SUITE_P(
    Modes, CanvasScaleTest,
    ::testing::Values(ScaleCase{Canvas::ScaleMode::ConstantPixelSize, {1000, 2000}, {1, 1}, 0, 2},
                      ScaleCase{Canvas::ScaleMode::ScaleWithScreenSize, {1080, 1920}, {1080, 1920}, 0, 1},
                      ScaleCase{Canvas::ScaleMode::ScaleWithScreenSize, {540, 960}, {1080, 1920}, 1, 0.5f},
                      // Width twice, height four times the reference: the match blends in log space.
                      ScaleCase{Canvas::ScaleMode::ScaleWithScreenSize, {1000, 2000}, {500, 500}, 0, 2},
                      ScaleCase{Canvas::ScaleMode::ScaleWithScreenSize, {1000, 2000}, {500, 500}, 1, 4},
                      ScaleCase{Canvas::ScaleMode::ScaleWithScreenSize, {1000, 2000}, {500, 500}, 0.5f,
                                2.8284271f}));

// Geometry tests around one panel whose lower left corner is at (100, 200) and whose size is 400 x
// 300 canvas units. The factor of 2 keeps canvas units and screen pixels apart, so a mix-up of the
// two shows in the numbers.
class RectTransformTest : public UiTest {
 protected:
  GameObject* panel = nullptr;
  RectTransform* panelRt = nullptr;
  void SetUp() override {
    // The base set-up has to run first, because the next lines use the canvas.
    UiTest::SetUp();
    canvas->setScaleFactor(2);  // canvas is 500 x 1000 units on a 1000 x 2000 screen
    panel = Box("Panel", nullptr, 100, 200, 400, 300);
    panelRt = panel->GetComponent<RectTransform>();
  }
  RectTransform* Child(const std::string& name) {
    return CreateUIObject(name, panel->transform())->GetComponent<RectTransform>();
  }
};

TEST_F(RectTransformTest, StretchedChildKeepsItsOffsetsFromTheParentEdges) {
  RectTransform* c = Child("Stretched");
  c->setAnchorMin({0, 0});
  c->setAnchorMax({1, 1});
  c->setOffsetMin({10, 20});
  c->setOffsetMax({-30, -40});
  // rect() is measured from the child's own pivot. The size is 400 - 10 - 30 = 360 by 300 - 20 -
  // 40 = 240, and with the pivot in the middle the lower left corner is (-180, -120).
  EXPECT_TRUE(RectNear(c->rect(), Rect(-180, -120, 360, 240)));
  EXPECT_TRUE(RectNear(c->canvasRect(), Rect(110, 220, 360, 240)));
  EXPECT_TRUE(RectNear(c->screenRect(), Rect(220, 440, 720, 480)));

  // Growing the parent grows the child by as much.
  panelRt->setSizeDelta({500, 300});
  EXPECT_TRUE(RectNear(c->canvasRect(), Rect(110, 220, 460, 240)));
}

TEST_F(RectTransformTest, CornerAnchoredChildFollowsItsCornerAndItsTransformFollows) {
  RectTransform* c = Child("Corner");
  c->setAnchorMin({1, 1});
  c->setAnchorMax({1, 1});
  c->setPivot({1, 1});
  c->setSizeDelta({50, 60});
  c->setAnchoredPosition({-5, -5});
  // The panel's upper right corner is (500, 500). The offset puts the child's pivot at (495, 495),
  // and as the pivot is its own upper right corner, the rectangle starts at (495 - 50, 495 - 60).
  EXPECT_TRUE(RectNear(c->canvasRect(), Rect(445, 435, 50, 60)));
  // The Transform holds the pivot in screen pixels.
  EXPECT_EQ(c->transform()->position(), Vector3(990, 990, 0));

  // The panel grows and shrinks from its lower left corner, so its upper right one moves to (300,
  // 300) and the child's pivot to (295, 295), which is 590 pixels.
  panelRt->setSizeDelta({200, 100});
  EXPECT_TRUE(RectNear(c->canvasRect(), Rect(245, 235, 50, 60)));
  EXPECT_EQ(c->transform()->position(), Vector3(590, 590, 0));
  EXPECT_EQ(c->anchoredPosition(), Vector2(-5, -5));
}

TEST_F(RectTransformTest, CentredChildSitsAtTheParentsCentre) {
  RectTransform* c = Child("Centre");
  c->setSizeDelta({100, 100});
  EXPECT_TRUE(RectNear(c->canvasRect(), Rect(250, 300, 100, 100)));
  EXPECT_EQ(c->position(), Vector3(600, 700, 0));
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
  RectTransform* c = Child("Moved");
  c->setSizeDelta({100, 100});
  c->transform()->setPosition({700, 900, 0});  // 100 x 200 screen pixels right of and above the centre
  // The pixel offset is divided by the canvas factor: 100 / 2 = 50 and 200 / 2 = 100.
  EXPECT_EQ(c->anchoredPosition(), Vector2(50, 100));
  EXPECT_TRUE(RectNear(c->canvasRect(), Rect(300, 400, 100, 100)));
}

TEST_F(RectTransformTest, SetParentKeepsThePlaceOnScreen) {
  RectTransform* c = Child("Card");
  c->setSizeDelta({100, 100});
  Rect before = c->screenRect();
  GameObject* layer = Box("Layer", nullptr, 0, 0, 50, 50);
  // Without a second argument the place is kept, so the anchored position is recomputed against
  // the new parent: from the layer's centre (25, 25) to (300, 350) it is (275, 325).
  c->SetParent(layer->transform());
  EXPECT_TRUE(RectNear(c->screenRect(), before));
  EXPECT_EQ(c->transform()->parent(), layer->transform());
  // Without keeping the place, the anchored values stay and the place changes.
  c->SetParent(panel->transform(), false);
  EXPECT_FALSE(RectNear(c->screenRect(), before));
  // Only the leftover offset displaced the card, so clearing it centres the card in the panel
  // again.
  c->setAnchoredPosition({0, 0});
  EXPECT_TRUE(RectNear(c->screenRect(), before));
}

TEST_F(RectTransformTest, ScaleOfAParentScalesAroundItsPivot) {
  panelRt->setPivot({0.5f, 0.5f});  // pivot at the panel's centre, (300, 350) on the canvas
  // Restores the panel's place, since the new pivot now sits where the lower left corner was.
  panelRt->setAnchoredPosition({300, 350});
  RectTransform* c = Child("Inner");
  c->setSizeDelta({100, 100});
  panel->transform()->setLocalScale({2, 2, 1});
  EXPECT_TRUE(RectNear(c->canvasRect(), Rect(200, 250, 200, 200)));
  Vector2 local;
  // The point is (40, 20) pixels from the child's pivot at (600, 700). Dividing by the canvas
  // factor 2 and the panel's scale 2 gives (10, 5).
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(c, {600 + 40, 700 + 20}, local));
  EXPECT_EQ(local, Vector2(10, 5));
}

TEST_F(RectTransformTest, ContainsIncludesTheLowerEdgeButNotTheUpperOne) {
  RectTransform* c = Child("Edge");
  c->setSizeDelta({100, 100});  // screen 500..700 x 600..800
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(c, {500, 600}));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(c, {700, 700}));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(c, {600, 800}));
}

// --- drawing ----------------------------------------------------------------------

std::vector<std::string> DrawNames() {
  std::vector<std::string> out;
  for (auto& item : CanvasSystem::current().BuildDrawList()) out.push_back(item.graphic->gameObject()->name());
  return out;
}

TEST_F(UiTest, DrawOrderFollowsTheHierarchyLaterOnTop) {
  Image* a = ImageBox("A", nullptr, 0, 0, 10, 10);
  ImageBox("A1", a->transform(), 0, 0, 10, 10);
  Image* b = ImageBox("B", nullptr, 0, 0, 10, 10);
  // A parent draws before its children, and a whole subtree before the next sibling.
  EXPECT_EQ(DrawNames(), (std::vector<std::string>{"A", "A1", "B"}));

  b->transform()->SetAsFirstSibling();
  EXPECT_EQ(DrawNames(), (std::vector<std::string>{"B", "A", "A1"}));

  // Deactivating A also drops its child A1, while disabling B's component is enough to take B out.
  a->gameObject()->SetActive(false);
  b->setEnabled(false);
  EXPECT_TRUE(DrawNames().empty());
}

TEST_F(UiTest, CanvasesDrawBySortingOrder) {
  ImageBox("Low", nullptr, 0, 0, 10, 10);
  GameObject* top = CreateUIObject("Top canvas");
  auto* c2 = top->AddComponent<Canvas>();
  ImageBox("High", top->transform(), 0, 0, 10, 10);
  // The canvas created later would be expected on top, so the negative order shows that
  // sortingOrder decides.
  c2->sortingOrder = -1;
  EXPECT_EQ(DrawNames(), (std::vector<std::string>{"High", "Low"}));
  c2->sortingOrder = 1;
  EXPECT_EQ(DrawNames(), (std::vector<std::string>{"Low", "High"}));
}

TEST_F(UiTest, DrawColourCarriesTintAndGroupAlphaAndMasksClip) {
  GameObject* panel = Box("Panel", nullptr, 100, 100, 200, 200);
  auto* outer = panel->AddComponent<CanvasGroup>();
  outer->alpha = 0.5f;
  panel->AddComponent<RectMask2D>();
  Image* img = ImageBox("Img", panel->transform(), 150, 150, 100, 100);
  img->color = Color(1, 0, 0, 0.8f);
  img->canvasRendererColor = Color(0.5f, 1, 1, 1);
  auto items = canvases().BuildDrawList();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_FLOAT_EQ(items[0].color.r, 0.5f);
  // Alpha is 0.8 from the image times 0.5 from the group; red is 1 times the renderer colour's
  // 0.5.
  EXPECT_FLOAT_EQ(items[0].color.a, 0.4f);
  ASSERT_TRUE(items[0].clipped);
  EXPECT_TRUE(RectNear(items[0].clipRect, Rect(100, 100, 200, 200)));
  // The child's position is relative to the panel, so its far corner is 100 + 150 + 100 = 350.
  // That lies beyond the mask's edge at 300: the corners stay uncut and the clip rectangle travels
  // beside them.
  EXPECT_EQ(items[0].corners[2], Vector3(350, 350, 0));

  // A group that ignores its parents starts the product again.
  auto* inner = img->gameObject()->AddComponent<CanvasGroup>();
  inner->ignoreParentGroups = true;
  inner->alpha = 0.25f;
  // 0.8 * 0.25 = 0.2; with the outer group still counted it would be 0.1.
  EXPECT_FLOAT_EQ(img->drawColor().a, 0.2f);
}

TEST_F(UiTest, PreserveAspectFitsTheSpriteInsideTheRectangleByThePivot) {
  canvases().spriteSizeLookup = [](const std::string& name) {
    return name == "wide" ? Vector2(200, 100) : Vector2{};
  };
  Image* img = ImageBox("Img", nullptr, 0, 0, 100, 100);
  img->sprite = "wide";
  EXPECT_TRUE(RectNear(img->GetDrawRect(), Rect(0, 0, 100, 100)));
  img->preserveAspect = true;
  EXPECT_TRUE(RectNear(img->GetDrawRect(), Rect(0, 0, 100, 50)));  // pivot at the bottom
  img->rectTransform()->setPivot({0.5f, 0.5f});
  // The 200 x 100 sprite is halved to 100 x 50. The spare height of 50 is split by the pivot, 25
  // below and 25 above.
  EXPECT_TRUE(RectNear(img->GetDrawRect(), Rect(-50, -25, 100, 50)));
  img->setFillAmount(1.5f);
  EXPECT_FLOAT_EQ(img->fillAmount(), 1);
  img->setFillAmount(-1);
  EXPECT_FLOAT_EQ(img->fillAmount(), 0);
}

TEST_F(UiTest, LocalizedTextFollowsTheLanguageAndItsVariables) {
  auto& loc = Localization::Get();
  loc.LoadLanguage("en", R"({"name": "English", "tables": {"Menu": {"Maps": "Maps: {n}"}}})");
  loc.LoadLanguage("de", R"({"name": "Deutsch", "tables": {"Menu": {"Maps": "Karten: {n}"}}})");
  loc.MarkInitialized();
  loc.SelectLocale(loc.IndexOf("en"));
  auto* text = Box("Label", nullptr, 0, 0, 100, 20)->AddComponent<Text>();
  LocalizedString maps("Menu", "Maps");
  maps.Add("n", SmartVariable::Int(3));
  LocalizeStringEvent* event = text->Localize(maps);
  EXPECT_EQ(text->text(), "Maps: 3");
  // Changing the locale alone must refresh the text, with the variable's value carried over.
  loc.SelectLocale(loc.IndexOf("de"));
  EXPECT_EQ(text->text(), "Karten: 3");
  // The variable is changed in the event's own reference, not in the local maps, and RefreshString
  // then rebuilds the label.
  event->StringReference.Find("n")->intValue = 4;
  event->StringReference.RefreshString();
  EXPECT_EQ(text->text(), "Karten: 4");
}

}  // namespace
}  // namespace uitest
