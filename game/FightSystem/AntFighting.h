#pragma once
// The ant side of the melee model: binds a fight to the ant's behaviour
// (IStopStartFighting), opens fights on contact with enemy fighters, turns
// the ant to its first opponent, and saves the fighting state. The seven
// caste classes differ only around a hit or a kill.
#include <string>

#include "game/Common/IAntServices.h"
#include "game/Common/ILevelSaveNeighbours.h"
#include "game/Common/ISaveble.h"
#include "game/FightSystem/BaseFighting.h"

namespace game {

class Ant;
class EnemyFighting;
struct AntFightingValues;

class AntFighting : public BaseFighting, public IAntFighting, public ISaveble {
 public:
  Link<IStopStartFighting> stopStartInterface;
  eng::Ref<Ant> oldAnt;   // the ant in the older scheme
  Link<IAntFacing> ant;   // the ant in the newer scheme, when oldAnt is absent
  AntFightingType antFightingType = AntFightingType::Normal;

  void Start() override { InitAnt(); }
  void Update() override { UpdateTimers(); }
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void OnTriggerExit2D(eng::Collider2D* other) override;

  void InitAnt();

  // --- the model ---
  void UnitUpdate() override;
  bool Damage(int damage, eng::Color color, bool crit) override;
  bool UpdateList() override;
  void StartFighting() override;
  void StopFighting() override;
  void Death() override;
  virtual void Rotation(IFighting* enemy);
  void AnimatorSet(const std::string& trigger) { AnimatorTrigger(trigger); }

  // --- what the ant's stats write (IAntFighting) ---
  int Health() const override { return health; }
  void SetHealth(int value) override { health = value; }
  // An ant's full health is its behaviour's; the fighter keeps none.
  void SetMaxHealth(int) override {}
  void SetCasualDamage(int damage) override { casualDamage = damage; }
  int AbilitieChance() const override { return abilitieChance; }
  void SetAbilitieChance(int chance) override { abilitieChance = chance; }
  void EnableOtherScripts(bool enable) override { BaseFighting::EnableOtherScripts(enable); }

  // --- saving ---
  std::string Save() override;
  void Load(const std::string& file) override;

 protected:
  // A kill advances these perks while they are locked.
  static void CountKill(PerkEnum perk);
};

// The caste values the cards do not set, from the ant tuning.
void ApplyFightingValues(AntFighting& f, const AntFightingValues& v);

class FightingDefender : public AntFighting {
 public:
  void SetDamageCasual(IFighting* fighting, int damage) override;
  void SetDamageCritical(IFighting* fighting, int damage) override;
};

class FightingDefenderDefender : public FightingDefender {};

class FightingLoader : public AntFighting {
 public:
  void SetDamageCasual(IFighting* fighting, int damage) override;
  void SetDamageCritical(IFighting* fighting, int damage) override;
};

class FightingScout : public AntFighting {
 public:
  void SetDamageCasual(IFighting* fighting, int damage) override;
  void SetDamageCritical(IFighting* fighting, int damage) override;
};

class FightingQueen : public AntFighting, public IQueenFighting {
 public:
  Link<IQueenRecovery> queen;  // the queen's main component; found on the unit when unset

  // Giving up the level: she dies for good, no animation, and her death
  // ends the level.
  void PermanentDeath() override { BaseFighting::PermanentDeath(); }
  void Start() override;
  bool Damage(int damage, eng::Color color, bool crit) override;
  // The queen never turns.
  void Rotation(IFighting*) override {}
};

class FightingWarrior : public AntFighting {
 public:
  bool Damage(int damage, eng::Color color, bool crit) override;
};

class FightingWorker : public AntFighting {};

}  // namespace game
