#pragma once
// Grid distances from the nest entrance over the cells that are not rock,
// so that the first hidden rooms of a level lie as close to it as possible.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/Dungeon/DungeonGenerator.h"
#include "game/Manager/ManagerReqest.h"

namespace game {

class DungeonShortestPathMatrix : public eng::MonoBehaviour {
 public:
  eng::Ref<DungeonGenerator> dungeonGenerator;
  eng::Ref<CellManager> cellManager;

  // The distance of every cell from the entrance (the grid manager's
  // enterNom) through cells whose `mas` is not rock.
  IntGrid CalculateShortestPathMatrix() const;

  // Breadth first from (ex, ey), neighbours right, left, up, down. A cell
  // the search cannot reach gets kUnreached, so that it comes last in any
  // choice of the nearest cell.
  static IntGrid FindShortestPath(const IntGrid& mas, int w, int h, int ex, int ey);
  static constexpr int kUnreached = 0x7fffffff;

  // The point with the smallest value; on equal values the earliest listed.
  // The list must not be empty.
  static CellIndex FindShortedCell(const CellList& points, const IntGrid& matrix);
};

}  // namespace game
