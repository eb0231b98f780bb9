#pragma once
// The registry of everything drawn: renderers on active objects, cameras,
// the sorting layers, and the render list the front end draws from.
//
// Draw order (back to front): sorting layer (its place in the layer list),
// then sortingOrder, then depth with the larger z (farther from the camera)
// first, then the order in which the renderers became active.
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace eng {

class Camera;
class ParticleSystem;

struct RenderItem {
  Renderer::Kind kind;
  const Renderer* renderer;
  int sortingLayer;  // index in the layer list
  int sortingOrder;
  float depth;       // world z
};

class RenderSystem final : public EngineSystem {
 public:
  RenderSystem();
  static RenderSystem& Get();

  // Sorting layers from back to front. "Default" is always one of them
  // (first, unless the list places it).
  void SetSortingLayers(std::vector<std::string> backToFront);
  const std::vector<std::string>& sortingLayers() const { return layers_; }
  // An unknown name sorts as "Default" and logs one warning per name.
  int SortingLayerIndex(const std::string& name) const;

  // Visible renderers in draw order; with a camera, those outside its view
  // are left out (texts and particles are never left out).
  void CollectRenderList(std::vector<RenderItem>& out, const Camera* camera = nullptr) const;
  std::vector<RenderItem> RenderList(const Camera* camera = nullptr) const;

  // Screen size in pixels, given by the front end; cameras take it unless told otherwise.
  void setScreenSize(int width, int height);
  int screenWidth() const { return screenW_; }
  int screenHeight() const { return screenH_; }

  // The first active, enabled camera tagged "MainCamera", by activation order.
  Camera* mainCamera() const;
  const std::vector<Camera*>& cameras() const { return cameras_; }
  std::size_t rendererCount() const { return renderers_.size(); }

  // Particle clocks advance after the behaviours' LateUpdate.
  void OnLateUpdate() override;

  // Called by renderers and cameras when their object becomes active / inactive.
  void Add(Renderer* r);
  void Remove(Renderer* r);
  void Add(Camera* c);
  void Remove(Camera* c);

 private:
  std::vector<std::string> layers_;
  mutable std::unordered_set<std::string> reported_;
  std::vector<Renderer*> renderers_;
  std::vector<ParticleSystem*> particles_;
  std::vector<Camera*> cameras_;
  uint64_t nextSeq_ = 1;
  int screenW_ = 1280, screenH_ = 720;
};

}  // namespace eng
