/*
 * Opens build mode on the panel's own grid or, failing that, the hub's. The panel animation and
 * the pause come before the grid is switched, and links that are not set are passed over, so a
 * partly wired scene still enters build mode.
 */
#include "game/Debug/DebugGamePanel.h"

#include "engine/core/Engine.h"

#include "game/BuildMode/CellManagerBuildMode.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"

namespace game {

CellManager* DebugGamePanel::Grid() const {
  // Looked up on every call, so a link set later takes effect at once.
  if (CellManager* cm = cellManager.get()) return cm;
  ManagerReqest* hub = managerReqest.get();
  return hub ? hub->cellManager.get() : nullptr;
}

void DebugGamePanel::OpenBuildModTools() {
  CellManager* cm = Grid();
  if (!cm || cm->buildMode->buildingMod) return;
  if (eng::Animator* bottom = cm->buildMode->bottomPanelAnimator.get()) bottom->SetTrigger("BuildingOn");
  if (ISceneController* m = sceneController.get())
    m->Set_0_Timescale();
  else
    eng::Time::setTimeScale(0);
  if (IInputController* input = cm->inputController.get()) input->EnableBuildMode();
  cm->buildMode->SwitchBuildmod(true);
  cm->buildMode->QueenActionAtEntranceToDungeon(false);
  if (hintsBuildMod) hintsBuildMod(false);
}

}  // namespace game
