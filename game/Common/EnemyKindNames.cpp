/*
 * Looks up the names of enemy and nest kinds in tables indexed by the enumeration's number. The
 * names become parts of save keys, so changing a spelling would keep older saves from being
 * matched. Both lookups check the range first and fall back to the name of kind 0.
 */
#include "game/Common/EnemyKindNames.h"

namespace game {

const char* EnemyTypeName(EnemyType kind) {
  // Position is meaning here: LadybugThief is kind 18 and so must stay the nineteenth entry.
  static constexpr const char* kNames[] = {
      "Default",          "BeeScout",         "BeeWorker",        "BeeQueen",
      "Ladybug",          "DarklingBeetle",   "Crab",             "HermitCrabPink",
      "HermitCrabYellow", "Spider",           "Scarab",           "ScorpionBrown",
      "ScorpionBoss",     "Locus",            "TermiteBrown",     "TermitesQueen",
      "Snail",            "UmbrikSpider",     "LadybugThief",     "ScorpionBlack",
      "TermiteWhite",     "CamelSpider",      "Cockchafer",       "HornetSoldier",
      "HornetWorker",     "HornetQueen",      "Firebug",          "FirebugThief",
      "Mantis",           "Rhinobug",         "MooseFly",         "MooseFlyScout",
      "Mosquito",         "Cockroach",        "CockroachThief",   "CockroachBoss",
      "BrownSpider",      "Fly",              "GoliathBeetle",    "GoliathBeetleBoss",
      "Ladybug2",         "Ladybug2Thief",    "Weevil",           "LadybugSnow",
      "LadybugThiefSnow", "LadybugSnowdrift", "GoliathBeetleSnowdrift", "PotatoBeetle",
      "YellowLadybug",    "YoungCrab"};
  // Fifty names for kinds 0 to 49. This catches a missing or extra name at compile time, but not
  // two names that have changed places.
  static_assert(sizeof(kNames) / sizeof(kNames[0]) == kEnemyTypeLast + 1);
  const auto i = static_cast<int32_t>(kind);
  return i >= 0 && i <= kEnemyTypeLast ? kNames[i] : "Default";
}

const char* BaseTypesName(BaseTypes kind) {
  static constexpr const char* kNames[] = {
      "Default",       "BeeBase",         "LadybugBase",       "CrabBase",          "HermitCrabBase",
      "SpiderBase",    "ScorpionBase",    "TermiteBase",       "CamelSpiderBase",   "HornetBase",
      "FirebugBase",   "MantisBase",      "RhinobugBase",      "MooseFlySkull",     "CockroachNest",
      "BrownSpidersStump", "GoliathBeetleBase", "Ladybug2Base", "WeevilBase",       "LadybugBaseSnow"};
  static_assert(sizeof(kNames) / sizeof(kNames[0]) == kBaseTypesLast + 1);
  const auto i = static_cast<int32_t>(kind);
  // Kind 13 gives "MooseFlySkull"; -1 and 20 both give "Default".
  return i >= 0 && i <= kBaseTypesLast ? kNames[i] : "Default";
}

}  // namespace game
