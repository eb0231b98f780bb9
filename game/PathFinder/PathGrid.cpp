/*
 * Stores the cells of a path grid and numbers their states: a write inside the grid clears the
 * version, and the next reading of it draws a new one.
 */
#include "game/PathFinder/PathGrid.h"

#include <algorithm>
#include <utility>

#include "game/Common/ProcessWide.h"

namespace game {

PathGrid::PathGrid(int height, int width, int fill) { Resize(height, width, fill); }

PathGrid::PathGrid(PathGrid&& other) noexcept
    : height_(other.height_), width_(other.width_), cells_(std::move(other.cells_)), version_(other.version_) {
  other.height_ = other.width_ = 0;
  other.cells_.clear();
  other.version_ = 0;
}

PathGrid& PathGrid::operator=(PathGrid&& other) noexcept {
  // Without this check a self-move would clear the grid's own cells.
  if (this != &other) {
    height_ = other.height_;
    width_ = other.width_;
    cells_ = std::move(other.cells_);
    version_ = other.version_;
    other.height_ = other.width_ = 0;
    other.cells_.clear();
    other.version_ = 0;
  }
  return *this;
}

void PathGrid::Set(int y, int x, int value) {
  if (!IsInside(y, x)) return;
  cells_[Index(y, x)] = value;
  Touch();
}

void PathGrid::Fill(int value) {
  std::fill(cells_.begin(), cells_.end(), value);
  Touch();
}

void PathGrid::Resize(int height, int width, int fill) {
  height_ = std::max(height, 0);
  width_ = std::max(width, 0);
  // A grid with one side 0 has no cells, so 5 x 0 is stored as 0 x 0.
  if (height_ == 0 || width_ == 0) height_ = width_ = 0;
  cells_.assign(static_cast<std::size_t>(height_) * static_cast<std::size_t>(width_), fill);
  Touch();
}

std::uint64_t PathGrid::Version() const {
  // Relaxed order is enough, as the counter only has to give distinct numbers.
  if (version_ == 0) version_ = process::pathGridVersions.fetch_add(1, std::memory_order_relaxed) + 1;
  return version_;
}

}  // namespace game
