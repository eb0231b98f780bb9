/*
 * Keeps one record per pointer id and turns fed positions into handler calls. A down, move or up
 * brings the layouts up to date, stores the position, tests what lies under it and sends the
 * events that follow from what the record held before. Down fills in the press and drag targets,
 * move uses them to start or continue a drag, and release reports to them and clears them. OnInput
 * translates touches and the mouse into these same calls, then tests the remaining pointers again.
 * The selection is one object shared by all pointers, and typed text goes to it.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/services/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"

namespace eng::ui {

using namespace ExecuteEvents;

namespace {
// Tries a and its ancestors from the inside out against b's whole chain, so the first match is the
// deepest shared object. Each object counts as part of its own chain: with b a child of a, the
// result is a itself. Null when either is null or they share no ancestor.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
  if (!a || !b) return nullptr;
  for (Transform* t1 = a->transform(); t1; t1 = t1->parent())
    for (Transform* t2 = b->transform(); t2; t2 = t2->parent())
      if (t1 == t2) return t1->gameObject();
  return nullptr;
}
}  // namespace

EventSystem& EventSystem::current() { return Engine::Current().system<EventSystem>(); }

// --- raycasting ----------------------------------------------------------------

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
  results.clear();
  Vector2 p = eventData.position;
  auto graphics = CanvasSystem::current().GraphicsInDrawOrder();
  // Drawn last is on top, so walk the draw order backwards.
  for (int i = static_cast<int>(graphics.size()) - 1; i >= 0; --i) {
    Graphic* g = graphics[static_cast<std::size_t>(i)];
    if (!g->Raycast(p)) continue;
    RaycastResult r;
    r.gameObject = g->gameObject();
    Canvas* c = FindRootCanvas(g->gameObject());
    r.sortingOrder = c ? c->sortingOrder : 0;
    // The place in the draw order: of three graphics the topmost gets 2 and the bottom one 0.
    r.depth = i;
    r.screenPosition = p;
    r.worldPosition = {p.x, p.y, 0};
    results.push_back(r);
  }
  // Other raycasters (the world behind the interface), by their priority.
  auto order = raycasters_;
  // Sorts a copy, so registration order stays intact; the stable sort keeps that order between
  // equal priorities. These hits go behind every graphic, whatever their distance.
  std::stable_sort(order.begin(), order.end(),
                   [](BaseRaycaster* a, BaseRaycaster* b) { return a->sortOrderPriority() > b->sortOrderPriority(); });
  for (BaseRaycaster* rc : order) {
    std::vector<RaycastResult> hits;
    rc->Raycast(eventData, hits);
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastResult& a, const RaycastResult& b) { return a.distance < b.distance; });
    for (auto& h : hits) {
      if (!h.gameObject) continue;
      h.module = rc;
      results.push_back(h);
    }
  }
  // Numbered only once both sources are in, so index matches the final place in the list.
  for (std::size_t i = 0; i < results.size(); ++i) results[i].index = static_cast<int>(i);
}

// Uses a throwaway record, so asking changes no pointer's hover or press state.
std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) {
  PointerEventData d;
  d.position = screenPosition;
  std::vector<RaycastResult> out;
  RaycastAll(d, out);
  return out;
}

void EventSystem::AddRaycaster(BaseRaycaster* r) {
  // A raycaster added twice would have its hits listed twice. Only the raw pointer is kept, so it
  // must be removed before the raycaster is destroyed.
  if (r && std::find(raycasters_.begin(), raycasters_.end(), r) == raycasters_.end()) raycasters_.push_back(r);
}

void EventSystem::RemoveRaycaster(BaseRaycaster* r) { std::erase(raycasters_, r); }

// --- pointers ------------------------------------------------------------------

PointerEventData& EventSystem::Pointer(int pointerId) {
  // An existing record is left as it is. Map references survive the insertion of other pointers,
  // and only erasing this id ends this one.
  auto [it, inserted] = pointers_.try_emplace(pointerId);
  if (inserted) it->second.pointerId = pointerId;
  return it->second;
}

PointerEventData* EventSystem::GetPointerEventData(int pointerId) {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::UpdateHit(PointerEventData& d) {
  std::vector<RaycastResult> hits;
  RaycastAll(d, hits);
  // A miss stores an empty result, so the previous hit doesn't linger.
  d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
}

// Answers from the last hover update instead of casting again. The object may have been
// deactivated or marked for destruction since then, hence the extra checks.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return false;
  GameObject* over = it->second.pointerEnter.get();
  return over && over->activeInHierarchy() && !over->destroyRequested();
}

// Sends exits before enters and keeps d.hovered as the list of objects entered and not yet left.
// Moving from a button to its child label makes the button the common root: nothing is exited and
// only the label is entered.
void EventSystem::HandlePointerExitAndEnter(PointerEventData& d, GameObject* newEnter) {
  if (!newEnter || !d.pointerEnter) {
    // Everything entered is left, innermost first.
    std::vector<Ref<GameObject>> order;
    // Starts with the chain above the old object as it stands now; hovered objects no longer in
    // that chain, such as after a change of parent, are added behind it so they still get their
    // exit.
    if (GameObject* old = d.pointerEnter.get())
      for (Transform* t = old->transform(); t; t = t->parent()) order.emplace_back(t->gameObject());
    for (auto& h : d.hovered)
      if (std::find(order.begin(), order.end(), h) == order.end()) order.push_back(h);
    for (auto& h : order)
      if (std::find(d.hovered.begin(), d.hovered.end(), h) != d.hovered.end())
        Execute(h.get(), d, &IPointerExitHandler::OnPointerExit);
    d.hovered.clear();
    if (!newEnter) {
      d.pointerEnter.reset();
      return;
    }
  }
  if (d.pointerEnter.get() == newEnter) return;
  // Only the objects below the common parent change: moving between two
  // children of a panel leaves the panel entered.
  GameObject* common = FindCommonRoot(d.pointerEnter.get(), newEnter);
  if (GameObject* old = d.pointerEnter.get()) {
    for (Transform* t = old->transform(); t; t = t->parent()) {
      if (common && common->transform() == t) break;
      GameObject* go = t->gameObject();
      Execute(go, d, &IPointerExitHandler::OnPointerExit);
      std::erase_if(d.hovered, [go](const Ref<GameObject>& h) { return !h || h.get() == go; });
    }
  }
  // Set before the enter handlers run, so they already see the new object as the current one.
  d.pointerEnter = newEnter;
  for (Transform* t = newEnter->transform(); t && t->gameObject() != common; t = t->parent()) {
    Execute(t->gameObject(), d, &IPointerEnterHandler::OnPointerEnter);
    d.hovered.emplace_back(t->gameObject());
  }
}

// Looks upward for the handler, so pressing a child of the selected object keeps the selection.
// Pressing empty space or something unselectable clears it; making a new selection is left to the
// press handlers.
void EventSystem::DeselectIfSelectionChanged(GameObject* currentOverGo) {
  GameObject* handler = GetEventHandler<ISelectHandler>(currentOverGo);
  if (handler != selected_.get()) SetSelectedGameObject(nullptr);
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
  // Stops OnSelect and OnDeselect handlers from changing the selection while it is half changed.
  if (selecting_) {
    Log::Error("[EventSystem] Selecting an object while another selection is being made; ignored.");
    return;
  }
  if (go == selected_.get()) return;
  selecting_ = true;
  BaseEventData data;
  if (GameObject* old = selected_.get()) Execute(old, data, &IDeselectHandler::OnDeselect);
  // Switched between the two calls: OnDeselect still finds the old object selected, OnSelect finds
  // the new one.
  selected_ = go;
  if (go) Execute(go, data, &ISelectHandler::OnSelect);
  selecting_ = false;
}

void EventSystem::PointerDown(int pointerId, Vector2 position, PointerEventData::InputButton button) {
  CanvasSystem::current().UpdateLayouts();
  PointerEventData& d = Pointer(pointerId);
  if (d.pressed) Release(d, false);  // a second press without a release lets the first one go
  d.delta = {0, 0};
  d.position = position;
  d.button = button;
  UpdateHit(d);
  GameObject* over = d.pointerCurrentRaycast.gameObject.get();

  d.pressed = true;
  d.eligibleForClick = true;
  d.dragging = false;
  d.useDragThreshold = true;
  d.pressPosition = position;
  d.pointerPressRaycast = d.pointerCurrentRaycast;

  // Must come before the press is delivered, otherwise a widget that selects itself on the press
  // would be compared with the old target too late.
  DeselectIfSelectionChanged(over);
  if (d.pointerEnter.get() != over) HandlePointerExitAndEnter(d, over);

  // The press goes to the nearest handler of presses; failing that the
  // nearest handler of clicks still counts as pressed, so it gets its click.
  GameObject* pressed = ExecuteHierarchy(over, d, &IPointerDownHandler::OnPointerDown);
  if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(over);
  d.pointerPress = pressed;
  d.rawPointerPress = over;
  // Looked up separately from the press target, so a button inside a draggable area can take the
  // press while the area takes the drag.
  d.pointerDrag = GetEventHandler<IDragHandler>(over);
  if (GameObject* drag = d.pointerDrag.get()) Execute(drag, d, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::PointerMove(int pointerId, Vector2 position) {
  CanvasSystem::current().UpdateLayouts();
  // Read before Pointer() creates the record; a pointer seen for the first time has no earlier
  // position to measure a delta from.
  bool known = pointers_.count(pointerId) > 0;
  PointerEventData& d = Pointer(pointerId);
  d.delta = known ? position - d.position : Vector2{};
  d.position = position;
  UpdateHit(d);
  HandlePointerExitAndEnter(d, d.pointerCurrentRaycast.gameObject.get());
  if (d.pressed) ProcessDrag(d);
}

void EventSystem::ProcessDrag(PointerEventData& d) {
  if (!d.IsPointerMoving() || !d.pointerDrag) return;
  if (!d.dragging) {
    float threshold = static_cast<float>(pixelDragThreshold);
    // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 100 >= 100
    // and starts the drag, while (6, 7) gives 85 and doesn't.
    if (!d.useDragThreshold || (d.pressPosition - d.position).sqrMagnitude() >= threshold * threshold) {
      Execute(d.pointerDrag.get(), d, &IBeginDragHandler::OnBeginDrag);
      d.dragging = true;
    }
  }
  if (!d.dragging) return;
  // Once it drags, the press is no longer a tap: no click comes of it, and a
  // pressed object other than the dragged one is let go now.
  if (d.pointerPress.get() != d.pointerDrag.get()) {
    Execute(d.pointerPress.get(), d, &IPointerUpHandler::OnPointerUp);
    d.pointerPress.reset();
    d.rawPointerPress.reset();
  }
  d.eligibleForClick = false;
  // Also reached in the call that began the drag, so OnBeginDrag is followed at once by a first
  // OnDrag.
  if (GameObject* drag = d.pointerDrag.get()) Execute(drag, d, &IDragHandler::OnDrag);
}

// Sends up, click, drop and end-drag in that order. Without allowClick the click and the drop are
// left out, but up and end-drag still go out, so a handler that saw the start also hears the end.
void EventSystem::Release(PointerEventData& d, bool allowClick) {
  GameObject* over = allowClick ? d.pointerCurrentRaycast.gameObject.get() : nullptr;
  Execute(d.pointerPress.get(), d, &IPointerUpHandler::OnPointerUp);
  if (allowClick) {
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(over);
    // The release must find the same click handler as the press. Pressing a button's label and
    // releasing on its edge counts, since both searches climb to the button.
    if (clickHandler && d.pointerPress.get() == clickHandler && d.eligibleForClick) {
      Execute(clickHandler, d, &IPointerClickHandler::OnPointerClick);
      lastClicked_ = clickHandler;
    }
    if (d.pointerDrag && d.dragging) ExecuteHierarchy(over, d, &IDropHandler::OnDrop);
  }
  d.eligibleForClick = false;
  d.pointerPress.reset();
  d.rawPointerPress.reset();
  d.pressed = false;
  // Runs with the press already cleared, so OnEndDrag sees pressed as false, while dragging and
  // pointerDrag still hold.
  if (d.pointerDrag && d.dragging) Execute(d.pointerDrag.get(), d, &IEndDragHandler::OnEndDrag);
  d.dragging = false;
  d.pointerDrag.reset();
}

void EventSystem::PointerUp(int pointerId, Vector2 position) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end() || !it->second.pressed) return;  // a release without a press means nothing
  CanvasSystem::current().UpdateLayouts();
  PointerEventData& d = it->second;
  d.delta = position - d.position;
  d.position = position;
  // Tested before the release, so click and drop are judged by where the pointer was lifted, not
  // by its last move.
  UpdateHit(d);
  Release(d, true);
  HandlePointerExitAndEnter(d, d.pointerCurrentRaycast.gameObject.get());
}

void EventSystem::PointerLeave(int pointerId) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  PointerEventData& d = it->second;
  if (d.pressed) Release(d, false);
  HandlePointerExitAndEnter(d, nullptr);
  // Erased last, because the exits above still use the record. The next event with this id starts
  // a fresh one.
  pointers_.erase(pointerId);
}

void EventSystem::TypeText(const std::string& utf8) {
  GameObject* go = selected_.get();
  if (!go) return;
  if (auto* field = go->GetComponent<InputField>(); field && field->isActiveAndEnabled()) field->ProcessTyped(utf8);
}

void EventSystem::ReadInput() {
  InputSystem* in = Engine::Current().findSystem<InputSystem>();
  if (!in) return;
  bool mouseHeld = false;
  for (const Touch& t : in->touches()) {
    if (t.fingerId == 0) mouseHeld = true;
    switch (t.phase) {
      case TouchPhase::Began:
        PointerDown(t.fingerId, t.position);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary: {
        PointerEventData* d = GetPointerEventData(t.fingerId);
        // An unmoved touch sends nothing; one without a record gets it through PointerMove.
        if (!d || d->position != t.position) PointerMove(t.fingerId, t.position);
        break;
      }
      case TouchPhase::Ended:
        PointerUp(t.fingerId, t.position);
        // A lifted finger is gone; the mouse stays where it is and keeps hovering.
        if (t.fingerId != 0) PointerLeave(t.fingerId);
        break;
      case TouchPhase::Canceled:
        PointerLeave(t.fingerId);
        break;
    }
  }
  Vector2 mouse{in->mousePosition().x, in->mousePosition().y};
  // Skipped while touch 0 is listed, even in the frame it ends, since the loop above has already
  // fed that pointer.
  if (!mouseHeld && mouse != lastMouse_) PointerMove(0, mouse);
  lastMouse_ = mouse;
  if (in->GetKeyDown(KeyCode::Backspace)) TypeText("\b");
  if (in->GetKeyDown(KeyCode::Return)) TypeText("\n");
}

void EventSystem::OnInput() {
  ReadInput();
  if (pointers_.empty()) return;
  CanvasSystem::current().UpdateLayouts();
  // By id, since an exit handler may make a pointer go away.
  std::vector<int> ids;
  for (auto& [id, d] : pointers_) ids.push_back(id);
  for (int id : ids) {
    PointerEventData* d = GetPointerEventData(id);
    // An earlier pointer's handlers may have removed this one.
    if (!d) continue;
    UpdateHit(*d);
    HandlePointerExitAndEnter(*d, d->pointerCurrentRaycast.gameObject.get());
  }
}

void EventSystem::OnSceneUnload() {
  // Drops the records without sending exits, releases or a deselect. Registered raycasters stay.
  pointers_.clear();
  selected_.reset();
}

// --- driving the model ------------------------------------------------------------

GameObject* EventSystem::Click(GameObject* target, int pointerId) {
  if (!target) return nullptr;
  CanvasSystem::current().UpdateLayouts();
  auto* rt = target->GetComponent<RectTransform>();
  if (!rt) return nullptr;
  Vector2 centre = rt->screenRect().center();
  // Cleared first, so a click that reaches nothing returns null instead of an earlier click's
  // object.
  lastClicked_ = nullptr;
  PointerDown(pointerId, centre);
  PointerUp(pointerId, centre);
  return lastClicked_.get();
}

void EventSystem::Drag(Vector2 from, Vector2 to, int steps, int pointerId) {
  PointerDown(pointerId, from);
  steps = std::max(1, steps);
  // From x = 0 to 100 in 4 steps the moves land on 25, 50, 75 and 100. Raising steps to at least 1
  // keeps the division valid.
  for (int i = 1; i <= steps; ++i) PointerMove(pointerId, Vector2::Lerp(from, to, static_cast<float>(i) / steps));
  PointerUp(pointerId, to);
}

}  // namespace eng::ui
