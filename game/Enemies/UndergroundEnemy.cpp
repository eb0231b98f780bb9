/*
 * Starts enemies that are underground from the beginning, and builds, runs and saves the spider
 * among them. The shared start lists the enemy in the registry and the grid, looks for a path,
 * then unlocks its kind. The spider adds two helpers that hold a pointer back to it: one moves it
 * on each update, the other checks its position when the timer update is called.
 */
#include "game/Enemies/UndergroundEnemy.h"

#include <exception>

#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/services/Log.h"
#include "game/Common/INestServices.h"
#include "game/Common/RecordRead.h"
#include "game/Enemies/HealseBar.h"
#include "game/FightSystem/EnemyFighting.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"

namespace game {

void UndergroundEnemy::BaseStart() {
  Enemy::BaseStart();
  SetAction(Action::WaitingForThePath);
  // The HasEnemy test keeps an enemy that is already listed from being entered twice.
  if (IEnemyRegistry* r = Registry(); r && !r->HasEnemy(gameObject())) r->AddEnemy(gameObject());
  inDungeon = true;
  JoinGridList();
  FindPathFromCurrentPosition();
  if (ManagerReqest* hub = Hub())
    if (INestDiscovery* d = hub->services.nestDiscovery.get()) {
      // A failed unlock is logged and swallowed, so it cannot break the start of an enemy that is
      // already in play.
      try {
        d->UnlockEnemy(enemyType);
      } catch (const std::exception& e) {
        eng::Log::Error("UndergroundEnemy: the unlock of kind " + std::to_string(static_cast<int>(enemyType)) +
                        " failed: " + e.what());
      }
    }
}

void UmbrikSpider::TimerUpdate() { checkPosition.PositionCheck(); }

// Each helper gets its enemy pointer before its own start runs. BaseStart comes last, so the path
// search in it begins with both helpers set up.
void UmbrikSpider::Start() {
  EarlyStart();
  checkPosition.enemy = this;
  checkPosition.BaseStart();
  movement.enemy = this;
  movement.BaseStart();
  BaseStart();
}

void UmbrikSpider::Update() {
  BaseUpdate();
  movement.BaseUpdate();
}

std::string UmbrikSpider::Save() {
  DB::UmbrikSpiderDB r;
  r.enemy = ProcessSave();
  return eng::json::Write(r);
}

void UmbrikSpider::Load(const std::string& file) {
  DB::UmbrikSpiderDB r;
  std::string why;
  // Reading goes into a local record and a refusal throws before ProcessLoad, so a bad text leaves
  // the spider untouched.
  if (!DataBank::ReadSavedRecord(file, r, &why)) throw DataBank::RecordRefused("!UmbrikSpider load: " + why);
  ProcessLoad(r.enemy);
}

eng::ObjectTemplate UmbrikSpiderTemplate(eng::Ref<CellManager> cellManager) {
  // The link is captured by value, so the template can be kept and run after this function has
  // returned.
  return {"UmbrikSpider", [cellManager](eng::GameObject& go) {
            auto* e = go.AddComponent<UmbrikSpider>();
            e->enemyType = EnemyType::UmbrikSpider;
            e->cellManager = cellManager;
            e->speed = 0.6f;
            e->updateTime = 1;
            auto* f = go.AddComponent<EnemyFighting>();
            f->health = 30;
            f->casualDamage = 3;
            f->maxEnemyInFighting = 2;
            f->attackCooldown = 1;
            f->father = &go;
            e->fightingScript = f;
            eng::GameObject* bar = eng::GameObject::Create("HealseBar", go.transform());
            auto* healse = bar->AddComponent<HealseBar>();
            healse->worldOffset = {0, 0.25f};
            f->healseBar = healse;
            auto* body = go.AddComponent<eng::CircleCollider2D>();
            body->radius = 0.1f;
            f->colliderBody = body;
            eng::GameObject* sprite = eng::GameObject::Create("Body", go.transform());
            e->spriteRenderer = sprite->AddComponent<eng::SpriteRenderer>();
          }};
}

}  // namespace game
