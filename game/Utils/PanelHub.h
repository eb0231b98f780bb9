#pragma once
// What the panels and the back-button handler reach through the scene's hub
// (`ManagerReqest`): the scene controller, the pause menu and settings of the
// world scene, the main menu's exit question, the deck and build-mode panels
// and the calls that close those two, and the language switch. The hub's
// object carries one, and the scene's set-up hands it to the panels it
// creates and to the back-button handler; fields and calls left empty read
// as absent.
//
// It also keeps the pausing panels that show, so the game resumes only when
// the last of them closes.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/Animator.h"
#include "game/Common/ISceneController.h"
#include "game/Common/Link.h"

namespace game {

class UIPanel;

class PanelHub : public eng::MonoBehaviour {
 public:
  Link<ISceneController> manager;
  eng::Ref<eng::Animator> pauseMenuPanel;
  eng::Ref<eng::GameObject> settingsMenuPanel;
  eng::Ref<eng::Animator> exitGamePanel;
  eng::Ref<eng::GameObject> deckPanelObject;
  eng::Ref<eng::GameObject> buildModePanelObject;
  // DeckPanelManager.CloseCheck of the hub's deck panel manager: closes the
  // deck panel and answers true when the deck is complete.
  std::function<bool()> deckPanelCloseCheck;
  // CellManager.Done of the hub's grid: leaves build mode.
  std::function<void()> cellManagerDone;
  // ManagerReqest.SetLocale: starts the hub's language switch routine.
  std::function<void(int)> setLocale;

  void PausingPanelShown(UIPanel* panel);
  void PausingPanelHidden(UIPanel* panel);
  // Whether a pausing panel other than those gone or being destroyed shows.
  bool PausingPanelShows() const;

 private:
  std::vector<eng::Ref<UIPanel>> pausing_;
};

}  // namespace game
