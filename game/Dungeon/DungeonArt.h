#pragma once
// The underground's placeholder art lives in atlases (assets/sprites/dungeon/
// <biome>.png and rooms.png, drawn by tools/dungeonart), tiles of one grid
// cell laid out in rows from the top left. assets/dungeon/atlas.json says
// which sprite name is which tile; registering it lets every sprite of the
// tiling's sets resolve to its tile.
#include <string>
#include <vector>

#include "engine/json/Record.h"

namespace game {

struct AtlasTexture {
  std::string texture;  // under assets/sprites, without ".png"
  int columns = 0;
  int rows = 0;
  std::vector<std::string> sprites;  // tile i: column i % columns, row i / columns
  ANT_RECORD(AtlasTexture, texture, columns, rows, sprites)
};

struct AtlasDB {
  std::vector<AtlasTexture> atlases;
  ANT_RECORD(AtlasDB, atlases)
};

namespace DungeonAtlas {
// One grid cell: 0.32 x 0.28 world units at 200 pixels a unit.
constexpr int kTileWidth = 64;
constexpr int kTileHeight = 56;
constexpr float kPixelsPerUnit = 200;
// The largest side a picture of tiles may have.
constexpr int kMaxSidePixels = 16384;

// Reads the atlas index and adds every sprite it names to the engine's sprite
// registry. False, with an error line naming the file, when it does not read.
bool Register(const std::string& assetsFolder, std::string* error = nullptr);
}  // namespace DungeonAtlas

}  // namespace game
