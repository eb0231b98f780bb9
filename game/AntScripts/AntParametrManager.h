#pragma once
// The numbers an ant lives by, from its deck card: the card and its workshop
// level come from the level's workshop, every stat through the card stat
// rule, and then the perks in the three big slots adjust them by caste. The
// castes ask when an ant starts or is loaded; UpdateAnt re-applies every
// living ant after an upgrade, a perk change or a card's new rarity.
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/Common/AntCard.h"
#include "game/Common/IAntServices.h"
#include "game/Common/IDeckServices.h"

namespace game {

class ManagerReqest;

// The health a re-applied ant keeps: its share of the old full health of
// the new one, ceiling((float)h / (float)f * (float)full) in single
// precision; an ant with no full health yet takes the new full value.
int ReappliedHealth(int health, int fullHp, int newFullHp);

class AntParametrManager : public eng::MonoBehaviour, public IAntStats, public IAntParametrManager {
 public:
  eng::Ref<ManagerReqest> hub;  // its workshop, perk slots, limits and ants

  // A manager on go, bound as the hub's ant stats and parameter manager.
  static AntParametrManager& AddTo(eng::GameObject& go, ManagerReqest& hub);

  // The kind's deck card and workshop level; a Common card at level 0 when
  // the workshop has no panel for it.
  std::pair<AntCard, int> CardOf(AntSubType kind) const;
  int Stat(AntSubType kind, AntSkills skill) const;

  BuilderStats PerkBuilder() const override;
  ForagerStats PerkLoader(AntSubType kind) const override;
  ForagerStats PerkSkout(AntSubType kind) const override;
  WarriorStats PerkWarrior(AntSubType kind) const override;
  // Also sets the colony's limit of the kind and tells the counters.
  DefenderStats PerkDefender(AntSubType kind) const override;

  // Every living ant of every kind, whatever the kind asked.
  void UpdateAnt(AntSubType kind) override;

 private:
  // By the ant's class; an ant of no card caste stays as it is.
  static void ReapplyTo(eng::Component* ant);
  bool InSlot(PerkEnum perk) const;
  void DecisiveBlow(int& critChance) const;
};

}  // namespace game
