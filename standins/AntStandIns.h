#pragma once
// Plain stand-ins for what the ants reach before it exists: the fighting
// component, the card stats and perks, the counters panel, the play
// statistics and end screens, the floating numbers, the ant templates and
// the hatching of the start colony's builder eggs. Each keeps only what the
// builders' behaviour reads back; the later issues replace them.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/json/Record.h"
#include "game/Common/ISaveble.h"
#include "game/Common/IAntServices.h"
#include "standins/ServiceStandIns.h"
#include "game/Common/CellIndex.h"

namespace game {

class BuilderBase;
class CellManager;
class ManagerReqest;

// The fighting component of an ant: health and the switch of the ant's other
// behaviours. With no death animation to wait for, a fighter whose health
// runs out dies at once: its owner's Death, then its object goes.
class AntFightingStandIn : public eng::MonoBehaviour, public IAntFighting, public ISaveble {
 public:
  struct Record {
    int health = 0;
    int maxHealth = 0;
    int casualDamage = 0;
    int criticalChance = 0;
    float attackCooldown = 0;
    float reloadTime = 0;
    int kills = 0;
    float stanTime = 0;
    ANT_RECORD(Record, health, maxHealth, casualDamage, criticalChance, attackCooldown, reloadTime, kills, stanTime)
  };
  Record state;

  int Health() const override { return state.health; }
  void SetHealth(int health) override { state.health = health; }
  void SetMaxHealth(int health) override { state.maxHealth = health; }
  void SetCasualDamage(int damage) override { state.casualDamage = damage; }
  int AbilitieChance() const override { return state.criticalChance; }
  void SetAbilitieChance(int chance) override { state.criticalChance = chance; }
  void EnableOtherScripts(bool enable) override;
  // A hit; at zero health the owner dies.
  void Damage(int amount);
  void Die();

  std::string Save() override { return eng::json::Write(state); }
  void Load(const std::string& text) override;

 private:
  bool dying_ = false;
};

// The builder card's stats from the ant tuning, and the builder perks the
// level's perk slots hold (none until the level has its `UsePerk`).
class AntStatsStandIn : public eng::MonoBehaviour, public IAntStats {
 public:
  eng::Ref<ManagerReqest> hub;  // whose perk slots count
  BuilderStats PerkBuilder() const override;
};

// Counts per kind and in all; hands the total to the grid manager's
// route-end factors on every change, as the counters panel does.
class AntCountersStandIn : public eng::MonoBehaviour, public IAntCounters {
 public:
  std::array<int, 14> counts{};
  int total = 0;
  eng::Ref<ManagerReqest> hub;  // whose grid manager takes the total

  void UpdateAntCount(AntSubType kind, int delta) override;
  int ReturnAntCountIfSubType(AntSubType kind) const override;
};

class AntStatisticsStandIn : public eng::MonoBehaviour, public IAntStatistics {
 public:
  std::array<int, 14> antCreated{}, antDeath{};
  int totalAntCreated = 0, totalAntKilled = 0, totalFood = 0, totalChitin = 0;

  void AntCreated(AntSubType kind) override;
  void AntDeath(AntSubType kind) override;
  void AddTotalFood(int amount) override { totalFood += amount; }
  void AddTotalChitin(int amount) override { totalChitin += amount; }
};

class GameDataStandIn : public eng::MonoBehaviour, public IGameData {
 public:
  int defeats = 0;
  bool lastDeathQueen = false;

  void Defeat(bool deathQueen) override;
};

// Floating numbers, kept as data (the last few shown).
class FloatingNumbersStandIn : public eng::MonoBehaviour, public IFloatingNumbers {
 public:
  struct Shown {
    eng::Vector3 position;
    int value = 0;
    UIType kind = UIType::attackUI;
    IconType icon = IconType::Default;
    bool positive = true;
  };
  std::vector<Shown> shown;
  std::size_t keep = 64;

  void AddNumber(eng::Vector3 position, int value, UIType kind, IconType icon, bool isPositive) override;
  void AddNumber(eng::Vector3 position, int value, UIType kind, bool isPositive) override;
};

// An ant template as an object: the egg queue and the carried egg hold these.
class AntTemplateHolder : public eng::MonoBehaviour {
 public:
  AntSubType kind = AntSubType::Default;
  eng::ObjectTemplate build;
};

// Templates of the ants that exist so far (builders).
class AntTemplatesStandIn : public eng::MonoBehaviour, public IAntTemplates {
 public:
  eng::Ref<eng::GameObject> FindAntIfType(AntSubType kind) override;
  AntSubType KindOf(const eng::GameObject* antTemplate) const override;
  // The ant the template builds; empty when there is none.
  static eng::ObjectTemplate BuildOf(const eng::GameObject* antTemplate);

 private:
  std::vector<eng::Ref<eng::GameObject>> holders_;
};

// An egg of the start colony lying in a queen room: it hatches after a
// random whole number of seconds. Builder eggs hatch into builders.
class StartEggStandIn : public eng::MonoBehaviour, public ISceneEgg {
 public:
  AntSubType kind = AntSubType::Builder;
  CellIndex cell;
  float timer = 0;
  eng::Ref<ManagerReqest> hub;  // the hatched ant's

  bool Laid() const override { return true; }
  AntSubType HatchKind() const override { return kind; }
  void Update() override;
  // The ant of the kind out of the egg, at the egg; null for kinds that
  // cannot hatch yet.
  BuilderBase* Hatch();
};

// The order queue with the start eggs: the hub's queue stand-in, whose
// start purchase also lays the builder eggs into the queen rooms and whose
// direct purchase places a grown builder.
class OrderQueueWithEggsStandIn : public ShopQueueStandIn, public IEggQueueView {
 public:
  int eggsPerRoom = 2;
  int takenEggs = 0;
  eng::Ref<ManagerReqest> hub;  // whose queen rooms take the eggs

  void BuyAntStart(int count, AntSubType kind) override;
  void buyAntDunge(AntSubType kind) override;
  void TakeEggs() override { ++takenEggs; }
  // Lays one egg of the kind in the first queen room with a free place.
  StartEggStandIn* LayStartEgg(AntSubType kind);
};

// Eggs of the start-egg stand-in lying at a queen-room cell, and one laid
// there (null when its places are taken).
int StartEggsAt(const ManagerReqest& hub, CellIndex cell);
StartEggStandIn* LayStartEggAt(ManagerReqest& hub, CellIndex cell, AntSubType kind, int places);

// The queen's manager: a builder's food pays into the order queue, each
// paid ant's template joins the hub's egg queue, and builders are asked for
// food while ants wait and a queen room has a free egg place.
class QueenManagerStandIn : public eng::MonoBehaviour, public IManagerQueen {
 public:
  eng::Ref<ManagerReqest> hub;
  bool AddEat(int food) override;
  void CreateEggs() override {}
  eng::Vector3 QueenPosition() const override;
  void CreateNewAnt(AntSubType kind) override;
  void CheckReqest() override;
  // A queen room has a free egg place.
  bool CheckPlaces() const;
};

// The worker-priority panel's starting weights, from the ant tuning.
class WorkerPrioretyStandIn : public eng::MonoBehaviour {
 public:
  eng::Ref<CellManager> cellManager;  // the level whose weights it sets
  void Awake() override;
  void ApplyTuning();
};

// The builder's template with the fighting stand-in as its fighting component.
eng::ObjectTemplate BuilderWithFightingStandIn();

}  // namespace game
