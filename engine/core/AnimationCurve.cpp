#include "engine/core/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
bool EarlierKey(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }
}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) { SetKeys(std::vector<Keyframe>(keys)); }

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  float slope = timeEnd != timeStart ? (valueEnd - valueStart) / (timeEnd - timeStart) : 0.0f;
  return AnimationCurve{Keyframe{timeStart, valueStart, slope, slope}, Keyframe{timeEnd, valueEnd, slope, slope}};
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  // Written so that a NaN time lands on the first key instead of past the search.
  if (!(time > keys_.front().time)) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The segment whose start is at or before `time` and whose end is after it;
  // its length is then never zero, even where two keys share a time.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), Keyframe{time, 0}, EarlierKey);
  const Keyframe& k0 = *(next - 1);
  const Keyframe& k1 = *next;
  float dt = k1.time - k0.time;
  float m0 = k0.outTangent * dt;
  float m1 = k1.inTangent * dt;
  if (!std::isfinite(m0) || !std::isfinite(m1)) return k0.value;
  float t = (time - k0.time) / dt;
  float t2 = t * t;
  float t3 = t2 * t;
  float h00 = 2 * t3 - 3 * t2 + 1;
  float h10 = t3 - 2 * t2 + t;
  float h01 = -2 * t3 + 3 * t2;
  float h11 = t3 - t2;
  return h00 * k0.value + h10 * m0 + h01 * k1.value + h11 * m1;
}

int AnimationCurve::AddKey(Keyframe key) {
  if (std::isnan(key.time)) return -1;
  auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierKey);
  if (at != keys_.end() && at->time == key.time) return -1;
  at = keys_.insert(at, key);
  return static_cast<int>(at - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= length()) return;
  keys_.erase(keys_.begin() + index);
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  // A key without a time has no place on the curve and would break the ordering.
  std::erase_if(keys, [](const Keyframe& k) { return std::isnan(k.time); });
  std::stable_sort(keys.begin(), keys.end(), EarlierKey);
  keys_ = std::move(keys);
}

}  // namespace eng
