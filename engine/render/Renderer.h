#pragma once
// What an object shows, recorded as data: the front end reads renderers
// through RenderSystem's render list and draws them; headless runs and tests
// only read the fields.
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"

namespace eng {

class RenderSystem;

// Shared by everything drawn in the world: an on/off switch and the sorting
// keys (sorting layer, then order inside the layer, then depth).
class Renderer : public Component {
 public:
  enum class Kind { Sprite, Tilemap, Text, Particles };

  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  bool enabled() const { return enabled_; }
  void setEnabled(bool e) { enabled_ = e; }
  Kind kind() const { return kind_; }
  // On, on an active object, and with something to show.
  bool isVisible() const;
  virtual bool hasContent() const = 0;
  // World rectangle it covers, for culling; false when it cannot tell (never culled).
  virtual bool worldRect(Rect& /*out*/) const { return false; }

 protected:
  explicit Renderer(Kind k) : kind_(k) {}
  void EngineEnable() override;
  void EngineDisable() override;

 private:
  friend class RenderSystem;
  Kind kind_;
  bool enabled_ = true;
  bool registered_ = false;
  uint32_t index_ = 0;
  uint64_t seq_ = 0;  // registration order; the last tie-break of the draw order
};

class SpriteRenderer final : public Renderer {
 public:
  SpriteRenderer() : Renderer(Kind::Sprite) {}

  const Sprite* sprite = nullptr;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;

  // Sets the sprite by name through the registry (the placeholder when unknown).
  void setSprite(const std::string& name);
  bool hasContent() const override { return sprite != nullptr; }
  bool worldRect(Rect& out) const override;
};

}  // namespace eng
