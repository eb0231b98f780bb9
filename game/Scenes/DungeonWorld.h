#pragma once
// The objects of a level's underground, created and linked the way the world
// scene holds them: the hub, the grid manager with the services still to
// come (MissingParts.h), the generator with its distance component, the
// tiling, the fog, the three queens, and a cell template that creates the
// colony's rooms. StartNewLevel is the part of a new level's start-up that
// the grid needs: the biome's sprites, the map pictures of the world, and the
// grid manager's new-level set-up (generation, start colony, path grids,
// tiling, connectivity). The camera input, the debug panel and the scene
// controller are the world scene's own (BuildModeScene); a world made alone
// has none of them.
#include <vector>

#include "game/Common/AntCard.h"
#include "game/Dungeon/DungeonAssets.h"
#include "game/Dungeon/DungeonFacets.h"
#include "game/Dungeon/DungeonGenerator.h"
#include "game/Dungeon/DungeonShortestPathMatrix.h"
#include "game/Common/MissingParts.h"
#include "game/Debug/RaidTestColony.h"
#include "game/Dungeon/ResourceRemovalPanel.h"
#include "game/Dungeon/ReviveReward.h"
#include "game/Dungeon/WarriorExchange.h"
#include "game/Enemies/EnemyRegistry.h"
#include "game/Enemies/RaidManager.h"
#include "game/EnemyGenerators/EnemyGeneratorManager.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/GameDataClass.h"
#include "game/Manager/ManagerReqest.h"
#include "game/OrderQueue/AntCountersPanel.h"
#include "game/OrderQueue/ShopManager.h"
#include "game/Surface/SurfaceLife.h"
#include "game/Surface/SurfaceWorld.h"
#include "game/SurfaceObjects/FoodGenerators.h"
#include "game/WarFog/WarFogManager.h"

namespace game {

// What a level is started for.
struct LevelChoice {
  EnumGameMode gameMode = EnumGameMode::Standard;
  World world = World::Forest;
  DifficultyLevel difficulty = DifficultyLevel::Normal;
  int slot = 0;
  bool tutorial = false;  // the tutorial on the forest map
  // The level deck; empty: a universal queen with a builder, a loader and a seeker.
  std::vector<AntCard> deck;
  // The camera starts over the surface around the anthill (the scene
  // "GameSurface"), as the view switch at the nest entrance leaves it.
  bool surfaceView = false;
};

struct DungeonWorld {
  ManagerReqest* hub = nullptr;
  CellManager* cellManager = nullptr;
  DungeonGenerator* generator = nullptr;
  DungeonShortestPathMatrix* distances = nullptr;
  DungeonFacets* facets = nullptr;
  MissingParts missing;  // what the parts still to come gave the level
  // The room groups' parts beside the grid manager.
  WarriorExchange* warriorExchange = nullptr;
  ReviveReward* revive = nullptr;
  ResourceRemovalPanel* removalPanel = nullptr;
  RoomGroupControls* roomGroupControls = nullptr;  // what the room panel binds
  RaidTestColony* raidTest = nullptr;
  SurfaceWorld surface;  // the plane around the nest entrance
  SurfaceLife* surfaceLife = nullptr;  // its weather, grass, lumps and tumbleweeds
  // The level's enemy registry, statistics and panel.
  DataManager* dataManager = nullptr;
  EnemyStatisticsManager* enemyStatisticsManager = nullptr;
  EnemyPanel* enemyPanel = nullptr;
  ShopManager* shop = nullptr;  // the ant order queue
  AntCountersPanel* counters = nullptr;
  RaidManager* raidManager = nullptr;  // the campaign's raid scheduler
  EnemyGeneratorManager* enemyGenerators = nullptr;  // the six map generators
  // The fogs of war over the surface and the underground.
  WarFogManager* warFog = nullptr;
  WFMDunge* dungeonFog = nullptr;
  // The chosen world's food generators and timed spawners.
  WorldFood* worldFood = nullptr;
  GameDataClass* statistics = nullptr;  // the level's statistics counters

  // Creates every object with the authored values; `addMissing` adds the
  // parts still to come.
  static DungeonWorld Create(const DungeonAssets& assets, const AddMissingParts& addMissing);

  // False, with an error logged, when the choice names no campaign world or
  // its map has no pictures.
  bool StartNewLevel(const LevelChoice& choice);

  // The sprite set of a world: Forest 0 ... Tundra 5; the tutorial and
  // other worlds use the forest's.
  static int BiomeIndex(World world);
};

}  // namespace game
