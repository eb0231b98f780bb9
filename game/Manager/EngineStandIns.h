#pragma once
// Stand-ins for engine pieces that are still on their way (rounding half to
// even and the seedable generator). Delete once the engine's own land.
#include <cmath>
#include <cstdint>
#include <random>

namespace game::standin {

inline int RoundToInt(float f) { return static_cast<int>(std::nearbyintf(f)); }

inline std::mt19937& Generator() {
  static std::mt19937 g{12345u};
  return g;
}
inline void InitState(uint32_t seed) { Generator().seed(seed); }
// [min, max) with max excluded; min when the range is empty.
inline int Range(int min, int max) {
  if (max <= min) return min;
  return std::uniform_int_distribution<int>(min, max - 1)(Generator());
}

}  // namespace game::standin
