#pragma once
// The world scene "Game": the level's parts (DungeonWorld), the camera, the
// drawn underground and the level's start-up and save component (Save.h),
// which reads the menu's world choice and starts a new game or continues the
// chosen slot's saved one.
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "game/Scenes/DungeonWorld.h"

namespace game {
class Save;
}

namespace game::GameScene {

constexpr const char* kName = "Game";
constexpr int kBuildIndex = 3;
// The same level with the camera over the surface.
constexpr const char* kSurfaceName = "GameSurface";
constexpr int kSurfaceBuildIndex = 7;

// Writes a world choice as the menu's slot choice does: "WorldInfo" (mode,
// world, difficulty, slot, deck), the road map's tutorial flag on the forest
// and the slot's picture; the scene reads it when it next loads.
void WriteChoice(const LevelChoice& choice);
void SetChoice(const LevelChoice& choice);
// The choice the menu files hold now (the forest on normal without them).
LevelChoice Choice();

// The scene, whose levels get the parts still to come from `addMissing`
// (MissingParts.h); the app hands it those it has.
void Register(eng::Engine& engine, AddMissingParts addMissing);

// Writes the choice, then builds the scene's objects and starts the level;
// false (with an error line, and an empty scene with its camera) when the
// authored data does not load, the choice has no map or the start-up stopped.
bool Build(const LevelChoice& choice, const AddMissingParts& addMissing);
// The same from authored data already read and checked (benchmarks hand it
// bigger maps than any authored one).
bool BuildFrom(const DungeonAssets& assets, const LevelChoice& choice, const AddMissingParts& addMissing);

// The scene's objects and its start-up and save component, bound to each
// other, before the level starts (Save::StartUp starts it).
Save* Prepare(const DungeonAssets& assets, const AddMissingParts& addMissing, bool surfaceView = false);

// "Forest" ... "Tundra" (any case); nothing for another name.
std::optional<World> ParseWorld(const std::string& name);
// "Normal" or "Hard" (any case).
std::optional<DifficultyLevel> ParseDifficulty(const std::string& name);

}  // namespace game::GameScene
