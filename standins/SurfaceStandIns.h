#pragma once
// Plain stand-ins for the surface's neighbours not built yet: a food
// generator that places the authored start food (until the world generators
// and spawners exist), the player's sugar, and a surface fog that is open
// everywhere.
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/Common/ISurfaceFog.h"
#include "game/Common/ISurfaceServices.h"
#include "game/Common/SurfaceSeams.h"
#include "game/Surface/SurfaceTuning.h"

namespace game {

class FoodPointSystem;
class ManagerReqest;

class FoodGeneratorStandIn : public eng::MonoBehaviour, public IFoodGenerator {
 public:
  eng::Ref<FoodPointSystem> points;
  eng::Ref<ManagerReqest> hub;
  std::vector<PlacedFood> placed;  // the surface tuning's start food

  void Generate(std::vector<eng::Vector3>& foodPos) override;
};

// The player's sugar until the inventory exists: a running total.
class SugarWalletStandIn : public eng::MonoBehaviour, public ISugarWallet {
 public:
  int sugar = 0;
  void AddSugarCountWithSaveCurrent(int amount) override { sugar += amount; }
};

// No fog yet: the whole surface lies open, so raids show at once.
class SurfaceFogStandIn : public eng::MonoBehaviour, public ISurfaceFog {
 public:
  bool IsOpenAt(eng::Vector2) const override { return true; }
};

}  // namespace game
