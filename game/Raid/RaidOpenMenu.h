#pragma once
// A world object that opens the raid menu when tapped: the game slows to a
// crawl and the raid panel plays its "Pressed" animation. Taps that land on
// the interface, or come with a second finger down, are not for it.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

class ManagerReqest;

class RaidOpenMenu : public eng::MonoBehaviour {
 public:
  static constexpr float kTimeScale = 0.05f;

  eng::Ref<ManagerReqest> managerReqest;
  // The hub's raid panel object; taken from the hub when the component starts.
  eng::Ref<eng::GameObject> reidPanel;

  void Start() override;
  void OnMouseUpAsButton() override { Tap(); }
  void Tap();
};

}  // namespace game
