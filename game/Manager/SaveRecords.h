#pragma once
// The save records of the hub, the grid manager and the grid cells. Their
// members are the JSON keys, in file order.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/Record.h"
#include "game/Common/CellIndex.h"
#include "game/Common/GameEnums.h"

namespace eng {
class Transform;
}

namespace game::DB {

// Where an object stood: the base of the records of placed objects.
struct Position {
  eng::Vector3 posBD;
  // Rotation about z. `SetPos` of an object stores its rotation quaternion's
  // z, not an angle; the cell record stores its angle in degrees.
  float rotZ = 0;

  void SetPos(const eng::Transform& placed);
  void SetPos(float x, float y, float z) { posBD = {x, y, z}; }

  ANT_RECORD(Position, posBD, rotZ)
};

// Stored under "Cell(x, y)".
struct CellDB : Position {
  eng::Vector3 pos;
  int condition = 0;
  bool connect = false;
  bool connectToDig = false;
  BuildingType prescribed = BuildingType::none;
  BuildingType building = BuildingType::none;
  bool isBuilding2x2Parent = false;
  bool destroyThis = false;
  CellIndex NumberInTheMatrix;
  int healse = 0;
  int buildingHealse = 0;
  bool isEnterCell = false;
  bool thisRoom = false;
  float distanceToEntrance = 0;
  RoomSize roomSize = RoomSize::Room_2x2;
  bool hard = false;
  int roomIndex = 0;
  bool isGiftRoom = false;  // holds whether the hidden room is an enemy room
  bool isDungenEnemySpawnPoint = false;
  bool isRoomFather = false;
  bool destoidThis = false;
  std::vector<CellIndex> indexPathToCell;
  std::vector<CellIndex> indexPathToCellReverse;
  bool isActualPath = false;

  // Kinds and enumerations; where the index lies is the grid's to check.
  bool Validate(std::string& err) const;

  ANT_RECORD_DERIVED(CellDB, Position, pos, condition, connect, connectToDig, prescribed, building,
                     isBuilding2x2Parent, destroyThis, NumberInTheMatrix, healse, buildingHealse, isEnterCell,
                     thisRoom, distanceToEntrance, roomSize, hard, roomIndex, isGiftRoom, isDungenEnemySpawnPoint,
                     isRoomFather, destoidThis, indexPathToCell, indexPathToCellReverse, isActualPath)
};

// Stored under "CellManager".
struct CellManagerDB {
  bool firstAnt = false;
  int ShopSlotCellCounter = 0;
  CellIndex matrixEntryNumber1;
  CellIndex matrixEntryNumber2;
  CellIndex enterNom;
  eng::Vector2 enterPos;
  std::vector<CellIndex> QueenRoomList;
  int koffUpdate = 0;
  int koffFill = 0;
  int koffRemove = 0;
  int koffBuild = 0;
  int koffDig = 0;
  int koffAntsProduction = 0;
  CellIndex widthAndHeight;
  float lastpointkofWorker_ = 0;
  float lastpointkofLoader_ = 0;
  int warriorCount_ = 0;
  int tankCount_ = 0;
  int maxFood = 0;
  int food = 0;
  int maxChitin = 0;
  int chitin = 0;
  bool MotherlyCare = false;
  bool NewBie = false;
  int valuableDrop = 0;

  // The grid size, the entrance and entry cells and every queen-room cell
  // must lie in a grid the game can hold.
  bool Validate(std::string& err) const;

  ANT_RECORD(CellManagerDB, firstAnt, ShopSlotCellCounter, matrixEntryNumber1, matrixEntryNumber2, enterNom,
             enterPos, QueenRoomList, koffUpdate, koffFill, koffRemove, koffBuild, koffDig, koffAntsProduction,
             widthAndHeight, lastpointkofWorker_, lastpointkofLoader_, warriorCount_, tankCount_, maxFood, food,
             maxChitin, chitin, MotherlyCare, NewBie, valuableDrop)
};

// Stored under "ManagerReqestDB".
struct ManagerReqestDB {
  int defenderCount = 0;
  int bodyguardCount = 0;
  int defenderPatrolingCounter = 0;

  ANT_RECORD(ManagerReqestDB, defenderCount, bodyguardCount, defenderPatrolingCounter)
};

// The largest grid side a save may ask for; generated maps stay far below.
inline constexpr int kMaxGridSide = 1024;

}  // namespace game::DB
