/*
 * Range-checks the enum values in raid records, with the manager passing its panels to the nested
 * check and err carrying the failure.
 */
#include "game/Manager/FoodAndRaidRecords.h"

#include "game/Common/RangeCheck.h"

namespace game::DB {

bool AntRaidPanelDB::Validate(std::string& err) const {
  return DataBank::CheckRange("solidFoodType", solidFoodType, 0, kSolidFoodEnumLast, err) &&
         DataBank::CheckRange("baseType", baseType, 0, kBaseTypesLast, err);
}

bool AntRaidManagerDB::Validate(std::string& err) const {
  return DataBank::CheckEachNested("panelRaidList", panelRaidList, err);
}

}  // namespace game::DB
