#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"

namespace eng::ui {

Canvas::Canvas() {
  CanvasSystem::current().RegisterCanvas(this);
  EventSystem::current();  // a canvas is there to be pressed: the event system takes its turn from now on
}

void Canvas::Awake() {
  RectTransform* rt = EnsureRectTransform(gameObject());
  rt->canvas_ = this;
  CanvasSystem::current().GeometryChanged();
  ApplyScreen();
}

float Canvas::scaleFactor() const {
  std::uint64_t epoch = CanvasSystem::current().geometryEpoch();
  if (scaleEpoch_ != epoch) {
    scaleCache_ = ComputeScaleFactor();
    scaleEpoch_ = epoch;
  }
  return scaleCache_;
}

float Canvas::ComputeScaleFactor() const {
  if (!isRootCanvas()) {
    // A canvas inside another takes the outer one's scale.
    Canvas* root = FindRootCanvas(gameObject());
    if (root && root != this) return root->scaleFactor();
  }
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor_;
  Vector2 screen = CanvasSystem::current().screenSize();
  Vector2 ref = referenceResolution;
  if (ref.x <= 0 || ref.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  // Blending in log space makes a 2x wider and 2x shorter screen come out at 1.
  float logWidth = std::log2(screen.x / ref.x);
  float logHeight = std::log2(screen.y / ref.y);
  float m = std::clamp(matchWidthOrHeight.get(), 0.0f, 1.0f);
  return std::pow(2.0f, logWidth + (logHeight - logWidth) * m);
}

void Canvas::setScaleFactor(float f) {
  constantScaleFactor_ = f > 0 ? f : 1;
  CanvasSystem::current().GeometryChanged();
  ApplyScreen();
}

Vector2 Canvas::size() const {
  Vector2 screen = CanvasSystem::current().screenSize();
  float s = scaleFactor();
  return {screen.x / s, screen.y / s};
}

bool Canvas::isRootCanvas() const {
  const GameObject* go = gameObject();
  if (!go) return true;
  std::uint64_t epoch = CanvasSystem::current().geometryEpoch();
  if (rootEpoch_ != epoch) {
    Transform* p = go->transform()->parent();
    rootCache_ = !p || !p->gameObject()->GetComponent<RectTransform>();
    rootEpoch_ = epoch;
  }
  return rootCache_;
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = FindRootCanvas(gameObject());
  return root ? root : this;
}

RectTransform* Canvas::rectTransform() { return EnsureRectTransform(gameObject()); }

void Canvas::ForceUpdateCanvases() { CanvasSystem::current().UpdateLayouts(); }

void Canvas::ApplyScreen() {
  if (!gameObject()) return;
  RectTransform* rt = rectTransform();
  if (rt->canvas_.get() != this) {
    rt->canvas_ = this;
    CanvasSystem::current().GeometryChanged();
  }
  if (isRootCanvas()) {
    rt->pivot_ = {0.5f, 0.5f};
    rt->SyncTransforms();
  }
}

// --- branch effects ------------------------------------------------------------

Canvas* FindRootCanvas(const GameObject* go) {
  Canvas* found = nullptr;
  for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) found = c;
  return found;
}

namespace {
template <class F>
void ForEachGroup(const GameObject* go, F&& f) {
  for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    for (auto* g : t->gameObject()->GetComponents<CanvasGroup>())
      if (g->isActiveAndEnabled() && !g->destroyRequested()) {
        if (!f(*g) || g->ignoreParentGroups) return;
      }
}
}  // namespace

float GroupAlpha(const GameObject* go) {
  float a = 1;
  ForEachGroup(go, [&](const CanvasGroup& g) {
    a *= g.alpha;
    return true;
  });
  return a;
}

bool GroupsAllowInteraction(const GameObject* go) {
  bool ok = true;
  ForEachGroup(go, [&](const CanvasGroup& g) {
    ok = g.interactable;
    return ok;
  });
  return ok;
}

bool GroupsBlockRaycasts(const GameObject* go) {
  bool ok = true;
  ForEachGroup(go, [&](const CanvasGroup& g) {
    ok = g.blocksRaycasts;
    return ok;
  });
  return ok;
}

bool MasksContain(const GameObject* go, Vector2 screenPoint) {
  for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    GameObject* o = t->gameObject();
    auto* mask = o->GetComponent<RectMask2D>();
    if (mask && mask->isActiveAndEnabled())
      if (!RectTransformUtility::RectangleContainsScreenPoint(o->GetComponent<RectTransform>(), screenPoint))
        return false;
  }
  return true;
}

}  // namespace eng::ui
