#pragma once
// The services a level's parts call that are not parts of the grid, the
// rooms or the ants themselves: the interface panels, the statistics, the
// queen, the perks, the workshop upgrade. The level's set-up binds
// each once, when it creates the level, and hands the set to the hub; every
// part reaches it through the hub it was given. An unbound link reads as
// null and its callers go on without it (no numbers shown, nothing counted).
#include "game/Common/DungeonSeams.h"
#include "game/Common/ICameraZone.h"
#include "game/Common/IAntServices.h"
#include "game/Common/IDeckServices.h"
#include "game/Common/IEnemyGenerators.h"
#include "game/Common/IFightServices.h"
#include "game/Common/IFightingZone.h"
#include "game/Common/IFlycatcherAvoidance.h"
#include "game/Common/IFlowServices.h"
#include "game/Common/IHints.h"
#include "game/Common/IRaidPointers.h"
#include "game/Common/INestServices.h"
#include "game/Common/IRoomServices.h"
#include "game/Common/ISnowdrift.h"
#include "game/Common/ISurfaceFog.h"
#include "game/Common/ISurfaceServices.h"
#include "game/Common/IWarrior.h"
#include "game/Common/Link.h"

namespace game {

struct LevelServices {
  // ants
  Link<IAntStats> antStats;
  Link<IUsePerk> usePerk;
  Link<IFloatingNumbers> floatingNumbers;
  Link<IAntCounters> antCounters;
  Link<IEggQueueView> eggQueue;
  Link<ILocationBounds> locationBounds;
  Link<IAntStatistics> antStatistics;
  Link<IGameData> gameData;
  Link<IManagerQueen> managerQueen;
  Link<IAntTemplates> antTemplates;
  Link<IImprovementWork> improvementWork;
  // fights and enemies
  Link<IFightEffects> fightEffects;
  Link<IEnemyRegistry> enemyRegistry;
  Link<IRaidLookUp> raidLookUp;  // saved raid targets and enemies by index
  Link<INestReward> nestReward;
  Link<INestDiscovery> nestDiscovery;
  Link<IFightingScriptShutdown> fightingScriptShutdown;
  Link<IEnemyGenerators> enemyGenerators;  // the level's map generators
  // rooms and the grid
  Link<IRoomServices> roomServices;
  Link<ILevelStatistics> levelStatistics;
  Link<IFoodStatistic> foodStatistic;
  // the surface
  Link<ISurfaceFog> surfaceFog;
  Link<IBlizzard> blizzard;  // the tundra's only
  Link<IGraphicsQuality> graphicsQuality;  // normal quality while unbound
  Link<ISugarWallet> sugarWallet;
  Link<IFlycatcherAvoidance> flycatchers;  // the swamp's only; swamp raid paths keep clear of them
  // the interface
  Link<IHints> hints;
  Link<ICameraZone> cameraZone;  // where the player counts as having seen a nest
  Link<IRaidPointers> raidPointers;  // the raids' screen-edge pointers
};

}  // namespace game
