#pragma once
// Keyed curves from float to float, as authored for easing and timing: cubic
// Hermite segments between keys with their own in and out slopes, holding the
// first and last values beyond the ends.
#include <initializer_list>
#include <vector>

namespace eng {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key
  float outTangent = 0;  // slope leaving the key
  constexpr Keyframe() = default;
  constexpr Keyframe(float time_, float value_, float inTangent_ = 0, float outTangent_ = 0)
      : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
  constexpr bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line through (timeStart, valueStart) and (timeEnd, valueEnd).
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

  // The value at `time`. Before the first key the first value, after the last
  // key the last value; an empty curve gives 0. An infinite tangent on either
  // side of a segment makes it a step holding the earlier key's value.
  float Evaluate(float time) const;

  // Keys stay sorted by time; a key at the time of an existing one (or at a
  // NaN time) is refused with -1, otherwise the new key's index is returned.
  int AddKey(Keyframe key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value}); }
  void RemoveKey(int index);
  const std::vector<Keyframe>& keys() const { return keys_; }
  // Replaces every key, sorting them by time (keys of equal time keep their
  // order); keys with a NaN time are dropped.
  void SetKeys(std::vector<Keyframe> keys);
  int length() const { return static_cast<int>(keys_.size()); }
  const Keyframe& operator[](int index) const { return keys_[static_cast<std::size_t>(index)]; }

  bool operator==(const AnimationCurve&) const = default;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace eng
