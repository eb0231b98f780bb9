#pragma once
// The surface's neighbours that are not built yet, as the surface reaches
// them: the world generators that place a new level's first food, the
// weather, the fog tiles a forager's sight opens, and the warriors and
// defenders a sight reports enemies to.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace game {

// A world-generation food generator on the way-point system's object: places
// its food and records each spot it fills in foodPos.
class IFoodGenerator {
 public:
  virtual ~IFoodGenerator() = default;
  virtual void Generate(std::vector<eng::Vector3>& foodPos) = 0;
};

// The weather (`Rain`).
class IRain {
 public:
  virtual ~IRain() = default;
  virtual void Init() = 0;
  virtual bool rain() const = 0;
  // The factor the spawners apply to their food while it rains.
  virtual float eatSpawnKoff() const = 0;
};

// A tile of the surface fog a sight circle reaches (`FogScript`).
class IFogTile {
 public:
  virtual ~IFogTile() = default;
  virtual void Open() = 0;
};

// Whoever a sight circle reports enemies to besides the scouts: a warrior's
// caste, a tank, a defender, a newer ant's branch table.
class ISightOwner {
 public:
  virtual ~ISightOwner() = default;
  virtual void EnemyEnter(eng::GameObject* enemy) = 0;
  virtual void EnemyExit(eng::GameObject* enemy) = 0;
  // A fog tile came into sight: counts it, and turns home at the limit
  // unless it follows a raid.
  virtual void FogSeen() = 0;
};

}  // namespace game

namespace game {

// A piece that flies from where it was dropped to its spot (food or chitin);
// the enemy drops set both before the piece's first frame.
class IFoodDrop {
 public:
  virtual ~IFoodDrop() = default;
  virtual void SetSpeed(float val) = 0;
  virtual void AddToList() = 0;
  virtual void RemoveOutList() = 0;
  virtual void SetDropPosition(eng::Vector2 position) = 0;
};

}  // namespace game
