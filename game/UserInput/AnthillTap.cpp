/*
 * Passes a mouse release on this object to the linked scene controller.
 */
#include "game/UserInput/AnthillTap.h"

namespace game {

void AnthillTap::OnMouseUp() {
  if (ISceneController* m = sceneController.get()) m->MouseDown();
}

}  // namespace game
