/*
 * Ties a raider to its anthill patrol: start-up, frame and load calls run the raider's part first
 * and then the patrol's, and coming home turns into healing.
 */
#include "game/Enemies/EnemySemiBoss.h"

#include "game/Enemies/EnemyRegistry.h"

namespace game {

void EnemySemiBoss::BaseStart() {
  EnemyWithRaid::BaseStart();
  raidDontEnterDungeon.enemy = this;
}

void EnemySemiBoss::BaseUpdate() {
  EnemyWithRaid::BaseUpdate();
  raidDontEnterDungeon.BaseUpdate();
}

void EnemySemiBoss::ReturnToBaseReached() {
  if (EnemyBase* nest = Nest()) {
    if (nest->IsDestroyed())
      nest->RegenerateHealth(25);
    else
      nest->AddHealth(healthRegeneration, false);
  }
  // Runs with or without a nest, and the qualified name calls Enemy's own healing past any
  // override.
  Enemy::AddHealth(healthRegeneration, false);
}

DB::SemiBossDB EnemySemiBoss::SemiBossSave(const DB::PatrollingMovementDB& movement) const {
  return {ProcessSave(), movement, raidDontEnterDungeon.ProcessSave()};
}

void EnemySemiBoss::SemiBossLoad(const DB::SemiBossDB& data) {
  ProcessLoad(data.enemy);
  raidDontEnterDungeon.ProcessLoad(data.raidDontEnterDungeon);
}

}  // namespace game
