#pragma once
// A menu whose buttons show which one is chosen through the flags of one
// animation controller: exactly one flag is set at a time.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/Animator.h"

namespace game {

class AllAnimatorBoolsFalseOneTrue : public eng::MonoBehaviour {
 public:
  // The animator on this object when unset.
  eng::Ref<eng::Animator> animator;

  // Every flag of the controller false except the named one, which becomes
  // true. The last name set, for whoever reads the menu's state.
  void SetOnlyThisBoolTrue(const std::string& boolNameToSetTrue);
  const std::string& current() const { return current_; }

 private:
  std::string current_;
};

}  // namespace game
