#pragma once
// The workshop's cards as the ant stats read them: the level's workshop
// (`Improvement.GetCardIfSybType`) offers this beside its own seam.
#include "game/Common/AntCard.h"

namespace game {

class IWorkshopCards {
 public:
  virtual ~IWorkshopCards() = default;
  // The workshop's card of the kind and its level (from 0); false when the
  // workshop has no panel for it.
  virtual bool GetCardIfSybType(AntSubType kind, AntCard& card, int& level) const = 0;
};

}  // namespace game
