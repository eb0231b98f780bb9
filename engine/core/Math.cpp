#include <cmath>

#include "engine/core/Math.h"

namespace eng {
namespace {
constexpr float kDeg = 180.0f / 3.14159265358979f;
constexpr float kRad = 3.14159265358979f / 180.0f;
}  // namespace

// Our Euler convention: rotate about z, then x, then y (q = qy * qx * qz),
// so a z-only angle is the 2D turn and x and y tilt it afterwards.
Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  Quaternion qx{std::sin(xDeg * kRad / 2), 0, 0, std::cos(xDeg * kRad / 2)};
  Quaternion qy{0, std::sin(yDeg * kRad / 2), 0, std::cos(yDeg * kRad / 2)};
  Quaternion qz{0, 0, std::sin(zDeg * kRad / 2), std::cos(zDeg * kRad / 2)};
  return qy * qx * qz;
}

Vector3 Quaternion::operator*(Vector3 v) const {
  // v' = q v q*, expanded.
  Vector3 u{x, y, z};
  Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * w + Vector3::Cross(u, t);
}

static float Wrap360(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  if (a >= 360.0f) a -= 360.0f;
  return a;
}

Vector3 Quaternion::eulerAngles() const {
  float sinx = 2 * (w * x - y * z);
  float ex = std::fabs(sinx) >= 1 ? std::copysign(90.0f, sinx) : std::asin(sinx) * kDeg;
  float ey = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y)) * kDeg;
  float ez = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z)) * kDeg;
  return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

float Quaternion::angleZ() const { return eulerAngles().z; }

}  // namespace eng
