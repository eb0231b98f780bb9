/*
 * Builds the compass widgets on a canvas and keeps them in step with the scout manager. Create
 * makes the opener, the hidden dial, its slot buttons and the handle; presses and drags are passed
 * on to the manager or to the handle's drag component, and the view stores no choice of its own.
 * While the dial is active, LateUpdate copies the result back, the handle's place and the slots'
 * colours, once a frame. Open and Done call the manager first and switch the dial afterwards, so
 * the two stay open or closed together.
 */
#include "game/UserInput/ScoutCompassView.h"

#include <string>

#include "game/UserInput/PrioretyScoutManager.h"
#include "game/Utils/ScreenOverlay.h"

namespace game {

namespace {

namespace ui = eng::ui;

const eng::Color kDial{0.2f, 0.15f, 0.1f, 0.94f};
const eng::Color kPaper{0.97f, 0.91f, 0.77f, 1};
const eng::Color kInk{0.12f, 0.09f, 0.06f, 1};
const eng::Color kSlot{0.78f, 0.7f, 0.55f, 1};
const eng::Color kChosen{0.5f, 0.82f, 0.38f, 1};
const eng::Color kUnder{1.0f, 0.85f, 0.3f, 1};
const eng::Color kButton{0.93f, 0.8f, 0.45f, 1};
constexpr float kDialSize = 250, kSlotSize = 34;
// The compass's letters: no preference in the middle, then east, clockwise.
constexpr const char* kSlotNames[] = {"*", "E", "SE", "S", "SW", "W", "NW", "N", "NE"};

ui::Button* ButtonOn(ui::Image* image, std::function<void()> onClick) {
  auto* b = image->gameObject()->AddComponent<ui::Button>();
  b->onClick.AddListener(std::move(onClick));
  return b;
}

}  // namespace

void ScoutHandleDrag::OnBeginDrag(ui::PointerEventData&) {
  if (DragAndDropScoutPriorety* h = handle.get()) {
    // The scale is handed over at the start of each drag, before the component's own begin, so a
    // window resized between two drags leaves no stale scale behind.
    if (ui::Canvas* c = ui::FindRootCanvas(gameObject())) h->canvasScale = c->scaleFactor();
    h->OnBeginDrag();
  }
}

void ScoutHandleDrag::OnDrag(ui::PointerEventData& e) {
  if (DragAndDropScoutPriorety* h = handle.get()) h->OnDrag(e.delta);
}

void ScoutHandleDrag::OnEndDrag(ui::PointerEventData&) {
  if (DragAndDropScoutPriorety* h = handle.get()) h->OnEndDrag();
}

ScoutCompassView* ScoutCompassView::Create(eng::Transform* canvas, PrioretyScoutManager* manager, float radius) {
  auto* self = canvas->gameObject()->AddComponent<ScoutCompassView>();
  self->manager = manager;
  // The listeners below keep this reference and ask it on every press, so a press that comes when
  // the view is gone does nothing.
  const eng::Ref<ScoutCompassView> me(self);

  // The opener, on the right edge under the area and speed buttons.
  ui::Image* open = ScreenOverlay::Box(canvas, "ScoutsButton", {-12, -124}, {150, 44}, kButton, {1, 1}, {1, 1});
  ButtonOn(open, [me] {
    if (ScoutCompassView* v = me.get()) v->Open();
  });
  ScreenOverlay::Label(open->transform(), "Label", "Scouts", {}, {140, 40}, 17, kInk);
  self->openButton = open->gameObject();

  // The dial, against the right edge, level with the middle of the window.
  ui::Image* dial = ScreenOverlay::Box(canvas, "ScoutCompass", {-16, 0}, {kDialSize, kDialSize + 60}, kDial,
                                       {1, 0.5f}, {1, 0.5f});
  self->panel = dial->gameObject();
  eng::Transform* d = dial->transform();
  ScreenOverlay::Label(d, "Title", "Scouts' heading", {0, kDialSize / 2 + 12}, {kDialSize - 20, 30}, 20, kPaper);
  for (int i = 0; i < PrioretyScoutManager::kSlots; ++i) {
    // The manager's slot positions are the layout; the view only lifts them by 10, as LateUpdate
    // does for the handle. The two offsets must stay equal, or the handle would rest beside its
    // slot. Without a manager the slots all fall on one point.
    const eng::Vector2 p = manager ? manager->slotPosition[static_cast<std::size_t>(i)] : eng::Vector2{};
    ui::Image* slot =
        ScreenOverlay::Box(d, "Slot" + std::to_string(i), {p.x, p.y + 10}, {kSlotSize, kSlotSize}, kSlot);
    // The index is captured by value, so each button keeps the number of its own slot.
    ButtonOn(slot, [me, i] {
      if (ScoutCompassView* v = me.get())
        if (PrioretyScoutManager* m = v->manager.get()) m->ClickSlotDerection(i);
    });
    ScreenOverlay::Label(slot->transform(), "Label", kSlotNames[i], {}, {kSlotSize, kSlotSize}, 15, kInk);
    self->slots[static_cast<std::size_t>(i)] = slot;
  }
  // The handle: a smaller disc that the player drags within the dial.
  ui::Image* knob = ScreenOverlay::Box(d, "Handle", {0, 10}, {24, 24}, {0.9f, 0.35f, 0.15f, 1});
  // Two components share the knob's object: this one receives the pointer's events, the next one
  // holds the position and does the dragging.
  auto* drag = knob->gameObject()->AddComponent<ScoutHandleDrag>();
  auto* h = knob->gameObject()->AddComponent<DragAndDropScoutPriorety>();
  h->prioretyScoutManager = manager;
  h->radius = radius;
  drag->handle = h;
  self->handle = h;
  self->handleRect = knob->rectTransform();
  ui::Image* done = ScreenOverlay::Box(d, "Done", {0, -kDialSize / 2 - 10}, {120, 36}, kButton);
  ButtonOn(done, [me] {
    if (ScoutCompassView* v = me.get()) v->Done();
  });
  ScreenOverlay::Label(done->transform(), "Label", "Done", {}, {110, 32}, 18, kInk);
  // Hidden until Open; LateUpdate returns early for as long as the dial is inactive.
  dial->gameObject()->SetActive(false);
  if (manager) manager->objectsForSwitch.push_back(open->gameObject());
  return self;
}

void ScoutCompassView::Open() {
  PrioretyScoutManager* m = manager.get();
  eng::GameObject* p = panel.get();
  // An open dial is not opened again, so the manager's Open runs once per showing.
  if (!m || !p || p->activeSelf()) return;
  m->Open();
  // Read after the manager's Open and before the dial shows, so the handle starts from the
  // manager's current place.
  if (DragAndDropScoutPriorety* h = handle.get()) h->position = m->handlePosition;
  p->SetActive(true);
}

void ScoutCompassView::Done() {
  PrioretyScoutManager* m = manager.get();
  eng::GameObject* p = panel.get();
  // A press on "Done" is ignored during a drag, so the dial cannot vanish under a handle that is
  // still held.
  if (!m || !p || !p->activeSelf() || m->drag) return;
  m->Done();
  p->SetActive(false);
}

void ScoutCompassView::LateUpdate() {
  const PrioretyScoutManager* m = manager.get();
  const eng::GameObject* p = panel.get();
  if (!m || !p || !p->activeSelf()) return;
  DragAndDropScoutPriorety* h = handle.get();
  // At rest the handle stands on the chosen slot; while dragged, where the
  // pointer took it.
  if (h && !m->drag) h->position = m->handlePosition;
  if (ui::RectTransform* r = handleRect.get(); r && h) {
    // The component's position is in the manager's slot coordinates: {40, -40} there is drawn at
    // {40, -30}.
    const eng::Vector2 at{h->position.x, h->position.y + 10};
    if (r->anchoredPosition() != at) r->setAnchoredPosition(at);
  }
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (ui::Image* s = slots[i].get()) {
      // The first match wins, so a slot that is both selected and chosen shows the kUnder colour.
      const eng::Color c = m->slotSelected[i] ? kUnder : m->slotState[i] ? kChosen : kSlot;
      if (s->color != c) s->color = c;
    }
}

}  // namespace game
