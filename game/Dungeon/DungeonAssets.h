#pragma once
// The authored data of the underground, read and checked when a level is set
// up: the generator's scene values (assets/dungeon/dungeon.json), the map
// catalogue with its pictures (assets/maps/maps.json) and the biome and room
// sprite sets of the tiling (assets/dungeon/sprites.json). Every check names
// the file and the place in it, so a broken asset is found at once instead
// of giving a broken level.
#include <string>
#include <vector>

#include "engine/json/Record.h"
#include "game/Dungeon/DungeonFacets.h"
#include "game/Dungeon/MapData.h"

namespace game {

class DungeonGenerator;

// A hidden room's template: a decoration shown when the room is revealed.
struct RoomTemplateDB {
  std::string name;
  std::string sprite;
  ANT_RECORD(RoomTemplateDB, name, sprite)
};

// The generator's values set in the scene.
struct DungeonSettings {
  int startFoodIndex = 0;
  int widthStoneLayer = 3;
  std::vector<int> probability;
  int mapDataIndex = 1;  // the map whose entrance rules an endless level follows
  bool vievRoom = false;
  std::string vievRoomSprite;
  eng::Color colorSolid, colorVoid, colorGidtRoom, colorEnemyRoom;
  std::vector<RoomTemplateDB> giftRooms, enemyRooms;
  ANT_RECORD(DungeonSettings, startFoodIndex, widthStoneLayer, probability, mapDataIndex, vievRoom, vievRoomSprite,
             colorSolid, colorVoid, colorGidtRoom, colorEnemyRoom, giftRooms, enemyRooms)
};

struct MapCatalogue {
  std::vector<MapData> mapDatas;  // 0 the tutorial, w - 1 campaign world w
  MapData endlessModData;
  ANT_RECORD(MapCatalogue, mapDatas, endlessModData)
};

struct DungeonSprites {
  std::vector<spriteData> spriteDatas;  // Forest to Tundra
  std::vector<DirtGradient> dirtGradients;
  RoomSpriteData queenRoomFoodEggsSprites, queenRoomEggsSprites, stockFoodSprites, stockScalesSprites,
      barracksSprites, tankBarrackSprites, workshopSprites;
  ANT_RECORD(DungeonSprites, spriteDatas, dirtGradients, queenRoomFoodEggsSprites, queenRoomEggsSprites,
             stockFoodSprites, stockScalesSprites, barracksSprites, tankBarrackSprites, workshopSprites)
};

// The files, relative to the assets folder.
namespace DungeonFiles {
constexpr const char* settings = "dungeon/dungeon.json";
constexpr const char* maps = "maps/maps.json";
constexpr const char* sprites = "dungeon/sprites.json";
constexpr const char* atlas = "dungeon/atlas.json";
constexpr const char* pictures = "maps/";  // picture names are relative to this
}  // namespace DungeonFiles

// The campaign's maps: the tutorial and the six worlds.
constexpr std::size_t kCampaignMaps = 7;
constexpr std::size_t kBiomes = 6;

struct DungeonAssets {
  DungeonSettings settings;
  MapCatalogue maps;
  DungeonSprites sprites;

  // Reads and checks all three files and every picture. On failure returns
  // false with one line naming the file and what is wrong.
  bool Load(const std::string& assetsFolder, std::string& error);

  // The scene values onto the generator and the tiling.
  void ApplyTo(DungeonGenerator& generator, DungeonFacets& facets) const;
};

// The checks, each on data already read; `file` names the source in errors.
bool ValidateSettings(const DungeonSettings& s, const std::string& file, std::string& error);
bool ValidateSprites(const DungeonSprites& s, const std::string& file, std::string& error);
// Pictures must be loaded (MapDataBitMask::stone and solids).
bool ValidateMapData(const MapData& data, const std::string& where, const DungeonSettings& settings,
                     const MapData& entranceRules, bool tutorial, bool endless, std::string& error);
bool ValidateMaps(const MapCatalogue& maps, const DungeonSettings& settings, const std::string& file,
                  std::string& error);

// The cells the start colony lays out around an entrance: those it opens
// and the rock ring (which may be rock already).
struct ColonyFootprint {
  bool inversionGenerateMap = true;  // the mirror state it was laid out for
  std::vector<CellIndex> open;
  std::vector<CellIndex> ring;
};
// Every layout the entrance rules allow on a grid of that size: each allowed
// side, both mirror states and both directions of a top entrance, every
// queen type; the tutorial's fixed layout when tutorial is set.
std::vector<ColonyFootprint> PossibleColonies(const MapData& rules, int w, int h, bool tutorial);

}  // namespace game
