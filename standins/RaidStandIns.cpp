/*
 * Raid targets are placed, tapped, hit and broken here, and found again by index through the
 * look-up they were registered with. Zero health or less means broken, and from then on hits and
 * taps are ignored.
 */
#include "standins/RaidStandIns.h"

#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/services/Log.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Utils/RaidStrategy.h"

namespace game {

void RaidTargetStandIn::SubtractHealth(int amount) {
  if (IsDestroyed()) return;
  ++hitsTaken;
  health -= amount;
  // Only the hit that takes health to zero or below gets past this line, so a target leaves one
  // drop. A hit of 70 on 60 health leaves -10, which counts as broken.
  if (!IsDestroyed()) return;
  eng::GameObject* go = eng::GameObject::Create("BigFoodDrop");
  const eng::Vector3 p = transform()->position();
  // The z coordinate repeats y, as it does when a target is placed: a target at (2, 5) drops at
  // (2, 5, 5).
  go->transform()->setPosition({p.x, p.y, p.y});
  auto* picture = go->AddComponent<eng::SpriteRenderer>();
  picture->setSprite("food/drop");
  go->setTag("f1");
  drop = go;
  eng::Log::Info("Raid target " + std::to_string(index) + " broke; its drop lies at the target");
}

eng::Vector3 RaidTargetStandIn::GetTransformPosition() const {
  const eng::Vector3 p = transform()->position();
  return {p.x + circleOffset.x, p.y + circleOffset.y, 0};
}

void RaidTargetStandIn::OnMouseUpAsButton() { Tap(); }

void RaidTargetStandIn::Tap() {
  if (IsDestroyed()) return;
  ManagerReqest* h = hub.get();
  if (IAntRaidManager* raids = h ? h->antRaidManager.get() : nullptr) {
    if (isBase)
      raids->InitRaidOnBase(this, static_cast<BaseTypes>(0));
    else
      raids->InitRaidOnSolidFood(this, foodType);
  }
}

RaidTargetStandIn* PlaceRaidTargetStandIn(ManagerReqest* hub, eng::Vector2 position, int health, int index) {
  eng::GameObject* go = eng::GameObject::Create("RaidTarget");
  go->setTag("Base");
  go->transform()->setPosition({position.x, position.y, position.y});
  auto* picture = go->AddComponent<eng::SpriteRenderer>();
  picture->setSprite("food/big");
  auto* circle = go->AddComponent<eng::CircleCollider2D>();
  circle->radius = 0.3f;
  auto* t = go->AddComponent<RaidTargetStandIn>();
  t->hub = hub;
  t->health = health;
  t->index = index;
  t->raidPoints = RaidStrategy::GeneratePathAntRaid({position.x, position.y, 0});
  // Without a hub, or with a look-up of another class, the target is still returned but not
  // registered.
  if (hub)
    if (auto* look = dynamic_cast<RaidLookUpStandIn*>(hub->services.raidLookUp.component())) look->targets.push_back(t);
  return t;
}

Link<IRaidTarget> RaidLookUpStandIn::GetRaidTargetIfIndex(int index) {
  // Links that no longer resolve are skipped, and if two targets share an index the one added
  // first wins.
  for (const auto& t : targets)
    if (IRaidTarget* target = t.get(); target && target->GetIndex() == index) return t;
  return {};
}

}  // namespace game
