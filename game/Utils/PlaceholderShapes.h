#pragma once
// The colony's placeholder pictures: the underground's tiles, rooms and
// marks, the ants in their castes' colours, the queen, eggs, food, enemies
// and the icons of the game's texts, each chosen by the words of a sprite's
// name until real art replaces it.

namespace game {

// Adds the game's recipes to the engine's placeholder art. Call it at
// start-up, before the first picture is made; calling it again changes nothing.
void RegisterPlaceholderShapes();

}  // namespace game
