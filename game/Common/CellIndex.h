#pragma once
// The cell index of the underground grid and its world layout.
//
// The grid lies right of the surface: cell (x, y) stands at
// (100 + 0.32 x, -25 + 0.28 y) at depth -50. Row y grows upwards, so the
// entrance sits near the top rows and the nest grows downwards from it.
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/Record.h"  // the cell index's JSON form

namespace game {

// (x, y); its JSON form is {"x": x, "y": y}.
using CellIndex = eng::Vector2Int;
using CellList = std::vector<CellIndex>;

struct CellIndexHash {
  std::size_t operator()(const CellIndex& c) const noexcept {
    return std::hash<long long>{}((static_cast<long long>(c.x) << 32) ^ static_cast<unsigned>(c.y));
  }
};

// Kinds of a cell (`Cell::condition`).
namespace CellCondition {
constexpr int soil = 0;
constexpr int open = 1;
constexpr int stone = 2;
constexpr int entrance = 4;
}  // namespace CellCondition

namespace GridLayout {
constexpr float originX = 100.0f;
constexpr float originY = -25.0f;
constexpr float stepX = 0.32f;
constexpr float stepY = 0.28f;
// Underground ants walk 0.08 below the cell centres; the row conversion adds it back.
constexpr float rowLift = 0.08f;
constexpr float depth = -50.0f;
}  // namespace GridLayout

// Where a cell is created.
inline eng::Vector3 IndexToPosition(CellIndex c) {
  return {GridLayout::originX + GridLayout::stepX * static_cast<float>(c.x),
          GridLayout::originY + GridLayout::stepY * static_cast<float>(c.y), GridLayout::depth};
}

// The cell a world position falls in. Computed in single precision and
// rounded half to even, because positions near a cell border must land in
// the same cell as everywhere else in the game (a double computation puts
// x = 100.16 into column 0 instead of 1). The depth is ignored.
CellIndex PositionToCellIndex(eng::Vector3 worldPos);

}  // namespace game

