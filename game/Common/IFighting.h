#pragma once
// The melee contract shared by every ant and every enemy: the attack
// patterns, the effects of a critical hit, how an ant counts against an
// enemy's melee places, and the operations through which two fighters
// address each other. The fighters themselves live in game/FightSystem.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/json/Record.h"

namespace game {

// Stored as integers in templates and tuning files: never renumber.
enum class AttackType : int32_t { Directed = 0, DoubleDirected = 1, Splash = 2, DirectedSplash = 3 };
inline constexpr int32_t kAttackTypeLast = 3;

enum class AbilityType : int32_t { AddDamage = 0, Stanlock = 1 };
inline constexpr int32_t kAbilityTypeLast = 1;

// How an ant counts against an enemy's melee places: ordinary ants take a
// place, warriors may push an ordinary ant out, the queen is always let in.
enum class AntFightingType : int32_t { Normal = 0, Fighting = 1, Queen = 2 };
inline constexpr int32_t kAntFightingTypeLast = 2;

// One effect of a critical hit, applied in the order authored.
struct FightingAbility {
  AbilityType ability = AbilityType::AddDamage;
  int32_t value = 0;  // extra damage points, or stun seconds
  ANT_RECORD(FightingAbility, ability, value)
};

class IFighting {
 public:
  virtual ~IFighting() = default;
  // The fighter component's own object.
  virtual eng::GameObject* FighterObject() const = 0;
  // Takes a hit; true when it killed the fighter (once: a fighter already
  // at 0 or below takes nothing and answers false).
  virtual bool Damage(int damage, eng::Color color, bool crit) = 0;
  virtual void StartFighting() = 0;
  virtual void StopFighting() = 0;
  // The last event of the death animation: the unit goes.
  virtual void AnimationDeath() = 0;
  virtual void RemoveFromList(IFighting* obj) = 0;
  virtual void AddToList(IFighting* obj) = 0;
  virtual bool CheckAvailablePlaces() const = 0;
  virtual void SetStanlock(float time) = 0;
};

}  // namespace game
