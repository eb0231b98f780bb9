#pragma once
// A grid of tiles under the object's transform: each cell holds a sprite and
// a tint. Cell (0, 0) starts at the object's origin and covers one cell size
// up and to the right; the front end draws each tile centred in its cell.
#include <map>
#include <utility>

#include "engine/render/Renderer.h"

namespace eng {

class Tilemap final : public Renderer {
 public:
  Tilemap() : Renderer(Kind::Tilemap) {}

  struct Tile {
    const Sprite* sprite = nullptr;
    Color color = Color::white();
  };

  Vector2 cellSize() const { return cellSize_; }
  // Sizes of 0 or below, or not finite, are refused and leave the old size.
  void setCellSize(Vector2 size);

  // A null sprite clears the cell. A new tile starts white.
  void SetTile(Vector2Int cell, const Sprite* sprite);
  const Sprite* GetTile(Vector2Int cell) const;
  bool HasTile(Vector2Int cell) const { return tiles_.count(Key(cell)) != 0; }
  // The tint of a cell; setting it on an empty cell does nothing.
  void SetColor(Vector2Int cell, Color c);
  Color GetColor(Vector2Int cell) const;
  void ClearAllTiles() { tiles_.clear(); }
  std::size_t tileCount() const { return tiles_.size(); }

  Vector2Int WorldToCell(Vector3 world) const;
  // The cell's lower-left corner in world space.
  Vector3 CellToWorld(Vector2Int cell) const;
  Vector3 GetCellCenterWorld(Vector2Int cell) const;

  // Every tile, by row (y) and then column (x), ascending.
  template <class F>
  void ForEachTile(F&& f) const {
    for (const auto& [key, tile] : tiles_) f(Vector2Int{key.second, key.first}, tile);
  }

  bool hasContent() const override { return !tiles_.empty(); }
  bool worldRect(Rect& out) const override;

 private:
  static std::pair<int, int> Key(Vector2Int c) { return {c.y, c.x}; }
  std::map<std::pair<int, int>, Tile> tiles_;
  Vector2 cellSize_{1, 1};
};

}  // namespace eng
