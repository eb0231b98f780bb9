#pragma once
// The colony's foragers: loaders (`Loader`, `Hermit`) carry food home from
// the surface; scouts (`Adventurer`, `Seeker`, `Cartographer`) roam farther,
// carry a bite home and pass roads to food on to the loaders they meet. They
// walk the surface, bite food they touch, carry it along the food's path home
// to the nest entrance, go down into a food stock with a delivery
// reservation and come back up along their road. `ForagerBase` is what the
// two share: the per-state handlers and the contacts, each caste's
// differences in its own overrides.
#include <string>

#include "game/AntScripts/AntWithFood.h"
#include "game/AntScripts/ForagerRecords.h"
#include "game/AntScripts/ForagerTuning.h"
#include "game/Common/IAntServices.h"
#include "game/Common/IFood.h"
#include "game/Common/IHatchling.h"

namespace game {

class ForagerBase : public AntWithFood,
                    public ITriggerAnt,
                    public IHatchling,
                    public IDeath,
                    public IStopStartFighting {
 public:
  int maxCellForAntInDunge = 4;
  eng::Ref<eng::GameObject> foodInThisTime;  // the food being bitten; not saved

  void ApplyTemplate(const ForagerTemplateTuning& t);

  // A new ant: links, statistics, patrol, card stats.
  virtual void InitOnStart();
  // Its card's stats again, keeping its share of health.
  virtual void ReapplyCardStats() { ApplyStats(CardStats(), false); }
  // Out of its egg in a queen room: it starts, then heads for the exit.
  void Hatched() override;
  void Start() override { StartBase(); }
  void Update() override { UpdateBase(); }
  virtual void StartBase();
  virtual void UpdateBase();
  void CheckBranch(Branch s);
  virtual void BiteFood() = 0;

  // --- contacts ---
  void TriggerFood(eng::GameObject* food) override;
  void TriggerHome() override;
  void TriggerLoader(eng::GameObject* other) override;
  void TriggerScout(eng::GameObject*) override {}
  void TriggerDefender(eng::GameObject*) override {}
  void TriggerBase(eng::GameObject*) override {}
  void TriggerChitin(eng::GameObject* chitin) override { AntWithFood::TriggerChitin(chitin); }
  void TriggerQueen() override {}

  void GetAnimationIfState() override;
  void Death() override;
  void StopFighting() override { AntWithFood::StopFighting(); }
  void StartFighting() override { AntWithFood::StartFighting(); }
  void FindTask() override { AntWithFood::FindTask(); }

  // Hands this ant's road to the taker: its pointNom one nearer the food end.
  void GiveRoad(ForagerBase& taker);

 protected:
  // The card stats; `initial` for a new or loaded ant (full health), else a
  // re-application that keeps the ant's share of health.
  void ApplyStats(const ForagerStats& s, bool initial);
  virtual ForagerStats CardStats() const = 0;
  // The bite itself, with the bonus units: statistics, perk progress, number.
  void TakeBite(int bonus);
  // The nest's exit reached (state 8): the caste's way back onto the surface.
  virtual void ExitReached();
  virtual void StopForInformationDone();
  virtual void TransmitDone() { stopToTransmitInformation(); }
  virtual void DelayForTakingFoodDone();
  virtual void HomeEmptyHanded();
  void TakeFoodOnSurface(eng::GameObject* food, bool setTimerUnderground);
  void LeaveTunnels();
  void SaveForager(DB::AntWithFoodBD& r) const;
  // Links, card stats, then the ant's and the carrier's saved parts.
  void LoadForager(const DB::AntWithFoodBD& r);
};

class LoaderBase : public ForagerBase {
 public:
  static constexpr float kBoostSeconds = 120;
  static constexpr int kBeginnerBites = 6;
  float boostTimer = 0;
  bool boost = false;
  int ferstTenFood = 0;

  void InitOnStart() override;
  // A loader in its hatching boost keeps the boost's extra bite and speed.
  void ReapplyCardStats() override;
  void StartBase() override;
  void UpdateBase() override;
  void BiteFood() override;
  std::string Save() override;
  void Load(const std::string& text) override;

 protected:
  ForagerStats CardStats() const override;
  // The bonus a hermit adds for drops; 0 for a loader.
  virtual int DropBonus(const IFood&) const { return 0; }
};

class Loader : public LoaderBase {
 public:
  std::string SAVEKEY() const override { return "Loader"; }
};

class Hermit : public LoaderBase {
 public:
  std::string SAVEKEY() const override { return "Hermit"; }

 protected:
  int DropBonus(const IFood& food) const override { return food.IsBuildingDrop() ? foodDamage : 0; }
};

class ScoutBase : public ForagerBase {
 public:
  bool goBackToFood = false;
  int maxFoodCarringRepeat = 3;
  int foodCarringCounter = 0;

  virtual void EnemyEnter(eng::GameObject* /*enemy*/) {}
  void TriggerFood(eng::GameObject* food) override;
  void TriggerHome() override;
  void TriggerLoader(eng::GameObject* loader) override;
  virtual bool CheckDropFoodSurface();
  void BiteFood() override;
  std::string Save() override;
  void Load(const std::string& text) override;

 protected:
  ForagerStats CardStats() const override;
  void ExitReached() override;
  void StopForInformationDone() override;
  void TransmitDone() override;
  void DelayForTakingFoodDone() override;
  // Turns away from an enemy while walking the surface.
  void Flee(eng::GameObject* enemy);
};

class Adventurer : public ScoutBase {
 public:
  std::string SAVEKEY() const override { return "Adventurer"; }
};

class Seeker : public ScoutBase {
 public:
  std::string SAVEKEY() const override { return "Seeker"; }
  void EnemyEnter(eng::GameObject* enemy) override { Flee(enemy); }
};

class Cartographer : public ScoutBase {
 public:
  eng::Vector2 foodPosition;
  bool actualFood = false;
  int randomPathPointDistance = 2;
  float randomPathNoisePositinPoint = 0.2f;

  std::string SAVEKEY() const override { return "Cartographer"; }
  void EnemyEnter(eng::GameObject* enemy) override { Flee(enemy); }
  void TriggerChitin(eng::GameObject*) override {}
  bool CheckDropFoodSurface() override { return false; }
  void TriggerFood(eng::GameObject* food) override;
  void sawFood(eng::Vector3 point) override;
  void TriggerHome() override;
  void TriggerLoader(eng::GameObject* loader) override;
};

}  // namespace game
