#pragma once
// Starts a looping menu animation: sets its trigger when the scene starts.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/render/Animator.h"

namespace game {

class MenuAnimationController : public eng::MonoBehaviour {
 public:
  eng::Ref<eng::Animator> animator;
  std::string loopAnimationName;

  void Start() override {
    if (animator) animator->SetTrigger(loopAnimationName);
  }
};

}  // namespace game
