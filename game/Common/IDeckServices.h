#pragma once
// Cards, upgrades and perks as the hub and the cells reach them: the
// workshop upgrade, the ant stats, the cards' static data and the perk
// progress the builders earn.
#include <vector>

#include "game/Common/AntCard.h"
#include "game/Common/AntEnums.h"
#include "game/Common/GridLinks.h"

namespace game {

// The running workshop upgrade (`Improvement`).
class IImprovement {
 public:
  virtual ~IImprovement() = default;
  virtual void AddCard(const AntCard& card, int index) = 0;
  virtual void AddRarety(const AntCard& card) = 0;
  virtual void SetBlocked(bool blocked) = 0;
};

// Ant stats from the deck's cards (`AntParametrManager`).
class IAntParametrManager {
 public:
  virtual ~IAntParametrManager() = default;
  virtual void UpdateAnt(AntSubType kind) = 0;
};

// The cards' static data (`CardData`).
class ICardCatalogue {
 public:
  virtual ~ICardCatalogue() = default;
  // The castes the card's ant kind belongs to.
  virtual std::vector<AntCast> Casts(const AntCard& card) const = 0;
};


}  // namespace game
