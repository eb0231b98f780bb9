#include "game/Utils/BackButtonHandler.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/Common/ProcessWide.h"
#include "game/Utils/PanelHub.h"

namespace game::UserInput {

void BackButtonHandler::OpenPanel(UIPanel* panel) { panelStack.emplace_back(panel); }

void BackButtonHandler::CloseSpecificPanel(UIPanel* panel) {
  // The topmost entry of that panel goes; one that is not on the stack (popped
  // by the back key before its closing animation disabled it) changes nothing.
  for (auto it = panelStack.rbegin(); it != panelStack.rend(); ++it)
    if (it->get() == panel) {
      panelStack.erase(std::next(it).base());
      return;
    }
}

void BackButtonHandler::CloseLastPanel() {
  // Panels that died without closing are no longer there to close.
  while (!panelStack.empty() && !panelStack.back()) panelStack.pop_back();
  if (panelStack.empty()) return;
  UIPanel* p = panelStack.back().get();
  if (p->invulnerable) return;
  // The closing calls below may disable the panel at once, which takes it off
  // the stack itself; removing it by name then keeps the panel beneath.
  PanelHub* hub = panelHub.get();
  if (donateShopUIPanel && p == donateShopUIPanel.get() && process::donateShopClose) {
    process::donateShopClose();
    CloseSpecificPanel(p);
    return;
  }
  if (hub && hub->deckPanelObject && hub->deckPanelCloseCheck &&
      p == hub->deckPanelObject->GetComponent<UIPanel>()) {
    if (hub->deckPanelCloseCheck()) CloseSpecificPanel(p);
    return;
  }
  if (hub && hub->buildModePanelObject && hub->cellManagerDone &&
      p == hub->buildModePanelObject->GetComponent<UIPanel>()) {
    hub->cellManagerDone();
    CloseSpecificPanel(p);
    return;
  }
  if (eng::Animator* a = p->mainAnimator.get()) {
    a->SetBool("Active", false);
    a->SetBool("Open", false);
    a->SetTrigger("Pressed");
  }
  CloseSpecificPanel(p);
}

void BackButtonHandler::BackButtonPressed() {
  // Panels that died without closing are no longer there to close: a press
  // that finds only those goes on to what the scene does with none open.
  while (!panelStack.empty() && !panelStack.back()) panelStack.pop_back();
  if (!panelStack.empty()) {
    CloseLastPanel();
    return;
  }
  const std::string& scene = eng::Engine::Current().activeSceneName();
  if (scene == "Game") {
    if (pauseMenuPanel) pauseMenuPanel->SetTrigger("Pressed");
    if (settingsMenuPanel) settingsMenuPanel->SetActive(true);
  } else if (scene == "MainMenu") {
    if (exitGamePanel) exitGamePanel->SetTrigger("Pressed");
  }
}

void BackButtonHandler::Update() {
  // The device back key arrives as Escape.
  if (eng::Input::GetKeyDown(eng::KeyCode::Escape)) BackButtonPressed();
}

void BackButtonHandler::OnEnable() {
  if (!sceneListener_)
    sceneListener_ = eng::Engine::Current().AddSceneLoadedListener([this](const std::string& s) { OnSceneLoaded(s); });
}

void BackButtonHandler::OnDisable() {
  if (sceneListener_ && eng::Engine::HasCurrent()) eng::Engine::Current().RemoveSceneLoadedListener(sceneListener_);
  sceneListener_ = 0;
}

void BackButtonHandler::OnSceneLoaded(const std::string& scene) {
  PanelHub* hub = panelHub.get();
  if (scene == "Game") {
    pauseMenuPanel = hub ? hub->pauseMenuPanel : eng::Ref<eng::Animator>();
    settingsMenuPanel = hub ? hub->settingsMenuPanel : eng::Ref<eng::GameObject>();
    panelStack.clear();
  } else if (scene == "MainMenu") {
    exitGamePanel = hub ? hub->exitGamePanel : eng::Ref<eng::Animator>();
    panelStack.clear();
  }
}

}  // namespace game::UserInput
