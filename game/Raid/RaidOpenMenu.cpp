/*
 * Start finds the raid panel through the hub, and Tap slows the game's time and sets off that
 * panel's animation.
 */
#include "game/Raid/RaidOpenMenu.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Raid/AntRaidManager.h"
#include "game/Utils/UIOverride.h"

namespace game {

void RaidOpenMenu::Start() {
  // A panel already assigned is kept; without a hub or raid manager it stays empty, and Tap slows
  // time but animates nothing.
  if (reidPanel) return;
  ManagerReqest* hub = managerReqest.get();
  if (auto* raids = hub ? dynamic_cast<AntRaidManager*>(hub->antRaidManager.component()) : nullptr)
    reidPanel = raids->antFormingRaidPanel;
}

void RaidOpenMenu::Tap() {
  if (!UIOverride::IsMouseOverIgnorUI() || eng::Input::touchCount() >= 2) return;
  eng::Time::setTimeScale(kTimeScale);
  eng::GameObject* panel = reidPanel.get();
  if (eng::Animator* animator = panel ? panel->GetComponent<eng::Animator>() : nullptr) animator->SetTrigger("Pressed");
}

}  // namespace game
