#pragma once
// The big food kinds: which big food a raid targets, and the entry of the
// hub's authored descriptions (icon and name) for it.
#include <cstdint>

namespace game {

enum class SolidFoodEnum : int32_t {
  Chestnut = 0,
  Pineapple = 1,
  HornedMelon = 2,
  Pomegranate = 3,
  AlderCones = 4,
  Flycatcher = 5,
  Snowdrift = 6,
};

}  // namespace game
