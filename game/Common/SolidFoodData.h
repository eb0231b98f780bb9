#pragma once
// The big food kinds: which big food a raid targets, and the entry of the
// hub's authored descriptions (icon and name) for it.
#include <cstdint>
#include <string>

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

// The authored description of one big food kind.
struct SolidFoodData {
  SolidFoodEnum type = SolidFoodEnum::Chestnut;
  std::string icons;  // sprite
  std::string name;   // "Table/Entry" of its localized name
};

}  // namespace game
