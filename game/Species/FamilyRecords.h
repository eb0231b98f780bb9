#pragma once
// The shapes of the species' save records, one per family: a species record
// derives from its family's shape and adds only what the species itself
// keeps. Keys follow the field order; the part records nest under the
// part's field name.
#include "engine/json/Record.h"
#include "game/Enemies/EnemyRecords.h"
#include "game/Enemies/EnemySemiBoss.h"
#include "game/Enemies/MechanicsRecords.h"
#include "game/Enemies/RaidRecords.h"
#include "game/FightSystem/FightingRecords.h"

namespace game::DB {

template <class EnemyRecord, class MovementRecord>
struct CreatureShape {
  EnemyRecord enemy;
  MovementRecord movement;
  ANT_RECORD(CreatureShape, enemy, movement)
};

using NestRaiderShape = CreatureShape<EnemyWithRaidDB, PatrollingMovementDB>;
using NestWorkerShape = CreatureShape<EnemyWithRaidDB, ObjectMovementDB>;
using BossShape = CreatureShape<EnemyDB, PatrollingMovementDB>;
using RoamerShape = CreatureShape<EnemyWithRaidDB, DirectionMovementDB>;

// Endless raiders walk with a plain movement that keeps nothing.
struct EndlessRaiderShape {
  EnemyWithRaidDB enemy;
  ANT_RECORD(EndlessRaiderShape, enemy)
};

// A semi-boss keeps the raider, its patrol round the nest and its anthill
// patrol.
using SemiBossShape = SemiBossDB;

struct SemiBossNestShape {
  EnemyBaseDB enemyBase;
  ANT_RECORD(SemiBossNestShape, enemyBase)
};

struct HidingNestShape {
  EnemyBaseDB enemyBase;
  BaseHidingDB baseHiding;
  ANT_RECORD(HidingNestShape, enemyBase, baseHiding)
};

struct BossNestShape {
  BaseHidingDB baseHiding;
  EnemyBaseDB enemyBase;
  BaseBossDB baseBoss;
  ANT_RECORD(BossNestShape, baseHiding, enemyBase, baseBoss)
};

}  // namespace game::DB
