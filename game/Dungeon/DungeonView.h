#pragma once
// Draws the underground: every grid cell's pictures (floor or wall face,
// soil face, heap, edge facet, the tiling's lights, walls and substrate)
// mirrored onto one tilemap per picture, laid over the grid so that tile
// (x, y) is cell (x, y). Only what changed since the last frame is written.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Tilemap.h"
#include "game/Common/CellIndex.h"
#include "game/Common/GridLinks.h"

namespace game {

class Cell;
class CellManager;
struct SpriteView;

class DungeonView : public eng::MonoBehaviour {
 public:
  eng::Ref<CellManager> cellManager;

  // The tilemaps, in drawing order from the floor up.
  enum Layer : int {
    floorLayer,
    substrateLayer,
    outlineLayer = substrateLayer + 8,
    heapLayer,
    facetLayer,
    lightLayer,
    layerCount = lightLayer + 14,
  };

  void LateUpdate() override { Sync(); }
  // Mirrors every cell's pictures onto the tilemaps.
  void Sync();
  const eng::Tilemap* map(int layer) const {
    return layer >= 0 && layer < static_cast<int>(maps_.size()) ? maps_[static_cast<std::size_t>(layer)] : nullptr;
  }

 private:
  void Build(CellIndex size);
  std::vector<eng::Tilemap*> maps_;
  std::vector<std::string> shown_;  // [layer][cell]: the sprite on the tile ("" for none)
  CellIndex size_{0, 0};
};

}  // namespace game
