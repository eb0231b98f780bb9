#pragma once
// The tropics' species: the spider nest, which shows a figure for every
// spider hiding in it, lets one of them vanish now and then and breeds ever
// stronger spiders; the hermit crab nest with its two kinds of hermit crab;
// the crab, a semi-boss that raids the anthill without going underground;
// the snail crossing the map sideways and closing its shell in fights; and
// the young crab of the endless mode.
#include <string>

#include "game/FightSystem/EnemyFighting.h"
#include "game/Species/CreatureFamilies.h"
#include "game/Species/NestFamilies.h"

namespace game {

namespace DB {
// The spider nest names its hiding record `hiding` and keeps its stage.
struct SpiderBaseDB {
  EnemyBaseDB enemyBase;
  BaseHidingDB hiding;
  EnemyMutationDB mutation;
  ANT_RECORD(SpiderBaseDB, enemyBase, hiding, mutation)
};
struct SpiderDB : NestRaiderShape {
  ANT_RECORD_DERIVED(SpiderDB, NestRaiderShape)
};
struct HermitCrabBaseDB : HidingNestShape {
  ANT_RECORD_DERIVED(HermitCrabBaseDB, HidingNestShape)
};
struct HermitCrabDB : NestRaiderShape {
  ANT_RECORD_DERIVED(HermitCrabDB, NestRaiderShape)
};
struct CrabBaseDB : SemiBossNestShape {
  ANT_RECORD_DERIVED(CrabBaseDB, SemiBossNestShape)
};
struct CrabDB : SemiBossShape {
  ANT_RECORD_DERIVED(CrabDB, SemiBossShape)
};
// The seconds until the snail's shell next closes or opens.
struct SnailDB : RoamerShape {
  float shellTimeLeft = 0;
  ANT_RECORD_DERIVED(SnailDB, RoamerShape, shellTimeLeft)
};
struct YoungCrabDB : EndlessRaiderShape {
  ANT_RECORD_DERIVED(YoungCrabDB, EndlessRaiderShape)
};
}  // namespace DB

// The family runs with the common hiding record; the nest saves its own.
class SpiderBase : public WithNestFigures<HidingNestFamily<DefaultSpawn, DB::HidingNestShape>> {
 public:
  RandomBlink randomBlink;
  EnemyMutation mutation;

  void Update() override;
  // Each new spider is born with the stage the nest has reached.
  eng::GameObject* SpawnEnemy() override;

  std::string Save() override;
  void Load(const std::string& file) override;

 protected:
  void LinkParts() override;
  void StartParts() override;
};

class Spider : public NestRaider<SpiderBase, DB::SpiderDB> {};

class HermitCrabBase : public HidingNestFamily<ChanceSpawn, DB::HermitCrabBaseDB> {
 public:
  // Authored with the nest; nothing reads it.
  RaidGrouping raidGrouping;

  // Left to the nest's base: only a move to another nest reaches it.
  void Populate() override { EnemyBase::Populate(); }
  RaidGrouping* GetRaidGrouping() { return &raidGrouping; }
};

// Serves HermitCrabPink and HermitCrabYellow; each is saved under its own kind.
class HermitCrab : public NestRaider<HermitCrabBase, DB::HermitCrabDB> {
 public:
  // Left to the enemy's base: only a move to another nest reaches it.
  void ResetEnemy() override { Enemy::ResetEnemy(); }
};

class CrabBase : public SemiBossNestFamily<DB::CrabBaseDB> {};

class Crab : public SemiBoss<CrabBase, DB::CrabDB> {
 public:
  // The crab always belongs to a nest of its own.
  void SetBaseCache() override { TakeBaseCache(); }
};

class Snail : public Roamer<HorizontalMovement, DB::SnailDB> {
 public:
  // Its fighting script, put on by its template.
  eng::Ref<SnailFighting> snailFighting;

  std::string Save() override;
  void Load(const std::string& file) override;
};

class YoungCrab : public EndlessRaider<DB::YoungCrabDB, EnemyType::YoungCrab> {};

}  // namespace game
