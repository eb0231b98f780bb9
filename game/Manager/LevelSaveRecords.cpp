#include "game/Manager/LevelSaveRecords.h"

#include <cstddef>

#include "game/Common/RangeCheck.h"

namespace game::DB {

void MatrixBool::SetMatrix(const std::vector<std::vector<bool>>& newMatrix) {
  matrix.clear();
  matrix.reserve(newMatrix.size());
  for (const std::vector<bool>& row : newMatrix) {
    std::string text;
    text.reserve(row.size());
    for (bool set : row) text.push_back(set ? '1' : '0');
    matrix.push_back(std::move(text));
  }
}

std::vector<std::vector<bool>> MatrixBool::GetMatrix(CellIndex size) const {
  const std::size_t rows = size.x > 0 ? static_cast<std::size_t>(size.x) : 0;
  const std::size_t columns = size.y > 0 ? static_cast<std::size_t>(size.y) : 0;
  std::vector<std::vector<bool>> grid(rows, std::vector<bool>(columns, false));
  for (std::size_t i = 0; i < rows && i < matrix.size(); ++i)
    for (std::size_t j = 0; j < columns && j < matrix[i].size(); ++j) grid[i][j] = matrix[i][j] == '1';
  return grid;
}

bool PerkManagerDB::Validate(std::string& err) const {
  using DataBank::CheckRange;
  return CheckRange("BigSllot1", BigSllot1, 0, kPerkEnumMax, err) &&
         CheckRange("BigSllot2", BigSllot2, 0, kPerkEnumMax, err) &&
         CheckRange("BigSllot3", BigSllot3, 0, kPerkEnumMax, err);
}

}  // namespace game::DB
