#pragma once
// What the panels and the back-button handler reach through the scene's hub
// (`ManagerReqest`): the scene controller, the pause menu and settings of the
// world scene, the main menu's exit question, the deck and build-mode panels
// and the calls that close those two, and the language switch. The hub's object carries one; fields
// and calls left empty read as absent.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/Scenes/Manager.h"
#include "engine/render/Animator.h"
#include "game/Utils/Singleton.h"

namespace game {

class UIPanel;

class PanelHub : public eng::MonoBehaviour {
 public:
  // The current scene's, or null once it is gone.
  static inline eng::Ref<PanelHub> instance;

  eng::Ref<Manager> manager;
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

  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance.get() == this) instance.reset();
  }
};

}  // namespace game
