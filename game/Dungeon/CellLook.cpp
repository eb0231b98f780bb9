#include "game/Dungeon/CellLook.h"

#include "engine/render/Renderer.h"

namespace game {

CellLook::CellLook() {
  // Lights and walls above the facet, the substrate on the floor below it.
  ForEachObject([](SpriteView& v) {
    v.enabled = false;
    v.sortingOrder = 4;
  });
  for (SpriteView& v : facetsUbstrate) v.sortingOrder = 1;
  for (SpriteView& v : facetsUbstrateCorner) v.sortingOrder = 1;
}

void CellLook::HideObjects() {
  ForEachObject([](SpriteView& v) { v.enabled = false; });
}

CellLook& CellLook::Of(Cell& cell) {
  if (CellLook* l = cell.GetComponent<CellLook>()) return *l;
  return *cell.gameObject()->AddComponent<CellLook>();
}

void SpriteTile::Start() {
  if (!look.enabled || look.sprite.empty()) return;
  auto* r = GetComponent<eng::SpriteRenderer>();
  if (!r) r = gameObject()->AddComponent<eng::SpriteRenderer>();
  r->setSprite(look.sprite);
  r->sortingOrder = look.sortingOrder;
}

}  // namespace game
