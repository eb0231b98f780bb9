#include "game/Dungeon/DungeonView.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "game/Grid/Cell.h"
#include "game/Dungeon/CellLook.h"
#include "game/Grid/CellManager.h"

namespace game {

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

void DungeonView::Sync() {
  CellManager* cm = cellManager.get();
  if (!cm) return;
  const CellIndex size = cm->grid.widthAndHeight;
  if (size != size_ || maps_.empty()) Build(size);
  eng::SpriteRegistry& sprites = eng::SpriteRegistry::Get();
  const std::size_t cells = static_cast<std::size_t>(size.x) * size.y;
  auto put = [&](int layer, CellIndex at, const SpriteView* v) {
    std::string& was = shown_[static_cast<std::size_t>(layer) * cells + static_cast<std::size_t>(at.x) * size.y + at.y];
    static const std::string none;
    const std::string& now = v && v->enabled ? v->sprite : none;
    if (was == now) return;
    was = now;
    maps_[static_cast<std::size_t>(layer)]->SetTile(at, now.empty() ? nullptr : sprites.Get(now));
  };
  for (int x = 0; x < size.x; ++x)
    for (int y = 0; y < size.y; ++y) {
      const CellIndex at{x, y};
      Cell* cell = cm->grid.CellAt(at);
      CellLook* look = cell ? cell->GetComponent<CellLook>() : nullptr;
      put(floorLayer, at, cell ? &cell->floor : nullptr);
      put(outlineLayer, at, cell ? &cell->outlineSprite : nullptr);
      put(heapLayer, at, cell ? &cell->dripHeap : nullptr);
      put(facetLayer, at, look ? &look->facetsImage : nullptr);
      for (int i = 0; i < 4; ++i) {
        put(substrateLayer + i, at, look ? &look->facetsUbstrate[static_cast<std::size_t>(i)] : nullptr);
        put(substrateLayer + 4 + i, at, look ? &look->facetsUbstrateCorner[static_cast<std::size_t>(i)] : nullptr);
        put(lightLayer + i, at, look ? &look->facetsExternalIllumination[static_cast<std::size_t>(i)] : nullptr);
        put(lightLayer + 4 + i, at, look ? &look->facetsExternalIlluminationCorner[static_cast<std::size_t>(i)] : nullptr);
        put(lightLayer + 8 + i, at,
            look ? &look->facetsExternalIlluminationInnerCorner[static_cast<std::size_t>(i)] : nullptr);
      }
      for (int i = 0; i < 2; ++i)
        put(lightLayer + 12 + i, at, look ? &look->facetsWallCorner[static_cast<std::size_t>(i)] : nullptr);
    }
}

}  // namespace game
