#pragma once
// The tundra's species: the weevil nest; two ladybug nests that show a
// figure for every ladybug hiding in them and breed nothing on the
// tutorial level; the Goliath beetle nest, whose boss is out patrolling
// from the start and heals its nest a little each time it walks home; the
// fly, hopping about in short steps and hiding beyond the map's edge; and
// the two creatures that lie under the snowdrifts until ants break them.
#include <string>

#include "engine/physics/Collider2D.h"
#include "game/Species/CreatureFamilies.h"
#include "game/Species/NestFamilies.h"

namespace game {

namespace DB {
struct WeevilBaseDB : HidingNestShape {
  ANT_RECORD_DERIVED(WeevilBaseDB, HidingNestShape)
};
struct Ladybug2BaseDB : HidingNestShape {
  ANT_RECORD_DERIVED(Ladybug2BaseDB, HidingNestShape)
};
struct LadybugSnowBase2DB : HidingNestShape {
  ANT_RECORD_DERIVED(LadybugSnowBase2DB, HidingNestShape)
};
struct GoliathBeetleBaseDB : BossNestShape {
  ANT_RECORD_DERIVED(GoliathBeetleBaseDB, BossNestShape)
};
struct WeevilDB : NestRaiderShape {
  ANT_RECORD_DERIVED(WeevilDB, NestRaiderShape)
};
struct Ladybug2DB : NestRaiderShape {
  ANT_RECORD_DERIVED(Ladybug2DB, NestRaiderShape)
};
struct LadybugSnowDB : NestRaiderShape {
  ANT_RECORD_DERIVED(LadybugSnowDB, NestRaiderShape)
};
struct GoliathBeetleDB : NestRaiderShape {
  ANT_RECORD_DERIVED(GoliathBeetleDB, NestRaiderShape)
};
struct GoliathBeetleBossDB : BossShape {
  ANT_RECORD_DERIVED(GoliathBeetleBossDB, BossShape)
};
struct FlyDB : RoamerShape {
  ANT_RECORD_DERIVED(FlyDB, RoamerShape)
};
struct LadybugSnowdriftDB : EndlessRaiderShape {
  ANT_RECORD_DERIVED(LadybugSnowdriftDB, EndlessRaiderShape)
};
struct GoliathBeetleSnowdriftDB : EndlessRaiderShape {
  ANT_RECORD_DERIVED(GoliathBeetleSnowdriftDB, EndlessRaiderShape)
};
}  // namespace DB

class WeevilBase : public HidingNestFamily<DefaultSpawn, DB::WeevilBaseDB> {
 public:
  // Reached only when a creature is moved here from another nest; the
  // tundra keeps the base's error line for it.
  void Populate() override { EnemyBase::Populate(); }
};

// The ladybug nests breed nothing while the level is the tutorial.
class Ladybug2Base : public WithNestFigures<HidingNestFamily<ChanceSpawn, DB::Ladybug2BaseDB>> {
 public:
  eng::GameObject* SpawnEnemy() override;
};
class LadybugSnowBase : public WithNestFigures<HidingNestFamily<ChanceSpawn, DB::LadybugSnowBase2DB>> {
 public:
  eng::GameObject* SpawnEnemy() override;
};

class GoliathBeetleBase : public BossNestFamily<DefaultSpawn, DB::GoliathBeetleBaseDB> {
 public:
  void Populate() override { EnemyBase::Populate(); }
};

class Weevil : public NestRaider<WeevilBase, DB::WeevilDB> {
 public:
  void ResetEnemy() override { Enemy::ResetEnemy(); }
};

// Each serves its nest's ladybug and thief kinds, saved under its own kind.
class Ladybug2 : public NestRaider<Ladybug2Base, DB::Ladybug2DB> {};
class LadybugSnow : public NestRaider<LadybugSnowBase, DB::LadybugSnowDB> {};

// A Goliath beetle walking home heals its nest nothing.
class GoliathBeetle : public NestRaider<GoliathBeetleBase, DB::GoliathBeetleDB> {
 public:
  void HideAction() override {}
};

// Out from its first run and never hidden: coming home it heals the nest a
// tenth and sets out on a new patrol at once.
class GoliathBeetleBoss : public NestBoss<GoliathBeetleBase, DB::GoliathBeetleBossDB> {
 public:
  void BaseStart() override;
  void ReturnToBaseReached() override;
  void HideAction() override { Enemy::HideAction(); }
};

// Takes its entry points from the level's fly spawner at its first run,
// enters the registry itself, and on each arrival hops on or, beyond the
// map, hides.
class Fly : public Roamer<RandomDirectionMovement, DB::FlyDB> {
 public:
  void BaseStart() override;
  void MoveReached() override { movement.CheckPosition(); }

 protected:
  void GiveMovementItsPlaces() override;
};

// A creature lying under a snowdrift: its own colliders and those of its
// children go off with it while it is covered.
template <class Record, EnemyType kCountedAs>
class SnowdriftCreature : public EndlessRaider<Record, kCountedAs> {
 public:
  void Awake() override {
    EndlessRaider<Record, kCountedAs>::Awake();
    this->collidersList.clear();
    CollectColliders(this->transform());
  }

 private:
  void CollectColliders(eng::Transform* t) {
    for (eng::Collider2D* c : t->gameObject()->template GetComponents<eng::Collider2D>())
      this->collidersList.emplace_back(c);
    for (int i = 0; i < t->childCount(); ++i) CollectColliders(t->GetChild(i));
  }
};

class LadybugSnowdrift : public SnowdriftCreature<DB::LadybugSnowdriftDB, EnemyType::LadybugSnowdrift> {};
class GoliathBeetleSnowdrift
    : public SnowdriftCreature<DB::GoliathBeetleSnowdriftDB, EnemyType::GoliathBeetleSnowdrift> {};

// The fly's own values in its species entry ("randomDirectionRadius"),
// read and checked with the templates.
struct FlyValues {
  float randomDirectionRadius = 2;
  ANT_RECORD(FlyValues, randomDirectionRadius)
};

}  // namespace game
