#pragma once
// Enumerations shared across the game. Their numbers are stored in save files
// and menu files, so a value never changes once written.

namespace game {

enum class BuildingType : int {
  none = 0,  // no order and no room
  workshop = 1,
  barracks = 2,
  tankBarrack = 3,
  digCell = 4,
  dripCell = 5,
  stockScales = 6,
  stockFood = 7,
  queenRoomEggs = 8,
  queenRoomFoodEggs = 9,
};

// A kind that becomes a room standing on the cell (not a dig or fill order).
constexpr bool IsRoomKind(BuildingType t) {
  return t != BuildingType::none && t != BuildingType::digCell && t != BuildingType::dripCell;
}

enum class AntSubType : int {
  Default = 0,
  Seeker = 1,
  Adventurer = 2,
  Cartographer = 3,
  Loader = 4,
  Hopper = 5,
  Attacker = 6,
  Defender = 7,
  Bodyguard = 8,
  Builder = 9,
  UniversalQueen = 10,
  QueenOfFields = 11,
  SkirmishQueen = 12,
  Tank = 13,
};

enum class AntType : int {
  NULL_ = 0,  // spelled with a trailing underscore: NULL is a macro in C++
  SCOUT = 1,
  LOADER = 2,
  DEFENDER = 3,
  ATTACKER = 4,
  WORKER = 5,
  QUEEN = 6,
};

// The build-mode brush; 7 to 9 are debug brushes.
enum class DungeonBrush : int {
  Default = 0,
  Drip = 1,
  Excavate = 2,
  Delete = 3,
  Workshop = 4,
  TankBarrack = 5,
  Barracks = 6,
  FillWarehouse = 7,
  Apply = 8,
  ApplyDig = 9,
  WarehouseScales = 10,
  WarehouseFood = 11,
  QueenRoomEggs = 12,
  QueenRoomFoodEggs = 13,
};

// Size of a hidden room inside the soil.
enum class RoomSize : int {
  Room_2x2 = 0,
  Room_2x3 = 1,
  Room_3x2 = 2,
  Room_3x3 = 3,
};

// Campaign maps use Forest to Tundra.
enum class World : int {
  Default = 0,
  Field = 1,
  Forest = 2,
  Tropics = 3,
  Semidesert = 4,
  Mountains = 5,
  Swamp = 6,
  Tundra = 7,
  Beach = 8,
  Volcano = 9,
};

enum class DifficultyLevel : int {
  Normal = 0,
  Hard = 1,
};

enum class EnumGameMode : int {
  Standard = 0,
  EndlessMode = 1,
};

}  // namespace game
