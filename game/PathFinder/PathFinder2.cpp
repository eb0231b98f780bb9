/*
 * Keeps one walkable grid per map type and answers jump point queries on it. A grid must be added
 * before it is updated or searched, and it keeps the cells of its last write, so later changes to
 * the source grid show only after UpdateMap. Queries for several ends run one search per end, sort
 * the routes by squared length and, for the shortest or longest, take the front or back of that
 * list.
 */
#include "game/PathFinder/PathFinder2.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>

#include "game/PathFinder/PathFinder.h"

namespace game {

void MapsStorage::Add(MapType type, const PathGrid& rawMap) {
  // Checked before mapsDict[type] creates an entry, so a refused type leaves the stored grid as it
  // was.
  if (mapsDict.count(type) != 0) throw std::invalid_argument("карта уже существет");
  WriteMap(mapsDict[type], rawMap);
}

void MapsStorage::UpdateMap(MapType type, const PathGrid& rawMap) { WriteMap(Get(type), rawMap); }

WalkableGrid& MapsStorage::Get(MapType type) {
  auto it = mapsDict.find(type);
  if (it == mapsDict.end()) {
    throw std::invalid_argument("no map stored for map type " + std::to_string(static_cast<int>(type)));
  }
  return it->second;
}

void MapsStorage::WriteMap(WalkableGrid& grid, const PathGrid& rawMap) { grid.Assign(rawMap); }

void PathFinder2::AddMap(MapType type, const PathGrid& rawMap) { mapsStorage_.Add(type, rawMap); }

void PathFinder2::UpdateMap(MapType type, const PathGrid& rawMap) { mapsStorage_.UpdateMap(type, rawMap); }

std::vector<eng::Vector2Int> PathFinder2::FindPathJPS(MapType type, eng::Vector2Int start, eng::Vector2Int end) {
  finder_.FindPath(mapsStorage_.Get(type), {start.x, start.y}, {end.x, end.y}, scratch_);
  std::vector<eng::Vector2Int> out;
  out.reserve(scratch_.size());
  // The next search overwrites scratch_, so the route is copied out.
  for (GridPos p : scratch_) out.emplace_back(p.x, p.y);
  return out;
}

std::vector<std::vector<eng::Vector2Int>> PathFinder2::FindAllPathsJPS(MapType type, eng::Vector2Int start,
                                                                       const std::vector<eng::Vector2Int>& ends) {
  std::vector<std::vector<eng::Vector2Int>> paths;
  paths.reserve(ends.size());
  for (eng::Vector2Int end : ends) paths.push_back(FindPathJPS(type, start, end));
  std::stable_sort(paths.begin(), paths.end(),
                   [](const auto& a, const auto& b) { return GetPathSquaredLen(a) < GetPathSquaredLen(b); });
  return paths;
}

std::vector<eng::Vector2Int> PathFinder2::FindShortestPathJPS(MapType type, eng::Vector2Int start,
                                                              const std::vector<eng::Vector2Int>& ends) {
  auto paths = FindAllPathsJPS(type, start, ends);
  return paths.empty() ? std::vector<eng::Vector2Int>{} : std::move(paths.front());
}

std::vector<eng::Vector2Int> PathFinder2::FindLongestPathJPS(MapType type, eng::Vector2Int start,
                                                             const std::vector<eng::Vector2Int>& ends) {
  auto paths = FindAllPathsJPS(type, start, ends);
  // Among equally long routes the back is the one whose end was listed last, because the sort is
  // stable.
  return paths.empty() ? std::vector<eng::Vector2Int>{} : std::move(paths.back());
}

float PathFinder2::GetPathSquaredLen(const std::vector<eng::Vector2Int>& path) {
  return PathFinder::getPathSquaredLen(path);
}

}  // namespace game
