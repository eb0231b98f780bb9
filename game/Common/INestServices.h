#pragma once
// What an enemy nest reaches outside itself before those parts exist: its
// raiders' drafting (`EnemyWithRaid`), the ruin's reward (cards, sugar, the
// shop's shown count, the hard save and the reward panel), and discovery
// (the fog around the nest and the player's unlocked kinds). The level's
// set-up binds the level-wide ones into the hub's services; a raider serves
// its seam on its own object.
#include <vector>

#include "engine/core/Math.h"
#include "game/Common/EnemyKinds.h"

namespace game {

// A nest's raider as the nest drafts it (`EnemyWithRaid`).
class IEnemyRaider {
 public:
  virtual ~IEnemyRaider() = default;
  virtual bool canRaid() const = 0;
  virtual bool IsRaiding() const = 0;
  virtual bool IsSemiBoss() const = 0;
  virtual int RaiderIndex() const = 0;
  // State BeforeRaid, the nest's population and the gathering point.
  virtual void GroupBeforeRaid() = 0;
  virtual void ShowEnemy(bool underRaid) = 0;
  virtual void SetIgnoreFighting() = 0;
  virtual void SetRaidGroup(int raidGroupIndex) = 0;
  // The group's countdown ran out: off towards the target with the raider's
  // noise (state RaidAnthill, kills 0, patrolling when it stays above ground).
  virtual void SendOnRaid(eng::Vector2 target) = 0;
};

// The ruined nest's reward (`CardsDropManager`, `PlayerInventory`,
// `DonateShopManager`, `ManagerReqest.HardSave`, `RewardPanel`).
class INestReward {
 public:
  virtual ~INestReward() = default;
  virtual int GetRandomCard() = 0;
  virtual void AddItem(int card) = 0;
  virtual void AddSugarCountWithSaveCurrent(int sugar) = 0;
  virtual void UpdateSugarCountBefore() = 0;
  virtual void HardSave() = 0;
  virtual void PrepareRewardPanel(int sugar, const std::vector<int>& cards) = 0;
};

// A nest's discovery (`WarFogManager.OpenFogOutBase`, `Save.UnlockBase` /
// `UnlockEnemy`). Each may throw; the nest logs the failing step.
class INestDiscovery {
 public:
  virtual ~INestDiscovery() = default;
  virtual void OpenFogOutBase(eng::Vector2 centre, float radius) = 0;
  virtual void UnlockBase(BaseTypes kind) = 0;
  virtual void UnlockEnemy(EnemyType kind) = 0;
};

// A piece thrown out of a nest, flying to its landing point by itself (the
// surface food's `IFoodDrop` part of a piece).
class IFoodDropPiece {
 public:
  virtual ~IFoodDropPiece() = default;
  virtual void SetDropPosition(eng::Vector2 landing) = 0;
  virtual void SetSpeed(float speed) = 0;
};

}  // namespace game
