#pragma once
// What the grid asks of the wall auto-tiling: re-tile a block of its cells, and
// the current biome's sprites a cell shows when it opens, fills or loads.
// Sprites are named; an empty list means the biome has none for that use.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace game {

struct CellSprites {
  std::vector<std::string> floor;                  // floors of open cells (3)
  std::vector<std::string> randSprite;             // soil faces (5)
  std::vector<std::string> randSpriteHard;         // hard soil faces (5)
  std::vector<std::string> cornerWallsSpriteRock;  // stone wall faces (9)
  std::vector<std::string> dripHeapCell;           // heap of a cell being filled (small, big)
  // The construction heaps (small, big) of the one-cell rooms.
  std::vector<std::string> barracksDripHeap;
  std::vector<std::string> stockScalesDripHeap;
  std::vector<std::string> stockFoodDripHeap;
  std::vector<std::string> queenRoomEggsDripHeap;
};

class IDungeonFacets {
 public:
  virtual ~IDungeonFacets() = default;
  // A block of the grid the tiling was given; ranges are half-open: x in
  // [xRange.x, xRange.y), y in [yRange.x, yRange.y).
  virtual void CheckFacets(eng::Vector2Int xRange, eng::Vector2Int yRange) = 0;
  virtual void CheckFacetsSoil(eng::Vector2Int xRange, eng::Vector2Int yRange) = 0;
  virtual const CellSprites& Sprites() const = 0;
};

}  // namespace game
