#include "standins/ServiceStandIns.h"

#include <algorithm>

namespace game {

CardPanelStandIn& ShopQueueStandIn::AddCardPanel(AntSubType kind) {
  cards.push_back(std::make_unique<CardPanelStandIn>(kind));
  return *cards.back();
}

std::vector<ICardPanel*> ShopQueueStandIn::Cards() {
  std::vector<ICardPanel*> out;
  for (auto& c : cards) out.push_back(c.get());
  return out;
}

void ShopQueueStandIn::AddOrder(AntSubType kind, int price) {
  queue.push_back({kind, std::max(price, 0)});
  foodRequested += std::max(price, 0);
  Ordered(kind);
  if (IManagerQueen* q = QueenManager()) q->CheckReqest();
}

void ShopQueueStandIn::SendFoodToShop(int food) {
  paidIn += food;
  IManagerQueen* q = QueenManager();
  while (!queue.empty() && paidIn >= queue.front().price) {
    paidIn -= queue.front().price;
    const AntSubType kind = queue.front().kind;
    queue.erase(queue.begin());
    if (q) q->CreateNewAnt(kind);
  }
  if (queue.empty()) {
    paidIn = 0;
    foodRequested = 0;
  }
  if (q) q->CheckReqest();
}

void ShopQueueStandIn::SetBlocked(bool b) { blocked = b; }

void ShopQueueStandIn::BuyAnt(int col, AntSubType kind) {
  purchases.push_back({col, kind, eggsGeneratorbool});
  if (eggsGeneratorbool) return;
  for (int i = 0; i < col; ++i) buyAntDunge(kind);
}

void ShopQueueStandIn::OpenSlots() { openedSlotsCount = std::min(openedSlotsCount + 1, slotCount); }

void ShopQueueStandIn::CloseSlots() { openedSlotsCount = std::max(openedSlotsCount - 1, 0); }

std::vector<AntCast> LevelServicesStandIn::Casts(const AntCard& card) const {
  if (std::find(warriorKinds.begin(), warriorKinds.end(), card.antSubType) != warriorKinds.end())
    return {AntCast::Warrior};
  return {AntCast::Default};
}

}  // namespace game
