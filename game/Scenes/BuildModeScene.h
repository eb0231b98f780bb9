#pragma once
// The parts of a world scene around its underground, created once and linked
// to its hub and grid manager before the level starts: the scene controller,
// the camera input, the debug panel's build handler, the panels' hub, the
// plain tool bar, and the back key's way to leave build mode. Each link is
// bound here and nowhere else.
#include "game/BuildMode/BuildModePanel.h"
#include "game/Debug/DebugGamePanel.h"
#include "game/Scenes/Manager.h"
#include "game/UserInput/CameraControls.h"
#include "game/UserInput/InputController.h"
#include "game/UserInput/LevelControls.h"
#include "game/UserInput/Pointers.h"
#include "game/UserInput/PrioretyScoutManager.h"
#include "game/UserInput/RoomPanel.h"
#include "game/UserInput/ScoutCompassView.h"
#include "game/UserInput/SpeedUpButton.h"
#include "game/Utils/PanelHub.h"

namespace game {

class CellManager;
class ManagerReqest;

struct BuildModeScene {
  Manager* manager = nullptr;
  InputController* input = nullptr;
  DebugGamePanel* debug = nullptr;
  PanelHub* panels = nullptr;
  BuildModePanel* panel = nullptr;
  // The interface around the camera.
  RoomPanel* roomPanel = nullptr;
  SpeedUpButton* speedUp = nullptr;
  PrioretyScoutManager* scouts = nullptr;
  PointerPanel* pointers = nullptr;
  BaseIconCameraManager* cameraZone = nullptr;
  SetCameraTarget* cameraTarget = nullptr;
  LevelControls* levelControls = nullptr;  // the area and speed-up buttons, the room panel
  ScoutCompassView* compass = nullptr;      // the scouts' compass and its button
  CustomCursor* cursor = nullptr;

  // The back-button handler, made when the process has none yet, is handed
  // the scene's panel hub.
  static BuildModeScene Add(ManagerReqest* hub, CellManager* grid);
};

}  // namespace game
