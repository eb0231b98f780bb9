#pragma once
// Plain stand-ins for the rooms, the queen and the underground fog, so a
// level starts and plays its start-up headless before those parts exist.
// They do what the start colony asks of them and no more: rooms take their
// hub lists and their food, the queen keeps her room list, the fog records
// which cells it covers and opens.
#include <string>
#include <unordered_set>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/json/Record.h"
#include "engine/core/Object.h"
#include "game/Dungeon/DungeonSeams.h"
#include "game/Manager/CellIndex.h"
#include "game/Manager/GridLinks.h"

namespace game {

class DungeonFacets;

// Capacities of the stand-in rooms (their own issues bring the real values).
struct PlaceholderRoomTuning {
  int stockFoodMaxFood = 60;
  int queenRoomMaxFood = 30;
  int buildingHealseMax = 10;
  ANT_RECORD(PlaceholderRoomTuning, stockFoodMaxFood, queenRoomMaxFood, buildingHealseMax)
};

class PlaceholderRoom : public eng::MonoBehaviour, public IStartRoom, public IRoomLists {
 public:
  BuildingType type = BuildingType::defolt;
  CellIndex cell;
  LateRef<ManagerReqest> hub;
  int buildingHealse = 0;
  int buildingHealseMax_ = 10;
  int maxFood_ = 0;
  int food = 0;
  int foodType = 0;
  bool active = false;
  bool infinity = false;
  bool piecesReady = false;   // InitPiceMatrix ran
  bool floorSet = false;      // SetupFloorSprite ran
  std::string sprite;         // what the dungeon view draws for the room

  eng::Component* component() override { return this; }
  void InitPiceMatrix() override { piecesReady = true; }
  void ChecStruct() override {}
  void CheckList() override;
  void RemoveFromAllList() override;
  void SetupFloorSprite() override;
  int buildingHealseMax() const override { return buildingHealseMax_; }
  void setBuildingHealse(int v) override { buildingHealse = v; }
  int maxFood() const override { return maxFood_; }
  int AddFood(int count, int type) override;
  void setActive(bool a) override { active = a; }
  void setInfinity(bool i) override { infinity = i; }
};

class PlaceholderRooms : public eng::MonoBehaviour, public IColonyRooms {
 public:
  PlaceholderRoomTuning tuning;
  LateRef<DungeonFacets> facets;

  IStartRoom* ApplayCondition(Cell& cell, IDungeonFog* fog) override;
  IStartRoom* FoodRoomOf(const Cell& cell) override;
};

class PlaceholderQueen : public eng::MonoBehaviour, public IColonyQueen {
 public:
  AntSubType kind = AntSubType::UniversalQueen;
  std::string sprite;
  CellList rooms;
  LateRef<ManagerReqest> hub;
  eng::Ref<eng::GameObject> managerObj;
  int moveChecks = 0;

  CellList& roomList() override { return rooms; }
  void SetHub(ManagerReqest* h) override { hub = h; }
  void SetManagerObject(eng::GameObject* m) override { managerObj = m; }
  void CheckMoves() override { ++moveChecks; }
};

// The queen object of a queen type.
eng::ObjectTemplate PlaceholderQueenTemplate(AntSubType kind);

class DungeonFogRecord : public eng::MonoBehaviour, public IDungeonFog {
 public:
  std::unordered_set<CellIndex, CellIndexHash> covered;  // frame tiles and cells, by index
  std::unordered_set<CellIndex, CellIndexHash> opened;

  void LowClose(eng::Vector3 position) override { covered.insert(PositionToCellIndex(position)); }
  void Open(eng::Vector3 /*position*/, CellIndex c) override { opened.insert(c); }
  bool IsOpen(CellIndex c) const { return opened.count(c) != 0; }
};

}  // namespace game
