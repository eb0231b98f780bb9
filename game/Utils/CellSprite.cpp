/*
 * Asks the shared registry first, so a sprite already registered under that name is returned
 * unchanged, whatever its size.
 */
#include "game/Utils/CellSprite.h"

#include <utility>

namespace game {

const eng::Sprite* CellSizedSprite(const std::string& name) {
  if (name.empty()) return nullptr;
  auto& registry = eng::SpriteRegistry::Get();
  if (const eng::Sprite* s = registry.Find(name)) return s;
  eng::Sprite s;
  s.name = name;
  s.texture = name;
  s.rect = {0, 0, 32, 28};
  return registry.Add(std::move(s));
}

}  // namespace game
