#include "game/Scenes/BuildModeScene.h"

#include "engine/core/Engine.h"
#include "game/BuildMode/CellManagerBuildMode.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"
#include "game/UserInput/LocationBounds.h"
#include "game/Utils/BackButtonHandler.h"
#include "game/Utils/ScreenOverlay.h"

namespace game {

namespace {

// The interface around the camera: the room panel, the speed-up control, the
// scouts' compass, the raids' screen-edge pointers with the underground
// marker, the area in which a nest counts as seen, the follow-an-ant
// control and the game's own pointer.
void AddCameraInterface(BuildModeScene& s, ManagerReqest* hub, CellManager* grid) {
  const CameraTuning& t = s.input->tuning;
  eng::GameObject* ui = eng::GameObject::Create("LevelControls");
  s.roomPanel = ui->AddComponent<RoomPanel>();
  s.roomPanel->cellManager = grid;
  s.roomPanel->managerReqest = hub;
  s.roomPanel->manager = s.manager;
  s.roomPanel->panelScaleKoff = t.panelScaleKoff;
  s.input->roomPanel = s.roomPanel;
  // A level given a room panel of its own keeps it.
  if (grid && !grid->roomInfo) grid->roomInfo = s.roomPanel;

  s.speedUp = ui->AddComponent<SpeedUpButton>();
  s.speedUp->manager = s.manager;

  s.scouts = eng::GameObject::Create("PrioretyScoutManager")->AddComponent<PrioretyScoutManager>();
  s.scouts->managerReqest = hub;
  s.scouts->manager = s.manager;
  s.scouts->inputController = s.input;
  s.scouts->directionProbability = t.directionProbability;
  s.scouts->distanceToMagnetize = t.distanceToMagnetize;
  s.scouts->LayOutSlots(t.radius);
  s.scouts->zeroPoint = eng::GameObject::Create("ZeroPoint")->transform();

  eng::GameObject* panel = eng::GameObject::Create("PointerPanel");
  panel->setTag("PointerPanel");
  s.pointers = panel->AddComponent<PointerPanel>();
  s.pointers->inputController = s.input;
  s.pointers->indentNormalized = t.indentNormalized;
  // The pointers are drawn on a screen canvas of their own, over the world
  // and its bars, under the level's panels.
  eng::ui::Canvas* pointerCanvas = ScreenOverlay::MakeCanvas("RaidPointersCanvas", 7);
  s.pointers->viewLayer = pointerCanvas->transform();
  eng::GameObject* markerObject = eng::GameObject::Create("PointerToTargetUIDungeon", panel->transform());
  auto* marker = markerObject->AddComponent<PointerToTargetUIDungeon>();
  marker->indentNormalized = t.indentNormalized;
  marker->UPIndevent = t.UPIndevent;
  marker->cellManager = grid;
  marker->inputController = s.input;
  marker->sceneController = s.manager;
  marker->pointerPanel = panel->transform();
  marker->viewLayer = pointerCanvas->transform();
  marker->iconSprite = s.pointers->iconDefoult;
  // Over the anthill, where the camera sees the raids around it.
  eng::GameObject* up = eng::GameObject::Create("UpWorldTarget");
  up->transform()->setPosition({0, 4, 0});
  marker->upWorldTarget = up->transform();
  markerObject->SetActive(false);
  s.pointers->pointer = markerObject;
  s.pointers->pointerToTargetUIDungeon = marker;

  s.cameraZone = ui->AddComponent<BaseIconCameraManager>();
  s.cameraZone->cameraAreaSize = t.cameraAreaSize;
  s.cameraZone->debugCameraAreaSize = t.debugCameraAreaSize;
  s.cameraZone->managerReqest = hub;
  s.cameraTarget = ui->AddComponent<SetCameraTarget>();
  s.cameraTarget->inputController = s.input;
  s.cameraTarget->managerReqest = hub;
  s.levelControls = LevelControls::Create(s.manager, s.speedUp, s.roomPanel);
  // The compass hides the level's own buttons while it is open.
  s.compass = ScoutCompassView::Create(s.levelControls->transform(), s.scouts, t.radius);
  for (const auto* b : {s.levelControls->areaButton.get(), s.levelControls->speedUpButton.get()})
    if (b) s.scouts->objectsForSwitch.push_back(b->gameObject());
  s.cursor = CustomCursor::Create();
  if (hub) {
    hub->services.raidPointers = s.pointers;
    hub->services.cameraZone = s.cameraZone;
  }
}

}  // namespace

BuildModeScene BuildModeScene::Add(ManagerReqest* hub, CellManager* grid) {
  BuildModeScene s;
  // The controller and the panels' hub sit on the hub's object, where the
  // hub finds the panels' language switch.
  eng::GameObject* host = hub ? hub->gameObject() : eng::GameObject::Create("manager");
  s.manager = host->AddComponent<Manager>();
  s.panels = host->AddComponent<PanelHub>();
  s.input = eng::GameObject::Create("InputController")->AddComponent<InputController>();
  s.debug = eng::GameObject::Create("DebugGamePanel")->AddComponent<DebugGamePanel>();

  // The scene controller keeps the game paused while build mode is open.
  eng::Ref<CellManager> gridRef = grid;
  s.manager->managerReqest = hub;
  s.manager->inputController = s.input;
  s.manager->buildModeOpen = [gridRef] {
    const CellManager* cm = gridRef.get();
    return cm && cm->buildMode && cm->buildMode->buildingMod;
  };
  s.input->cellManager = grid;
  s.input->managerReqest = hub;
  // The surface's bounds, which the camera and the surface ants keep to.
  auto* bounds = eng::GameObject::Create("LocationBounds")->AddComponent<LocationBounds>();
  bounds->ApplyTuning(s.input->tuning);
  s.input->locationBounds = bounds;
  s.debug->cellManager = grid;
  s.debug->managerReqest = hub;
  s.debug->sceneController = s.manager;
  s.panels->manager = s.manager;
  if (grid) {
    grid->inputController = s.input;
    grid->debugGamePanel = s.debug;
  }
  if (hub) {
    hub->manager = s.manager;
    hub->inputController = s.input;
    hub->services.locationBounds = bounds;
    hub->debugGamePanel = s.debug;
  }

  AddCameraInterface(s, hub, grid);

  BackButtonHandler* back = BackButtonHandler::Instance().get();
  if (!back) back = eng::GameObject::Create("BackButtonHandler")->AddComponent<BackButtonHandler>();
  back->panelHub = s.panels;
  s.panel = BuildModePanel::Create(grid, s.debug, s.panels);
  return s;
}

}  // namespace game
