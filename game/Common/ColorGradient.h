#pragma once
// The colours a work particle runs through: build mode keeps one per room
// kind, the wall tiling hands it the dirt colours of each biome and the
// builders' particles read them.
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/Record.h"

namespace game {

// The colours a work particle runs through, first to last.
struct ColorGradient {
  std::vector<eng::Color> colors;
  ANT_RECORD(ColorGradient, colors)
  bool operator==(const ColorGradient&) const = default;
};

}  // namespace game
