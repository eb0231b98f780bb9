#pragma once
// The saved state of the enemies that walk the tunnels and raid the anthill,
// and of the raid scheduler, keys in file order; and the raid schedules as
// the assets author them. Enumerations are stored as integers and checked
// where they are read.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/Record.h"
#include "game/Common/CellIndex.h"
#include "game/FightSystem/FightingRecords.h"
#include "game/Manager/LevelSaveRecords.h"

namespace game::DB {

struct EnemyWithUndergroundMovementDB {
  EnemyDB enemy;
  std::vector<CellIndex> dungeonPosIndex;
  std::vector<eng::Vector2> dungeonPos;
  CellIndex cellNumberInTheMatrix{-1, -1};  // (-1, -1): no target cell
  int32_t countPosInDung = 0;
  std::vector<int32_t> interpretedPos;
  CellIndex positionNow;
  bool reloadAttack = true;
  float cellAttackTimer = 0;
  ANT_RECORD(EnemyWithUndergroundMovementDB, enemy, dungeonPosIndex, dungeonPos, cellNumberInTheMatrix, countPosInDung,
             interpretedPos, positionNow, reloadAttack, cellAttackTimer)
};

struct EndlessDataDB {
  int32_t candiesCount = 0;
  int32_t waveDataIndex = 0;
  int32_t raidGroupIndex = 0;
  ANT_RECORD(EndlessDataDB, candiesCount, waveDataIndex, raidGroupIndex)
};

struct EnemyWithRaidDB {
  EnemyWithUndergroundMovementDB enemy;
  int32_t raidPointIdx = 0;
  int32_t raidGroupIndex = 0;
  float fightingScriptBaseLeaveTimeLeft = 0;
  bool fightingScriptTimerBaseLeave = false;
  bool fightingScriptTimer = false;
  float fightingScriptTimeLeft = 0;
  bool raidPatrolling = false;
  std::vector<eng::Vector2> raidPointsList;
  // Written as null unless the raider is an endless-mode wave enemy; a
  // missing member reads as null too.
  std::optional<EndlessDataDB> endlessData;
  bool canRaidsWithoutBase = false;
  ANT_RECORD(EnemyWithRaidDB, enemy, raidPointIdx, raidGroupIndex, fightingScriptBaseLeaveTimeLeft,
             fightingScriptTimerBaseLeave, fightingScriptTimer, fightingScriptTimeLeft, raidPatrolling, raidPointsList,
             endlessData, canRaidsWithoutBase)
};

struct UmbrikSpiderDB {
  EnemyWithUndergroundMovementDB enemy;
  ANT_RECORD(UmbrikSpiderDB, enemy)
};

// --- the raid scheduler ---

// The planned raids and the scheduler's record (`Raid`, `RaidManagerDB`)
// are the world save's level records.

// One scheduled raid of a variant.
struct Raids {
  int32_t baseType = 0;       // a `BaseTypes`
  eng::Vector2 timerMinute;   // range of the delay in minutes
  int32_t raidDistribution = 0;  // an `EnumRaidElement`
  int32_t raidComplexity = 0;
  ANT_RECORD(Raids, baseType, timerMinute, raidDistribution, raidComplexity)
};

struct RandomElement {
  std::vector<Raids> raids;
  ANT_RECORD(RandomElement, raids)
};

struct RaidsSteps {
  std::vector<RandomElement> randomElements;
  ANT_RECORD(RaidsSteps, randomElements)
};

// The development export of the schedules in use.
struct RaidsJson {
  int32_t stepTimeReloadMinute = 5;
  std::vector<RaidsSteps> raidsStepsNormal;
  std::vector<RaidsSteps> raidsStepsHard;
  ANT_RECORD(RaidsJson, stepTimeReloadMinute, raidsStepsNormal, raidsStepsHard)
};

}  // namespace game::DB
