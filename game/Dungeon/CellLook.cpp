#include "game/Dungeon/CellLook.h"

#include "engine/render/Renderer.h"

namespace game {

CellLook::CellLook() {
  // Lights and walls above the facet, the substrate on the floor below it.
  ForEachObject([](SpriteView& v) {
    Hide(v);
    v.sortingOrder = 4;
  });
  for (SpriteView& v : facetsUbstrate) v.sortingOrder = 1;
  for (SpriteView& v : facetsUbstrateCorner) v.sortingOrder = 1;
}

void CellLook::Awake() {
  if (cell_) return;
  if (Cell* c = GetComponent<Cell>(); c && !c->look_) Join(*c);
}

void CellLook::OnDestroy() {
  if (!cell_ || cell_->look_ != this) return;
  cell_->look_ = nullptr;
  cell_->MarkLookChanged();
}

void CellLook::Join(Cell& cell) {
  cell_ = &cell;
  cell.look_ = this;
  facetsImage.owner_ = &cell;
  ForEachObject([&cell](SpriteView& v) { v.owner_ = &cell; });
  cell.MarkLookChanged();
}

void CellLook::HideObjects() {
  ForEachObject([](SpriteView& v) { Hide(v); });
}

CellLook& CellLook::Of(Cell& cell) {
  if (CellLook* l = cell.look_) return *l;
  CellLook* l = cell.GetComponent<CellLook>();
  if (!l) l = cell.gameObject()->AddComponent<CellLook>();
  // Added to an object that is not awake, or before the cell: not joined yet.
  if (cell.look_ != l) l->Join(cell);
  return *l;
}

void SpriteTile::Start() {
  if (!look.enabled || look.sprite->empty()) return;
  auto* r = GetComponent<eng::SpriteRenderer>();
  if (!r) r = gameObject()->AddComponent<eng::SpriteRenderer>();
  r->setSprite(look.sprite);
  r->sortingOrder = look.sortingOrder;
}

}  // namespace game
