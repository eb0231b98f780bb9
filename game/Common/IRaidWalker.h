#pragma once
// A raider as the enemy mechanics walk it (`EnemyWithRaid`): where it is on
// its raid path, which of its nest's raid groups it marches with, how far it
// strays while its group gathers and whether its raids end underground. The
// raider serves it on its own object; the position check and the anthill
// patrol of a semi-boss find it there. An enemy without it never raids.
#include <vector>

#include "engine/core/Math.h"

namespace game {

class IRaidWalker {
 public:
  virtual ~IRaidWalker() = default;
  // The points the raider walks, from its nest to the anthill entrance (its
  // nest's path; a raider without a nest carries its own).
  virtual const std::vector<eng::Vector2>& RaidPoints() const = 0;
  virtual int RaidPointIdx() const = 0;
  virtual void SetRaidPointIdx(int idx) = 0;
  // The index of the nest's raid group the raider marches with; the group is
  // looked up by it, so one the nest no longer holds matches nothing.
  virtual int RaidGroupIndex() const = 0;
  // The raider has left its group (it went home on its own).
  virtual void ClearRaidGroup() = 0;
  // Half-size of the square around the nest where a gathering raider waits.
  virtual float RaidGroupRadius() const = 0;
  // False for the raiders that patrol the anthill instead of entering the grid.
  virtual bool EnterDungeonRaid() const = 0;
};

}  // namespace game
