/*
 * Checks the menu's level choice field by field, stopping at the first failure: each number must
 * lie between 0 and its enum's or slot's last value, then the deck is checked as a nested record.
 */
#include "game/DataBank/DataClases/WorldInfo.h"

#include "game/Common/RangeCheck.h"

namespace game::Menu {

bool WorldInfo::Validate(std::string& err) const {
  using DataBank::CheckRange;
  return CheckRange("gameMode", gameMode, 0, kEnumGameModeLast, err) &&
         CheckRange("worldName", worldName, 0, kWorldLast, err) &&
         CheckRange("worldIndex", worldIndex, 0, kSaveSlotLast, err) &&
         CheckRange("difficultyLevel", difficultyLevel, 0, kDifficultyLevelLast, err) &&
         DataBank::CheckNested("deck", deck, err);
}

}  // namespace game::Menu
