#include "game/Scenes/BuildModeScene.h"

#include "engine/core/Engine.h"
#include "game/BuildMode/CellManagerBuildMode.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"
#include "game/UserInput/LocationBounds.h"
#include "game/Utils/BackButtonHandler.h"

namespace game {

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

  BackButtonHandler* back = BackButtonHandler::Instance().get();
  if (!back) back = eng::GameObject::Create("BackButtonHandler")->AddComponent<BackButtonHandler>();
  back->panelHub = s.panels;
  s.panel = BuildModePanel::Create(grid, s.debug, s.panels);
  return s;
}

}  // namespace game
