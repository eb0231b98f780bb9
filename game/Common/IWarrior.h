#pragma once
// The warriors as the level's other parts reach them: the barracks groups
// set their raid flag and swap them between rooms; the sight circles report
// the enemies they see; the fights read their damage. Served by the warrior
// caste component on every attacker and tank.
#include "engine/core/GameObject.h"
#include "game/Common/CellIndex.h"
#include "game/Common/IRaidTarget.h"
#include "game/Common/Link.h"

namespace game {

class Cell;

class IWarrior {
 public:
  virtual ~IWarrior() = default;
  // The booked barracks place takes part in raids.
  virtual bool Raid() const = 0;
  virtual void SetRaid(bool raid) = 0;
  // Books the barracks place of the cell (none: the booking is cleared).
  virtual void SetCell(Cell* cell) = 0;
  // Frees the booked place.
  virtual void RemoveCell() = 0;
  // A route to the cell, walked towards a barracks place (movemenToGoal);
  // false, with the route left as it was, when there is none.
  virtual bool CheckWayForOneCell(CellIndex cell) = 0;
  // Finds and books a barracks place of its kind, or leaves the nest.
  virtual void CheckShortWay() = 0;
  // An enemy came into or left the ant's sight.
  virtual void EnemyEnter(eng::GameObject* enemy) = 0;
  virtual void EnemyExit(eng::GameObject* enemy) = 0;
};

// An enemy's fighting component as a warrior sees it.
class IEnemyFighting {
 public:
  virtual ~IEnemyFighting() = default;
  virtual int Health() const = 0;
  // A free place for one more attacker.
  virtual bool CheckAvailablePlaces() const = 0;
  // The enemy's number in the save's index scheme; -1 without one.
  virtual int EnemyIndex() const = 0;
  virtual CellIndex EnemyCell() const = 0;
};

// A warrior's fighting component as the raid reads it: its hit and the
// attack it plays on the raid target.
class IWarriorFighting {
 public:
  virtual ~IWarriorFighting() = default;
  virtual int CasualDamage() const = 0;
  virtual void SetAttack() = 0;
};

// The world save's look-ups by saved index: raid targets and enemies.
class IRaidLookUp {
 public:
  virtual ~IRaidLookUp() = default;
  // None when no target has the index.
  virtual Link<IRaidTarget> GetRaidTargetIfIndex(int index) = 0;
  virtual eng::GameObject* GetEnemyIfIndex(int index) = 0;
  // A raid target the load re-created, for the look-ups after it.
  virtual void AddRaidTarget(Link<IRaidTarget> /*target*/) {}
};

}  // namespace game
