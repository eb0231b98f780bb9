#include "standins/ServiceStandIns.h"

#include <algorithm>

namespace game {

std::vector<AntCast> LevelServicesStandIn::Casts(const AntCard& card) const {
  if (std::find(warriorKinds.begin(), warriorKinds.end(), card.antSubType) != warriorKinds.end())
    return {AntCast::Warrior};
  return {AntCast::Default};
}

}  // namespace game
