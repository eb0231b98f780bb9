/*
 * Picks one of six map generators by world. Choose stores the world and the mode, and
 * RoamerSpawner then answers from those two fields.
 */
#include "game/EnemyGenerators/EnemyGeneratorManager.h"

namespace game {

EnemyGenerator* EnemyGeneratorManager::ForWorld(World w) const {
  switch (w) {
    case World::Forest: return enemyGeneratorMap1.get();
    case World::Tropics: return enemyGeneratorMap2.get();
    case World::Semidesert: return enemyGeneratorMap3.get();
    case World::Mountains: return enemyGeneratorMap4.get();
    case World::Swamp: return enemyGeneratorMap5.get();
    case World::Tundra: return enemyGeneratorMap6.get();
    default: return nullptr;
  }
}

// A cross-cast, since ForWorld's return type is the generator base; a null generator gives a null
// record.
ISaveble* EnemyGeneratorManager::RecordOf(World w) const { return dynamic_cast<ISaveble*>(ForWorld(w)); }

void EnemyGeneratorManager::Choose(World chosen, bool endlessMode) {
  world = chosen;
  endless = endlessMode;
  // Sets all six, so a second call also switches off the world chosen before.
  for (World w : {World::Forest, World::Tropics, World::Semidesert, World::Mountains, World::Swamp, World::Tundra})
    if (EnemyGenerator* g = ForWorld(w)) g->setEnabled(!endless && w == world);
}

IRoamerSpawner* EnemyGeneratorManager::RoamerSpawner(EnemyType kind) {
  // Needed because world stays set in the endless mode, so Current() could still find a generator.
  if (endless) return nullptr;
  EnemyGenerator* g = Current();
  return g ? g->RoamerSpawner(kind) : nullptr;
}

}  // namespace game
