/*
 * Turns the nest's card codes into cards and back and passes the rewards on to the card drops, the
 * inventory and the hub, each of which may be absent.
 */
#include "game/Scenes/NestReward.h"

#include "game/Inventory/CardsDropManager.h"
#include "game/Inventory/PlayerInventory.h"
#include "game/Manager/ManagerReqest.h"

namespace game {

int CardCode(const AntCard& card) { return static_cast<int>(card.antSubType) * 4 + static_cast<int>(card.rarity); }

AntCard CardOfCode(int code) {
  // The negative test is needed: -1 / 4 is 0 and would pass the upper bound. Code 14 gives kind 3,
  // rarity 2.
  if (code < 0 || code / 4 > kAntSubTypeLast) return {};
  return {code / 4, code % 4};
}

int NestReward::GetRandomCard() {
  CardsDropManager* drops = cardsDrop.get();
  return CardCode(drops ? drops->GetRandomCard() : AntCard{});
}

void NestReward::AddItem(int code) {
  const AntCard card = CardOfCode(code);
  if (card.antSubType == AntSubType::Default) return;
  if (PlayerInventory* inv = inventory.get()) inv->AddItem(card, true);
}

void NestReward::AddSugarCountWithSaveCurrent(int sugar) {
  if (PlayerInventory* inv = inventory.get()) inv->AddSugarCountWithSaveCurrent(sugar, true);
}

void NestReward::HardSave() {
  ManagerReqest* h = hub.get();
  if (h && !h->isTraining) h->HardSave();
}

}  // namespace game
