#pragma once
// The base of every enemy insect: its behaviour state (`Action`), its
// destination, its nest, a repeating update timer, the ant-chasing part and
// its save record. It moves nothing itself: movement parts walk it to
// `target` by `action`, and the position check calls the "reached" hooks.
// Hooks a species must override log "<hook> not implemented" here.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "game/Common/EnemyEnums.h"
#include "game/Common/EnemyKinds.h"
#include "game/Common/IAntServices.h"
#include "game/Common/IFightServices.h"
#include "game/Common/Link.h"
#include "game/FightSystem/FightingRecords.h"

namespace game {

class AntFighting;
class CellManager;
class Enemy;
class EnemyFighting;
class ManagerReqest;
// Parts of the enemy mechanics, built with them.
class RaidDontEnterDungeon;
class PatrollingMovement;

// An enemy's chase of an ant it meets on the surface: while ants touch its
// trigger it follows the first one with a free fighting place for
// `harassmentTime` seconds, then the next, and at last resumes what it did.
struct Harassment {
  eng::Ref<Enemy> enemy;
  int harassmentTime = 3;
  float harassmentTimeLeft = 0;
  Action actionBeforeHarassment = Action::Default;
  eng::Vector2 targetBeforeHarassment;
  std::vector<eng::Ref<AntFighting>> antsList;

  void AntEnter(eng::Transform* ant);
  void AntExit(eng::Transform* ant, bool force);
  void HarassmentTimer();
  DB::HarassmentDB ProcessSave() const;
  void ProcessLoad(const DB::HarassmentDB& data);

 private:
  void CheckHarassment();
  void StopHarassment();
};

// Ant contacts handed on by the enemy's trigger relay.
class IEnemyTrigger {
 public:
  virtual ~IEnemyTrigger() = default;
  virtual void OverrideTrigger(eng::Transform* ant) = 0;
  virtual void OverrideTriggerExit(eng::Transform* ant) = 0;
};

class Enemy : public eng::MonoBehaviour, public IEnemyTrigger, public IDeath, public IStopStartFighting {
 public:
  EnemyType enemyType = EnemyType::Default;
  eng::Ref<eng::SpriteRenderer> spriteRenderer;
  eng::Ref<eng::Animator> animator;
  eng::Ref<EnemyFighting> fightingScript;
  float speed = 0;
  float updateTime = 1;
  float defaultRange = 0.1f;
  Harassment harassment;
  Action action = Action::Default;
  eng::Vector2 target;
  bool isRaiding = false;
  bool inDungeon = false;
  float updateTimeLeft = 0;
  Link<IEnemyNest> enemyBase;
  eng::Ref<CellManager> cellManager;  // given by whoever creates the enemy
  eng::Ref<eng::Transform> antPos;
  int antPosIndex = 0;
  int index = 0;
  Link<IEnemyNest> newBase;
  bool loaded = false;
  bool isActive = true;
  bool death = false;
  bool raidVisible = false;
  std::vector<std::function<void()>> deathActions;

  // --- hooks ---
  virtual void HideAction();
  virtual void ShowAction(bool underRaid);
  virtual void ShowEnemy(bool underRaid);
  virtual void TimerUpdate();
  virtual void BaseStart();
  virtual void BaseAwake();
  virtual void BaseUpdate();
  virtual void SetBaseCache() = 0;
  virtual void DisableFightingScriptOnLeave() {}
  virtual void AttackDungeonCell() {}
  virtual void MoveInDungeon() {}
  // The anthill patrol of a semi-boss that raids without entering the grid.
  virtual RaidDontEnterDungeon* GetRaidDontEnterDungeon();
  virtual void MoveReached();
  virtual void ReturnToBaseReached();
  virtual void ResetEnemy();
  virtual void RaidAnthillReached() {}
  virtual void RaidPatrollingReached() {}
  virtual game::PatrollingMovement* GetPatrollingMovement() { return nullptr; }
  virtual void WaitingForThePathReached();
  virtual void UpdateKillsCount() {}
  virtual EnemyRank GetEnemyRank() const { return EnemyRank::Default; }
  void Death() override;
  virtual bool GetCanRaidsWithoutBase() const { return false; }
  virtual void AddKilledEnemy();

  // --- IEnemyTrigger, IStopStartFighting ---
  void OverrideTrigger(eng::Transform* ant) final;
  void OverrideTriggerExit(eng::Transform* ant) final;
  void StopFighting() final;
  void StartFighting() final;

  // --- operations ---
  void UpdateTimer();
  void SetupIndex();
  void EarlyStart() { SetBaseCache(); }
  void SetAction(Action value);
  void SetTarget(eng::Vector2 value) { target = value; }
  void SetAntInRaidTarget();
  void ReturnToBase();
  // A gathering raider reached its point: the next one near the nest.
  void BeforeRaidReached() { SetBeforeRaidTarget(); }
  void SetBeforeRaidTarget();
  // A raid point on a semi-boss's way home reached (beside its anthill patrol).
  void ReturnToBaseFromRaidReached();
  void SetAnimation(const std::string& name, bool value);
  void ResetAnimations();
  void AddHealth(int value, bool withBoss);
  void NewBaseReached();
  void Relocate(IEnemyNest* newEnemyBase);
  bool CompareRange(eng::Vector2 vector1, eng::Vector2 vector2, float range) const;
  void DebugGizmos() {}
  void AddKilledEnemy(EnemyType value);
  DB::EnemyDB ProcessSave() const;
  void ProcessLoad(const DB::EnemyDB& data);

  ManagerReqest* Hub() const;
  IEnemyRegistry* Registry() const;
};

}  // namespace game
