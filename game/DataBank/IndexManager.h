#pragma once
// Object indices by which saved objects find each other again on load. One
// counter per family, handed out by pre-increment so the first index is 1 and
// 0 never names an object. The counters live for the whole run: a new game
// continues the numbers (a new level holds no older objects to clash with);
// a load replaces the saved ones so new objects never reuse a saved index.
#include <cstdint>

namespace game {

class IndexManager {
 public:
  // Food, falling food, bushes and the dropped food kinds; saved in "ManagerIndex".
  static int32_t indexFood;
  // The rest are saved in "EnemyIndex".
  static int32_t enemyIndex;
  // Enemy bases and big food: one numbering for every raid target.
  static int32_t enemyBaseIndex;
  // Not saved; reset at every level start.
  static int32_t enemyPointIndex;
  static int32_t enemyBaseIconIndex;
  static int32_t raidGroupIndex;

  static int32_t SetIndex();
  static void SetIndexIfSave(int32_t val);
  static int32_t GetIndexIfSave();

  static int32_t SetEnemyIndex();
  static void SetEnemyIndexIfSave(int32_t val);
  static int32_t GetEnemyIndexIfSave();

  static int32_t SetEnemyBaseIndex();
  static void SetEnemyBaseIndexIfSave(int32_t val);
  static int32_t GetEnemyBaseIndexIfSave();

  static int32_t SetEnemyPointIndex();
  static void ClearPointIndex();

  static int32_t SetEnemyBaseIconIndex();
  static void SetEnemyBaseIconIndexIfSave(int32_t val);
  static int32_t GetEnemyBaseIconIndexIfSave();

  static int32_t SetRaidGroupIndex();
  static void SetRaidGroupIndexIfSave(int32_t val);
  static int32_t GetRaidGroupIndexIfSave();
};

}  // namespace game
