#pragma once
// The saved state of the enemies' and nests' mechanics parts, keys in file
// order. Each sits inside its owner's record under the part's field name
// ("baseBoss", "baseHiding", "mutation", "raidDontEnterDungeon",
// "movement" ...).
#include <cstdint>
#include <vector>

#include "engine/json/Record.h"

namespace game::DB {

struct BaseBossDB {
  int32_t bossIndex = 0;
  bool death = false;
  ANT_RECORD(BaseBossDB, bossIndex, death)
};

struct BaseHidingDB {
  std::vector<int32_t> hideTimersList;
  std::vector<int32_t> hideEnemiesIndexList;
  float hideTimeLeft = 0;
  ANT_RECORD(BaseHidingDB, hideTimersList, hideEnemiesIndexList, hideTimeLeft)
};

struct RaidDontEnterDungeonDB {
  float timeLeft = 0;
  float anthillTimeLeft = 0;
  int32_t pathIdx = 0;
  ANT_RECORD(RaidDontEnterDungeonDB, timeLeft, anthillTimeLeft, pathIdx)
};

struct EnemyMutationDB {
  int32_t currentLevel = 0;
  float timeLeft = 0;
  ANT_RECORD(EnemyMutationDB, currentLevel, timeLeft)
};

struct RelocationDB {
  float relocateTimeLeft = 0;
  ANT_RECORD(RelocationDB, relocateTimeLeft)
};

struct PatrollingMovementDB {
  float timeLeft = 0;
  int32_t patrolPoints = 0;
  ANT_RECORD(PatrollingMovementDB, timeLeft, patrolPoints)
};

struct ObjectMovementDB {
  float timeLeft = 0;
  ANT_RECORD(ObjectMovementDB, timeLeft)
};

struct DirectionMovementDB {
  float timeLeft = 0;
  ANT_RECORD(DirectionMovementDB, timeLeft)
};

}  // namespace game::DB
