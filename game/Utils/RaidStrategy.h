#pragma once
// The walking routes of raids across the surface between the nest entrance
// at the origin and a target: way-points every 1.5 units along the straight
// line, each pushed sideways by a damped random walk of up to 0.8 per
// point, so that every raid winds a little differently.
#include <vector>

#include "engine/core/Math.h"

namespace game {

struct RaidStrategy {
  static constexpr float distanceBetweenPoints = 1.5f;
  static constexpr float raidPathNoise = 0.8f;

  // From the nest towards the target, both ends left out; the last 30 % of
  // the way straightens out. Closer than 1.5: no points.
  static std::vector<eng::Vector2> GeneratePathAntRaid(eng::Vector3 basePosition);
  // From the base to the nest: the base itself first, the origin last; the
  // first 30 % of the way keeps to the line.
  static std::vector<eng::Vector2> GeneratePathEnemyRaid(eng::Vector3 basePosition);
  // The enemy route with every way-point kept out of the circles of radius
  // minimalDistancToPointsOfAvoidance round the given centres.
  static std::vector<eng::Vector2> GeneratePathEnemyRaidAvoidant(eng::Vector3 basePosition,
                                                                const std::vector<eng::Vector2>& pointsOfAvoidance,
                                                                float minimalDistancToPointsOfAvoidance);
  // One way-point pushed out of the circles: first out of each in turn, then,
  // while a push put it back into an earlier one, shifted by (-R, -R) with
  // an error line per shift.
  static eng::Vector2 KeepOutOfCircles(eng::Vector2 w, const std::vector<eng::Vector2>& centres, float r);
};

}  // namespace game
