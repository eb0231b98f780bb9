/*
 * Ties renderers to the RenderSystem and works out what a sprite covers in the world. Enabling
 * adds the renderer to the system's lists and disabling removes it; isVisible and worldRect then
 * decide whether it reaches the render list.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderSystem.h"

namespace eng {

bool Renderer::isVisible() const {
  return enabled_ && gameObject() && gameObject()->activeInHierarchy() && !destroyRequested() && hasContent();
}

void Renderer::EngineEnable() { RenderSystem::Get().Add(this); }

void Renderer::EngineDisable() {
  // Looked up with findSystem so that a null result simply skips the removal.
  if (auto* rs = Engine::Current().findSystem<RenderSystem>()) rs->Remove(this);
}

void SpriteRenderer::setSprite(const std::string& name) { sprite = SpriteRegistry::Get().Get(name); }

bool SpriteRenderer::worldRect(Rect& out) const {
  if (!sprite || !transform()) return false;
  Vector2 size = sprite->worldSize();
  float x0 = -sprite->pivot.x * size.x, x1 = (1 - sprite->pivot.x) * size.x;
  float y0 = -sprite->pivot.y * size.y, y1 = (1 - sprite->pivot.y) * size.y;
  // A flip mirrors the picture about the pivot.
  if (flipX) {
    // Width 4 with pivot 0.25 spans -1 to 3, and flipped -3 to 1; x0 stays the smaller side.
    float a = x0;
    x0 = -x1;
    x1 = -a;
  }
  if (flipY) {
    float a = y0;
    y0 = -y1;
    y1 = -a;
  }
  const Vector3 corners[4] = {{x0, y0, 0}, {x1, y0, 0}, {x0, y1, 0}, {x1, y1, 0}};
  float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  // All four corners are needed, since under rotation any of them can be an extreme.
  for (const Vector3& c : corners) {
    Vector3 w = transform()->TransformPoint(c);
    minX = std::min(minX, w.x);
    maxX = std::max(maxX, w.x);
    minY = std::min(minY, w.y);
    maxY = std::max(maxY, w.y);
  }
  if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY)) return false;
  out = {minX, minY, maxX - minX, maxY - minY};
  return true;
}

}  // namespace eng
