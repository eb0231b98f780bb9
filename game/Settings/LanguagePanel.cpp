/*
 * Passes a chosen language index to the hub's setLocale callback, from the chooser or a single
 * button, and repaints the chooser's rows when ShowChosen is called after the switch.
 */
#include "game/Settings/LanguagePanel.h"

namespace game::UI {
namespace {
void StartSwitch(PanelHub* hub, int localeID) {
  if (hub && hub->setLocale) hub->setLocale(localeID);
}
}  // namespace

void LanguagePanel::ChangeLocale(int localeID) {
  if (active) return;
  StartSwitch(managerReqest.get(), localeID);
}

void LanguagePanel::ShowChosen(int localeID) {
  active = false;
  localID = localeID;
  for (Language& row : languages)
    if (row.image) row.image->sprite = row.languageIdx == localeID ? spriteOn : spriteOff;
}

void LanguageButton::ChangeLocale() { StartSwitch(panelHub.get(), languageIdx); }

}  // namespace game::UI
