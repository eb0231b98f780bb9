/*
 * Builds canvases, boxes and labels in code and puts widgets over world positions. Placing goes
 * from the widget up to its root canvas, through the main camera's viewport into canvas units, and
 * back into the widget's anchored position. Nothing is kept between calls, so a widget follows a
 * moving point or camera only while its placing is repeated.
 */
#include "game/Utils/ScreenOverlay.h"

#include "engine/render/Camera.h"

namespace game::ScreenOverlay {

eng::ui::Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
  eng::GameObject* go = eng::ui::CreateUIObject(name);
  auto* canvas = go->AddComponent<eng::ui::Canvas>();
  canvas->uiScaleMode = eng::ui::Canvas::ScaleMode::ScaleWithScreenSize;
  canvas->referenceResolution = {1280, 720};
  canvas->matchWidthOrHeight = 0.5f;
  canvas->sortingOrder = sortingOrder;
  return canvas;
}

bool CanvasPointOf(const eng::ui::Canvas& canvas, eng::Vector3 world, eng::Vector2& out) {
  const eng::Camera* cam = eng::Camera::main();
  if (!cam) return false;
  // Through the viewport, so the point lands on the interface's own screen
  // whatever size the drawing side reports.
  const eng::Vector3 vp = cam->WorldToViewportPoint(world);
  const eng::Vector2 size = canvas.size();
  // Viewport fractions times the canvas size: (0.5, 0.25) on a 1280 x 720 canvas gives (640, 180).
  // The depth in vp.z is not used.
  out = {vp.x * size.x, vp.y * size.y};
  return true;
}

bool PlaceAtWorldPoint(eng::ui::RectTransform* widget, eng::Vector3 world, eng::Vector2 offset) {
  if (!widget) return false;
  eng::ui::Canvas* root = eng::ui::FindRootCanvas(widget->gameObject());
  eng::Vector2 p;
  if (!root || !CanvasPointOf(*root, world, p)) return false;
  // The point is measured from the lower-left corner, so both anchors must sit there. The
  // comparisons skip the setters when a repeated call changes nothing.
  if (widget->anchorMin() != eng::Vector2{0, 0}) widget->setAnchorMin({0, 0});
  if (widget->anchorMax() != eng::Vector2{0, 0}) widget->setAnchorMax({0, 0});
  const eng::Vector2 at{p.x + offset.x, p.y + offset.y};
  if (widget->anchoredPosition() != at) widget->setAnchoredPosition(at);
  return true;
}

eng::ui::Image* Box(eng::Transform* parent, const std::string& name, eng::Vector2 pos, eng::Vector2 size,
                    eng::Color color, eng::Vector2 anchor, eng::Vector2 pivot) {
  eng::GameObject* go = eng::ui::CreateUIObject(name, parent);
  auto* rt = go->GetComponent<eng::ui::RectTransform>();
  rt->setAnchorMin(anchor);
  rt->setAnchorMax(anchor);
  rt->setPivot(pivot);
  rt->setSizeDelta(size);
  rt->setAnchoredPosition(pos);
  auto* image = go->AddComponent<eng::ui::Image>();
  image->color = color;
  return image;
}

eng::ui::Text* Label(eng::Transform* parent, const std::string& name, const std::string& text, eng::Vector2 pos,
                     eng::Vector2 size, float fontSize, eng::Color color, eng::ui::TextAnchor alignment) {
  // Anchors and pivot stay as CreateUIObject leaves them, so pos counts from there, unlike in Box,
  // which sets its own.
  eng::GameObject* go = eng::ui::CreateUIObject(name, parent);
  auto* rt = go->GetComponent<eng::ui::RectTransform>();
  rt->setSizeDelta(size);
  rt->setAnchoredPosition(pos);
  auto* t = go->AddComponent<eng::ui::Text>();
  t->fontSize = fontSize;
  t->alignment = alignment;
  t->color = color;
  t->raycastTarget = false;
  t->setText(text);
  return t;
}

}  // namespace game::ScreenOverlay
