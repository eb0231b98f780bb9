#include "game/DataBank/IndexManager.h"

namespace game {

int32_t IndexManager::indexFood = 0;
int32_t IndexManager::enemyIndex = 0;
int32_t IndexManager::enemyBaseIndex = 0;
int32_t IndexManager::enemyPointIndex = 0;
int32_t IndexManager::enemyBaseIconIndex = 0;
int32_t IndexManager::raidGroupIndex = 0;

int32_t IndexManager::SetIndex() { return ++indexFood; }
void IndexManager::SetIndexIfSave(int32_t val) { indexFood = val; }
int32_t IndexManager::GetIndexIfSave() { return indexFood; }

int32_t IndexManager::SetEnemyIndex() { return ++enemyIndex; }
void IndexManager::SetEnemyIndexIfSave(int32_t val) { enemyIndex = val; }
int32_t IndexManager::GetEnemyIndexIfSave() { return enemyIndex; }

int32_t IndexManager::SetEnemyBaseIndex() { return ++enemyBaseIndex; }
void IndexManager::SetEnemyBaseIndexIfSave(int32_t val) { enemyBaseIndex = val; }
int32_t IndexManager::GetEnemyBaseIndexIfSave() { return enemyBaseIndex; }

int32_t IndexManager::SetEnemyPointIndex() { return ++enemyPointIndex; }
void IndexManager::ClearPointIndex() { enemyPointIndex = 0; }

int32_t IndexManager::SetEnemyBaseIconIndex() { return ++enemyBaseIconIndex; }
void IndexManager::SetEnemyBaseIconIndexIfSave(int32_t val) { enemyBaseIconIndex = val; }
int32_t IndexManager::GetEnemyBaseIconIndexIfSave() { return enemyBaseIconIndex; }

int32_t IndexManager::SetRaidGroupIndex() { return ++raidGroupIndex; }
void IndexManager::SetRaidGroupIndexIfSave(int32_t val) { raidGroupIndex = val; }
int32_t IndexManager::GetRaidGroupIndexIfSave() { return raidGroupIndex; }

}  // namespace game
