#pragma once
// The level records the world save writes itself whose record classes are
// still to come beside the others (Manager/LevelSaveRecords.h): the hub's
// room lists, the order lists, the two index records and the slot's version
// file. Their members are the JSON keys, in file order. When the full set of
// level records arrives this file goes and its includers take
// LevelSaveRecords.h instead; the classes there are the same.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/Record.h"
#include "game/Common/AntCard.h"
#include "game/Common/CellIndex.h"
#include "game/Common/GameEnums.h"

namespace game::DB {

// The hub's room lists, stored under "ListOfBuilding".
struct ListBuildingsDB {
  std::vector<CellIndex> ListOfWarehouses;
  std::vector<CellIndex> ListOfWarehousesPriority;
  std::vector<CellIndex> ListOfWarehousesFull;
  std::vector<CellIndex> ListOfWarehousesChitin;
  std::vector<CellIndex> ListOfWarehousesChitinPriority;
  std::vector<CellIndex> ListOfWarehousesChitinFull;
  std::vector<CellIndex> ListOfQueenRoom;
  std::vector<CellIndex> ListOfQueenRoomWhithEggs;
  std::vector<CellIndex> ListOfBarracks;
  std::vector<CellIndex> ListOfBarracksEmpty;
  std::vector<CellIndex> ListOfBarracksEmptyPriorety;
  std::vector<CellIndex> ListOfTankBarrack;
  std::vector<CellIndex> ListOfTankBarrackEmpty;
  std::vector<CellIndex> ListOfTankBarrackEmptyPriorety;
  std::vector<CellIndex> ListOfWorkshop;
  std::vector<CellIndex> ListOfWorkshopDeathWorker;
  std::vector<CellIndex> ListOfWorkshopEmpty;
  std::vector<CellIndex> BuildingAll;
  CellIndex EnterIndex;
  std::vector<CellIndex> DropFoodDungeonActiv;

  ANT_RECORD(ListBuildingsDB, ListOfWarehouses, ListOfWarehousesPriority, ListOfWarehousesFull,
             ListOfWarehousesChitin, ListOfWarehousesChitinPriority, ListOfWarehousesChitinFull, ListOfQueenRoom,
             ListOfQueenRoomWhithEggs, ListOfBarracks, ListOfBarracksEmpty, ListOfBarracksEmptyPriorety,
             ListOfTankBarrack, ListOfTankBarrackEmpty, ListOfTankBarrackEmptyPriorety, ListOfWorkshop,
             ListOfWorkshopDeathWorker, ListOfWorkshopEmpty, BuildingAll, EnterIndex, DropFoodDungeonActiv)
};

// The builders' work lists and the eggs on order, stored under
// "ListTargetForAnt".
struct ListOfTargetsForAntsDB {
  std::vector<CellIndex> dripCell;
  std::vector<CellIndex> diggingCell;
  std::vector<CellIndex> ListOfDestroy;
  std::vector<CellIndex> ListOfBuild;
  std::vector<CellIndex> totalWorkshopSlots;
  std::vector<AntSubType> eggsAnt;
  AntDeck deck;

  bool Validate(std::string& err) const;

  ANT_RECORD(ListOfTargetsForAntsDB, dripCell, diggingCell, ListOfDestroy, ListOfBuild, totalWorkshopSlots, eggsAnt,
             deck)
};

// The next free food index, stored under "ManagerIndex".
struct ManagerIndexDB {
  int32_t indexFood = 0;

  ANT_RECORD(ManagerIndexDB, indexFood)
};

// The next free indices of enemies, nests, nest icons and raid groups,
// stored under "EnemyIndex".
struct IndexEnemy {
  int32_t enemyIndex = 0;
  int32_t enemyBaseIndex = 0;
  int32_t enemyBaseIconIndex = 0;
  int32_t raidGroupIndex = 0;

  ANT_RECORD(IndexEnemy, enemyIndex, enemyBaseIndex, enemyBaseIconIndex, raidGroupIndex)
};

// A slot's or the menu's "Version.json".
struct Version {
  int32_t version = 0;

  ANT_RECORD(Version, version)
};

}  // namespace game::DB
