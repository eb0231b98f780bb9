#include "game/Utils/UIPanel.h"

#include "engine/core/Engine.h"
#include "game/Utils/BackButtonHandler.h"
#include "game/Utils/PanelHub.h"

namespace game {
namespace {
Manager* HubManager() {
  PanelHub* hub = PanelHub::instance.get();
  return hub ? hub->manager.get() : nullptr;
}
}  // namespace

void UIPanel::OnEnable() {
  if (auto* handler = UserInput::BackButtonHandler::Instance().get()) handler->OpenPanel(this);
  if (pauseGame)
    if (Manager* m = HubManager()) m->Set_0_Timescale();
}

void UIPanel::OnDisable() {
  // Two pausing panels may show at once: the game resumes with the last one.
  if (pauseGame && !AnotherPausingPanelShows())
    if (Manager* m = HubManager()) m->Set_1_Timescale();
  if (auto* handler = UserInput::BackButtonHandler::Instance().get()) handler->CloseSpecificPanel(this);
}

bool UIPanel::AnotherPausingPanelShows() const {
  for (UIPanel* p : eng::FindObjectsOfType<UIPanel>())
    if (p != this && p->pauseGame && p->isActiveAndEnabled() && !p->destroyRequested()) return true;
  return false;
}

}  // namespace game
