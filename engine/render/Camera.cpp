/*
 * Registers cameras with the RenderSystem and converts points between world, viewport (0 to 1
 * across the view) and screen pixels. Screen conversions go through viewport space, and all of
 * them rest on the camera's position, orthographicSize and aspect; rotation plays no part.
 */
#include "engine/render/Camera.h"

#include "engine/render/RenderSystem.h"

namespace eng {

void Camera::EngineEnable() {
  if (registered_) return;
  registered_ = true;
  RenderSystem::Get().Add(this);
}

void Camera::EngineDisable() {
  if (!registered_) return;
  registered_ = false;
  // Looks the system up and accepts null, so disabling also works when the engine has no
  // RenderSystem.
  if (auto* rs = Engine::Current().findSystem<RenderSystem>()) rs->Remove(this);
}

Camera* Camera::main() { return RenderSystem::Get().mainCamera(); }

// A size with a zero or negative side is ignored whole, which keeps aspect() from dividing by
// zero.
void Camera::setPixelSize(int width, int height) {
  if (width > 0 && height > 0) {
    pixelW_ = width;
    pixelH_ = height;
  }
}

int Camera::pixelWidth() const {
  if (pixelW_ > 0) return pixelW_;
  return Engine::HasCurrent() ? RenderSystem::Get().screenWidth() : 1280;
}

int Camera::pixelHeight() const {
  if (pixelH_ > 0) return pixelH_;
  return Engine::HasCurrent() ? RenderSystem::Get().screenHeight() : 720;
}

float Camera::aspect() const {
  if (aspect_ > 0) return aspect_;
  return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

// orthographicSize is half the view's height. With size 5, aspect 2 and the camera at the origin,
// viewport (1, 0.5) gives x = 10, y = 0.
Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  Vector3 c = transform()->position();
  float h = orthographicSize, w = orthographicSize * aspect();
  return {c.x + (v.x - 0.5f) * 2 * w, c.y + (v.y - 0.5f) * 2 * h, c.z + v.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 p) const {
  Vector3 c = transform()->position();
  float h = orthographicSize, w = orthographicSize * aspect();
  // A view without area would divide by zero; each point then maps to the centre.
  if (h == 0 || w == 0) return {0.5f, 0.5f, p.z - c.z};
  return {(p.x - c.x) / (2 * w) + 0.5f, (p.y - c.y) / (2 * h) + 0.5f, p.z - c.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  return {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Vector3 Camera::WorldToScreenPoint(Vector3 p) const { return ViewportToScreenPoint(WorldToViewportPoint(p)); }

Rect Camera::viewRect() const {
  Vector3 c = transform()->position();
  float h = orthographicSize, w = orthographicSize * aspect();
  return {c.x - w, c.y - h, 2 * w, 2 * h};
}

}  // namespace eng
