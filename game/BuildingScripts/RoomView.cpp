/*
 * Creates and changes the sprite children of rooms; apart from creation, the helpers accept a null
 * object and do nothing, so rooms need no checks of their own.
 */
#include "game/BuildingScripts/RoomView.h"

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "game/Utils/CellSprite.h"

namespace game {

eng::GameObject* CreateSpriteObject(const std::string& name, eng::Transform* parent, int sortingOrder) {
  auto* go = eng::GameObject::Create(name, parent);
  go->AddComponent<eng::SpriteRenderer>()->sortingOrder = sortingOrder;
  // Hidden until ShowSprite, since there is no picture yet.
  go->SetActive(false);
  return go;
}

void SetSprite(eng::GameObject* go, const std::string& sprite) {
  // An object without a sprite renderer is skipped as quietly as a null one.
  if (auto* r = go ? go->GetComponent<eng::SpriteRenderer>() : nullptr) r->sprite = CellSizedSprite(sprite);
}

void ShowSprite(eng::GameObject* go, const std::string& sprite) {
  if (!go) return;
  SetSprite(go, sprite);
  go->SetActive(true);
}

void HideObject(eng::GameObject* go) {
  if (go) go->SetActive(false);
}

void SetTint(eng::GameObject* go, eng::Color color) {
  if (auto* r = go ? go->GetComponent<eng::SpriteRenderer>() : nullptr) r->color = color;
}

void EnableRenderer(eng::GameObject* go) {
  if (auto* r = go ? go->GetComponent<eng::SpriteRenderer>() : nullptr) r->setEnabled(true);
}

std::string SpriteNameOf(const eng::GameObject* go) {
  const auto* r = go ? go->GetComponent<eng::SpriteRenderer>() : nullptr;
  // An empty name covers three cases: no object, no renderer, or no sprite set.
  return r && r->sprite ? r->sprite->name : std::string();
}

}  // namespace game
