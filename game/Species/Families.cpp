/*
 * Helpers shared by the species: one turns an unreadable record into an exception, the others
 * reach the manager through a nest's or creature's hub.
 */
#include "engine/services/Log.h"
#include "game/DataBank/DataSet.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Species/CreatureFamilies.h"
#include "game/Species/NestFamilies.h"

namespace game {

void FailSpeciesLoad(const eng::GameObject& object, const std::string& why) {
  // The world load names the key and writes the one line for it.
  throw DB::DataSetError("!" + object.name() + ".Load: " + why);
}

bool OnTutorialLevel(const EnemyBase& nest) {
  const ManagerReqest* hub = nest.Hub();
  return hub && hub->isTraining;
}

// Without a hub, generators or a spawner for this enemyType, the death goes uncounted.
void CountRoamerDeath(Enemy& roamer) {
  ManagerReqest* hub = roamer.Hub();
  IEnemyGenerators* generators = hub ? hub->services.enemyGenerators.get() : nullptr;
  if (IRoamerSpawner* spawner = generators ? generators->RoamerSpawner(roamer.enemyType) : nullptr)
    spawner->SubtractTotalCount();
}

}  // namespace game
