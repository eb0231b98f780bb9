#include "game/UserInput/AnthillTap.h"

#include "game/Scenes/Manager.h"

namespace game {

void AnthillTap::OnMouseUp() {
  if (Manager* m = Manager::Scene()) m->MouseDown();
}

}  // namespace game
