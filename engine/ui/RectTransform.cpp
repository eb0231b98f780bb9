/*
 * Computes an interface object's rectangle and place from its anchors, pivot, size delta and
 * anchored position, and keeps the object's Transform in step with them. Setters that can alter
 * the size go through Change, which calls SizeChanged only when a field really differs; that
 * announces new geometry, then syncs this object and the RectTransforms below it. Moves alone skip
 * this and just rewrite the Transform. Adopt carries direct Transform moves back into the anchored
 * position, and WriteTransform carries the fields out, so new positions must be stored after Adopt
 * and before WriteTransform.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"

namespace eng::ui {
namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
// A zero scale has no inverse; the coordinate collapses to 0 instead of becoming infinite or NaN.
float SafeDiv(float a, float b) { return b == 0 ? 0.0f : a / b; }
}  // namespace

// --- setters -------------------------------------------------------------------

RectTransform::RectTransform() : system_(&CanvasSystem::current()) {}

void RectTransform::setAnchorMin(Vector2 v) {
  Change([&] { anchorMin_ = v; });
}
void RectTransform::setAnchorMax(Vector2 v) {
  Change([&] { anchorMax_ = v; });
}
void RectTransform::setPivot(Vector2 v) {
  Change([&] { pivot_ = v; });
}
void RectTransform::setSizeDelta(Vector2 v) {
  Change([&] { sizeDelta_ = v; });
}

Vector2 RectTransform::anchoredPosition() const {
  Adopt();
  return anchoredPosition_;
}

void RectTransform::setAnchoredPosition(Vector2 v) {
  // Must come before the assignment: WriteTransform adopts too, and a direct move still pending
  // then would replace v with the Transform's place.
  Adopt();
  anchoredPosition_ = v;
  WriteTransform();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }
Vector2 RectTransform::offsetMax() const { return anchoredPosition() + Mul(sizeDelta_, Vector2::one() - pivot_); }

// Moves the lower-left corner while the upper-right stays. On one axis with size delta 100, pivot
// 0.5 and position 0, the offsets are -50 and 50; setting -30 gives offset 20, size delta 80 and
// position 10, so the offsets become -30 and 50.
void RectTransform::setOffsetMin(Vector2 v) {
  Vector2 offset = v - offsetMin();
  Change([&] {
    sizeDelta_ -= offset;
    Adopt();
    anchoredPosition_ += Mul(offset, Vector2::one() - pivot_);
  });
}

void RectTransform::setOffsetMax(Vector2 v) {
  Vector2 offset = v - offsetMax();
  Change([&] {
    sizeDelta_ += offset;
    Adopt();
    anchoredPosition_ += Mul(offset, pivot_);
  });
}

void RectTransform::StretchToParent() {
  Change([&] {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    // Uses up any pending direct move now, so that a later Adopt can't replace the zero position
    // set next.
    Adopt();
    anchoredPosition_ = {0, 0};
  });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int a = static_cast<int>(axis);
  RectTransform* p = parentRect();
  float parentSize = p ? (a == 0 ? p->rect().width : p->rect().height) : 0;
  float span = a == 0 ? anchorMax_.x - anchorMin_.x : anchorMax_.y - anchorMin_.y;
  // Inverts the size formula in rect(). With a parent 800 wide and anchors at 0.25 and 0.75,
  // asking for 300 gives 300 - 400 = -100. Without a parent rectangle the delta is the size
  // itself.
  float d = size - parentSize * span;
  Change([&] {
    if (a == 0)
      sizeDelta_.x = d;
    else
      sizeDelta_.y = d;
  });
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  bool end = edge == Edge::Top || edge == Edge::Right;
  float anchor = end ? 1.0f : 0.0f;
  // Both anchors land on the same edge, so the span is zero and sizeDelta_ is the full size. For
  // Right with inset 10, size 100 and pivot 0.5, the position is -10 - 50 = -60, which puts the
  // right side 10 inside the edge. The other axis keeps its settings.
  Change([&] {
    Adopt();
    if (axis == 0) {
      anchorMin_.x = anchorMax_.x = anchor;
      sizeDelta_.x = size;
      anchoredPosition_.x = end ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
    } else {
      anchorMin_.y = anchorMax_.y = anchor;
      sizeDelta_.y = size;
      anchoredPosition_.y = end ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
    }
  });
}

// --- geometry ------------------------------------------------------------------

RectTransform* RectTransform::parentRect() const {
  // Looks at the immediate parent only. A plain Transform in between yields null, and then rect()
  // counts the parent's size as zero.
  Transform* t = transform();
  Transform* p = t ? t->parent() : nullptr;
  return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const { return static_cast<Canvas*>(canvas_.get()); }

bool RectTransform::IsCanvasRoot() const {
  Canvas* c = canvas();
  return c && c->isRootCanvas();
}

Rect RectTransform::rect() const {
  // The result depends on every RectTransform up the chain, so the cache is keyed to a system-wide
  // epoch rather than to this object's fields. A change that can affect a size has to go through
  // GeometryChanged, or the old rectangle is returned.
  std::uint64_t epoch = system_->geometryEpoch();
  if (rectEpoch_ == epoch) return rectCache_;
  Vector2 size;
  Vector2 pv = pivot_;
  if (IsCanvasRoot()) {
    size = canvas()->size();
    // A root canvas ignores its own pivot_ and anchors here; the centred pivot matches the screen
    // centre that LocalPivotPosition returns for it.
    pv = {0.5f, 0.5f};
  } else {
    RectTransform* p = parentRect();
    Vector2 ps = p ? p->rect().size() : Vector2{};
    size = Mul(ps, anchorMax_ - anchorMin_) + sizeDelta_;
  }
  rectCache_ = Rect(-pv.x * size.x, -pv.y * size.y, size.x, size.y);
  rectEpoch_ = epoch;
  return rectCache_;
}

Vector2 RectTransform::AnchorReference() const {
  RectTransform* p = parentRect();
  Rect pr = p ? p->rect() : Rect{};
  // The point between the anchors at the pivot's fraction. With a parent spanning -400 to 400,
  // anchors 0.25 and 0.75 and pivot 0.5, a is 0.5 and the reference is 0.
  Vector2 a = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
  return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

Vector2 RectTransform::LocalPivotPosition() const {
  if (IsCanvasRoot()) return CanvasSystem::current().screenSize() * 0.5f;
  return AnchorReference() + anchoredPosition();
}

Vector3 RectTransform::TransformPoint(Vector3 local) const {
  const Transform* t = transform();
  Vector2 lp = LocalPivotPosition();
  Vector3 scale = t->localScale();
  Quaternion rot = t->localRotation();
  // A root takes its scale from the canvas, so the result doesn't wait for WriteTransform to store
  // that scale in the Transform.
  if (IsCanvasRoot()) {
    float s = canvas()->scaleFactor();
    scale = {s, s, 1};
    rot = Quaternion::identity();
  }
  Vector3 q = rot * Vector3::Scale(scale, local) + Vector3(lp.x, lp.y, t->localPosition().z);
  // A parent RectTransform is preferred because it works from its anchors; the Transform chain
  // serves only where there is none.
  if (RectTransform* p = parentRect()) return p->TransformPoint(q);
  if (Transform* p = t->parent()) return p->TransformPoint(q);
  return q;
}

Vector3 RectTransform::InverseTransformPoint(Vector3 world) const {
  const Transform* t = transform();
  // Undoes TransformPoint in reverse: the ancestors first, then this object's translation,
  // rotation and scale.
  Vector3 q = world;
  if (RectTransform* p = parentRect())
    q = p->InverseTransformPoint(world);
  else if (Transform* p = t->parent())
    q = p->InverseTransformPoint(world);
  Vector2 lp = LocalPivotPosition();
  Vector3 scale = t->localScale();
  Quaternion rot = t->localRotation();
  if (IsCanvasRoot()) {
    float s = canvas()->scaleFactor();
    scale = {s, s, 1};
    rot = Quaternion::identity();
  }
  q = rot.inverse() * (q - Vector3(lp.x, lp.y, t->localPosition().z));
  return {SafeDiv(q.x, scale.x), SafeDiv(q.y, scale.y), SafeDiv(q.z, scale.z)};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  Rect r = rect();
  corners[0] = TransformPoint({r.xMin(), r.yMin(), 0});
  corners[1] = TransformPoint({r.xMin(), r.yMax(), 0});
  corners[2] = TransformPoint({r.xMax(), r.yMax(), 0});
  corners[3] = TransformPoint({r.xMax(), r.yMin(), 0});
}

Rect RectTransform::screenRect() const {
  Vector3 c[4];
  GetWorldCorners(c);
  // Rotation or a negative scale can make any corner the extreme one, so all four are compared.
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

Rect RectTransform::canvasRect() const {
  Rect r = screenRect();
  Canvas* c = FindRootCanvas(gameObject());
  float s = c ? c->scaleFactor() : 1;
  return Rect(r.x / s, r.y / s, r.width / s, r.height / s);
}

Vector3 RectTransform::position() const { return TransformPoint({0, 0, 0}); }

void RectTransform::setPosition(Vector3 world) {
  if (IsCanvasRoot()) return;  // a root canvas always covers the screen
  Vector3 local = world;
  if (RectTransform* p = parentRect())
    local = p->InverseTransformPoint(world);
  else if (Transform* p = transform()->parent())
    local = p->InverseTransformPoint(world);
  // The target is already computed, so adopting here only settles a pending move that would
  // otherwise overwrite it in WriteTransform. The z of world is not applied; the Transform keeps
  // its own.
  Adopt();
  anchoredPosition_ = Vector2(local.x, local.y) - AnchorReference();
  WriteTransform();
}

void RectTransform::SetParent(Transform* parent, bool worldPositionStays) {
  // Has to be read under the old parent. For anything but a root canvas it also adopts a pending
  // direct move while the old anchor reference still holds.
  Vector3 world = position();
  transform()->SetParent(parent, worldPositionStays);
  if (worldPositionStays) {
    setPosition(world);
    SyncTransforms();
  } else {
    // The Transform kept its local position; the anchored position stays too.
    hasWritten_ = false;
    system_->GeometryChanged();
    SyncTransforms();
  }
}

// --- the Transform ---------------------------------------------------------------

void RectTransform::Adopt() const {
  if (!hasWritten_) return;
  Vector3 lp = transform()->localPosition();
  // Compares with the last written place, not with a freshly computed one: when the parent
  // resizes, the reference shifts but nobody moved this object, and the anchored position must
  // stay.
  if (lp.x == written_.x && lp.y == written_.y) return;
  // A root's place comes from the screen size, so direct moves of it are not taken over.
  if (IsCanvasRoot()) return;
  anchoredPosition_ = Vector2(lp.x, lp.y) - AnchorReference();
  written_ = {lp.x, lp.y};
}

void RectTransform::WriteTransform() {
  Transform* t = transform();
  if (!t) return;
  Vector2 lp = LocalPivotPosition();
  if (IsCanvasRoot()) {
    float s = canvas()->scaleFactor();
    Vector3 scale = t->localScale();
    if (scale.x != s || scale.y != s || scale.z != 1) t->setLocalScale({s, s, 1});
  }
  // An unchanged place is not written, so the world transforms below keep
  // what they computed.
  Vector3 cur = t->localPosition();
  if (cur.x != lp.x || cur.y != lp.y) t->setLocalPosition({lp.x, lp.y, cur.z});
  // Recorded even when the Transform already held this place, so the next Adopt sees no outside
  // move.
  written_ = lp;
  hasWritten_ = true;
}

void RectTransform::SyncTransforms() {
  Adopt();
  WriteTransform();
  Vector2 size = rect().size();
  RectTransform* parent = parentRect();
  int64_t parentId = parent ? parent->GetInstanceID() : 0;
  // The first sync, a new size or a new parent marks the layout; a mere move does not.
  if (!hasSynced_ || size.x != syncedSize_.x || size.y != syncedSize_.y || parentId != syncedParentId_)
    system_->MarkLayoutForRebuild(this);
  syncedSize_ = size;
  syncedParentId_ = parentId;
  hasSynced_ = true;
  // Parents are written before their children. A child without a RectTransform ends the descent,
  // so nothing beneath it is synced from here.
  for (Transform* ch : transform()->children())
    if (auto* rt = ch->gameObject()->GetComponent<RectTransform>()) rt->SyncTransforms();
}

void RectTransform::SizeChanged() {
  system_->GeometryChanged();
  if (!gameObject()) return;
  // Marked here as well because a change of anchors or pivot can leave the size equal, and
  // SyncTransforms alone would then mark nothing.
  system_->MarkLayoutForRebuild(this);
  SyncTransforms();
}

void RectTransform::EngineAwake() {
  // The values set while the object was being built win over whatever the
  // Transform holds (instantiation puts a template at its parent's position).
  hasWritten_ = false;
  system_->GeometryChanged();
  // With hasWritten_ cleared, the Adopt inside returns at once and the fields overwrite the
  // Transform's position.
  WriteTransform();
  system_->MarkLayoutForRebuild(this);
}

// --- helpers ---------------------------------------------------------------------

GameObject* CreateUIObject(std::string name, Transform* parent) {
  GameObject* go = GameObject::Create(std::move(name), parent);
  go->AddComponent<RectTransform>();
  return go;
}

RectTransform* EnsureRectTransform(GameObject* go) {
  if (!go) return nullptr;
  if (auto* rt = go->GetComponent<RectTransform>()) return rt;
  return go->AddComponent<RectTransform>();
}

namespace RectTransformUtility {

bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, Vector2& localPoint) {
  if (!rect) return false;
  Vector3 p = rect->InverseTransformPoint({screenPoint.x, screenPoint.y, 0});
  localPoint = {p.x, p.y};
  return true;
}

bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint) {
  Vector2 local;
  // Tests in local space, so a rotated rectangle is matched by its true shape and not by its
  // screen box. A null rect fails the first call and is never dereferenced.
  return ScreenPointToLocalPointInRectangle(rect, screenPoint, local) && rect->rect().Contains(local);
}

Vector2 WorldToScreenPoint(Vector3 world) { return {world.x, world.y}; }

}  // namespace RectTransformUtility

}  // namespace eng::ui
