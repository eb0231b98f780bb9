#pragma once
// One overlay picture on a cell: a child object carrying a sprite renderer.
// Kept apart from the grid's headers so the render types stay out of the
// translation units that read records.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace game::overlay {

// A hidden child of parent with one sprite renderer drawn at sortingOrder.
eng::GameObject* Create(eng::Transform* parent, const char* name, int sortingOrder, eng::Vector3 localPosition,
                        eng::Vector3 localScale);
// Overlay pictures fill one cell (0.32 by 0.28 world units); a name the
// sprite registry does not know yet is added as a picture of that size.
// An empty name shows nothing.
void SetSprite(eng::GameObject* piece, const std::string& sprite);
void SetColor(eng::GameObject* piece, eng::Color color);
// "" when the piece has no sprite.
std::string SpriteName(const eng::GameObject* piece);
eng::Color ColorOf(const eng::GameObject* piece);

}  // namespace game::overlay
