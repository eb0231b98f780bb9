#pragma once
// The pictures that fill one grid cell: a texture of the same name, cut to
// the cell's 32 by 28 pixels.
#include <string>

#include "engine/render/Sprite.h"

namespace game {

// The sprite of that name, registered on first use as a whole cell of the
// texture of the same name; none for an empty name.
const eng::Sprite* CellSizedSprite(const std::string& name);

}  // namespace game
