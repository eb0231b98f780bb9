/*
 * Turns pointer drags and leftover speed into moves of a content rectangle inside a view
 * rectangle. UpdateBounds keeps both boxes in the view's local space, and CalculateOffset reads
 * them to tell how far the content must shift to leave no gap, so the bounds need refreshing
 * first. OnBeginDrag stores the starting points, OnDrag places the content from them, and
 * LateUpdate applies spring, glide and clamping between drags and reports changes through
 * onValueChanged.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/CanvasSystem.h"

namespace eng::ui {
namespace {

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
bool IsLeft(const PointerEventData& e) { return e.button == PointerEventData::InputButton::Left; }

// Pulling past the edge by `over` moves the content less and less, never
// more than the view's size.
float RubberDelta(float over, float viewSize) {
  // A pull of 100 in a view of 200 gives 1 - 1 / 1.275, about 0.216, times 200: the content moves
  // roughly 43. A view without size would divide by zero.
  if (viewSize == 0) return 0;
  float s = over < 0 ? -1.0f : 1.0f;
  return (1 - (1 / ((std::fabs(over) * 0.55f / viewSize) + 1))) * viewSize * s;
}

// A critically damped spring towards target (the classic game-programming
// approximation of the exponential).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  target = current - change;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float output = target + (change + temp) * e;
  // Never overshoot.
  if ((originalTo - current > 0) == (output > originalTo)) {
    output = originalTo;
    velocity = dt > 0 ? (output - originalTo) / dt : 0;
  }
  return output;
}

}  // namespace

void ScrollRect::Awake() { EnsureRectTransform(gameObject()); }

RectTransform* ScrollRect::viewRect() {
  if (RectTransform* v = viewport.get()) return v;
  return EnsureRectTransform(gameObject());
}

ScrollRect::Bounds ScrollRect::ContentBoundsInView() {
  RectTransform* c = content.get();
  if (!c) return {};
  RectTransform* view = viewRect();
  Vector3 corners[4];
  c->GetWorldCorners(corners);
  Bounds b;
  for (int i = 0; i < 4; ++i) {
    Vector3 p = view->InverseTransformPoint(corners[i]);
    Vector2 q{p.x, p.y};
    if (i == 0) {
      b.min = b.max = q;
    } else {
      b.min = {std::min(b.min.x, q.x), std::min(b.min.y, q.y)};
      b.max = {std::max(b.max.x, q.x), std::max(b.max.y, q.y)};
    }
  }
  return b;
}

void ScrollRect::UpdateBounds() {
  Rect vr = viewRect()->rect();
  viewBounds_ = {vr.min(), vr.max()};
  contentBounds_ = ContentBoundsInView();
  RectTransform* c = content.get();
  if (!c) return;
  // Content smaller than the view counts as view-sized, placed by its pivot,
  // so it rests where its pivot says instead of anywhere inside.
  Vector2 size = contentBounds_.size(), pos = contentBounds_.center(), pivot = c->pivot();
  Vector2 excess = viewBounds_.size() - size;
  for (int a = 0; a < 2; ++a)
    if (At(excess, a) > 0) {
      // With a view from -100 to 100 and content from -100 to 0 with pivot 0, excess is 100 and
      // the centre moves from -50 to 0, so the widened box matches the view and no correction
      // follows.
      At(pos, a) -= At(excess, a) * (At(pivot, a) - 0.5f);
      At(size, a) = At(viewBounds_.size(), a);
    }
  contentBounds_ = {pos - size * 0.5f, pos + size * 0.5f};
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Vector2 min = contentBounds_.min + delta, max = contentBounds_.max + delta;
  if (horizontal) {
    float maxOffset = viewBounds_.max.x - max.x;
    float minOffset = viewBounds_.min.x - min.x;
    // A negative minOffset means the content's left edge lies inside the view: view from -100,
    // content from -80 gives -20, the shift that closes the gap. The tolerance keeps rounding
    // noise from counting as one.
    if (minOffset < -0.001f)
      offset.x = minOffset;
    else if (maxOffset > 0.001f)
      offset.x = maxOffset;
  }
  if (vertical) {
    float maxOffset = viewBounds_.max.y - max.y;
    float minOffset = viewBounds_.min.y - min.y;
    if (maxOffset > 0.001f)
      offset.y = maxOffset;
    else if (minOffset < -0.001f)
      offset.y = minOffset;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* c = content.get();
  if (!c) return;
  Vector2 cur = c->anchoredPosition();
  if (!horizontal) position.x = cur.x;
  if (!vertical) position.y = cur.y;
  if (position != cur) {
    c->setAnchoredPosition(position);
    UpdateBounds();
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  if (IsLeft(e)) velocity_ = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!IsLeft(e) || !isActiveAndEnabled() || !content) return;
  UpdateBounds();
  pointerStartLocalCursor_ = {0, 0};
  // Measured in the view's space, because the content's own space shifts with each move.
  RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, pointerStartLocalCursor_);
  contentStartPosition_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (!IsLeft(e)) return;
  dragging_ = false;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || !IsLeft(e) || !isActiveAndEnabled() || !content) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, local)) return;
  UpdateBounds();
  // Worked out from the start of the drag rather than added up per event, so a pull past the edge
  // is undone exactly when the pointer returns.
  Vector2 position = contentStartPosition_ + (local - pointerStartLocalCursor_);
  Vector2 offset = CalculateOffset(position - content->anchoredPosition());
  // This puts the content at the edge, which is all that Clamped needs; Elastic then gives back a
  // damped part of the overshoot.
  position += offset;
  if (movementType == MovementType::Elastic) {
    Vector2 view = viewBounds_.size();
    for (int a = 0; a < 2; ++a)
      if (At(offset, a) != 0) At(position, a) -= RubberDelta(At(offset, a), At(view, a));
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  // Pending layout comes first, since the bounds are read from the rectangles it may resize.
  CanvasSystem::current().UpdateLayouts();
  UpdateBounds();
  float dt = Time::unscaledDeltaTime();
  Vector2 offset = CalculateOffset({0, 0});
  if (dt > 0 && !dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
    Vector2 anchored = c->anchoredPosition();
    Vector2 position = anchored;
    for (int a = 0; a < 2; ++a) {
      if (movementType == MovementType::Elastic && At(offset, a) != 0) {
        float speed = At(velocity_, a);
        At(position, a) = SmoothDamp(At(anchored, a), At(anchored, a) + At(offset, a), speed, elasticity, dt);
        if (std::fabs(speed) < 1) speed = 0;
        At(velocity_, a) = speed;
      } else if (inertia) {
        // Raising the rate to dt makes the slowdown independent of the frame rate: at 0.135, one
        // step of 0.5 s leaves about 0.37 of the speed, and so do two steps of 0.25 s.
        At(velocity_, a) *= std::pow(decelerationRate, dt);
        // Decay only shrinks the speed, so slow remains are cut off to let the movement end.
        if (std::fabs(At(velocity_, a)) < 1) At(velocity_, a) = 0;
        At(position, a) += At(velocity_, a) * dt;
      } else {
        At(velocity_, a) = 0;
      }
    }
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - anchored);
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia && dt > 0 && hasPrev_) {
    Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
    // Blending evens out jerky pointer input; at dt 0.02 the speed moves a fifth of the way to the
    // new one. The result is the glide speed after release.
    velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10);
  }
  if (!hasPrev_ || viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
      c->anchoredPosition() != prevPosition_) {
    bool report = hasPrev_;
    // Saved before the listeners run, so that content moved by a listener still counts as a change
    // in the next LateUpdate.
    UpdatePrevData();
    if (report) onValueChanged.Invoke(normalizedPosition());
  }
}

void ScrollRect::UpdatePrevData() {
  prevPosition_ = content ? content->anchoredPosition() : Vector2{};
  prevViewBounds_ = viewBounds_;
  prevContentBounds_ = contentBounds_;
  hasPrev_ = true;
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {0, 0};
  // Makes the first LateUpdate after enabling only record the state, without an event or a speed
  // taken from an outdated position.
  hasPrev_ = false;
}

float ScrollRect::NormalizedOnAxis(int axis) {
  UpdateBounds();
  float cs = At(contentBounds_.size(), axis), vs = At(viewBounds_.size(), axis);
  if (cs <= vs || std::fabs(cs - vs) < 1e-4f) return At(viewBounds_.min, axis) > At(contentBounds_.min, axis) ? 1.0f : 0.0f;
  return (At(viewBounds_.min, axis) - At(contentBounds_.min, axis)) / (cs - vs);
}

float ScrollRect::horizontalNormalizedPosition() { return NormalizedOnAxis(0); }
float ScrollRect::verticalNormalizedPosition() { return NormalizedOnAxis(1); }
Vector2 ScrollRect::normalizedPosition() { return {NormalizedOnAxis(0), NormalizedOnAxis(1)}; }

void ScrollRect::setNormalizedPosition(Vector2 v) {
  SetNormalizedPosition(v.x, 0);
  SetNormalizedPosition(v.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* c = content.get();
  if (!c) return;
  CanvasSystem::current().UpdateLayouts();
  UpdateBounds();
  // With a view from -100 to 100, content 500 wide and value 0.5, hidden is 300 and the content's
  // left edge belongs at -250. The value is not clamped, and the horizontal and vertical switches
  // are not consulted here.
  float hidden = At(contentBounds_.size(), axis) - At(viewBounds_.size(), axis);
  float contentMin = At(viewBounds_.min, axis) - value * hidden;
  Vector2 anchored = c->anchoredPosition();
  float target = At(anchored, axis) + contentMin - At(contentBounds_.min, axis);
  if (std::fabs(At(anchored, axis) - target) > 0.01f) {
    At(anchored, axis) = target;
    c->setAnchoredPosition(anchored);
    At(velocity_, axis) = 0;
    UpdateBounds();
  }
}

}  // namespace eng::ui
