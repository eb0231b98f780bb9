#pragma once
// The surface world as the hub reaches it: the food way-point system, the
// grass, the big-food kinds, the food objects the queen of fields makes
// richer, and the raid panel.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/Common/EnemyKinds.h"
#include "game/Common/IRaidTarget.h"
#include "game/Common/SolidFoodData.h"

namespace game {

// An area kept free of grass.
struct ExcludePoint {
  eng::Vector3 position;
  float hardRadius = 0;  // no grass inside
  float softRadius = 0;  // thinning grass up to here
};

class IFoodPointSystem {
 public:
  virtual ~IFoodPointSystem() = default;
  virtual void AddBuildingPosition(eng::Vector2 position, float radius) = 0;
  // A new level's first food, from the world generators.
  virtual void Generate() = 0;
  // Appends the way home from myPos (its own position first, the nest
  // entrance last) to the list; never clears it.
  virtual void CheckWay(std::vector<eng::Vector3>& path, eng::Vector2 myPos) const = 0;
  // A food placed at pos is gone: its spot is free again.
  virtual void DestroyFood(eng::GameObject* ob, eng::Vector3 pos) = 0;
};

class IPlantsGenerator {
 public:
  virtual ~IPlantsGenerator() = default;
  virtual void RemoveGrass() = 0;
};

// The graphics quality the settings hold (0 low .. 3 ultra), which sets how
// dense the grass grows.
class IGraphicsQuality {
 public:
  virtual ~IGraphicsQuality() = default;
  virtual int GraphicsQuality() const = 0;
};

// The player's sugar (`PlayerInventory.AddSugarCountWithSaveCurrent`): added
// and written at once.
class ISugarWallet {
 public:
  virtual ~ISugarWallet() = default;
  virtual void AddSugarCountWithSaveCurrent(int sugar) = 0;
};

// A surface food object the queen of fields' buff applies to.
class IQueenOfFieldsFood {
 public:
  virtual ~IQueenOfFieldsFood() = default;
  virtual void ApplyQuuenOfFields(float factor) = 0;
};

// The player's raid panel (`AntRaidManager`).
class IAntRaidManager {
 public:
  virtual ~IAntRaidManager() = default;
  virtual void InitRaidTabs() = 0;
  // A tap on an opened target opens the raid panel for it.
  virtual void InitRaidOnBase(IRaidTarget* /*target*/, BaseTypes /*type*/) {}
  virtual void InitRaidOnSolidFood(IRaidTarget* /*target*/, SolidFoodEnum /*type*/) {}
  // A warrior of raid `index` died or was taken out of it.
  virtual void RemoveAnt(int /*index*/, eng::GameObject* /*ant*/) {}
  // A warrior of raid `index` came home from it.
  virtual void ReidFinished(int /*index*/, eng::GameObject* /*ant*/) {}
  // A loaded warrior rejoins the entry of raid `index`.
  virtual void AddAntInRaidIfLoadGame(int /*index*/, eng::GameObject* /*ant*/) {}
};

}  // namespace game
