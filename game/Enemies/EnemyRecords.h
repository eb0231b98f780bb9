#pragma once
// The saved state of the nests and their level-wide services, keys in file
// order: a nest's record sits inside its species' record under "enemyBase";
// the panel under "EnemyPanel", the statistics under
// "EnemyStatisticsManager", each icon under "EnemyBaseIcon" + its index and
// each raid group under "RaidGroup" + its index.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/Record.h"

namespace game::DB {

struct EnemyBaseDB {
  int32_t health = 0;
  int32_t basePopulation = 0;
  float spawnTimeLeft = 0;
  int32_t lastLeaveBasePercent = 0;
  std::vector<eng::Vector2> raidPointsList;
  int32_t maxHealth = 0;
  bool destroyed = false;
  bool populated = false;
  int32_t baseRaidPercent = 80;
  int32_t baseIconIndex = -1;
  bool opened = false;
  int32_t index = 0;
  int32_t lastSprite = 0;
  bool active = true;
  int32_t environmentIdx = -1;
  bool raidSoundPlayed = false;
  float healthRegenerateTimer = 0;
  std::vector<int32_t> raidGroupIndexList;
  ANT_RECORD(EnemyBaseDB, health, basePopulation, spawnTimeLeft, lastLeaveBasePercent, raidPointsList, maxHealth,
             destroyed, populated, baseRaidPercent, baseIconIndex, opened, index, lastSprite, active, environmentIdx,
             raidSoundPlayed, healthRegenerateTimer, raidGroupIndexList)
};

struct EnemyPanelDB {
  int32_t ruinBaseAmount = 0;
  int32_t totalBaseCount = 0;
  std::vector<int32_t> destroyedBasesEnum;
  ANT_RECORD(EnemyPanelDB, ruinBaseAmount, totalBaseCount, destroyedBasesEnum)
};

struct EnemyStatisticsManagerDB {
  std::vector<int32_t> killedEnemiesByEnum;
  int32_t raidFromEnemies = 0;
  ANT_RECORD(EnemyStatisticsManagerDB, killedEnemiesByEnum, raidFromEnemies)
};

struct EnemyBaseIconDB {
  int32_t index = 0;
  bool baseIconDestroyed = false;
  bool baseIconClickedBefore = false;
  bool blocked = true;
  ANT_RECORD(EnemyBaseIconDB, index, baseIconDestroyed, baseIconClickedBefore, blocked)
};

struct LevelDestructionDB {
  int32_t level = 0;
  int32_t maxPopulation = 0;
  ANT_RECORD(LevelDestructionDB, level, maxPopulation)
};

struct StatusDestructionDB {
  int32_t baseStatus = 0;  // a `BaseStatus`
  ANT_RECORD(StatusDestructionDB, baseStatus)
};

struct RaidGroupDB {
  std::vector<int32_t> raidEnemyIndexList;
  bool raidGroupTimer = false;
  float raidGroupTimeLeft = 0;
  int32_t index = 0;
  int32_t enemyBaseIndex = 0;
  ANT_RECORD(RaidGroupDB, raidEnemyIndexList, raidGroupTimer, raidGroupTimeLeft, index, enemyBaseIndex)
};

}  // namespace game::DB
