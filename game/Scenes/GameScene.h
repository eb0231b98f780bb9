#pragma once
// The world scene "Game": a new level for a world choice (campaign world,
// difficulty, slot), with the hub, the grid manager, the map pictures of that
// world, the start colony, the drawn underground and a camera over it. The
// full level start-up (loading a saved level, the tutorial's flow, the
// endless branch) comes with its own issue and replaces this set-up.
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "game/Scenes/DungeonWorld.h"

namespace game::GameScene {

constexpr const char* kName = "Game";
constexpr int kBuildIndex = 3;
// The same level with the camera over the surface.
constexpr const char* kSurfaceName = "GameSurface";
constexpr int kSurfaceBuildIndex = 7;

// The level the scene starts when it next loads. Without one it takes the
// menu's world choice ("/[menu]/WorldInfo.json"), else the forest on normal.
void SetChoice(const LevelChoice& choice);
// The choice the scene would start now.
LevelChoice Choice();

// The scene, whose levels get the parts still to come from `addMissing`
// (MissingParts.h); the app hands it those it has.
void Register(eng::Engine& engine, AddMissingParts addMissing);

// Builds the scene's objects for a choice; false (with an error line, and an
// empty scene with its camera) when the authored data does not load or the
// choice has no map.
bool Build(const LevelChoice& choice, const AddMissingParts& addMissing);
// The same from authored data already read and checked (benchmarks hand it
// bigger maps than any authored one).
bool BuildFrom(const DungeonAssets& assets, const LevelChoice& choice, const AddMissingParts& addMissing);

// "Forest" ... "Tundra" (any case); nothing for another name.
std::optional<World> ParseWorld(const std::string& name);
// "Normal" or "Hard" (any case).
std::optional<DifficultyLevel> ParseDifficulty(const std::string& name);

}  // namespace game::GameScene
