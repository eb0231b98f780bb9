#pragma once
// Builds a new level's underground grid from authored pictures: every cell,
// a rock frame around the grid, random border stones, the nest entrance with
// the start colony and its food, and the hidden gift and enemy rooms.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "game/Common/DungeonSeams.h"
#include "game/Dungeon/MapData.h"
#include "game/Common/IDungeonGenerator.h"
#include "game/Dungeon/MapPicture.h"
#include "game/Common/CellIndex.h"
#include "game/Common/GameEnums.h"
#include "game/Common/GridLinks.h"

namespace game {

class Cell;
class CellManager;
class DungeonFacets;
class DungeonShortestPathMatrix;

// A whole-number grid indexed [x, y].
class IntGrid {
 public:
  IntGrid() = default;
  IntGrid(int width, int height, int fill = 0)
      : w_(width), h_(height), v_(static_cast<std::size_t>(width) * height, fill) {}
  int width() const { return w_; }
  int height() const { return h_; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
  int& at(int x, int y) { return v_[static_cast<std::size_t>(x) * h_ + y]; }
  int at(int x, int y) const { return v_[static_cast<std::size_t>(x) * h_ + y]; }
  // Outside the grid reads `outside`.
  int get(int x, int y, int outside = 0) const { return Inside(x, y) ? at(x, y) : outside; }
  void set(int x, int y, int v) {
    if (Inside(x, y)) at(x, y) = v;
  }

 private:
  int w_ = 0, h_ = 0;
  std::vector<int> v_;
};

// Cell kinds of the solid picture.
namespace SolidKind {
constexpr int soil = 0, hard = 1, isVoid = 2, giftRoom = 3, enemyRoom = 4;
}

class DungeonGenerator : public eng::MonoBehaviour, public IDungeonGenerator {
 public:
  // --- set in the scene ---
  int startFoodIndex = 0;
  int widthStoneLayer = 3;
  eng::ObjectTemplate rock;     // one tile of the rock frame; empty: a plain SpriteTile
  eng::ObjectTemplate cellObj;  // one grid cell; empty: a Cell with its CellLook
  eng::Ref<eng::Transform> rockList, cellList;
  eng::Ref<CellManager> cellManager;
  eng::Ref<DungeonShortestPathMatrix> dungeonShortestPathMatrix;
  std::vector<int> probability;  // per border ring, the percent chance of stone
  // The queen the start colony places: the grid manager's queen choice sets
  // the scene's queen object of the deck's queen type (SetQueen); without
  // one (the tutorial) a copy of the Queen template is made.
  eng::Ref<eng::GameObject> queenObject;
  eng::ObjectTemplate Queen;
  std::vector<eng::ObjectTemplate> giftRooms, enemyRooms;
  bool vievRoom = false;        // debug: paints every hidden-room cell
  std::string vievRoomSprite;   // when the grid manager has no barracks overlay sprite
  eng::ObjectTemplate dungenEnemy, dungeonEye;
  Link<IDungeonFog> wFMDunge;
  eng::Ref<DungeonFacets> dungeonFacets;
  eng::Color colorSolid, colorVoid, colorGidtRoom, colorEnemyRoom;
  std::vector<MapData> mapDatas;  // 0 the tutorial, w - 1 campaign world w
  MapData endlessModData;

  // --- the level start-up's choice (the save component's) ---
  EnumGameMode gameMode = EnumGameMode::Standard;
  DifficultyLevel difficulty = DifficultyLevel::Normal;

  // --- generation state, not saved ---
  IntGrid mas;       // 1 rock, 0 not rock
  IntGrid masSolid;  // SolidKind of each cell
  int index = 0;     // the picture pair chosen
  std::shared_ptr<const MapPicture> map;
  std::vector<std::shared_ptr<const MapPicture>> mapSolid;
  int mapDataIndex = 0;
  int indexMap = 0;  // the solid picture chosen
  bool inversionGenerateMap = true;  // false: every picture is read mirrored left to right

  // --- interface ---
  // Picks a picture pair of map indexMap for the level's difficulty.
  void LoadMap(int indexMap);
  void LoadEndlessMap();
  void Generate(bool isTeach) override;
  void SetQueen(eng::GameObject* queen) override { queenObject = queen; }
  void CreateStoneFacets(CellIndex widthAndHeight);
  // Opens the fog below the entrance and draws the entrance.
  void CreatureEnter(CellIndex enterNom);
  // A hidden room's template from its saved index; empty (with an error)
  // when the index names no template.
  eng::ObjectTemplate LoadRoom(int roomType, bool isEnemyRoom) override;
  int GetRoomIndex(const eng::ObjectTemplate& room, bool isEnemyRoom) const;
  void CreateStone(int x, int y) override;
  const eng::ObjectTemplate& DungenEnemy() const override { return dungenEnemy; }
  const eng::ObjectTemplate& DungeonEye() const override { return dungeonEye; }
  static CellIndex GetRoomSize(RoomSize size);

  // --- the steps, in their order ---
  void GenereteMap();
  void GenereteMapBitMask();
  void CreateDungeOnStart(int w, int h);
  void GeneratingStones(int w, int h);
  void CreateRoom(const RoomList& list, int typeOfCellInMatrix, bool isEnemyRoom);

  // --- the start colony (StartColony.cpp) ---
  void CreatingEntryOnStart(int w, int h);
  void CreatingEntryOnStartTeach(int w, int h);
  void CreateCellState(BuildingType type, Cell& cell);
  void GenerateFoodOnStart(int count);
  void GenerateFoodOnStart(int count, float fillFactor);
  void GenerateEnterStructure();

  // The colony's queen-room cells as the layout listed them.
  const CellList& colonyQueenRooms() const { return colonyQueenRooms_; }

  // The grid position of a cell, and of a frame tile or cell of any index.
  static eng::Vector3 CellPosition(int x, int y) { return IndexToPosition({x, y}); }

 private:
  bool SolidIs(eng::Color pixel, eng::Color marker) const;
  // The hidden-room template a room list names; an unnamed one when no
  // template of that name was given to the generator.
  eng::ObjectTemplate FindTemplateByName(const std::string& name, bool isEnemyRoom) const;
  int PixelX(int x, int width) const { return inversionGenerateMap ? x : width - 1 - x; }
  Cell* CellAt(int x, int y) const;
  const MapData* CurrentMapData() const;
  void PlaceRooms(const DifficaltyData& data);
  void LayOutColony(CellIndex enter, int d);
  void EntranceCells(CellIndex enter);
  void RockRing(CellIndex enter, bool markMas);
  void FinishColony(CellIndex enter);
  void GenerateFood(int count, float fillFactor, bool partial);
  void State(BuildingType type, int x, int y);

  CellList colonyQueenRooms_;
};

}  // namespace game
