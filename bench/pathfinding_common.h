#pragma once
// Shared by bench/pathfinding.cpp and tools/movingai.cpp: the test maps, a
// plain binary-heap A* to measure the jump point finder against, and a reader
// for the public Moving AI benchmark files (map and scenario).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game/PathFinder/JumpPointSearch.h"
#include "game/PathFinder/PathGrid.h"

namespace pathbench {

using game::GridPos;
using game::PathGrid;

constexpr double kSqrt2 = 1.4142135623730951;

inline double OctileLength(const std::vector<GridPos>& path) {
  double total = 0;
  for (std::size_t i = 1; i < path.size(); ++i) {
    const int dx = std::abs(path[i].x - path[i - 1].x), dy = std::abs(path[i].y - path[i - 1].y);
    total += std::min(dx, dy) * kSqrt2 + std::abs(dx - dy);
  }
  return total;
}

// A* over the same moves as the jump point finder (8 directions, no corner
// cutting, start counted walkable, end allowed blocked), every neighbour
// generated, with a binary-heap open list, flat node arrays reused between
// queries, and the octile distance as its estimate (the tightest admissible
// one for these moves, so this is the fair baseline).
class HeapAStar {
 public:
  void Assign(const PathGrid& grid) {
    w_ = grid.width();
    h_ = grid.height();
    stride_ = w_ + 2;
    open_.assign(static_cast<std::size_t>(stride_ * (h_ + 2)), 0);
    for (int y = 0; y < h_; ++y) {
      for (int x = 0; x < w_; ++x) open_[Index(x, y)] = grid.IsPassable(y, x) ? 1 : 0;
    }
    nodes_.assign(open_.size(), Node{});
    generation_ = 0;
  }

  // The route's octile length, -1 when there is none; the route itself into
  // `path` when given.
  double Find(GridPos start, GridPos end, std::vector<GridPos>* path = nullptr) {
    if (path) path->clear();
    if (start.x < 0 || start.y < 0 || start.x >= w_ || start.y >= h_) return -1;
    if (end.x < 0 || end.y < 0 || end.x >= w_ || end.y >= h_) return -1;
    if (++generation_ == 0) {
      for (Node& n : nodes_) n.generation = 0;
      generation_ = 1;
    }
    const int s = Index(start.x, start.y), e = Index(end.x, end.y);
    const std::uint8_t keepStart = open_[s], keepEnd = open_[e];
    open_[s] = open_[e] = 1;
    heap_.clear();
    Touch(s, end);
    nodes_[s].g = 0;
    Push(s);
    double result = -1;
    const int steps[8] = {1, -1, stride_, -stride_, stride_ + 1, stride_ - 1, -stride_ + 1, -stride_ - 1};
    while (!heap_.empty()) {
      std::pop_heap(heap_.begin(), heap_.end(), Later);
      const Entry top = heap_.back();
      heap_.pop_back();
      Node& n = nodes_[top.node];
      if (n.closed || top.g > n.g) continue;
      if (top.node == e) {
        result = n.g;
        break;
      }
      n.closed = true;
      for (int d = 0; d < 8; ++d) {
        const int m = top.node + steps[d];
        if (!open_[m]) continue;
        double cost = 1;
        if (d >= 4) {
          // Both orthogonal cells beside a diagonal step must be open.
          const int sx = (d == 4 || d == 6) ? 1 : -1;
          const int sy = d < 6 ? stride_ : -stride_;
          if (!open_[top.node + sx] || !open_[top.node + sy]) continue;
          cost = kSqrt2;
        }
        Touch(m, end);
        Node& next = nodes_[m];
        if (next.closed) continue;
        const double g = n.g + cost;
        if (g < next.g) {
          next.g = g;
          next.parent = top.node;
          Push(m);
        }
      }
    }
    open_[s] = keepStart;
    open_[e] = keepEnd;
    if (path && result >= 0) {
      for (int c = e; c >= 0; c = c == s ? -1 : nodes_[c].parent) path->emplace_back(c % stride_ - 1, c / stride_ - 1);
      std::reverse(path->begin(), path->end());
    }
    return result;
  }

 private:
  struct Node {
    double g = 0;
    double h = 0;
    int parent = -1;
    std::uint32_t generation = 0;
    bool closed = false;
  };
  struct Entry {
    double f;
    double g;
    int node;
  };
  static bool Later(const Entry& a, const Entry& b) { return a.f > b.f || (a.f == b.f && a.g < b.g); }

  int Index(int x, int y) const { return (y + 1) * stride_ + (x + 1); }
  void Touch(int i, GridPos end) {
    Node& n = nodes_[i];
    if (n.generation == generation_) return;
    const int dx = std::abs(i % stride_ - 1 - end.x), dy = std::abs(i / stride_ - 1 - end.y);
    n = Node{std::numeric_limits<double>::infinity(), std::min(dx, dy) * kSqrt2 + std::abs(dx - dy), -1, generation_,
             false};
  }
  void Push(int i) {
    heap_.push_back({nodes_[i].g + nodes_[i].h, nodes_[i].g, i});
    std::push_heap(heap_.begin(), heap_.end(), Later);
  }

  int w_ = 0, h_ = 0, stride_ = 0;
  std::vector<std::uint8_t> open_;
  std::vector<Node> nodes_;
  std::vector<Entry> heap_;
  std::uint32_t generation_ = 0;
};

// ------------------------------------------------------------------ the maps

inline PathGrid OpenMap(int size) { return PathGrid(size, size, 0); }

inline PathGrid RandomMap(int size, double blocked, unsigned seed) {
  std::mt19937 rng(seed);
  std::bernoulli_distribution wall(blocked);
  PathGrid grid(size, size, 0);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) grid.Set(y, x, wall(rng) ? 1 : 0);
  }
  return grid;
}

// Scattered obstacles: rocks and roots as solid rectangles of 1 to `maxSide`
// cells a side, placed at random until about `blocked` of the map is covered.
inline PathGrid ObstacleMap(int size, double blocked, int maxSide, unsigned seed) {
  std::mt19937 rng(seed);
  PathGrid grid(size, size, 0);
  std::uniform_int_distribution<int> pos(0, size - 1), side(1, maxSide);
  const long target = static_cast<long>(blocked * size * size);
  long covered = 0;
  while (covered < target) {
    const int x0 = pos(rng), y0 = pos(rng), w = side(rng), h = side(rng);
    for (int y = y0; y < std::min(size, y0 + h); ++y) {
      for (int x = x0; x < std::min(size, x0 + w); ++x) {
        if (grid.Get(y, x) == 0) {
          grid.Set(y, x, 1);
          ++covered;
        }
      }
    }
  }
  return grid;
}

// Square rooms of `room` cells with one-cell walls; each wall between two
// rooms gets a doorway of 1 to 3 cells with probability 0.8.
inline PathGrid RoomMap(int size, int room, unsigned seed) {
  std::mt19937 rng(seed);
  PathGrid grid(size, size, 0);
  const int pitch = room + 1;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      if (x % pitch == room || y % pitch == room) grid.Set(y, x, 1);
    }
  }
  std::uniform_real_distribution<double> chance(0, 1);
  std::uniform_int_distribution<int> along(0, room - 3), width(1, 3);
  for (int ry = 0; ry * pitch < size; ++ry) {
    for (int rx = 0; rx * pitch < size; ++rx) {
      const int x0 = rx * pitch, y0 = ry * pitch;
      if (chance(rng) < 0.8) {  // doorway east
        const int at = y0 + along(rng), n = width(rng);
        for (int k = 0; k < n; ++k) grid.Set(at + k, x0 + room, 0);
      }
      if (chance(rng) < 0.8) {  // doorway north
        const int at = x0 + along(rng), n = width(rng);
        for (int k = 0; k < n; ++k) grid.Set(y0 + room, at + k, 0);
      }
    }
  }
  return grid;
}

// Tunnels as the colony digs them: solid soil with corridors one or two cells
// wide that run straight for a while and turn at right angles, branching, with
// small chambers (2 x 2 to 3 x 3 rooms) along them, all from one entrance at
// the top.
inline PathGrid TunnelMap(int width, int height, unsigned seed) {
  std::mt19937 rng(seed);
  PathGrid grid(height, width, 1);
  struct Digger {
    int x, y, dx, dy;
  };
  std::vector<Digger> diggers{{width / 2, height - 2, 0, -1}};
  std::uniform_int_distribution<int> run(3, 14), turn(0, 3), roomSize(2, 3), percent(0, 99);
  const int target = width * height / 8;  // about an eighth of the grid dug
  int dug = 0;
  auto dig = [&](int x, int y) {
    if (x < 1 || y < 1 || x >= width - 1 || y >= height - 1) return;
    if (grid.Get(y, x) != 0) {
      grid.Set(y, x, 0);
      ++dug;
    }
  };
  for (int guard = 0; dug < target && guard < 1000000 && !diggers.empty(); ++guard) {
    const std::size_t i = static_cast<std::size_t>(rng() % diggers.size());
    Digger d = diggers[i];
    const bool wide = percent(rng) < 30;
    for (int k = run(rng); k > 0; --k) {
      const int nx = d.x + d.dx, ny = d.y + d.dy;
      if (nx < 2 || ny < 2 || nx >= width - 2 || ny >= height - 2) break;
      d.x = nx;
      d.y = ny;
      dig(d.x, d.y);
      if (wide) dig(d.x + (d.dy != 0), d.y + (d.dx != 0));
    }
    if (percent(rng) < 20) {
      const int n = roomSize(rng), m = roomSize(rng);
      for (int a = 0; a < n; ++a) {
        for (int b = 0; b < m; ++b) dig(d.x + a, d.y + b);
      }
    }
    const int t = turn(rng);
    const int dirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    d.dx = dirs[t][0];
    d.dy = dirs[t][1];
    diggers[i] = d;
    if (percent(rng) < 15 && diggers.size() < 64) diggers.push_back(d);
  }
  return grid;
}

// Pairs of open cells in the largest connected region, so every pair has a
// route; fixed seed, so both searches get the same list.
inline std::vector<std::pair<GridPos, GridPos>> RoutedQueries(const PathGrid& grid, int count, unsigned seed) {
  game::WalkableGrid walkable;
  walkable.Assign(grid);
  std::vector<int> sizes;
  for (int y = 0; y < grid.height(); ++y) {
    for (int x = 0; x < grid.width(); ++x) {
      const int r = walkable.RegionAt(x, y);
      if (r <= 0) continue;
      if (static_cast<int>(sizes.size()) <= r) sizes.resize(static_cast<std::size_t>(r) + 1, 0);
      ++sizes[static_cast<std::size_t>(r)];
    }
  }
  const int largest = static_cast<int>(std::max_element(sizes.begin(), sizes.end()) - sizes.begin());
  std::vector<GridPos> cells;
  for (int y = 0; y < grid.height(); ++y) {
    for (int x = 0; x < grid.width(); ++x) {
      if (walkable.RegionAt(x, y) == largest) cells.emplace_back(x, y);
    }
  }
  std::mt19937 rng(seed);
  std::uniform_int_distribution<std::size_t> pick(0, cells.size() - 1);
  std::vector<std::pair<GridPos, GridPos>> queries;
  for (int i = 0; i < count; ++i) queries.emplace_back(cells[pick(rng)], cells[pick(rng)]);
  return queries;
}

// ------------------------------------------------------- Moving AI files

struct Scenario {
  GridPos start, goal;
  double optimal = 0;
};

// Reads a Moving AI map ("type octile", "height H", "width W", "map", then H
// lines of W characters; '.', 'G' and 'S' are free, anything else blocks).
// False with a reason in `error` on a missing or malformed file.
inline bool ReadMovingAiMap(const std::string& path, PathGrid& grid, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot open map file " + path;
    return false;
  }
  std::string word;
  int width = -1, height = -1;
  while (in >> word && word != "map") {
    if (word == "height")
      in >> height;
    else if (word == "width")
      in >> width;
    else if (word == "type")
      in >> word;
    else {
      error = "unknown header word '" + word + "' in " + path;
      return false;
    }
  }
  if (word != "map" || width <= 0 || height <= 0) {
    error = "map header without positive width, height and 'map' in " + path;
    return false;
  }
  grid.Resize(height, width, 1);
  std::string line;
  std::getline(in, line);  // rest of the "map" line
  for (int y = 0; y < height; ++y) {
    if (!std::getline(in, line)) {
      error = "map " + path + " ends after " + std::to_string(y) + " of " + std::to_string(height) + " rows";
      return false;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (static_cast<int>(line.size()) < width) {
      error = "row " + std::to_string(y) + " of " + path + " is shorter than the width";
      return false;
    }
    for (int x = 0; x < width; ++x) {
      const char c = line[static_cast<std::size_t>(x)];
      grid.Set(y, x, (c == '.' || c == 'G' || c == 'S') ? 0 : 1);
    }
  }
  return true;
}

// Reads a Moving AI scenario file ("version 1", then one line per scenario:
// bucket, map, map width, map height, start x, start y, goal x, goal y,
// optimal length).
inline bool ReadMovingAiScenarios(const std::string& path, std::vector<Scenario>& out, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot open scenario file " + path;
    return false;
  }
  out.clear();
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty() || line.rfind("version", 0) == 0) continue;
    std::istringstream fields(line);
    int bucket = 0, w = 0, h = 0;
    std::string map;
    Scenario s;
    if (!(fields >> bucket >> map >> w >> h >> s.start.x >> s.start.y >> s.goal.x >> s.goal.y >> s.optimal)) {
      error = "malformed scenario line " + std::to_string(number) + " in " + path;
      return false;
    }
    out.push_back(s);
  }
  return true;
}

}  // namespace pathbench
