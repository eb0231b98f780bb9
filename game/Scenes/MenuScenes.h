#pragma once
// The start-up scenes: "Preload" (build index 0: the kit and the wait for it),
// "MainMenu" (the world map and its panels) and "Loading" (the bar that
// brings in the world scene).
#include "engine/core/Engine.h"
#include "game/Common/IMenuServices.h"

namespace game::MenuScenes {

constexpr const char* kPreload = "Preload";
constexpr const char* kMainMenu = "MainMenu";
constexpr const char* kLoading = "Loading";

// `addParts` puts the parts still to come (IMenuServices.h) on each scene.
void Register(eng::Engine& engine, AddMenuParts addParts);

}  // namespace game::MenuScenes
