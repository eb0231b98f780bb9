#pragma once
// What dungeon generation and the start colony need from parts of the level
// that live elsewhere: the underground fog, the rooms standing on cells, the
// queen, and the level's deck, prices, counters and statistics. Each is a
// small interface; DungeonLevel is the plain default the headless level and
// the tests use, and records what the layout asked of it.
#include <algorithm>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/Manager/CellIndex.h"
#include "game/Manager/GameEnums.h"
#include "game/Manager/ManagerReqest.h"

namespace game {

class Cell;

// The underground fog.
class IDungeonFog {
 public:
  virtual ~IDungeonFog() = default;
  // Covers the cell at a world position with a fog tile if it has none.
  virtual void LowClose(eng::Vector3 position) = 0;
  // Opens the fog around a cell.
  virtual void Open(eng::Vector3 position, CellIndex cell) = 0;
};

// A room as the start colony handles it right after creating it.
class IStartRoom {
 public:
  virtual ~IStartRoom() = default;
  virtual eng::Component* component() = 0;
  virtual void InitPiceMatrix() = 0;
  virtual void ChecStruct() = 0;
  // Puts the room into the hub's room lists its state calls for.
  virtual void CheckList() = 0;
  virtual void SetupFloorSprite() = 0;
  virtual int buildingHealseMax() const = 0;
  virtual void setBuildingHealse(int value) = 0;
  // Food capacity; 0 for rooms that hold no food.
  virtual int maxFood() const = 0;
  // Takes up to count food of a kind; returns how much it took.
  virtual int AddFood(int count, int type) = 0;
  virtual void setActive(bool active) = 0;      // queen rooms: in the queen's active group
  virtual void setInfinity(bool infinity) = 0;  // food stores: never runs empty
};

// Creates and finds the rooms standing on cells.
class IColonyRooms {
 public:
  virtual ~IColonyRooms() = default;
  // The cell's look and room from its state (`building`), as the cell's own
  // restore does after generation or a load; the room created, or null.
  virtual IStartRoom* ApplayCondition(Cell& cell, IDungeonFog* fog) = 0;
  // The cell's queen room, or else its food store; null when it has neither.
  virtual IStartRoom* FoodRoomOf(const Cell& cell) = 0;
};

// The queen component of the queen object the start colony places.
class IColonyQueen {
 public:
  virtual ~IColonyQueen() = default;
  // Her own room list (the queen-room group she lives in).
  virtual CellList& roomList() = 0;
  virtual void SetHub(ManagerReqest* hub) = 0;
  virtual void SetManagerObject(eng::GameObject* manager) = 0;
  // Re-checks her possible moves and her horizontal direction.
  virtual void CheckMoves() = 0;
};

// The rest of the level. The defaults are those of a level with no panels:
// a deck holding only its queen, free rooms, nothing drawn.
class DungeonLevel : public eng::MonoBehaviour {
 public:
  // --- the deck ---
  AntSubType queenType = AntSubType::UniversalQueen;
  std::vector<AntSubType> deck;  // ant kinds besides the queen
  virtual AntSubType GetQueenInGameDeckType() { return queenType; }
  virtual bool CheckAntInDeck(AntSubType kind) {
    return kind == queenType || std::find(deck.begin(), deck.end(), kind) != deck.end();
  }

  // --- prices and counters ---
  int priceFillIn = 10;  // soil in one cell
  virtual int PriceFillIn() { return priceFillIn; }
  virtual int GetBuldingPrice(BuildingType /*type*/) { return 0; }
  virtual void WarriorCount(int /*add*/, AntSubType /*caste*/) {}
  // The counters panel's limit of a warrior caste.
  virtual void UpdateLimit(AntSubType caste, int limit) {
    if (caste == AntSubType::Attacker) attackerLimit = limit;
    if (caste == AntSubType::Tank) tankLimit = limit;
  }
  // The colony's food and chitin capacity, redrawn on the counters.
  virtual void SetCapacity(int food, int chitin) {
    maxFood = food;
    maxChitin = chitin;
  }
  // The level statistic of food gathered.
  virtual void AddTotalFood(int amount) { totalFood += amount; }

  // --- other parts of the grid manager ---
  virtual void SetDungeonSizeToInputManager(CellIndex /*widthAndHeight*/) {}
  virtual void UpdateInfo() {}
  virtual void Cleaning() {}
  // The queen component of the level's queen object.
  virtual void SetQueenInScene(eng::Component* queen) { queenInScene = queen; }
  IColonyQueen* queen() const { return dynamic_cast<IColonyQueen*>(queenInScene.get()); }
  // A pair of spider eyes watching an underground enemy's spawn cell.
  virtual void AddDungeonEye(CellIndex /*cell*/) {}

  // What the layout left here.
  int maxFood = 0;
  int maxChitin = 0;
  int totalFood = 0;
  int attackerLimit = 0;
  int tankLimit = 0;
  eng::Ref<eng::Component> queenInScene;
};

}  // namespace game
