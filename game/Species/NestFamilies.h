#pragma once
// The families every nest species belongs to. A hiding nest keeps the
// creatures that walked home inside for a while, breeds through its spawn
// part and draws itself by its health; a boss nest also hides its boss
// until it is badly hurt. A species names its spawn part and record, adds
// the optional parts it carries (figures of the hidden creatures, a ring of
// objects) through the small wrappers below, and departs from the family
// only where its own rules say so.
#include <string>
#include <vector>

#include "engine/json/Record.h"
#include "game/Common/ISaveble.h"
#include "game/Common/RecordRead.h"
#include "game/Enemies/EnemyBase.h"
#include "game/Enemies/EnemyMechanics.h"
#include "game/Enemies/EnemyRegistry.h"
#include "game/Enemies/EnemySemiBoss.h"
#include "game/Species/FamilyRecords.h"

namespace game {

// A species record that does not read stops the world load: an error line
// names the object and the reason, and DB::DataSetError carries it there.
[[noreturn]] void FailSpeciesLoad(const eng::GameObject& object, const std::string& why);

template <class R>
R ReadSpeciesRecord(const eng::GameObject& object, const std::string& text) {
  R r;
  std::string why;
  if (!DataBank::ReadSavedRecord(text, r, &why)) FailSpeciesLoad(object, why);
  return r;
}

// Whether the nest stands on the tutorial level, where some nests breed
// nothing by themselves.
bool OnTutorialLevel(const EnemyBase& nest);

inline std::vector<EnemyType> SpawnKinds(const ChanceSpawn& s) { return {s.firstEnemyType, s.secondEnemyType}; }
inline std::vector<EnemyType> SpawnKinds(const DefaultSpawn& s) { return {s.enemyType}; }

template <class Spawn, class Record, class Destruction = DefaultDestruction>
class HidingNestFamily : public EnemyBase, public ISaveble {
 public:
  BaseHiding hiding;
  Spawn enemySpawn;
  Destruction destruction;

  void Awake() override {
    BaseAwake();
    LinkParts();
    AwakeParts();
  }
  void Start() override {
    BaseStart();
    StartParts();
  }
  void Update() override {
    BaseUpdate();
    hiding.BaseUpdate();
  }

  eng::GameObject* SpawnEnemy() override { return enemySpawn.SpawnEnemy(); }
  void UpdateSprite(bool forceUpdate) override { destruction.UpdateSprite(forceUpdate); }
  // A destruction part without a populate step leaves the nest's own.
  void Populate() override {
    if constexpr (requires(Destruction& d) { d.Populate(); })
      destruction.Populate();
    else
      EnemyBase::Populate();
  }
  void HealthUpdate() override {}
  std::vector<EnemyType> GetBaseEnemiesTypes() const override { return SpawnKinds(enemySpawn); }
  std::vector<eng::Ref<eng::GameObject>>* GetHideEnemiesList() override { return &hiding.hideEnemiesList; }

  std::string Save() override {
    Record r;
    r.enemyBase = ProcessSave();
    r.baseHiding = hiding.ProcessSave();
    return eng::json::Write(r);
  }
  void Load(const std::string& file) override {
    const Record r = ReadSpeciesRecord<Record>(*gameObject(), file);
    ProcessLoad(r.enemyBase);
    hiding.ProcessLoad(r.baseHiding);
  }

 protected:
  // Every part learns its nest before anything runs.
  virtual void LinkParts() {
    hiding.enemyBase = this;
    enemySpawn.enemyBase = this;
    destruction.enemyBase = this;
  }
  virtual void AwakeParts() {}
  virtual void StartParts() { hiding.BaseStart(); }
};

template <class Spawn, class Record, class Destruction = DefaultDestruction>
class BossNestFamily : public HidingNestFamily<Spawn, Record, Destruction> {
  using Family = HidingNestFamily<Spawn, Record, Destruction>;

 public:
  BaseBoss baseBoss;

  void HealthUpdate() override { baseBoss.CheckHealth(); }
  std::vector<EnemyType> GetBaseEnemiesTypes() const override {
    std::vector<EnemyType> kinds = Family::GetBaseEnemiesTypes();
    kinds.push_back(baseBoss.bossType);
    return kinds;
  }
  bool GetBossAliveStatus() const override { return baseBoss.Alive(); }
  bool HasBossPart() const override { return true; }
  EnemyType BossType() const override { return baseBoss.bossType; }
  void SetBossDead() override { baseBoss.SetDead(); }
  void SetBossIndex(int bossIndex) override { baseBoss.bossIndex = bossIndex; }
  BaseBoss& GetBaseBoss() { return baseBoss; }

  std::string Save() override {
    Record r;
    r.baseHiding = this->hiding.ProcessSave();
    r.enemyBase = this->ProcessSave();
    r.baseBoss = baseBoss.ProcessSave();
    return eng::json::Write(r);
  }
  void Load(const std::string& file) override {
    const Record r = ReadSpeciesRecord<Record>(*this->gameObject(), file);
    this->hiding.ProcessLoad(r.baseHiding);
    this->ProcessLoad(r.enemyBase);
    baseBoss.ProcessLoad(r.baseBoss);
  }

 protected:
  void LinkParts() override {
    Family::LinkParts();
    baseBoss.enemyBase = this;
  }
  void AwakeParts() override { baseBoss.BaseAwake(); }
  void StartParts() override {
    Family::StartParts();
    baseBoss.BaseStart();
  }
};

// A semi-boss's nest: it breeds its one semi-boss and draws itself by its
// health; it hides nobody and has no boss part.
template <class Record>
class SemiBossNestFamily : public EnemySemiBossBase, public ISaveble {
 public:
  DefaultSpawn enemySpawn;
  DefaultDestruction destruction;

  void Awake() override {
    BaseAwake();
    enemySpawn.enemyBase = this;
    destruction.enemyBase = this;
  }
  void Start() override { BaseStart(); }
  void Update() override { BaseUpdate(); }

  eng::GameObject* SpawnEnemy() override { return enemySpawn.SpawnEnemy(); }
  void UpdateSprite(bool forceUpdate) override { destruction.UpdateSprite(forceUpdate); }
  void HealthUpdate() override {}
  std::vector<EnemyType> GetBaseEnemiesTypes() const override { return SpawnKinds(enemySpawn); }

  std::string Save() override {
    Record r;
    r.enemyBase = ProcessSave();
    return eng::json::Write(r);
  }
  void Load(const std::string& file) override { ProcessLoad(ReadSpeciesRecord<Record>(*gameObject(), file).enemyBase); }
};

// A nest that draws one figure on itself per creature hiding inside.
template <class Family>
class WithNestFigures : public Family {
 public:
  EnemiesOnBase enemiesOnBase;

  std::vector<eng::Ref<eng::SpriteRenderer>>* GetEnemiesOnBase() override { return &enemiesOnBase.enemiesOnBaseList; }

 protected:
  // The figures count the very list the hiding part keeps.
  void LinkParts() override {
    Family::LinkParts();
    enemiesOnBase.hideEnemiesList = &this->hiding.hideEnemiesList;
  }
};

// A nest ringed with objects (flowers) placed when it is created.
template <class Family>
class WithObjectsAround : public Family {
 public:
  ObjectsAround objectsAround;

 protected:
  void LinkParts() override {
    Family::LinkParts();
    objectsAround.enemyBase = this;
  }
  // The ring is placed before the boss part wakes.
  void AwakeParts() override {
    objectsAround.BaseAwake();
    Family::AwakeParts();
  }
};

}  // namespace game
