/*
 * Chooses the sprites of a cell's layers from the state of its eight neighbours.
 * LoadSpriteInSystem copies one biome's names into the component's fields, and tiling reads those
 * fields and the room sets, so it has to run before cells are tiled. CheckFacets draws lights,
 * walls, corners and substrate through CheckFacetsCell. CheckFacetsSoil draws the edge facets:
 * CalculateCondition gives the neighbour flags, and FacetIndex turns them into a sprite number by
 * way of three rule tables. TileAll and TileAround run both passes, leaving out the grid's outer
 * ring. The entrance pieces and the random floors have methods of their own.
 */
#include "game/Dungeon/DungeonFacets.h"

#include <algorithm>
#include <initializer_list>

#include "engine/core/Random.h"
#include "engine/services/Log.h"
#include "game/Grid/Cell.h"
#include "game/Dungeon/CellLook.h"
#include "game/Grid/CellManager.h"

namespace game {

namespace {

// The sprite at i, or nothing when the array is too short (authored sets
// are checked when loaded; a short one draws nothing rather than crashing).
const std::string& At(const SpriteNames& names, std::size_t i) {
  // Static because a reference is returned; an ordinary local string would be gone before the
  // caller could read it.
  static const std::string none;
  return i < names.size() ? names[i] : none;
}

// The neighbour offsets, named as the rules name them.
constexpr CellIndex kR{1, 0}, kL{-1, 0}, kU{0, 1}, kD{0, -1}, kUR{1, 1}, kDR{1, -1}, kUL{-1, 1}, kDL{-1, -1};

// Reads the neighbours of one cell by offset from it. It holds the grid by reference, so it must
// not outlive the call it is made in. A null cell counts as having no room, which spares the
// callers a null check.
struct Around {
  const CellGrid& grid;
  CellIndex at;
  const Cell* cell(CellIndex d) const { return grid.CellAt(at + d); }
  bool open(CellIndex d) const { return grid.ConditionAt(at + d) == CellCondition::open; }
  BuildingType room(CellIndex d) const {
    const Cell* c = cell(d);
    return c ? c->building : BuildingType::none;
  }
  bool hasRoom(CellIndex d) const { return room(d) != BuildingType::none; }
  // Lights come only from neighbours inside the grid and off its first row and column.
  bool lightable(CellIndex d) const {
    // For a cell at (1, 5) the left neighbour is (0, 5) and is refused; a neighbour in the last
    // column or row passes.
    const CellIndex n = at + d;
    return grid.InGrid(n) && n.x != 0 && n.y != 0;
  }
};

// Shows a picture with a sprite of a room's set, or, for a room kind without
// a set, with the sprite it already has.
void ShowFrom(SpriteView& layer, const RoomSpriteData* set, const SpriteNames RoomSpriteData::*field, std::size_t i) {
  if (set)
    Show(layer, At(set->*field, i));
  else
    Show(layer);
}

// --- the rule table of the edge facets ---------------------------------------

enum : int { U = 1, D = 2, UR = 4, DR = 8, UL = 16, DL = 32 };

// A rule fits when all of its open bits are set and none of its closed bits are. A bit named in
// neither mask may be either way. n is the position in the facet sprite list.
struct Rule {
  int open, closed, n;
};

// No rule here tests DL, so the lower left diagonal cannot change the result. Example: up and
// lower right open give 1 + 8 = 9; {U, D | DR} is passed over because it wants DR closed, and {U |
// DR, D} fits with 49.
constexpr Rule kRightClosedLeftOpen[] = {
    {0, U | D | UR | DR | UL, 11}, {UL, U | D | UR | DR, 12}, {U, D | DR, 24},     {UR, U | D | DR, 35},
    {D, U | UR, 23},               {U | D, 0, 8},             {D | UR, U, 50},     {DR, U | D | UR, 36},
    {U | DR, D, 49},               {UR | DR, U | D, 39},
};

// The order counts, because some rules overlap. With only up open the bits are 1, which fits both
// {U} rules, and the stricter one comes first and gives 15. With the upper left open too (1 + 16 =
// 17) that rule fails on UL and the next one gives 16.
constexpr Rule kBothClosed[] = {
    {UL, U | D | UR | DR | DL, 20},    {U, D | DR | UL | DL, 15},       {U, D | DR | DL, 16},
    {UR, U | D | DR | UL | DL, 18},    {UR | UL, U | D | DR | DL, 45},  {DL, U | D | UR | DR | UL, 19},
    {UL | DL, U | D | UR | DR, 47},    {U | DL, D | DR, 31},            {UR | DL, U | D | DR | UL, 42},
    {UR | UL | DL, U | D | DR, 25},    {DR, U | D | UR | UL | DL, 17},  {D, U | UR | DR | UL | DL, 13},
    {D | UL, U | UR, 33},              {U | D, 0, 3},                   {D | UR, U | UL, 34},
    {D | UR | UL, U, 38},              {D, U | UR | UL, 14},            {DR | UL, U | D | UR | DL, 43},
    {U | DR, D | DL, 32},              {UR | DR, U | D | UL | DL, 46},  {UR | DR, U | D | DL, 26},
    {DR | DL, U | D | UR | UL, 44},    {DR | UL | DL, U | D | UR, 28},  {U | DR | DL, D, 40},
    {UR | DR | DL, U | D | UL, 27},    {UR | DR | UL | DL, U | D, 41},
};

// The last entry catches an open lower right whether or not the upper right is open too: bits 8
// and bits 12 both end there with 9, while the upper right alone (4) gives 10.
constexpr Rule kRightOpenLeftClosed[] = {
    {0, U | D | UR | DR | UL | DL, 9}, {UL, U | D | DL, 29}, {U, D | DL, 22},       {UR, U | D | DR | UL | DL, 10},
    {DL, U | D | UL, 30},              {UL | DL, U | D, 37}, {U | DL, D, 48},       {D, U | UL, 21},
    {D | UL, U, 51},                   {U | D, 0, 6},        {DR, U | D | UL | DL, 9},
};

// Goes through the table in order and stops at the first rule that fits, so moving an entry can
// change the picture. N is deduced from the table, so rules can be added without keeping a count.
template <std::size_t N>
int FirstFit(const Rule (&rules)[N], int openBits) {
  for (const Rule& r : rules)
    if ((openBits & r.open) == r.open && (openBits & r.closed) == 0) return r.n;
  // LoadFacets takes a negative result to mean that the facet is hidden.
  return -1;
}

}  // namespace

// --- biome sets ----------------------------------------------------------------

bool DungeonFacets::LoadSpriteInSystem(int mapIndex) {
  // The negative test has to come before the cast to size_t, which would turn -1 into a huge
  // index.
  if (mapIndex < 0 || mapIndex >= static_cast<int>(spriteDatas.size())) {
    eng::Log::Error("!LoadSpriteInSystem no sprite set " + std::to_string(mapIndex) + " (" +
                    std::to_string(spriteDatas.size()) + " sets)");
    return false;
  }
  const spriteData& s = spriteDatas[static_cast<std::size_t>(mapIndex)];
  dripHeapCell = s.DreapHeap;
  floor = s.floor;
  randSprite = s.randSprite;
  randSpriteHard = s.randSpriteHard;
  rockSprite = s.rockSprite;
  facets = s.facets;
  facetsHard = s.facetsHard;
  facetsRock = s.facetsRock;
  enterSprite = s.enterSprite;
  enterSpriteBacking = s.enterSpriteBacking;
  enterSpriteBacklight = s.enterSpriteBacklight;
  cornerWallsSprite = s.cornerWalls;
  cornerWallsSpriteRock = s.cornerWallsRock;
  cornerWallsSpriteHard = s.cornerWallsHard;
  // The colours are optional: with no grid manager, no build mode or a shorter gradient list, the
  // sprites are still loaded and the call still succeeds.
  if (CellManager* cm = cellManager.get(); cm && mapIndex < static_cast<int>(dirtGradients.size()))
    if (IBuildMode* buildMode = cm->buildMode.Seam())
      buildMode->SetDirtGradient(dirtGradients[static_cast<std::size_t>(mapIndex)]);
  // Comes last because it reads the fields assigned above. Nothing is retiled here; that is left
  // to the caller.
  UpdateCellSprites();
  return true;
}

// Fills what Sprites() hands out from the fields as they stand now. The four room drip heaps come
// from the room sets, which LoadSpriteInSystem does not change.
void DungeonFacets::UpdateCellSprites() {
  CellSprites& c = cellSprites_;
  c.floor = floor;
  c.randSprite = randSprite;
  c.randSpriteHard = randSpriteHard;
  c.cornerWallsSpriteRock = cornerWallsSpriteRock;
  c.dripHeapCell = dripHeapCell;
  c.barracksDripHeap = barracksSprites.dripHeap;
  c.stockScalesDripHeap = stockScalesSprites.dripHeap;
  c.stockFoodDripHeap = stockFoodSprites.dripHeap;
  c.queenRoomEggsDripHeap = queenRoomEggsSprites.dripHeap;
}

// The pointer leads into this component's own fields, so callers must not delete it or keep it
// longer than the component. A drip cell falls to the default and has no set.
const RoomSpriteData* DungeonFacets::SetFor(BuildingType type) const {
  switch (type) {
    case BuildingType::workshop: return &workshopSprites;
    case BuildingType::barracks: return &barracksSprites;
    case BuildingType::tankBarrack: return &tankBarrackSprites;
    case BuildingType::stockScales: return &stockScalesSprites;
    case BuildingType::stockFood: return &stockFoodSprites;
    case BuildingType::queenRoomEggs: return &queenRoomEggsSprites;
    case BuildingType::queenRoomFoodEggs: return &queenRoomFoodEggsSprites;
    default: return nullptr;
  }
}

// Tests the cell itself first, so a caller cannot tell an open cell from a closed one surrounded
// by closed cells: both give flags that are all false.
NeighbourFlags DungeonFacets::CalculateCondition(const CellGrid& grid, CellIndex cell) {
  NeighbourFlags f;
  if (grid.ConditionAt(cell) == CellCondition::open) return f;
  const Around a{grid, cell};
  f.lineDuwn = a.open(kD);
  f.lineUp = a.open(kU);
  f.lineLeft = a.open(kL);
  f.lineRight = a.open(kR);
  // Each bool adds 0 or 1: open below and to the left gives 2.
  f.lineCount = f.lineDuwn + f.lineUp + f.lineLeft + f.lineRight;
  f.diagonalDownRight = a.open(kDR);
  f.diagonalUpRight = a.open(kUR);
  f.diagonalDownLeft = a.open(kDL);
  f.diagonalUpLeft = a.open(kUL);
  f.diagonalCount = f.diagonalDownRight + f.diagonalUpRight + f.diagonalDownLeft + f.diagonalUpLeft;
  return f;
}

// --- lights, walls, corners, substrate -----------------------------------------

void DungeonFacets::CheckFacets(CellGrid& grid, eng::Vector2Int xs, eng::Vector2Int ys) {
  for (int x = xs.x; x < xs.y; ++x)
    for (int y = ys.x; y < ys.y; ++y)
      if (Cell* cell = grid.CellAt({x, y})) CheckFacetsCell(grid, *cell, CellLook::Of(*cell));
}

void DungeonFacets::CheckFacetsCell(CellGrid& grid, Cell& cell, CellLook& look) {
  // The code below only switches the look's layers on, so a light or corner that is no longer
  // wanted has to be cleared here.
  look.HideObjects();
  const Around a{grid, cell.NumberInTheMatrix};
  const NeighbourFlags f = CalculateCondition(grid, cell.NumberInTheMatrix);

  if (cell.condition == CellCondition::open) {
    // A cell that is itself part of a room takes no substrate from its neighbours.
    if (cell.building != BuildingType::none) return;
    // Substrate: the room's ground reaches into the tunnel along each side it touches.
    struct Side {
      CellIndex d;
      int object, sprite;
    };
    // The layers and the sprites are numbered differently: a room on the left goes to layer 3 but
    // uses sprite 0. Keep the two numbers apart when changing this list.
    for (const Side& s : {Side{kL, 3, 0}, Side{kR, 2, 1}, Side{kU, 1, 2}, Side{kD, 0, 3}})
      if (a.hasRoom(s.d)) ShowFrom(look.facetsUbstrate[s.object], SetFor(a.room(s.d)), &RoomSpriteData::ubstrate, s.sprite);
    struct Corner {
      CellIndex side1, side2, diagonal;
      int object;
    };
    // The corner piece is only for a room that touches the cell by its diagonal alone; where a
    // side is a room, the side piece is already shown. Here one number serves for both layer and
    // sprite.
    for (const Corner& c : {Corner{kL, kU, kUL, 0}, Corner{kL, kD, kDL, 1}, Corner{kR, kU, kUR, 2}, Corner{kR, kD, kDR, 3}})
      if (!a.hasRoom(c.side1) && !a.hasRoom(c.side2) && a.hasRoom(c.diagonal))
        ShowFrom(look.facetsUbstrateCorner[c.object], SetFor(a.room(c.diagonal)), &RoomSpriteData::ubstrateCorner,
                 static_cast<std::size_t>(c.object));
    return;
  }

  // Side lights, in the order right, left, up, down.
  const CellIndex sides[4] = {kR, kL, kU, kD};
  for (int i = 0; i < 4; ++i) {
    if (!a.lightable(sides[i])) continue;
    const BuildingType t = a.room(sides[i]);
    // A drip cell gives no side light, although it counts as a room in hasRoom.
    if (t == BuildingType::none || t == BuildingType::dripCell) continue;
    ShowFrom(look.facetsExternalIllumination[i], SetFor(t), &RoomSpriteData::externalIllumination,
             static_cast<std::size_t>(i));
  }

  // Corner lights: a lit diagonal whose two sides are no rooms.
  struct Light {
    CellIndex side1, side2, diagonal;
    int object;
    bool lower;  // the lower corners thin out when the tunnel runs below
    int thin, wide;
  };
  // The lower left corner, for example, is layer 3 and takes thin sprite 1 or wide sprite 3. The
  // upper corners are never thin, so their thin number is not read.
  for (const Light& l : {Light{kR, kD, kDR, 0, true, 0, 0}, Light{kL, kD, kDL, 3, true, 1, 3},
                         Light{kR, kU, kUR, 1, false, 0, 1}, Light{kL, kU, kUL, 2, false, 0, 2}}) {
    if (a.hasRoom(l.side1) || a.hasRoom(l.side2) || !a.lightable(l.diagonal) || !a.hasRoom(l.diagonal)) continue;
    const BuildingType t = a.room(l.diagonal);
    const RoomSpriteData* set = SetFor(t);
    // Only the lower corners can be thin, and only when the cell straight below is open.
    const bool thin = l.lower && f.lineDuwn;
    // A drip cell has no set, so it is dropped here unless the thin case applies; then the layer
    // is shown with the sprite it already has.
    if (!set && !thin && t == BuildingType::dripCell) continue;
    SpriteView& layer = look.facetsExternalIlluminationCorner[l.object];
    if (!set)
      Show(layer);
    else if (thin)
      Show(layer, At(set->externalIlluminationThinCorner, l.thin));
    else
      Show(layer, At(set->externalIlluminationCorner, l.wide));
  }

  // Inner corner lights: two rooms meeting at the cell, lit by the first-named one's set.
  struct Inner {
    CellIndex first, second;
  };
  // The order within a pair decides the set: right and up use the right room's pictures, up and
  // left the upper one's.
  const Inner inner[4] = {{kR, kU}, {kU, kL}, {kL, kD}, {kD, kR}};
  for (int i = 0; i < 4; ++i)
    if (a.hasRoom(inner[i].first) && a.hasRoom(inner[i].second))
      ShowFrom(look.facetsExternalIlluminationInnerCorner[i], SetFor(a.room(inner[i].first)),
               &RoomSpriteData::externalIlluminationInnerCorner, static_cast<std::size_t>(i));

  // Wall face above what lies below.
  const bool dl = f.diagonalDownLeft, dr = f.diagonalDownRight;
  // Three outcomes: a room with a set below gives that set's wall, no room below gives soil and
  // stone a tunnel wall or none, and in other cases the floor layer is left as it is. An entrance
  // cell with no room below thus keeps its floor picture.
  const BuildingType below = a.room(kD);
  if (const RoomSpriteData* set = SetFor(below)) {
    // The number depends only on the lower diagonals: both open 0, left only 3, right only 2,
    // neither 1.
    const int k = dl && dr ? 0 : dl ? 3 : dr ? 2 : 1;
    Show(cell.floor, At(set->wall, static_cast<std::size_t>(k)));
  } else if (below == BuildingType::none &&
             (cell.condition == CellCondition::soil || cell.condition == CellCondition::stone)) {
    if (f.lineDuwn) {
      // Stone is tested before hard, so a hard cell that was turned to stone gets the rock
      // pictures.
      const SpriteNames& s = cell.condition == CellCondition::stone ? cornerWallsSpriteRock
                             : cell.hard                            ? cornerWallsSpriteHard
                                                                    : cornerWallsSprite;
      // This first choice looks at the lower diagonals alone. The open sides below replace it
      // where a wall end is needed: with right, down and lower right open it starts as 5 and
      // becomes 6, and with the lower left open as well it goes from 8 to 1.
      int k = dl && dr ? 8 : dr ? 5 : dl ? 4 : 3;
      if (f.lineLeft && f.lineRight) {
        if (dl && dr) k = 0;
      } else if (f.lineRight) {
        if (dr && !dl) k = 6;
        else if (dr && dl) k = 1;
      } else if (f.lineLeft) {
        if (dl && !dr) k = 7;
        else if (dl && dr) k = 2;
      }
      Show(cell.floor, At(s, static_cast<std::size_t>(k)));
    } else {
      // No tunnel below any more (it was filled): no wall face hangs here.
      Hide(cell.floor);
    }
  }

  // Wall corners where a room ends beside the tunnel below.
  if (cell.building != BuildingType::none || a.hasRoom(kD)) return;
  // Picks by kind, not by position: the earliest kind in the list found at either neighbour wins.
  // A kind that is not listed gives null, and ShowFrom then keeps the layer's own sprite.
  auto firstOf = [&](std::initializer_list<BuildingType> order, CellIndex n1, CellIndex n2) -> const RoomSpriteData* {
    for (BuildingType t : order)
      if (a.room(n1) == t || a.room(n2) == t) return SetFor(t);
    return nullptr;
  };
  using B = BuildingType;
  // The two sides rank the kinds differently. If stockFood and stockScales meet here, stockFood
  // wins; on the right side stockScales would.
  if (a.hasRoom(kDL) || a.hasRoom(kL))
    ShowFrom(look.facetsWallCorner[1],
             firstOf({B::stockFood, B::stockScales, B::queenRoomEggs, B::queenRoomFoodEggs, B::barracks, B::workshop,
                      B::tankBarrack},
                     kDL, kL),
             &RoomSpriteData::wallCorner, 1);
  if (a.hasRoom(kDR) || a.hasRoom(kR))
    ShowFrom(look.facetsWallCorner[0],
             firstOf({B::stockScales, B::queenRoomFoodEggs, B::barracks, B::workshop, B::tankBarrack, B::stockFood,
                      B::queenRoomEggs},
                     kDR, kR),
             &RoomSpriteData::wallCorner, 0);
}

// --- edge facets ---------------------------------------------------------------

int DungeonFacets::FacetIndex(const NeighbourFlags& f) {
  // Left and right are kept out of the bits because they choose the table. Example: right, upper
  // right and lower right open give 4 + 8 = 12, and the right-open table answers 9.
  const int bits = (f.lineUp ? U : 0) | (f.lineDuwn ? D : 0) | (f.diagonalUpRight ? UR : 0) |
                   (f.diagonalDownRight ? DR : 0) | (f.diagonalUpLeft ? UL : 0) | (f.diagonalDownLeft ? DL : 0);
  if (!f.lineRight && f.lineLeft) return FirstFit(kRightClosedLeftOpen, bits);
  // A cell with no open neighbour has no edge to draw.
  if (!f.lineRight && !f.lineLeft) return bits == 0 ? -1 : FirstFit(kBothClosed, bits);
  // With both sides open the diagonals do not matter, so no table is needed: up and down 2, up 7,
  // down 5, neither 4.
  if (f.lineRight && f.lineLeft) return f.lineUp ? (f.lineDuwn ? 2 : 7) : (f.lineDuwn ? 5 : 4);
  return FirstFit(kRightOpenLeftClosed, bits);
}

void DungeonFacets::LoadFacets(CellGrid& grid, const SpriteNames& set, Cell& cell) {
  CellLook& look = CellLook::Of(cell);
  const int n = FacetIndex(CalculateCondition(grid, cell.NumberInTheMatrix));
  if (n >= 0)
    Show(look.facetsImage, At(set, static_cast<std::size_t>(n)));
  else
    Hide(look.facetsImage);
  // Reads the layer's state back instead of testing n, so the outline follows what is really
  // shown.
  SetShown(cell.outlineSprite, !look.facetsImage.enabled);
}

void DungeonFacets::CheckFacetsSoil(CellGrid& grid, eng::Vector2Int xs, eng::Vector2Int ys) {
  const CellIndex e = grid.enterNom;
  for (int x = xs.x; x < xs.y; ++x)
    for (int y = ys.x; y < ys.y; ++y) {
      Cell* cell = grid.CellAt({x, y});
      if (!cell) continue;
      CellLook& look = CellLook::Of(*cell);
      switch (cell->condition) {
        case CellCondition::soil:
          Show(look.facetsImage);
          // Runs after Show because it may hide the facet again when no rule fits.
          LoadFacets(grid, cell->hard ? facetsHard : facets, *cell);
          break;
        case CellCondition::open: Hide(look.facetsImage); break;
        case CellCondition::stone:
          Show(look.facetsImage);
          LoadFacets(grid, facetsRock, *cell);
          break;
        case CellCondition::entrance: {
          // The middle column of the entrance gets no facet; only the pieces to its left and right
          // can be lit.
          if (x == e.x) break;
          const bool inRow = y == e.y;
          const int side = x > e.x ? 1 : -1;
          // These are the same numbers UpdateEnterSprite uses for its pieces. With the entrance at
          // (10, 20), cell (11, 19) is piece 5 and looks outward to (12, 18); if that cell is
          // open, the backlight picture is used.
          const int piece = side > 0 ? (inRow ? 2 : 5) : (inRow ? 0 : 3);
          const CellIndex outward{x + side, inRow ? y + 1 : y - 1};
          const bool lit = grid.ConditionAt(outward) == CellCondition::open;
          Show(look.facetsImage, At(lit ? enterSpriteBacklight : enterSprite, static_cast<std::size_t>(piece)));
          break;
        }
        default: break;
      }
    }
}

void DungeonFacets::CheckFacets(eng::Vector2Int xs, eng::Vector2Int ys) {
  if (CellManager* cm = cellManager.get()) CheckFacets(cm->grid, xs, ys);
}

void DungeonFacets::CheckFacetsSoil(eng::Vector2Int xs, eng::Vector2Int ys) {
  if (CellManager* cm = cellManager.get()) CheckFacetsSoil(cm->grid, xs, ys);
}

// The ranges exclude their upper end: a 10 x 8 grid is tiled for x 1 to 8 and y 1 to 6, so each
// tiled cell has all eight neighbours inside the grid.
void DungeonFacets::TileAll(CellGrid& grid) {
  const CellIndex s = grid.widthAndHeight;
  CheckFacets(grid, {1, s.x - 1}, {1, s.y - 1});
  CheckFacetsSoil(grid, {1, s.x - 1}, {1, s.y - 1});
}

// A change to one cell can alter the pictures of its neighbours, hence the block. In a grid 10
// wide, c.x = 0 leaves only column 1 and c.x = 9 only column 8.
void DungeonFacets::TileAround(CellGrid& grid, CellIndex c) {
  const CellIndex s = grid.widthAndHeight;
  const eng::Vector2Int xs{std::max(c.x - 1, 1), std::min(c.x + 2, s.x - 1)};
  const eng::Vector2Int ys{std::max(c.y - 1, 1), std::min(c.y + 2, s.y - 1)};
  CheckFacets(grid, xs, ys);
  CheckFacetsSoil(grid, xs, ys);
}

// --- entrance and floors -------------------------------------------------------

void DungeonFacets::UpdateEnterSprite() {
  if (CellManager* cm = cellManager.get()) UpdateEnterSprite(cm->grid, cm->grid.enterNom);
}

void DungeonFacets::UpdateEnterSprite(CellGrid& grid, CellIndex e) {
  auto at = [&](int x, int y) { return grid.CellAt({x, y}); };
  // The order must match the sprite list: the entrance row from left to right, then the row below
  // it.
  const CellIndex pieces[6] = {{e.x - 1, e.y}, {e.x, e.y}, {e.x + 1, e.y}, {e.x - 1, e.y - 1}, {e.x, e.y - 1}, {e.x + 1, e.y - 1}};
  for (std::size_t i = 0; i < 6; ++i)
    if (Cell* c = at(pieces[i].x, pieces[i].y)) Show(c->outlineSprite, At(enterSprite, i));
  if (Cell* c = at(e.x, e.y)) Show(c->floor, At(enterSpriteBacking, 0));
  if (Cell* c = at(e.x, e.y - 1)) Show(c->floor, At(enterSpriteBacking, 1));
  // The cells beside the lower middle piece take rock wall 0, the picture CheckFacetsCell uses
  // when both sides and both lower diagonals are open.
  for (int dx : {-1, 1})
    if (Cell* c = at(e.x + dx, e.y - 1)) Show(c->floor, At(cornerWallsSpriteRock, 0));
}

// Unlike TileAll this includes the outer ring. Each call draws anew, so calling it again changes
// floors that are already laid.
void DungeonFacets::UpdateAllFloor(CellGrid& grid) {
  const CellIndex s = grid.widthAndHeight;
  for (int x = 0; x < s.x; ++x)
    for (int y = 0; y < s.y; ++y) {
      Cell* c = grid.CellAt({x, y});
      if (!c || c->condition != CellCondition::open || c->building != BuildingType::none) continue;
      Show(c->floor, At(floor, static_cast<std::size_t>(eng::Random::Range(0, 3))));
    }
}

}  // namespace game
