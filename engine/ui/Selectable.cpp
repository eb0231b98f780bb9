/*
 * Widgets that turn pointer and selection events into state, tint and change events. Selectable
 * keeps flags for inside, pressed and selected; its handlers update them and call
 * UpdateVisualState, which derives a single state and colours the target graphic. Toggle and its
 * group call each other: a toggle stores its new value first, then the group switches the others
 * off, or the toggle stays on if it is the last. Slider funnels value changes through Set, which
 * clamps, redraws and then notifies.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"

namespace eng::ui {
namespace {
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
bool IsLeft(const PointerEventData& e) { return e.button == PointerEventData::InputButton::Left; }
}  // namespace

// --- Selectable --------------------------------------------------------------------

Selectable::Selectable() { CanvasSystem::current().RegisterSelectable(this); }

void Selectable::Awake() {
  EnsureRectTransform(gameObject());
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::setInteractable(bool v) {
  if (interactable_ == v) return;
  interactable_ = v;
  // A widget that can no longer be used must not keep the selection. The engine check comes first,
  // so EventSystem::current() is not reached without a current engine.
  if (!v && Engine::HasCurrent()) {
    auto& es = EventSystem::current();
    if (es.currentSelectedGameObject() == gameObject()) es.SetSelectedGameObject(nullptr);
  }
  UpdateVisualState();
}

bool Selectable::IsInteractable() const { return interactable_ && GroupsAllowInteraction(gameObject()); }

Selectable::SelectionState Selectable::currentSelectionState() const {
  // The order sets the priority: a widget that is both selected and hovered reports Selected, and
  // one that is not interactable reports Disabled even while the button is held.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

// Narrower than the Pressed state, which can outlast the pointer leaving the widget.
bool Selectable::IsPressed() const { return isActiveAndEnabled() && pointerInside_ && pointerDown_; }

void Selectable::Select() {
  if (!isActiveAndEnabled()) return;
  EventSystem::current().SetSelectedGameObject(gameObject());
}

void Selectable::UpdateVisualState() {
  Graphic* g = targetGraphic.get();
  if (transition != Transition::ColorTint || !g) return;
  Color tint;
  switch (currentSelectionState()) {
    case SelectionState::Normal: tint = colors.normalColor; break;
    case SelectionState::Highlighted: tint = colors.highlightedColor; break;
    case SelectionState::Pressed: tint = colors.pressedColor; break;
    case SelectionState::Selected: tint = colors.selectedColor; break;
    case SelectionState::Disabled: tint = colors.disabledColor; break;
  }
  g->canvasRendererColor = tint * colors.colorMultiplier;
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (!IsLeft(e)) return;
  if (IsInteractable()) EventSystem::current().SetSelectedGameObject(gameObject());
  // Recorded even when not interactable; the Disabled state hides it until interaction is allowed
  // again.
  pointerDown_ = true;
  UpdateVisualState();
}

void Selectable::OnPointerUp(PointerEventData& e) {
  if (!IsLeft(e)) return;
  pointerDown_ = false;
  UpdateVisualState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  UpdateVisualState();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  UpdateVisualState();
}

void Selectable::OnSelect(BaseEventData&) {
  hasSelection_ = true;
  UpdateVisualState();
}

void Selectable::OnDeselect(BaseEventData&) {
  hasSelection_ = false;
  UpdateVisualState();
}

void Selectable::OnDisable() {
  // Cleared so that the widget does not come back pressed or highlighted when it is enabled again.
  pointerInside_ = pointerDown_ = hasSelection_ = false;
  if (Graphic* g = targetGraphic.get(); g && transition == Transition::ColorTint) g->canvasRendererColor = Color::white();
}

// --- Button ------------------------------------------------------------------------

void Button::Click() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
  if (!IsLeft(e)) return;
  Click();
}

// --- ToggleGroup -------------------------------------------------------------------

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
  // Switching a toggle off can run listeners that register or unregister toggles, so the loop
  // walks a copy. The given toggle must already be on and registered, or without allowSwitchOff
  // the last one switched off could turn itself on again.
  auto members = toggles_;
  for (auto& ref : members) {
    Toggle* t = ref.get();
    if (!t || t == toggle) continue;
    if (sendCallback)
      t->setIsOn(false);
    else
      t->SetIsOnWithoutNotify(false);
  }
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  if (!toggle) return;
  for (auto& r : toggles_)
    if (r.get() == toggle) return;
  toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
  std::erase_if(toggles_, [toggle](const Ref<Toggle>& r) { return !r || r.get() == toggle; });
}

bool ToggleGroup::AnyTogglesOn() const { return GetFirstActiveToggle() != nullptr; }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (auto& r : toggles_)
    if (Toggle* t = r.get(); t && t->isOn()) out.push_back(t);
  return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
  for (auto& r : toggles_)
    if (Toggle* t = r.get(); t && t->isOn()) return t;
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  bool old = allowSwitchOff;
  // Without this the last toggle would refuse to go off: Set turns it back on when no other is on.
  allowSwitchOff = true;
  auto members = toggles_;
  for (auto& r : members)
    if (Toggle* t = r.get()) {
      if (sendCallback)
        t->setIsOn(false);
      else
        t->SetIsOnWithoutNotify(false);
    }
  allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
  std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
  if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty()) {
    toggles_.front()->setIsOn(true);
    // Set skips the group while either side is inactive, so the group is told directly as well.
    NotifyToggleOn(toggles_.front().get());
  }
  auto on = ActiveToggles();
  // Toggles switched on while the group was disabled have bypassed it, so several can be on; the
  // first registered one stays.
  if (on.size() > 1) {
    Toggle* first = GetFirstActiveToggle();
    for (Toggle* t : on)
      if (t != first) t->setIsOn(false);
  }
}

// --- Toggle ------------------------------------------------------------------------

void Toggle::Set(bool value, bool sendCallback) {
  if (isOn_ == value) return;
  bool before = isOn_;
  isOn_ = value;
  ToggleGroup* g = group_.get();
  if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
    // isOn_ already holds the new value, so AnyTogglesOn no longer counts a toggle being switched
    // off. If it was the only one on, none is found, isOn_ goes back to true, and no change event
    // follows.
    if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
      isOn_ = true;
      g->NotifyToggleOn(this, sendCallback);
    }
  }
  PlayEffect();
  // A group that keeps its last toggle on refuses the change: nothing to report.
  if (sendCallback && isOn_ != before) onValueChanged.Invoke(isOn_);
}

void Toggle::setGroup(ToggleGroup* g) { SetGroupMembership(g, true); }

void Toggle::SetGroupMembership(ToggleGroup* g, bool setMemberValue) {
  // Leaving the old group comes first, and joining comes before NotifyToggleOn, which relies on
  // the toggle being registered. An inactive toggle only stores the group; OnEnable calls this
  // again to join.
  if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
  if (setMemberValue) group_ = g;
  if (g && isActiveAndEnabled()) g->RegisterToggle(this);
  if (g && isOn_ && isActiveAndEnabled()) g->NotifyToggleOn(this);
}

void Toggle::PlayEffect() {
  if (Graphic* g = graphic.get()) g->canvasRendererColor.a = isOn_ ? 1.0f : 0.0f;
}

void Toggle::OnEnable() {
  SetGroupMembership(group_.get(), false);
  PlayEffect();
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
  Selectable::OnDisable();
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (!IsLeft(e)) return;
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  setIsOn(!isOn_);
}

// --- Slider ------------------------------------------------------------------------

void Slider::setMinValue(float v) {
  if (minValue_ == v) return;
  minValue_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::setMaxValue(float v) {
  if (maxValue_ == v) return;
  maxValue_ = v;
  // Set does nothing when the value still fits, yet the position changes with the range: value 5
  // of 0 to 10 sits at 0.5, and at 0.25 once the maximum is 20. Hence the separate redraw.
  Set(value_, true);
  UpdateVisuals();
}

void Slider::setWholeNumbers(bool v) {
  if (wholeNumbers_ == v) return;
  wholeNumbers_ = v;
  Set(value_, true);
  UpdateVisuals();
}

float Slider::ClampValue(float input) const {
  float v = input;
  if (v < minValue_)
    v = minValue_;
  else if (v > maxValue_)
    v = maxValue_;
  if (wholeNumbers_) v = Mathf::Round(v);  // halves to the even neighbour
  return v;
}

void Slider::Set(float input, bool sendCallback) {
  float v = ClampValue(input);
  if (v == value_) return;
  value_ = v;
  // Redrawn before the event, so listeners find the value, fill and handle in agreement.
  UpdateVisuals();
  if (sendCallback) onValueChanged.Invoke(v);
}

float Slider::normalizedValue() const {
  if (std::fabs(maxValue_ - minValue_) < 1e-6f) return 0;
  return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float v) {
  v = std::clamp(v, 0.0f, 1.0f);
  setValue(minValue_ + (maxValue_ - minValue_) * v);
}

void Slider::UpdateVisuals() {
  float nv = normalizedValue();
  int a = axis();
  // At 0.25 the fill's anchors span 0 to 0.25 and the handle's both sit at 0.25; reversed, they
  // are 0.75 to 1 and 0.75. A Filled image keeps full anchors and shows the value by its fill
  // amount.
  if (RectTransform* fill = fillRect.get()) {
    Vector2 amin{0, 0}, amax{1, 1};
    auto* image = fill->gameObject()->GetComponent<Image>();
    if (image && image->type == Image::Type::Filled)
      image->setFillAmount(nv);
    else if (reverseValue())
      At(amin, a) = 1 - nv;
    else
      At(amax, a) = nv;
    fill->setAnchorMin(amin);
    fill->setAnchorMax(amax);
  }
  if (RectTransform* handle = handleRect.get()) {
    Vector2 amin{0, 0}, amax{1, 1};
    float v = reverseValue() ? 1 - nv : nv;
    At(amin, a) = v;
    At(amax, a) = v;
    handle->setAnchorMin(amin);
    handle->setAnchorMax(amax);
  }
}

bool Slider::MayDrag(const PointerEventData& e) const {
  return isActiveAndEnabled() && IsInteractable() && IsLeft(e);
}

void Slider::UpdateDrag(const PointerEventData& e) {
  RectTransform* clickRect = nullptr;
  // The parent is measured because the handle and fill themselves move with the value.
  if (RectTransform* h = handleRect.get())
    clickRect = h->parentRect();
  else if (RectTransform* f = fillRect.get())
    clickRect = f->parentRect();
  if (!clickRect) return;
  Rect r = clickRect->rect();
  float length = At(r.size(), axis());
  if (length <= 0) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(clickRect, e.position, local)) return;
  local -= r.position();
  // A local position of 60 with a grab offset of 10 on a length of 200 gives 0.25.
  float val = std::clamp((At(local, axis()) - At(offset_, axis())) / length, 0.0f, 1.0f);
  setNormalizedValue(reverseValue() ? 1 - val : val);
}

void Slider::OnPointerDown(PointerEventData& e) {
  if (!MayDrag(e)) return;
  Selectable::OnPointerDown(e);
  // An offset left from an earlier drag would shift the jump made by a press beside the handle.
  offset_ = {0, 0};
  RectTransform* handle = handleRect.get();
  if (handle && RectTransformUtility::RectangleContainsScreenPoint(handle, e.position)) {
    // Grabbing the handle off its centre keeps that offset during the drag.
    Vector2 local;
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, e.position, local)) offset_ = local;
  } else {
    UpdateDrag(e);  // a press beside the handle jumps there
  }
}

void Slider::OnDrag(PointerEventData& e) {
  if (!MayDrag(e)) return;
  UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnEnable() {
  // Brings the value into range without an event; Set skips the redraw when nothing changed, so
  // one follows here.
  Set(value_, false);
  UpdateVisuals();
}

}  // namespace eng::ui
