#pragma once
// Sprites: named rectangles of textures, and the registry that finds them by
// name. Nothing here draws; the front end reads the names and rectangles.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Engine.h"
#include "engine/core/Rect.h"

namespace eng {

struct Sprite {
  std::string name;
  std::string texture;          // texture (file or atlas) name the front end loads
  Rect rect{0, 0, 100, 100};    // pixels inside the texture
  Vector2 pivot{0.5f, 0.5f};    // 0..1 of the rectangle; the object's origin sits here
  float pixelsPerUnit = 100;

  // Size in world units at scale 1.
  Vector2 worldSize() const {
    float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    return {rect.width / ppu, rect.height / ppu};
  }
};

class SpriteRegistry final : public EngineSystem {
 public:
  SpriteRegistry();
  // The current engine's registry.
  static SpriteRegistry& Get();

  // Adds or replaces by name; pointers handed out before stay valid and see the new data.
  const Sprite* Add(Sprite sprite);
  bool Has(const std::string& name) const { return sprites_.count(name) != 0; }
  // Null when no sprite has that name.
  const Sprite* Find(const std::string& name) const;
  // Never null: an unknown name is offered to the fallback, and without one
  // (or when it declines) gives the placeholder and logs one warning per name.
  const Sprite* Get(const std::string& name);

  // Makes the sprite for a name nobody added (the art: a file of that name or
  // generated placeholder art); the answer is added under that name.
  using Fallback = std::function<bool(const std::string& name, Sprite& out)>;
  void SetFallback(Fallback fallback) { fallback_ = std::move(fallback); }
  bool hasFallback() const { return static_cast<bool>(fallback_); }
  const Sprite* missing() const { return &missing_; }
  std::size_t count() const { return sprites_.size(); }

  static constexpr const char* kMissingName = "missing";

 private:
  std::unordered_map<std::string, std::unique_ptr<Sprite>> sprites_;
  std::unordered_set<std::string> reported_;
  Sprite missing_;
  Fallback fallback_;
};

}  // namespace eng
