#pragma once
// An orthographic camera looking along +z from its transform's position.
//
// Screen points are in pixels with the origin at the lower left (the front
// end flips its window's y); viewport points run 0..1 over the view. The z of
// a screen or viewport point is the distance in front of the camera, so a
// world point on the plane z = 0 seen by a camera at z = -10 has z 10.
// The camera's rotation is not applied: the game's views are never turned.
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"

namespace eng {

class Camera final : public Component {
 public:
  // Half the view's height in world units.
  float orthographicSize = 5;
  Color backgroundColor{0.192f, 0.302f, 0.475f, 0};
  // Among several cameras, the lower depth draws first.
  float depth = 0;

  bool enabled() const { return enabled_; }
  void setEnabled(bool e) { enabled_ = e; }

  // Width over height: the pixel size's unless set explicitly.
  float aspect() const;
  void setAspect(float a) { aspect_ = a; }
  void ResetAspect() { aspect_ = 0; }

  void setPixelSize(int width, int height);
  int pixelWidth() const;
  int pixelHeight() const;

  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  // The world rectangle in view.
  Rect viewRect() const;

  // The scene's main camera (see RenderSystem::mainCamera); null when none.
  static Camera* main();

 protected:
  void EngineEnable() override;
  void EngineDisable() override;

 private:
  bool enabled_ = true;
  bool registered_ = false;
  float aspect_ = 0;  // 0: from the pixel size
  int pixelW_ = 0, pixelH_ = 0;  // 0: the screen's
};

}  // namespace eng
