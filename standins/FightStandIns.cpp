/*
 * Damage numbers go into a short history, and stun effects are pooled: GetEffect reuses an idle
 * effect or creates one, and DeactivateEffect puts it back.
 */
#include "standins/FightStandIns.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/Dungeon/DungeonGenerator.h"
#include "game/Grid/CellManager.h"

namespace game {

// --- numbers and effects ---------------------------------------------------------------------------

void FightEffectsStandIn::AddNumber(eng::Vector3 position, int damage, eng::Color color, IconType icon) {
  AddNumber(position, damage, color, UIType::attackUI, 0, icon, false);
}

void FightEffectsStandIn::AddNumber(eng::Vector3 position, int damage, eng::Color color, UIType, float radius,
                                    IconType icon, bool) {
  ++shownTotal;
  numbers.push_back({position, damage, color, icon, radius});
  // With keep at 64, the 65th number pushes out the oldest, while shownTotal goes on counting.
  if (numbers.size() > keep) numbers.erase(numbers.begin());
}

Link<IEffectsGUI> FightEffectsStandIn::GetEffect(eng::Transform* effectParent) {
  EffectStandIn* e = nullptr;
  // An idle reference may have gone null, so such entries are popped and skipped until a live
  // effect turns up or the list is empty.
  while (!idle_.empty() && !e) {
    e = idle_.back().get();
    idle_.pop_back();
  }
  if (!e) e = eng::GameObject::Create("StunEffect")->AddComponent<EffectStandIn>();
  e->gameObject()->SetActive(true);
  e->transform()->SetParent(effectParent, false);
  e->transform()->setLocalPosition({});
  ++effectsInUse;
  return e;
}

void FightEffectsStandIn::DeactivateEffect(IEffectsGUI* effect) {
  auto* e = dynamic_cast<EffectStandIn*>(effect);
  // Null and effects of another class are ignored. Hand each effect back once, as every return
  // lists it as idle and lowers the count.
  if (!e) return;
  e->followed = {};
  e->gameObject()->SetActive(false);
  e->transform()->SetParent(transform(), false);
  idle_.push_back(e);
  --effectsInUse;
}

// --- the enemy registry ---------------------------------------------------------------------------------

}  // namespace game
