#pragma once
// A second route facade that keeps prebuilt walkable grids by map type, for
// callers that search one grid many times and tell it when the grid changed.
// Same finder rules as PathFinder's jump point queries.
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
  static void AddMap(MapType type, const PathGrid& rawMap);
  static void UpdateMap(MapType type, const PathGrid& rawMap);

  // The jump points from start to end on the stored grid; empty when none.
  static std::vector<eng::Vector2Int> FindPathJPS(MapType type, eng::Vector2Int start, eng::Vector2Int end);
  // One route per end, empty ones included, sorted by ascending squared
  // length (so routes that do not exist come first).
  static std::vector<std::vector<eng::Vector2Int>> FindAllPathsJPS(MapType type, eng::Vector2Int start,
                                                                   const std::vector<eng::Vector2Int>& ends);
  // The first and the last route of that sorted list; empty without ends.
  static std::vector<eng::Vector2Int> FindShortestPathJPS(MapType type, eng::Vector2Int start,
                                                          const std::vector<eng::Vector2Int>& ends);
  static std::vector<eng::Vector2Int> FindLongestPathJPS(MapType type, eng::Vector2Int start,
                                                         const std::vector<eng::Vector2Int>& ends);
  static float GetPathSquaredLen(const std::vector<eng::Vector2Int>& path);

 private:
  // Created when the class is first used; lives for the process.
  static MapsStorage& _mapsStorage();
};

}  // namespace game
