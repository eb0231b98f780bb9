#include "game/UserInput/AnthillTap.h"

#include "game/Manager/Manager.h"

namespace game {

void AnthillTap::OnMouseUp() {
  if (Manager* m = Manager::Scene()) m->MouseDown();
}

}  // namespace game
