// The interface lays out only what changes marked: every kind of change
// (size, anchors, pivot, text, a layout setting, activity, parent, order,
// components, canvas scale, screen size, the front end's look-ups) leaves the
// tree exactly as a full layout from scratch does, and a frame after which
// nothing changed runs no layout at all.
#include <cctype>
#include <functional>

#include "tests/engine/test_ui_fixture.h"
#include "tests/engine/ui_layout_check.h"

namespace uitest {
namespace {

// One tree with nested groups, a grid, a wrapping text and a fitted text, so that a single change
// can be tried against different layouts. The members are public, and the inherited ones are made
// public again, because the change functions below are not members of the class.
class MarksTest : public UiTest {
 public:
  using UiTest::canvas;
  using UiTest::canvases;
  using UiTest::canvasGo;
  RectTransform* panel = nullptr;   // stretched over most of the canvas, a vertical group
  RectTransform* row = nullptr;     // a horizontal group inside it
  RectTransform* grid = nullptr;    // a grid inside it
  RectTransform* note = nullptr;    // a text sized by its fitter, outside any group
  Text* label = nullptr;            // a wrapping text in the vertical group
  std::vector<RectTransform*> items;

  void SetUp() override {
    UiTest::SetUp();
    canvas->uiScaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = Vector2{1280, 720};
    canvas->matchWidthOrHeight = 0.5f;
    GameObject* p = CreateUIObject("Panel", canvasGo->transform());
    panel = p->GetComponent<RectTransform>();
    panel->StretchToParent();
    // The insets leave 300 units free on the right, where the note stands.
    panel->setOffsetMin({20, 20});
    panel->setOffsetMax({-300, -20});
    auto* v = p->AddComponent<VerticalLayoutGroup>();
    v->spacing = 4;
    v->padding = {8, 8, 8, 8};
    v->childForceExpandHeight = false;

    GameObject* l = CreateUIObject("Label", panel->transform());
    label = l->AddComponent<Text>();
    label->fontSize = 20;
    label->setText("A label that wraps over more than one line when narrow");
    for (int i = 0; i < 3; ++i) {
      GameObject* it = CreateUIObject("Item" + std::to_string(i), panel->transform());
      auto* le = it->AddComponent<LayoutElement>();
      // Heights of 30, 40 and 50 differ, so a swap of two items shows up in the rectangles.
      le->preferredHeight = 30 + 10 * i;
      items.push_back(it->GetComponent<RectTransform>());
    }
    GameObject* r = CreateUIObject("Row", panel->transform());
    row = r->GetComponent<RectTransform>();
    auto* h = r->AddComponent<HorizontalLayoutGroup>();
    h->spacing = 2;
    r->AddComponent<LayoutElement>()->preferredHeight = 50;
    for (int i = 0; i < 3; ++i) {
      GameObject* c = CreateUIObject("Cell" + std::to_string(i), row->transform());
      c->AddComponent<Image>()->sprite = "icon";
    }
    GameObject* g = CreateUIObject("Grid", panel->transform());
    grid = g->GetComponent<RectTransform>();
    auto* gl = g->AddComponent<GridLayoutGroup>();
    gl->cellSize = Vector2{40, 40};
    gl->spacing = Vector2{2, 2};
    g->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 7; ++i) CreateUIObject("Tile" + std::to_string(i), grid->transform());

    GameObject* n = CreateUIObject("Note", canvasGo->transform());
    note = n->GetComponent<RectTransform>();
    // The anchors run up the canvas's right edge, so the note's height follows the canvas while
    // its width comes from the fitter.
    note->setAnchorMin({1, 0});
    note->setAnchorMax({1, 1});
    note->setSizeDelta({-20, 0});
    n->AddComponent<Text>()->setText("Note");
    auto* f = n->AddComponent<ContentSizeFitter>();
    f->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    // Settles the first layout, so the tests start from a finished tree.
    Frame();
  }

 protected:
  // Empty when a full layout from scratch would change nothing; otherwise the text that a failed
  // comparison prints.
  std::string Stale() { return uicheck::FullLayoutChanges(engine); }
};

struct Change {
  const char* name;
  // Makes the change without running a frame; the test runs exactly one before it compares.
  std::function<void(MarksTest&)> apply;
};

class MarksMatchFullLayout : public MarksTest, public ::testing::WithParamInterface<Change> {};

TEST_P(MarksMatchFullLayout, AfterTheChange) {
  // An assertion, so that a tree already stale at the start is not blamed on the change.
  ASSERT_EQ(Stale(), "") << "before any change";
  auto before = uicheck::TakeRects(engine);
  GetParam().apply(*this);
  Frame();
  EXPECT_EQ(Stale(), "") << GetParam().name;
  // The change did reach the interface, so the comparison above means something.
  auto after = uicheck::TakeRects(engine);
  // A different number of rectangles already counts as a move and skips the loop, so the two lists
  // are indexed together just when their lengths match. The values are compared exactly, without a
  // tolerance.
  bool moved = before.size() != after.size();
  for (std::size_t i = 0; !moved && i < before.size(); ++i)
    for (int k = 0; k < 16; ++k) moved |= before[i].values[k] != after[i].values[k];
  EXPECT_TRUE(moved) << GetParam().name;
  // And once settled, frames cost nothing.
  Frame();
  // Read after the full layout in Stale() and one further frame, so the work of neither is charged
  // to the five idle frames.
  auto rebuilds = canvases().stats().rebuilds;
  auto syncs = canvases().stats().syncs;
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(canvases().stats().rebuilds, rebuilds) << GetParam().name;
  EXPECT_EQ(canvases().stats().syncs, syncs) << GetParam().name;
  EXPECT_FALSE(canvases().HasMarks()) << GetParam().name;
}

// The cases reach the layout by different routes: setters, plain fields, one member of a struct
// such as padding.top, the tree's order and parents, components, and the canvas itself. A new kind
// of layout input should get a case here.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MarksMatchFullLayout,
    ::testing::Values(
        Change{"panel size", [](MarksTest& t) { t.panel->setOffsetMax({-500, -20}); }},
        Change{"panel anchors", [](MarksTest& t) { t.panel->setAnchorMax({0.5f, 1}); }},
        Change{"note pivot", [](MarksTest& t) { t.note->setPivot({1, 0.5f}); }},
        Change{"note size", [](MarksTest& t) { t.note->setSizeDelta({-20, -200}); }},
        Change{"text", [](MarksTest& t) { t.label->setText("Short"); }},
        Change{"note text", [](MarksTest& t) { t.note->GetComponent<Text>()->setText("A longer note"); }},
        Change{"font size", [](MarksTest& t) { t.label->fontSize = 40; }},
        Change{"bold", [](MarksTest& t) { t.note->GetComponent<Text>()->fontSize = 30; }},
        Change{"preferred height",
               [](MarksTest& t) { t.items[1]->GetComponent<LayoutElement>()->preferredHeight = 80; }},
        Change{"ignore layout", [](MarksTest& t) { t.items[1]->GetComponent<LayoutElement>()->ignoreLayout = true; }},
        Change{"spacing", [](MarksTest& t) { t.panel->GetComponent<VerticalLayoutGroup>()->spacing = 12; }},
        Change{"padding part", [](MarksTest& t) { t.panel->GetComponent<VerticalLayoutGroup>()->padding.top = 40; }},
        Change{"cell size part", [](MarksTest& t) { t.grid->GetComponent<GridLayoutGroup>()->cellSize.x = 70; }},
        Change{"grid columns",
               [](MarksTest& t) {
                 // Seven tiles in two columns make four rows, so the grid prefers a height of 4 *
                 // 40 + 3 * 2 = 166.
                 auto* g = t.grid->GetComponent<GridLayoutGroup>();
                 g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
                 g->constraintCount = 2;
               }},
        Change{"fit mode",
               [](MarksTest& t) {
                 // Until now the anchors stretched the note vertically; this makes its height
                 // follow the text instead.
                 t.note->GetComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
               }},
        Change{"child hidden", [](MarksTest& t) { t.items[0]->gameObject()->SetActive(false); }},
        Change{"group hidden", [](MarksTest& t) { t.row->gameObject()->SetActive(false); }},
        Change{"group disabled", [](MarksTest& t) { t.row->GetComponent<HorizontalLayoutGroup>()->setEnabled(false); }},
        Change{"order", [](MarksTest& t) { t.items[2]->transform()->SetAsFirstSibling(); }},
        Change{"moved by its Transform", [](MarksTest& t) { t.items[0]->transform()->SetParent(t.row->transform()); }},
        Change{"moved by its rectangle", [](MarksTest& t) { t.items[1]->SetParent(t.canvasGo->transform(), false); }},
        Change{"new child", [](MarksTest& t) { CreateUIObject("Tile7", t.grid->transform()); }},
        Change{"child destroyed", [](MarksTest& t) { Destroy(t.items[1]->gameObject()); }},
        Change{"element added", [](MarksTest& t) { t.row->transform()->GetChild(0)->gameObject()->AddComponent<LayoutElement>()->minWidth = 300; }},
        Change{"element destroyed",
               [](MarksTest& t) { Destroy(t.items[2]->GetComponent<LayoutElement>()); }},
        Change{"canvas reference", [](MarksTest& t) { t.canvas->referenceResolution = Vector2{640, 480}; }},
        Change{"canvas match", [](MarksTest& t) { t.canvas->matchWidthOrHeight = 0; }},
        Change{"screen size", [](MarksTest& t) { t.canvases().SetScreenSize({1920, 1080}); }},
        Change{"sprite sizes",
               [](MarksTest& t) {
                 // Forced expansion is turned off as well, because with it three equal cells would
                 // share the row evenly whatever size their sprites had, and no rectangle would
                 // move.
                 t.canvases().spriteSizeLookup = [](const std::string&) { return Vector2(64, 32); };
                 t.row->GetComponent<HorizontalLayoutGroup>()->childForceExpandWidth = false;
               }},
        Change{"sprite", [](MarksTest& t) {
                 // Without "big" every sprite is the same size, so the renamed cell is the one
                 // that takes a different width.
                 t.canvases().spriteSizeLookup = [](const std::string& n) {
                   return n == "big" ? Vector2(300, 32) : Vector2(20, 20);
                 };
                 t.row->transform()->GetChild(1)->gameObject()->GetComponent<Image>()->sprite = "big";
               }}),
    [](const ::testing::TestParamInfo<Change>& info) {
      std::string n;
      // The cast matters because std::isalnum is undefined for negative char values.
      for (const char* c = info.param.name; *c; ++c) n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return n;
    });

TEST_F(MarksTest, AnUnchangedInterfaceRunsNoLayout) {
  Frame();
  auto rebuilds = canvases().stats().rebuilds;
  auto syncs = canvases().stats().syncs;
  // Reading every rectangle, and setting values to what they already are, changes nothing.
  for (int i = 0; i < 30; ++i) {
    // These values repeat what SetUp gave, so a write alone must not mark anything; the new value
    // has to differ from the old one. Thirty rounds would also show a rebuild that happens just
    // now and then.
    uicheck::TakeRects(engine);
    label->setText(label->text());
    label->fontSize = 20;
    panel->setOffsetMin({20, 20});
    Frame();
  }
  EXPECT_EQ(canvases().stats().rebuilds, rebuilds);
  EXPECT_EQ(canvases().stats().syncs, syncs);
}

TEST_F(MarksTest, AChangeRunsOnlyTheLayoutItTakesPartIn) {
  Frame();
  auto rebuilds = canvases().stats().rebuilds;
  // The note hangs directly on the canvas, outside the panel, so its new width cannot affect the
  // groups.
  note->GetComponent<Text>()->setText("A longer note");
  Frame();
  // The note's own fitter, not the panel's groups.
  EXPECT_EQ(canvases().stats().rebuilds, rebuilds + 1);
  // Checked after the count, so the full layout it runs cannot add to it.
  EXPECT_EQ(Stale(), "");
}

}  // namespace
}  // namespace uitest
