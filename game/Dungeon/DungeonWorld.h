#pragma once
// The objects of a level's underground, created and linked the way the world
// scene holds them: the hub, the grid manager, the generator with its
// distance component, the tiling, and the stand-ins for the fog, the rooms
// and the rest of the level. StartNewLevel is the part of a new level's
// start-up that the grid needs: the biome's sprites, the map pictures, the
// generation with the start colony, the path grids, the tiling and the
// connectivity.
#include "game/Dungeon/DungeonAssets.h"
#include "game/Dungeon/DungeonFacets.h"
#include "game/Dungeon/DungeonGenerator.h"
#include "game/Dungeon/DungeonSeams.h"
#include "game/Dungeon/DungeonShortestPathMatrix.h"
#include "game/Dungeon/StandIns.h"
#include "game/Manager/CellManager.h"
#include "game/Manager/ManagerReqest.h"

namespace game {

// What a level is started for.
struct LevelChoice {
  EnumGameMode gameMode = EnumGameMode::Standard;
  World world = World::Forest;
  DifficultyLevel difficulty = DifficultyLevel::Normal;
  int slot = 0;
  bool tutorial = false;  // the tutorial on the forest map
};

struct DungeonWorld {
  ManagerReqest* hub = nullptr;
  CellManager* cellManager = nullptr;
  DungeonGenerator* generator = nullptr;
  DungeonShortestPathMatrix* distances = nullptr;
  DungeonFacets* facets = nullptr;
  DungeonFogRecord* fog = nullptr;
  PlaceholderRooms* rooms = nullptr;
  DungeonLevel* level = nullptr;

  // Creates every object with the authored values; `level` (a component the
  // caller made) replaces the plain DungeonLevel.
  static DungeonWorld Create(const DungeonAssets& assets, DungeonLevel* level = nullptr);

  // False, with an error logged, when the choice names no campaign world.
  bool StartNewLevel(const LevelChoice& choice);

  // The sprite set of a world: Forest 0 ... Tundra 5; the tutorial and
  // other worlds use the forest's.
  static int BiomeIndex(World world);
};

}  // namespace game
