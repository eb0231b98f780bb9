#pragma once
// What the fighters and the enemies reach outside the melee model before
// those parts exist: the pooled stun effects and coloured damage numbers, an
// enemy's health bar, its nest, the level's enemy lists and statistics, the
// queen's healing delay and a warrior's raid. Each is a scene component
// implementing one of these; the level's set-up binds the level-wide ones
// into the hub's services (LevelServices.h), the others sit on the unit or
// its nest. With none bound the fighters go on without them.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/Common/EnemyKinds.h"
#include "game/Common/GameEnums.h"
#include "game/Common/IAntServices.h"
#include "game/Common/Link.h"

namespace eng {
class SpriteRenderer;
}

namespace game {

// The pooled stun effect over a unit (`EffectsGUI`).
class IEffectsGUI {
 public:
  virtual ~IEffectsGUI() = default;
  virtual eng::GameObject* EffectObject() const = 0;
  // A stun begins.
  virtual void Appear() = 0;
  // A stun comes back from a save.
  virtual void Load() = 0;
  // Follows the horizontal flip of an enemy's body sprite.
  virtual void SetSpriteRenderer(eng::SpriteRenderer* sprite, eng::Transform* effectList) = 0;
};

// The fighters' part of the floating numbers and effect pool (`Pool`).
class IFightEffects {
 public:
  virtual ~IFightEffects() = default;
  // A damage number in the attacker's colour, jittered sideways.
  virtual void AddNumber(eng::Vector3 position, int damage, eng::Color color, IconType icon) = 0;
  // The same over the upper half of a disc of the radius (big units).
  virtual void AddNumber(eng::Vector3 position, int damage, eng::Color color, UIType kind, float radius,
                         IconType icon, bool isPositive) = 0;
  // A stun effect parented under effectParent at its origin.
  virtual Link<IEffectsGUI> GetEffect(eng::Transform* effectParent) = 0;
  virtual void DeactivateEffect(IEffectsGUI* effect) = 0;
};

// An enemy's health bar (`HealseBar`).
class IHealseBar {
 public:
  virtual ~IHealseBar() = default;
  virtual void Init(int maxHealth, int health, bool isHard) = 0;
  virtual void SetDamage(int damage) = 0;
  virtual void Regeneration(int health) = 0;
  virtual void OffSliderRender() = 0;
};

// An enemy's home nest as its enemies reach it (`EnemyBase`).
class IEnemyNest {
 public:
  virtual ~IEnemyNest() = default;
  virtual int Index() const = 0;
  virtual eng::Vector3 Position() const = 0;
  virtual eng::Transform* NestTransform() const = 0;
  virtual int& BasePopulation() = 0;
  virtual int Health() const = 0;
  // Seconds since the nest was last hit still to wait before healing.
  virtual float HealthRegenerateTimer() const = 0;
  virtual bool IsDestroyed() const = 0;
  // The boss part: whether the nest has one, whether it reports its boss
  // alive, the boss's kind, and the boss's death and save index.
  virtual bool HasBossPart() const = 0;
  virtual bool GetBossAliveStatus() const = 0;
  virtual EnemyType BossType() const = 0;
  virtual void SetBossDead() = 0;
  virtual void SetBossIndex(int index) = 0;
  virtual bool GetSemiBossAliveStatus() const = 0;
  virtual void DestroyBase() = 0;
  virtual void Populate() = 0;
  // The countdown of every raid group of the nest runs or is held.
  virtual void SetRaidGroupTimer(bool running) = 0;
  // One enemy of the nest's kind for a dying boss's drop; null when none.
  virtual eng::GameObject* SpawnEnemyWhenBossDied() = 0;
  virtual void AddToMobList(eng::GameObject* enemy) = 0;
};

// The level's enemy lists (`DataManager`) and statistics
// (`EnemyStatisticsManager`), with the level's difficulty and mode as the
// save holds them.
class IEnemyRegistry {
 public:
  virtual ~IEnemyRegistry() = default;
  virtual void AddEnemy(eng::GameObject* enemy) = 0;  // no duplicates
  virtual void RemoveEnemy(eng::GameObject* enemy) = 0;
  virtual bool HasEnemy(const eng::GameObject* enemy) const = 0;
  // Nests in the order the registry lists them.
  virtual std::vector<Link<IEnemyNest>> Bases() const = 0;
  virtual void AddAbandonedBase(IEnemyNest* nest) = 0;
  virtual void AddKilledEnemy(EnemyType kind) = 0;
  virtual DifficultyLevel Difficulty() const = 0;
  virtual EnumGameMode GameMode() const = 0;
};

// The flutter-food dropper of a dying enemy (`FoodDrop`).
class IEnemyFoodDrop {
 public:
  virtual ~IEnemyFoodDrop() = default;
  virtual void SpawnFoodDrop(bool fromBase) = 0;
  virtual void SetSpawnObject(eng::GameObject* spawnObject) = 0;
};

// An ant of the newer scheme turning to face a point (`AntBehaviour.SetDirection`).
class IAntFacing {
 public:
  virtual ~IAntFacing() = default;
  virtual void SetDirection(eng::Vector2 direction) = 0;
};

// The queen's restart of her healing delay when she is hit (`Queen`).
class IQueenRecovery {
 public:
  virtual ~IQueenRecovery() = default;
  virtual void UpdateStartRecoveryTimer() = 0;
};

// A warrior leaving its raid as it dies (`WarriorBehaviour.RemoveFromRaid`
// with the ant's `WarriorCaste`).
class IWarriorRaidMember {
 public:
  virtual ~IWarriorRaidMember() = default;
  virtual void RemoveFromRaid() = 0;
};

}  // namespace game
