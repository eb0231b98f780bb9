#pragma once
// Plain stand-ins for what the fighters reach before it exists: the pool's
// coloured damage numbers and stun effects. Each keeps what the fights read
// back.
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Renderer.h"
#include "game/Common/IFightServices.h"

namespace game {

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

}  // namespace game
