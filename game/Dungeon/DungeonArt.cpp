/*
 * Turns the atlas index into registered sprites: it parses the JSON, checks each atlas's grid and
 * computes one pixel rectangle per named tile. Failures pass through one lambda that logs the
 * line, hands it to the caller if asked and returns false. Atlases are checked and registered one
 * after another, so sprites of earlier atlases stay registered when a later one fails.
 */
#include "game/Dungeon/DungeonArt.h"

#include "engine/render/Sprite.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/Log.h"
#include "game/Dungeon/DungeonAssets.h"

namespace game::DungeonAtlas {

bool Register(const std::string& folder, std::string* error) {
  const std::string path = folder + "/" + DungeonFiles::atlas;
  auto fail = [&](const std::string& why) {
    const std::string line = path + ": " + why;
    eng::Log::Error(line);
    if (error) *error = line;
    return false;
  };
  std::string text, why;
  if (!eng::ReadWholeFile(path, text, eng::ReadLimit::kAssetTable, &why)) return fail("cannot read the file: " + why);
  AtlasDB db;
  if (!eng::json::Read(text, db, &why)) return fail(why);
  eng::SpriteRegistry& registry = eng::SpriteRegistry::Get();
  for (const AtlasTexture& a : db.atlases) {
    // The tile rectangles are pixel offsets into the picture: a side past
    // what a texture may be would overflow them.
    if (a.columns > kMaxSidePixels / kTileWidth)
      return fail("the atlas " + a.texture + " has columns " + std::to_string(a.columns) + ", more than the " +
                  std::to_string(kMaxSidePixels / kTileWidth) + " that fit a picture " +
                  std::to_string(kMaxSidePixels) + " pixels wide");
    // 16384 / 56 rounds down to 292, the largest row count accepted.
    if (a.rows > kMaxSidePixels / kTileHeight)
      return fail("the atlas " + a.texture + " has rows " + std::to_string(a.rows) + ", more than the " +
                  std::to_string(kMaxSidePixels / kTileHeight) + " that fit a picture " +
                  std::to_string(kMaxSidePixels) + " pixels high");
    // Zero or negative sides are ruled out first, because the size_t cast and the division by
    // columns below need positive values. Fewer sprites than tiles is fine.
    if (a.columns <= 0 || a.rows <= 0 || a.sprites.size() > static_cast<std::size_t>(a.columns) * a.rows)
      return fail("the atlas " + a.texture + " holds more sprites than its " + std::to_string(a.columns) + " x " +
                  std::to_string(a.rows) + " tiles");
    for (std::size_t i = 0; i < a.sprites.size(); ++i) {
      // With 4 columns and 3 rows, sprite 5 is column 1, row 1, and its rectangle starts at x 64,
      // y (3 - 1 - 1) * 56 = 56.
      const int column = static_cast<int>(i) % a.columns, row = static_cast<int>(i) / a.columns;
      eng::Sprite s;
      s.name = a.sprites[i];
      s.texture = a.texture;
      // Rectangles count from the picture's lower left; tiles from its top.
      s.rect = {static_cast<float>(column * kTileWidth), static_cast<float>((a.rows - 1 - row) * kTileHeight),
                static_cast<float>(kTileWidth), static_cast<float>(kTileHeight)};
      s.pixelsPerUnit = kPixelsPerUnit;
      registry.Add(std::move(s));
    }
  }
  return true;
}

}  // namespace game::DungeonAtlas
