#pragma once
// Random helpers over the engine's one generator. Whole-number ranges leave out
// their top, float ranges hold both ends; the RandomFull forms raise the top by
// one (for floats too: RandomFull(2.f, 3.f) lies in [2, 4]).
#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace game::Utils {

class Rand {
 public:
  static int Random(int max) { return eng::Random::Range(0, max); }
  static int Random(int min, int max) { return eng::Random::Range(min, max); }
  static int Random(eng::Vector2Int range) { return eng::Random::Range(range.x, range.y); }
  static int RandomFull(int val1, int val2) { return eng::Random::Range(val1, val2 + 1); }
  static int RandomFull(eng::Vector2Int range) { return eng::Random::Range(range.x, range.y + 1); }

  static float Random(float min, float max) { return eng::Random::Range(min, max); }
  static float Random(float max) { return eng::Random::Range(0.f, max); }
  static float Random(eng::Vector2 range) { return eng::Random::Range(range.x, range.y); }
  static float RandomFull(float val1, float val2) { return eng::Random::Range(val1, val2 + 1); }
  static float RandomFull(eng::Vector2 range) { return eng::Random::Range(range.x, range.y + 1); }

  static int Random100() { return eng::Random::Range(0, 100); }
  static float Random1() { return eng::Random::Range(0.f, 1.f); }
  // A percent chance: 0 never, 100 always.
  static bool Bool(int chance) { return Random100() < chance; }

  // An index into an array of components (not an element).
  static int Random(const std::vector<eng::Component*>& components) {
    return eng::Random::Range(0, static_cast<int>(components.size()));
  }
  // An element of a list of scene objects, enemy bases, raiding enemies...;
  // the list must not be empty.
  template <class T>
  static const T& Random(const std::vector<T>& list) {
    return list[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(list.size())))];
  }
};

}  // namespace game::Utils
