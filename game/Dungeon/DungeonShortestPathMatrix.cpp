#include "game/Dungeon/DungeonShortestPathMatrix.h"

#include <deque>

#include "game/Grid/CellManager.h"

namespace game {

IntGrid DungeonShortestPathMatrix::CalculateShortestPathMatrix() const {
  const DungeonGenerator* gen = dungeonGenerator.get();
  const CellManager* cm = cellManager.get();
  if (!gen || !cm) return {};
  const CellIndex s = cm->grid.widthAndHeight;
  return FindShortestPath(gen->mas, s.x, s.y, cm->grid.enterNom.x, cm->grid.enterNom.y);
}

IntGrid DungeonShortestPathMatrix::FindShortestPath(const IntGrid& mas, int w, int h, int ex, int ey) {
  IntGrid dist(w, h, -1);
  if (dist.Inside(ex, ey)) {
    std::deque<CellIndex> queue;
    dist.at(ex, ey) = 0;
    queue.push_back({ex, ey});
    while (!queue.empty()) {
      const CellIndex c = queue.front();
      queue.pop_front();
      for (CellIndex d : CellGrid::directions) {
        const CellIndex n = c + d;
        if (!dist.Inside(n.x, n.y) || mas.get(n.x, n.y, 1) == 1 || dist.at(n.x, n.y) != -1) continue;
        dist.at(n.x, n.y) = dist.at(c.x, c.y) + 1;
        queue.push_back(n);
      }
    }
  }
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y)
      if (dist.at(x, y) == -1) dist.at(x, y) = kUnreached;
  return dist;
}

CellIndex DungeonShortestPathMatrix::FindShortedCell(const CellList& points, const IntGrid& matrix) {
  CellIndex best = points.front();
  int bestValue = matrix.get(best.x, best.y, kUnreached);
  for (CellIndex p : points)
    if (int v = matrix.get(p.x, p.y, kUnreached); v < bestValue) {
      bestValue = v;
      best = p;
    }
  return best;
}

}  // namespace game
