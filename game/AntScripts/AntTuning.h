#pragma once
// The ants' values that are set on their templates in the scene: timings,
// noise, speeds, sprite names, and until the cards and the worker-priority
// panel exist, the builder card's stats and the starting job weights.
// Authored in assets/tuning/ants.json and read once on first use.
#include <string>
#include <vector>

#include "engine/json/Record.h"
#include "game/Common/IFighting.h"

namespace game {

struct BuilderTemplateTuning {
  // --- every older ant ---
  float deceleration = 2;
  float noiseMovingInTheDungeon = 0.07f;
  float offsetShadowY = -0.03f;
  int maxOpenFogCouner = 0;
  int maxMesseg = 0;
  float timerReloadtMin = 1;
  float timerRelaodtMax = 3;
  int smoothRotationSpeed = 30;
  float smoothRotationChance = 0.3f;
  // --- carrying ants ---
  float delayTakingFood = 1;
  float noisUpWorld = 0.1f;
  std::vector<std::string> piceSmall_2;  // carried piece per food kind, fewer than 3 units
  std::vector<std::string> piceSmall_4;  // the same, 3 units and more
  std::string chitinSprite = "chitin/carried";
  // --- builders ---
  int TimeReloadForActionMin = 3;
  int TimeReloadForActionMax = 8;
  int eggsNoise = 3;
  float timerPickUpFoodReload = 0.5f;
  float timerBuildingReload = 1;
  float timerDestroyBuildingReload = 1;
  float timerDigReload = 1;
  float timerDripReload = 1;
  float timerDropEggsReload = 1;
  float timerTakeScaleToQueenReload = 1;
  std::string recycledChitinSprite = "chitin/recycled";
  std::string bodySprite = "ant/builder";
  std::string shadowSprite = "ant/shadow";
  std::string eggSprite = "egg/carried";
  float contactRadius = 0.05f;

  ANT_RECORD(BuilderTemplateTuning, deceleration, noiseMovingInTheDungeon, offsetShadowY, maxOpenFogCouner, maxMesseg,
             timerReloadtMin, timerRelaodtMax, smoothRotationSpeed, smoothRotationChance, delayTakingFood,
             noisUpWorld, piceSmall_2, piceSmall_4, chitinSprite, TimeReloadForActionMin, TimeReloadForActionMax,
             eggsNoise, timerPickUpFoodReload, timerBuildingReload, timerDestroyBuildingReload, timerDigReload,
             timerDripReload, timerDropEggsReload, timerTakeScaleToQueenReload, recycledChitinSprite, bodySprite,
             shadowSprite, eggSprite, contactRadius)
};

// The six job weights the worker-priority panel writes.
struct WorkerPriorityWeights {
  int update = 0;
  int fill = 1;
  int remove = 1;
  int build = 1;
  int dig = 2;
  int antsProduction = 1;

  ANT_RECORD(WorkerPriorityWeights, update, fill, remove, build, dig, antsProduction)
};

// The queen's values set in the scene.
struct QueenTuning {
  float speed = 0.25f;
  float timerAllAxesMax = 20;
  float timerFlipMin = 3, timerFlipMax = 8;
  float timerGoToCellMin = 4, timerGoToCellMax = 10;
  int healsAddInSec = 5;
  int reloadTimerBeforeStartRecovery = 5;

  // No time below zero, no bound below its other end.
  bool Validate(std::string& err) const;

  ANT_RECORD(QueenTuning, speed, timerAllAxesMax, timerFlipMin, timerFlipMax, timerGoToCellMin, timerGoToCellMax,
             healsAddInSec, reloadTimerBeforeStartRecovery)
};

// The running workshop upgrade's need of chitin, until the upgrades of the
// cards exist.
struct UpgradeTuning {
  int request = 16;

  ANT_RECORD(UpgradeTuning, request)
};

// A caste's fighting values that its card does not set: the attack
// patterns, cooldowns, hit animations, critical effects and melee places.
struct AntFightingValues {
  AttackType attackType = AttackType::Directed;
  float attackCooldown = 1.2f;
  int countHit = 1;
  AttackType abilityAttackType = AttackType::Directed;
  float abilityAttackCooldown = 1.5f;
  std::vector<FightingAbility> abilityAttackDamageType;
  int countCriticalHit = 0;
  int maxEnemyInFighting = 1;
  float radiusDirectedSplash = 0.25f;
  int targetMaxCountDirectedSplash = 0;
  float stunlockCoefficient = 1;
  AntFightingType antFightingType = AntFightingType::Normal;

  ANT_RECORD(AntFightingValues, attackType, attackCooldown, countHit, abilityAttackType, abilityAttackCooldown,
             abilityAttackDamageType, countCriticalHit, maxEnemyInFighting, radiusDirectedSplash,
             targetMaxCountDirectedSplash, stunlockCoefficient, antFightingType)
  // Enumerations in their values, counts not negative, times finite.
  bool Validate(std::string& err) const;
};

struct AntCastesFighting {
  AntFightingValues worker, loader, scout, defender, warrior, queen;

  ANT_RECORD(AntCastesFighting, worker, loader, scout, defender, warrior, queen)
  bool Validate(std::string& err) const;
};

struct AntsTuning {
  BuilderTemplateTuning builder;
  WorkerPriorityWeights workerPriorities;
  AntCastesFighting fighting;
  QueenTuning queen;
  UpgradeTuning upgrade;

  bool Validate(std::string& err) const;

  ANT_RECORD(AntsTuning, builder, workerPriorities, fighting, queen, upgrade)

  // The values in use: read from the assets on first use. A missing or
  // unreadable file, or one with a value out of its range, is reported as an
  // error line naming the field and leaves the defaults.
  static const AntsTuning& Current();
  static void SetCurrent(const AntsTuning& tuning);
  // Forgets the values in use; the next use reads the file again.
  static void Reset();
  static bool ReadFile(const std::string& path, AntsTuning& out, std::string& err);
  static std::string DefaultPath();
};

}  // namespace game
