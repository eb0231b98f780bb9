#include "game/PathFinder/JumpPointSearch.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "game/PathFinder/PathGrid.h"

namespace game {

namespace {

constexpr double kSqrt2 = 1.4142135623730951;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Directions: 0..3 straight, 4..7 diagonal, 8 the start (all directions).
enum : std::uint8_t { kEast, kWest, kNorth, kSouth, kNorthEast, kNorthWest, kSouthEast, kSouthWest, kStart };
constexpr int kDx[] = {1, -1, 0, 0, 1, -1, 1, -1};
constexpr int kDy[] = {0, 0, 1, -1, 1, 1, -1, -1};

constexpr std::uint8_t DiagonalDir(int dx, int dy) {
  return dy > 0 ? (dx > 0 ? kNorthEast : kNorthWest) : (dx > 0 ? kSouthEast : kSouthWest);
}

// Word-wise straight scans along one bit line `cur`, with the two lines beside
// it `a` and `b`. A cell is an event when it is blocked on `cur`, or when it is
// open on a side line whose previous cell (seen from the direction of travel)
// is blocked: the forced neighbours of a straight jump without corner cutting.
// Both return the first event bit strictly after `p` in their direction and set
// `blocked` when that event is a blocked cell. The blocked frame guarantees an
// event before the line ends.
int ScanUp(const std::uint64_t* cur, const std::uint64_t* a, const std::uint64_t* b, int p, bool& blocked) {
  int w = p >> 6;
  std::uint64_t mask = ~((std::uint64_t{2} << (p & 63)) - 1);
  for (;; ++w) {
    const std::uint64_t c = cur[w], ua = a[w], ub = b[w];
    const std::uint64_t pa = (ua << 1) | (a[w - 1] >> 63);
    const std::uint64_t pb = (ub << 1) | (b[w - 1] >> 63);
    const std::uint64_t events = (~c | (ua & ~pa) | (ub & ~pb)) & mask;
    if (events) {
      const int bit = std::countr_zero(events);
      blocked = ((c >> bit) & 1u) == 0;
      return (w << 6) + bit;
    }
    mask = ~std::uint64_t{0};
  }
}

int ScanDown(const std::uint64_t* cur, const std::uint64_t* a, const std::uint64_t* b, int p, bool& blocked) {
  int w = p >> 6;
  std::uint64_t mask = (std::uint64_t{1} << (p & 63)) - 1;
  for (;; --w) {
    const std::uint64_t c = cur[w], ua = a[w], ub = b[w];
    const std::uint64_t na = (ua >> 1) | (a[w + 1] << 63);
    const std::uint64_t nb = (ub >> 1) | (b[w + 1] << 63);
    const std::uint64_t events = (~c | (ua & ~na) | (ub & ~nb)) & mask;
    if (events) {
      const int bit = 63 - std::countl_zero(events);
      blocked = ((c >> bit) & 1u) == 0;
      return (w << 6) + bit;
    }
    mask = ~std::uint64_t{0};
  }
}

}  // namespace

// ---------------------------------------------------------------- WalkableGrid

WalkableGrid::WalkableGrid(int width, int height) { Reset(width, height); }

void WalkableGrid::Reset(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  if (width_ == 0 || height_ == 0) width_ = height_ = 0;
  // Bits 0 .. width + 1 per row, plus one zero word before and after.
  rowStride_ = (width_ + 2 + 63) / 64 + 2;
  colStride_ = (height_ + 2 + 63) / 64 + 2;
  rows_.assign(static_cast<std::size_t>(height_ + 2) * static_cast<std::size_t>(rowStride_), 0);
  cols_.assign(static_cast<std::size_t>(width_ + 2) * static_cast<std::size_t>(colStride_), 0);
  regions_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
  regionsStale_ = true;
}

void WalkableGrid::Assign(const PathGrid& grid) {
  if (grid.width() != width_ || grid.height() != height_) {
    Reset(grid.width(), grid.height());
  } else {
    std::fill(rows_.begin(), rows_.end(), 0);
    std::fill(cols_.begin(), cols_.end(), 0);
  }
  const std::vector<int>& cells = grid.cells();
  for (int y = 0; y < height_; ++y) {
    const int* row = cells.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    std::uint64_t* line = RowLine(y);
    for (int x = 0; x < width_; ++x) {
      if (row[x] != 0) continue;
      line[(x + 1) >> 6] |= std::uint64_t{1} << ((x + 1) & 63);
      ColLine(x)[(y + 1) >> 6] |= std::uint64_t{1} << ((y + 1) & 63);
    }
  }
  regionsStale_ = true;
}

void WalkableGrid::SetBit(int x, int y, bool walkable) {
  const std::uint64_t rowBit = std::uint64_t{1} << ((x + 1) & 63);
  const std::uint64_t colBit = std::uint64_t{1} << ((y + 1) & 63);
  std::uint64_t& rowWord = RowLine(y)[(x + 1) >> 6];
  std::uint64_t& colWord = ColLine(x)[(y + 1) >> 6];
  if (walkable) {
    rowWord |= rowBit;
    colWord |= colBit;
  } else {
    rowWord &= ~rowBit;
    colWord &= ~colBit;
  }
}

void WalkableGrid::SetWalkableAt(int x, int y, bool walkable) {
  if (!IsInside(x, y) || Bit(x, y) == walkable) return;
  SetBit(x, y, walkable);
  regionsStale_ = true;
}

void WalkableGrid::UpdateRegions() const {
  if (!regionsStale_) return;
  std::fill(regions_.begin(), regions_.end(), 0);
  std::int32_t next = 0;
  const int w = width_;
  for (int start = 0; start < w * height_; ++start) {
    if (regions_[start] != 0 || !Bit(start % w, start / w)) continue;
    const std::int32_t label = ++next;
    regions_[start] = label;
    floodStack_.clear();
    floodStack_.push_back(start);
    while (!floodStack_.empty()) {
      const int cell = floodStack_.back();
      floodStack_.pop_back();
      const int x = cell % w, y = cell / w;
      // The frame reads as stone, so the neighbours need no bounds test.
      const int next4[4][3] = {{x + 1, y, cell + 1}, {x - 1, y, cell - 1}, {x, y + 1, cell + w}, {x, y - 1, cell - w}};
      for (const auto& n : next4) {
        if (Bit(n[0], n[1]) && regions_[n[2]] == 0) {
          regions_[n[2]] = label;
          floodStack_.push_back(n[2]);
        }
      }
    }
  }
  regionsStale_ = false;
}

int WalkableGrid::RegionAt(int x, int y) const {
  if (!IsInside(x, y)) return 0;
  UpdateRegions();
  return regions_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

bool WalkableGrid::MayReach(GridPos start, GridPos end) const {
  if (!IsInside(start.x, start.y) || !IsInside(end.x, end.y)) return false;
  if (start == end) return true;
  // A blocked end is entered from a walkable neighbour; a start treated as
  // walkable for the query leaves to one. Diagonal moves need both corners
  // open, and those corners are orthogonal neighbours in the same region, so
  // orthogonal neighbours are all that matter. The one way in that is not
  // through a region: end right beside start.
  if (std::abs(start.x - end.x) + std::abs(start.y - end.y) == 1) return true;
  UpdateRegions();
  auto regionsOf = [this](GridPos p, std::int32_t(&out)[4]) {
    int n = 0;
    if (Bit(p.x, p.y)) {
      out[n++] = RegionAt(p.x, p.y);
      return n;
    }
    const GridPos next4[4] = {{p.x + 1, p.y}, {p.x - 1, p.y}, {p.x, p.y + 1}, {p.x, p.y - 1}};
    for (GridPos q : next4) {
      if (IsWalkableAt(q.x, q.y)) out[n++] = RegionAt(q.x, q.y);
    }
    return n;
  };
  std::int32_t a[4], b[4];
  const int na = regionsOf(start, a), nb = regionsOf(end, b);
  for (int i = 0; i < na; ++i) {
    for (int j = 0; j < nb; ++j) {
      if (a[i] == b[j]) return true;
    }
  }
  return false;
}

// ------------------------------------------------------------- JumpPointFinder

std::vector<GridPos> JumpPointFinder::FindPath(WalkableGrid& grid, GridPos start, GridPos end) {
  std::vector<GridPos> out;
  FindPath(grid, start, end, out);
  return out;
}

bool JumpPointFinder::FindPath(WalkableGrid& grid, GridPos start, GridPos end, std::vector<GridPos>& out) {
  out.clear();
  if (!grid.MayReach(start, end)) return false;
  if (start == end) {
    out.push_back(start);
    return true;
  }
  // Open start and end for this query only; the regions were taken above from
  // the grid as it is and are not touched.
  struct Reopen {
    WalkableGrid& grid;
    GridPos start, end;
    bool startOpen, endOpen;
    ~Reopen() {
      if (!startOpen) grid.SetBit(start.x, start.y, false);
      if (!endOpen) grid.SetBit(end.x, end.y, false);
    }
  } restore{grid, start, end, grid.Bit(start.x, start.y), grid.Bit(end.x, end.y)};
  if (!restore.startOpen) grid.SetBit(start.x, start.y, true);
  if (!restore.endOpen) grid.SetBit(end.x, end.y, true);
  return Search(grid, start, end, out);
}

namespace {

constexpr std::uint32_t kDirMask = 0xF;
constexpr std::uint32_t kClosed = 0x10;
constexpr int kGenerationShift = 5;
constexpr std::uint32_t kMaxGeneration = (std::uint32_t{1} << (32 - kGenerationShift)) - 1;

// Lowest f first; among equal f the deeper node, which is nearer the goal.
struct Later {
  template <class Entry>
  bool operator()(const Entry& a, const Entry& b) const {
    return a.f > b.f || (a.f == b.f && a.g < b.g);
  }
};

}  // namespace

void JumpPointFinder::Prepare(const WalkableGrid& grid) {
  width_ = grid.width();
  height_ = grid.height();
  const std::size_t cells = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  if (nodes_.size() < cells) {
    nodes_.assign(cells, Node{0, 0, -1});
    generation_ = 0;
  }
  if (++generation_ > kMaxGeneration) {
    for (Node& n : nodes_) n.stamp = 0;
    generation_ = 1;
  }
  open_.clear();
}

bool JumpPointFinder::Search(const WalkableGrid& grid, GridPos start, GridPos end, std::vector<GridPos>& out) {
  Prepare(grid);
  goal_ = end;
  const int goalIndex = end.y * width_ + end.x;
  Reach(start.x, start.y, -1, kStart, 0.0);
  const std::uint32_t current = generation_ << kGenerationShift;
  while (!open_.empty()) {
    std::pop_heap(open_.begin(), open_.end(), Later{});
    const int index = open_.back().node;
    open_.pop_back();
    Node& node = nodes_[index];
    // An entry left behind by a later, shorter route to the same node finds
    // it closed already: the shorter entry always comes out first.
    if (node.stamp & kClosed) continue;
    if (index == goalIndex) {
      AppendRoute(goalIndex, out);
      return true;
    }
    node.stamp = current | kClosed | (node.stamp & kDirMask);
    Expand(grid, index);
  }
  return false;
}

void JumpPointFinder::AppendRoute(int goal, std::vector<GridPos>& out) const {
  for (int cell = goal; cell >= 0; cell = nodes_[cell].parent) {
    const GridPos p(cell % width_, cell / width_);
    out.push_back(p);
    const int parent = nodes_[cell].parent;
    if (parent < 0) break;
    // A node found from a diagonal sweep turned at the sweep's cell in line
    // with it; a node straight from its parent did not turn.
    const GridPos q(parent % width_, parent / width_);
    const std::uint32_t dir = nodes_[cell].stamp & kDirMask;
    if ((dir == kEast || dir == kWest) && q.y != p.y) {
      out.emplace_back(q.x + (dir == kEast ? 1 : -1) * std::abs(p.y - q.y), p.y);
    } else if ((dir == kNorth || dir == kSouth) && q.x != p.x) {
      out.emplace_back(p.x, q.y + (dir == kNorth ? 1 : -1) * std::abs(p.x - q.x));
    }
  }
  std::reverse(out.begin(), out.end());
}

void JumpPointFinder::Reach(int x, int y, int parent, int dir, double g) {
  const int index = y * width_ + x;
  Node& n = nodes_[index];
  const std::uint32_t current = generation_ << kGenerationShift;
  if ((n.stamp & ~(kDirMask | kClosed)) != current) {
    n.g = kInfinity;
  } else if (n.stamp & kClosed) {
    // With a consistent heuristic a closed node never gets a shorter route.
    return;
  }
  if (g >= n.g) return;
  n.g = g;
  n.parent = parent;
  n.stamp = current | static_cast<std::uint32_t>(dir);
  const double dx = x - goal_.x, dy = y - goal_.y;
  open_.push_back(OpenEntry{g + std::sqrt(dx * dx + dy * dy), static_cast<float>(g), index});
  std::push_heap(open_.begin(), open_.end(), Later{});
}

// Jumps from (x, y) along a straight direction. A target (the goal, or a cell
// with a forced neighbour) becomes a successor of node `from` at cost g plus
// the distance travelled. Returns 2 for the goal, 1 for another target, 0 for
// a dead end.
int JumpPointFinder::JumpStraight(const WalkableGrid& grid, int from, int x, int y, int dir, double g) {
  bool blocked = false;
  int stop = 0;  // the cell the scan stopped at, on the line's own coordinate
  int origin = 0;
  int goalOnLine = -1;
  switch (dir) {
    case kEast:
      stop = ScanUp(grid.RowLine(y), grid.RowLine(y + 1), grid.RowLine(y - 1), x + 1, blocked) - 1;
      origin = x;
      if (goal_.y == y) goalOnLine = goal_.x;
      break;
    case kWest:
      stop = ScanDown(grid.RowLine(y), grid.RowLine(y + 1), grid.RowLine(y - 1), x + 1, blocked) - 1;
      origin = x;
      if (goal_.y == y) goalOnLine = goal_.x;
      break;
    case kNorth:
      stop = ScanUp(grid.ColLine(x), grid.ColLine(x + 1), grid.ColLine(x - 1), y + 1, blocked) - 1;
      origin = y;
      if (goal_.x == x) goalOnLine = goal_.y;
      break;
    default:  // kSouth
      stop = ScanDown(grid.ColLine(x), grid.ColLine(x + 1), grid.ColLine(x - 1), y + 1, blocked) - 1;
      origin = y;
      if (goal_.x == x) goalOnLine = goal_.y;
      break;
  }
  const bool forward = dir == kEast || dir == kNorth;
  if (goalOnLine >= 0) {
    // The goal is on the walked stretch: after the origin, and up to the
    // target cell (or before the blocking one).
    const bool after = forward ? goalOnLine > origin : goalOnLine < origin;
    const bool within = forward ? (blocked ? goalOnLine < stop : goalOnLine <= stop)
                                : (blocked ? goalOnLine > stop : goalOnLine >= stop);
    if (after && within) {
      Reach(goal_.x, goal_.y, from, dir, g + std::abs(goalOnLine - origin));
      return 2;
    }
  }
  if (blocked) return 0;
  const bool horizontal = dir == kEast || dir == kWest;
  Reach(horizontal ? stop : x, horizontal ? y : stop, from, dir, g + std::abs(stop - origin));
  return 1;
}

// Sweeps a diagonal from node `from`. Every cell of the sweep jumps straight
// along both of its components; what those jumps find becomes a successor of
// `from` (turning at that diagonal cell), and the sweep goes on, which saves
// opening the diagonal cell itself.
void JumpPointFinder::JumpDiagonal(const WalkableGrid& grid, int from, int x, int y, int dx, int dy) {
  const double g0 = nodes_[from].g;
  const int hdir = dx > 0 ? kEast : kWest;
  const int vdir = dy > 0 ? kNorth : kSouth;
  int cx = x, cy = y;
  for (int k = 1; grid.Bit(cx + dx, cy) && grid.Bit(cx, cy + dy) && grid.Bit(cx + dx, cy + dy); ++k) {
    cx += dx;
    cy += dy;
    const double g = g0 + k * kSqrt2;
    if (cx == goal_.x && cy == goal_.y) {
      Reach(cx, cy, from, DiagonalDir(dx, dy), g);
      return;
    }
    if (JumpStraight(grid, from, cx, cy, hdir, g) == 2) return;
    if (JumpStraight(grid, from, cx, cy, vdir, g) == 2) return;
  }
}

void JumpPointFinder::Expand(const WalkableGrid& grid, int index) {
  const int x = index % width_, y = index / width_;
  const Node& node = nodes_[index];
  const double g = node.g;
  const int dir = static_cast<int>(node.stamp & kDirMask);
  auto open = [&grid](int cx, int cy) { return grid.Bit(cx, cy); };
  switch (dir) {
    case kStart:
      for (int d = kEast; d <= kSouth; ++d) JumpStraight(grid, index, x, y, d, g);
      for (int d = kNorthEast; d <= kSouthWest; ++d) JumpDiagonal(grid, index, x, y, kDx[d], kDy[d]);
      break;
    case kEast:
    case kWest: {
      const int dx = dir == kEast ? 1 : -1;
      JumpStraight(grid, index, x, y, dir, g);
      if (open(x, y + 1) && !open(x - dx, y + 1)) {
        JumpStraight(grid, index, x, y, kNorth, g);
        JumpDiagonal(grid, index, x, y, dx, 1);
      }
      if (open(x, y - 1) && !open(x - dx, y - 1)) {
        JumpStraight(grid, index, x, y, kSouth, g);
        JumpDiagonal(grid, index, x, y, dx, -1);
      }
      break;
    }
    case kNorth:
    case kSouth: {
      const int dy = dir == kNorth ? 1 : -1;
      JumpStraight(grid, index, x, y, dir, g);
      if (open(x + 1, y) && !open(x + 1, y - dy)) {
        JumpStraight(grid, index, x, y, kEast, g);
        JumpDiagonal(grid, index, x, y, 1, dy);
      }
      if (open(x - 1, y) && !open(x - 1, y - dy)) {
        JumpStraight(grid, index, x, y, kWest, g);
        JumpDiagonal(grid, index, x, y, -1, dy);
      }
      break;
    }
    default: {  // reached along a diagonal
      const int dx = kDx[dir], dy = kDy[dir];
      JumpStraight(grid, index, x, y, dx > 0 ? kEast : kWest, g);
      JumpStraight(grid, index, x, y, dy > 0 ? kNorth : kSouth, g);
      JumpDiagonal(grid, index, x, y, dx, dy);
      break;
    }
  }
}

}  // namespace game
