/*
 * Sets one Bool parameter of an animator and clears the others; the name is stored even when no
 * animator is found.
 */
#include "game/Utils/AllAnimatorBoolsFalseOneTrue.h"

namespace game {

void AllAnimatorBoolsFalseOneTrue::SetOnlyThisBoolTrue(const std::string& boolNameToSetTrue) {
  current_ = boolNameToSetTrue;
  eng::Animator* a = animator ? animator.get() : GetComponent<eng::Animator>();
  if (!a) return;
  for (const auto& p : a->parameters())
    if (p.type == eng::AnimatorControllerParameterType::Bool) a->SetBool(p.name, p.name == boolNameToSetTrue);
}

}  // namespace game
