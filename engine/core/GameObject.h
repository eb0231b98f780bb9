#pragma once
// Scene objects, their components and the transform hierarchy.
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {

class GameObject;
class Transform;
class Engine;
class Behaviour;
class Component;

namespace detail {
// Component look-ups compare small integers instead of casting: every
// component records the id of its most-derived class when it is attached.
// Ids are handed out on first use and start at 1; 0 means "not known".
int NextComponentTypeId();
template <class T>
int ComponentTypeId() {
  static const int id = NextComponentTypeId();
  return id;
}

// Whether a cast from a component of one most-derived class to T succeeds
// depends on that class alone, so it is worked out once per pair:
// per requested T, indexed by the component's type id, 0 unknown, 1 no, 2 yes.
template <class T>
std::vector<signed char>& CastMemo() {
  static std::vector<signed char> memo;
  return memo;
}

// The class that declares the member a pointer-to-member names; only the
// overload without parameters is considered.
template <class C>
C* DeclaringClass(void (C::*)());

// The frame passes a behaviour takes part in, known at compile time from the
// methods its class overrides. Anything the test cannot see through (a private
// or protected override, an overload set) counts as overriding.
enum PhaseBits : std::uint8_t { kFixedUpdatePhase = 1, kUpdatePhase = 2, kLateUpdatePhase = 4 };
template <class T>
constexpr std::uint8_t PhasesOf() {
  std::uint8_t bits = 0;
  if constexpr (!requires { { DeclaringClass(&T::FixedUpdate) } -> std::same_as<Behaviour*>; })
    bits |= kFixedUpdatePhase;
  if constexpr (!requires { { DeclaringClass(&T::Update) } -> std::same_as<Behaviour*>; }) bits |= kUpdatePhase;
  if constexpr (!requires { { DeclaringClass(&T::LateUpdate) } -> std::same_as<Behaviour*>; })
    bits |= kLateUpdatePhase;
  return bits;
}

template <class T>
T* ComponentCast(Component* c);
}  // namespace detail

class Component : public Object {
 public:
  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& t) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // The object is active in the hierarchy and, for a behaviour, it is enabled.
  // Kept up to date as either changes, so reading it is a load.
  bool isActiveAndEnabled() const { return activeAndEnabled_; }

 protected:
  Component() = default;
  // Hooks the engine calls on every component; behaviours expose them as the
  // usual life-cycle methods.
  virtual void EngineAwake() {}
  virtual void EngineEnable() {}
  virtual void EngineDisable() {}
  virtual void EngineDestroy() {}

 private:
  friend class GameObject;
  friend class Engine;
  friend class Behaviour;
  template <class T>
  friend T* detail::ComponentCast(Component* c);
  // Recomputes activeAndEnabled_ from the object's activity and enabledSelf_.
  void RefreshActiveAndEnabled();

  GameObject* gameObject_ = nullptr;
  int typeId_ = 0;                   // most-derived class, see detail::ComponentTypeId
  bool isBehaviour_ = false;
  std::uint8_t phases_ = 0;          // detail::PhaseBits, behaviours only
  bool enabledSelf_ = true;          // a behaviour's enabled flag; always true otherwise
  bool activeAndEnabled_ = false;
  bool awoken_ = false;
  bool enabledNotified_ = false;  // OnEnable delivered and not yet undone by OnDisable
};

// The world position, rotation and scale are cached: reading them is a load
// unless something changed since the last read. Any change of this transform
// or of an ancestor (local or world setters, SetParent) marks it and its
// descendants stale; a stale value is recomputed by the same expression as an
// uncached read would use, so cached and fresh values are the same bits.
class Transform final : public Component {
 public:
  Vector3 localPosition() const { return localPos_; }
  void setLocalPosition(Vector3 p) {
    localPos_ = p;
    MarkWorldChanged();
  }
  Quaternion localRotation() const { return localRot_; }
  void setLocalRotation(Quaternion q) {
    localRot_ = q;
    MarkWorldChanged();
  }
  Vector3 localScale() const { return localScale_; }
  void setLocalScale(Vector3 s) {
    localScale_ = s;
    MarkWorldChanged();
  }

  Vector3 position() const {
    if (!(valid_ & kPositionValid)) RefreshPosition();
    return worldPos_;
  }
  void setPosition(Vector3 p);
  Quaternion rotation() const {
    if (!(valid_ & kRotationValid)) RefreshRotation();
    return worldRot_;
  }
  void setRotation(Quaternion q);
  // Rotation about z in degrees (world), the common 2D case.
  float angleZ() const { return rotation().angleZ(); }
  void setAngleZ(float deg) { setRotation(Quaternion::AngleZ(deg)); }
  Vector3 lossyScale() const {
    if (!(valid_ & kScaleValid)) RefreshScale();
    return worldScale_;
  }

  // Moves on whenever the world position, rotation or scale may have changed
  // since they were last read. Read it together with (after) the world values:
  // while it still has the same value, those values still hold. Lets a
  // system keep what it derived from a transform until it moves.
  std::uint32_t worldVersion() const { return worldVersion_; }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  void Translate(Vector3 delta) { setPosition(position() + delta); }

  Transform* parent() const { return parent_; }
  // Keeps the world position unless worldPositionStays is false.
  void SetParent(Transform* p, bool worldPositionStays = true);
  Transform* root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(static_cast<std::size_t>(i)); }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int i);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  Transform* Find(const std::string& childName) const;
  bool IsChildOf(const Transform* other) const;

 private:
  friend class GameObject;
  friend class Engine;
  // Two kinds of state. Each cached value has a valid bit, set when it is
  // computed. The mark says "this transform and everything below it have
  // nothing valid": a change marks the transform and its descendants and
  // clears their bits, and the walk stops at a transform already marked, as
  // its descendants are marked too. Computing a value first unmarks the
  // transform and its marked ancestors (their values stay invalid), so a
  // marked transform's descendants remain marked and the next change of any
  // ancestor reaches whatever was computed since.
  void MarkWorldChanged();
  void Unmark() const;
  void RefreshPosition() const;
  void RefreshRotation() const;
  void RefreshScale() const;
  static constexpr std::uint8_t kPositionValid = 1, kRotationValid = 2, kScaleValid = 4;

  Vector3 localPos_;
  Quaternion localRot_;
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable Vector3 worldPos_;
  mutable Quaternion worldRot_;
  mutable Vector3 worldScale_{1, 1, 1};
  mutable std::uint8_t valid_ = 0;
  mutable bool marked_ = true;
  std::uint32_t worldVersion_ = 0;
};

class GameObject final : public Object {
 public:
  // Creates an object in the current engine's active scene (or under parent).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  ~GameObject() override;

  Transform* transform() const { return transform_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Component* base = raw;
    base->typeId_ = detail::ComponentTypeId<T>();
    if constexpr (std::is_base_of_v<Behaviour, T>) {
      base->isBehaviour_ = true;
      base->phases_ = detail::PhasesOf<T>();
    }
    Attach(std::move(owned));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyRequested())
        if (auto* t = detail::ComponentCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = detail::ComponentCast<T>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first, this object first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* ch : transform_->children())
      if (auto* t = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // This object first, then its parents.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
      if (auto* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Moves on whenever a component joins or leaves, so a holder of a list
  // gathered from the components knows when to gather it again.
  uint64_t componentsVersion() const { return componentsVersion_; }

  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(const std::string& t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void setLayer(int l) { layer_ = l; }

  void SetActive(bool value);
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }

  // Calls the operation registered under this name on every behaviour of the object.
  bool SendMessage(const std::string& message);

  int sceneHandle() const { return scene_; }

  static GameObject* Find(const std::string& name);  // active objects only
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

 private:
  friend class Engine;
  friend class Transform;
  explicit GameObject(std::string name);
  void Attach(std::unique_ptr<Component> c);
  void RefreshActive(bool parentActive);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = detail::ComponentCast<T>(c.get())) out.push_back(t);
    for (Transform* ch : transform_->children()) ch->gameObject()->CollectInChildren<T>(out, includeInactive);
  }

  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  int scene_ = 0;
  bool surviveLoads_ = false;
  std::size_t engineIndex_ = 0;
  uint64_t componentsVersion_ = 0;
};

inline Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

namespace detail {
// Same answer as dynamic_cast<T*>(c): an exact class match is an integer
// compare, a known miss costs nothing, a known hit of a component base class
// is a static downcast (the cast succeeded, so c is part of a T), and only
// interfaces beside Component still pay one dynamic_cast per hit.
template <class T>
T* ComponentCast(Component* c) {
  if constexpr (std::is_same_v<T, Component>) {
    return c;
  } else {
    constexpr bool kDowncast = requires(Component* p) { static_cast<T*>(p); };
    const int id = c->typeId_;
    if constexpr (kDowncast) {
      if (id == ComponentTypeId<T>()) return static_cast<T*>(c);
      if constexpr (std::is_final_v<T>) {
        if (id != 0) return nullptr;
      }
    }
    if (id == 0) return dynamic_cast<T*>(c);
    auto& memo = CastMemo<T>();
    const auto at = static_cast<std::size_t>(id);
    if (at >= memo.size()) memo.resize(at + 1, 0);
    signed char& known = memo[at];
    if (known == 0) {
      T* t = dynamic_cast<T*>(c);
      known = t ? 2 : 1;
      return t;
    }
    if (known == 1) return nullptr;
    if constexpr (kDowncast) {
      return static_cast<T*>(c);
    } else {
      return dynamic_cast<T*>(c);
    }
  }
}
}  // namespace detail

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace eng
