#pragma once
// Turns pointer input into interface events. Each pointer (touch id; the mouse
// is pointer 0) is fed as down, move and up at screen positions (pixels, origin
// lower-left, y up); the event system finds what lies under it and sends
// enter/exit, down/up/click and begin-drag/drag/end-drag/drop to the objects
// whose behaviours implement the handler interfaces.
//
// A press is delivered to the nearest object at or above the hit that handles
// it; a drag starts once the pointer has moved pixelDragThreshold pixels from
// where it was pressed, goes to the nearest drag handler above the hit, and
// from then on no click comes of the press.
//
// Each frame the event system reads the engine's input: touches (the mouse's
// left button is touch 0) become presses, moves and releases, the mouse moving
// with no button held moves pointer 0, and Backspace and Return go to a
// focused input field. Typed characters come from the front end through
// TypeText. The feed functions below work the same without the input system.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/EventData.h"

namespace eng::ui {

class EventSystem : public EngineSystem {
 public:
  static EventSystem& current();

  int pixelDragThreshold = 10;

  // --- input feed (the input system calls these; tests call them directly) ---
  void PointerDown(int pointerId, Vector2 position,
                   PointerEventData::InputButton button = PointerEventData::InputButton::Left);
  void PointerMove(int pointerId, Vector2 position);
  void PointerUp(int pointerId, Vector2 position);
  // The pointer is gone (a finger lifted, the mouse left the window): exits
  // are sent, and a press still held is let go without a click.
  void PointerLeave(int pointerId);
  // Typed text for the selected input field; '\b' erases, '\n' submits, '\x1b' cancels.
  // (Escape is left to the panel stack's back key; a front end may send '\x1b'.)
  void TypeText(const std::string& utf8);

  // --- queries ---
  // True when the pointer is over something the event system can hit (the
  // "pointer over interface" test world objects use before taking a tap).
  bool IsPointerOverGameObject(int pointerId = 0) const;
  // Everything under the point, topmost first.
  std::vector<RaycastResult> RaycastAll(Vector2 screenPosition);
  void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results);
  PointerEventData* GetPointerEventData(int pointerId);

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* go);

  void AddRaycaster(BaseRaycaster* r);
  void RemoveRaycaster(BaseRaycaster* r);

  // --- driving the model without a window ---
  // Presses and releases at the centre of the object's rectangle, as a finger
  // would; returns the object that heard the click (something on top may take
  // it instead), or null when nothing did.
  GameObject* Click(GameObject* target, int pointerId = 0);
  // Presses at from, moves to `to` in equal steps, releases there.
  void Drag(Vector2 from, Vector2 to, int steps = 4, int pointerId = 0);

  // Each frame the pointers are tested again where they are, so something
  // appearing under a still pointer gets its enter.
  void OnInput() override;
  void OnSceneUnload() override;

 private:
  void ReadInput();
  PointerEventData& Pointer(int pointerId);
  void UpdateHit(PointerEventData& d);
  void HandlePointerExitAndEnter(PointerEventData& d, GameObject* newEnter);
  void ProcessDrag(PointerEventData& d);
  void Release(PointerEventData& d, bool allowClick);
  void DeselectIfSelectionChanged(GameObject* currentOverGo);

  std::map<int, PointerEventData> pointers_;
  std::vector<BaseRaycaster*> raycasters_;
  Ref<GameObject> selected_;
  Ref<GameObject> lastClicked_;  // for Click()
  bool selecting_ = false;
  Vector2 lastMouse_;
};

}  // namespace eng::ui
