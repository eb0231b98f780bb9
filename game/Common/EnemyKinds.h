#pragma once
// The enemy and nest kinds, as the state files hold them (the kinds the
// player has met, an endless stage's enemies), and the ranges of the shared
// world-choice enumerations that file readers check. Stored as integers, so
// the numbers never change.
#include <cstdint>

#include "game/Common/GameEnums.h"

namespace game {

inline constexpr int32_t kWorldLast = static_cast<int32_t>(World::Volcano);
inline constexpr int32_t kDifficultyLevelLast = static_cast<int32_t>(DifficultyLevel::Hard);
inline constexpr int32_t kEnumGameModeLast = static_cast<int32_t>(EnumGameMode::EndlessMode);
// Save slots per world and difficulty: 0 to 2.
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
