#pragma once
// On the anthill's collider: a release over it is the scene controller's
// anthill tap (a tap, not a drag, switches between the views).
#include "engine/core/Behaviour.h"
#include "game/Common/ISceneController.h"
#include "game/Common/Link.h"

namespace game {

class AnthillTap : public eng::MonoBehaviour {
 public:
  // Set by whoever puts the tap on the anthill.
  Link<ISceneController> sceneController;

  void OnMouseUp() override;
};

}  // namespace game
