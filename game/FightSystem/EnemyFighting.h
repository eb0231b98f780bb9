#pragma once
// The enemy side of the melee model. Beside the shared behaviour it scales
// health and damage on the hard difficulty and in the endless mode, keeps a
// second list of the warrior ants it fights so that warriors can push
// ordinary ants out of its melee places (the queen is always let in), lets
// raiders ignore fights, forwards hits to the health bar, counts its kills
// and drops food, chitin, flutter food or further enemies when it dies.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/Common/ISaveble.h"
#include "game/FightSystem/BaseFighting.h"

namespace game {

class Enemy;
class AntFighting;

enum class DropType : int32_t { Food = 0, Chitin = 1, FlutterFood = 2, Enemy = 3 };

// One entry of what an enemy drops when it dies.
struct DropParameters {
  DropType type = DropType::Food;
  eng::Vector2Int count;  // x when x equals y, else a draw from x to y - 1
  float noiseForeground = 0;
  float noiseUnderground = 0;
  int foodProbability = 100;
  eng::ObjectTemplate foodPrefab;
  int chitinProbability = 0;
  eng::ObjectTemplate chitinPrefab;
  Link<IEnemyFoodDrop> foodDrop;
};

class EnemyFighting : public BaseFighting, public ISaveble {
 public:
  float difficultyCoff = 1.3f;
  float minHealthToFighting = 0.75f;
  std::vector<DropParameters> dropParameters;
  bool ignoreFighting = false;
  bool disableFighting = false;
  std::vector<Link<IFighting>> battleAntList;
  int kills = 0;
  Link<IStopStartFighting> stopStartInterface;
  eng::Ref<Enemy> enemy;
  bool loaded = false;
  int maxHealth = 0;
  Link<IHealseBar> healseBar;

  void Awake() override;
  void Start() override;
  void Update() override { UpdateTimers(); }
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void OnTriggerExit2D(eng::Collider2D* other) override;

  void InitEnemy();
  void Regeneration(int value);
  void SetupForEndlessMode(float foodChanceCoefficient, float chitinChanceCoefficient);
  void DropFood();
  void StartFightingIfIgnore();

  // --- the model ---
  void UnitUpdate() override;
  void SetStanlock(float time) override;
  void AnimationDeath() override;
  bool Damage(int damage, eng::Color color, bool crit) override;
  void SetDamageCasual(IFighting* fighting, int damage) override;
  void SetDamageCritical(IFighting* fighting, int damage) override;
  void DealingDamageCritical() override;
  void DealingDamage() override;
  void StartFighting() override;
  void StopFighting() override;
  void Death() override;
  using BaseFighting::AddToList;
  using BaseFighting::CheckAvailablePlaces;
  using BaseFighting::RemoveFromList;
  using BaseFighting::SetStanlock;

  // --- typed places for ants ---
  virtual void StartFightingWithQueen();
  virtual bool CheckAvailablePlaces(AntFightingType type) const;
  virtual void AddToList(IFighting* obj, AntFightingType type);
  virtual void RemoveFromList(IFighting* obj, AntFightingType type);
  void RemoveNotFightingAnt();
  void FlipToAnt();
  void CheckIgnoreFighting();

  // --- saving ---
  std::string Save() override;
  void Load(const std::string& file) override;

 protected:
  // Whether the level is on the hard difficulty, and in the endless mode.
  bool HardLevel() const;
  bool EndlessLevel() const;
  void StartSteps();
  bool InBattleList(const IFighting* obj) const;
  // The scattered place of one dropped item, its depth at its y.
  eng::Vector3 DropPosition(const DropParameters& p) const;
  int DrawCount(const DropParameters& p) const;
  void SpawnItems(const DropParameters& p, const eng::ObjectTemplate& item);
  void LinkEffectToSprite();
  // Whether the first run scales health and damage by the difficulty.
  virtual bool ScalesOnFirstRun() const { return true; }
  bool started_ = false;  // the first run happened
};

}  // namespace game

namespace game {

// A snail: a shell that blocks normal hits, on a timer, while it fights.
class SnailFighting : public EnemyFighting {
 public:
  bool inShell = false;
  eng::Vector2Int shellTime;         // seconds inside, both ends drawn
  eng::Vector2Int withoutShellTime;  // seconds outside
  float shellTimeLeft = 0;

  void Start() override;
  void UnitUpdate() override;
  bool Damage(int damage, eng::Color color, bool crit) override;
  void StopFighting() override;
  bool ScalesOnFirstRun() const override { return false; }
  void CheckShell();
  void SetShell(bool value);
  // A restored snail goes on with its saved time to the next switch
  // instead of drawing a fresh one when it first runs.
  void RestoreShellTimeLeft(float seconds);

 private:
  bool shellRestored_ = false;
};

// An enemy fighter with a shorter start-up: no scaling, no health bar set-up.
class StunlockReductionEnemyFighting : public EnemyFighting {
 public:
  void Start() override { InitEnemy(); }
};

}  // namespace game
