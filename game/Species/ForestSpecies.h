#pragma once
// The forest's species: the bee nest ringed with flowers, whose scouts
// patrol, whose workers fly to the flowers and whose queen waits inside
// until the nest is hurt; the ladybug nest, which shows a figure for every
// ladybug hiding in it; the darkling beetle crossing the map; and the two
// raiders of the endless mode. The tutorial prepares and fills its nests
// through the nests' own operations.
#include <cstdint>

#include "engine/core/Math.h"
#include "game/Common/IEnemyGenerators.h"
#include "game/Species/CreatureFamilies.h"
#include "game/Species/NestFamilies.h"

namespace game {

namespace DB {
struct BeeBaseDB : BossNestShape {
  ANT_RECORD_DERIVED(BeeBaseDB, BossNestShape)
};
struct LadybugBaseDB : HidingNestShape {
  ANT_RECORD_DERIVED(LadybugBaseDB, HidingNestShape)
};
struct BeeQueenDB : BossShape {
  ANT_RECORD_DERIVED(BeeQueenDB, BossShape)
};
struct BeeScoutDB : NestRaiderShape {
  ANT_RECORD_DERIVED(BeeScoutDB, NestRaiderShape)
};
struct BeeWorkerDB : NestWorkerShape {
  ANT_RECORD_DERIVED(BeeWorkerDB, NestWorkerShape)
};
struct LadybugDB : NestRaiderShape {
  ANT_RECORD_DERIVED(LadybugDB, NestRaiderShape)
};
struct DarklingBeetleDB : RoamerShape {
  ANT_RECORD_DERIVED(DarklingBeetleDB, RoamerShape)
};
struct PotatoBeetleDB : EndlessRaiderShape {
  ANT_RECORD_DERIVED(PotatoBeetleDB, EndlessRaiderShape)
};
struct YellowLadybugDB : EndlessRaiderShape {
  ANT_RECORD_DERIVED(YellowLadybugDB, EndlessRaiderShape)
};
}  // namespace DB

class BeeBase : public WithObjectsAround<BossNestFamily<ChanceSpawn, DB::BeeBaseDB>> {
 public:
  // The tutorial's nest breeds nothing by itself; never saved, so a
  // restored nest breeds again.
  bool isTraining = false;

  eng::GameObject* SpawnEnemy() override;
  void SetupTraining(int32_t beeBaseHp, eng::Vector2 objectsRadiusValue);
  // Breeds the scouts and workers, then gives every bee scout and worker of
  // the level (not only the new ones) these health (x) and damage (y).
  void SpawnTrainingBees(int32_t scoutCount, int32_t workerCount, eng::Vector2Int scoutStats,
                         eng::Vector2Int workerStats);
};

class LadybugBase : public WithNestFigures<HidingNestFamily<ChanceSpawn, DB::LadybugBaseDB>>,
                    public ITrainingLadybugNest {
 public:
  // Nothing is bred while the level is the tutorial.
  eng::GameObject* SpawnEnemy() override;
  // The nest's health, and two sure cards for its ruin.
  void SetupTraining(int32_t trainingBaseHp) override;
  void SpawnTrainingLadybugs(int32_t enemiesCount) override;
};

class BeeQueen : public NestBoss<BeeBase, DB::BeeQueenDB> {};
class BeeScout : public NestRaider<BeeBase, DB::BeeScoutDB> {};
class BeeWorker : public NestWorker<BeeBase, DB::BeeWorkerDB> {};
// Serves both Ladybug and LadybugThief; each is saved under its own kind.
class Ladybug : public NestRaider<LadybugBase, DB::LadybugDB> {};
class DarklingBeetle : public Roamer<DiagonalMovement, DB::DarklingBeetleDB> {};
class PotatoBeetle : public EndlessRaider<DB::PotatoBeetleDB, EnemyType::PotatoBeetle> {};
class YellowLadybug : public EndlessRaider<DB::YellowLadybugDB, EnemyType::YellowLadybug> {};

}  // namespace game
