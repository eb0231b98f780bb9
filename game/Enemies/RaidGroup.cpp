// The raid group's marker, its members leaving and their re-linking after a load.
#include <algorithm>

#include "engine/core/Engine.h"
#include "game/Enemies/EnemyBase.h"
#include "game/Enemies/EnemyRegistry.h"
#include "game/Enemies/EnemyWithRaid.h"

namespace game {

void RaidGroup::AddRaidPoint(const eng::ObjectTemplate& raidPointPrefab, const std::string& iconToRaidPointer,
                             eng::Transform* pointerPanel) {
  if (raidPoint) return;
  eng::GameObject* marker = raidPointPrefab ? eng::Instantiate(raidPointPrefab, {}, {}, pointerPanel)
                                            : eng::GameObject::Create("RaidPoint", pointerPanel);
  raidPoint = marker;
  pointerIcon = iconToRaidPointer;
}

void RaidGroup::RemoveRaidEnemy(EnemyWithRaid* enemy) {
  if (!enemy) return;
  eng::GameObject* go = enemy->gameObject();
  std::erase_if(raidEnemyList, [go](const auto& m) { return !m || m.get() == go; });
  std::erase(raidEnemyIndexList, enemy->index);
  if (!raidEnemyList.empty()) return;
  if (EnemyBase* nest = enemy->Nest()) nest->raidSoundPlayed = false;
  if (eng::GameObject* marker = raidPoint.get()) eng::Destroy(marker);
  raidPoint = {};
  pointerIcon.clear();
}

void RaidGroup::Relink(const std::vector<eng::Ref<eng::GameObject>>& raiders) {
  for (const auto& ref : raiders) {
    eng::GameObject* go = ref.get();
    auto* r = go ? go->GetComponent<EnemyWithRaid>() : nullptr;
    if (!r || r->raidGroupIndex != index) continue;
    if (std::find(raidEnemyIndexList.begin(), raidEnemyIndexList.end(), r->index) != raidEnemyIndexList.end())
      EnemyBase::AddRaidEnemy(go, *this);
  }
}

}  // namespace game
