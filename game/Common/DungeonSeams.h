#pragma once
// What dungeon generation and the start colony need from parts of the level
// that are built elsewhere and not all there yet: the underground fog's
// covering of new cells, the queen's own room group, and the level statistic
// of the food it started with. Each is a small interface with a plain
// stand-in outside the game (standins/).
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/Common/IUndergroundFog.h"
#include "game/Common/CellIndex.h"
#include "game/Common/GridLinks.h"

namespace game {

// The underground fog as the generator uses it: besides opening around a
// cell, it covers every new cell and frame tile.
class IDungeonFog : public IUndergroundFog {
 public:
  // Covers the cell at a world position with a fog tile if it has none.
  virtual void LowClose(eng::Vector3 position) = 0;
};

// The queen's side of her queen-room group.
class IQueenRooms {
 public:
  virtual ~IQueenRooms() = default;
  // Her own room list: the group she lives in.
  virtual CellList& roomList() = 0;
  // The object that placed her (the generator's).
  virtual void SetManagerObject(eng::GameObject* manager) = 0;
  // Re-checks her possible moves and her horizontal direction.
  virtual void CheckMoves() = 0;
};

// A queen room's place in the queen's active group.
class IQueenRoomActive {
 public:
  virtual ~IQueenRoomActive() = default;
  virtual void SetActive(bool active) = 0;
};

// The level statistic of the food gathered, which the start food opens.
class IFoodStatistic {
 public:
  virtual ~IFoodStatistic() = default;
  virtual void AddTotalFood(int amount) = 0;
  // Food and chitin given to the colony (the revive, a reward offer).
  virtual void AddFoodGift(int /*amount*/) {}
  virtual void AddChitinGift(int /*amount*/) {}
};

}  // namespace game
