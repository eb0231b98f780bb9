#pragma once
// On the anthill's collider: a release over it is the scene controller's
// anthill tap (a tap, not a drag, switches between the views).
#include "engine/core/Behaviour.h"

namespace game {

class AnthillTap : public eng::MonoBehaviour {
 public:
  void OnMouseUp() override;
};

}  // namespace game
