/*
 * Refuses an endless run's record when an enemyTypes entry lies outside 0 to kEnemyTypeLast.
 */
#include "game/DataBank/DataClases/EndlessManagerDB.h"

#include "game/Common/RangeCheck.h"

namespace game::Menu {

bool EndlessManagerDB::Validate(std::string& err) const {
  return DataBank::CheckEachInRange("enemyTypes", enemyTypes, 0, kEnemyTypeLast, err);
}

}  // namespace game::Menu
