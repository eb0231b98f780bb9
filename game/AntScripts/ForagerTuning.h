#pragma once
// The foragers' values set on their templates in the scene (loaders and
// scouts). Authored in assets/tuning/ants.json beside the builders' values
// (keys "loader" and "scout"), read once on first use and checked:
// a negative time or amount is refused with an error line naming the file
// and the field, and the defaults stay.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/Record.h"

namespace game {

struct ForagerTemplateTuning {
  int maxCellForAntInDunge = 4;
  float noisUpWorld = 0.15f;
  float delayTakingFood = 1;
  int maxMesseg = 3;
  int maxOpenFogCouner = 20;
  int maxFoodCarringRepeat = 3;         // scouts: trips back along a road
  int randomPathPointDistance = 2;      // cartographers: spacing of built roads
  float randomPathNoisePositinPoint = 0.2f;
  float doubleFoodProbably = 0.1f;
  float deceleration = 2;
  float noiseMovingInTheDungeon = 0.05f;
  float timerReloadtMin = 1;
  float timerRelaodtMax = 3;
  int smoothRotationSpeed = 40;
  float smoothRotationChance = 0.3f;
  float patrolNoise = 0.3f;
  eng::Vector2Int patrolStopTimerRange{1, 3};
  float patrolProbabilityStop = 0.3f;
  std::vector<eng::Vector3> patriolPos{{1.5f, 1.5f, 0}, {-1.5f, 1.5f, 0}, {-1.5f, -1.5f, 0}, {1.5f, -1.5f, 0}, {1.5f, 1.5f, 0}};
  float contactRadius = 0.06f;
  std::string bodySprite = "ant/loader";
  std::string shadowSprite = "ant/shadow";
  ANT_RECORD(ForagerTemplateTuning, maxCellForAntInDunge, noisUpWorld, delayTakingFood, maxMesseg, maxOpenFogCouner,
             maxFoodCarringRepeat, randomPathPointDistance, randomPathNoisePositinPoint, doubleFoodProbably,
             deceleration, noiseMovingInTheDungeon, timerReloadtMin, timerRelaodtMax, smoothRotationSpeed,
             smoothRotationChance, patrolNoise, patrolStopTimerRange, patrolProbabilityStop, patriolPos,
             contactRadius, bodySprite, shadowSprite)
};

struct ForagerTuning {
  ForagerTemplateTuning loader;
  ForagerTemplateTuning scout;
  ANT_RECORD(ForagerTuning, loader, scout)

  bool Validate(std::string& err) const;

  static const ForagerTuning& Current();
  static void SetCurrent(const ForagerTuning& tuning);
  static void Reset();
  static bool ReadFile(const std::string& path, ForagerTuning& out, std::string& err);
};

}  // namespace game
