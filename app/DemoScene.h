#pragma once
// A small scene that shows what the front end draws, started when no scene
// is asked for: a tunnel tilemap with ants of every caste walking in it, the
// queen with her eggs, food, an enemy, a world text, sparkles, and an
// interface bar with inline icons, a button and a filling progress ring.
#include <string>

namespace eng {
class Engine;
}

namespace app {

inline constexpr const char* kDemoSceneName = "Demo";

// Registers the scene under kDemoSceneName.
void RegisterDemoScene(eng::Engine& engine);

}  // namespace app
