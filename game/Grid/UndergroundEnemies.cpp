/*
 * Keeps the lists of walking enemies and spider eyes, and spawns both from the templates of the
 * linked generator. The generator is looked up at each spawn, so a link filled in after
 * construction is picked up, and without one nothing is made. Eyes added for a cell tick through
 * ShowEye until CheckEyes closes them.
 */
#include "game/Grid/UndergroundEnemies.h"

#include <algorithm>

#include "engine/services/Log.h"
#include "game/Grid/SpiderEyes.h"

namespace game {

void UndergroundEnemies::AddEnemyToList(const Link<ITunnelWalker>& enemy) {
  if (!enemy) return;
  if (std::find(enemyList.begin(), enemyList.end(), enemy) == enemyList.end()) enemyList.push_back(enemy);
}

void UndergroundEnemies::RemoveEnemyFromList(ITunnelWalker* enemy) {
  // One match is enough, because AddEnemyToList refuses duplicates.
  auto it = std::find_if(enemyList.begin(), enemyList.end(), [enemy](const auto& l) { return l.get() == enemy; });
  if (it != enemyList.end()) enemyList.erase(it);
}

void UndergroundEnemies::AddDungeonEnemy(eng::Vector3 position) {
  const IDungeonGenerator* g = generator_->get();
  if (g && g->DungenEnemy()) eng::Instantiate(g->DungenEnemy(), position);
}

void UndergroundEnemies::AddDungeonEye(eng::Vector3 position, CellIndex index) {
  const IDungeonGenerator* g = generator_->get();
  if (!g || !g->DungeonEye()) return;
  eng::GameObject* go = eng::Instantiate(g->DungeonEye(), position);
  SpiderEyes* eyes = go ? go->GetComponent<SpiderEyes>() : nullptr;
  if (!eyes) {
    eng::Log::Error("CellManager: the spider eyes template carries no SpiderEyes");
    return;
  }
  eyes->position = index;
  eyesList.emplace_back(eyes);
}

void UndergroundEnemies::CheckEyes(CellIndex index) {
  // Backwards, so an erase shifts only entries already visited.
  for (std::size_t i = eyesList.size(); i-- > 0;) {
    SpiderEyes* eyes = eyesList[i].get();
    // Eyes already destroyed fall through to the erase, whatever index was asked for.
    if (eyes && eyes->position != index) continue;
    if (eyes) eng::Destroy(eyes->gameObject());
    eyesList.erase(eyesList.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void UndergroundEnemies::ShowEye() {
  for (const auto& e : eyesList)
    if (SpiderEyes* eyes = e.get()) eyes->UpdateTimer();
}

}  // namespace game
