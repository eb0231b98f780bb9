#pragma once
// Draws the underground: every grid cell's pictures (floor or wall face,
// soil face, heap, edge facet, the tiling's lights, walls and substrate)
// mirrored onto one tilemap per picture, laid over the grid so that tile
// (x, y) is cell (x, y). A frame redraws only the cells the grid noted as
// changed (their pictures change, or another cell stands in their slot), and
// writes only the tiles whose sprite differs; a new matrix, a new grid size or
// another grid manager redraws every cell.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Tilemap.h"
#include "game/Common/CellIndex.h"
#include "game/Common/GridLinks.h"

namespace game {

class Cell;
class CellManager;
class SpriteView;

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
  // Redraws the changed cells onto the tilemaps.
  void Sync();
  const eng::Tilemap* map(int layer) const {
    return layer >= 0 && layer < static_cast<int>(maps_.size()) ? maps_[static_cast<std::size_t>(layer)] : nullptr;
  }

  // --- for tests ---
  // The cells the last Sync redrew, in the order it drew them, and the tiles it wrote.
  const std::vector<CellIndex>& redrawnCells() const { return redrawn_; }
  std::size_t tilesWritten() const { return tilesWritten_; }
  // Whether every tilemap holds exactly what drawing every cell afresh gives;
  // when not, the first difference is told in `why`.
  bool MatchesCells(std::string* why = nullptr) const;

 private:
  void Build(CellIndex size);
  void Redraw(const Cell* cell, CellIndex at);
  std::vector<eng::Tilemap*> maps_;
  std::vector<std::string> shown_;  // [layer][cell]: the sprite on the tile ("" for none)
  CellIndex size_{0, 0};
  const CellManager* drawn_ = nullptr;  // the grid manager the tiles were drawn from
  std::vector<CellIndex> changes_;      // kept to reuse its storage
  std::vector<CellIndex> redrawn_;
  std::size_t tilesWritten_ = 0;
};

}  // namespace game
