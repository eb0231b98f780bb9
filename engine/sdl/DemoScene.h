#pragma once
// A small scene that shows what the front end draws before the game's own
// scenes exist: a tunnel tilemap with ants of every caste walking in it, the
// queen with her eggs, food, an enemy, a world text, sparkles, and an
// interface bar with inline icons, a button and a filling progress ring.
#include <string>

namespace eng {
class Engine;
}

namespace eng::sdl {

inline constexpr const char* kDemoSceneName = "Demo";

// Registers the scene under kDemoSceneName.
void RegisterDemoScene(Engine& engine);

}  // namespace eng::sdl
