#pragma once
// Nests stand on patches of ground tiles with decoration round them. The
// palettes (tiles per nest kind and world), the tile sets per world and
// variation, and the lookups that find them in a folder tree serve the level
// authoring tools only; in the game only `ObjectsReorder` runs, putting a
// decoration group into depth order by height when it is created.
//
// Folder tree under the root given to `EnvironmentManager`:
//   BaseTiles/<World>/<BaseTypes>/<palette>/BasePaletteData.json
//                                          /EnvironmentPrefab.json (optional)
//   BaseTiles/Settings/<World>/<variation>.json
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/json/Record.h"
#include "game/Common/EnemyKinds.h"
#include "game/Common/GameEnums.h"

namespace game {

// A nest's picture per world.
struct BaseDataForTiles {
  std::string sprite;
  World worldName = World::Default;
  ANT_RECORD(BaseDataForTiles, sprite, worldName)
};

struct BaseSpritesForTiles {
  std::vector<BaseDataForTiles> data;
  ANT_RECORD(BaseSpritesForTiles, data)
};

// One tile of a palette at its cell.
struct TileForBase {
  std::string tile;
  eng::Vector2Int position;
  TileForBase() = default;
  TileForBase(std::string t, eng::Vector2Int p) : tile(std::move(t)), position(p) {}
  ANT_RECORD(TileForBase, tile, position)
};

// A nest's tile palette ("BasePaletteData").
struct BaseTilesData {
  int32_t variation = 0;
  std::vector<TileForBase> tilesForBase;
  ANT_RECORD(BaseTilesData, variation, tilesForBase)
};

// A world's tile set for one variation.
struct SettingsTilesData {
  std::vector<std::string> tiles;
  ANT_RECORD(SettingsTilesData, tiles)
};

// A palette with its decoration template ("EnvironmentPrefab"), when it has one.
struct EnvironmentData {
  std::optional<std::filesystem::path> prefab;
  BaseTilesData tilesData;
};

// The authoring lookups over the resources folder tree.
class EnvironmentManager : public eng::MonoBehaviour {
 public:
  std::filesystem::path resourcesRoot;  // where "BaseTiles" lies
  std::string defaultPath;
  BaseSpritesForTiles baseSpritesForTiles;
  std::vector<int> environmentCount;
  std::vector<std::string> environmentSettingsList;

  // The first variation, in file-name order, whose tile set holds the tile; -1 when none.
  int GetVariationByTile(const std::string& tile, World worldName) const;
  // Every palette of the kind and world with the variation, in folder-name order.
  std::vector<EnvironmentData> GetEnvironmentDataArray(BaseTypes baseType, int variation, World worldName) const;
  // The tile set of a variation; empty (with an error line) when it cannot be read.
  SettingsTilesData GetEnvironmentTiles(World worldName, int variationIdx) const;
  // The number of palette folders of the kind and world; 0 without the folder.
  int GetFilesCount(BaseTypes baseType, World worldName) const;
};

const char* WorldFolderName(World world);
const char* BaseTypesFolderName(BaseTypes kind);

// Puts every object of its hierarchy at depth equal to its height, once, when created.
class ObjectsReorder : public eng::MonoBehaviour {
 public:
  void Awake() override;
};

}  // namespace game
