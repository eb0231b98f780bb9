/*
 * Keeps the lists of active renderers, particle systems and cameras, and builds the sorted list to
 * draw. Renderers enter and leave through Add and Remove, which also maintain the index and
 * sequence number stored in each one. CollectRenderList filters by visibility and camera view,
 * resolves layer names to indices, then sorts. The lists hold plain pointers, so an object must be
 * removed before it is destroyed.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Log.h"

namespace eng {

RenderSystem::RenderSystem() : layers_{"Default"} {}

RenderSystem& RenderSystem::Get() { return Engine::Current().system<RenderSystem>(); }

void RenderSystem::SetSortingLayers(std::vector<std::string> backToFront) {
  std::vector<std::string> out;
  // The first mention of a name fixes its place: A, B, A becomes Default, A, B.
  for (auto& n : backToFront)
    if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(std::move(n));
  if (std::find(out.begin(), out.end(), "Default") == out.end()) out.insert(out.begin(), "Default");
  layers_ = std::move(out);
  // Names reported against the old list may warn again if the new one lacks them too.
  reported_.clear();
}

int RenderSystem::SortingLayerIndex(const std::string& name) const {
  for (std::size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i] == name) return static_cast<int>(i);
  if (reported_.insert(name).second) Log::Warning("Sorting layer '" + name + "' is not defined; drawing it as Default");
  for (std::size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i] == "Default") return static_cast<int>(i);
  return 0;
}

void RenderSystem::CollectRenderList(std::vector<RenderItem>& out, const Camera* camera) const {
  out.clear();
  Rect view;
  if (camera) view = camera->viewRect();
  for (const Renderer* r : renderers_) {
    if (!r->isVisible()) continue;
    if (camera) {
      Rect wr;
      // A renderer that cannot give a rectangle is kept, not culled.
      if (r->worldRect(wr) && !wr.Overlaps(view)) continue;
    }
    out.push_back(RenderItem{r->kind(), r, SortingLayerIndex(r->sortingLayerName), r->sortingOrder,
                             r->transform()->position().z});
  }
  std::sort(out.begin(), out.end(), [](const RenderItem& a, const RenderItem& b) {
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.depth != b.depth) return a.depth > b.depth;
    // Sequence numbers are unique among registered renderers, so ties always resolve the same way
    // although std::sort is not stable.
    return a.renderer->seq_ < b.renderer->seq_;
  });
}

std::vector<RenderItem> RenderSystem::RenderList(const Camera* camera) const {
  std::vector<RenderItem> out;
  CollectRenderList(out, camera);
  return out;
}

void RenderSystem::setScreenSize(int width, int height) {
  if (width > 0 && height > 0) {
    screenW_ = width;
    screenH_ = height;
  }
}

Camera* RenderSystem::mainCamera() const {
  for (Camera* c : cameras_)
    if (c->enabled() && !c->destroyRequested() && c->CompareTag("MainCamera")) return c;
  return nullptr;
}

void RenderSystem::OnLateUpdate() {
  const TimeState& t = Engine::Current().time();
  // Index loop: a particle system started from here may join the list.
  for (std::size_t i = 0; i < particles_.size(); ++i) {
    ParticleSystem* p = particles_[i];
    if (p->isPlaying()) p->Advance(p->useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
  }
}

void RenderSystem::Add(Renderer* r) {
  if (r->registered_) return;
  r->registered_ = true;
  // Each activation takes a new number, so a renderer switched off and on again draws after its
  // equals.
  r->seq_ = nextSeq_++;
  r->index_ = static_cast<uint32_t>(renderers_.size());
  renderers_.push_back(r);
  if (r->kind() == Renderer::Kind::Particles) particles_.push_back(static_cast<ParticleSystem*>(r));
}

void RenderSystem::Remove(Renderer* r) {
  if (!r->registered_) return;
  r->registered_ = false;
  // Swap with the last: the draw order never depends on the list's order.
  Renderer* last = renderers_.back();
  // Removing index 0 of three moves the one at 2 into slot 0 and updates its index_, which keeps
  // removal constant-time here. If r is itself the last, these assignments change nothing.
  renderers_[r->index_] = last;
  last->index_ = r->index_;
  renderers_.pop_back();
  if (r->kind() == Renderer::Kind::Particles) std::erase(particles_, static_cast<ParticleSystem*>(r));
}

void RenderSystem::Add(Camera* c) {
  if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}

void RenderSystem::Remove(Camera* c) { std::erase(cameras_, c); }

}  // namespace eng
