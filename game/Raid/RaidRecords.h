#pragma once
// The save record of the player's raids: the running-raid entries in the
// order they were started, the last raid number, the raid perks in force
// and the raid budget. Keys in file order.
#include <string>
#include <vector>

#include "engine/json/Record.h"
#include "game/Common/EnemyKinds.h"
#include "game/Common/RangeCheck.h"
#include "game/Common/SolidFoodData.h"

namespace game::DB {

struct AntRaidPanelDB {
  int antCount = 0;
  int antMaxCount = 0;
  int minut = 0;
  int second = 0;
  int index = 0;
  bool raidOnBase = false;
  SolidFoodEnum solidFoodType = SolidFoodEnum::Chestnut;
  BaseTypes baseType = static_cast<BaseTypes>(0);

  ANT_RECORD(AntRaidPanelDB, antCount, antMaxCount, minut, second, index, raidOnBase, solidFoodType, baseType)

  bool Validate(std::string& err) const {
    return DataBank::CheckRange("solidFoodType", solidFoodType, 0, static_cast<int>(SolidFoodEnum::Snowdrift), err) &&
           DataBank::CheckRange("baseType", baseType, 0, kBaseTypesLast, err);
  }
};

struct AntRaidManagerDB {
  std::vector<AntRaidPanelDB> panelRaidList;
  int raidIndex = 0;
  bool oneArmeAnt = false;
  bool blizkrieg = false;
  bool platoon = false;
  int maxAnt = 0;

  ANT_RECORD(AntRaidManagerDB, panelRaidList, raidIndex, oneArmeAnt, blizkrieg, platoon, maxAnt)

  bool Validate(std::string& err) const { return DataBank::CheckEachNested("panelRaidList", panelRaidList, err); }
};

}  // namespace game::DB
