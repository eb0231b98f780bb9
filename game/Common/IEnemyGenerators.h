#pragma once
// The level's enemy generators as the creatures and the tutorial reach them.
// The map generator of the level owns its roaming-enemy spawners (one per
// roaming kind and difficulty table); a roamer that dies tells the spawner
// of the current table, so that a new one may come. The tutorial prepares
// the forest's first ladybug nest through the nest's own operations.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "game/Common/EnemyKinds.h"
#include "game/Common/Link.h"

namespace game {

class IRoamerSpawner {
 public:
  virtual ~IRoamerSpawner() = default;
  // One roamer of the spawner's kind fewer on the map.
  virtual void SubtractTotalCount() = 0;
  // The places where the spawner's roamers enter and reappear.
  virtual const std::vector<eng::Vector2>& EnemyPoints() const = 0;
};

class IEnemyGenerators {
 public:
  virtual ~IEnemyGenerators() = default;
  // The spawner of this roaming kind in the current map generator's current
  // difficulty table; null when the map has none for the kind.
  virtual IRoamerSpawner* RoamerSpawner(EnemyType kind) = 0;
};

// The forest's tutorial nest: set up with its health and two sure cards,
// then populated when the tutorial finds it.
class ITrainingLadybugNest {
 public:
  virtual ~ITrainingLadybugNest() = default;
  virtual void SetupTraining(int32_t trainingBaseHp) = 0;
  virtual void SpawnTrainingLadybugs(int32_t enemiesCount) = 0;
};

}  // namespace game
