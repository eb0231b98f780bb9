#pragma once
// The level's screen views of parts that keep their state as data: the
// enemy panel (the counter of ruined nests and a row of nest icons, each
// taking the camera to its nest), bound to the camera input. Each view is
// anchored to a window edge and scales with the window like the level's
// other canvases.
namespace game {

struct BuildModeScene;
struct DungeonWorld;

namespace LevelHud {

// Builds the views and binds them; before the level starts, so the first
// nests placed already get drawn icons.
void Add(DungeonWorld& world, const BuildModeScene& scene);

}  // namespace LevelHud
}  // namespace game
