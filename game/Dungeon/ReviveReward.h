#pragma once
// The revive bought on the end panel: the raiders leave the nest, a starter
// set of ants is placed at once, the stores are filled, a dead queen comes
// back and the game runs on. The reward grows with the time played. A
// component beside the grid manager; the end panel pays and calls RewardAt.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/Common/GameEnums.h"
#include "game/Common/IReviveServices.h"
#include "game/Common/Link.h"

namespace game {

struct AntDeck;
class CellManager;
class DungeonGenerator;

// What one revive gives, by the time played and the deck.
struct ReviveGrant {
  int tier = 1;
  int builders = 0;
  int perForager = 0;                 // ants of each collected kind
  std::vector<AntSubType> foragers;   // the deck's carrier and scout kinds, in deck order
  int food = 0;
};

// Tier 1 up to 19 minutes of play, tier 2 up to 39, tier 3 beyond, counted
// over the whole clock: (d - 1) x 1440 + h x 60 + m. Food grants, with M the
// food capacity and products in single precision rounded half to even:
// tier 1 0.4 M below 100, else 100; tier 2 tier2Fraction x M, at most 150 and
// never below tier 1's; tier 3 0.3 M below 200, else 200.
ReviveGrant ReviveGrantFor(PlayClockTime clock, const AntDeck& deck, int maxFood, float tier2Fraction);

class ReviveReward : public eng::MonoBehaviour {
 public:
  eng::Ref<CellManager> cellManager;
  eng::Ref<DungeonGenerator> generator;  // its queen template brings a dead queen back
  Link<IAnalitics> analitics;
  Link<IPlayClock> playClock;
  Link<IEndPanel> endPanel;
  Link<IUndergroundRaiders> raiders;
  float tier2FoodFraction = 0.4f;

  // The revive, the price already paid.
  void RewardAt(int price);
  // Destroys every underground enemy raiding the nest (before the raid, in
  // it, moving or attacking a cell); the others stay.
  void RemoveAllEnemyInRaid();

 private:
  void GrantFood(int units);
  void ReviveQueen();
};

}  // namespace game
