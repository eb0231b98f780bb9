#include "game/Common/CellIndex.h"

#include "engine/core/Mathf.h"

namespace game {

CellIndex PositionToCellIndex(eng::Vector3 worldPos) {
  // Every step in float, in this order: the row lift is added after the
  // origin, as the ants' walking points are computed.
  const float qx = (worldPos.x - GridLayout::originX) / GridLayout::stepX;
  const float qy = (worldPos.y - GridLayout::originY + GridLayout::rowLift) / GridLayout::stepY;
  return {eng::Mathf::RoundToInt(qx), eng::Mathf::RoundToInt(qy)};
}

}  // namespace game
