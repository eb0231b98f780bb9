#include "game/Utils/UIPanel.h"

#include "game/Utils/BackButtonHandler.h"
#include "game/Utils/PanelHub.h"

namespace game {

void UIPanel::OnEnable() {
  if (auto* handler = UserInput::BackButtonHandler::Instance().get()) handler->OpenPanel(this);
  if (!pauseGame) return;
  if (PanelHub* hub = panelHub.get()) {
    hub->PausingPanelShown(this);
    if (ISceneController* m = hub->manager.get()) m->Set_0_Timescale();
  }
}

void UIPanel::OnDisable() {
  // Two pausing panels may show at once: the game resumes with the last one.
  if (PanelHub* hub = panelHub.get()) {
    hub->PausingPanelHidden(this);
    if (pauseGame && !hub->PausingPanelShows())
      if (ISceneController* m = hub->manager.get()) m->Set_1_Timescale();
  }
  if (auto* handler = UserInput::BackButtonHandler::Instance().get()) handler->CloseSpecificPanel(this);
}

}  // namespace game
