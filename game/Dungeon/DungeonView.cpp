#include "game/Dungeon/DungeonView.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "game/Grid/Cell.h"
#include "game/Dungeon/CellLook.h"
#include "game/Grid/CellManager.h"

namespace game {

namespace {

// Calls f(layer, picture) for each picture of a cell (null: nothing drawn on
// that layer), in the one order every pass draws them.
template <class F>
void ForEachPicture(const Cell* cell, F&& f) {
  const CellLook* look = cell ? cell->look() : nullptr;
  f(DungeonView::floorLayer, cell ? &cell->floor : nullptr);
  f(DungeonView::outlineLayer, cell ? &cell->outlineSprite : nullptr);
  f(DungeonView::heapLayer, cell ? &cell->dripHeap : nullptr);
  f(DungeonView::facetLayer, look ? &look->facetsImage : nullptr);
  for (std::size_t i = 0; i < 4; ++i) {
    const int k = static_cast<int>(i);
    f(DungeonView::substrateLayer + k, look ? &look->facetsUbstrate[i] : nullptr);
    f(DungeonView::substrateLayer + 4 + k, look ? &look->facetsUbstrateCorner[i] : nullptr);
    f(DungeonView::lightLayer + k, look ? &look->facetsExternalIllumination[i] : nullptr);
    f(DungeonView::lightLayer + 4 + k, look ? &look->facetsExternalIlluminationCorner[i] : nullptr);
    f(DungeonView::lightLayer + 8 + k, look ? &look->facetsExternalIlluminationInnerCorner[i] : nullptr);
  }
  for (std::size_t i = 0; i < 2; ++i)
    f(DungeonView::lightLayer + 12 + static_cast<int>(i), look ? &look->facetsWallCorner[i] : nullptr);
}

const std::string& Drawn(const SpriteView* v) {
  static const std::string none;
  return v && v->enabled ? v->sprite.value() : none;
}

}  // namespace

void DungeonView::Build(CellIndex size) {
  for (eng::Tilemap* m : maps_)
    if (m) eng::Destroy(m->gameObject());
  maps_.clear();
  size_ = size;
  shown_.assign(static_cast<std::size_t>(layerCount) * size.x * size.y, std::string());
  for (int layer = 0; layer < layerCount; ++layer) {
    auto* go = eng::GameObject::Create("DungeonLayer" + std::to_string(layer), transform());
    // Tile (x, y) is centred on cell (x, y).
    go->transform()->setPosition({GridLayout::originX - GridLayout::stepX / 2, GridLayout::originY - GridLayout::stepY / 2,
                                  GridLayout::depth});
    auto* map = go->AddComponent<eng::Tilemap>();
    map->setCellSize({GridLayout::stepX, GridLayout::stepY});
    map->sortingOrder = layer;
    maps_.push_back(map);
  }
}

void DungeonView::Redraw(const Cell* cell, CellIndex at) {
  eng::SpriteRegistry& sprites = eng::SpriteRegistry::Get();
  const std::size_t cells = static_cast<std::size_t>(size_.x) * size_.y;
  const std::size_t slot = static_cast<std::size_t>(at.x) * size_.y + at.y;
  redrawn_.push_back(at);
  ForEachPicture(cell, [&](int layer, const SpriteView* v) {
    std::string& was = shown_[static_cast<std::size_t>(layer) * cells + slot];
    const std::string& now = Drawn(v);
    if (was == now) return;
    was = now;
    maps_[static_cast<std::size_t>(layer)]->SetTile(at, now.empty() ? nullptr : sprites.Get(now));
    ++tilesWritten_;
  });
}

void DungeonView::Sync() {
  redrawn_.clear();
  tilesWritten_ = 0;
  CellManager* cm = cellManager.get();
  if (!cm) return;
  CellGrid& grid = cm->grid;
  const CellIndex size = grid.widthAndHeight;
  bool all = grid.TakeLookChanges(changes_);
  if (size != size_ || maps_.empty() || cm != drawn_) {
    Build(size);
    drawn_ = cm;
    all = true;
  }
  if (all) {
    for (int x = 0; x < size.x; ++x)
      for (int y = 0; y < size.y; ++y) Redraw(grid.CellAt({x, y}), {x, y});
    return;
  }
  for (CellIndex at : changes_)
    if (grid.InGrid(at)) Redraw(grid.CellAt(at), at);
}

bool DungeonView::MatchesCells(std::string* why) const {
  const CellManager* cm = cellManager.get();
  if (!cm) return maps_.empty();
  const CellGrid& grid = cm->grid;
  if (grid.widthAndHeight != size_ || static_cast<int>(maps_.size()) != layerCount) {
    if (why) *why = "the tilemaps are not laid out for the grid";
    return false;
  }
  eng::SpriteRegistry& sprites = eng::SpriteRegistry::Get();
  std::vector<std::size_t> tiles(maps_.size(), 0);
  for (int x = 0; x < size_.x; ++x)
    for (int y = 0; y < size_.y; ++y) {
      bool same = true;
      ForEachPicture(grid.CellAt({x, y}), [&](int layer, const SpriteView* v) {
        if (!same) return;
        const std::string& name = Drawn(v);
        const eng::Sprite* want = name.empty() ? nullptr : sprites.Get(name);
        const eng::Sprite* got = maps_[static_cast<std::size_t>(layer)]->GetTile({x, y});
        if (want) ++tiles[static_cast<std::size_t>(layer)];
        if (want == got) return;
        same = false;
        if (why)
          *why = "layer " + std::to_string(layer) + " at (" + std::to_string(x) + ", " + std::to_string(y) +
                 ") shows '" + (got ? got->name : std::string()) + "', the cell '" + name + "'";
      });
      if (!same) return false;
    }
  for (std::size_t layer = 0; layer < maps_.size(); ++layer)
    if (maps_[layer]->tileCount() != tiles[layer]) {
      if (why) *why = "layer " + std::to_string(layer) + " holds tiles off the cells";
      return false;
    }
  return true;
}

}  // namespace game
