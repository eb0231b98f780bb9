#pragma once
// Debug aids: print lists and tables as log lines.
#include <string>
#include <vector>

namespace game {

class Tools {
 public:
  // One line, the elements joined by " , ".
  static void PrintList(const std::vector<std::string>& list);
  static void PrintList(const std::vector<int>& list);
  static void PrintList(const std::vector<float>& list);
  // One such line per row.
  static void PrintMatrix(const std::vector<std::vector<std::string>>& matrix);
};

// Draws a label in the editor's scene view; the built game has no such view,
// so it does nothing.
class GizmosText {
 public:
  template <class Color, class Position>
  static void DrawGizmosText(const std::string& /*text*/, const Color& /*color*/, int /*fontSize*/,
                             const Position& /*position*/) {}
};

// Shapes the editor slider of a tunable number field; no effect at run time.
struct StepRangeAttribute {
  constexpr StepRangeAttribute(float min, float max, float step) : Min(min), Max(max), Step(step) {}
  const float Min;
  const float Max;
  const float Step;
};

}  // namespace game
