#pragma once
// The world scene's controller. This part holds the one rule by which the game
// pauses and returns from a pause or a slowed state to its running speed.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/Sound/SFXManager.h"

namespace game {

class Manager : public eng::MonoBehaviour {
 public:
  // Double speed is on (the speed-up control sets it).
  bool speedUp = false;
  // The sound manager whose sources pause with the game; its live instance when unset.
  eng::Ref<SFXManager> sfxManager;
  // Whether build mode is open (the grid's buildingMod) and whether the donate
  // shop is open: the game then stays at time scale 0. Bound by the scene's
  // hub; unbound reads as closed.
  std::function<bool()> buildModeOpen;
  std::function<bool()> donateShopOpen;

  // Time scale 0 with the sound sources paused.
  void Set_0_Timescale();
  // Back to the running speed: 0 while build mode or the shop is open,
  // otherwise 2 with speed-up or 1; paused sounds resume when coming from 0.
  void Set_1_Timescale();
};

}  // namespace game
