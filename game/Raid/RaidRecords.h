#pragma once
// The save record of the player's raids ("AntRaidManager"): the running-raid
// entries in the order they were started, the last raid number, the raid
// perks in force and the raid budget. It is one of the level records of the
// world save.
#include "game/Manager/FoodAndRaidRecords.h"
