#pragma once
// The level's six map generators, as the start-up, the save and the
// creatures reach them. Only the generator of the world being played runs;
// in the endless mode none does.
#include "engine/core/Behaviour.h"
#include "game/Common/GameEnums.h"
#include "game/Common/IEnemyGenerators.h"
#include "game/Common/ISaveble.h"
#include "game/EnemyGenerators/MapGenerators.h"

namespace game {

class EnemyGeneratorManager : public eng::MonoBehaviour, public IEnemyGenerators {
 public:
  eng::Ref<EnemyGeneratorMap1> enemyGeneratorMap1;
  eng::Ref<EnemyGeneratorMap2> enemyGeneratorMap2;
  eng::Ref<EnemyGeneratorMap3> enemyGeneratorMap3;
  eng::Ref<EnemyGeneratorMap4> enemyGeneratorMap4;
  eng::Ref<EnemyGeneratorMap5> enemyGeneratorMap5;
  eng::Ref<EnemyGeneratorMap6> enemyGeneratorMap6;
  World world = World::Forest;
  bool endless = false;

  // The generator of a campaign world (Forest to Tundra); null for others.
  EnemyGenerator* ForWorld(World w) const;
  // Its saving side, under "EnemyGenerator".
  ISaveble* RecordOf(World w) const;
  EnemyGenerator* Current() const { return ForWorld(world); }
  // The world chosen for the level: its generator alone is switched on,
  // and none in the endless mode.
  void Choose(World chosen, bool endlessMode);

  IRoamerSpawner* RoamerSpawner(EnemyType kind) override;
};

}  // namespace game
