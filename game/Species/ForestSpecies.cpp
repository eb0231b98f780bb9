/*
 * The forest nests' own behaviour, and the table that ties each forest species name to its family
 * and build function. In the tutorial both nests' SpawnEnemy returns null, so the SpawnTraining
 * methods breed through enemySpawn directly. The bee nest is held back by its isTraining flag, set
 * in SetupTraining, while the ladybug nest asks the hub on each call.
 */
#include "game/Species/ForestSpecies.h"

#include <algorithm>

#include "game/Enemies/EnemyRegistry.h"
#include "game/FightSystem/EnemyFighting.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Species/SpeciesBuild.h"

namespace game {

// --- the bee nest ------------------------------------------------------------------------------------------

eng::GameObject* BeeBase::SpawnEnemy() { return isTraining ? nullptr : enemySpawn.SpawnEnemy(); }

// The flowers placed when the nest was created stay where they are.
void BeeBase::SetupTraining(int32_t beeBaseHp, eng::Vector2 objectsRadiusValue) {
  isTraining = true;
  // Health and maximum are set together, so a nest given 50 stands at 50 of 50.
  health = beeBaseHp;
  maxHealth = beeBaseHp;
  objectsAround.objectsRadius = objectsRadiusValue;
}

void BeeBase::SpawnTrainingBees(int32_t scoutCount, int32_t workerCount, eng::Vector2Int scoutStats,
                                eng::Vector2Int workerStats) {
  for (int32_t i = 0; i < scoutCount; ++i) enemySpawn.SpawnEnemy(enemySpawn.firstEnemyType);
  for (int32_t i = 0; i < workerCount; ++i) enemySpawn.SpawnEnemy(enemySpawn.secondEnemyType);
  // Without a registry the bees are still bred, but keep the stats they came with.
  DataManager* dm = Registry();
  if (!dm) return;
  // Entries that are gone, are not enemies or have no fighting part are skipped.
  for (const auto& go : dm->enemiesList) {
    Enemy* e = go ? go->GetComponent<Enemy>() : nullptr;
    EnemyFighting* f = e ? e->fightingScript.get() : nullptr;
    if (!f) continue;
    if (e->enemyType == EnemyType::BeeScout) {
      f->health = scoutStats.x;
      f->casualDamage = scoutStats.y;
    } else if (e->enemyType == EnemyType::BeeWorker) {
      f->health = workerStats.x;
      f->casualDamage = workerStats.y;
    }
  }
}

// --- the ladybug nest -------------------------------------------------------------------------------------

eng::GameObject* LadybugBase::SpawnEnemy() { return OnTutorialLevel(*this) ? nullptr : enemySpawn.SpawnEnemy(); }

void LadybugBase::SetupTraining(int32_t trainingBaseHp) {
  health = trainingBaseHp;
  maxHealth = trainingBaseHp;
  // A shorter table would lose the tutorial's second sure card.
  if (cardCount.chance.size() < 2) cardCount.chance.resize(2, 0);
  // Both entries exist by now; a table longer than two keeps its later chances.
  cardCount.chance[0] = 100;
  cardCount.chance[1] = 100;
}

void LadybugBase::SpawnTrainingLadybugs(int32_t enemiesCount) {
  for (int32_t i = 0; i < enemiesCount; ++i) enemySpawn.SpawnEnemy(enemySpawn.firstEnemyType);
}

// --- the templates -------------------------------------------------------------------------------------

std::vector<SpeciesKind> ForestSpeciesKinds() {
  using F = SpeciesFamily;
  // A nest fills the third field and a creature the fourth. The family named here has to match the
  // family template the class derives from.
  return {
      {"BeeBase", F::BossNest, &MakeNest<BeeBase>},
      {"LadybugBase", F::HidingNest, &MakeNest<LadybugBase>},
      {"BeeQueen", F::Boss, nullptr, &AddCreature<BeeQueen>},
      {"BeeScout", F::NestRaider, nullptr, &AddCreature<BeeScout>},
      {"BeeWorker", F::NestWorker, nullptr, &AddCreature<BeeWorker>},
      {"Ladybug", F::NestRaider, nullptr, &AddCreature<Ladybug>},
      {"DarklingBeetle", F::Roamer, nullptr, &AddCreature<DarklingBeetle>},
      {"PotatoBeetle", F::EndlessRaider, nullptr, &AddCreature<PotatoBeetle>},
      {"YellowLadybug", F::EndlessRaider, nullptr, &AddCreature<YellowLadybug>},
  };
}

}  // namespace game
