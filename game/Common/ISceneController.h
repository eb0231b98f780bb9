#pragma once
// The world scene's controller (`Manager`) as the panels, build mode, the
// cells and the anthill reach it: game speed, scene changes and the view
// switches.
#include <string>

namespace eng {
class Animator;
}

namespace game {

class ISceneController {
 public:
  virtual ~ISceneController() = default;
  // Time scale 0 with the sound sources paused.
  virtual void Set_0_Timescale() = 0;
  // Back to the running speed (0 while build mode or the shop is open).
  virtual void Set_1_Timescale() = 0;
  virtual void TimeScale10procent() = 0;
  virtual void SetHardTimeScale(int n) = 0;
  // Closes the panel of that animator.
  virtual void InfoPanelOn(eng::Animator* panel) = 0;
  // Saves the world, then loads the scene; the hard form does not save.
  virtual void SetLoadLevel(const std::string& scene) = 0;
  virtual void SetLoadLevelHard(const std::string& scene) = 0;
  virtual void StartNextLevel() = 0;
  // To the surface view (ButtnExitDange) or the underground one (Buttn).
  virtual void ButtnExitDange() = 0;
  virtual void Buttn() = 0;
  // A release over the anthill.
  virtual void MouseDown() = 0;
  // The double-speed switch the running speed reads (the speed-up control's).
  virtual void SetSpeedUp(bool /*on*/) {}
  virtual bool SpeedUp() const { return false; }
};

}  // namespace game
