/*
 * Number calls end up in capped lists that a test can read back, and the shorter overloads forward
 * to the full ones, so each call is recorded once. Stun holders go round a pool: GetEffect takes
 * an idle one or creates it, DeactivateEffect parks it for reuse, and effectsInUse moves up and
 * down with the two.
 */
#pragma once
// Doubles of the level's floating numbers and effect pool that keep what
// they were asked to show, for the tests of the ants, fights and enemies
// that read it back.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "game/Common/IAntServices.h"
#include "game/Common/IFightServices.h"

namespace gametest {

// The ants' numbers, the last few kept.
class NumbersDouble : public eng::MonoBehaviour, public game::IFloatingNumbers {
 public:
  struct Shown {
    eng::Vector3 position;
    int value = 0;
    game::UIType kind = game::UIType::attackUI;
    game::IconType icon = game::IconType::Default;
    bool positive = true;
  };
  std::vector<Shown> shown;
  std::size_t keep = 64;

  void AddNumber(eng::Vector3 position, int value, game::UIType kind, game::IconType icon, bool isPositive) override {
    // The oldest entry goes before the new one is added, so keep has to be at least 1: the erase
    // needs an entry to remove.
    if (shown.size() >= keep) shown.erase(shown.begin());
    shown.push_back({position, value, kind, icon, isPositive});
  }
  void AddNumber(eng::Vector3 position, int value, game::UIType kind, bool isPositive) override {
    AddNumber(position, value, kind, game::IconType::Default, isPositive);
  }
};

// A stun holder that counts its triggers.
class EffectDouble : public eng::MonoBehaviour, public game::IEffectsGUI {
 public:
  // Neither count is reset when a holder is reused, so they add up over all its users.
  int appeared = 0, loaded = 0;
  eng::Ref<eng::SpriteRenderer> followed;

  eng::GameObject* EffectObject() const override { return gameObject(); }
  void Appear() override { ++appeared; }
  void Load() override { ++loaded; }
  void SetSpriteRenderer(eng::SpriteRenderer* sprite, eng::Transform*) override { followed = sprite; }
};

// The fighters' numbers and holders.
class FightEffectsDouble : public eng::MonoBehaviour, public game::IFightEffects {
 public:
  struct Number {
    eng::Vector3 position;
    int damage = 0;
    eng::Color color;
    game::IconType icon = game::IconType::Default;
    float radius = 0;  // 0: jittered sideways
  };
  std::vector<Number> numbers;  // the last few shown
  std::size_t keep = 64;
  int shownTotal = 0;
  int effectsInUse = 0;

  void AddNumber(eng::Vector3 position, int damage, eng::Color color, game::IconType icon) override {
    AddNumber(position, damage, color, game::UIType::attackUI, 0, icon, false);
  }
  void AddNumber(eng::Vector3 position, int damage, eng::Color color, game::UIType, float radius, game::IconType icon,
                 bool) override {
    // Counts past the cap: after 70 numbers with keep at 64, this reads 70 while the list holds
    // the last 64.
    ++shownTotal;
    numbers.push_back({position, damage, color, icon, radius});
    if (numbers.size() > keep) numbers.erase(numbers.begin());
  }
  game::Link<game::IEffectsGUI> GetEffect(eng::Transform* effectParent) override {
    EffectDouble* e = nullptr;
    // An idle holder may have been destroyed since it was parked; such empty references are
    // dropped until a live one turns up or the list runs out.
    while (!idle_.empty() && !e) {
      e = idle_.back().get();
      idle_.pop_back();
    }
    if (!e) e = eng::GameObject::Create("StunEffect")->AddComponent<EffectDouble>();
    e->gameObject()->SetActive(true);
    e->transform()->SetParent(effectParent, false);
    e->transform()->setLocalPosition({});
    ++effectsInUse;
    return game::Link<game::IEffectsGUI>::Of(e);
  }
  void DeactivateEffect(game::IEffectsGUI* effect) override {
    // Null or another kind of effect is ignored and leaves effectsInUse as it was.
    auto* e = dynamic_cast<EffectDouble*>(effect);
    if (!e) return;
    // Cleared so the next user doesn't start with the previous fighter's sprite.
    e->followed = {};
    e->gameObject()->SetActive(false);
    e->transform()->SetParent(transform(), false);
    idle_.push_back(e);
    --effectsInUse;
  }

 private:
  std::vector<eng::Ref<EffectDouble>> idle_;
};

}  // namespace gametest
