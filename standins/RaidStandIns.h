#pragma once
// Plain stand-ins for the raid targets and the world save's look-ups until
// the enemy bases and the big food objects exist: a target with health and
// a position on the surface, which leaves a drop when it breaks and opens
// the raid panel when tapped, and a registry of the targets by index.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/Common/IRaidTarget.h"
#include "game/Common/IWarrior.h"
#include "game/Common/SolidFoodData.h"

namespace game {

class ManagerReqest;

class RaidTargetStandIn : public eng::MonoBehaviour, public IRaidTarget {
 public:
  int health = 60;
  int index = 1;
  bool isBase = false;
  bool hardBase = false;
  SolidFoodEnum foodType = SolidFoodEnum::Chestnut;
  eng::Vector2 circleOffset;  // the target circle's centre from the position
  float circleRadius = 0.3f;
  std::vector<eng::Vector2> raidPoints;  // made once, kept like a big food object's
  eng::Ref<ManagerReqest> hub;
  eng::Ref<eng::GameObject> drop;  // left where the target broke
  int hitsTaken = 0;

  std::vector<eng::Vector2>& GetRaidPoints() override { return raidPoints; }
  bool IsDestroyed() const override { return health <= 0; }
  void SubtractHealth(int amount) override;
  eng::Vector3 GetTransformPosition() const override;
  float GetUIDamageCollider() const override { return circleRadius; }
  int GetIndex() const override { return index; }
  bool CheckIsBase() const override { return isBase; }
  bool CheckIsHardBase() const override { return hardBase; }
  // The tap that opens the raid panel while the target stands.
  void OnMouseUpAsButton() override;
  void Tap();
};

// A target on the surface at `position`, its raid road made at once, with a
// contact circle tagged "Base" that the warriors touch.
RaidTargetStandIn* PlaceRaidTargetStandIn(ManagerReqest* hub, eng::Vector2 position, int health, int index);

class RaidLookUpStandIn : public eng::MonoBehaviour, public IRaidLookUp {
 public:
  std::vector<Link<IRaidTarget>> targets;
  Link<IRaidTarget> GetRaidTargetIfIndex(int index) override;
  eng::GameObject* GetEnemyIfIndex(int /*index*/) override { return nullptr; }
  void AddRaidTarget(Link<IRaidTarget> target) override { targets.push_back(target); }
};

}  // namespace game
