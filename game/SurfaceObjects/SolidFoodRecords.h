#pragma once
// The big food objects' and spawners' records are level records of the world
// save, declared once with the others.
#include "game/Common/SaveEnums.h"
#include "game/Manager/LevelSaveRecords.h"
