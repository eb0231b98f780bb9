#pragma once
// A plain stand-in for the surface's neighbour not built yet: the player's
// sugar, until the inventory exists.
#include "engine/core/Behaviour.h"
#include "game/Common/ISurfaceServices.h"

namespace game {

// The player's sugar until the inventory exists: a running total.
class SugarWalletStandIn : public eng::MonoBehaviour, public ISugarWallet {
 public:
  int sugar = 0;
  void AddSugarCountWithSaveCurrent(int amount) override { sugar += amount; }
};

}  // namespace game
