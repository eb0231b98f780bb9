#pragma once
// The melee model every ant and every enemy fights through. A fighter keeps
// its unit's health and attack values, the opponents it is locked in combat
// with, an attack reload and a stun timer. Contacts put two fighters in each
// other's lists; while fighting, the unit's other scripts are off and its
// per-frame step only starts numbered hit animations ("Hit_k",
// "CriticalHit_k"); an event inside the clip deals the damage by the unit's
// pattern. At zero health the unit leaves its opponents' lists and plays its
// death animation, whose last event removes it.
//
// Lists change re-entrantly (a target that dies removes itself from the
// attacker's list during the hit, the last removal can stop the attacker's
// fight), so every pattern reads the list again after each hit.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/json/Record.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "game/Common/IFightServices.h"
#include "game/Common/IFighting.h"
#include "game/Common/Link.h"
#include "game/FightSystem/FightingRecords.h"

namespace game {

class ManagerReqest;
class SFXManager;

class BaseFighting : public eng::MonoBehaviour, public IFighting {
 public:
  // --- values (the unit's template; an ant's are then written from its card) ---
  int health = 0;
  float reloadTime = 0;  // counts down only while positive
  AttackType attackType = AttackType::Directed;
  float attackCooldown = 0;
  int casualDamage = 0;
  int countHit = 1;
  AttackType abilityAttackType = AttackType::Directed;
  int abilitieChance = 0;  // percent, against a draw 0..99
  float abilityAttackCooldown = 0;
  std::vector<FightingAbility> abilityAttackDamageType;
  int countCriticalHit = 0;  // 0: never critical
  int maxEnemyInFighting = 0;
  eng::Color casualDamageColor{246 / 255.f, 21 / 255.f, 26 / 255.f, 1};
  bool isBigMob = false;
  float stunlockCoefficient = 1;
  float radiusDirectedSplash = 0.25f;
  int targetMaxCountDirectedSplash = 0;
  eng::Ref<eng::GameObject> father;  // the unit's root: its scripts go off in a fight, it goes at death
  eng::Ref<eng::Animator> animator;
  eng::Ref<SFXManager> sfxManager;
  Link<IFightEffects> pool;
  eng::Ref<eng::Collider2D> colliderBody;
  eng::Ref<eng::CircleCollider2D> CircleUICollider;
  eng::Ref<eng::Transform> effectParent;
  Link<IEffectsGUI> effectsObject;
  std::vector<Link<IFighting>> enemies;
  bool isFighting = false;
  float stanTime = 0;
  // The hub whose pool and sound the fighter takes; given by whoever creates the unit.
  eng::Ref<ManagerReqest> hub;

  // --- IFighting ---
  eng::GameObject* FighterObject() const override { return gameObject(); }
  bool Damage(int damage, eng::Color color, bool crit) override;
  void StartFighting() override;
  void AnimationDeath() override;
  void RemoveFromList(IFighting* obj) override;
  void AddToList(IFighting* obj) override;
  bool CheckAvailablePlaces() const override;
  void SetStanlock(float time) override;

  // --- the model's own steps ---
  virtual void UnitUpdate() = 0;
  virtual bool UpdateList();
  virtual void SetDamageCasual(IFighting* fighting, int damage);
  virtual void SetDamageCritical(IFighting* fighting, int damage);
  virtual void SetStanlock(IFighting* fighting, int seconds);
  virtual void DealingDamageCritical();
  virtual void DealingDamage();
  virtual void Death() = 0;

  void Init();
  // The per-frame step: the stun, else the unit's own step.
  void UpdateTimers();
  // Starts one attack animation; the clip's event deals the damage.
  void SetAttack();
  using DamageCallback = void (BaseFighting::*)(IFighting*, int);
  void DealingDamageDirected(DamageCallback hit, int damage);
  void DealingDamageDubleDirected(DamageCallback hit, int damage);
  void DealingDamageSplash(DamageCallback hit, int damage);
  void DealingDamageDirectedSplash(DamageCallback hit, int damage);
  void SpawnDamageUI(int damage, eng::Color color, bool crit);
  // Every script of the unit but its fighters, its body and its animation.
  void EnableOtherScripts(bool isEnable);
  // Removal without animation (a surrendered queen, a swallowed unit).
  void PermanentDeath();
  void SetReloadTime(float value) { reloadTime = value; }
  float GetReloadTime() const { return reloadTime; }
  void SaveBaseFighting(DB::BaseFightingBD& data) const;
  void LoadBaseFighting(const DB::BaseFightingBD& data);
  void LoadInStunLock();

  bool InList(const IFighting* obj) const;
  // Health reached 0: the death sequence has begun.
  bool dying() const { return dying_; }

 protected:
  // The operations the animation events call by name on this object.
  void RegisterEventOperations();
  void AnimatorTrigger(const std::string& name);
  void AnimatorTrigger(int id);
  void ReleaseEffect();
  // The shared part of taking a hit: "Damaged", health, the number.
  void TakeHit(int damage, eng::Color color, bool crit);
  // At 0 or below: leave every opponent's list, then the unit's death.
  bool DieIfOutOfHealth();
  // Runs Death() the first time only.
  void DeathOnce();
  void RemoveAt(std::size_t i) { enemies.erase(enemies.begin() + static_cast<std::ptrdiff_t>(i)); }
  static Link<IFighting> LinkOf(IFighting* obj);
  eng::Vector2 PositionOf(std::size_t i) const;
  void Hit(DamageCallback hit, std::size_t i, int damage);

  bool dying_ = false;
  bool initialised_ = false;

 private:
  int HitTrigger(const char* prefix, std::vector<int>& cache, int count, int k);
  std::vector<int> hitHashes_, criticalHashes_;
};

// Sits on an animated child whose animation events cannot reach the fighter
// directly and forwards them.
class AnimationEventTransmitter : public eng::MonoBehaviour {
 public:
  eng::Ref<BaseFighting> fightingScript;

  void Awake() override;
  void Attack();
  void AttackCritical();
  void OnDeathAnimationEnd();
};

}  // namespace game
