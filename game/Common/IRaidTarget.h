#pragma once
// Something the player's warriors can raid: an enemy base or a big food
// object. The raid panel opens for it, the raid road leads to it and the
// warriors hit it until it reports itself destroyed.
#include <vector>

#include "engine/core/Math.h"
#include "game/Common/EnemyKinds.h"

namespace game {

class IRaidTarget {
 public:
  virtual ~IRaidTarget() = default;
  // The route from the nest, nest and target left out. A big food object
  // hands out its own stored list (the raid start trims it for good); an
  // enemy base makes a fresh one on every call.
  virtual std::vector<eng::Vector2>& GetRaidPoints() = 0;
  virtual bool IsDestroyed() const = 0;
  virtual void SubtractHealth(int amount) = 0;
  // The aim point: the position plus the target circle's offset, z 0.
  virtual eng::Vector3 GetTransformPosition() const = 0;
  // The radius of the target circle the hit numbers float within.
  virtual float GetUIDamageCollider() const = 0;
  // The target's number in the save's index scheme (1 and up).
  virtual int GetIndex() const = 0;
  virtual bool CheckIsBase() const = 0;
  virtual bool CheckIsHardBase() const = 0;
};

}  // namespace game
