/*
 * Draws the room panel from the data RoomPanel keeps. Create builds the box with its rows and
 * buttons once and leaves it hidden; after that LateUpdate copies the model into the widgets,
 * stacks the visible ones, fits the box to them and places it near the tapped room. Control goes
 * the other way through the buttons, which call the model and leave the widgets alone, so a change
 * appears at the next LateUpdate. Texts, colours and positions are compared first and written just
 * when they differ.
 */
#include "game/UserInput/RoomPanelView.h"

#include <algorithm>
#include <vector>

#include "game/UserInput/RoomPanel.h"
#include "game/Utils/ScreenOverlay.h"

namespace game {

namespace {

namespace ui = eng::ui;

constexpr float kWidth = 300, kRowHeight = 30, kButtonHeight = 36, kPad = 10;
const eng::Color kBox{0.2f, 0.15f, 0.1f, 0.96f};
const eng::Color kPaper{0.97f, 0.91f, 0.77f, 1};
const eng::Color kInk{0.12f, 0.09f, 0.06f, 1};
const eng::Color kButton{0.93f, 0.8f, 0.45f, 1};
const eng::Color kButtonOn{0.55f, 0.82f, 0.4f, 1};
const eng::Color kBlocked{0.55f, 0.5f, 0.45f, 1};
// Marks a part of the panel as inside, so that a press on it does not close the panel. The box,
// the rows and the buttons carry it.
constexpr const char* kNoClose = "GUINoClose";

// In the order of RoomPanel::TitleIndex, where the tank barracks come last as 5.
constexpr const char* kTitles[] = {"Food store", "Chitin store", "Queen room", "Barracks", "Workshop",
                                   "Tank barracks"};

void Show(const eng::Ref<eng::GameObject>& go, bool shown) {
  if (eng::GameObject* g = go.get(); g && g->activeSelf() != shown) g->SetActive(shown);
}

void SetLabel(const eng::Ref<ui::Text>& t, const std::string& s) {
  if (ui::Text* text = t.get(); text && text->text() != s) text->setText(s);
}

ui::RectTransform* Rect(eng::GameObject* go) { return go->GetComponent<ui::RectTransform>(); }

// Builds one row with its icon and an empty text. It hangs from the top centre of the box without
// a height of its own yet, since LateUpdate decides where it goes.
RoomPanelView::RowView MakeRow(eng::Transform* parent, const std::string& name, const std::string& sprite) {
  RoomPanelView::RowView row;
  ui::Image* back = ScreenOverlay::Box(parent, name, {}, {kWidth - 2 * kPad, kRowHeight}, {0, 0, 0, 0.25f},
                                       {0.5f, 1}, {0.5f, 1});
  back->gameObject()->setTag(kNoClose);
  row.root = back->gameObject();
  ui::Image* icon = ScreenOverlay::Box(back->transform(), "Icon", {14, 0}, {26, 26}, eng::Color::white(), {0, 0.5f});
  icon->sprite = sprite;
  icon->preserveAspect = true;
  // Lets a press on the icon reach the strip behind it, which carries the tag.
  icon->raycastTarget = false;
  row.icon = icon;
  row.text = ScreenOverlay::Label(back->transform(), "Amount", "", {20, 0}, {kWidth - 80, kRowHeight}, 20, kPaper,
                                  ui::TextAnchor::MiddleLeft);
  return row;
}

// Builds a tagged button, by default as wide as a row. Like the rows it is placed later, by
// LateUpdate.
RoomPanelView::ButtonView MakeButton(eng::Transform* parent, const std::string& name, const std::string& text,
                                     std::function<void()> onClick, float width = kWidth - 2 * kPad) {
  RoomPanelView::ButtonView b;
  ui::Image* back = ScreenOverlay::Box(parent, name, {}, {width, kButtonHeight}, kButton, {0.5f, 1}, {0.5f, 1});
  back->gameObject()->setTag(kNoClose);
  auto* button = back->gameObject()->AddComponent<ui::Button>();
  button->onClick.AddListener(std::move(onClick));
  b.root = back->gameObject();
  b.button = button;
  b.image = back;
  b.label = ScreenOverlay::Label(back->transform(), "Label", text, {}, {width - 8, kButtonHeight - 4}, 18, kInk);
  return b;
}

}  // namespace

const char* RoomPanelView::Title(int titleIndex) {
  // Covers the model's -1 for a kind without a title, which would otherwise read outside the
  // table.
  return titleIndex >= 0 && titleIndex < 6 ? kTitles[titleIndex] : "Room";
}

const char* RoomPanelView::QueenCaption(int state) {
  switch (static_cast<RoomPanel::QueenSetter>(state)) {
    case RoomPanel::QueenSetter::available: return "Move the queen here";
    case RoomPanel::QueenSetter::blockedRaid: return "Queen: enemies in the nest";
    case RoomPanel::QueenSetter::blockedNoActivRoom: return "Queen: no way to this room";
    case RoomPanel::QueenSetter::blockedIsDestroy: return "Queen: room to be demolished";
    default: return "";
  }
}

RoomPanelView* RoomPanelView::Create(eng::Transform* canvas, RoomPanel* model) {
  // Anchored to the canvas's lower left corner with the pivot at the middle of the bottom edge.
  // The placing in LateUpdate relies on this: x is the box's centre and y its lower edge.
  ui::Image* box = ScreenOverlay::Box(canvas, "RoomPanel", {}, {kWidth, 120}, kBox, {0, 0}, {0.5f, 0});
  box->gameObject()->setTag(kNoClose);
  // The view runs on the canvas, which stays on while the box hides.
  auto* self = canvas->gameObject()->AddComponent<RoomPanelView>();
  self->model = model;
  self->panel = box->gameObject();
  eng::Transform* t = box->transform();
  self->title = ScreenOverlay::Label(t, "Title", "", {}, {kWidth - 60, 32}, 24, kPaper);
  // The click handlers capture this reference instead of the raw pointer and test it at each
  // press, so a model that is gone makes the press do nothing.
  const eng::Ref<RoomPanel> m(model);
  // The close button is the one part a press on which counts as outside:
  // the camera input then closes the panel the usual way (the selection's
  // highlight cleared, the game's speed restored).
  self->close = MakeButton(t, "Close", "x", [m] {
    // If the press has already closed the panel by way of the camera input, the test keeps a
    // second "SwitchOff" from being added to the triggers.
    if (RoomPanel* p = m.get(); p && p->panelShown) p->ClosePanel();
  }, 32);
  // Takes back the tag that MakeButton has just set.
  self->close.root->setTag("Untagged");
  self->eggs = MakeRow(t, "Eggs", "ui/icon_eggs");
  self->food = MakeRow(t, "Food", "ui/icon_food");
  self->chitin = MakeRow(t, "Chitin", "ui/icon_chitin");
  self->warriors = MakeRow(t, "Warriors", "ui/icon_attacker");
  self->priority = MakeButton(t, "PriorityButton", "Priority", [m] {
    if (RoomPanel* p = m.get()) p->SetPriorety();
  });
  self->raids = MakeButton(t, "RaidSwitch", "Raids", [m] {
    if (RoomPanel* p = m.get()) p->SwitchRaids();
  });
  self->remover = MakeButton(t, "RemoveButton", "Remove", [m] {
    if (RoomPanel* p = m.get()) p->RemoveResource();
  });
  // Built without a caption, because the text depends on the setter's state and is filled in when
  // the button is shown.
  self->queen = MakeButton(t, "QueenSetter", "", [m] {
    if (RoomPanel* p = m.get()) p->MoveQueen();
  });
  self->workshop = MakeButton(t, "WorkshopOpener", "Upgrade", [m] {
    if (RoomPanel* p = m.get()) p->OpenWorkshop();
  });
  box->gameObject()->SetActive(false);
  return self;
}

void RoomPanelView::LateUpdate() {
  const RoomPanel* p = model.get();
  eng::GameObject* box = panel.get();
  if (!box) return;
  // A missing model hides the box just as a closed panel does.
  const bool shown = p && p->panelShown;
  Show(panel, shown);
  if (!shown) return;
  SetLabel(title, Title(p->titleIndex));

  // Rows and buttons from the top, each shown by the kind's rule.
  std::vector<eng::GameObject*> stack;
  // Updates one row and, if it is shown, adds it to the stack. The order of these calls is
  // therefore the order on screen, and a hidden row leaves no gap.
  auto row = [&](RowView& v, const RoomPanel::Row& r, const std::string& sprite) {
    Show(v.root, r.shown);
    if (!r.shown) return;
    SetLabel(v.text, r.amount + " / " + r.max);
    if (ui::Image* i = v.icon.get(); i && i->sprite != sprite) i->sprite = sprite;
    stack.push_back(v.root.get());
  };
  row(eggs, p->resourceEggs, "ui/icon_eggs");
  row(food, p->resourceFood, "ui/icon_food");
  row(chitin, p->resourceChitin, "ui/icon_chitin");
  row(warriors, p->resourceWarrior, p->tankIcon ? "ui/icon_tank" : "ui/icon_attacker");
  // The same for a button, with its caption, colour and whether it can be pressed.
  auto button = [&](ButtonView& v, bool shown, const std::string& text, eng::Color color, bool interactable) {
    Show(v.root, shown);
    if (!shown) return;
    SetLabel(v.label, text);
    if (ui::Image* i = v.image.get(); i && i->color != color) i->color = color;
    if (ui::Button* b = v.button.get(); b && b->interactable() != interactable) b->setInteractable(interactable);
    stack.push_back(v.root.get());
  };
  // The flag is raised while the room is not first in line: its "Flag" shows
  // the button's next step.
  button(priority, p->prioritySetter,
         std::string(p->stockSprite ? "Store" : "Barracks") + " priority: " + (p->priorityFlag ? "off" : "on"),
         p->priorityFlag ? kButton : kButtonOn, true);
  button(raids, p->raidSwitch, p->raidOn ? "Raids: on" : "Raids: off", p->raidOn ? kButtonOn : kButton, true);
  // One button serves both resources. Food and chitin removal are not set together, as they belong
  // to different kinds and RenderObject clears both first.
  button(remover, p->foodRemover || p->chitinRemover, p->chitinRemover ? "Remove chitin" : "Remove food", kButton,
         true);
  // A blocked move stays visible in grey with its reason as the caption, but cannot be pressed.
  const bool queenShown = p->queenSetter != RoomPanel::QueenSetter::hidden;
  const bool queenFree = p->queenSetter == RoomPanel::QueenSetter::available;
  button(queen, queenShown, QueenCaption(static_cast<int>(p->queenSetter)), queenFree ? kButton : kBlocked, queenFree);
  button(workshop, p->workshopOpener, p->workshopUpgrading ? "Upgrading..." : "Upgrade", kButton, true);

  // Lay the stack out under the title and size the box to it.
  float y = -(kPad + 34);
  // Here y runs downwards from the top edge, so it is negative. A food store stacks a row of 30
  // and two buttons of 36 at -44, -80 and -122, and leaves y at -164.
  for (eng::GameObject* go : stack) {
    ui::RectTransform* rt = Rect(go);
    if (rt->anchoredPosition() != eng::Vector2{0, y}) rt->setAnchoredPosition({0, y});
    y -= rt->sizeDelta().y + 6;
  }
  // Takes off the gap that follows the last item and adds the lower padding: 164 + 10 - 6 makes a
  // box 168 high.
  const float height = -y + kPad - 6;
  ui::RectTransform* boxRect = Rect(box);
  if (boxRect->sizeDelta() != eng::Vector2{kWidth, height}) boxRect->setSizeDelta({kWidth, height});
  if (ui::Text* t = title.get()) {
    ui::RectTransform* tr = Rect(t->gameObject());
    tr->setAnchorMin({0.5f, 1});
    tr->setAnchorMax({0.5f, 1});
    tr->setPivot({0.5f, 1});
    // Shifted left to leave room for the close button: the 240 wide title ends 104 right of the
    // centre, and the button starts at 112.
    if (tr->anchoredPosition() != eng::Vector2{-16, -kPad + 2}) tr->setAnchoredPosition({-16, -kPad + 2});
  }
  if (eng::GameObject* c = close.root.get()) {
    ui::RectTransform* cr = Rect(c);
    cr->setAnchorMin({1, 1});
    cr->setAnchorMax({1, 1});
    cr->setPivot({1, 1});
    if (cr->anchoredPosition() != eng::Vector2{-6, -6}) cr->setAnchoredPosition({-6, -6});
  }

  // Beside the tapped room, above it where there is room under the enemy
  // panel, else below it; kept inside the window and clear of the right
  // edge's column of buttons, so the room itself stays in sight.
  ui::Canvas* root = ui::FindRootCanvas(box);
  eng::Vector2 at;
  // Without a canvas, or a point on it for the room, the box keeps its last place; its contents
  // are up to date by now.
  if (!root || !ScreenOverlay::CanvasPointOf(*root, p->position, at)) return;
  const eng::Vector2 size = root->size();
  constexpr float kTopBand = 84, kRightColumn = 176, kGapToRoom = 28;
  // On a canvas 720 high, a box of 168 for a room at 300 ends at 496, under the limit of 636, and
  // goes above at 328. For a room at 500 it would end at 696, so it goes below at 304.
  at.y = at.y + kGapToRoom + height <= size.y - kTopBand ? at.y + kGapToRoom : at.y - kGapToRoom - height;
  // std::clamp needs a lower bound no greater than the upper one, which the inner max guarantees
  // in a narrow window. At a width of 1280 the centre may lie between 158 and 954.
  at.x = std::clamp(at.x, kWidth / 2 + 8, std::max(kWidth / 2 + 8, size.x - kRightColumn - kWidth / 2));
  // The same guard for a box taller than the window, which then rests 8 above the bottom edge.
  at.y = std::clamp(at.y, 8.0f, std::max(8.0f, size.y - height - 8));
  if (boxRect->anchoredPosition() != at) boxRect->setAnchoredPosition(at);
}

}  // namespace game
