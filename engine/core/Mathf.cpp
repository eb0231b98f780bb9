#include "engine/core/Mathf.h"

#include <algorithm>

namespace eng::Mathf {

float Round(float f) {
  float lower = std::floor(f);
  // Exact: below 2^23 a float and its floor share enough bits, above it every
  // float is whole and the difference is 0.
  float frac = f - lower;
  if (frac < 0.5f) return lower;
  if (frac > 0.5f) return lower + 1.0f;
  return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}

int ToIntSaturated(float wholeNumber) {
  // 2^31 is exact in float; every float below it converts without overflow.
  constexpr float kLimit = 2147483648.0f;
  if (std::isnan(wholeNumber)) return 0;
  if (wholeNumber >= kLimit) return std::numeric_limits<int>::max();
  if (wholeNumber < -kLimit) return std::numeric_limits<int>::min();
  return static_cast<int>(wholeNumber);
}

float Min(std::initializer_list<float> values) {
  return values.size() ? *std::min_element(values.begin(), values.end()) : 0.0f;
}
float Max(std::initializer_list<float> values) {
  return values.size() ? *std::max_element(values.begin(), values.end()) : 0.0f;
}
int Min(std::initializer_list<int> values) { return values.size() ? std::min(values) : 0; }
int Max(std::initializer_list<int> values) { return values.size() ? std::max(values) : 0; }

}  // namespace eng::Mathf
