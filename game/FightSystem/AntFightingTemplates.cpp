#include "game/FightSystem/AntFightingTemplates.h"

#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/Log.h"
#include "game/AntScripts/Ant.h"
#include "game/AntScripts/AntBase.h"
#include "game/AntScripts/AntTuning.h"
#include "game/AntScripts/Attacker.h"
#include "game/AntScripts/BuilderTemplate.h"
#include "game/AntScripts/Defenders.h"
#include "game/AntScripts/ForagerTemplate.h"
#include "game/FightSystem/AntFighting.h"
#include "game/Utils/Assets.h"

namespace game {

namespace {

// A fighter of type F on the ant's contact child, its collider as its body:
// a second body would pair with every ant nearby for nothing.
template <class F>
AddFighting ContactFighting(const char* controllerFile, const AntFightingValues& (*values)()) {
  std::shared_ptr<const eng::AnimatorController> controller = LoadAnimatorController(controllerFile);
  return [controller, values](eng::GameObject& go) -> Link<IAntFighting> {
    eng::Transform* contact = go.transform()->Find("Contact");
    eng::GameObject& at = contact ? *contact->gameObject() : go;
    auto* f = at.AddComponent<F>();
    ApplyFightingValues(*f, values());
    f->father = &go;
    f->colliderBody = at.GetComponent<eng::Collider2D>();
    if (!f->colliderBody) f->colliderBody = at.AddComponent<eng::CircleCollider2D>();
    if (controller) {
      auto* animator = go.AddComponent<eng::Animator>();
      animator->setController(controller);
      f->animator = animator;
      if (Ant* ant = go.GetComponent<Ant>()) ant->animator = animator;
      if (AntBase* ant = go.GetComponent<AntBase>()) ant->animator = animator;
      go.AddComponent<AnimationEventTransmitter>()->fightingScript = f;
    }
    return f;
  };
}

}  // namespace

AddFighting WorkerFighting() {
  return ContactFighting<FightingWorker>("animators/builder.json",
                                         []() -> const AntFightingValues& { return AntsTuning::Current().fighting.worker; });
}

AddFighting ForagerFighting(AntSubType kind) {
  // The foragers' clips are the workers' until they have their own.
  if (kind == AntSubType::Loader || kind == AntSubType::Hopper)
    return ContactFighting<FightingLoader>("animators/builder.json",
                                           []() -> const AntFightingValues& { return AntsTuning::Current().fighting.loader; });
  return ContactFighting<FightingScout>("animators/builder.json",
                                        []() -> const AntFightingValues& { return AntsTuning::Current().fighting.scout; });
}

eng::ObjectTemplate WarriorWithFighting(AntSubType kind) {
  if (kind != AntSubType::Attacker && kind != AntSubType::Tank) return {};
  // The warriors' clips are the workers' until they have their own.
  return WarriorTemplate(kind, ContactFighting<FightingWarrior>("animators/builder.json", []() -> const AntFightingValues& {
                           return AntsTuning::Current().fighting.warrior;
                         }));
}

eng::ObjectTemplate DefenderWithFighting(AntSubType kind) {
  if (!IsDefenderKind(kind)) return {};
  // The defenders' clips are the workers' until they have their own.
  return DefenderTemplate(kind, ContactFighting<FightingDefender>("animators/builder.json", []() -> const AntFightingValues& {
                            return AntsTuning::Current().fighting.defender;
                          }));
}

eng::ObjectTemplate ForagerWithFighting(AntSubType kind) {
  return IsForagerKind(kind) ? ForagerTemplate(kind, ForagerFighting(kind)) : eng::ObjectTemplate{};
}

AddFighting QueenFighting() {
  // The queen's clips are the workers' until she has her own.
  std::shared_ptr<const eng::AnimatorController> controller = LoadAnimatorController("animators/builder.json");
  return [controller](eng::GameObject& go) -> Link<IAntFighting> {
    auto* f = go.AddComponent<FightingQueen>();
    ApplyFightingValues(*f, AntsTuning::Current().fighting.queen);
    // Her full health until the queens' cards set it.
    f->health = 100;
    f->father = &go;
    f->colliderBody = go.GetComponent<eng::Collider2D>();
    if (controller) {
      auto* animator = go.GetComponent<eng::Animator>();
      if (!animator) animator = go.AddComponent<eng::Animator>();
      animator->setController(controller);
      f->animator = animator;
      go.AddComponent<AnimationEventTransmitter>()->fightingScript = f;
    }
    return f;
  };
}

eng::ObjectTemplate BuilderWithFighting() { return BuilderTemplate(WorkerFighting()); }

}  // namespace game
