#pragma once
// What a room's parts show: the sprite of a pile, a heap or a chitin piece,
// by name. A stand-in for the engine's sprite renderer, which the rooms
// switch to when it is in main; shown or hidden is the object's active flag.
#include <string>

#include "engine/core/GameObject.h"

namespace game {

class SpriteSlot : public eng::Component {
 public:
  void setSprite(const std::string& name) { sprite_ = name; }
  const std::string& spriteName() const { return sprite_; }

 private:
  std::string sprite_;
};

// A child object of `parent` showing nothing yet, hidden.
inline eng::GameObject* CreateSpriteObject(const std::string& name, eng::Transform* parent) {
  auto* go = eng::GameObject::Create(name, parent);
  go->AddComponent<SpriteSlot>();
  go->SetActive(false);
  return go;
}

// Shows the object with the sprite; an object without a slot is only shown.
inline void ShowSprite(eng::GameObject* go, const std::string& sprite) {
  if (!go) return;
  if (auto* slot = go->GetComponent<SpriteSlot>()) slot->setSprite(sprite);
  go->SetActive(true);
}

inline void HideObject(eng::GameObject* go) {
  if (go) go->SetActive(false);
}

}  // namespace game
