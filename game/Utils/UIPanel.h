#pragma once
// A pop-up panel: registers on the back-button stack while enabled and, when
// it pauses the game, holds the time scale at 0 while it shows.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/Animator.h"

namespace game {

class PanelHub;

class UIPanel : public eng::MonoBehaviour {
 public:
  // Drives the open and close animations: bools "Active", "Open", trigger "Pressed".
  eng::Ref<eng::Animator> mainAnimator;
  // The scene's panel hub, set by whoever creates the panel: a pausing panel
  // pauses and resumes through its scene controller. Without one the panel
  // leaves the time scale alone.
  eng::Ref<PanelHub> panelHub;
  bool pauseGame = false;
  // The back key never closes this panel.
  bool invulnerable = false;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
