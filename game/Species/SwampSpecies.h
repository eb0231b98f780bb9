#pragma once
// The swamp's species: the moose fly skull, a hiding nest of two moose fly
// kinds; the cockroach nest, whose boss waits inside until the nest is
// badly hurt; the brown spider's stump, whose spider raids the anthill
// without going underground; and the mosquito crossing the map. The swamp
// grows flycatchers, so each of its three nests plans its raiders' road
// round them.
#include "game/Species/CreatureFamilies.h"
#include "game/Species/NestFamilies.h"

namespace game {

namespace DB {
struct MooseFlyBaseDB : HidingNestShape {
  ANT_RECORD_DERIVED(MooseFlyBaseDB, HidingNestShape)
};
struct CockroachBaseDB : BossNestShape {
  ANT_RECORD_DERIVED(CockroachBaseDB, BossNestShape)
};
struct BrownSpiderBaseDB : SemiBossNestShape {
  ANT_RECORD_DERIVED(BrownSpiderBaseDB, SemiBossNestShape)
};
struct MooseFlyDB : NestRaiderShape {
  ANT_RECORD_DERIVED(MooseFlyDB, NestRaiderShape)
};
struct CockroachDB : NestRaiderShape {
  ANT_RECORD_DERIVED(CockroachDB, NestRaiderShape)
};
struct CockroachBossDB : BossShape {
  ANT_RECORD_DERIVED(CockroachBossDB, BossShape)
};
struct BrownSpiderDB : SemiBossShape {
  ANT_RECORD_DERIVED(BrownSpiderDB, SemiBossShape)
};
struct MosquitoDB : RoamerShape {
  ANT_RECORD_DERIVED(MosquitoDB, RoamerShape)
};
}  // namespace DB

// The road of a new nest's raids keeps its distance from the level's
// flycatchers; a restored nest keeps the road it saved. Without
// flycatchers it is the plain road to the anthill.
void PlanRaidPathAroundFlycatchers(EnemyBase& nest);

template <class Family>
class AvoidsFlycatchers : public Family {
 public:
  void CreateRaidPath() override { PlanRaidPathAroundFlycatchers(*this); }
};

class MooseFlyBase : public AvoidsFlycatchers<HidingNestFamily<ChanceSpawn, DB::MooseFlyBaseDB>> {};
class CockroachBase : public AvoidsFlycatchers<BossNestFamily<ChanceSpawn, DB::CockroachBaseDB>> {};
class BrownSpiderBase : public AvoidsFlycatchers<SemiBossNestFamily<DB::BrownSpiderBaseDB>> {};

// Serves MooseFly and MooseFlyScout; each is saved under its own kind.
class MooseFly : public NestRaider<MooseFlyBase, DB::MooseFlyDB> {};
// Serves Cockroach and CockroachThief; each is saved under its own kind.
class Cockroach : public NestRaider<CockroachBase, DB::CockroachDB> {};
class CockroachBoss : public NestBoss<CockroachBase, DB::CockroachBossDB> {};
class BrownSpider : public SemiBoss<BrownSpiderBase, DB::BrownSpiderDB> {};
class Mosquito : public Roamer<DiagonalMovement, DB::MosquitoDB> {};

}  // namespace game
