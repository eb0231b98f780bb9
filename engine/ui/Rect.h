#pragma once
// Plain geometry of the interface: paddings, the nine anchor points that
// alignment settings name, and rectangle intersection.
#include <algorithm>

#include "engine/core/Rect.h"

namespace eng::ui {

// The part both rectangles cover (empty, at the nearer corner, when none).
inline Rect IntersectRects(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  constexpr int horizontal() const { return left + right; }
  constexpr int vertical() const { return top + bottom; }
  bool operator==(const RectOffset&) const = default;
};

// Row by row from the top, so value % 3 is the column and value / 3 the row.
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

}  // namespace eng::ui
