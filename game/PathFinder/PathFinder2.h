#pragma once
// A second route facade that keeps prebuilt walkable grids by map type, for
// callers that search one grid many times and tell it when the grid changed.
// Same finder rules as PathFinder's jump point queries. Each one keeps its own
// grids and working memory.
#include <map>
#include <vector>

#include "engine/core/Math.h"
#include "game/PathFinder/JumpPointSearch.h"
#include "game/PathFinder/PathGrid.h"

namespace game {

enum class MapType { QueenMap = 0 };

class MapsStorage {
 public:
  // Builds a walkable grid from rawMap (its width and height, walkable where
  // it holds 0). A type already stored throws std::invalid_argument
  // ("карта уже существет").
  void Add(MapType type, const PathGrid& rawMap);
  // Refills the stored grid of that type from rawMap (taking its size).
  // Throws std::invalid_argument when no grid of that type is stored.
  void UpdateMap(MapType type, const PathGrid& rawMap);
  // Throws std::invalid_argument when no grid of that type is stored.
  WalkableGrid& Get(MapType type);
  // Fills grid from rawMap: walkable where rawMap[y][x] is 0.
  static void WriteMap(WalkableGrid& grid, const PathGrid& rawMap);

  std::map<MapType, WalkableGrid> mapsDict;
};

class PathFinder2 {
 public:
  // The storage's rules: a type added twice or updated before it was added throws.
  void AddMap(MapType type, const PathGrid& rawMap);
  void UpdateMap(MapType type, const PathGrid& rawMap);

  // The jump points from start to end on the stored grid; empty when none.
  std::vector<eng::Vector2Int> FindPathJPS(MapType type, eng::Vector2Int start, eng::Vector2Int end);
  // One route per end, empty ones included, sorted by ascending squared
  // length (so routes that do not exist come first).
  std::vector<std::vector<eng::Vector2Int>> FindAllPathsJPS(MapType type, eng::Vector2Int start,
                                                            const std::vector<eng::Vector2Int>& ends);
  // The first and the last route of that sorted list; empty without ends.
  std::vector<eng::Vector2Int> FindShortestPathJPS(MapType type, eng::Vector2Int start,
                                                   const std::vector<eng::Vector2Int>& ends);
  std::vector<eng::Vector2Int> FindLongestPathJPS(MapType type, eng::Vector2Int start,
                                                  const std::vector<eng::Vector2Int>& ends);
  static float GetPathSquaredLen(const std::vector<eng::Vector2Int>& path);

 private:
  MapsStorage mapsStorage_;
  JumpPointFinder finder_;
  std::vector<GridPos> scratch_;
};

}  // namespace game
