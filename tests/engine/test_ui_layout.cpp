// Layout groups, layout elements and the content size fitter.
#include "tests/engine/test_ui_fixture.h"

namespace uitest {
namespace {

class LayoutTest : public UiTest {
 protected:
  // Item and Layout work on this object, so a test calls MakeGroup or assigns it before using
  // them.
  GameObject* group = nullptr;
  // A 300 x 500 container at the canvas's lower-left corner.
  template <class G>
  G* MakeGroup() {
    group = Box("Group", nullptr, 0, 0, 300, 500);
    return group->AddComponent<G>();
  }
  // Tests pass -1 for an axis on which the element should state no preference. The size is the
  // item's own and shows through where the group does not control that axis.
  RectTransform* Item(const std::string& name, float prefW, float prefH, Vector2 size = {40, 40}) {
    GameObject* go = CreateUIObject(name, group->transform());
    auto* rt = go->GetComponent<RectTransform>();
    rt->setSizeDelta(size);
    auto* le = go->AddComponent<LayoutElement>();
    le->preferredWidth = prefW;
    le->preferredHeight = prefH;
    return rt;
  }
  // Lays out at once, so rectangles can be read without running a frame.
  void Layout() { LayoutRebuilder::ForceRebuildLayoutImmediate(group->GetComponent<RectTransform>()); }
};

struct VerticalCase {
  const char* name;
  bool forceExpandHeight;
  bool controlHeight;
  TextAnchor alignment;
  std::vector<Rect> expected;  // canvas rectangles of the three items
};

class VerticalLayoutTest : public LayoutTest, public ::testing::WithParamInterface<VerticalCase> {};

// Padding 10 left, 20 right, 30 top, 40 bottom; spacing 5; preferred heights
// 50, 60, 70 in a 500 high group: 240 units to spare.
TEST_P(VerticalLayoutTest, PlacesAndSizesChildren) {
  // The canvas y axis points up, so the first item has the highest y. In the packed case the
  // content starts at 500 - 30 = 470: A sits at 470 - 50 = 420, B at 420 - 5 - 60 = 355, C at 355
  // - 5 - 70 = 280. Expanding adds 240 / 3 = 80 to each height, which brings C down to 40, the
  // bottom padding.
  const VerticalCase& c = GetParam();
  auto* g = MakeGroup<VerticalLayoutGroup>();
  g->padding = {10, 20, 30, 40};
  g->spacing = 5;
  g->childForceExpandHeight = c.forceExpandHeight;
  g->childControlHeight = c.controlHeight;
  g->childAlignment = c.alignment;
  RectTransform* items[3] = {Item("A", -1, 50), Item("B", -1, 60), Item("C", -1, 70)};
  Layout();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(RectNear(items[i]->canvasRect(), c.expected[i])) << c.name << " item " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VerticalLayoutTest,
    ::testing::Values(
        // Packed from the top, full inner width (270).
        VerticalCase{"packed", false, true, TextAnchor::UpperLeft,
                     {Rect(10, 420, 270, 50), Rect(10, 355, 270, 60), Rect(10, 280, 270, 70)}},
        // The spare 240 split evenly: 130, 140, 150.
        VerticalCase{"expanded", true, true, TextAnchor::UpperLeft,
                     {Rect(10, 340, 270, 130), Rect(10, 195, 270, 140), Rect(10, 40, 270, 150)}},
        // Packed at the bottom: the block starts 240 lower.
        VerticalCase{"lower", false, true, TextAnchor::LowerLeft,
                     {Rect(10, 180, 270, 50), Rect(10, 115, 270, 60), Rect(10, 40, 270, 70)}},
        // Heights not controlled: each keeps its own 40, in cells of 40 + spacing.
        VerticalCase{"own sizes", false, false, TextAnchor::UpperLeft,
                     {Rect(10, 430, 270, 40), Rect(10, 385, 270, 40), Rect(10, 340, 270, 40)}}),
    [](const ::testing::TestParamInfo<VerticalCase>& i) {
      // GoogleTest allows only letters, digits and underscores in these names, so "own sizes"
      // becomes "own_sizes".
      std::string n = i.param.name;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST_F(LayoutTest, HiddenAndIgnoringChildrenTakeNoPlace) {
  auto* g = MakeGroup<VerticalLayoutGroup>();
  g->childForceExpandHeight = false;
  RectTransform* a = Item("A", -1, 50);
  RectTransform* hidden = Item("Hidden", -1, 50);
  RectTransform* ignoring = Item("Ignoring", -1, 50);
  RectTransform* b = Item("B", -1, 50);
  hidden->gameObject()->SetActive(false);
  ignoring->gameObject()->GetComponent<LayoutElement>()->ignoreLayout = true;
  // A position no layout would choose, so finding it unchanged shows that the group left this
  // child alone. B directly below A shows that neither excluded child leaves a gap.
  ignoring->setAnchoredPosition({7, 7});
  Layout();
  EXPECT_TRUE(RectNear(a->canvasRect(), Rect(0, 450, 300, 50)));
  EXPECT_TRUE(RectNear(b->canvasRect(), Rect(0, 400, 300, 50)));
  EXPECT_EQ(ignoring->anchoredPosition(), Vector2(7, 7));
}

TEST_F(LayoutTest, HorizontalGroupShrinksFromPreferredTowardsMinimum) {
  auto* g = MakeGroup<HorizontalLayoutGroup>();
  g->childForceExpandWidth = false;
  RectTransform* a = Item("A", 200, -1);
  RectTransform* b = Item("B", 300, -1);
  a->gameObject()->GetComponent<LayoutElement>()->minWidth = 100;
  b->gameObject()->GetComponent<LayoutElement>()->minWidth = 100;
  // 300 wide: the minimums take 200, the preferred 500; each child gets its
  // minimum plus a third of the way to its preferred width.
  Layout();
  // The share is (300 - 200) / (500 - 200) = 1/3, giving about 133.3 and 166.7. Together they fill
  // the 300 exactly, and B starts where A ends.
  EXPECT_TRUE(RectNear(a->canvasRect(), Rect(0, 0, 100 + 100 / 3.f, 500)));
  EXPECT_TRUE(RectNear(b->canvasRect(), Rect(100 + 100 / 3.f, 0, 100 + 200 / 3.f, 500)));
}

TEST_F(LayoutTest, GridFillsRowsThenWraps) {
  auto* g = MakeGroup<GridLayoutGroup>();
  g->cellSize = {100, 50};
  g->spacing = {10, 5};
  g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  g->constraintCount = 2;
  g->padding = {5, 0, 10, 0};
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(Item("Cell" + std::to_string(i), -1, -1));
  Layout();
  // A column step is 100 + 10 and a row step 50 + 5. Rows grow downwards from the top, so row 0
  // has y = 440 and row 2 has y = 330. The cell size replaces the items' own 40 x 40.
  auto at = [](float col, float row) { return Rect(5 + col * 110, 500 - 10 - 50 - row * 55, 100, 50); };
  EXPECT_TRUE(RectNear(cells[0]->canvasRect(), at(0, 0)));
  EXPECT_TRUE(RectNear(cells[1]->canvasRect(), at(1, 0)));
  EXPECT_TRUE(RectNear(cells[2]->canvasRect(), at(0, 1)));
  EXPECT_TRUE(RectNear(cells[4]->canvasRect(), at(0, 2)));
  // Five cells in two columns make three rows; the last 5 is taken off because no spacing follows
  // the final row.
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(group->GetComponent<RectTransform>()), 10 + 3 * 55 - 5);
}

TEST_F(LayoutTest, ContentSizeFitterTakesThePreferredSizeOfItsGroup) {
  auto* g = MakeGroup<VerticalLayoutGroup>();
  g->padding = {0, 0, 10, 10};
  g->spacing = 4;
  auto* fitter = group->AddComponent<ContentSizeFitter>();
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  Item("A", -1, 50);
  Item("B", -1, 30);
  Layout();
  // The fitter sits on the same object as the group, so the group's preferred height of 104
  // replaces the 500 it was built with.
  EXPECT_FLOAT_EQ(group->GetComponent<RectTransform>()->rect().height, 10 + 50 + 4 + 30 + 10);
}

TEST_F(LayoutTest, TextSizesItsObjectThroughAFitter) {
  GameObject* label = Box("Label", nullptr, 0, 0, 10, 10);
  auto* text = label->AddComponent<Text>();
  text->fontSize = 20;
  // The tags take no width. The four plain characters count 10 each and the two at 200% count 20
  // each, so the width is 80 and the height is that of the larger size, 40.
  text->setText("abcd<size=200%>ef</size>");
  auto* fitter = label->AddComponent<ContentSizeFitter>();
  fitter->horizontalFit = fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  Frame();
  // Headless estimate: half a size per character, lines as tall as their largest size.
  EXPECT_EQ(label->GetComponent<RectTransform>()->rect().size(), Vector2(4 * 10 + 2 * 20, 40));
  canvases().textMeasurer = [](const Text&, float) { return Vector2(123, 45); };
  // Set after the measurer is installed, so that the label is measured again; the fixed answer
  // then replaces the estimate.
  text->setText("changed");
  Frame();
  EXPECT_EQ(label->GetComponent<RectTransform>()->rect().size(), Vector2(123, 45));
}

// --- when layouts run again ---------------------------------------------------------

TEST_F(LayoutTest, ChangesReLayOutAtTheNextFrameButAHandMovedChildStays) {
  auto* g = MakeGroup<VerticalLayoutGroup>();
  g->childForceExpandHeight = false;
  RectTransform* a = Item("A", -1, 50);
  Frame();
  EXPECT_TRUE(RectNear(a->canvasRect(), Rect(0, 450, 300, 50)));

  // Dragged by hand: no layout input changed, so nothing snaps it back.
  a->setAnchoredPosition(a->anchoredPosition() + Vector2(0, -120));
  Frame();
  EXPECT_TRUE(RectNear(a->canvasRect(), Rect(0, 330, 300, 50)));

  // A new child, a reorder, a changed preferred size and new padding each re-lay out.
  RectTransform* b = Item("B", -1, 20);
  Frame();
  EXPECT_TRUE(RectNear(a->canvasRect(), Rect(0, 450, 300, 50)));
  EXPECT_TRUE(RectNear(b->canvasRect(), Rect(0, 430, 300, 20)));
  b->transform()->SetAsFirstSibling();
  Frame();
  EXPECT_TRUE(RectNear(b->canvasRect(), Rect(0, 480, 300, 20)));
  // B is now first and grows from 20 to 30, which pushes A down to 500 - 30 - 50 = 420.
  b->gameObject()->GetComponent<LayoutElement>()->preferredHeight = 30;
  Frame();
  EXPECT_TRUE(RectNear(a->canvasRect(), Rect(0, 420, 300, 50)));
  // A single member is written in place, with no setter call, and still has to be noticed: B moves
  // to 500 - 100 - 30 = 370.
  g->padding.top = 100;
  Frame();
  EXPECT_TRUE(RectNear(b->canvasRect(), Rect(0, 370, 300, 30)));
  b->gameObject()->SetActive(false);
  Frame();
  EXPECT_TRUE(RectNear(a->canvasRect(), Rect(0, 350, 300, 50)));
}

TEST_F(LayoutTest, ResizedContainerReLaysOutItsNestedGroup) {
  GameObject* outer = Box("Outer", nullptr, 0, 0, 300, 500);
  // Assigned by hand because the group sits inside Outer and stretches with it. Below, just
  // Outer's size changes, and the children must still go from half of 300 to half of 600.
  group = CreateUIObject("Group", outer->transform());
  group->GetComponent<RectTransform>()->StretchToParent();
  auto* g = group->AddComponent<HorizontalLayoutGroup>();
  g->childForceExpandWidth = true;
  RectTransform* a = Item("A", 10, -1);
  RectTransform* b = Item("B", 10, -1);
  Frame();
  EXPECT_FLOAT_EQ(a->rect().width, 150);
  outer->GetComponent<RectTransform>()->setSizeDelta({600, 500});
  Frame();
  EXPECT_FLOAT_EQ(a->rect().width, 300);
  EXPECT_TRUE(RectNear(b->canvasRect(), Rect(300, 0, 300, 500)));
}

TEST_F(LayoutTest, ANewScreenSizeReLaysOutWhatStretchesWithTheCanvas) {
  canvas->uiScaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
  canvas->referenceResolution = {1000, 2000};
  group = CreateUIObject("Bar");
  group->transform()->SetParent(canvasGo->transform());
  group->GetComponent<RectTransform>()->StretchToParent();
  group->AddComponent<HorizontalLayoutGroup>();
  RectTransform* a = Item("A", -1, -1);
  RectTransform* b = Item("B", -1, -1);
  Frame();
  EXPECT_TRUE(RectNear(b->screenRect(), Rect(500, 0, 500, 2000)));
  // Twice as wide: matching the width doubles the scale, the canvas stays 1000 units wide.
  canvases().SetScreenSize({2000, 2000});
  Frame();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
  // At scale 2 the canvas is 2000 / 2 = 1000 units high, while screenRect stays in pixels. The
  // position checked last is the middle of A's screen rectangle, where its pivot lies.
  EXPECT_TRUE(RectNear(b->canvasRect(), Rect(500, 0, 500, 1000)));
  EXPECT_TRUE(RectNear(a->screenRect(), Rect(0, 0, 1000, 2000)));
  EXPECT_EQ(a->transform()->position(), Vector3(500, 1000, 0));
}

TEST_F(LayoutTest, NestedGroupsSizeFromTheInsideOut) {
  auto* g = MakeGroup<VerticalLayoutGroup>();
  g->childForceExpandHeight = false;
  GameObject* row = CreateUIObject("Row", group->transform());
  // The row has no layout element, so its height comes from its own group: 40 + 5 + 5 = 50. When
  // the cell grows to 60, the change has to pass through the row to the outer group, which then
  // gives 70.
  auto* h = row->AddComponent<HorizontalLayoutGroup>();
  h->spacing = 10;
  h->padding = {0, 0, 5, 5};
  h->childForceExpandHeight = false;  // else the row would be flexible and take all the height
  auto* cell = CreateUIObject("Cell", row->transform())->AddComponent<LayoutElement>();
  cell->preferredHeight = 40;
  Frame();
  EXPECT_FLOAT_EQ(row->GetComponent<RectTransform>()->rect().height, 50);
  cell->preferredHeight = 60;
  Frame();
  EXPECT_FLOAT_EQ(row->GetComponent<RectTransform>()->rect().height, 70);
}

}  // namespace
}  // namespace uitest
