#pragma once
// The stack of open panels. The device back key (Escape) closes the top one;
// with none open it opens the pause menu in the world scene or the exit
// question in the main menu. One handler lives across scene loads; each world
// or menu scene's set-up hands it the scene's panel hub, and the handler takes
// the scene's menus from it once the scene has loaded.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Animator.h"
#include "game/Utils/Singleton.h"
#include "game/Utils/UIPanel.h"

namespace game {
class PanelHub;
}

namespace game::UserInput {

class BackButtonHandler : public DDoLSingleton<BackButtonHandler> {
 public:
  eng::Ref<eng::Animator> pauseMenuPanel;
  eng::Ref<eng::GameObject> settingsMenuPanel;
  eng::Ref<eng::Animator> exitGamePanel;
  // Closing it calls process::donateShopClose, which the shop binds.
  eng::Ref<UIPanel> donateShopUIPanel;
  // The current scene's panel hub, set by its set-up; null once it is gone.
  eng::Ref<PanelHub> panelHub;
  // Bottom first, top (opened last) at the back. References only.
  std::vector<eng::Ref<UIPanel>> panelStack;

  void OpenPanel(UIPanel* panel);
  // Removes that panel wherever it stands; the others keep their order.
  void CloseSpecificPanel(UIPanel* panel);
  void CloseLastPanel();
  void BackButtonPressed();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnSceneLoaded(const std::string& scene);
  int sceneListener_ = 0;
};

}  // namespace game::UserInput

namespace game {
using UserInput::BackButtonHandler;
}
