#pragma once
// Pointer events: what a pointer hit, the data that travels with an event,
// the handler interfaces a behaviour implements to hear events, and the
// helpers that deliver an event to an object or to the nearest one above it
// that handles it.
#include <vector>

#include "engine/core/Behaviour.h"

namespace eng::ui {

class BaseRaycaster;

struct RaycastResult {
  Ref<GameObject> gameObject;
  BaseRaycaster* module = nullptr;  // null for interface graphics
  float distance = 0;
  int sortingOrder = 0;  // the canvas's, for interface graphics
  int depth = 0;         // draw order: higher is drawn later, on top
  int index = 0;         // place in the list as the raycasters gave it
  Vector2 screenPosition;
  Vector3 worldPosition;
  bool isValid() const { return static_cast<bool>(gameObject); }
};

struct BaseEventData {
  virtual ~BaseEventData() = default;
};

struct PointerEventData : BaseEventData {
  enum class InputButton { Left, Right, Middle };

  int pointerId = 0;
  InputButton button = InputButton::Left;
  Vector2 position;       // screen pixels
  Vector2 delta;          // movement since the last event of this pointer
  Vector2 pressPosition;  // where the current press began
  bool dragging = false;
  bool eligibleForClick = false;
  // A handler may clear it at the start of a press so a drag begins at the first movement.
  bool useDragThreshold = true;

  RaycastResult pointerCurrentRaycast;  // the topmost hit under the pointer now
  RaycastResult pointerPressRaycast;    // the topmost hit when the press began
  Ref<GameObject> pointerEnter;         // the object the pointer is over
  Ref<GameObject> pointerPress;         // the object that handled the press (gets up and click)
  Ref<GameObject> rawPointerPress;      // the object hit at the press, handler or not
  Ref<GameObject> pointerDrag;          // the object that handles the drag
  std::vector<Ref<GameObject>> hovered;  // every object the pointer is inside of

  bool pressed = false;  // the button is held
  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
};

// --- handler interfaces ----------------------------------------------------------

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
// Heard by the drag handler when a press begins, before any movement.
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
// Heard by the object under the pointer when a drag ends over it.
class IDropHandler {
 public:
  virtual ~IDropHandler() = default;
  virtual void OnDrop(PointerEventData& eventData) = 0;
};
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect(BaseEventData& eventData) = 0;
};
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect(BaseEventData& eventData) = 0;
};

// Something besides the interface graphics that the pointer can hit (world
// colliders through a camera). Its hits sort below every canvas, by priority.
class BaseRaycaster {
 public:
  virtual ~BaseRaycaster() = default;
  virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
  virtual int sortOrderPriority() const { return 0; }
};

// --- delivery ----------------------------------------------------------------------

namespace ExecuteEvents {

namespace detail {
inline bool ShouldSend(Component* c) {
  if (!c || c->destroyRequested()) return false;
  return c->isActiveAndEnabled();
}
}  // namespace detail

// The handlers of type H on the object that would hear an event now.
template <class H>
std::vector<H*> GetHandlers(GameObject* go) {
  std::vector<H*> out;
  if (!go || go->destroyRequested()) return out;
  for (auto& c : go->components())
    if (auto* h = dynamic_cast<H*>(c.get()))
      if (detail::ShouldSend(c.get())) out.push_back(h);
  return out;
}

template <class H>
bool CanHandleEvent(GameObject* go) {
  return !GetHandlers<H>(go).empty();
}

// Calls fn on every live handler of type H on the object; true when there was one.
template <class H, class Data>
bool Execute(GameObject* go, Data& data, void (H::*fn)(Data&)) {
  auto handlers = GetHandlers<H>(go);
  std::vector<Ref<Component>> alive;
  for (H* h : handlers) alive.emplace_back(dynamic_cast<Component*>(h));
  for (std::size_t i = 0; i < handlers.size(); ++i)
    if (Component* c = alive[i].get(); c && detail::ShouldSend(c)) (handlers[i]->*fn)(data);
  return !handlers.empty();
}

// The object itself or the nearest one above it with a handler of type H.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    if (CanHandleEvent<H>(t->gameObject())) return t->gameObject();
  return nullptr;
}

// Delivers to GetEventHandler<H>(go); returns the object that heard it, or null.
template <class H, class Data>
GameObject* ExecuteHierarchy(GameObject* go, Data& data, void (H::*fn)(Data&)) {
  GameObject* target = GetEventHandler<H>(go);
  if (target) Execute(target, data, fn);
  return target;
}

}  // namespace ExecuteEvents

}  // namespace eng::ui
