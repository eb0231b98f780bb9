/*
 * Works out a graphic's final colour, whether a pointer hits it and, for images, where the sprite
 * goes and what size layout should prefer. The rectangle comes from the object's own
 * RectTransform, while canvas, group alpha, blocking and masks depend on the objects above it.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"

namespace eng::ui {

void Graphic::Awake() { EnsureRectTransform(gameObject()); }

RectTransform* Graphic::rectTransform() { return EnsureRectTransform(gameObject()); }
const RectTransform* Graphic::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

// The nearest canvas wins, starting with the graphic's own object; null when there is none.
Canvas* Graphic::canvas() const {
  const GameObject* go = gameObject();
  for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) return c;
  return nullptr;
}

Color Graphic::drawColor() const {
  Color c = color * canvasRendererColor;
  c.a *= GroupAlpha(gameObject());
  return c;
}

bool Graphic::Raycast(Vector2 screenPoint) const {
  if (!raycastTarget || !isActiveAndEnabled()) return false;
  const RectTransform* rt = rectTransform();
  if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(rt, screenPoint)) return false;
  return GroupsBlockRaycasts(gameObject()) && MasksContain(gameObject(), screenPoint);
}

// --- Image -------------------------------------------------------------------------

void Image::setFillAmount(float v) { fillAmount_ = v < 0 ? 0 : (v > 1 ? 1 : v); }

Rect Image::GetDrawRect() const {
  const RectTransform* rt = rectTransform();
  if (!rt) return {};
  Rect r = rt->rect();
  if (!preserveAspect || sprite.empty()) return r;
  Vector2 size = CanvasSystem::current().SpriteSize(sprite);
  // A size of zero would break the ratios below, so the whole rectangle is used.
  if (size.x <= 0 || size.y <= 0 || r.width <= 0 || r.height <= 0) return r;
  float spriteRatio = size.x / size.y;
  float rectRatio = r.width / r.height;
  Vector2 pv = rt->pivot();
  // The proportionally wider side keeps its width and loses height. A 50x50 sprite in a 200x100
  // rectangle takes the other branch: width becomes 100 and x moves by 100 * pivot.x, which is 50
  // at a pivot of 0.5.
  if (spriteRatio > rectRatio) {
    float old = r.height;
    r.height = r.width / spriteRatio;
    r.y += (old - r.height) * pv.y;
  } else {
    float old = r.width;
    r.width = r.height * spriteRatio;
    r.x += (old - r.width) * pv.x;
  }
  return r;
}

float Image::GetLayoutPreferred(int axis) const {
  if (sprite.empty()) return 0;
  Vector2 size = CanvasSystem::current().SpriteSize(sprite);
  return axis == 0 ? size.x : size.y;
}

}  // namespace eng::ui
