/*
 * Builds raid routes by cutting the line between the origin and a base into n equal steps and
 * moving the points sideways. The sideways offset is carried by reference from one point to the
 * next, so points must be made in walking order. Ant routes run outwards; enemy routes run inwards
 * and may have points pushed out of circles, which does not alter the carried offset.
 */
#include "game/Utils/RaidStrategy.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/services/Log.h"
#include "game/Utils/Rand.h"

namespace game {

namespace {

struct Line {
  eng::Vector2 base;
  int n = 1;
};

// Drops z. Rounding down and adding one keeps n at least 1 and each step under 1.5: (3, 4) has
// length 5, so n = 4 with steps of 1.25.
Line LineTo(eng::Vector3 basePosition) {
  Line l;
  l.base = {basePosition.x, basePosition.y};
  l.n = static_cast<int>(l.base.magnitude() / RaidStrategy::distanceBetweenPoints) + 1;
  return l;
}

// One step of the sideways walk at line point i; the offset is halved on
// the damped stretch and grows at right angles to the line elsewhere.
eng::Vector2 WayPoint(const Line& l, int i, bool damped, eng::Vector2& offset) {
  const eng::Vector2 p = l.base * (static_cast<float>(i) / static_cast<float>(l.n));
  const float len = p.magnitude();
  const eng::Vector2 u = len > 0.00001f ? p * (1.0f / len) : eng::Vector2{0, 0};
  const float r = Utils::Rand::Random(-RaidStrategy::raidPathNoise, RaidStrategy::raidPathNoise);
  if (damped) {
    offset = offset * 0.5f;
  } else {
    offset.x -= u.y * r;
    offset.y += u.x * r;
  }
  return p + offset;
}

std::string Text(eng::Vector2 v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y));
  return buf;
}

}  // namespace

std::vector<eng::Vector2> RaidStrategy::GeneratePathAntRaid(eng::Vector3 basePosition) {
  const Line l = LineTo(basePosition);
  std::vector<eng::Vector2> out;
  eng::Vector2 offset{0, 0};
  // With n = 4 this makes points 1 to 3, and only 3 exceeds 2.8 and gets its offset halved.
  for (int i = 1; i <= l.n - 1; ++i)
    out.push_back(WayPoint(l, i, static_cast<float>(i) > 0.7f * static_cast<float>(l.n), offset));
  return out;
}

std::vector<eng::Vector2> RaidStrategy::GeneratePathEnemyRaid(eng::Vector3 basePosition) {
  return GeneratePathEnemyRaidAvoidant(basePosition, {}, 0);
}

eng::Vector2 RaidStrategy::KeepOutOfCircles(eng::Vector2 w, const std::vector<eng::Vector2>& centres, float r) {
  for (const eng::Vector2& c : centres) {
    // A push lands 1.1 r from the centre, a margin against rounding: with r = 2 and d = 0.5 the
    // point moves 1.7, to 2.2.
    while ((w - c).magnitude() < r) {
      const eng::Vector2 away = w - c;
      const float d = away.magnitude();
      // A point on the centre has no way out of its own: it goes along +x.
      const eng::Vector2 dir = d > 0.00001f ? away * (1.0f / d) : eng::Vector2{1, 0};
      w = w + dir * (1.1f * r - d);
    }
  }
  // Sweeps repeat until one passes without a shift. Every shift goes the same diagonal way, so the
  // point cannot bounce between circles.
  for (bool moved = true; moved;) {
    moved = false;
    for (const eng::Vector2& c : centres)
      if ((w - c).magnitude() < r) {
        w = w + eng::Vector2{-r, -r};
        eng::Log::Error("Velsko! Flycathcer " + Text(c) + " not normal position");
        moved = true;
      }
  }
  return w;
}

std::vector<eng::Vector2> RaidStrategy::GeneratePathEnemyRaidAvoidant(eng::Vector3 basePosition,
                                                                      const std::vector<eng::Vector2>& pointsOfAvoidance,
                                                                      float minimalDistancToPointsOfAvoidance) {
  const Line l = LineTo(basePosition);
  std::vector<eng::Vector2> out;
  eng::Vector2 offset{0, 0};
  // Counting down puts the damped stretch first, while the offset is still zero, so those points
  // stay on the line. Point 1 is skipped; the origin follows point 2.
  for (int i = l.n; i >= 2; --i) {
    eng::Vector2 w = WayPoint(l, i, static_cast<float>(i) > 0.7f * static_cast<float>(l.n), offset);
    if (!pointsOfAvoidance.empty()) w = KeepOutOfCircles(w, pointsOfAvoidance, minimalDistancToPointsOfAvoidance);
    out.push_back(w);
  }
  out.push_back({0, 0});
  return out;
}

}  // namespace game
