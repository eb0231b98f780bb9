#pragma once
// The card vocabulary's enumerations. All are stored as their integer values
// wherever they are saved, so the numbers never change.
#include <cstdint>

#include "game/Common/GameEnums.h"

namespace game {

// AntSubType, the ant kinds (Default marks an empty deck slot), is shared:
// game/Manager/GameEnums.h.
inline constexpr int32_t kAntSubTypeLast = static_cast<int32_t>(AntSubType::Tank);

enum class CardRarity : int32_t { Common = 0, Rare = 1, Epic = 2, Legendary = 3 };
inline constexpr int32_t kCardRarityLast = 3;

// The caste a card counts as, for deck requirements, icons and caste names.
enum class AntCast : int32_t { Warrior = 0, Scout = 1, Builder = 2, Loader = 3, Queen = 4, Guardian = 5, Default = 6 };
inline constexpr int32_t kAntCastLast = 6;

// How a grade bonus acts and how it is measured.
enum class SkillPrefix : int32_t { Plus = 0, Minus = 1 };
enum class SkillSuffix : int32_t { Default = 0, Percent = 1, PercentAdd = 2 };

// The stats the card tables hold.
enum class AntSkills : int32_t {
  Speed = 0,
  Price = 1,
  Vision = 2,
  Health = 3,
  Damage = 4,
  Strength = 5,
  CritChance = 6,
  Distance = 7,
  PriceChitin = 8,
  ExtraDeckSlot = 9,
  HatchingSpeed = 10,
  ExtraWarriors = 11,
  PriceСaste = 12,  // the sixth letter is the Cyrillic capital Es (U+0421), as the tables name it
  FoodSourceExpansion = 13,
  MaxTargets = 14,
  MaxLimit = 15,
};
inline constexpr int32_t kAntSkillsLast = 15;

const char* ToString(AntSubType v);
const char* ToString(CardRarity v);

}  // namespace game
