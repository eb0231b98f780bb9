#pragma once
// Object indices by which saved objects find each other again on load. One
// counter per family, handed out by pre-increment so the first index is 1 and
// 0 never names an object. The indices are the level's: each level holds its
// own IndexManager (the hub's), so two levels never share a number; a load
// replaces the saved counters so new objects never reuse a saved index.
#include <cstdint>

namespace game {

class IndexManager {
 public:
  // Food, falling food, bushes and the dropped food kinds; saved in "ManagerIndex".
  int32_t indexFood = 0;
  // The rest are saved in "EnemyIndex".
  int32_t enemyIndex = 0;
  // Enemy bases and big food: one numbering for every raid target.
  int32_t enemyBaseIndex = 0;
  // Not saved; reset at every level start.
  int32_t enemyPointIndex = 0;
  int32_t enemyBaseIconIndex = 0;
  int32_t raidGroupIndex = 0;

  int32_t SetIndex();
  void SetIndexIfSave(int32_t val);
  int32_t GetIndexIfSave() const;

  int32_t SetEnemyIndex();
  void SetEnemyIndexIfSave(int32_t val);
  int32_t GetEnemyIndexIfSave() const;

  int32_t SetEnemyBaseIndex();
  void SetEnemyBaseIndexIfSave(int32_t val);
  int32_t GetEnemyBaseIndexIfSave() const;

  int32_t SetEnemyPointIndex();
  void ClearPointIndex();

  int32_t SetEnemyBaseIconIndex();
  void SetEnemyBaseIconIndexIfSave(int32_t val);
  int32_t GetEnemyBaseIconIndexIfSave() const;

  int32_t SetRaidGroupIndex();
  void SetRaidGroupIndexIfSave(int32_t val);
  int32_t GetRaidGroupIndexIfSave() const;
};

}  // namespace game
