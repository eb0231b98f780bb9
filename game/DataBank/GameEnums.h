#pragma once
// Enumerations of the whole game that the state files hold: the world choice
// and the enemy and nest kinds the player has met. Stored as their integer
// values, so the numbers never change.
#include <cstdint>

namespace game {

// Campaign maps use Forest to Tundra; arrays "per world" are indexed world - 2.
enum class World : int32_t {
  Default = 0,
  Field = 1,
  Forest = 2,
  Tropics = 3,
  Semidesert = 4,
  Mountains = 5,
  Swamp = 6,
  Tundra = 7,
  Beach = 8,
  Volcano = 9,
};
inline constexpr int32_t kWorldLast = 9;

enum class DifficultyLevel : int32_t { Normal = 0, Hard = 1 };
inline constexpr int32_t kDifficultyLevelLast = 1;

enum class EnumGameMode : int32_t { Standard = 0, EndlessMode = 1 };
inline constexpr int32_t kEnumGameModeLast = 1;

// Save slots per world and difficulty.
inline constexpr int32_t kSaveSlotLast = 2;

// Enemy kinds; Default marks an enemy without a kind.
enum class EnemyType : int32_t {
  Default = 0,
  BeeScout = 1,
  BeeWorker = 2,
  BeeQueen = 3,
  Ladybug = 4,
  DarklingBeetle = 5,
  Crab = 6,
  HermitCrabPink = 7,
  HermitCrabYellow = 8,
  Spider = 9,
  Scarab = 10,
  ScorpionBrown = 11,
  ScorpionBoss = 12,
  Locus = 13,
  TermiteBrown = 14,
  TermitesQueen = 15,
  Snail = 16,
  UmbrikSpider = 17,
  LadybugThief = 18,
  ScorpionBlack = 19,
  TermiteWhite = 20,
  CamelSpider = 21,
  Cockchafer = 22,
  HornetSoldier = 23,
  HornetWorker = 24,
  HornetQueen = 25,
  Firebug = 26,
  FirebugThief = 27,
  Mantis = 28,
  Rhinobug = 29,
  MooseFly = 30,
  MooseFlyScout = 31,
  Mosquito = 32,
  Cockroach = 33,
  CockroachThief = 34,
  CockroachBoss = 35,
  BrownSpider = 36,
  Fly = 37,
  GoliathBeetle = 38,
  GoliathBeetleBoss = 39,
  Ladybug2 = 40,
  Ladybug2Thief = 41,
  Weevil = 42,
  LadybugSnow = 43,
  LadybugThiefSnow = 44,
  LadybugSnowdrift = 45,
  GoliathBeetleSnowdrift = 46,
  PotatoBeetle = 47,
  YellowLadybug = 48,
  YoungCrab = 49,
};
inline constexpr int32_t kEnemyTypeLast = 49;

// Nest kinds.
enum class BaseTypes : int32_t {
  Default = 0,
  BeeBase = 1,
  LadybugBase = 2,
  CrabBase = 3,
  HermitCrabBase = 4,
  SpiderBase = 5,
  ScorpionBase = 6,
  TermiteBase = 7,
  CamelSpiderBase = 8,
  HornetBase = 9,
  FirebugBase = 10,
  MantisBase = 11,
  RhinobugBase = 12,
  MooseFlySkull = 13,
  CockroachNest = 14,
  BrownSpidersStump = 15,
  GoliathBeetleBase = 16,
  Ladybug2Base = 17,
  WeevilBase = 18,
  LadybugBaseSnow = 19,
};
inline constexpr int32_t kBaseTypesLast = 19;

}  // namespace game
