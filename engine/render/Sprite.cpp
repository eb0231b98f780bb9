/*
 * Resolves sprite names to Sprite pointers. Get tries the stored sprites, then the fallback, whose
 * result it stores through Add, and last the placeholder member. Each stored sprite has its own
 * heap allocation, so its pointer survives both a rehash of the map and a replacement under the
 * same name.
 */
#include "engine/render/Sprite.h"

#include "engine/services/Log.h"

namespace eng {

SpriteRegistry::SpriteRegistry() {
  // A one-unit square with no texture; the front end draws it as a placeholder.
  missing_.name = kMissingName;
  missing_.rect = {0, 0, 32, 32};
  missing_.pixelsPerUnit = 32;
}

SpriteRegistry& SpriteRegistry::Get() { return Engine::Current().system<SpriteRegistry>(); }

const Sprite* SpriteRegistry::Add(Sprite sprite) {
  auto it = sprites_.find(sprite.name);
  if (it != sprites_.end()) {
    *it->second = std::move(sprite);
    return it->second.get();
  }
  // Copied first, because the move on the next line takes the name out of sprite.
  std::string key = sprite.name;
  auto owned = std::make_unique<Sprite>(std::move(sprite));
  const Sprite* raw = owned.get();
  sprites_.emplace(std::move(key), std::move(owned));
  reported_.erase(raw->name);
  return raw;
}

const Sprite* SpriteRegistry::Find(const std::string& name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : it->second.get();
}

const Sprite* SpriteRegistry::Get(const std::string& name) {
  if (const Sprite* s = Find(name)) return s;
  if (fallback_) {
    Sprite made;
    made.name = name;
    if (fallback_(name, made)) {
      // The fallback may have changed the name. Under another key, the next lookup would miss and
      // ask the fallback again.
      made.name = name;
      return Add(std::move(made));
    }
  }
  if (reported_.insert(name).second) Log::Warning("Sprite '" + name + "' is missing; showing the placeholder");
  return &missing_;
}

}  // namespace eng
