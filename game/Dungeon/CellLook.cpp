#include "game/Dungeon/CellLook.h"

namespace game {

void CellLook::HideObjects() {
  auto hide = [](auto& layers) {
    for (SpriteLayer& l : layers) l.Hide();
  };
  hide(facetsExternalIllumination);
  hide(facetsExternalIlluminationCorner);
  hide(facetsExternalIlluminationInnerCorner);
  hide(facetsWallCorner);
  hide(facetsUbstrate);
  hide(facetsUbstrateCorner);
}

}  // namespace game
