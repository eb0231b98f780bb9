/*
 * Keeps the scene tree consistent: parent links, cached world values and active flags. World
 * values are computed lazily: a change to a transform marks it and its descendants stale, and a
 * later read recomputes from the parents. Activity flows downwards, from an object's own flag and
 * its parent's state into the flags cached on its components. Changes to parents, sibling order,
 * components or activity are reported to the current Engine, which owns the objects, so one must
 * exist before anything is created or moved.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

namespace eng {

// --- Component -------------------------------------------------------------

int detail::NextComponentTypeId() {
  // Pre-increment makes the first id 1, so 0 is never handed out.
  static int next = 0;
  return ++next;
}

const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& t) const { return gameObject_->CompareTag(t); }

// Caches the combined answer, so it has to run again whenever the enabled flag, the owner or the
// owner's activity changes. A component without an owner counts as inactive.
void Component::RefreshActiveAndEnabled() {
  activeAndEnabled_ = enabledSelf_ && gameObject_ && gameObject_->activeInHierarchy();
}

// --- Transform ---------------------------------------------------------------

void Transform::MarkWorldChanged() {
  // A marked transform's descendants are all marked already, so stopping here loses nothing, and
  // repeated moves without a read in between do not walk the subtree again.
  if (marked_) return;
  marked_ = true;
  valid_ = 0;
  ++worldVersion_;
  for (Transform* ch : children_)
    if (!ch->marked_) ch->MarkWorldChanged();
}

// Clears the marks up to the root so that a later change to an ancestor can walk down to this
// transform again. If an ancestor stayed marked, MarkWorldChanged would return early there and
// leave the value cached here stale. The valid bits are untouched, so ancestors still recompute
// their own values when read.
void Transform::Unmark() const {
  // An unmarked transform's ancestors are unmarked, so the walk stops there.
  for (const Transform* t = this; t && t->marked_; t = t->parent_) t->marked_ = false;
}

// Each value by the expression an uncached read would use, so the bits are the
// same. The position goes through the parents' local values, not their cached
// world values: composing those would round differently.
void Transform::RefreshPosition() const {
  Unmark();
  worldPos_ = parent_ ? parent_->TransformPoint(localPos_) : localPos_;
  valid_ |= kPositionValid;
}

void Transform::RefreshRotation() const {
  Unmark();
  worldRot_ = parent_ ? parent_->rotation() * localRot_ : localRot_;
  valid_ |= kRotationValid;
}

void Transform::RefreshScale() const {
  Unmark();
  worldScale_ = parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
  valid_ |= kScaleValid;
}

void Transform::setPosition(Vector3 p) {
  localPos_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  MarkWorldChanged();
  if (!parent_) {
    // A root's world position is its local one: known without a read. The
    // descendants stay marked.
    marked_ = false;
    worldPos_ = p;
    valid_ |= kPositionValid;
  }
}

void Transform::setRotation(Quaternion q) {
  localRot_ = parent_ ? parent_->rotation().inverse() * q : q;
  MarkWorldChanged();
}

// Applies scale, then rotation, then translation, and repeats in each parent up to the root. With
// scale 2, no rotation and position 10, local 3 becomes 16.
Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 p = localRot_ * Vector3::Scale(localScale_, local) + localPos_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in the opposite order, outermost parent first: with scale 2 and position
// 10, world 16 gives (16 - 10) * 0.5 = 3. An axis scaled to zero cannot be inverted and yields 0
// instead of dividing by zero.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = localRot_.inverse() * (p - localPos_);
  auto inv = [](float s) { return s == 0 ? 0.0f : 1.0f / s; };
  return {p.x * inv(localScale_.x), p.y * inv(localScale_.y), p.z * inv(localScale_.z)};
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
  if (p == parent_ || p == this) return;
  if (p && p->IsChildOf(this)) return;  // would make a cycle
  // World values must be read before the parent link changes, since they are derived through it.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  Transform* old = parent_;
  if (parent_) std::erase(parent_->children_, this);
  parent_ = p;
  if (parent_) parent_->children_.push_back(this);
  MarkWorldChanged();
  if (worldPositionStays) {
    setPosition(wp);
    setRotation(wr);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    // Scale is divided axis by axis: world 6 under a parent of 3 gives local 2. Where the parent's
    // scale is 0, the world value is kept as the local one.
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    MarkWorldChanged();
  }
  gameObject()->RefreshActive(parent_ ? parent_->gameObject()->activeInHierarchy() : true);
  Engine& e = Engine::Current();
  // The old parent lost a child, so its listeners are told separately; the moved object no longer
  // leads to it.
  if (old) e.HierarchyChanged(old->gameObject());
  e.HierarchyChanged(gameObject());
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& c = parent_->children_;
  return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::SetSiblingIndex(int i) {
  if (!parent_) return;
  auto& c = parent_->children_;
  std::erase(c, this);
  // Clamped after the removal, so the limit is the number of other siblings: with four children,
  // index 10 becomes 3, the last place.
  i = std::clamp(i, 0, static_cast<int>(c.size()));
  c.insert(c.begin() + i, this);
  Engine::Current().HierarchyChanged(gameObject());
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// Looks at direct children only, in sibling order; the first exact match wins.
Transform* Transform::Find(const std::string& childName) const {
  for (Transform* c : children_)
    if (c->gameObject()->name() == childName) return c;
  return nullptr;
}

// A transform counts as a child of itself, which SetParent's cycle check accepts because it has
// already returned for that case.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

// --- GameObject ----------------------------------------------------------------

GameObject::GameObject(std::string name) : Object(std::move(name)) { isGameObject_ = true; }

GameObject::~GameObject() {
  // Components go in reverse order of creation; the transform last.
  while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  Engine& e = Engine::Current();
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* go = owned.get();
  e.Register(std::move(owned));
  // The transform is attached first, so it is the last component destroyed and the rest of this
  // function can rely on it.
  go->transform_ = go->AddComponent<Transform>();
  if (parent) {
    go->transform_->parent_ = parent;
    parent->children_.push_back(go->transform_);
    // Scene and load survival are copied from the parent once, at creation; SetParent does not
    // copy them again.
    go->scene_ = parent->gameObject()->scene_;
    go->surviveLoads_ = parent->gameObject()->surviveLoads_;
    go->activeInHierarchy_ = parent->gameObject()->activeInHierarchy();
    // Attach computed this flag before the parent was known, so it is recomputed in case the
    // parent is inactive.
    go->transform_->RefreshActiveAndEnabled();
  }
  return go;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  raw->RefreshActiveAndEnabled();
  components_.push_back(std::move(c));
  ++componentsVersion_;
  Engine& e = Engine::Current();
  e.HierarchyChanged(this);
  // Comes last, when the component already has its owner, its active flag and its place in the
  // list.
  e.OnComponentAttached(raw);
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  Transform* p = transform_->parent();
  RefreshActive(p ? p->gameObject()->activeInHierarchy() : true);
}

void GameObject::RefreshActive(bool parentActive) {
  bool now = parentActive && activeSelf_;
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    // Every component's flag is updated before the engine is notified, so callbacks see one
    // consistent state for this object.
    for (auto& c : components_) c->RefreshActiveAndEnabled();
    Engine& e = Engine::Current();
    e.HierarchyChanged(this);
    e.NotifyActiveChanged(this, now);
  }
  // Children copied: an OnEnable may re-parent.
  auto kids = transform_->children();
  // Passes on the current member, not the earlier local, because a callback may have changed it
  // meanwhile. A child switched off by itself stays off when its parent comes back.
  for (Transform* ch : kids) ch->gameObject()->RefreshActive(activeInHierarchy_);
}

bool GameObject::SendMessage(const std::string& message) {
  bool any = false;
  // Every behaviour gets the message, even after one has handled it; the result says whether at
  // least one did.
  for (auto& c : components_)
    if (c->isBehaviour_) any |= static_cast<Behaviour*>(c.get())->ReceiveMessage(message);
  return any;
}

GameObject* GameObject::Find(const std::string& name) {
  // Scans the whole object list, whatever the depth in the tree, and skips empty slots, inactive
  // objects and those already due for destruction.
  for (auto& go : Engine::Current().objects())
    if (go && go->activeInHierarchy() && !go->destroyRequested() && go->name() == name) return go.get();
  return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  for (auto& go : Engine::Current().objects())
    if (go && go->activeInHierarchy() && !go->destroyRequested() && go->tag_ == tag) return go.get();
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  for (auto& go : Engine::Current().objects())
    if (go && go->activeInHierarchy() && !go->destroyRequested() && go->tag_ == tag) out.push_back(go.get());
  return out;
}

}  // namespace eng
