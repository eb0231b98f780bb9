#pragma once
// Plain stand-ins for what the fighters reach before it exists: the pool's
// coloured damage numbers and stun effects, and the level's enemy lists and
// statistics (the enemy registry, with the difficulty and mode the level was
// started with). Each keeps what the fights read back.
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Renderer.h"
#include "game/Common/IFightServices.h"

namespace game {

class CellManager;

// A stun effect object: an object under the unit that counts its triggers.
class EffectStandIn : public eng::MonoBehaviour, public IEffectsGUI {
 public:
  int appeared = 0, loaded = 0;
  eng::Ref<eng::SpriteRenderer> followed;

  eng::GameObject* EffectObject() const override { return gameObject(); }
  void Appear() override { ++appeared; }
  void Load() override { ++loaded; }
  void SetSpriteRenderer(eng::SpriteRenderer* sprite, eng::Transform*) override { followed = sprite; }
};

class FightEffectsStandIn : public eng::MonoBehaviour, public IFightEffects {
 public:
  struct Number {
    eng::Vector3 position;
    int damage = 0;
    eng::Color color;
    IconType icon = IconType::Default;
    float radius = 0;  // 0: jittered sideways
  };
  std::vector<Number> numbers;  // the last few shown
  std::size_t keep = 64;
  int shownTotal = 0;
  int effectsInUse = 0;

  void AddNumber(eng::Vector3 position, int damage, eng::Color color, IconType icon) override;
  void AddNumber(eng::Vector3 position, int damage, eng::Color color, UIType kind, float radius, IconType icon,
                 bool isPositive) override;
  Link<IEffectsGUI> GetEffect(eng::Transform* effectParent) override;
  void DeactivateEffect(IEffectsGUI* effect) override;

 private:
  std::vector<eng::Ref<EffectStandIn>> idle_;
};

class EnemyRegistryStandIn : public eng::MonoBehaviour, public IEnemyRegistry {
 public:
  std::vector<eng::Ref<eng::GameObject>> enemiesList;
  std::vector<Link<IEnemyNest>> basesList;
  std::vector<Link<IEnemyNest>> abandonedBasesList;
  std::array<int, 50> killed{};
  // The level's choice, as the generator was given it; these when there is none.
  eng::Ref<CellManager> cellManager;
  DifficultyLevel difficulty = DifficultyLevel::Normal;
  EnumGameMode gameMode = EnumGameMode::Standard;

  void AddEnemy(eng::GameObject* enemy) override;
  void RemoveEnemy(eng::GameObject* enemy) override;
  bool HasEnemy(const eng::GameObject* enemy) const override;
  std::vector<Link<IEnemyNest>> Bases() const override { return basesList; }
  void AddAbandonedBase(IEnemyNest* nest) override;
  void AddKilledEnemy(EnemyType kind) override;
  DifficultyLevel Difficulty() const override;
  EnumGameMode GameMode() const override;
};

}  // namespace game
