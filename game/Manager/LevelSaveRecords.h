#pragma once
// Level records the world save builds itself or that the perk screen saves.
// Their members are the JSON keys, in file order.
#include <string>
#include <vector>

#include "engine/json/Record.h"
#include "game/Common/CellIndex.h"
#include "game/Common/Perks.h"

namespace game::DB {

// The fog grid as text, stored under "Fog": one text per row, one "1" or "0"
// per column.
struct MatrixBool {
  std::vector<std::string> matrix;

  // Every row and every column of the grid (rows indexed first).
  void SetMatrix(const std::vector<std::vector<bool>>& newMatrix);
  // A grid of `size` (x rows by y columns), all clear but the cells whose
  // character is "1". Every character present is read, so the texts of older
  // saves, which left out the last row and column, still read; characters
  // beyond the grid are ignored.
  std::vector<std::vector<bool>> GetMatrix(CellIndex size) const;

  ANT_RECORD(MatrixBool, matrix)
};

// The perks in the three big perk slots, `Defolt` for an empty one.
struct PerkManagerDB {
  PerkEnum BigSllot1 = PerkEnum::Defolt;
  PerkEnum BigSllot2 = PerkEnum::Defolt;
  PerkEnum BigSllot3 = PerkEnum::Defolt;

  bool Validate(std::string& err) const;

  ANT_RECORD(PerkManagerDB, BigSllot1, BigSllot2, BigSllot3)
};

}  // namespace game::DB
