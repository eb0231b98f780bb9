#include "engine/ui/CanvasSystem.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace eng::ui {
namespace {

bool HasLiveGroup(const RectTransform* rt) {
  if (!rt) return false;
  for (auto& c : rt->gameObject()->components())
    if (dynamic_cast<ILayoutGroup*>(c.get()) && !c->destroyRequested() && c->isActiveAndEnabled()) return true;
  return false;
}

// The outermost object of an unbroken chain of layout groups above rect.
RectTransform* FindLayoutRoot(RectTransform* rect) {
  RectTransform* root = rect;
  while (root) {
    RectTransform* p = root->parentRect();
    if (!HasLiveGroup(p)) break;
    root = p;
  }
  return root;
}

int Depth(const RectTransform* rt) {
  int d = 0;
  for (const Transform* t = rt->transform()->parent(); t; t = t->parent()) ++d;
  return d;
}

template <class T>
void Compact(std::vector<Ref<T>>& v) {
  std::erase_if(v, [](const Ref<T>& r) { return !r; });
}

void Visit(GameObject* go, bool isRoot, std::vector<Graphic*>& out) {
  if (!go->activeInHierarchy() || go->destroyRequested()) return;
  if (!isRoot)
    if (auto* c = go->GetComponent<Canvas>(); c && !c->enabled()) return;  // a disabled inner canvas hides its branch
  for (auto& c : go->components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()))
      if (g->enabled() && !g->destroyRequested()) out.push_back(g);
  auto kids = go->transform()->children();
  for (Transform* ch : kids) Visit(ch->gameObject(), false, out);
}

}  // namespace

CanvasSystem& CanvasSystem::current() { return Engine::Current().system<CanvasSystem>(); }

void CanvasSystem::OnCreated(Engine& engine) { engine.ListenToHierarchy(this); }

void CanvasSystem::SetScreenSize(Vector2 size) {
  Vector2 s{std::max(1.0f, size.x), std::max(1.0f, size.y)};
  if (s.x == screenSize_.x && s.y == screenSize_.y) return;
  screenSize_ = s;
  GeometryChanged();
  Compact(canvases_);
  for (auto& c : canvases_) c->ApplyScreen();
}

Vector2 CanvasSystem::SpriteSize(const std::string& name) const {
  return spriteSizeLookup && !name.empty() ? spriteSizeLookup(name) : Vector2{};
}

Vector2 CanvasSystem::MeasureText(const Text& text, float maxWidth) const {
  if (textMeasurer) return textMeasurer(text, maxWidth);
  return Text::EstimateSize(text.runs(), text.fontSize, maxWidth);
}

void CanvasSystem::MarkLayoutForRebuild(RectTransform* rect) { Mark(rect); }

void CanvasSystem::Mark(RectTransform* rect) {
  if (!rect || rect->layoutMarked_) return;
  rect->layoutMarked_ = true;
  marked_.emplace_back(rect);
}

void CanvasSystem::OnHierarchyChanged(GameObject* go) {
  // Only interface objects and the objects holding them matter here; the
  // world's objects come and go without touching the interface.
  RectTransform* own = go->GetComponent<RectTransform>();
  Transform* t = go->transform();
  Transform* p = t ? t->parent() : nullptr;
  RectTransform* parent = p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
  if (!own && !parent) return;
  GeometryChanged();
  Mark(own);
  // The parent's group places its children: one came, went, moved or changed.
  Mark(parent);
  // A branch under another parent takes the new parent's size and place.
  if (own && (!own->hasSynced_ || own->syncedParentId_ != (parent ? parent->GetInstanceID() : 0)))
    syncRoots_.emplace_back(own);
}

void CanvasSystem::InputChanged(Component* owner) {
  GameObject* go = owner ? owner->gameObject() : nullptr;
  if (!go) return;
  if (auto* canvas = dynamic_cast<Canvas*>(owner)) {
    // A scale setting: every rectangle below may change size.
    GeometryChanged();
    canvas->ApplyScreen();
    return;
  }
  Mark(go->GetComponent<RectTransform>());
}

void CanvasSystem::MarkEverything() {
  GeometryChanged();
  Compact(layouts_);
  for (auto& l : layouts_) Mark(l->rectTransform());
  // Texts and images report sizes to the groups above them without being
  // controllers themselves; their groups are among the layouts just marked.
}

namespace detail {
void LayoutInputChanged(Component* owner) {
  if (owner && owner->gameObject() && Engine::HasCurrent()) CanvasSystem::current().InputChanged(owner);
}
void LayoutLookupChanged() {
  if (Engine::HasCurrent()) CanvasSystem::current().MarkEverything();
}
}  // namespace detail

void CanvasSystem::UpdateLayouts() {
  if (updating_ || (marked_.empty() && syncRoots_.empty())) return;
  updating_ = true;

  // Branches that changed parent first: writing their Transforms marks
  // whatever changed size on the way.
  auto moved = std::move(syncRoots_);
  syncRoots_.clear();
  for (auto& r : moved)
    if (RectTransform* rt = r.get()) {
      if (auto* c = rt->GetComponent<Canvas>()) c->ApplyScreen();
      rt->SyncTransforms();
      ++stats_.syncs;
    }

  // A rebuilt layout can change what another one depends on (its size), so
  // look again until nothing is left; a few passes settle any real tree.
  for (int pass = 0; pass < 8 && !marked_.empty(); ++pass) {
    std::vector<RectTransform*> roots;
    for (auto& m : marked_)
      if (RectTransform* rt = m.get()) {
        rt->layoutMarked_ = false;
        roots.push_back(FindLayoutRoot(rt));
      }
    marked_.clear();
    std::sort(roots.begin(), roots.end());
    roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
    // Outer layouts first: they size what the inner ones fill.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const RectTransform* a, const RectTransform* b) { return Depth(a) < Depth(b); });
    for (RectTransform* root : roots) {
      LayoutRebuilder::ForceRebuildLayoutImmediate(root);
      ++stats_.rebuilds;
    }
    // What a layout changed inside its own tree was its own doing and is
    // settled; changes it caused elsewhere take the next pass.
    std::erase_if(marked_, [&](const Ref<RectTransform>& m) {
      RectTransform* rt = m.get();
      if (!rt) return true;
      if (std::find(roots.begin(), roots.end(), FindLayoutRoot(rt)) == roots.end()) return false;
      rt->layoutMarked_ = false;
      return true;
    });
  }
  updating_ = false;
}

void CanvasSystem::FullLayout() {
  if (updating_) return;
  updating_ = true;
  Compact(canvases_);
  Compact(layouts_);
  std::vector<RectTransform*> roots;
  for (auto& l : layouts_)
    if (l->isActiveAndEnabled()) roots.push_back(FindLayoutRoot(l->rectTransform()));
  std::sort(roots.begin(), roots.end());
  roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
  std::stable_sort(roots.begin(), roots.end(),
                   [](const RectTransform* a, const RectTransform* b) { return Depth(a) < Depth(b); });
  for (RectTransform* root : roots) LayoutRebuilder::ForceRebuildLayoutImmediate(root);
  for (auto& c : canvases_)
    if (c->isRootCanvas()) c->rectTransform()->SyncTransforms();
  updating_ = false;
}

std::vector<Canvas*> CanvasSystem::RootCanvases() const {
  std::vector<Canvas*> out;
  for (auto& r : canvases_)
    if (Canvas* c = r.get(); c && c->isActiveAndEnabled() && !c->destroyRequested() && c->isRootCanvas())
      out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

std::vector<Graphic*> CanvasSystem::GraphicsInDrawOrder() const {
  std::vector<Graphic*> out;
  for (Canvas* c : RootCanvases()) Visit(c->gameObject(), true, out);
  return out;
}

std::vector<DrawItem> CanvasSystem::BuildDrawList() const {
  std::vector<DrawItem> out;
  for (Graphic* g : GraphicsInDrawOrder()) {
    const RectTransform* rt = g->rectTransform();
    if (!rt) continue;
    DrawItem item;
    item.graphic = g;
    item.canvas = FindRootCanvas(g->gameObject());
    rt->GetWorldCorners(item.corners);
    item.color = g->drawColor();
    for (const Transform* t = g->transform(); t; t = t->parent()) {
      GameObject* o = t->gameObject();
      auto* mask = o->GetComponent<RectMask2D>();
      auto* mrt = o->GetComponent<RectTransform>();
      if (!mask || !mask->isActiveAndEnabled() || !mrt) continue;
      Rect r = mrt->screenRect();
      item.clipRect = item.clipped ? IntersectRects(item.clipRect, r) : r;
      item.clipped = true;
    }
    out.push_back(item);
  }
  return out;
}

void CanvasSystem::OnLateUpdate() {
  UpdateLayouts();
  Compact(selectables_);
  for (auto& s : selectables_)
    if (s->isActiveAndEnabled()) s->UpdateVisualState();
}

void CanvasSystem::RegisterCanvas(Canvas* c) { canvases_.emplace_back(c); }
void CanvasSystem::RegisterLayoutController(LayoutControllerBase* c) { layouts_.emplace_back(c); }
void CanvasSystem::RegisterSelectable(Selectable* s) { selectables_.emplace_back(s); }

}  // namespace eng::ui
