#pragma once
// An integer path grid as the grid manager writes it: `height` rows of `width`
// cells, indexed [y][x], 0 passable and anything else blocked.
//
// Every grid carries a version that changes whenever its contents may have
// changed (any Set, Fill or Resize). Path finders keep derived data (walkable
// bitmaps, connected regions) between queries and rebuild it only when the
// version they built from is no longer the grid's version, so every query
// still sees the cells exactly as they are at that moment. Versions are drawn
// from one process-wide counter (Common/ProcessWide.h): two grids with the
// same version hold the same cells (one is a copy of the other), whichever
// object they live in.
#include <cstdint>
#include <vector>

namespace game {

class PathGrid {
 public:
  // The value every cell outside the grid reads as: stone.
  static constexpr int kOutside = 1;

  PathGrid() = default;
  // A grid of height rows and width columns, every cell `fill`. A negative
  // size is taken as 0.
  PathGrid(int height, int width, int fill = 0);
  PathGrid(const PathGrid&) = default;
  PathGrid& operator=(const PathGrid&) = default;
  PathGrid(PathGrid&& other) noexcept;
  PathGrid& operator=(PathGrid&& other) noexcept;

  int height() const { return height_; }
  int width() const { return width_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  bool IsInside(int y, int x) const {
    return static_cast<unsigned>(x) < static_cast<unsigned>(width_) &&
           static_cast<unsigned>(y) < static_cast<unsigned>(height_);
  }

  // The value at row y, column x; kOutside outside the grid.
  int Get(int y, int x) const { return IsInside(y, x) ? cells_[Index(y, x)] : kOutside; }
  bool IsPassable(int y, int x) const { return Get(y, x) == 0; }

  // Writes inside the grid; writes outside are ignored.
  void Set(int y, int x, int value);
  void Fill(int value);
  // Resizes to height x width with every cell `fill`.
  void Resize(int height, int width, int fill = 0);

  // Read-only view of the cells, row after row ([y * width + x]).
  const std::vector<int>& cells() const { return cells_; }

  // The current version; changes after every write.
  std::uint64_t Version() const;

 private:
  std::size_t Index(int y, int x) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
  }
  void Touch() { version_ = 0; }

  int height_ = 0;
  int width_ = 0;
  std::vector<int> cells_;
  // 0 means "changed since the version was last read"; the next Version()
  // draws a fresh number, so a burst of writes costs one counter step.
  mutable std::uint64_t version_ = 0;
};

}  // namespace game
