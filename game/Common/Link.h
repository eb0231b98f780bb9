#pragma once
// A handle to a component seen through one of its interfaces. The interface
// pointer is found once, when the link is bound; reading it afterwards costs a
// generation check, and it reads as null once the component is destroyed.
#include <cstddef>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

template <class I>
class Link {
 public:
  Link() = default;
  Link(std::nullptr_t) {}
  template <class T, class = std::enable_if_t<std::is_base_of_v<eng::Component, T> && std::is_base_of_v<I, T>>>
  Link(T* c) : ref_(c), iface_(c) {}  // NOLINT: implicit, like assigning a reference field
  // A component known only as a component (found on an object at run time);
  // null unless it implements I.
  static Link Of(eng::Component* c) {
    Link l;
    if (I* i = dynamic_cast<I*>(c)) {
      l.ref_ = c;
      l.iface_ = i;
    }
    return l;
  }
  // The first component of the object that implements I.
  static Link On(const eng::GameObject* go) {
    if (go)
      for (const auto& c : go->components())
        if (!c->destroyRequested())
          if (Link l = Of(c.get())) return l;
    return {};
  }

  I* get() const { return ref_.get() ? iface_ : nullptr; }
  I* operator->() const { return get(); }
  explicit operator bool() const { return ref_.get() != nullptr; }
  eng::Component* component() const { return ref_.get(); }
  bool operator==(const Link& o) const { return ref_ == o.ref_; }

 private:
  eng::Ref<eng::Component> ref_;
  I* iface_ = nullptr;
};

}  // namespace game
