/*
 * Hands out numbers to level objects from independent counters that live in the object and start
 * at 0. A SetXIndex call advances its counter and returns the new value, so three calls on a fresh
 * manager give 1, 2 and 3. The IfSave pairs carry a counter through a save: the getter reads it
 * without advancing, and the setter must run before new numbers are drawn.
 */
#include "game/DataBank/IndexManager.h"

namespace game {

int32_t IndexManager::SetIndex() { return ++indexFood; }
void IndexManager::SetIndexIfSave(int32_t val) { indexFood = val; }
int32_t IndexManager::GetIndexIfSave() const { return indexFood; }

int32_t IndexManager::SetEnemyIndex() { return ++enemyIndex; }
void IndexManager::SetEnemyIndexIfSave(int32_t val) { enemyIndex = val; }
int32_t IndexManager::GetEnemyIndexIfSave() const { return enemyIndex; }

int32_t IndexManager::SetEnemyBaseIndex() { return ++enemyBaseIndex; }
void IndexManager::SetEnemyBaseIndexIfSave(int32_t val) { enemyBaseIndex = val; }
int32_t IndexManager::GetEnemyBaseIndexIfSave() const { return enemyBaseIndex; }

int32_t IndexManager::SetEnemyPointIndex() { return ++enemyPointIndex; }
// The next SetEnemyPointIndex returns 1 again, so numbers given out earlier must no longer be in
// use.
void IndexManager::ClearPointIndex() { enemyPointIndex = 0; }

int32_t IndexManager::SetEnemyBaseIconIndex() { return ++enemyBaseIconIndex; }
void IndexManager::SetEnemyBaseIconIndexIfSave(int32_t val) { enemyBaseIconIndex = val; }
int32_t IndexManager::GetEnemyBaseIconIndexIfSave() const { return enemyBaseIconIndex; }

int32_t IndexManager::SetRaidGroupIndex() { return ++raidGroupIndex; }
void IndexManager::SetRaidGroupIndexIfSave(int32_t val) { raidGroupIndex = val; }
int32_t IndexManager::GetRaidGroupIndexIfSave() const { return raidGroupIndex; }

}  // namespace game
