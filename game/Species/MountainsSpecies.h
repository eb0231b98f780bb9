#pragma once
// The mountains' species: the hornet nest ringed with objects, whose
// soldiers patrol, whose workers fly out to the ring and whose queen waits
// inside until the nest is hurt; the firebug nest of two firebug kinds; the
// mantis and the rhinobug, semi-bosses that raid the anthill without going
// underground; and the cockchafer crossing the map corner to corner.
#include "game/Species/CreatureFamilies.h"
#include "game/Species/NestFamilies.h"

namespace game {

namespace DB {
struct HornetBaseDB : BossNestShape {
  ANT_RECORD_DERIVED(HornetBaseDB, BossNestShape)
};
struct HornetSoldierDB : NestRaiderShape {
  ANT_RECORD_DERIVED(HornetSoldierDB, NestRaiderShape)
};
struct HornetWorkerDB : NestWorkerShape {
  ANT_RECORD_DERIVED(HornetWorkerDB, NestWorkerShape)
};
struct HornetQueenDB : BossShape {
  ANT_RECORD_DERIVED(HornetQueenDB, BossShape)
};
struct FirebugBaseDB : HidingNestShape {
  ANT_RECORD_DERIVED(FirebugBaseDB, HidingNestShape)
};
struct FirebugDB : NestRaiderShape {
  ANT_RECORD_DERIVED(FirebugDB, NestRaiderShape)
};
struct MantisBaseDB : SemiBossNestShape {
  ANT_RECORD_DERIVED(MantisBaseDB, SemiBossNestShape)
};
struct MantisDB : SemiBossShape {
  ANT_RECORD_DERIVED(MantisDB, SemiBossShape)
};
struct RhinobugBaseDB : SemiBossNestShape {
  ANT_RECORD_DERIVED(RhinobugBaseDB, SemiBossNestShape)
};
struct RhinobugDB : SemiBossShape {
  ANT_RECORD_DERIVED(RhinobugDB, SemiBossShape)
};
struct CockchaferDB : RoamerShape {
  ANT_RECORD_DERIVED(CockchaferDB, RoamerShape)
};
}  // namespace DB

class HornetBase : public WithObjectsAround<BossNestFamily<ChanceSpawn, DB::HornetBaseDB>> {};
// Draws no figures of its hidden firebugs.
class FirebugBase : public HidingNestFamily<ChanceSpawn, DB::FirebugBaseDB> {};
class MantisBase : public SemiBossNestFamily<DB::MantisBaseDB> {};
class RhinobugBase : public SemiBossNestFamily<DB::RhinobugBaseDB> {};

class HornetSoldier : public NestRaider<HornetBase, DB::HornetSoldierDB> {};
class HornetQueen : public NestBoss<HornetBase, DB::HornetQueenDB> {};

class HornetWorker : public NestWorker<HornetBase, DB::HornetWorkerDB> {
 public:
  // Its movement knows the worker and the ring before the check starts;
  // it ends where a worker of the family ends.
  void Start() override;
};

// Serves both Firebug and FirebugThief; each is saved under its own kind.
class Firebug : public NestRaider<FirebugBase, DB::FirebugDB> {};

// Without a nest (the endless mode) they hold no nest link, and their
// hooks that reach the nest do nothing there.
class Mantis : public SemiBoss<MantisBase, DB::MantisDB> {};
class Rhinobug : public SemiBoss<RhinobugBase, DB::RhinobugDB> {};

class Cockchafer : public Roamer<DiagonalMovement, DB::CockchaferDB> {};

}  // namespace game
