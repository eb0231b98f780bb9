/*
 * Holds the cells of the underground grid in one flat array and derives from them what the rest of
 * the game asks about: path grids, connectivity, room groups and nearest or farthest cells. Cells
 * enter through CreateCell or RegisterCell and leave through ForgetCell. Both mark the slot as
 * changed, and the view collects those marks with TakeLookChanges. The path grids are snapshots of
 * the cells' conditions and orders, so they have to be built again after those change before
 * pathFinder is asked. The distance searches rely on the route each cell caches, which
 * UpdateCellPathStatus invalidates.
 */
#include "game/Grid/CellGrid.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/services/Log.h"
#include "game/Grid/Cell.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"

namespace game {

// --- the matrix ---------------------------------------------------------------

void CellGrid::CreateMatrix(CellIndex size) {
  // A negative size counts as 0 and gives an empty matrix. The old cells are only dropped from the
  // array here, not destroyed.
  widthAndHeight = {std::max(size.x, 0), std::max(size.y, 0)};
  // Cells lie column by column at x * height + y: with height 4, cell (2, 1) is element 9.
  // lookNoted_ uses the same index.
  matrix_.assign(static_cast<std::size_t>(widthAndHeight.x) * widthAndHeight.y, nullptr);
  lookNoted_.assign(matrix_.size(), 0);
  lookChanged_.clear();
  // The list of single changes was just emptied, so the next TakeLookChanges has to ask for a full
  // redraw.
  allLooksChanged_ = true;
}

// The flag in lookNoted_ keeps a cell in the list once, however often its pictures change between
// two calls of TakeLookChanges. Positions outside the grid are ignored.
void CellGrid::MarkLookChanged(CellIndex c) {
  Cell** slot = Slot(c);
  if (!slot) return;
  unsigned char& noted = lookNoted_[static_cast<std::size_t>(slot - matrix_.data())];
  if (noted) return;
  noted = 1;
  lookChanged_.push_back(c);
}

// Hands over the changed cells and returns true when the whole grid must be redrawn. Both kinds of
// mark are used up by the call, so a second call straight after it gives an empty list and false.
bool CellGrid::TakeLookChanges(std::vector<CellIndex>& cells) {
  cells.clear();
  cells.swap(lookChanged_);
  const int h = widthAndHeight.y;
  // The matrix's order, the one a full pass draws in.
  std::sort(cells.begin(), cells.end(), [h](CellIndex a, CellIndex b) {
    return static_cast<long>(a.x) * h + a.y < static_cast<long>(b.x) * h + b.y;
  });
  // Without clearing the flags, a cell reported once would never be noted again.
  for (CellIndex c : cells)
    if (Cell** slot = Slot(c)) lookNoted_[static_cast<std::size_t>(slot - matrix_.data())] = 0;
  const bool all = allLooksChanged_;
  allLooksChanged_ = false;
  return all;
}

Cell** CellGrid::Slot(CellIndex c) {
  if (!InGrid(c)) return nullptr;
  const std::size_t i = static_cast<std::size_t>(c.x) * widthAndHeight.y + c.y;
  // Guards the array itself in case widthAndHeight no longer matches the size it was allocated
  // with.
  return i < matrix_.size() ? &matrix_[i] : nullptr;
}

// Null means either a position outside the grid or an empty slot. The const_cast only lets the
// lookup be shared, as Slot changes nothing.
Cell* CellGrid::CellAt(CellIndex c) const {
  Cell** slot = const_cast<CellGrid*>(this)->Slot(c);
  return slot ? *slot : nullptr;
}

// A missing cell reads as stone, so neighbours can be tested at the grid's edge without a bounds
// check.
int CellGrid::ConditionAt(CellIndex c) const {
  const Cell* cell = CellAt(c);
  return cell ? cell->condition : CellCondition::stone;
}

// The slot is emptied only if it holds this very cell. A cell that RegisterCell refused because
// its place was taken therefore cannot remove the one standing there.
void CellGrid::ForgetCell(Cell* cell) {
  if (!cell) return;
  if (Cell** slot = Slot(cell->NumberInTheMatrix); slot && *slot == cell) {
    *slot = nullptr;
    MarkLookChanged(cell->NumberInTheMatrix);
    if (cell->drawnAt_ == cell->NumberInTheMatrix) cell->drawnBy_.reset();
  }
}

// Never replaces a cell: a null cell, an index outside the grid or an occupied slot gives false
// and changes nothing.
bool CellGrid::RegisterCell(Cell* cell) {
  if (!cell) return false;
  Cell** slot = Slot(cell->NumberInTheMatrix);
  if (!slot || *slot) return false;
  *slot = cell;
  cell->drawnBy_ = &owner_;
  cell->drawnAt_ = cell->NumberInTheMatrix;
  MarkLookChanged(cell->NumberInTheMatrix);
  return true;
}

Cell* CellGrid::CreateCell(CellIndex index, int condition) {
  // Checked before the object is made, so a refused index leaves no game object behind.
  if (!InGrid(index) || CellAt(index)) return nullptr;
  auto* go = eng::GameObject::Create("Cell");
  go->transform()->setPosition(IndexToPosition(index));
  auto* cell = go->AddComponent<Cell>();
  cell->NumberInTheMatrix = index;
  cell->condition = condition;
  cell->cellManager = &owner_;
  cell->managerReqest = owner_.managerReqest;
  RegisterCell(cell);
  return cell;
}

void CellGrid::CreateGrid(CellIndex size, const std::function<int(CellIndex)>& conditionOf) {
  CreateMatrix(size);
  for (int x = 0; x < widthAndHeight.x; ++x)
    for (int y = 0; y < widthAndHeight.y; ++y) CreateCell({x, y}, conditionOf({x, y}));
}

ManagerReqest* CellGrid::Hub() const { return owner_.Hub(); }

// --- path grids ---------------------------------------------------------------

namespace {

// The two entry cells lead from the surface shaft into the grid, so every
// grid passes them whatever their kind.
void OpenEntries(PathGrid& g, CellIndex a, CellIndex b) {
  for (CellIndex e : {a, b})
    g.Set(e.y, e.x, 0);
}

}  // namespace

void CellGrid::CreatingNumericMatrixForAstar() {
  // PathGrid takes the row first, so y comes before x here and in Set. It starts with 1, blocked,
  // everywhere, and only passable cells are set to 0.
  PathGrid g(widthAndHeight.y, widthAndHeight.x, 1);
  for (int x = 0; x < g.width(); ++x)
    for (int y = 0; y < g.height(); ++y)
      if (ConditionAt({x, y}) == CellCondition::open) g.Set(y, x, 0);
  OpenEntries(g, matrixEntryNumber1, matrixEntryNumber2);
  pathFinder.mapArray = std::move(g);
}

void CellGrid::CreatingNumericMatrixForJPSForWorker() {
  PathGrid g(widthAndHeight.y, widthAndHeight.x, 1);
  for (int x = 0; x < g.width(); ++x)
    for (int y = 0; y < g.height(); ++y) {
      const Cell* c = CellAt({x, y});
      if (!c) continue;
      switch (c->condition) {
        case CellCondition::open: g.Set(y, x, 0); break;
        case CellCondition::soil:
        case CellCondition::entrance:
          // Workers walk onto soil they are ordered to work on.
          g.Set(y, x, c->prescribed != BuildingType::none ? 0 : 1);
          break;
        // Stone keeps the 1 it started with, ordered or not, as do empty slots.
        default: break;
      }
    }
  OpenEntries(g, matrixEntryNumber1, matrixEntryNumber2);
  pathFinder.mapArrayWorker = std::move(g);
}

void CellGrid::CreatingQueenMatrix(const CellIndex* blocked) {
  PathGrid g(widthAndHeight.y, widthAndHeight.x, 1);
  for (int x = 0; x < g.width(); ++x)
    for (int y = 0; y < g.height(); ++y) {
      const Cell* c = CellAt({x, y});
      // An open cell with a dripCell order counts as closed already, so the queen is not routed
      // through it.
      if (c && c->condition == CellCondition::open && c->prescribed != BuildingType::dripCell) g.Set(y, x, 0);
    }
  OpenEntries(g, matrixEntryNumber1, matrixEntryNumber2);
  // Comes after OpenEntries so that the blocked cell stays blocked even when it is an entry.
  if (blocked) g.Set(blocked->y, blocked->x, 1);
  pathFinder.mapArrayQueen = std::move(g);
}

// Judges only the order on the cell, not its condition. A room order already there passes just for
// the same kind, and only for workshop and tankBarrack: a workshop over a workshop order is
// accepted, a stock over a stock order is not.
bool CellGrid::CheckIsPossibleToBuild(int x, int y, BuildingType kind) const {
  const Cell* c = CellAt({x, y});
  if (!c) return false;
  switch (c->prescribed) {
    case BuildingType::none:
    case BuildingType::digCell:
    case BuildingType::dripCell: return true;
    default:
      return c->prescribed == kind && (kind == BuildingType::workshop || kind == BuildingType::tankBarrack);
  }
}

// --- connectivity and caches --------------------------------------------------

template <class Enter>
void CellGrid::DepthFirst(CellIndex start, Enter&& enter) const {
  // A recursive walk in the neighbour order, kept on an explicit stack: a
  // winding nest on a big grid would overflow the call stack.
  const int h = widthAndHeight.y;
  // One flag per cell, indexed like matrix_. The start is flagged without a bounds check and never
  // offered to enter, so callers must check it beforehand.
  std::vector<char> seen(static_cast<std::size_t>(widthAndHeight.x) * h, 0);
  auto flag = [&](CellIndex c) -> char& { return seen[static_cast<std::size_t>(c.x) * h + c.y]; };
  struct Frame {
    CellIndex at;
    std::size_t next;
  };
  std::vector<Frame> stack{{start, 0}};
  flag(start) = 1;
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (f.next == directions.size()) {
      stack.pop_back();
      continue;
    }
    // The frame's counter has to advance before the push below, which may move the stack's storage
    // and leave f dangling.
    const CellIndex n = f.at + directions[f.next++];
    if (!InGrid(n) || flag(n)) continue;
    // A refused cell is not flagged and may be offered again from another neighbour, so enter must
    // have no side effects when it returns false.
    if (!enter(n)) continue;
    flag(n) = 1;
    stack.push_back({n, 0});
  }
}

void CellGrid::CellRemoveIfNotConnect() {
  const int w = widthAndHeight.x, h = widthAndHeight.y;
  // Flood the open cells from two below the entrance; the start counts as
  // connected whatever its kind. The flood marks a bitmap and the sweep below
  // writes every cell's flag once, so a big grid is walked only once.
  std::vector<char> connected(matrix_.size(), 0);
  auto slot = [h](CellIndex c) { return static_cast<std::size_t>(c.x) * h + c.y; };
  const CellIndex start{enterNom.x, enterNom.y - 2};
  // With no cell at the start nothing is connected, and the sweep takes every cell off the lists.
  if (CellAt(start)) {
    connected[slot(start)] = 1;
    DepthFirst(start, [&](CellIndex n) {
      if (ConditionAt(n) != CellCondition::open) return false;
      connected[slot(n)] = 1;
      return true;
    });
  }

  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) {
      Cell* c = CellAt({x, y});
      if (!c) continue;
      // Set before the list calls below so that they find the new value.
      c->connect = connected[slot({x, y})] != 0;
      if (c->connect) {
        c->CheckList();
        // A connected two-by-two room is listed only once it is done, while the branch below
        // removes it in either state.
        if (IRoomLists* room = c->building1x1.get())
          room->CheckList();
        else if (IRoom2x2* room = c->building2x2.get(); room && room->IsDone())
          room->CheckList();
      } else {
        c->RemoveFromAllList();
        if (IRoomLists* room = c->building1x1.get())
          room->RemoveFromAllList();
        else if (IRoom2x2* room = c->building2x2.get())
          room->RemoveFromAllList();
      }
    }

  // The active drops are rebuilt from nothing on each pass: those lying on a connected cell are
  // kept, and two drops on one cell give one entry.
  if (ManagerReqest* hub = Hub()) {
    hub->DropFoodDungeonActiv.clear();
    for (const auto& link : hub->DropFoodDungeonObject) {
      const IDungeonDrop* drop = link.get();
      if (!drop) continue;
      const Cell* c = CellAt(drop->PosThis());
      if (c && c->connect) ListAddOnce(hub->DropFoodDungeonActiv, drop->PosThis());
    }
  }
}

// Only marks the cached routes as out of date; nothing is recomputed here.
void CellGrid::UpdateCellPathStatus() {
  for (Cell* c : matrix_)
    if (c) c->isActualPath = false;
}

void CellGrid::CreatingNumericListOfAllBuilding() {
  ManagerReqest* hub = Hub();
  if (!hub) return;
  CellList all;
  for (int x = 0; x < widthAndHeight.x; ++x)
    for (int y = 0; y < widthAndHeight.y; ++y)
      if (const Cell* c = CellAt({x, y}); c && c->building != BuildingType::none) all.push_back({x, y});
  hub->BuildingAll = std::move(all);
}

// Collects the group of touching cells where a room of this kind stands or is ordered. The start
// comes first in the result and is included unchecked, even if it has another kind or lies outside
// the grid.
CellList CellGrid::CheckCellWithPrescreded(CellIndex start, BuildingType kind) const {
  CellList found{start};
  if (!InGrid(start)) return found;
  DepthFirst(start, [&](CellIndex n) {
    const Cell* c = CellAt(n);
    if (!c || (c->building != kind && c->prescribed != kind)) return false;
    found.push_back(n);
    return true;
  });
  return found;
}

// --- searches -----------------------------------------------------------------

float CellGrid::DistanceOf(CellIndex c) const {
  // A position without a cell measures 0, the same as a cell the entrance cannot reach.
  Cell* cell = CellAt(c);
  return cell ? cell->DistanceToEntrance() : 0.0f;
}

CellIndex CellGrid::SearchTheFarthestCell(const CellList& pos) {
  if (pos.empty()) {
    eng::Log::Error("!SearchTheFarthestCell list is empty.");
    return noCell;
  }
  CellIndex best = pos.front();
  // Starting at 0 with a strict comparison means cells without a route never win, and ties keep
  // the earlier one: distances 0, 7, 7 give the second. If all are 0, the first position is
  // returned.
  float bestDistance = 0;
  for (CellIndex c : pos)
    if (float d = DistanceOf(c); d > bestDistance) {
      bestDistance = d;
      best = c;
    }
  return best;
}

CellIndex CellGrid::SearchNearestCell(const CellList& pos) {
  if (pos.empty()) {
    eng::Log::Error("!SearchNearestCell list is empty.");
    return noCell;
  }
  CellIndex best = pos.front();
  float bestDistance = std::numeric_limits<float>::max();
  for (CellIndex c : pos)
    if (float d = DistanceOf(c); d < bestDistance) {
      bestDistance = d;
      best = c;
    }
  return best;
}

// Picks at random among the first places of the sorted list, leaving out the very first. With
// range 3 and five positions, a is 1 or 2, so the second or third is returned.
CellIndex CellGrid::SearchExtremeCells(const CellList& pos, int range, bool farthest) {
  const int n = static_cast<int>(pos.size());
  if (n == 0) {
    eng::Log::Error(farthest ? "!SearchFarthestCells list is empty." : "!SearchNearestCells list is empty.");
    return noCell;
  }
  const int top = std::min(range, n);
  // With top 0 or 1 the reversed or empty range gives 1.
  int a = eng::Random::Range(1, top);
  std::vector<std::pair<float, CellIndex>> sorted;
  sorted.reserve(pos.size());
  // Distances are read once, before sorting, since asking a cell for its distance may compute its
  // route. The stable sort keeps equal distances in the caller's order.
  for (CellIndex c : pos) sorted.emplace_back(DistanceOf(c), c);
  std::stable_sort(sorted.begin(), sorted.end(), [farthest](const auto& l, const auto& r) {
    return farthest ? l.first > r.first : l.first < r.first;
  });
  // Reached only with a single position: a is 1, n is 1, and the new draw can only give 0.
  if (a >= n) a = eng::Random::Range(0, n);
  return sorted[static_cast<std::size_t>(a)].second;
}

CellIndex CellGrid::SearchFarthestCells(const CellList& pos, int range) {
  return SearchExtremeCells(pos, range, true);
}

CellIndex CellGrid::SearchNearestCells(const CellList& pos, int range) {
  return SearchExtremeCells(pos, range, false);
}

// Finds the open neighbour with the shortest way to the entrance and puts it in farthestPos.
// Without one, farthestPos is (0, 0), which is also a real index, so callers must go by the return
// value.
bool CellGrid::SearchCellToDrip(CellIndex target, CellIndex& farthestPos) {
  farthestPos = {0, 0};
  float best = std::numeric_limits<float>::max();
  bool found = false;
  for (CellIndex d : directions) {
    const CellIndex n = target + d;
    if (ConditionAt(n) != CellCondition::open) continue;
    if (float dist = DistanceOf(n); dist < best) {
      best = dist;
      farthestPos = n;
      found = true;
    }
  }
  return found;
}

// Tells whether the queen could still reach the entrance if this cell were closed. The trial grid
// stays in mapArrayQueen afterwards, with the cell blocked, until CreatingQueenMatrix runs again.
bool CellGrid::CheckQueenWayToEnter(CellIndex checkCelllPos) {
  CreatingQueenMatrix(&checkCelllPos);
  const ManagerReqest* hub = Hub();
  const CellIndex queen = hub ? hub->QueenPosIndex : noCell;
  return !pathFinder.FindPathJPSQueen(Location(queen), Location(enterNom)).empty();
}

// Rebuilds the queen's grid with no extra block, then searches from the cell to the entrance, so
// the answer reflects the current conditions and orders.
bool CellGrid::CheckQueenWayToCell(CellIndex checkCelllPos) {
  CreatingQueenMatrix(nullptr);
  return !pathFinder.FindPathJPSQueen(Location(checkCelllPos), Location(enterNom)).empty();
}

void CellGrid::UpdateUnitPath() {
  // Copies: a unit that fails to re-route may pick a new task, and that can
  // change these lists while they are walked.
  if (ManagerReqest* hub = Hub()) {
    for (auto list : {hub->oldAnts, hub->newAnts})
      for (const auto& link : list)
        if (ITunnelWalker* u = link.get(); u && u->InDungeon()) u->UpdatePath();
  }
  const auto enemies = owner_.enemies.enemyList;
  // Links are resolved one by one during the walk, so a link that has become null is skipped, as
  // are units outside the dungeon.
  for (const auto& link : enemies)
    if (ITunnelWalker* u = link.get(); u && u->InDungeon()) u->UpdatePath();
}

}  // namespace game
