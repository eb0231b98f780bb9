/*
 * Card questions are answered from the hub's deck and from the list of warrior kinds.
 */
#include "standins/ServiceStandIns.h"

#include "game/Manager/ManagerReqest.h"

#include <algorithm>

namespace game {

bool LevelServicesStandIn::GetCardIfSybType(AntSubType kind, AntCard& card, int& level) const {
  const ManagerReqest* h = hub.get();
  if (!h) return false;
  // The first card of the kind wins; on false, `card` and `level` are left untouched.
  for (const AntCard& c : h->deck.cards)
    if (c.antSubType == kind) {
      card = c;
      level = 0;
      return true;
    }
  return false;
}

std::vector<AntCast> LevelServicesStandIn::Casts(const AntCard& card) const {
  if (std::find(warriorKinds.begin(), warriorKinds.end(), card.antSubType) != warriorKinds.end())
    return {AntCast::Warrior};
  return {AntCast::Default};
}

}  // namespace game
