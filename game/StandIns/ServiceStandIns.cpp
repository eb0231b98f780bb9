/*
 * Test doubles for the shop queue, the panels and the level services. Calls that would change the
 * real interface are written as one text entry, with their arguments, to the end of `calls`, so
 * the list shows what was asked for and in what order. The queue also holds real state: the card
 * panels it owns, the blocked flag and the number of open slots.
 */
#include "game/StandIns/ServiceStandIns.h"

#include <algorithm>

#include "game/Common/AntEnums.h"

namespace game {

namespace {
std::string Named(const char* op, AntSubType kind) { return std::string(op) + " " + ToString(kind); }
}  // namespace

// The queue owns the panel through a unique_ptr, so the returned reference stays valid when
// `cards` grows and reallocates.
CardPanelStandIn& ShopQueueStandIn::AddCardPanel(AntSubType kind) {
  cards.push_back(std::make_unique<CardPanelStandIn>(kind));
  return *cards.back();
}

void ShopQueueStandIn::AddCard(const AntCard& card) { calls.push_back(Named("AddCard", card.antSubType)); }

void ShopQueueStandIn::AddRarety(const AntCard& card) { calls.push_back(Named("AddRarety", card.antSubType)); }

void ShopQueueStandIn::UpdateHatchingSpeed(const AntCard* queenCard) {
  // A null queen card is a valid argument and is recorded with the word "deck" in place of an ant
  // kind.
  calls.push_back(queenCard ? Named("UpdateHatchingSpeed", queenCard->antSubType) : "UpdateHatchingSpeed deck");
}

void ShopQueueStandIn::UpdateQueenDiscount(const AntCard* queenCard) {
  calls.push_back(queenCard ? Named("UpdateQueenDiscount", queenCard->antSubType) : "UpdateQueenDiscount deck");
}

// Builds a new list of borrowed pointers in the order the panels were added; they live no longer
// than `cards` does.
std::vector<ICardPanel*> ShopQueueStandIn::Cards() {
  std::vector<ICardPanel*> out;
  for (auto& c : cards) out.push_back(c.get());
  return out;
}

void ShopQueueStandIn::SetBlocked(bool b) { blocked = b; }

// Stops at slotCount: with 3 slots and 3 open, another call leaves 3.
void ShopQueueStandIn::OpenSlots() { openedSlotsCount = std::min(openedSlotsCount + 1, slotCount); }

void ShopQueueStandIn::CloseSlots() { openedSlotsCount = std::max(openedSlotsCount - 1, 0); }

void ShopQueueStandIn::BuyAntStart(int count, AntSubType kind) {
  calls.push_back("BuyAntStart " + std::to_string(count) + " " + ToString(kind));
}

void ShopQueueStandIn::buyAntDunge(AntSubType kind) { calls.push_back(Named("buyAntDunge", kind)); }

void PanelsStandIn::AddLines(const AntCard& card) { calls.push_back(Named("AddLines", card.antSubType)); }

void PanelsStandIn::AdjustZoomBySize(CellIndex size) {
  calls.push_back("AdjustZoomBySize " + std::to_string(size.x) + " " + std::to_string(size.y));
}

void LevelServicesStandIn::AddCard(const AntCard& card, int index) {
  // The "Improvement." prefix tells this entry from the "AddCard" text the shop queue writes.
  calls.push_back(Named("Improvement.AddCard", card.antSubType) + " " + std::to_string(index));
}

void LevelServicesStandIn::AddRarety(const AntCard& card) {
  calls.push_back(Named("Improvement.AddRarety", card.antSubType));
}

void LevelServicesStandIn::UpdateAnt(AntSubType kind) { calls.push_back(Named("UpdateAnt", kind)); }

// The answer holds exactly one cast: Warrior for a kind listed in warriorKinds, Default for the
// rest.
std::vector<AntCast> LevelServicesStandIn::Casts(const AntCard& card) const {
  if (std::find(warriorKinds.begin(), warriorKinds.end(), card.antSubType) != warriorKinds.end())
    return {AntCast::Warrior};
  return {AntCast::Default};
}

void LevelServicesStandIn::AddBuildingPosition(eng::Vector2 position, float radius) {
  // std::to_string writes floats with six decimals, so a radius of 1.5 is recorded as "1.500000".
  calls.push_back("AddBuildingPosition " + std::to_string(position.x) + " " + std::to_string(position.y) + " " +
                  std::to_string(radius));
}

}  // namespace game
