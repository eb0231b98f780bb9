#pragma once
// The one random generator of a run: seeded once, its whole state can be read
// and put back, so a run (or a stretch of it) replays exactly from its seed.
// The generator is xoshiro128** seeded through SplitMix64, and every draw is
// built from integer arithmetic and exact float steps, so a seed gives the
// same numbers on every platform and compiler. Main thread only.
#include <cstdint>

#include "engine/core/Math.h"

namespace eng {

class Random {
 public:
  struct State {
    std::uint32_t s[4] = {0, 0, 0, 0};
    bool operator==(const State&) const = default;
  };

  // Restarts the sequence from a seed; the same seed gives the same draws.
  static void InitState(std::uint64_t seed);
  // The generator's whole state, to restore later with setState. An all-zero
  // state (never produced by the generator, so a sign of a corrupted copy)
  // is replaced by the state of seed 0 rather than yielding zeros forever.
  static State state();
  static void setState(const State& state);

  // A value in [0, 1], both ends included: one of the 2^24 evenly spaced
  // values k / 16777215, so 0 and 1 come up like any other.
  static float value();
  // A whole number in [minInclusive, maxExclusive): the maximum is never
  // returned; Range(5, 5) is 5. With the bounds reversed the result lies in
  // (maxExclusive, minInclusive]: Range(5, 2) gives 3, 4 or 5.
  static int Range(int minInclusive, int maxExclusive);
  // A float between the bounds, both included, in either order.
  static float Range(float minInclusive, float maxInclusive);
  // A point uniformly inside the circle of radius 1 (its edge included).
  static Vector2 insideUnitCircle();

 private:
  static std::uint32_t Next();
  static std::uint32_t Below(std::uint32_t bound);
};

}  // namespace eng
