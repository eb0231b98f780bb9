#pragma once
// The families every creature species belongs to, each fixing its base
// class, its movement, its arrival check and its record: nest raiders
// patrol round their nest and hide in it, nest workers walk to the objects
// round it, a boss waits inside until its nest is hurt, roamers cross the
// map without a nest, endless raiders only march. A species names its nest
// class and record and departs from its family only where its own rules
// say so.
//
// At the first run a creature learns its nest, starts its check and its
// movement, and only then its base class (which may switch it off); every
// frame its base class steps before its movement.
#include <string>
#include <vector>

#include "engine/json/Record.h"
#include "game/Common/ISaveble.h"
#include "game/Enemies/EnemyMechanics.h"
#include "game/Enemies/EnemySemiBoss.h"
#include "game/Enemies/EnemyWithRaid.h"
#include "game/Enemies/MovementMechanics.h"
#include "game/Species/NestFamilies.h"

namespace game {

// The trigger a worker's arrival at its object sets.
inline constexpr char kPollinationTrigger[] = "Pollination";

// One roamer of its kind fewer at the level's spawner of that kind, when
// the level has one.
void CountRoamerDeath(Enemy& roamer);

template <class Base, class Movement, class Record, int kCheckType>
class CreatureFamily : public Base, public ISaveble {
 public:
  Movement movement;
  CheckPosition checkPosition{kCheckType};

  void Awake() override { this->BaseAwake(); }
  void Start() override {
    this->EarlyStart();
    checkPosition.enemy = this;
    checkPosition.BaseStart();
    movement.enemy = this;
    GiveMovementItsPlaces();
    movement.BaseStart();
    this->BaseStart();
  }
  void Update() override {
    this->BaseUpdate();
    movement.BaseUpdate();
  }
  void TimerUpdate() override { checkPosition.PositionCheck(); }

  std::string Save() override {
    Record r;
    r.enemy = Base::ProcessSave();
    if constexpr (requires(Record& x) { x.movement; }) r.movement = movement.ProcessSave();
    return eng::json::Write(r);
  }
  void Load(const std::string& file) override {
    const Record r = ReadSpeciesRecord<Record>(*this->gameObject(), file);
    Base::ProcessLoad(r.enemy);
    if constexpr (requires(Record& x) { x.movement; }) movement.ProcessLoad(r.movement);
  }

 protected:
  // The places a movement walks between, handed over before it starts.
  virtual void GiveMovementItsPlaces() {}
};

// A creature of a nest of class Nest, which it reaches through baseCache.
template <class Base, class Movement, class Record, class Nest>
class NestCreature : public CreatureFamily<Base, Movement, Record, 1> {
 public:
  eng::Ref<Nest> baseCache;

 protected:
  void TakeBaseCache() { baseCache = dynamic_cast<Nest*>(this->enemyBase.component()); }
};

// Raiders and workers: they hide in their nest, heal it while inside (or
// its boss once it is full) and come out to walk again or to defend it.
template <class Movement, class Record, class Nest>
class NestMember : public NestCreature<EnemyWithRaid, Movement, Record, Nest> {
 public:
  void SetBaseCache() override {
    if (!this->GetCanRaidsWithoutBase()) this->TakeBaseCache();
  }
  void ReturnToBaseReached() override {
    if (Nest* nest = this->baseCache.get()) nest->hiding.HideEnemy(this->gameObject());
  }
  void HideAction() override {
    Nest* nest = this->baseCache.get();
    if (!nest) return;
    // The hiding part has listed it already: one more figure shows at once.
    if constexpr (requires(Nest& n) { n.enemiesOnBase; }) nest->enemiesOnBase.UpdateEnemiesOnBase();
    if constexpr (requires(Nest& n) { n.baseBoss; })
      nest->AddHealthWithBoss(1, nest->baseBoss.boss.get());
    else
      nest->AddHealth(1, true);
  }
  void ShowAction(bool underRaid) override {
    this->movement.ShowAction(underRaid);
    // It has left the hiding list already: one figure fewer.
    if constexpr (requires(Nest& n) { n.enemiesOnBase; })
      if (Nest* nest = this->baseCache.get()) nest->enemiesOnBase.UpdateEnemiesOnBase();
  }
  void ShowEnemy(bool underRaid) override {
    if (Nest* nest = this->baseCache.get()) nest->hiding.ShowEnemy(this->gameObject(), underRaid);
  }
};

template <class Nest, class Record>
class NestRaider : public NestMember<PatrollingMovement, Record, Nest> {
 public:
  void MoveReached() override { this->movement.WaitAtTarget(); }
  void ResetEnemy() override { this->movement.ResetPatrolling(); }
  PatrollingMovement* GetPatrollingMovement() override { return &this->movement; }
};

template <class Nest, class Record>
class NestWorker : public NestMember<ObjectMovement, Record, Nest> {
 public:
  void MoveReached() override {
    this->movement.WaitAtObject();
    this->SetAnimation(kPollinationTrigger, true);
  }
  void ResetEnemy() override { this->movement.SetRandomTarget(); }

 protected:
  // A worker raiding without a nest has no objects and makes no trips.
  void GiveMovementItsPlaces() override {
    if (this->GetCanRaidsWithoutBase()) return;
    if (Nest* nest = this->baseCache.get()) this->movement.objectsList = nest->objectsAround.objectsList;
  }
};

template <class Nest, class Record>
class NestBoss : public NestCreature<EnemyBoss, PatrollingMovement, Record, Nest> {
 public:
  void SetBaseCache() override { this->TakeBaseCache(); }
  void MoveReached() override { this->movement.WaitAtTarget(); }
  void ReturnToBaseReached() override {
    if (Nest* nest = this->baseCache.get()) nest->baseBoss.HideBase();
  }
  // Runs once per return: she is switched off at once and checks nothing
  // while inside.
  void HideAction() override {
    if (Nest* nest = this->baseCache.get()) nest->RegenerateHealth(25);
  }
  void ShowAction(bool underRaid) override { this->movement.ShowAction(underRaid); }
  PatrollingMovement* GetPatrollingMovement() override { return &this->movement; }
};

// A semi-boss of a nest of class Nest: its raids stop at the anthill, it
// walks home to heal, and it never hides. One raiding without a nest (the
// endless mode) takes no nest link, so every hook that needs one skips.
template <class Nest, class Record>
class SemiBoss : public NestCreature<EnemySemiBoss, PatrollingMovement, Record, Nest> {
 public:
  void SetBaseCache() override {
    if (!this->GetCanRaidsWithoutBase()) this->TakeBaseCache();
  }
  void MoveReached() override { this->movement.WaitAtTarget(); }
  void ReturnToBaseReached() override {
    EnemySemiBoss::ReturnToBaseReached();
    this->movement.ResetPatrolling();
  }
  void ShowEnemy(bool) override {}
  bool EnterDungeonRaid() const override { return false; }
  PatrollingMovement* GetPatrollingMovement() override { return &this->movement; }

  std::string Save() override {
    Record r;
    static_cast<DB::SemiBossDB&>(r) = this->SemiBossSave(this->movement.ProcessSave());
    return eng::json::Write(r);
  }
  void Load(const std::string& file) override {
    const Record r = ReadSpeciesRecord<Record>(*this->gameObject(), file);
    this->SemiBossLoad(r);
    this->movement.ProcessLoad(r.movement);
  }
};

template <class Movement, class Record>
class Roamer : public CreatureFamily<EnemyWithoutBase, Movement, Record, -1> {
 public:
  void MoveReached() override { this->movement.Hide(); }
  void Death() override {
    EnemyWithoutBase::Death();
    if (!this->GetCanRaidsWithoutBase()) CountRoamerDeath(*this);
  }

 protected:
  void GiveMovementItsPlaces() override {
    this->movement.pointsList.clear();
    for (const eng::Vector3& p : this->pointsList) this->movement.pointsList.push_back({p.x, p.y});
  }
};

template <class Record, EnemyType kCountedAs>
class EndlessRaider : public CreatureFamily<EnemyWithoutBase, BaseMovement, Record, 1> {
 public:
  EnemyType GetMappedEnemyType() const override { return kCountedAs; }
};

}  // namespace game
