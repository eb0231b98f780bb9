#pragma once
// The underground grid of a level: the matrix of cells, its size and
// entrance, the path grids the path finder reads, the connectivity of open
// cells to the entrance with the re-listing of orders and rooms it drives,
// the route caches, and the searches ants and enemies pick target cells by.
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/BuildingScripts/Cell.h"
#include "game/Manager/CellIndex.h"
#include "game/Manager/GameEnums.h"
#include "game/Manager/GridLinks.h"
#include "game/Manager/ManagerReqest.h"

namespace game {

class CellManager : public eng::MonoBehaviour {
 public:
  // --- grid and entrance ---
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
  CellList QueenRoomList;
  CellList CheckList;  // the selected room group, tapped cell first
  std::vector<Link<ITunnelWalker>> enemyList;  // enemies moving underground

  bool firstAnt = false;
  int ShopSlotCellCounter = 0;
  bool MotherlyCare = false;
  bool NewBie = false;
  int valuableDrop = 0;
  float tickTimer = 0;
  float switchWarrior = 30;
  AntSubType warriorSwitchType = AntSubType::Attacker;

  // Worker-priority weights, written by the priority panel, read by the builders.
  inline static int coffUpdate = 0, coffFill = 0, coffRemove = 0, coffBuild = 0, coffDig = 0,
                    coffAntsProduction = 0;

  LateRef<ManagerReqest> managerReqest;

  // --- the matrix ---
  // Empty matrix of the given size; cells come from generation, a load or CreateGrid.
  void CreateMatrix(CellIndex size);
  // A cell object at its world position, registered at its index. Null when
  // the index lies outside the matrix or is already taken.
  Cell* CreateCell(CellIndex index, int condition);
  // Registers a cell at its own index; false when outside or taken.
  bool RegisterCell(Cell* cell);
  // Clears the cell's slot if it holds that cell.
  void ForgetCell(const Cell* cell);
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

  // --- path grids ---
  void CreatingNumericMatrixForAstar();
  void CreatingNumericMatrixForJPSForWorker();

  // --- connectivity and caches ---
  void CellRemoveIfNotConnect();
  void UpdateCellPathStatus();
  void CreatingNumericListOfAllBuilding();
  CellIndex PositionToIndex(eng::Vector3 worldPos) const { return PositionToCellIndex(worldPos); }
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
  void UpdateUnitPath();
  void RemoveEnemyFromList(ITunnelWalker* enemy);

  ManagerReqest* Hub() const;

  static constexpr CellIndex noCell{-1, -1};

 private:
  float DistanceOf(CellIndex c) const;
  CellIndex SearchExtremeCells(const CellList& pos, int range, bool farthest);
  void CreatingQueenMatrix(const CellIndex* blocked);
  // Walks from start into every neighbour enter() accepts, depth first.
  template <class Enter>
  void DepthFirst(CellIndex start, Enter&& enter) const;

  // [x, y] stored as x * height + y. Plain pointers: the grid's walks touch
  // every cell, and a cell clears its own slot when it is destroyed.
  std::vector<Cell*> matrix_;
};

}  // namespace game
