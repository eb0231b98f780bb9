#pragma once
// Every stand-in a level needs, added in one place: the function the app,
// the tests and the tools hand the level's set-up (MissingParts.h).
#include "engine/core/GameObject.h"
#include "game/Common/IMenuServices.h"
#include "game/Common/MissingParts.h"

namespace game {

class ManagerReqest;

// Adds the stand-ins to a new level and returns what the set-up links.
MissingParts AddLevelStandIns(const LevelObjects& level);

// The ants' share of them, on one object and bound into the hub's services;
// a test of the ants alone adds just these.
void AddAntStandIns(eng::GameObject& go, ManagerReqest& hub);

// The start-up scenes' stand-ins (IMenuServices.h), on the scene's object.
MenuParts AddMenuStandIns(eng::GameObject& host);

}  // namespace game
