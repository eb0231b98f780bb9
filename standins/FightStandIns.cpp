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
  if (numbers.size() > keep) numbers.erase(numbers.begin());
}

Link<IEffectsGUI> FightEffectsStandIn::GetEffect(eng::Transform* effectParent) {
  EffectStandIn* e = nullptr;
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
  if (!e) return;
  e->followed = {};
  e->gameObject()->SetActive(false);
  e->transform()->SetParent(transform(), false);
  idle_.push_back(e);
  --effectsInUse;
}

// --- the enemy registry ---------------------------------------------------------------------------------

void EnemyRegistryStandIn::AddEnemy(eng::GameObject* enemy) {
  if (enemy && !HasEnemy(enemy)) enemiesList.push_back(enemy);
}

void EnemyRegistryStandIn::RemoveEnemy(eng::GameObject* enemy) {
  enemiesList.erase(std::remove_if(enemiesList.begin(), enemiesList.end(),
                                   [enemy](const eng::Ref<eng::GameObject>& e) { return !e || e.get() == enemy; }),
                    enemiesList.end());
}

bool EnemyRegistryStandIn::HasEnemy(const eng::GameObject* enemy) const {
  return std::any_of(enemiesList.begin(), enemiesList.end(),
                     [enemy](const eng::Ref<eng::GameObject>& e) { return e.get() == enemy; });
}

void EnemyRegistryStandIn::AddAbandonedBase(IEnemyNest* nest) {
  Link<IEnemyNest> l = Link<IEnemyNest>::Of(dynamic_cast<eng::Component*>(nest));
  if (l && std::find(abandonedBasesList.begin(), abandonedBasesList.end(), l) == abandonedBasesList.end())
    abandonedBasesList.push_back(l);
}

void EnemyRegistryStandIn::AddKilledEnemy(EnemyType kind) {
  const int v = static_cast<int>(kind);
  if (v >= 0 && v < static_cast<int>(killed.size())) ++killed[static_cast<std::size_t>(v)];
}

namespace {
const DungeonGenerator* GeneratorOf(const CellManager* cm) {
  return cm ? dynamic_cast<const DungeonGenerator*>(cm->dungeonGenerator.component()) : nullptr;
}
}  // namespace

DifficultyLevel EnemyRegistryStandIn::Difficulty() const {
  const DungeonGenerator* g = GeneratorOf(cellManager.get());
  return g ? g->difficulty : difficulty;
}

EnumGameMode EnemyRegistryStandIn::GameMode() const {
  const DungeonGenerator* g = GeneratorOf(cellManager.get());
  return g ? g->gameMode : gameMode;
}

}  // namespace game
