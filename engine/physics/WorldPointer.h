#pragma once
// Pointer events on world colliders: press, release, click, enter, exit and
// drag, sent to the behaviours of the collider's object (OnMouseDown, ...).
//
// The pointer comes from outside: whether the primary button (or a touch) is
// held and where, in world units, and whether an interface element under it
// blocks the world. While following the input (the default) and the engine
// has an InputSystem and a main camera, position and button are read from
// them each frame (the mouse, or the first touch, through the camera);
// otherwise the setters feed them. The interface flag always comes from the
// interface through SetOverUI.
//
// The physics creates it with its first collider, so world objects answer the
// pointer without further set-up.
//
// Each frame, after the fixed steps (so colliders stand where the physics
// last saw them moved), the collider under the pointer is found: the one
// nearest the camera (lowest z); on equal z the one whose object's sprite
// renderer draws on top; then the one registered last. A pointer over the
// interface, or absent (no touch), is over no collider. Then, in order:
//   1. a press this frame: OnMouseDown on the collider under it, which
//      becomes the pressed collider;
//      a release this frame: OnMouseUp on the pressed collider, then
//      OnMouseUpAsButton when the pointer is still over that collider;
//      held since an earlier frame: OnMouseDrag on the pressed collider;
//   2. the collider under the pointer changed: OnMouseExit on the old one,
//      then OnMouseEnter on the new one (also while the button is held, so a
//      drag over cells enters each one).
// Calls reach every behaviour of that object in component order.
#include "engine/core/Engine.h"
#include "engine/physics/Physics2D.h"

namespace eng {

class WorldPointer final : public EngineSystem {
 public:
  static WorldPointer& Get();

  // Also makes the pointer present.
  void SetPosition(Vector2 world) {
    position_ = world;
    present_ = true;
  }
  void SetHeld(bool held) { held_ = held; }
  void SetOverUI(bool over) { overUI_ = over; }
  // False while there is no pointer (no finger down on a touch screen).
  void SetPresent(bool present) { present_ = present; }
  // Off: only the setters move the pointer.
  void setFollowInput(bool follow) { followInput_ = follow; }
  bool followInput() const { return followInput_; }
  // Only objects whose layer is in the mask react.
  void setLayerMask(int mask) { layerMask_ = mask; }

  Vector2 position() const { return position_; }
  bool held() const { return held_; }
  bool overUI() const { return overUI_; }
  bool present() const { return present_; }
  Collider2D* hovered() const { return hovered_.get(); }
  Collider2D* pressed() const { return pressed_.get(); }

  // The collider the pointer would hit at a world point now (null: none).
  Collider2D* Pick(Vector2 world) const;

  void OnAfterFixed() override;

 private:
  enum class Call { Down, Up, UpAsButton, Drag, Enter, Exit };
  static void Send(Collider2D* c, Call call);
  void ReadInput();

  Vector2 position_;
  bool held_ = false;
  bool wasHeld_ = false;
  bool overUI_ = false;
  bool present_ = false;
  bool followInput_ = true;
  int layerMask_ = Physics2D::AllLayers;
  Ref<Collider2D> hovered_;
  Ref<Collider2D> pressed_;
};

}  // namespace eng
