#pragma once
// The raiders: enemies their nest drafts into raid groups, which gather
// round the nest, march along the nest's raid path and then enter the
// tunnels at the entrance (or, for those that stay above ground, patrol the
// anthill); raiders without a nest walk a raid path of their own. Also the
// nest's boss, hidden in its nest until let out, the raider without a nest
// that can lie under a snowdrift, and the trigger relay that reports ants.
#include <optional>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "game/Common/INestServices.h"
#include "game/Common/IRaidWalker.h"
#include "game/Common/IDropLootbox.h"
#include "game/Enemies/EnemyWithUndergroundMovement.h"

namespace game {

class EnemyBase;
struct RaidGroup;

class EnemyWithRaid : public EnemyWithUndergroundMovement, public IEnemyRaider, public IRaidWalker {
 public:
  bool raidAllowed = false;  // the template's `canRaid`
  float raidMoveNoise = 0.4f;
  float raidGroupRadius = 1.5f;
  int ignoreFightingChance = 50;
  std::vector<eng::Ref<eng::Collider2D>> collidersList;
  bool canRaidsWithoutBase = false;
  bool fightingScriptTimeBaseLeaveEnabled = false;
  float fightingScriptTimeBaseLeave = 2;
  int raidPointIdx = 0;
  int raidGroupIndex = 0;
  float fightingScriptBaseLeaveTimeLeft = 0;
  bool fightingScriptTimerBaseLeave = false;
  bool fightingScriptTimer = false;
  float fightingScriptTimeLeft = 0;
  bool raidPatrolling = false;
  std::optional<DB::EndlessDataDB> endlessData;
  std::vector<eng::Vector2> raidPointsList;  // own path of a raider without a nest

  // --- hooks ---
  void BaseStart() override;
  void BaseUpdate() override;
  void DisableFightingScriptOnLeave() override;
  void RaidAnthillReached() override;
  void Death() override;
  bool GetCanRaidsWithoutBase() const override { return canRaidsWithoutBase; }
  void AddKilledEnemy() override;
  void OnDestroy() override;
  virtual EnemyType GetMappedEnemyType() const { return EnemyType::Default; }

  // --- IEnemyRaider ---
  bool canRaid() const override { return raidAllowed; }
  bool IsRaiding() const override { return isRaiding; }
  bool IsSemiBoss() const override { return GetEnemyRank() == EnemyRank::SemiBoss; }
  int RaiderIndex() const override { return index; }
  void GroupBeforeRaid() override;
  void ShowEnemy(bool underRaid) override { Enemy::ShowEnemy(underRaid); }
  void SetIgnoreFighting() override;
  void SetRaidGroup(int index) override { raidGroupIndex = index; }
  void SendOnRaid(eng::Vector2 target) override;

  // --- IRaidWalker ---
  const std::vector<eng::Vector2>& RaidPoints() const override;
  int RaidPointIdx() const override { return raidPointIdx; }
  void SetRaidPointIdx(int idx) override { raidPointIdx = idx; }
  int RaidGroupIndex() const override { return raidGroupIndex; }
  void ClearRaidGroup() override { raidGroupIndex = 0; }
  float RaidGroupRadius() const override { return raidGroupRadius; }
  bool EnterDungeonRaid() const override { return true; }

  // --- operations ---
  void SetNoiseTarget(eng::Vector2 point);
  void EnterInDungeon();
  // Off along the raid path from its current point.
  void StartRaid();
  // The nest's group this raider marches with; null when none.
  RaidGroup* FindRaidGroup() const;
  EnemyBase* Nest() const;

  DB::EnemyWithRaidDB ProcessSave() const;
  // Copies the raid fields (the raid point clamped into the path); a raider
  // saved underground rejoins the grid's list whatever its state.
  void ProcessLoad(const DB::EnemyWithRaidDB& data);

 private:
  void FightingPauses();
  void FightScriptDisable();
  void LeaveRaidGroup();
};

// A roamer or a raider without a nest; it may lie under a snowdrift.
class EnemyWithoutBase : public EnemyWithRaid, public IDropLootbox {
 public:
  std::vector<eng::Vector3> pointsList;  // roaming points from its generator

  void SetBaseCache() override {}
  void Deactivate() final;
  void Activate() final;
};

// A nest's boss: hidden in its nest until the nest's boss part lets it out.
class EnemyBoss : public Enemy {
 public:
  void BaseStart() override;
  EnemyRank GetEnemyRank() const override { return EnemyRank::Boss; }
  bool InBase() const { return !gameObject()->activeSelf(); }
};

// On a child of an enemy: ants entering and leaving its area.
class EnemyOverrideTrigger : public eng::MonoBehaviour {
 public:
  Link<IEnemyTrigger> enemyTrigger;

  void Awake() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void OnTriggerExit2D(eng::Collider2D* other) override;
};

}  // namespace game
