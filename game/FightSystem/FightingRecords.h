#pragma once
// The saved state of a fighter and of an enemy, keys in file order. An ant's
// fighter is filed under the ant's save key + "FS" (the queen's under
// "QueenFighting"), an enemy's under its kind's name + "FS" + its number.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/json/Record.h"

namespace game::DB {

struct BaseFightingBD {
  int32_t health = 0;
  int32_t maxHealth = 0;  // enemies only; ants leave it 0
  int32_t casualDamage = 0;
  int32_t criticalChance = 0;
  float attackCooldown = 0;
  float reloadTime = 0;
  int32_t kills = 0;  // enemies only
  float stanTime = 0;
  ANT_RECORD(BaseFightingBD, health, maxHealth, casualDamage, criticalChance, attackCooldown, reloadTime, kills,
             stanTime)
};

struct AntFightingBD : BaseFightingBD {
  ANT_RECORD_DERIVED(AntFightingBD, BaseFightingBD)
};

// The chase part's record, inside the enemy's under "harassment".
struct HarassmentDB {
  float harassmentTimeLeft = 0;
  int32_t actionBeforeHarassment = 0;  // an `Action`
  eng::Vector2 targetBeforeHarassment;
  ANT_RECORD(HarassmentDB, harassmentTimeLeft, actionBeforeHarassment, targetBeforeHarassment)
};

struct EnemyDB {
  float updateTime = 0;
  HarassmentDB harassment;
  int32_t action = 0;  // an `Action`; outside 0..14 it loads as Default
  eng::Vector2 target;
  bool isRaiding = false;
  float updateTimeLeft = 0;
  float speed = 0;
  int32_t enemyBaseIndex = 0;  // -1 without a nest
  int32_t antPosIndex = 0;
  int32_t index = 0;
  int32_t newBaseIndex = 0;  // -1 when not moving to another nest
  bool isActive = false;
  bool inDungeon = false;
  ANT_RECORD(EnemyDB, updateTime, harassment, action, target, isRaiding, updateTimeLeft, speed, enemyBaseIndex,
             antPosIndex, index, newBaseIndex, isActive, inDungeon)
};

}  // namespace game::DB
