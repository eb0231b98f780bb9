#pragma once
// The authored map data a level's underground is generated from: per map the
// entrance rules and, per difficulty, the picture pairs and the alternative
// sets of hidden rooms. Pictures are named by file in the records and read
// when the catalogue loads.
#include <memory>
#include <string>
#include <vector>

#include "engine/json/Record.h"
#include "game/Dungeon/MapPicture.h"
#include "game/Common/GameEnums.h"

namespace game {

struct Room {
  RoomSize size = RoomSize::Room_2x2;
  std::string roomObjects;  // name of the room's template
  ANT_RECORD(Room, size, roomObjects)
};

struct RoomList {
  int roomCount = 0;        // how many rooms of the set to place
  std::vector<Room> rooms;  // tried in order
  ANT_RECORD(RoomList, roomCount, rooms)
};

struct MapDataBitMask {
  std::string mapStone;               // file of the stone picture
  std::vector<std::string> mapSolid;  // files of the solid pictures
  ANT_RECORD(MapDataBitMask, mapStone, mapSolid)

  // The pictures themselves, read with the catalogue.
  std::shared_ptr<const MapPicture> stone;
  std::vector<std::shared_ptr<const MapPicture>> solids;
};

struct DifficaltyData {
  std::vector<MapDataBitMask> maps;
  std::vector<RoomList> roomOption;       // alternative gift-room sets
  std::vector<RoomList> roomEnemyOption;  // alternative enemy-room sets
  ANT_RECORD(DifficaltyData, maps, roomOption, roomEnemyOption)
};

struct MapData {
  std::string name;
  // Sides of the picture that may not hold the entrance.
  bool deleteEnterTop = false;
  bool deleteEnterLeft = false;
  bool deleteEnterRight = false;
  // The entrance row: two below the top, or near the middle.
  bool enterUp = false;
  bool enterMiddle = false;
  DifficaltyData mapsNormal;
  DifficaltyData mapsHard;
  ANT_RECORD(MapData, name, deleteEnterTop, deleteEnterLeft, deleteEnterRight, enterUp, enterMiddle, mapsNormal,
             mapsHard)

  const DifficaltyData* ForDifficulty(DifficultyLevel d) const {
    if (d == DifficultyLevel::Normal) return &mapsNormal;
    if (d == DifficultyLevel::Hard) return &mapsHard;
    return nullptr;
  }
};

// Sides of the picture the entrance can stand on, by their codes.
enum class EnterSide : int { right = 0, left = 1, top = 2 };

// The allowed sides in the order the entrance draw lists them.
std::vector<EnterSide> AllowedSides(const MapData& data);

}  // namespace game
