/*
 * Gives the route searches an integer cell coordinate with the arithmetic, equality and hash
 * needed to compare cells and key hashed containers.
 */
#pragma once
// A cell index of the path grids as the route searches take it.
#include <cstddef>
#include <functional>

#include "engine/core/Math.h"

namespace game {

struct Location {
  int xCoord = 0;
  int yCoord = 0;

  constexpr Location() = default;
  constexpr Location(int x, int y) : xCoord(x), yCoord(y) {}
  constexpr explicit Location(eng::Vector2Int cell) : xCoord(cell.x), yCoord(cell.y) {}

  constexpr eng::Vector2Int ToCellIndex() const { return {xCoord, yCoord}; }

  constexpr bool operator==(const Location&) const = default;
  constexpr Location operator+(Location o) const { return {xCoord + o.xCoord, yCoord + o.yCoord}; }
  constexpr Location operator-(Location o) const { return {xCoord - o.xCoord, yCoord - o.yCoord}; }
};

}  // namespace game

template <>
struct std::hash<game::Location> {
  std::size_t operator()(const game::Location& l) const noexcept {
    // Symmetric in the two coordinates: {3, 5} and {5, 3} both hash to 6, so hashed containers
    // rely on operator== to tell them apart.
    return static_cast<std::size_t>(static_cast<unsigned>(l.xCoord ^ l.yCoord));
  }
};
