#pragma once
// Scalar maths in 32-bit float with the engine's rules: rounding half to even,
// clamped interpolation, and float-to-int conversions that saturate instead of
// overflowing (NaN gives 0), so a stray value never becomes undefined behaviour.
#include <cmath>
#include <initializer_list>
#include <limits>

namespace eng::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest positive float, as the engine's comparisons use it.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

// Rounds to the nearest whole number, a half to the even one: 2.5 -> 2,
// 3.5 -> 4, -2.5 -> -2, 0.5 -> 0. Independent of the FPU rounding mode.
float Round(float f);
inline float Floor(float f) { return std::floor(f); }
inline float Ceil(float f) { return std::ceil(f); }
// Drops the fraction: 2.7 -> 2, -2.7 -> -2.
inline float Trunc(float f) { return std::trunc(f); }

// Whole-number conversions, saturating at the int range; NaN gives 0.
int ToIntSaturated(float wholeNumber);
inline int RoundToInt(float f) { return ToIntSaturated(Round(f)); }
inline int FloorToInt(float f) { return ToIntSaturated(std::floor(f)); }
inline int CeilToInt(float f) { return ToIntSaturated(std::ceil(f)); }
inline int TruncToInt(float f) { return ToIntSaturated(std::trunc(f)); }

inline float Abs(float f) { return std::fabs(f); }
// The most negative int has no positive counterpart and gives the largest int.
inline int Abs(int i) { return i >= 0 ? i : (i == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -i); }
inline float Min(float a, float b) { return a < b ? a : b; }
inline float Max(float a, float b) { return a > b ? a : b; }
inline int Min(int a, int b) { return a < b ? a : b; }
inline int Max(int a, int b) { return a > b ? a : b; }
float Min(std::initializer_list<float> values);  // 0 for an empty list
float Max(std::initializer_list<float> values);
int Min(std::initializer_list<int> values);
int Max(std::initializer_list<int> values);
// 1 for zero and positive values, -1 for negative ones.
inline float Sign(float f) { return f >= 0 ? 1.0f : -1.0f; }
inline float Pow(float f, float p) { return std::pow(f, p); }
inline float Sqrt(float f) { return std::sqrt(f); }
inline float Sin(float radians) { return std::sin(radians); }
inline float Cos(float radians) { return std::cos(radians); }
inline float Atan2(float y, float x) { return std::atan2(y, x); }

inline float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
inline int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
inline float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

// From a to b as t goes from 0 to 1; t is clamped to [0, 1].
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Where value lies between a and b, clamped to [0, 1]; 0 when a equals b.
inline float InverseLerp(float a, float b, float value) { return a != b ? Clamp01((value - a) / (b - a)) : 0.0f; }
// Steps current towards target by at most maxDelta, never past it.
inline float MoveTowards(float current, float target, float maxDelta) {
  if (Abs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}
// Equal within a relative 1e-6, or within a few smallest floats near zero.
inline bool Approximately(float a, float b) {
  return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8);
}

// t wrapped into [0, length].
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
// t bounced back and forth between 0 and length.
inline float PingPong(float t, float length) {
  t = Repeat(t, length * 2);
  return length - Abs(t - length);
}
// The shortest signed turn in degrees from current to target, in (-180, 180].
inline float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  return d > 180.0f ? d - 360.0f : d;
}

}  // namespace eng::Mathf
