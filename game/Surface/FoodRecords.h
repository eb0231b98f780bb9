#pragma once
// The save records of the surface: the way-point system's "FoodSystem"
// record and the one `FoodDB` record every food kind writes its own fields
// of. They are the level records of the world save, named here as the
// surface uses them.
#include "game/Manager/FoodAndRaidRecords.h"

namespace game {

// A keep-away circle: no new food inside it.
using BuildingPoint = DB::BuildingPoint;

}  // namespace game

namespace game::DB::foodsystem {

// The ring and point lists of the "FoodSystem" record.
using DB::DoubleArreyVector3;
using DB::ListVector3;
using DB::Vector3ListDB;

}  // namespace game::DB::foodsystem
