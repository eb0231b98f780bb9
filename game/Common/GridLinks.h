#pragma once
// What the grid needs of the things that live in it: the rooms standing on
// cells, the units walking the tunnels and the food dropped underground.
// Those are scene components; the grid holds them by a generation-checked
// handle, so a destroyed room or ant simply reads as gone.
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/Common/CellIndex.h"

namespace game {

// A room keeps its own cells in the hub's room lists.
class IRoomLists {
 public:
  virtual ~IRoomLists() = default;
  // Puts the room into the hub's lists its state calls for.
  virtual void CheckList() = 0;
  // Takes the room out of every hub list.
  virtual void RemoveFromAllList() = 0;
};

// A room that covers two by two cells.
class IRoom2x2 : public IRoomLists {
 public:
  virtual bool IsDone() const = 0;
};

// An ant or enemy that can follow a route through the tunnels.
class ITunnelWalker {
 public:
  virtual ~ITunnelWalker() = default;
  // True while it is underground.
  virtual bool InDungeon() const = 0;
  // Searches its route again after the grid changed.
  virtual void UpdatePath() = 0;
};

// Food lying in a tunnel cell.
class IDungeonDrop {
 public:
  virtual ~IDungeonDrop() = default;
  virtual CellIndex PosThis() const = 0;
};

// A handle to a component seen through one of the interfaces above.
template <class I>
class Link {
 public:
  Link() = default;
  Link(std::nullptr_t) {}
  template <class T, class = std::enable_if_t<std::is_base_of_v<eng::Component, T> && std::is_base_of_v<I, T>>>
  Link(T* c) : ref_(c) {}  // NOLINT: implicit, like assigning a reference field
  // A component known only as a component (found on an object at run time);
  // null unless it implements I.
  static Link Of(eng::Component* c) {
    Link l;
    if (dynamic_cast<I*>(c)) l.ref_ = c;
    return l;
  }
  // The first component of the object that implements I.
  static Link On(const eng::GameObject* go) {
    if (go)
      for (const auto& c : go->components())
        if (!c->destroyRequested() && dynamic_cast<I*>(c.get())) return Of(c.get());
    return {};
  }

  I* get() const { return dynamic_cast<I*>(ref_.get()); }
  I* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  eng::Component* component() const { return ref_.get(); }
  bool operator==(const Link& o) const { return ref_ == o.ref_; }

 private:
  eng::Ref<eng::Component> ref_;
};

// A generation-checked handle to a class this header only declares (for
// classes whose headers refer to each other). Taking and reading it needs
// the full class, so it is used in source files.
template <class T>
class LateRef {
 public:
  LateRef() = default;
  LateRef(std::nullptr_t) {}
  LateRef(T* p) : ref_(static_cast<eng::Object*>(p)) {}  // NOLINT: implicit by design
  T* get() const { return static_cast<T*>(ref_.get()); }
  T* operator->() const { return get(); }
  explicit operator bool() const { return ref_.get() != nullptr; }
  void reset() { ref_.reset(); }

 private:
  eng::Ref<eng::Object> ref_;
};

}  // namespace game
