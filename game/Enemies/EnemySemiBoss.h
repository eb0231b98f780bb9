#pragma once
// The semi-boss: a raider that never goes underground. Its group marches it
// to the anthill, where it patrols until its time there is up or it has
// killed enough ants; then it walks its raid path home, where it heals its
// nest and itself. Its nest cannot be ruined while it lives.
#include "game/Enemies/EnemyBase.h"
#include "game/Enemies/EnemyMechanics.h"
#include "game/Enemies/EnemyWithRaid.h"
#include "game/Enemies/MechanicsRecords.h"
#include "game/Enemies/RaidRecords.h"

namespace game {

namespace DB {
// What every semi-boss species saves under its kind's name: the raider, the
// species' own patrol round its nest and the anthill patrol.
struct SemiBossDB {
  EnemyWithRaidDB enemy;
  PatrollingMovementDB movement;
  RaidDontEnterDungeonDB raidDontEnterDungeon;
  ANT_RECORD(SemiBossDB, enemy, movement, raidDontEnterDungeon)
};
}  // namespace DB

class EnemySemiBoss : public EnemyWithRaid {
 public:
  RaidDontEnterDungeon raidDontEnterDungeon;
  int healthRegeneration = 0;  // healed on coming home, nest and itself

  void BaseStart() override;
  void BaseUpdate() override;
  // Home: a nest at 0 health comes back with a quarter of its maximum, a
  // hurt one gains `healthRegeneration`; then the semi-boss heals as much.
  void ReturnToBaseReached() override;
  void RaidPatrollingReached() override { raidDontEnterDungeon.WaitAtTarget(); }
  void UpdateKillsCount() override { raidDontEnterDungeon.UpdateKillsCount(); }
  EnemyRank GetEnemyRank() const override { return EnemyRank::SemiBoss; }
  RaidDontEnterDungeon* GetRaidDontEnterDungeon() override { return &raidDontEnterDungeon; }

  // The species hands in its patrol's record and loads it back itself.
  DB::SemiBossDB SemiBossSave(const DB::PatrollingMovementDB& movement) const;
  void SemiBossLoad(const DB::SemiBossDB& data);
};

// A semi-boss's nest: its one enemy kind is the semi-boss, which the nest
// counts as alive while its population is above 0.
class EnemySemiBossBase : public EnemyBase {
 public:
  bool GetSemiBossAliveStatus() const override { return basePopulation > 0; }
};

}  // namespace game
