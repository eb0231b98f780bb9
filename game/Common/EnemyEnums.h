#pragma once
// An enemy's behaviour state and rank, as saves and the enemy parts use them.
// Stored as integers: never renumber.
#include <cstdint>

namespace game {

enum class Action : int32_t {
  Default = 0,
  Move = 1,
  Idle = 2,
  Hide = 3,
  ReturnToBase = 4,
  BeforeRaid = 5,
  RaidAnthill = 6,
  DungeonMove = 7,
  NewBase = 8,
  AttackDungeonCell = 9,
  Harassment = 10,
  RaidPatrolling = 11,
  RaidIdle = 12,
  ReturnToBaseFromRaid = 13,
  WaitingForThePath = 14,
};
inline constexpr int32_t kActionLast = 14;

enum class EnemyRank : int32_t { Default = 0, Boss = 1, SemiBoss = 2 };

}  // namespace game
