#pragma once
// The underground grid of a level: the matrix of cells, its size and
// entrance, the path grids of its own path finder, the connectivity of open
// cells to the entrance with the re-listing of orders and rooms it drives,
// the route caches, and the searches ants and enemies pick target cells by.
//
// A part of the grid manager, which holds it and whose hub and underground
// enemies it works with; cells are created linked to that grid manager.
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "game/Common/CellIndex.h"
#include "game/Common/GameEnums.h"
#include "game/PathFinder/PathFinder.h"
#include "game/PathFinder/PathFinder2.h"

namespace game {

class Cell;
class CellManager;
class ManagerReqest;

using CellList = std::vector<CellIndex>;

class CellGrid {
 public:
  explicit CellGrid(CellManager& owner) : owner_(owner) {}
  CellGrid(const CellGrid&) = delete;
  CellGrid& operator=(const CellGrid&) = delete;

  // --- size and entrance ---
  CellIndex widthAndHeight;         // (width, height)
  CellIndex enterNom;               // routes and distances start here
  eng::Vector2 enterPos;            // the entrance's world position
  CellIndex matrixEntryNumber1;     // two entrance cells the path grids always pass
  CellIndex matrixEntryNumber2;
  eng::Vector2 dungeonMaxPosAntX;   // (min, max) world x of the underground area
  eng::Vector2 dungeonMaxPosAntY;   // (min, max) world y
  // Right, left, up, down: every neighbour walk goes in this order.
  static constexpr std::array<CellIndex, 4> directions{CellIndex{1, 0}, CellIndex{-1, 0}, CellIndex{0, 1},
                                                       CellIndex{0, -1}};
  static constexpr CellIndex noCell{-1, -1};

  // The level's routes: every ant, enemy, cell and room asks this grid's.
  PathFinder pathFinder;
  PathFinder2 pathFinder2;

  // --- the matrix ---
  // Empty matrix of the given size; cells come from generation, a load or CreateGrid.
  void CreateMatrix(CellIndex size);
  // A cell object at its world position, registered at its index. Null when
  // the index lies outside the matrix or is already taken.
  Cell* CreateCell(CellIndex index, int condition);
  // Registers a cell at its own index; false when outside or taken.
  bool RegisterCell(Cell* cell);
  // Clears the cell's slot if it holds that cell.
  void ForgetCell(Cell* cell);
  // A whole grid at once, each cell of the kind conditionOf gives.
  void CreateGrid(CellIndex size, const std::function<int(CellIndex)>& conditionOf);

  bool InGrid(CellIndex c) const {
    return c.x >= 0 && c.y >= 0 && c.x < widthAndHeight.x && c.y < widthAndHeight.y;
  }
  // Null outside the grid.
  Cell* CellAt(CellIndex c) const;
  // The kind at an index; outside the grid (or where no cell stands) is stone,
  // so every neighbour walk stops at the border whatever the border cells are.
  int ConditionAt(CellIndex c) const;
  // Every slot of the matrix, [x, y] at x * height + y; empty slots are null.
  const std::vector<Cell*>& Cells() const { return matrix_; }
  CellIndex PositionToIndex(eng::Vector3 worldPos) const { return PositionToCellIndex(worldPos); }

  // Whether a two-by-two room of the kind may stand next to the cell: it holds
  // no order, a dig or fill order, or an order of the same two-by-two kind.
  bool CheckIsPossibleToBuild(int x, int y, BuildingType kind) const;

  // --- path grids ---
  void CreatingNumericMatrixForAstar();
  void CreatingNumericMatrixForJPSForWorker();

  // --- connectivity and caches ---
  void CellRemoveIfNotConnect();
  void UpdateCellPathStatus();
  void CreatingNumericListOfAllBuilding();
  CellList CheckCellWithPrescreded(CellIndex start, BuildingType kind) const;

  // --- searches by distance to the entrance ---
  // An empty list has no answer: these log an error and return an index
  // outside the grid, which every route search answers with no route.
  CellIndex SearchTheFarthestCell(const CellList& pos);
  CellIndex SearchNearestCell(const CellList& pos);
  // A random one of the `range` farthest (nearest), the very farthest
  // (nearest) itself excluded unless it is the only entry.
  CellIndex SearchFarthestCells(const CellList& pos, int range);
  CellIndex SearchNearestCells(const CellList& pos, int range);
  // The open neighbour of target nearest the entrance.
  bool SearchCellToDrip(CellIndex target, CellIndex& farthestPos);
  // Could the queen still reach the entrance with that cell filled?
  bool CheckQueenWayToEnter(CellIndex checkCelllPos);
  // Can the entrance be reached from that cell on the queen's grid?
  bool CheckQueenWayToCell(CellIndex checkCelllPos);
  // Every unit underground searches its route again.
  void UpdateUnitPath();

  // --- what the dungeon view redraws ---
  // Notes that the pictures drawn at c changed: the cell's own, or which cell
  // stands there. Cells and their pictures call it; a cell is noted once
  // until the changes are taken.
  void MarkLookChanged(CellIndex c);
  // Hands the noted cells to `cells` in the matrix's order (x, then y) and
  // forgets them. True when the whole matrix changed (it was made anew) and
  // every cell is to be redrawn.
  bool TakeLookChanges(std::vector<CellIndex>& cells);

 private:
  ManagerReqest* Hub() const;
  float DistanceOf(CellIndex c) const;
  CellIndex SearchExtremeCells(const CellList& pos, int range, bool farthest);
  void CreatingQueenMatrix(const CellIndex* blocked);
  // Walks from start into every neighbour enter() accepts, depth first.
  template <class Enter>
  void DepthFirst(CellIndex start, Enter&& enter) const;

  // Null outside the grid (or the matrix, while it has another size).
  Cell** Slot(CellIndex c);

  CellManager& owner_;
  // [x, y] stored as x * height + y. Plain pointers: the grid's walks touch
  // every cell, and a cell clears its own slot when it is destroyed.
  std::vector<Cell*> matrix_;
  // The cells noted since the view last took them, and a flag per slot so
  // that each is noted once.
  std::vector<CellIndex> lookChanged_;
  std::vector<unsigned char> lookNoted_;
  bool allLooksChanged_ = true;
};

}  // namespace game
