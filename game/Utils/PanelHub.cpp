/*
 * Tracks pausing panels in a list where a panel stands at most once, so showing one twice still
 * needs just one hide.
 */
#include "game/Utils/PanelHub.h"

#include <algorithm>

#include "game/Utils/UIPanel.h"

namespace game {

void PanelHub::PausingPanelShown(UIPanel* panel) {
  if (std::none_of(pausing_.begin(), pausing_.end(), [panel](const eng::Ref<UIPanel>& p) { return p.get() == panel; }))
    pausing_.emplace_back(panel);
}

void PanelHub::PausingPanelHidden(UIPanel* panel) {
  // Also drops references to panels that are gone, which keeps the list from growing.
  std::erase_if(pausing_, [panel](const eng::Ref<UIPanel>& p) { return !p || p.get() == panel; });
}

bool PanelHub::PausingPanelShows() const {
  return std::any_of(pausing_.begin(), pausing_.end(), [](const eng::Ref<UIPanel>& p) {
    const UIPanel* panel = p.get();
    // Tests the panel's present state, so one switched off without reporting it no longer counts.
    return panel && panel->pauseGame && panel->isActiveAndEnabled() && !panel->destroyRequested();
  });
}

}  // namespace game
