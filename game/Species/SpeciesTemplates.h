#pragma once
// The species' object templates as the assets author them: one file per
// world (assets/enemies/<world>_species.json) lists its nests and creatures
// with their kinds, fighting values and drops, speeds, every part's values,
// sprite names and animator controllers. Each entry is checked on its own;
// a bad one is left out with an error line naming it, the others are kept.
// The level fills its registry's templates from the file of its world.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/json/Record.h"
#include "game/Common/EnemyKinds.h"

namespace game {

class CellManager;
class DataManager;
class ManagerReqest;

namespace SpeciesFile {

struct Fighting {
  int32_t health = 10;
  int32_t casualDamage = 1;
  float attackCooldown = 1;
  int32_t attackType = 0;  // an `AttackType`
  int32_t countHit = 1;
  int32_t maxEnemyInFighting = 2;
  int32_t countCriticalHit = 0;
  float difficultyCoff = 1.3f;
  float minHealthToFighting = 0.75f;
  float bodyRadius = 0.12f;   // the fighter's contact circle
  float senseRadius = 0.6f;   // where it notices ants to chase
  ANT_RECORD(Fighting, health, casualDamage, attackCooldown, attackType, countHit, maxEnemyInFighting, countCriticalHit,
             difficultyCoff, minHealthToFighting, bodyRadius, senseRadius)
};

// What a killed creature leaves: food (type 0) or chitin (type 1) pieces.
struct Drop {
  int32_t type = 0;
  eng::Vector2Int count{1, 1};
  int32_t probability = 100;
  float noise = 0.2f;
  ANT_RECORD(Drop, type, count, probability, noise)
};

struct Raid {
  bool canRaid = true;
  float raidMoveNoise = 0.4f;
  float raidGroupRadius = 1.5f;
  int32_t ignoreFightingChance = 50;
  bool fightingScriptTimeBaseLeaveEnabled = false;
  float fightingScriptTimeBaseLeave = 2;
  ANT_RECORD(Raid, canRaid, raidMoveNoise, raidGroupRadius, ignoreFightingChance, fightingScriptTimeBaseLeaveEnabled,
             fightingScriptTimeBaseLeave)
};

// The values of whichever movement the species walks with; the others are
// ignored.
struct Movement {
  int32_t patrolPointsCount = 2;
  float patrolRadius = 2;
  eng::Vector2 standingTime{1, 2};
  eng::Vector2 movingTime{3, 5};
  eng::Vector2 hideTime{5, 10};
  float offsetDistance = 1;
  float defenseDistance = 1.5f;
  float defenseNoise = 0.5f;
  ANT_RECORD(Movement, patrolPointsCount, patrolRadius, standingTime, movingTime, hideTime, offsetDistance,
             defenseDistance, defenseNoise)
};

// A semi-boss at the anthill, and what it heals on coming home.
struct SemiBoss {
  int32_t healthRegeneration = 10;
  float patrolRadius = 2;
  eng::Vector2 standingTime{1, 2};
  eng::Vector2 anthillTime{20, 30};
  int32_t antsKilledToReturn = 5;
  ANT_RECORD(SemiBoss, healthRegeneration, patrolRadius, standingTime, anthillTime, antsKilledToReturn)
};

struct Creature {
  std::string species;
  int32_t enemyType = 0;
  float speed = 0.5f;
  float updateTime = 1;
  std::string sprite;
  std::string animator;  // under assets/, e.g. "animators/ladybug.json"
  Fighting fighting;
  std::vector<Drop> drops;
  Raid raid;
  Movement movement;
  SemiBoss semiBoss;
  ANT_RECORD(Creature, species, enemyType, speed, updateTime, sprite, animator, fighting, drops, raid, movement,
             semiBoss)
};

struct PatrolShift {
  int32_t type = 0;  // a `PatrollingMovementShiftType`
  eng::Vector2 coordinates;
  float anthillCoefficient = 0;
  ANT_RECORD(PatrolShift, type, coordinates, anthillCoefficient)
};

// The scatter thrown out of a ruined nest.
struct NestDrop {
  eng::Vector2Int foodDropCount{0, 0};
  eng::Vector2Int chitinDropCount{0, 0};
  eng::Vector2 foodDropRadius{1, 2};
  float foodDropDeltaY = 1;
  eng::Vector2 foodDropSpeed{1, 2};
  ANT_RECORD(NestDrop, foodDropCount, chitinDropCount, foodDropRadius, foodDropDeltaY, foodDropSpeed)
};

struct Spawn {
  int32_t firstEnemyType = 0;
  int32_t secondEnemyType = 0;
  int32_t populationNeed = 0;
  int32_t spawnChance = 0;
  ANT_RECORD(Spawn, firstEnemyType, secondEnemyType, populationNeed, spawnChance)
};

struct Boss {
  int32_t bossType = 0;
  float healthCoefficientBossLeave = 0.5f;
  ANT_RECORD(Boss, bossType, healthCoefficientBossLeave)
};

struct Ring {
  int32_t objectsCount = 0;
  eng::Vector2 objectsSize{40, 40};
  eng::Vector2 objectsRadius{1, 3};
  std::vector<std::string> objectSprites;
  ANT_RECORD(Ring, objectsCount, objectsSize, objectsRadius, objectSprites)
};

// The figures drawn on a nest for its hidden creatures.
struct Figures {
  std::string sprite;
  std::vector<eng::Vector2> places;  // offsets from the nest
  ANT_RECORD(Figures, sprite, places)
};

struct Nest {
  std::string species;
  int32_t baseType = 0;
  std::vector<std::string> destructionSprites;  // intact first
  int32_t health = 40;
  int32_t startMobCount = 3;
  eng::Vector2 spawnTime{20, 40};
  int32_t maxMobCount = 6;
  float maxMobCountCoff = 1.5f;
  float spawnTimeCoff = 1;
  int32_t raidGroupTime = 10;
  int32_t raidsMinMobRequest = 3;
  int32_t baseRaidPercent = 80;
  std::vector<int32_t> cardChance;
  eng::Vector2Int sugarCountRange{10, 10};
  std::vector<eng::Vector2> mobBaseExitPercentage;
  int32_t healthRegenerateChance = 30;
  int32_t healthRegenerateReloadTimer = 5;
  float circleRadius = 1;
  eng::Vector2 circleOffset;
  float hardRadius = 1.5f;
  float softRadius = 2.5f;
  std::string raidSoundName = "Default Raid";
  PatrolShift patrolShift;
  NestDrop drop;
  eng::Vector2Int hideTime{2, 5};
  Spawn spawn;
  Boss boss;
  Ring objectsAround;
  Figures figures;
  ANT_RECORD(Nest, species, baseType, destructionSprites, health, startMobCount, spawnTime, maxMobCount,
             maxMobCountCoff, spawnTimeCoff, raidGroupTime, raidsMinMobRequest, baseRaidPercent, cardChance,
             sugarCountRange, mobBaseExitPercentage, healthRegenerateChance, healthRegenerateReloadTimer, circleRadius,
             circleOffset, hardRadius, softRadius, raidSoundName, patrolShift, drop, hideTime, spawn, boss,
             objectsAround, figures)
};

struct File {
  std::vector<Nest> nests;
  std::vector<Creature> creatures;
  ANT_RECORD(File, nests, creatures)
};

// Why an entry is refused ("movement.standingTime (3, 1): x is above y"),
// or empty when it is sound.
std::string Check(const Nest& entry);
std::string Check(const Creature& entry);

}  // namespace SpeciesFile

// What the templates need of the level: creatures report to its grid
// manager and hub; dropped pieces find their way home through the hub.
struct SpeciesLevel {
  eng::Ref<CellManager> cellManager;
  eng::Ref<ManagerReqest> hub;
};

struct SpeciesTemplates {
  std::vector<std::pair<BaseTypes, eng::ObjectTemplate>> nests;
  std::vector<std::pair<EnemyType, eng::ObjectTemplate>> creatures;
};

// The world's species file; empty when the world has none authored.
std::string SpeciesFilePath(World world);

// The sound entries' templates; every refused entry and an unreadable file
// give an error line naming the file and the entry.
SpeciesTemplates ReadSpeciesTemplates(const std::string& path, const SpeciesLevel& level);

// Fills the registry's empty template slots with the world's species; a kind
// the registry already holds, or the file does not give, keeps what it held.
// Returns how many were set.
int FillSpeciesTemplates(DataManager& registry, World world);

// The level's world choice, followed by filling the registry for it.
std::function<void(World)> FillSpeciesOnWorldChoice(std::function<void(World)> next, eng::Ref<DataManager> registry);

}  // namespace game
