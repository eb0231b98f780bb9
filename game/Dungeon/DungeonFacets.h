#pragma once
// Wall auto-tiling: for every grid cell, the sprites of its layers from the
// open or closed state of its eight neighbours and from the rooms next to
// it. Soil and rock get edge facets where they meet a tunnel, a wall face
// above a tunnel, wall corners and the light spilling from rooms; open cells
// get the room's substrate along their edges; the nest entrance has its own
// pieces. Each biome has its own sprite set. Tiling keeps no state: every
// call recomputes the chosen cells from the grid as it is.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/Common/GridLinks.h"
#include "engine/core/Object.h"
#include "engine/json/Record.h"
#include "game/Common/ColorGradient.h"
#include "game/Common/IDungeonFacets.h"
#include "game/Common/CellIndex.h"
#include "game/Common/GameEnums.h"

namespace game {

class Cell;
class CellGrid;
class CellManager;
class CellLook;

using SpriteNames = std::vector<std::string>;

// Light and wall sprites of one room kind.
struct RoomSpriteData {
  SpriteNames dripHeap;                         // small and big heap while building
  SpriteNames externalIllumination;             // 4: right, left, up, down
  SpriteNames externalIlluminationCorner;       // 4
  SpriteNames externalIlluminationInnerCorner;  // 4
  SpriteNames externalIlluminationThinCorner;   // 2
  SpriteNames wall;                             // 4
  SpriteNames wallCorner;                       // 2
  SpriteNames ubstrate;                         // 4
  SpriteNames ubstrateCorner;                   // 4
  ANT_RECORD(RoomSpriteData, dripHeap, externalIllumination, externalIlluminationCorner,
             externalIlluminationInnerCorner, externalIlluminationThinCorner, wall, wallCorner, ubstrate,
             ubstrateCorner)
};

// One biome's sprite set.
struct spriteData {
  SpriteNames DreapHeap;
  SpriteNames floor;
  SpriteNames randSprite;
  SpriteNames randSpriteHard;
  std::string rockSprite;
  SpriteNames facets;
  SpriteNames facetsHard;
  SpriteNames facetsRock;
  SpriteNames enterSprite;
  SpriteNames enterSpriteBacking;
  SpriteNames enterSpriteBacklight;
  SpriteNames cornerWalls;
  SpriteNames cornerWallsRock;
  SpriteNames cornerWallsHard;
  ANT_RECORD(spriteData, DreapHeap, floor, randSprite, randSpriteHard, rockSprite, facets, facetsHard, facetsRock,
             enterSprite, enterSpriteBacking, enterSpriteBacklight, cornerWalls, cornerWallsRock, cornerWallsHard)
};

// The dirt particle colours of a biome.
using DirtGradient = ColorGradient;

// Neighbour flags of a closed cell; none are set for an open one.
struct NeighbourFlags {
  bool lineDuwn = false, lineUp = false, lineLeft = false, lineRight = false;
  int lineCount = 0;
  bool diagonalDownRight = false, diagonalUpRight = false, diagonalDownLeft = false, diagonalUpLeft = false;
  int diagonalCount = 0;
};

class DungeonFacets : public eng::MonoBehaviour, public IDungeonFacets {
 public:
  eng::Ref<CellManager> cellManager;

  // --- the current biome's sprites (copies of spriteDatas[i]) ---
  SpriteNames randSprite, randSpriteHard;        // 5 each
  SpriteNames facets, facetsRock, facetsHard;    // 52 each
  SpriteNames floor;                             // 3
  std::string rockSprite;
  SpriteNames cornerWallsSprite, cornerWallsSpriteRock, cornerWallsSpriteHard;  // 9 each
  SpriteNames enterSprite, enterSpriteBacking, enterSpriteBacklight;           // 6, 2, 6
  SpriteNames dripHeapCell;

  // --- per room kind ---
  RoomSpriteData queenRoomFoodEggsSprites, queenRoomEggsSprites, stockFoodSprites, stockScalesSprites,
      barracksSprites, tankBarrackSprites, workshopSprites;

  std::vector<DirtGradient> dirtGradients;  // per biome
  std::vector<spriteData> spriteDatas;      // per biome: World - 2
  // Copies biome mapIndex's sprites into the fields above and its dirt
  // colours onto the grid manager. An index outside spriteDatas logs an
  // error and changes nothing.
  bool LoadSpriteInSystem(int mapIndex);

  // Lights, walls, corners and substrate of every cell with x in
  // [xRange.x, xRange.y) and y in [yRange.x, yRange.y); cells outside the
  // grid are skipped.
  void CheckFacets(CellGrid& grid, eng::Vector2Int xRange, eng::Vector2Int yRange);
  // Edge facets of soil and stone, and the entrance facets, over the same ranges.
  void CheckFacetsSoil(CellGrid& grid, eng::Vector2Int xRange, eng::Vector2Int yRange);
  // The same on the grid the tiling was given (cellManager); nothing without one.
  void CheckFacets(eng::Vector2Int xRange, eng::Vector2Int yRange) override;
  void CheckFacetsSoil(eng::Vector2Int xRange, eng::Vector2Int yRange) override;
  // The current biome's sprites the cells take themselves.
  const CellSprites& Sprites() const override { return cellSprites_; }
  // Both, over the whole grid but its outer ring, as the grid manager tiles a level.
  void TileAll(CellGrid& grid);
  // Both, over the 3 x 3 block around one cell (clipped to the inner grid).
  void TileAround(CellGrid& grid, CellIndex cell);

  // The rule table for one closed cell: the facet sprite from `set` onto
  // the facet picture, the soil face shown exactly when the facet is hidden.
  void LoadFacets(CellGrid& grid, const SpriteNames& set, Cell& cell);
  // The facet index the rule table gives for a closed cell's neighbours,
  // or -1 when the facet is hidden.
  static int FacetIndex(const NeighbourFlags& f);

  // Draws the entrance around (ex, ey).
  void UpdateEnterSprite();
  void UpdateEnterSprite(CellGrid& grid, CellIndex enter);
  // Every open cell without a room gets a random floor.
  void UpdateAllFloor(CellGrid& grid);

  // The sprite set of a room kind; null for none and for kinds without one.
  const RoomSpriteData* SetFor(BuildingType type) const;
  static NeighbourFlags CalculateCondition(const CellGrid& grid, CellIndex cell);

 private:
  void CheckFacetsCell(CellGrid& grid, Cell& cell, CellLook& look);
  void UpdateCellSprites();
  CellSprites cellSprites_;
};

// The shortest lengths the tiling indexes; a biome or room set shorter than
// these is refused when loaded.
namespace FacetCounts {
constexpr std::size_t rand = 5, facets = 52, floor = 3, cornerWalls = 9, enter = 6, enterBacking = 2,
                      enterBacklight = 6, dripHeap = 2;
}

}  // namespace game
