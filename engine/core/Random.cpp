#include "engine/core/Random.h"

namespace eng {
namespace {

constexpr std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

constexpr std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

constexpr Random::State Seeded(std::uint64_t seed) {
  std::uint64_t a = SplitMix64(seed);
  std::uint64_t b = SplitMix64(seed);
  Random::State st;
  st.s[0] = static_cast<std::uint32_t>(a);
  st.s[1] = static_cast<std::uint32_t>(a >> 32);
  st.s[2] = static_cast<std::uint32_t>(b);
  st.s[3] = static_cast<std::uint32_t>(b >> 32);
  if ((st.s[0] | st.s[1] | st.s[2] | st.s[3]) == 0) st.s[0] = 1;
  return st;
}

constinit Random::State g_state = Seeded(0);

}  // namespace

void Random::InitState(std::uint64_t seed) { g_state = Seeded(seed); }

Random::State Random::state() { return g_state; }

void Random::setState(const State& state) {
  g_state = (state.s[0] | state.s[1] | state.s[2] | state.s[3]) == 0 ? Seeded(0) : state;
}

std::uint32_t Random::Next() {
  std::uint32_t* s = g_state.s;
  const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
  const std::uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 11);
  return result;
}

// Uniform in [0, bound) for bound > 0, without the bias of a plain modulo
// (Lemire's multiply-and-reject).
std::uint32_t Random::Below(std::uint32_t bound) {
  std::uint64_t m = static_cast<std::uint64_t>(Next()) * bound;
  std::uint32_t low = static_cast<std::uint32_t>(m);
  if (low < bound) {
    const std::uint32_t threshold = static_cast<std::uint32_t>(-bound) % bound;
    while (low < threshold) {
      m = static_cast<std::uint64_t>(Next()) * bound;
      low = static_cast<std::uint32_t>(m);
    }
  }
  return static_cast<std::uint32_t>(m >> 32);
}

float Random::value() {
  // Both the numerator and 2^24 - 1 are exact floats, so the division is
  // exact at the ends: 0 / d is 0 and d / d is 1.
  return static_cast<float>(Next() >> 8) / 16777215.0f;
}

int Random::Range(int minInclusive, int maxExclusive) {
  // Spans are taken in unsigned arithmetic so that the full int range works.
  if (minInclusive < maxExclusive) {
    std::uint32_t span = static_cast<std::uint32_t>(maxExclusive) - static_cast<std::uint32_t>(minInclusive);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + Below(span));
  }
  if (minInclusive > maxExclusive) {
    std::uint32_t span = static_cast<std::uint32_t>(minInclusive) - static_cast<std::uint32_t>(maxExclusive);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) - Below(span));
  }
  return minInclusive;
}

float Random::Range(float minInclusive, float maxInclusive) {
  float t = value();
  // This form gives the bounds exactly at t = 0 and t = 1 and cannot overflow
  // for finite bounds; rounding in between is kept inside them by the clamp.
  float r = minInclusive * (1.0f - t) + maxInclusive * t;
  float lo = minInclusive < maxInclusive ? minInclusive : maxInclusive;
  float hi = minInclusive < maxInclusive ? maxInclusive : minInclusive;
  return r < lo ? lo : (r > hi ? hi : r);
}

Vector2 Random::insideUnitCircle() {
  // Rejection from the square: only exact arithmetic, no trigonometry, so the
  // points are the same on every platform. About 1.27 tries on average.
  for (;;) {
    float x = Range(-1.0f, 1.0f);
    float y = Range(-1.0f, 1.0f);
    if (x * x + y * y <= 1.0f) return {x, y};
  }
}

}  // namespace eng
