#pragma once
// The world scene's controller: frame rate, game speed, scene changes and the
// switch between the surface view and the underground view.
//
// The game pauses and slows through the engine's time scale. Every resume
// goes through Set_1_Timescale, the one rule by which the game returns from a
// pause or a slowed state to its running speed.
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/Animator.h"
#include "game/Common/GridLinks.h"
#include "game/Common/IColonyPanels.h"
#include "game/Common/ISceneController.h"
#include "game/Common/Link.h"
#include "game/Sound/SFXManager.h"

namespace game {

class ManagerReqest;

class Manager : public eng::MonoBehaviour, public ISceneController {
 public:
  Link<IInputController> inputController;
  eng::Ref<ManagerReqest> managerReqest;  // the level's hub, set by the scene's set-up
  eng::Ref<eng::GameObject> mainCamera;  // the scene's main camera when unset
  // Double speed is on (the speed-up control sets it).
  bool speedUp = false;
  // The sound manager whose sources pause with the game; its live instance when unset.
  eng::Ref<SFXManager> sfxManager;
  // Whether build mode is open and whether the donate shop is open: the game
  // then stays at time scale 0. The level's set-up binds build mode's, the
  // shop its own; unbound reads as closed.
  std::function<bool()> buildModeOpen;
  std::function<bool()> donateShopOpen;

  // The application runs at 60 frames per second; then Init.
  void Awake() override;
  void Init();

  // Time scale 0 with the sound sources paused.
  void Set_0_Timescale() override;
  // Back to the running speed: 0 while build mode or the shop is open,
  // otherwise 2 with speed-up or 1; paused sounds resume when coming from 0.
  void Set_1_Timescale() override;
  void TimeScale10procent() override;
  void SetHardTimeScale(int n) override;
  // Closes the panel of that animator ("SwitchOff").
  void InfoPanelOn(eng::Animator* panel) override;

  // Saves the world, then loads the scene.
  void SetLoadLevel(const std::string& scene) override;
  // Loads the scene without saving.
  void SetLoadLevelHard(const std::string& scene) override;
  // Leaves a finished level for the menu.
  void StartNextLevel() override;

  // View switches: to the other view, then show the surface objects
  // (ButtnExitDange) or the underground ones (Buttn).
  void ButtnExitDange() override;
  void Buttn() override;
  // A release over the anthill: a tap (not a drag) switches the view.
  void MouseDown() override;
  void SetSpeedUp(bool on) override { speedUp = on; }
  bool SpeedUp() const override { return speedUp; }

 private:
  ManagerReqest* Hub() const;
  SFXManager* Sounds() const;
  eng::Transform* CameraTransform() const;
  IInputController* Input() const { return inputController.get(); }
  bool BuildModeOpen() const;
  void ToggleView();
  void ShowViewFrame() const;
};

}  // namespace game
