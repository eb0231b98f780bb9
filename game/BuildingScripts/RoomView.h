#pragma once
// The pictures of a room's parts (its construction heap, its food piles, its
// chitin pieces): child objects with a sprite renderer. Shown or hidden is
// the object's active flag. Kept apart from the room headers so the render
// types stay out of the translation units that read records.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace game {

// A hidden child of `parent` showing nothing yet.
eng::GameObject* CreateSpriteObject(const std::string& name, eng::Transform* parent, int sortingOrder = 3);
// The object's picture becomes the sprite (a name the sprite registry does
// not know yet is added as a picture of one cell's size).
void SetSprite(eng::GameObject* go, const std::string& sprite);
// The same, and the object is shown.
void ShowSprite(eng::GameObject* go, const std::string& sprite);
void HideObject(eng::GameObject* go);
void SetTint(eng::GameObject* go, eng::Color color);
// Switches the object's renderer on (its object keeps its own active flag).
void EnableRenderer(eng::GameObject* go);
// The sprite the object shows, "" when none.
std::string SpriteNameOf(const eng::GameObject* go);

}  // namespace game
