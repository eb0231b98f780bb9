#pragma once
// The grid path finder under every route through the tunnels: jump point
// search over a walkable-cell grid, 8-connected, with these fixed rules:
//  - a diagonal step is taken only where both orthogonally adjacent cells are
//    walkable (no cutting of corners);
//  - the end cell may be unwalkable (a route may end on soil that carries a dig
//    order), and the start cell counts as walkable too (a worker standing on an
//    ordered soil cell, the queen's own cell under a check);
//  - the heuristic is the Euclidean distance.
// The answer is the route's jump points, start first and finish last; two
// consecutive points always lie on one straight or diagonal line whose inner
// cells are walkable. No route is an empty list, as is a start or end outside
// the grid.
//
// Speed: the grid is kept as bit rows and bit columns, so a straight jump looks
// at 64 cells per step; successors found from a diagonal sweep are generated at
// once instead of opening the diagonal cell first; connected regions are
// labelled once per grid change, so a target that cannot be reached is answered
// by a few label comparisons without any search.
#include <cstdint>
#include <vector>

namespace game {

class PathGrid;

// A cell of the finder's grid.
struct GridPos {
  int x = 0;
  int y = 0;
  constexpr GridPos() = default;
  constexpr GridPos(int x_, int y_) : x(x_), y(y_) {}
  constexpr bool operator==(const GridPos&) const = default;
};

// Which cells can be walked on, plus the connected-region labels that answer
// "is there a route at all". Outside the grid everything is stone.
class WalkableGrid {
 public:
  WalkableGrid() = default;
  // A width x height grid with every cell blocked.
  WalkableGrid(int width, int height);

  // Resizes to width x height, every cell blocked.
  void Reset(int width, int height);
  // Takes size and cells from a path grid: walkable where it holds 0.
  void Assign(const PathGrid& grid);

  int width() const { return width_; }
  int height() const { return height_; }
  bool IsInside(int x, int y) const {
    return static_cast<unsigned>(x) < static_cast<unsigned>(width_) &&
           static_cast<unsigned>(y) < static_cast<unsigned>(height_);
  }
  bool IsWalkableAt(int x, int y) const { return IsInside(x, y) && Bit(x, y); }
  // Outside the grid: ignored.
  void SetWalkableAt(int x, int y, bool walkable);

  // The connected region of a walkable cell (1, 2, ...), 0 for a blocked cell
  // or one outside the grid. Cells of one region reach each other by the
  // finder's moves; with no corner cutting these are exactly the cells joined
  // by orthogonal steps.
  int RegionAt(int x, int y) const;
  // Whether the finder would find a route from start to end under its rules
  // (start walkable for the query, end allowed to be blocked). Exact: true
  // exactly when a search returns a route. Costs a few label look-ups.
  bool MayReach(GridPos start, GridPos end) const;

 private:
  friend class JumpPointFinder;

  // The bit rows hold cell (x, y) at row y + 1, bit x + 1, with a blocked
  // frame of one cell all round, so a walk one step past the edge reads
  // stone without a bounds test; the bit columns are the same transposed.
  // Each line also has a zero word before and after, for the carries of the
  // word-wise scans.
  std::uint64_t* RowLine(int y) { return rows_.data() + static_cast<std::size_t>(y + 1) * rowStride_ + 1; }
  const std::uint64_t* RowLine(int y) const { return rows_.data() + static_cast<std::size_t>(y + 1) * rowStride_ + 1; }
  std::uint64_t* ColLine(int x) { return cols_.data() + static_cast<std::size_t>(x + 1) * colStride_ + 1; }
  const std::uint64_t* ColLine(int x) const { return cols_.data() + static_cast<std::size_t>(x + 1) * colStride_ + 1; }
  // Valid for -1 <= x <= width and -1 <= y <= height.
  bool Bit(int x, int y) const { return (RowLine(y)[(x + 1) >> 6] >> ((x + 1) & 63)) & 1u; }
  void SetBit(int x, int y, bool walkable);
  void UpdateRegions() const;

  int width_ = 0;
  int height_ = 0;
  int rowStride_ = 0;
  int colStride_ = 0;
  std::vector<std::uint64_t> rows_;
  std::vector<std::uint64_t> cols_;
  mutable std::vector<std::int32_t> regions_;
  mutable std::vector<std::int32_t> floodStack_;
  mutable bool regionsStale_ = true;
};

// One reusable search: keeps its node table and open list between queries,
// so a query allocates only when the grid grew or a route was longer than any
// before. Not for use from two threads at once.
class JumpPointFinder {
 public:
  // Writes the route into `out` (cleared first); false and empty when there
  // is none. The grid is changed during the search (start and end opened) and
  // restored before returning.
  bool FindPath(WalkableGrid& grid, GridPos start, GridPos end, std::vector<GridPos>& out);
  std::vector<GridPos> FindPath(WalkableGrid& grid, GridPos start, GridPos end);

 private:
  // 16 bytes a cell, so the table of a large grid stays in cache. The turn
  // cell between a node and its parent (when it was found from a diagonal
  // sweep) is not stored: it follows from the two and the arrival direction.
  struct Node {
    double g;
    std::uint32_t stamp;  // search generation << 5 | closed << 4 | arrival direction
    std::int32_t parent;
  };
  struct OpenEntry {
    double f;
    float g;  // only to prefer the deeper of equal f
    std::int32_t node;
  };

  bool Search(const WalkableGrid& grid, GridPos start, GridPos end, std::vector<GridPos>& out);
  void Expand(const WalkableGrid& grid, int node);
  int JumpStraight(const WalkableGrid& grid, int from, int x, int y, int dir, double g);
  void JumpDiagonal(const WalkableGrid& grid, int from, int x, int y, int dx, int dy);
  void Reach(int x, int y, int parent, int dir, double g);
  void AppendRoute(int goal, std::vector<GridPos>& out) const;
  void Prepare(const WalkableGrid& grid);

  std::vector<Node> nodes_;
  std::vector<OpenEntry> open_;
  std::uint32_t generation_ = 0;
  int width_ = 0;
  int height_ = 0;
  GridPos goal_;
};

}  // namespace game
