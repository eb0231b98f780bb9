// The build-mode overlays: what each brush can act on, the reachability
// tint, the placement rules of one-cell and two-by-two rooms, the delete
// overlay, the outline of a selected room group and the barrack zone.
//
// Every neighbour here is read through the grid's bounds-checked accessors:
// a position outside the grid holds no cell, counts as stone and holds no
// room, so an open cell on the border never reads past the matrix.
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "game/Grid/Cell.h"
#include "game/BuildMode/CellManagerBuildMode.h"
#include "game/BuildMode/OverlayPieces.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"

namespace game {

namespace {

// The base of four layers: the two selection pictures take 50 and 51, the room outline 52 and the
// barrack zone 53.
constexpr int kSelectionOrder = 50;  // over the floor, walls and rooms of the cell

// An index past the end logs an error and gives an empty name, so a short set in the tuning cannot
// stop the drawing. The static keeps the returned reference valid.
const std::string& At(const SpriteSet& set, std::size_t i) {
  static const std::string none;
  if (i < set.size()) return set[i];
  eng::Log::Error("Build overlay sprite set has no picture " + std::to_string(i));
  return none;
}

// A null cell, meaning a position off the grid, fails this test and the two below, so callers can
// pass CellAt results straight in.
bool IsOpen(const Cell* c) { return c && c->condition == CellCondition::open; }
bool IsSoil(const Cell* c) { return c && c->condition == CellCondition::soil; }
bool DigOrdered(const Cell* c) { return c && c->prescribed == BuildingType::digCell; }
// Open, no room, no order, not the entrance.
bool IsFree(const Cell* c) {
  return IsOpen(c) && c->building == BuildingType::none && c->prescribed == BuildingType::none && !c->isEnterCell;
}

bool IsTwoByTwo(BuildingType k) { return k == BuildingType::workshop || k == BuildingType::tankBarrack; }

// The three other cells of each candidate square, horizontal neighbour,
// vertical neighbour, diagonal; then its seven ring cells, which with the
// eight neighbours of the cell make the twelve cells around the square.
struct Square {
  // In square 0 the cell and its others fill x 0..1 and y 0..1. Of the twelve cells around them,
  // five, such as (-1, 0) and (1, -1), are neighbours of the cell itself; the other seven make up
  // ring.
  std::array<CellIndex, 3> others;
  std::array<CellIndex, 7> ring;
};
// The positions are used as numbers: CreatSelection2on2 ties 0 to 3 to the directions named here,
// so the rows must not be reordered.
constexpr std::array<Square, 4> kSquares{{
    // 0, up-right
    {{{{1, 0}, {0, 1}, {1, 1}}}, {{{2, 0}, {0, 2}, {2, 1}, {1, 2}, {2, 2}, {2, -1}, {-1, 2}}}},
    // 1, down-right
    {{{{1, 0}, {0, -1}, {1, -1}}}, {{{2, 0}, {0, -2}, {2, -1}, {1, -2}, {2, -2}, {-1, -2}, {2, 1}}}},
    // 2, up-left
    {{{{-1, 0}, {0, 1}, {-1, 1}}}, {{{-2, 0}, {0, 2}, {-1, 2}, {-2, 1}, {-2, 2}, {-2, -1}, {1, 2}}}},
    // 3, down-left
    {{{{-1, 0}, {0, -1}, {-1, -1}}}, {{{-2, 0}, {0, -2}, {-1, -2}, {-2, -1}, {-2, -2}, {1, -2}, {-2, 1}}}},
}};

// The eight neighbours in the order the placement test reads them.
constexpr std::array<CellIndex, 8> kNeighbours{
    {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}}};

// Outline piece geometry by side: 0 towards y - 1, 1 towards y + 1,
// 2 towards x - 1, 3 towards x + 1.
constexpr std::array<CellIndex, 4> kSides{{{0, -1}, {0, 1}, {-1, 0}, {1, 0}}};

}  // namespace

CellManager& CellManagerBuildMode::Owner() const { return *cellManager.get(); }
CellGrid& CellManagerBuildMode::Grid() const { return Owner().grid; }

// Null means the kind has no set of its own. Dig orders are such a kind: their pictures are taken
// from dripOnSprite by the callers.
const SpriteSet* CellManagerBuildMode::SpriteSetOf(BuildingType kind) const {
  switch (kind) {
    case BuildingType::workshop: return &WorkshopSprite;
    case BuildingType::barracks: return &barracksSprite;
    case BuildingType::tankBarrack: return &tankBarrackSprite;
    case BuildingType::dripCell: return &dripSprite;
    case BuildingType::stockScales: return &storeChitinSprite;
    case BuildingType::stockFood: return &storeSprite;
    case BuildingType::queenRoomEggs: return &SpriteQueenRoomEggs;
    case BuildingType::queenRoomFoodEggs: return &SpriteQueenRoomEggsAndFood;
    default: return nullptr;
  }
}

// --- the overlay objects of one cell -----------------------------------------------

eng::GameObject* CellManagerBuildMode::SelectionOverlay(Cell& cell, int which) {
  // Creates the object at its first use and keeps it in the cell's slot, so later calls reuse it.
  // Code that merely asks or hides must read the slot directly, or it would create objects for
  // nothing.
  eng::Ref<eng::GameObject>& slot = which == 0 ? cell.SelectionObject : cell.SelectionObject2;
  if (!slot)
    slot = overlay::Create(cell.transform(), which == 0 ? "SelectionObject" : "SelectionObject2",
                           kSelectionOrder + which, {0, 0, 0}, {1, 1, 1});
  return slot.get();
}

eng::GameObject* CellManagerBuildMode::OverlayAt(CellIndex cell, int which) {
  Cell* c = Grid().CellAt(cell);
  return c ? SelectionOverlay(*c, which) : nullptr;
}

bool CellManagerBuildMode::SelectionShown(const Cell& cell, int which) {
  const eng::GameObject* go = (which == 0 ? cell.SelectionObject : cell.SelectionObject2).get();
  return go && go->activeSelf();
}

// A hidden overlay reports an empty name even though its object may still carry the last picture.
std::string CellManagerBuildMode::SelectionSprite(const Cell& cell, int which) {
  if (!SelectionShown(cell, which)) return {};
  return overlay::SpriteName((which == 0 ? cell.SelectionObject : cell.SelectionObject2).get());
}

eng::Color CellManagerBuildMode::SelectionColor(const Cell& cell, int which) {
  return overlay::ColorOf((which == 0 ? cell.SelectionObject : cell.SelectionObject2).get());
}

// The side is numbered as in kSides and indexes the array unchecked, so it must be 0 to 3.
bool CellManagerBuildMode::BuildingSelectOn(const Cell& cell, int side) {
  const eng::GameObject* go = cell.buildingSelect[static_cast<std::size_t>(side)].get();
  return go && go->activeSelf();
}

bool CellManagerBuildMode::BarrackSelectOn(const Cell& cell, int side) {
  const eng::GameObject* go = cell.barrackSelect[static_cast<std::size_t>(side)].get();
  return go && go->activeSelf();
}

// Sets the picture and shows it but sets no tint; the colour is the business of TintSelections,
// which may run before or after.
void CellManagerBuildMode::ShowSelection(Cell& cell, int which, const std::string& sprite) {
  eng::GameObject* go = SelectionOverlay(cell, which);
  overlay::SetSprite(go, sprite);
  go->SetActive(true);
}

void CellManagerBuildMode::HideSelection(Cell& cell, int which) {
  if (eng::GameObject* go = (which == 0 ? cell.SelectionObject : cell.SelectionObject2).get()) go->SetActive(false);
}

// Tints both objects whether shown or not, creating missing ones, so a picture shown later already
// has the right colour.
void CellManagerBuildMode::TintSelections(Cell& cell, eng::Color color) {
  overlay::SetColor(SelectionOverlay(cell, 0), color);
  overlay::SetColor(SelectionOverlay(cell, 1), color);
}

// Outline pieces are made the first time they are switched on. Side 0 gives a flat bar at (0,
// -0.14), scaled 1 by 0.12; side 3 gives an upright one at (0.16, 0), scaled 0.12 by 1.
void CellManagerBuildMode::SetPiece(Cell& cell, bool barrack, int side, bool on) {
  eng::Ref<eng::GameObject>& slot = (barrack ? cell.barrackSelect : cell.buildingSelect)[static_cast<std::size_t>(side)];
  if (!slot) {
    // Switching off a piece that was not made creates nothing, which keeps the clearing passes
    // over the whole grid cheap.
    if (!on) return;
    const CellIndex d = kSides[static_cast<std::size_t>(side)];
    slot = overlay::Create(cell.transform(), barrack ? "barrackSelect" : "buildingSelect",
                           kSelectionOrder + (barrack ? 3 : 2),
                           {0.16f * static_cast<float>(d.x), 0.14f * static_cast<float>(d.y), 0},
                           d.x == 0 ? eng::Vector3{1, 0.12f, 1} : eng::Vector3{0.12f, 1, 1});
    overlay::SetSprite(slot.get(), barrack ? barrackSelectSprite : buildingSelectSprite);
  }
  slot->SetActive(on);
}

// --- drawing -----------------------------------------------------------------------

void CellManagerBuildMode::Cleaning() {
  ClearBarrackZonSelection();
  CellGrid& g = Grid();
  for (int x = 0; x < g.widthAndHeight.x; ++x)
    for (int y = 0; y < g.widthAndHeight.y; ++y)
      if (Cell* c = g.CellAt({x, y})) {
        HideSelection(*c, 0);
        HideSelection(*c, 1);
      }
}

// Draws what the grid holds now, the first matching rule winning: stone, then a demolition mark,
// then an order, then a built room. It only adds pictures, so callers that need a fresh overlay
// run Cleaning first.
void CellManagerBuildMode::AddingSelections(bool stoneCancle, bool viewBool_) {
  CellGrid& g = Grid();
  const int w = g.widthAndHeight.x, h = g.widthAndHeight.y;
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) {
      Cell* c = g.CellAt({x, y});
      if (!c) continue;
      if (c->condition == CellCondition::stone) {
        // The border ring is the rock frame, not a cell the player could mean.
        if (stoneCancle && x > 0 && x < w - 1 && y > 0 && y < h - 1) ShowSelection(*c, 0, inaccessibleCellsAssigned);
        continue;
      }
      // A marked cell shows its mark alone: the jump to the next cell keeps an order on it from
      // being drawn over the mark.
      if (c->demolitionOrdered) {
        if (c->building != BuildingType::none && c->building != BuildingType::digCell)
          if (const SpriteSet* set = SpriteSetOf(c->building)) ShowSelection(*c, 0, At(*set, 3));
        continue;
      }
      const BuildingType p = c->prescribed;
      if (IsRoomKind(p)) {
        if (const SpriteSet* set = SpriteSetOf(p)) ShowSelection(*c, 0, At(*set, 0));
        // The frame tells an order from a finished room: barracks ordered on an empty cell get it,
        // but once building equals the order it is left out.
        if (c->building != p) ShowSelection(*c, 1, At(frame, 1));
      } else if (p == BuildingType::digCell) {
        ShowSelection(*c, 0, At(dripOnSprite, 1));
      } else if (p == BuildingType::dripCell) {
        ShowSelection(*c, 0, At(dripSprite, 1));
      } else if (IsRoomKind(c->building)) {
        if (const SpriteSet* set = SpriteSetOf(c->building)) ShowSelection(*c, 0, At(*set, 0));
      }
    }
  // Two different values: the parameter is the caller's wish, the member says whether view mode is
  // on. Both must be true.
  if (viewBool_ && viewBool) AddClasterSelectionBarrackAll();
}

// Works in three passes: reset flags and tints, flood from the entrance, then whiten what was
// reached and, with checkGreen, dot the soil that can be dug. The connect flags it leaves are what
// CheckDrip and CheckSelectBuildeng rely on afterwards.
void CellManagerBuildMode::CheckWhite(bool checkGreen) {
  CellGrid& g = Grid();
  const int w = g.widthAndHeight.x, h = g.widthAndHeight.y;
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y)
      if (Cell* c = g.CellAt({x, y})) {
        // The floods set flags but clear none, so a cell cut off since the last run would still
        // count as reached without this reset.
        c->connect = false;
        c->connectToEneterence = false;
        TintSelections(*c, dimmedColor);
      }

  // Both floods start two rows below the entrance, the first cell inside the
  // nest, which counts as reached whatever its kind.
  auto flood = [&](auto&& mark, auto&& enters) {
    // With the entrance at (10, 20) the flood starts at (10, 18). If no cell exists there, nothing
    // is reached and the grid stays dimmed.
    const CellIndex start{g.enterNom.x, g.enterNom.y - 2};
    Cell* first = g.CellAt(start);
    if (!first) return;
    mark(*first);
    std::vector<char> seen(static_cast<std::size_t>(w) * h, 0);
    // Numbers cells column by column: with h = 4, cell (2, 3) gets 2 * 4 + 3 = 11. It is used once
    // CellAt has found a cell, since a position off the grid would give a wrong index.
    auto slot = [h](CellIndex c) { return static_cast<std::size_t>(c.x) * h + c.y; };
    seen[slot(start)] = 1;
    std::vector<CellIndex> stack{start};
    while (!stack.empty()) {
      const CellIndex at = stack.back();
      stack.pop_back();
      for (CellIndex d : CellGrid::directions) {
        const CellIndex n = at + d;
        Cell* nc = g.CellAt(n);
        // The null test must stay first: it guards the index into seen as well as the call to
        // enters.
        if (!nc || seen[slot(n)] || !enters(*nc)) continue;
        seen[slot(n)] = 1;
        mark(*nc);
        stack.push_back(n);
      }
    }
  };
  // The two flags differ behind pending digs. In a row of open, dig-ordered and open cells leading
  // from the start, connect stops at the first, while connectToEneterence runs through to the
  // third. Rooms and fill orders need connect; the tint uses the wider flag.
  flood([](Cell& c) { c.connect = true; }, [](const Cell& c) { return IsOpen(&c); });
  flood([](Cell& c) { c.connectToEneterence = true; }, [](const Cell& c) { return IsOpen(&c) || DigOrdered(&c); });

  for (int x = 1; x <= w - 2; ++x)
    for (int y = 1; y <= h - 2; ++y) {
      Cell* c = g.CellAt({x, y});
      if (!c) continue;
      if (c->connectToEneterence) TintSelections(*c, whiteColor);
      if (!checkGreen) continue;
      if (DigOrdered(c)) ShowSelection(*c, 1, At(frame, 1));
      // Soil beside a dig order counts as well as soil beside an open cell, so a tunnel can be
      // ordered several cells ahead of the diggers.
      if (!IsOpen(c) && !DigOrdered(c)) continue;
      for (CellIndex d : CellGrid::directions) {
        const CellIndex n{x + d.x, y + d.y};
        // The outermost ring stays rock: it is never offered for digging.
        if (n.x <= 0 || n.y <= 0 || n.x >= w - 1 || n.y >= h - 1) continue;
        Cell* nc = g.CellAt(n);
        if (!IsSoil(nc) || DigOrdered(nc)) continue;
        ShowSelection(*nc, 0, At(pointsSprite, 0));
        // After the reset a tint goes from dimmed to white and not back, so soil touching both a
        // reached and an unreached cell ends white in whichever order they are visited.
        if (c->connectToEneterence) TintSelections(*nc, whiteColor);
      }
    }
}

// Marks fill orders with picture and frame, and dots the cells a new one may go to. Those must be
// free and joined to the entrance through open cells; a dug pocket that is cut off gets no dot.
void CellManagerBuildMode::CheckDrip() {
  CellGrid& g = Grid();
  for (int x = 0; x < g.widthAndHeight.x; ++x)
    for (int y = 0; y < g.widthAndHeight.y; ++y) {
      Cell* c = g.CellAt({x, y});
      if (!c) continue;
      if (c->prescribed == BuildingType::dripCell) {
        ShowSelection(*c, 0, At(dripSprite, 1));
        ShowSelection(*c, 1, At(frame, 1));
      } else if (IsFree(c) && c->connect) {
        ShowSelection(*c, 0, At(pointsSprite, 0));
      }
    }
}

bool CellManagerBuildMode::RingAllows(CellIndex c, BuildingType kind) const {
  // The room-price rules decide which orders a two-by-two room may stand next to.
  return Grid().CheckIsPossibleToBuild(c.x, c.y, kind);
}

// Tests the three other cells and the seven ring cells of square q. The cell itself and its eight
// neighbours are not looked at here, so the caller must have checked them.
bool CellManagerBuildMode::SquareFits(CellIndex c, int q, BuildingType kind) const {
  const CellGrid& g = Grid();
  const Square& s = kSquares[static_cast<std::size_t>(q)];
  for (CellIndex d : s.others) {
    const Cell* o = g.CellAt(c + d);
    // A square reaching over the grid's edge fails here, since IsOpen is false for a missing cell.
    if (!IsOpen(o) || o->prescribed != BuildingType::none) return false;
  }
  for (CellIndex d : s.ring)
    if (!RingAllows(c + d, kind)) return false;
  return true;
}

bool CellManagerBuildMode::SquareFree(CellIndex c, int q) const {
  const CellGrid& g = Grid();
  for (CellIndex d : kSquares[static_cast<std::size_t>(q)].others)
    if (!IsFree(g.CellAt(c + d))) return false;
  return true;
}

// Does two things per cell: a built room of the brush's kind gets its own picture, and a cell
// where a new room may stand gets SelectSprite. The tests run from cheap to costly, the squares
// last.
void CellManagerBuildMode::CheckSelectBuildeng(BuildingType buildingIndex, const std::string& SelectSprite) {
  CellGrid& g = Grid();
  const SpriteSet* own = SpriteSetOf(buildingIndex);
  for (int x = 0; x < g.widthAndHeight.x; ++x)
    for (int y = 0; y < g.widthAndHeight.y; ++y) {
      Cell* c = g.CellAt({x, y});
      if (!c) continue;
      // Picture 3 stands for a room marked for demolition, 4 for one that stays.
      if (c->building == buildingIndex && own) ShowSelection(*c, 0, At(*own, c->demolitionOrdered ? 3 : 4));

      // The flood marks its start cell whatever its kind, so connect alone does not prove the cell
      // is open.
      if (!c->connect || !IsOpen(c) || c->prescribed != BuildingType::none || c->isEnterCell) continue;
      // Rooms of one kind may touch; rooms of different kinds may not, not
      // even at a corner. Dig and fill orders are no rooms.
      bool clear = true;
      for (CellIndex d : kNeighbours) {
        const Cell* n = g.CellAt({x + d.x, y + d.y});
        // A neighbour off the grid does not block the place.
        if (!n) continue;
        const bool holds = n->prescribed != BuildingType::none || n->building != BuildingType::none;
        const bool harmless = n->prescribed == BuildingType::digCell || n->prescribed == BuildingType::dripCell;
        const bool same = n->prescribed == buildingIndex || n->building == buildingIndex;
        // For a barracks brush, a workshop at a corner holds something, is not harmless and is not
        // the same kind, so the cell is refused. Other barracks or a dig order in that spot would
        // let it pass.
        if (holds && !harmless && !same) {
          clear = false;
          break;
        }
      }
      if (!clear) continue;
      if (IsTwoByTwo(buildingIndex)) {
        bool free = false, fits = false;
        for (int q = 0; q < 4; ++q) {
          free = free || SquareFree({x, y}, q);
          fits = fits || SquareFits({x, y}, q, buildingIndex);
        }
        if (!free || !fits) continue;
      }
      ShowSelection(*c, 0, SelectSprite);
    }
}

// Chooses the square that grows from posIndex towards Dir: first the exact diagonal, then squares
// sharing one direction, then the first that fits. For Dir (1, 1) the order is 0, 1, 2, 3; for Dir
// (0, 0) the direction tests fail and the last loop decides.
CellList CellManagerBuildMode::CreatSelection2on2(eng::Vector2 Dir, CellIndex posIndex, BuildingType buildingType) {
  std::array<bool, 4> fits{};
  for (int q = 0; q < 4; ++q) fits[static_cast<std::size_t>(q)] = SquareFits(posIndex, q, buildingType);
  const bool right = Dir.x > 0, left = Dir.x < 0, up = Dir.y > 0, down = Dir.y < 0;
  int chosen = -1;
  if (right && up && fits[0]) chosen = 0;
  else if (right && down && fits[1]) chosen = 1;
  else if (left && up && fits[2]) chosen = 2;
  else if (left && down && fits[3]) chosen = 3;
  else if ((right || up) && fits[0]) chosen = 0;
  else if ((right || down) && fits[1]) chosen = 1;
  else if ((left || up) && fits[2]) chosen = 2;
  else if ((left || down) && fits[3]) chosen = 3;
  else
    for (int q = 0; q < 4 && chosen < 0; ++q)
      if (fits[static_cast<std::size_t>(q)]) chosen = q;
  // An empty list tells the caller that no square fits.
  if (chosen < 0) return {};
  // The result has four cells: posIndex, then its horizontal neighbour, vertical neighbour and
  // diagonal.
  CellList out{posIndex};
  for (CellIndex d : kSquares[static_cast<std::size_t>(chosen)].others) out.push_back(posIndex + d);
  return out;
}

void CellManagerBuildMode::DestrouCells() {
  // The order matters when a cell's order and building differ, because the first match is drawn:
  // barracks with a fill order show the barracks picture. Each kind listed must have a set in
  // SpriteSetOf, whose result is dereferenced below without a test.
  static constexpr std::array<BuildingType, 8> kOrder{
      BuildingType::stockFood, BuildingType::stockScales, BuildingType::barracks, BuildingType::tankBarrack,
      BuildingType::dripCell,  BuildingType::workshop,    BuildingType::queenRoomEggs,
      BuildingType::queenRoomFoodEggs};
  CellGrid& g = Grid();
  for (int x = 0; x < g.widthAndHeight.x; ++x)
    for (int y = 0; y < g.widthAndHeight.y; ++y) {
      Cell* c = g.CellAt({x, y});
      if (!c || c->condition == CellCondition::stone) continue;
      // Dig orders are handled ahead of the list because SpriteSetOf has no set for them.
      if (DigOrdered(c)) {
        ShowSelection(*c, 0, At(dripOnSprite, c->demolitionOrdered ? 4 : 2));
        continue;
      }
      for (BuildingType k : kOrder)
        if (c->prescribed == k || c->building == k) {
          ShowSelection(*c, 0, At(*SpriteSetOf(k), c->demolitionOrdered ? 3 : 2));
          break;
        }
    }
  // The queen's own cell can never be demolished from under her.
  if (const ManagerReqest* hub = Owner().Hub())
    if (Cell* q = g.CellAt(hub->QueenPosIndex)) ShowSelection(*q, 0, inaccessibleCellsAssigned);
}

// --- outlines ----------------------------------------------------------------------

void CellManagerBuildMode::AddClasterSelection(BuildingType building) {
  CellGrid& g = Grid();
  for (CellIndex at : Owner().CheckList) {
    Cell* c = g.CellAt(at);
    if (!c) continue;
    bool any = false;
    for (int side = 0; side < 4; ++side) {
      const Cell* n = g.CellAt(at + kSides[static_cast<std::size_t>(side)]);
      if (!n || n->building != building) {
        SetPiece(*c, false, side, true);
        any = true;
      }
    }
    // Remembers just the cells that got a piece, so clearing need not walk the grid.
    if (any) clasterSelection.push_back(at);
  }
}

void CellManagerBuildMode::ClearClasterSelection() {
  CellGrid& g = Grid();
  for (CellIndex at : clasterSelection)
    if (Cell* c = g.CellAt(at))
      for (int side = 0; side < 4; ++side) SetPiece(*c, false, side, false);
  clasterSelection.clear();
  // In view mode the barrack zone belongs to the view overlay and stays.
  if (!viewBool) ClearBarrackZonSelection();
}

// Adds the cells within three steps of each centre, counted along x plus y: up to 1 + 4 + 8 + 12 =
// 25 per centre. From (5, 5), cell (7, 6) is three steps away and belongs; (7, 7) is four away and
// does not.
void CellManagerBuildMode::AddDiamonds(const CellList& centres, CellList& zone) const {
  const CellGrid& g = Grid();
  // Seeded with what zone already holds, so overlapping diamonds and earlier entries add no cell
  // twice.
  std::unordered_set<CellIndex, CellIndexHash> have(zone.begin(), zone.end());
  for (CellIndex c : centres)
    for (int dx = -3; dx <= 3; ++dx)
      for (int dy = -3; dy <= 3; ++dy) {
        if (std::abs(dx) + std::abs(dy) > 3) continue;
        const CellIndex z{c.x + dx, c.y + dy};
        if (z.x < 1 || z.y < 1 || z.x >= g.widthAndHeight.x || z.y >= g.widthAndHeight.y) continue;
        if (have.insert(z).second) zone.push_back(z);
      }
}

// Rebuilds the zone from the grid itself. Ordered barracks count like built ones, so the zone
// already shows what a pending order will cover.
void CellManagerBuildMode::AddClasterSelectionBarrackAll() {
  ClearBarrackZonSelection();
  CellGrid& g = Grid();
  CellList barracks;
  auto isBarrack = [](BuildingType k) { return k == BuildingType::barracks || k == BuildingType::tankBarrack; };
  for (int x = 0; x < g.widthAndHeight.x; ++x)
    for (int y = 0; y < g.widthAndHeight.y; ++y)
      if (const Cell* c = g.CellAt({x, y}); c && (isBarrack(c->building) || isBarrack(c->prescribed)))
        barracks.push_back({x, y});
  CellList zone;
  AddDiamonds(barracks, zone);
  AddBarrackSelection(zone);
}

// Draws the zone of the selected group in CheckList. In view mode the zone of all barracks is on
// show, and it is redrawn whole rather than cut down to the group.
void CellManagerBuildMode::AddClasterSelectionBarrack() {
  if (viewBool) {
    AddClasterSelectionBarrackAll();
    return;
  }
  ClearBarrackZonSelection();
  CellList zone;
  AddDiamonds(Owner().CheckList, zone);
  AddBarrackSelection(zone);
}

void CellManagerBuildMode::AddBarrackSelection(const CellList& list) {
  CellGrid& g = Grid();
  // A set, because each listed cell looks up its four neighbours.
  const std::unordered_set<CellIndex, CellIndexHash> in(list.begin(), list.end());
  for (CellIndex at : list) {
    if (at.x < 1 || at.y < 1 || at.x >= g.widthAndHeight.x || at.y >= g.widthAndHeight.y) continue;
    Cell* c = g.CellAt(at);
    if (!c) continue;
    // A piece goes where the neighbour lies outside the zone, so touching or overlapping diamonds
    // merge into one outline without inner lines.
    for (int side = 0; side < 4; ++side)
      if (!in.count(at + kSides[static_cast<std::size_t>(side)])) SetPiece(*c, true, side, true);
  }
}

// Walks the whole grid because, unlike the room outline, the zone keeps no list of the cells it
// was drawn on.
void CellManagerBuildMode::ClearBarrackZonSelection() {
  CellGrid& g = Grid();
  for (int x = 0; x < g.widthAndHeight.x; ++x)
    for (int y = 0; y < g.widthAndHeight.y; ++y)
      if (Cell* c = g.CellAt({x, y}))
        for (int side = 0; side < 4; ++side) SetPiece(*c, true, side, false);
}

}  // namespace game
