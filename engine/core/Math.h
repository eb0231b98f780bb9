/*
 * Supplies the small value types that carry positions, rotations and colours, with most arithmetic
 * inline and the longer quaternion routines only declared. The operators return new values, and
 * only the compound assignments change their operand. Two- and three-component vectors convert
 * into each other implicitly, so flat and spatial code can mix. Rotations are built from angles in
 * degrees, combined by multiplication and applied by multiplying a vector; that path expects
 * unit-length quaternions and does not normalise them.
 */
#pragma once
// Vector, quaternion and colour types in 32-bit float, with the engine's
// equality rules (vectors compare by squared distance, not bit patterns).
#include <cmath>
#include <cstdint>

namespace eng {

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
  static constexpr Vector2 up() { return {0, 1}; }
  static constexpr Vector2 down() { return {0, -1}; }
  static constexpr Vector2 left() { return {-1, 0}; }
  static constexpr Vector2 right() { return {1, 0}; }

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  Vector2& operator*=(float s) { x *= s; y *= s; return *this; }

  // Avoids the square root, which is enough for comparing lengths. Components beyond roughly
  // 1.8e19 overflow to infinity when squared.
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // Below 1e-5 in length the direction is meaningless, so it becomes zero.
  Vector2 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
  }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
    Vector2 d = target - current;
    float sq = d.sqrMagnitude();
    // The zero test keeps the division below from dividing by zero when maxDelta is negative. A
    // negative maxDelta never snaps to the target and moves away from it. From (0, 0) to (3, 4)
    // with maxDelta 2, sq is 25 against 4, so the result is (1.2, 1.6).
    if (sq == 0 || (maxDelta >= 0 && sq <= maxDelta * maxDelta)) return target;
    float dist = std::sqrt(sq);
    return current + d / dist * maxDelta;
  }
  // The bound is on the squared distance, so points closer than about 1e-5 are equal. This is not
  // transitive: x values 0, 0.000008 and 0.000016 match their neighbours, but the ends differ. A
  // vector holding NaN is unequal even to itself.
  bool operator==(Vector2 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
  bool operator!=(Vector2 o) const { return !(*this == o); }
};
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
  // Drops z silently. In a mixed sum or difference the left operand picks the operator, so Vector2
  // + Vector3 loses z while Vector3 + Vector2 keeps it.
  constexpr operator Vector2() const { return {x, y}; }

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }

  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  Vector3 normalized() const {
    float m = magnitude();
    // A NaN length fails the comparison too and gives the zero vector.
    return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order of the arguments sets the sign: right crossed with up gives forward, and swapping
  // them gives its negative.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return a + (b - a) * t;
  }
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float sq = d.sqrMagnitude();
    if (sq == 0 || (maxDelta >= 0 && sq <= maxDelta * maxDelta)) return target;
    return current + d / std::sqrt(sq) * maxDelta;
  }
  bool operator==(Vector3 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
  bool operator!=(Vector3 o) const { return !(*this == o); }
};
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Vector2Int {
  int x = 0, y = 0;
  constexpr Vector2Int() = default;
  constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}
  constexpr Vector2Int operator+(Vector2Int o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2Int operator-(Vector2Int o) const { return {x - o.x, y - o.y}; }
  constexpr bool operator==(const Vector2Int&) const = default;
  // Orders by x first and then y, so (1, 5) comes before (2, 0). Unlike the float vectors,
  // comparison is exact.
  constexpr auto operator<=>(const Vector2Int&) const = default;
};

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  // Rotation about the z axis in degrees, the only rotation a 2D game uses.
  static Quaternion AngleZ(float degrees) {
    // A quaternion stores half the turn: 90 degrees gives z and w of about 0.707 each.
    float h = degrees * 0.5f * 3.14159265358979f / 180.0f;
    return {0, 0, std::sin(h), std::cos(h)};
  }
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  // Each angle is in degrees and wrapped into [0, 360), so -30 about x reads back as 330. The
  // triple can differ from the one given to Euler: (100, 0, 0) returns about (80, 180, 180), the
  // same rotation.
  Vector3 eulerAngles() const;
  // Angle about z in degrees, in [0, 360).
  float angleZ() const;
  // The right-hand factor turns a vector first, then the left-hand one, so swapping the factors
  // generally changes the result.
  constexpr Quaternion operator*(Quaternion q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
            w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  Vector3 operator*(Vector3 v) const;
  // This is the conjugate, which equals the inverse only at unit length.
  constexpr Quaternion inverse() const { return {-x, -y, -z, w}; }
  bool operator==(Quaternion o) const {
    // For unit quaternions the dot product is the cosine of half the angle between them, so turns
    // within about 0.16 degrees count as equal. Both signs are accepted because q and -q are the
    // same rotation: AngleZ(360) has w = -1 yet equals identity.
    float d = x * o.x + y * o.y + z * o.z + w * o.w;
    return d > 0.999999f || d < -0.999999f;
  }
};

// Colours on a 0..1 scale; values outside are kept and clamped only when drawn.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.921568632f, 0.0156862754f, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Alpha is scaled along with the colour channels, so halving opaque white also makes it half
  // transparent.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  static Color Lerp(Color a, Color b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return a + (b - a) * t;
  }
  // Compares channels exactly, with no tolerance as the vectors have, so a computed colour may
  // differ from a constant by rounding alone.
  bool operator==(const Color&) const = default;
};

}  // namespace eng
