#pragma once
// The build-mode parts of a world scene, created and linked to its hub and
// grid manager: the scene controller, the camera input, the debug panel's
// build handler, the plain tool bar and the back key's way to leave build
// mode. Parts the scene already has are used as they are.
#include "game/Debug/DebugGamePanel.h"
#include "game/BuildMode/BuildModePanel.h"
#include "game/Scenes/Manager.h"
#include "game/UserInput/InputController.h"

namespace game {

class CellManager;
class ManagerReqest;

struct BuildModeScene {
  Manager* manager = nullptr;
  InputController* input = nullptr;
  DebugGamePanel* debug = nullptr;
  BuildModePanel* panel = nullptr;

  static BuildModeScene Add(ManagerReqest* hub, CellManager* grid);
};

}  // namespace game
