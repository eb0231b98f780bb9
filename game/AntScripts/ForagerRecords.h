#pragma once
// The save records of the foragers: `LoaderBD` (loaders and hermits) and
// `ScoutBD` (adventurers, seekers, cartographers), each the carrying ants'
// `AntWithFoodBD` followed by its own keys.
#include "game/AntScripts/AntRecords.h"

namespace game::DB {

struct LoaderBD : AntWithFoodBD {
  int maxCellForAntInDunge = 0;
  float boostTimer = 0;
  bool boost = false;
  int ferstTenFood = 0;
  ANT_RECORD_DERIVED(LoaderBD, AntWithFoodBD, maxCellForAntInDunge, boostTimer, boost, ferstTenFood)
};

struct ScoutBD : AntWithFoodBD {
  int maxCellForAntInDunge = 0;
  bool goBackToFood = false;
  int foodCarringCounter = 0;
  ANT_RECORD_DERIVED(ScoutBD, AntWithFoodBD, maxCellForAntInDunge, goBackToFood, foodCarringCounter)
};

}  // namespace game::DB
