#include "game/Scenes/BuildModeScene.h"

#include "engine/core/Engine.h"
#include "engine/l10n/Localization.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Utils/BackButtonHandler.h"
#include "game/Utils/LocalizerManager.h"
#include "game/Utils/PanelHub.h"

namespace game {

BuildModeScene BuildModeScene::Add(ManagerReqest* hub, CellManager* grid) {
  BuildModeScene s;
  eng::GameObject* host = hub ? hub->gameObject() : eng::GameObject::Create("manager");
  s.manager = eng::FindObjectOfType<Manager>();
  if (!s.manager) s.manager = host->AddComponent<Manager>();
  s.manager->managerReqest = hub;
  s.input = InputController::Of(grid);
  if (!s.input) s.input = eng::GameObject::Create("InputController")->AddComponent<InputController>();
  s.input->cellManager = grid;
  s.input->managerReqest = hub;
  s.manager->inputController = s.input;
  if (grid) grid->inputController = s.input;
  if (hub) hub->inputController = s.input;
  s.debug = eng::GameObject::Create("DebugGamePanel")->AddComponent<DebugGamePanel>();
  s.debug->cellManager = grid;
  s.debug->managerReqest = hub;
  if (grid) grid->debugGamePanel = s.debug;
  if (hub) hub->debugGamePanel = s.debug;
  // The panels reach the controller, and the back key the tool bar, through
  // the hub's object.
  PanelHub* links = host->GetComponent<PanelHub>();
  if (!links) links = host->AddComponent<PanelHub>();
  links->manager = s.manager;
  if (!BackButtonHandler::Instance()) eng::GameObject::Create("BackButtonHandler")->AddComponent<BackButtonHandler>();
  // A world scene started on its own, without the menus before it, still
  // labels its buttons.
  if (!eng::Localization::Get().initialized()) LocalizerManager::LoadStringTables();
  s.panel = BuildModePanel::Create(grid, s.debug);
  return s;
}

}  // namespace game
