#pragma once
// What the revive reward reaches outside the grid: the analytics event of a
// bought revival, the level's play clock, the end panel it closes, and the
// enemies moving underground that it clears from the nest. Each is a scene
// component of a part built elsewhere, linked by the level's set-up.
#include <vector>

#include "game/Common/Link.h"

namespace game {

// The game's analytics (`Analitics`).
class IAnalitics {
 public:
  virtual ~IAnalitics() = default;
  // The in-game event "Revival" with "Sugar " and the price.
  virtual void BuyRevival(int count) = 0;
};

// The level's play clock as the fields of a date (`GameData.GetTimeAll`);
// the day field starts at 1.
struct PlayClockTime {
  int d = 1, h = 0, m = 0, s = 0;
};
class IPlayClock {
 public:
  virtual ~IPlayClock() = default;
  virtual PlayClockTime GetTimeAll() const = 0;
};

// The end panel the revive was bought on.
class IEndPanel {
 public:
  virtual ~IEndPanel() = default;
  // Clears its animation flag "Endgame".
  virtual void ClearEndgame() = 0;
};

// An enemy's current action (`Action`); the values the nest's raiders use.
enum class EnemyAction : int {
  BeforeRaid = 5,
  RaidAnthill = 6,
  DungeonMove = 7,
  AttackDungeonCell = 9,
  WaitingForThePath = 14,
};

// An enemy that can move through the tunnels (`EnemyWithUndergroundMovement`).
class IEnemyUnderground {
 public:
  virtual ~IEnemyUnderground() = default;
  virtual EnemyAction Action() const = 0;
};

// Every enemy of the scene that can move through the tunnels, listed or not.
class IUndergroundRaiders {
 public:
  virtual ~IUndergroundRaiders() = default;
  virtual std::vector<Link<IEnemyUnderground>> AllUndergroundEnemies() const = 0;
};

}  // namespace game
