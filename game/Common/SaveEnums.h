#pragma once
// Enumerations that only level records hold so far. Their numbers are stored
// in save files, so a value never changes once written.
#include <cstdint>

#include "game/Common/SolidFoodData.h"

namespace game {

// What lies beneath a snowdrift.
enum class SnowdriftType : int32_t {
  Stone = 0,
  Bush = 1,
  EnemyWeak = 2,
  EnemyStrong = 3,
};
inline constexpr int32_t kSnowdriftTypeLast = 3;

// The listings of the last-chance offer.
enum class LastChanceType : int32_t {
  Default = 0,
  Food = 1,
  Chitin = 2,
  SpeedUp = 3,
  Mushroom = 4,
  Eggs = 5,
  Ant = 6,
  LevelUp = 7,
};
inline constexpr int32_t kLastChanceTypeLast = 7;


inline constexpr int32_t kSolidFoodEnumLast = static_cast<int32_t>(SolidFoodEnum::Snowdrift);

}  // namespace game
