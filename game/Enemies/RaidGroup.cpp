// The raid group's marker, its members leaving and their re-linking after a load.
#include <algorithm>

#include "engine/core/Engine.h"
#include "game/Enemies/EnemyBase.h"
#include "game/Enemies/EnemyRegistry.h"
#include "game/Enemies/EnemyWithRaid.h"

namespace game {

// Gives the group one marker; while it stands, further calls change nothing, not even the icon. A
// pointer from the interface is preferred, and the template or a bare object steps in when there
// is none.
void RaidGroup::AddRaidPoint(const eng::ObjectTemplate& raidPointPrefab, const std::string& iconToRaidPointer,
                             IRaidPointers* pointers) {
  if (raidPoint) return;
  pointerIcon = iconToRaidPointer;
  if (pointers) {
    pointerToObject = pointers->AddRaidPointer(iconToRaidPointer);
    if (eng::Component* c = pointerToObject.component()) {
      raidPoint = c->gameObject();
      return;
    }
  }
  raidPoint = raidPointPrefab ? eng::Instantiate(raidPointPrefab) : eng::GameObject::Create("RaidPoint");
}

void RaidGroup::RemoveRaidPoint() {
  // A marker that came from a pointer is taken down by the pointer's own Remove; just a marker
  // created here is destroyed directly. Clearing the references afterwards lets AddRaidPoint set
  // up a new one.
  if (IRaidPointer* p = pointerToObject.get())
    p->Remove();
  else if (eng::GameObject* marker = raidPoint.get())
    eng::Destroy(marker);
  pointerToObject = {};
  raidPoint = {};
  pointerIcon.clear();
}

void RaidGroup::RemoveRaidEnemy(EnemyWithRaid* enemy) {
  if (!enemy) return;
  eng::GameObject* go = enemy->gameObject();
  // Dead references go too, so the emptiness test below counts raiders that still exist.
  std::erase_if(raidEnemyList, [go](const auto& m) { return !m || m.get() == go; });
  std::erase(raidEnemyIndexList, enemy->index);
  if (!raidEnemyList.empty()) return;
  if (EnemyBase* nest = enemy->Nest()) nest->raidSoundPlayed = false;
  RemoveRaidPoint();
}

// Needs the group's index list loaded beforehand: a raider is linked when it names this group and
// its own index is in that list.
void RaidGroup::Relink(const std::vector<eng::Ref<eng::GameObject>>& raiders) {
  for (const auto& ref : raiders) {
    eng::GameObject* go = ref.get();
    auto* r = go ? go->GetComponent<EnemyWithRaid>() : nullptr;
    if (!r || r->raidGroupIndex != index) continue;
    if (std::find(raidEnemyIndexList.begin(), raidEnemyIndexList.end(), r->index) != raidEnemyIndexList.end())
      EnemyBase::AddRaidEnemy(go, *this);
  }
}

bool ReadRaidGroup(const std::string& text, RaidGroup& group, std::string& err) {
  DB::RaidGroupDB r;
  if (!eng::json::Read(text, r, &err)) return false;
  // Checked before Load, so a record of another group leaves this one unchanged.
  if (r.index != group.index) {
    err = "index is " + std::to_string(r.index) + ", not " + std::to_string(group.index);
    return false;
  }
  group.Load(r);
  return true;
}

}  // namespace game
