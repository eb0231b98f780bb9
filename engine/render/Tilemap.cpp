/*
 * Keeps tiles sparsely in an ordered map and converts between world points and cells through the
 * object's transform and the cell size. An empty cell has no entry, so reading it gives null or
 * white. Keys hold the row first, which gives worldRect its row limits from the two ends of the
 * map.
 */
#include "engine/render/Tilemap.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Tilemap::setCellSize(Vector2 size) {
  if (std::isfinite(size.x) && std::isfinite(size.y) && size.x > 0 && size.y > 0) cellSize_ = size;
}

void Tilemap::SetTile(Vector2Int cell, const Sprite* sprite) {
  if (!sprite) {
    tiles_.erase(Key(cell));
    return;
  }
  // Replacing the sprite of an occupied cell keeps its tint; just a newly added tile is set to
  // white.
  auto [it, added] = tiles_.try_emplace(Key(cell));
  it->second.sprite = sprite;
  if (added) it->second.color = Color::white();
}

const Sprite* Tilemap::GetTile(Vector2Int cell) const {
  auto it = tiles_.find(Key(cell));
  return it == tiles_.end() ? nullptr : it->second.sprite;
}

void Tilemap::SetColor(Vector2Int cell, Color c) {
  auto it = tiles_.find(Key(cell));
  if (it != tiles_.end()) it->second.color = c;
}

Color Tilemap::GetColor(Vector2Int cell) const {
  auto it = tiles_.find(Key(cell));
  return it == tiles_.end() ? Color::white() : it->second.color;
}

Vector2Int Tilemap::WorldToCell(Vector3 world) const {
  Vector3 local = transform()->InverseTransformPoint(world);
  // A small margin, growing with the distance from the origin, keeps a point
  // computed from a cell corner inside that cell despite float round-off.
  auto cellOf = [](float v, float size) {
    double c = static_cast<double>(v) / size;
    // With cell size 1, 2.99995 becomes about 3.00005 and lands in cell 3, while 2.9 stays in 2.
    // Floor rather than truncation puts -0.5 in cell -1.
    double r = std::floor(c + 1e-4 + std::fabs(c) * 1e-6);
    // Converting a double outside int's range is undefined, so far-off points stop at the limits.
    return static_cast<int>(std::clamp(r, -2147483648.0, 2147483647.0));
  };
  return {cellOf(local.x, cellSize_.x), cellOf(local.y, cellSize_.y)};
}

Vector3 Tilemap::CellToWorld(Vector2Int cell) const {
  return transform()->TransformPoint(Vector3(static_cast<float>(cell.x) * cellSize_.x,
                                             static_cast<float>(cell.y) * cellSize_.y, 0));
}

Vector3 Tilemap::GetCellCenterWorld(Vector2Int cell) const {
  return transform()->TransformPoint(Vector3((static_cast<float>(cell.x) + 0.5f) * cellSize_.x,
                                             (static_cast<float>(cell.y) + 0.5f) * cellSize_.y, 0));
}

bool Tilemap::worldRect(Rect& out) const {
  if (tiles_.empty()) return false;
  int minX = INT32_MAX, maxX = INT32_MIN;
  int minY = tiles_.begin()->first.first, maxY = tiles_.rbegin()->first.first;
  for (const auto& [key, tile] : tiles_) {
    minX = std::min(minX, key.second);
    maxX = std::max(maxX, key.second);
  }
  // Cells extend up and right from their corner, so the far edge is one cell past the last tile:
  // columns 2 to 4 span 2 to 5.
  const Vector3 corners[4] = {CellToWorld({minX, minY}), CellToWorld({maxX + 1, minY}), CellToWorld({minX, maxY + 1}),
                              CellToWorld({maxX + 1, maxY + 1})};
  // All four corners are compared, because under rotation any of them can be the outermost.
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const Vector3& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  out = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

}  // namespace eng
