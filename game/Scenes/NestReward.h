#pragma once
// What a ruined nest gives the player: its cards drawn by the card drops
// into the inventory, its sugar, and the level saved at once outside the
// tutorial, so the reward and the ruin reach the files together.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/Common/AntCard.h"
#include "game/Common/INestServices.h"

namespace game {

class CardsDropManager;
class ManagerReqest;
class PlayerInventory;

class NestReward : public eng::MonoBehaviour, public INestReward {
 public:
  eng::Ref<ManagerReqest> hub;
  eng::Ref<PlayerInventory> inventory;
  eng::Ref<CardsDropManager> cardsDrop;

  // Cards travel through the nest as card codes (CardCode).
  int GetRandomCard() override;
  void AddItem(int card) override;
  void AddSugarCountWithSaveCurrent(int sugar) override;
  // The shop's counters are not in the level yet: nothing to hold back.
  void UpdateSugarCountBefore() override {}
  void HardSave() override;
  // The flip-card panel comes with the reward panels; nothing shows yet.
  void PrepareRewardPanel(int /*sugar*/, const std::vector<int>& /*cards*/) override {}
};

// A card as one number, kind x 4 + rarity, and back; a code of no card
// reads as the empty card.
int CardCode(const AntCard& card);
AntCard CardOfCode(int code);

}  // namespace game
