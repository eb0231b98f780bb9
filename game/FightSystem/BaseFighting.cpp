/*
 * An attack runs in two stages: SetAttack sets the cooldown and fires an animator trigger, and the
 * clip's event later comes back through AnimationEventTransmitter to deal the damage. The damage
 * passes spread the hit over the opponent list by attack type, and each target takes it in its own
 * Damage. A fighter out of health first leaves its opponents' lists, then dies once, and the end
 * of the death clip destroys its object. A stun suspends the attack step but not the list. Since
 * hits can shorten the list while a pass walks it, the passes check indices again.
 */
#include "game/FightSystem/BaseFighting.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "game/Common/IAntServices.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Sound/SFXManager.h"
#include "game/Utils/Rand.h"

namespace game {

using Utils::Rand;

namespace {

// Operations of the engine's own components and of the relay stay on in a
// fight: the body must keep its contacts and the animator its events.
bool StaysOnInFight(eng::Behaviour* b) {
  // A fighter sitting on the root passes the IFighting test, so a fight does not switch off the
  // component that runs it.
  return dynamic_cast<IFighting*>(b) || dynamic_cast<eng::Collider2D*>(b) || dynamic_cast<eng::Animator*>(b) ||
         dynamic_cast<AnimationEventTransmitter*>(b);
}

}  // namespace

// --- set-up -------------------------------------------------------------------------------

void BaseFighting::RegisterEventOperations() {
  // These names are a second way into the operations that the relay calls directly.
  RegisterMessage("DealingDamage", [this] { DealingDamage(); });
  RegisterMessage("DealingDamageCritical", [this] { DealingDamageCritical(); });
  RegisterMessage("AnimationDeath", [this] { AnimationDeath(); });
}

// May run more than once, from set-up and again from a load. Body, father and effect parent are
// filled only when unset, while pool and sound are taken anew from the hub. Without a hub the
// fight still works, but a missing pool means no damage numbers or stun effects.
void BaseFighting::Init() {
  initialised_ = true;
  if (ManagerReqest* h = hub.get()) {
    pool = h->services.fightEffects;
    sfxManager = h->sfxManager;
  }
  if (!colliderBody) colliderBody = GetComponent<eng::Collider2D>();
  if (!father) father = gameObject();
  if (!effectParent) effectParent = transform();
  RegisterEventOperations();
}

// --- the per-frame step ---------------------------------------------------------------------------

void BaseFighting::UpdateTimers() {
  if (stanTime > 0) {
    stanTime -= eng::Time::deltaTime();
    // UnitUpdate is skipped while stunned, so an ant's reload time stands still too. A stun of
    // 0.05 with frames of 0.02 ends in the third frame, and attacks resume from the fourth.
    if (stanTime > 0) return;
    stanTime = 0;
    if (effectsObject) {
      ReleaseEffect();
      if (eng::Animator* a = animator.get(); a && a->isInitialized()) a->SetBool("Stun", false);
    }
    // AntFighting refuses to stop while stanTime is above zero, so a fight whose opponents left
    // during the stun is closed here, after the reset.
    if (enemies.empty()) StopFighting();
    return;
  }
  UnitUpdate();
}

// k counts from 1 to count. For "Hit_" with count 3 and k 2, the cache holds the hashes of Hit_1
// to Hit_3 and index 1 gives Hit_2. The cache is rebuilt just when the count changes, so each
// prefix needs a cache of its own.
int BaseFighting::HitTrigger(const char* prefix, std::vector<int>& cache, int count, int k) {
  if (static_cast<int>(cache.size()) != count) {
    cache.clear();
    for (int i = 1; i <= count; ++i) cache.push_back(eng::Animator::StringToHash(prefix + std::to_string(i)));
  }
  return cache[static_cast<std::size_t>(k - 1)];
}

void BaseFighting::SetAttack() {
  // The upper bound of Random is taken as excluded: a chance of 30 is met by 0 to 29 out of 0 to
  // 99. Without critical clips the attack is always a normal one.
  const bool critical = countCriticalHit > 0 && Rand::Random(0, 100) < abilitieChance;
  if (critical) {
    reloadTime = abilityAttackCooldown;
    const int k = Rand::Random(1, countCriticalHit + 1);
    AnimatorTrigger(HitTrigger("CriticalHit_", criticalHashes_, countCriticalHit, k));
  } else {
    reloadTime = attackCooldown;
    // A fighter with no hit count set still plays Hit_1.
    const int count = std::max(countHit, 1);
    const int k = Rand::Random(1, count + 1);
    AnimatorTrigger(HitTrigger("Hit_", hitHashes_, count, k));
  }
}

// --- damage passes ----------------------------------------------------------------------------------

void BaseFighting::DealingDamage() {
  // Opponents can vanish between the trigger and the clip's event, so the list is pruned again
  // before the blow lands.
  UpdateList();
  // The list is asked directly because the base UpdateList also returns true when pruning has just
  // removed the last link.
  if (enemies.empty()) return;
  switch (attackType) {
    case AttackType::Directed: DealingDamageDirected(&BaseFighting::SetDamageCasual, casualDamage); break;
    case AttackType::DoubleDirected: DealingDamageDubleDirected(&BaseFighting::SetDamageCasual, casualDamage); break;
    case AttackType::Splash: DealingDamageSplash(&BaseFighting::SetDamageCasual, casualDamage); break;
    case AttackType::DirectedSplash:
      DealingDamageDirectedSplash(&BaseFighting::SetDamageCasual, casualDamage);
      break;
  }
}

void BaseFighting::DealingDamageCritical() {
  UpdateList();
  if (enemies.empty()) return;
  // Each ability is a pass of its own over the opponents. With casualDamage 10, an AddDamage of 5
  // deals 15, and a Stanlock of 2 after it stuns those still listed. The loop ends early once
  // nobody is left.
  for (std::size_t i = 0; i < abilityAttackDamageType.size() && !enemies.empty(); ++i) {
    const FightingAbility entry = abilityAttackDamageType[i];
    DamageCallback hit = nullptr;
    int amount = 0;
    if (entry.ability == AbilityType::AddDamage) {
      hit = &BaseFighting::SetDamageCritical;
      amount = casualDamage + entry.value;
    } else if (entry.ability == AbilityType::Stanlock) {
      // The cast names the overload that takes a target and a whole number of seconds, not the one
      // that stuns this fighter.
      hit = static_cast<DamageCallback>(&BaseFighting::SetStanlock);
      amount = entry.value;
    }
    // An ability of another kind leaves hit null and its entry is passed over.
    if (hit) switch (abilityAttackType) {
        case AttackType::Directed: DealingDamageDirected(hit, amount); break;
        case AttackType::DoubleDirected: DealingDamageDubleDirected(hit, amount); break;
        case AttackType::Splash: DealingDamageSplash(hit, amount); break;
        case AttackType::DirectedSplash: DealingDamageDirectedSplash(hit, amount); break;
      }
    UpdateList();
  }
}

// The cast goes sideways from the interface to the component carrying it, since links are made
// from components.
Link<IFighting> BaseFighting::LinkOf(IFighting* obj) { return Link<IFighting>::Of(dynamic_cast<eng::Component*>(obj)); }

// The index is not checked here, so callers must keep it within the list. An opponent that is gone
// gives a default vector.
eng::Vector2 BaseFighting::PositionOf(std::size_t i) const {
  IFighting* f = enemies[i].get();
  const eng::GameObject* go = f ? f->FighterObject() : nullptr;
  if (!go) return {};
  const eng::Vector3 p = go->transform()->position();
  return {p.x, p.y};
}

// An earlier hit may have shortened the list, hence the range check. The call through the member
// pointer is still virtual, so a caste's own SetDamageCasual or SetDamageCritical runs.
void BaseFighting::Hit(DamageCallback hit, std::size_t i, int damage) {
  if (i >= enemies.size()) return;
  if (IFighting* target = enemies[i].get()) (this->*hit)(target, damage);
}

void BaseFighting::DealingDamageDirected(DamageCallback hit, int damage) {
  // The first entry is also the opponent an ant turns to in UpdateList.
  if (!enemies.empty()) Hit(hit, 0, damage);
}

void BaseFighting::DealingDamageDubleDirected(DamageCallback hit, int damage) {
  if (enemies.empty()) return;
  if (enemies.size() == 1) {
    // A lone opponent that survives the first hit takes the second too.
    Hit(hit, 0, damage);
    if (!enemies.empty()) Hit(hit, 0, damage);
    return;
  }
  const auto p = static_cast<std::size_t>(Rand::Random(0, static_cast<int>(enemies.size())));
  // The aim is stored before the hit, because a killed opponent may leave the list and its index
  // would then mean someone else.
  const eng::Vector2 aim = PositionOf(p);
  Hit(hit, p, damage);
  const std::size_t n = enemies.size();
  if (n < 2) return;
  std::size_t best = 0;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (std::size_t i = n - 1; i >= 1; --i) {
    if (i == p) continue;
    const float d = (PositionOf(i) - aim).magnitude();
    // The nearest candidate wins and the radius itself is outside: with a radius of 3, distances
    // of 3, 2 and 1.5 lead to the one at 1.5.
    if (d < radiusDirectedSplash && d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  if (best >= 1) Hit(hit, best, damage);
}

void BaseFighting::DealingDamageSplash(DamageCallback hit, int damage) {
  if (isBigMob)
    if (SFXManager* s = sfxManager.get()) {
      const eng::Vector3 p = transform()->position();
      s->PlaySound3D("Splash Attack", {p.x, p.y, -100});
    }
  // Walking down from the end means that an opponent removed by its own hit does not shift the
  // ones still to come.
  for (std::size_t i = enemies.size(); i-- > 0;) Hit(hit, i, damage);
}

void BaseFighting::DealingDamageDirectedSplash(DamageCallback hit, int damage) {
  if (isBigMob)
    if (SFXManager* s = sfxManager.get()) {
      const eng::Vector3 p = transform()->position();
      s->PlaySound3D("Splash Attack", {p.x, p.y, -100});
    }
  if (enemies.empty()) return;
  // The centre is one random opponent's position, fixed before the hits so that all distances are
  // measured from the same point.
  const eng::Vector2 aim = PositionOf(static_cast<std::size_t>(Rand::Random(0, static_cast<int>(enemies.size()))));
  int count = 0;
  for (std::size_t i = enemies.size(); i-- > 0;) {
    // A hit may have removed more than one entry, and PositionOf would read past the end.
    if (i >= enemies.size()) continue;
    if ((PositionOf(i) - aim).magnitude() < radiusDirectedSplash) {
      Hit(hit, i, damage);
      if (++count > targetMaxCountDirectedSplash) break;
    }
  }
}

void BaseFighting::SetDamageCasual(IFighting* fighting, int damage) { fighting->Damage(damage, casualDamageColor, false); }

void BaseFighting::SetDamageCritical(IFighting* fighting, int damage) { fighting->Damage(damage, casualDamageColor, true); }

// The target scales these seconds by its own stunlockCoefficient in SetStanlock.
void BaseFighting::SetStanlock(IFighting* fighting, int seconds) { fighting->SetStanlock(static_cast<float>(seconds)); }

// --- taking a hit -----------------------------------------------------------------------------------

void BaseFighting::TakeHit(int damage, eng::Color color, bool crit) {
  static const int kDamaged = eng::Animator::StringToHash("Damaged");
  AnimatorTrigger(kDamaged);
  // Health may drop below zero, so tests for death compare with zero or less. Callers check
  // beforehand that the fighter is still alive.
  health -= damage;
  SpawnDamageUI(damage, color, crit);
}

bool BaseFighting::DieIfOutOfHealth() {
  if (health > 0) return false;
  // A snapshot: an opponent leaving can reach back into this list.
  const std::vector<Link<IFighting>> opponents = enemies;
  for (const Link<IFighting>& o : opponents)
    if (IFighting* f = o.get()) f->RemoveFromList(this);
  // An opponent's leaving may already have led to DeathOnce through StopFighting; the dying_ flag
  // keeps it to one death.
  DeathOnce();
  return true;
}

// Returns true for the killing hit alone. With health 10, a hit of 4 leaves 6 and gives false, a
// hit of 6 leaves 0 and gives true, and a further hit is refused with false.
bool BaseFighting::Damage(int damage, eng::Color color, bool crit) {
  if (health <= 0 || dying_) return false;
  TakeHit(damage, color, crit);
  return DieIfOutOfHealth();
}

void BaseFighting::DeathOnce() {
  if (dying_) return;
  // Set before Death runs, so that a call coming back from inside it returns at once.
  dying_ = true;
  Death();
}

void BaseFighting::SpawnDamageUI(int damage, eng::Color color, bool crit) {
  IFightEffects* p = pool.get();
  if (!p) return;
  eng::Vector3 anchor = transform()->position();
  // The number appears over the body's centre, which may lie off the object's own position.
  if (const eng::Collider2D* body = colliderBody.get()) {
    anchor.x += body->offset.x;
    anchor.y += body->offset.y;
  }
  anchor.z = 0;
  const IconType icon = crit ? IconType::Crit : IconType::Default;
  if (isBigMob) {
    const eng::CircleCollider2D* circle = CircleUICollider.get();
    p->AddNumber(anchor, damage, color, UIType::attackUI, circle ? circle->radius : 0.f, icon, false);
  } else {
    p->AddNumber(anchor, damage, color, icon);
  }
}

// --- the opponent list --------------------------------------------------------------------------------

bool BaseFighting::InList(const IFighting* obj) const {
  return std::any_of(enemies.begin(), enemies.end(), [obj](const Link<IFighting>& l) { return l.get() == obj; });
}

// Fills this side only; the caller adds the other side and checks for free places first. An
// opponent already listed is not added twice, but still starts the fight if it is not running.
void BaseFighting::AddToList(IFighting* obj) {
  if (!obj || obj == this) return;
  if (!InList(obj)) enemies.push_back(LinkOf(obj));
  if (!isFighting) StartFighting();
}

void BaseFighting::RemoveFromList(IFighting* obj) {
  for (std::size_t i = 0; i < enemies.size(); ++i)
    if (enemies[i].get() == obj) {
      RemoveAt(i);
      // One removal is enough because AddToList lets in no duplicates.
      break;
    }
  if (enemies.empty()) StopFighting();
}

// A list emptied by the pruning below ends the fight on the next call, when the first test sees
// it.
bool BaseFighting::UpdateList() {
  if (enemies.empty()) {
    StopFighting();
    return false;
  }
  for (std::size_t i = enemies.size(); i-- > 0;)
    if (!enemies[i]) RemoveAt(i);
  return true;
}

// With a limit of 3, two opponents leave room and three do not.
bool BaseFighting::CheckAvailablePlaces() const { return static_cast<int>(enemies.size()) < maxEnemyInFighting; }

void BaseFighting::StartFighting() {
  if (isFighting) return;
  isFighting = true;
  EnableOtherScripts(false);
  // Attacks at once whatever reloadTime says; AntFighting overrides this to respect a running
  // cooldown.
  SetAttack();
}

void BaseFighting::EnableOtherScripts(bool isEnable) {
  eng::GameObject* root = father.get();
  if (!root) return;
  // Enabling does not look at how a component was set before the fight: the ones that were
  // switched off come on as well.
  for (eng::Behaviour* b : root->GetComponents<eng::Behaviour>())
    if (!StaysOnInFight(b)) b->setEnabled(isEnable);
}

// --- stun ---------------------------------------------------------------------------------------------

void BaseFighting::SetStanlock(float time) {
  // A further stun while the effect is showing just adjusts the time and does not start the effect
  // again.
  if (!effectsObject) {
    if (IFightEffects* p = pool.get()) effectsObject = p->GetEffect(effectParent.get() ? effectParent.get() : transform());
    static const int kStun = eng::Animator::StringToHash("Stun");
    AnimatorTrigger(kStun);
    if (IEffectsGUI* e = effectsObject.get()) e->Appear();
  }
  // The longer stun wins and times do not add up. With 1.5 left and a coefficient of 0.5, a stun
  // of 2 counts as 1 and changes nothing, while one of 4 raises the time to 2.
  stanTime = std::max(stanTime, stunlockCoefficient * time);
}

// Does nothing when no effect is held, so AnimationDeath can call it without asking.
void BaseFighting::ReleaseEffect() {
  if (IEffectsGUI* e = effectsObject.get())
    if (IFightEffects* p = pool.get()) p->DeactivateEffect(e);
  effectsObject = {};
}

// --- death --------------------------------------------------------------------------------------------

void BaseFighting::AnimationDeath() {
  eng::GameObject* root = father.get();
  // The death is reported while the object still exists, and the effect goes back to the pool
  // before the object is destroyed.
  if (IDeath* d = Link<IDeath>::On(root).get()) d->Death();
  ReleaseEffect();
  if (root) eng::Destroy(root);
}

void BaseFighting::PermanentDeath() {
  eng::GameObject* root = father.get();
  if (IDeath* d = Link<IDeath>::On(root).get()) d->Death();
  // No health and the dying_ flag make later hits return early and keep DeathOnce from starting
  // the death clip. Opponents are not told; their links empty with the object and are pruned.
  health = 0;
  dying_ = true;
  if (effectsObject) {
    stanTime = 0;
    ReleaseEffect();
  }
  if (eng::Collider2D* body = colliderBody.get()) body->setEnabled(false);
  if (IWarriorRaidMember* w = Link<IWarriorRaidMember>::On(root).get()) w->RemoveFromRaid();
  if (root) eng::Destroy(root);
}

// --- animator ------------------------------------------------------------------------------------------

void BaseFighting::AnimatorTrigger(const std::string& name) { AnimatorTrigger(eng::Animator::StringToHash(name)); }

void BaseFighting::AnimatorTrigger(int id) {
  // Without a ready animator the trigger is dropped, and with it the clip events that would deal
  // damage or finish a death.
  if (eng::Animator* a = animator.get(); a && a->isInitialized()) a->SetTrigger(id);
}

// --- saving --------------------------------------------------------------------------------------------

void BaseFighting::SaveBaseFighting(DB::BaseFightingBD& data) const {
  // The opponents and isFighting are not part of the record; the list is built again from
  // contacts.
  data.health = health;
  data.casualDamage = casualDamage;
  data.criticalChance = abilitieChance;
  data.attackCooldown = attackCooldown;
  data.stanTime = stanTime;
  data.reloadTime = reloadTime;
}

void BaseFighting::LoadBaseFighting(const DB::BaseFightingBD& data) {
  // Comes first because restoring a stun below takes its effect from the pool.
  Init();
  health = data.health;
  casualDamage = data.casualDamage;
  abilitieChance = data.criticalChance;
  attackCooldown = data.attackCooldown;
  reloadTime = data.reloadTime;
  // The saved time is already scaled, so it is put back directly. Through SetStanlock, 2 seconds
  // with a coefficient of 0.5 would shrink to 1.
  stanTime = data.stanTime;
  if (stanTime > 0) {
    Invoke("LoadInStunLock", 0.01f, [this] { LoadInStunLock(); });
    if (!effectsObject)
      if (IFightEffects* p = pool.get()) effectsObject = p->GetEffect(effectParent.get() ? effectParent.get() : transform());
    static const int kStun = eng::Animator::StringToHash("Stun");
    AnimatorTrigger(kStun);
    if (IEffectsGUI* e = effectsObject.get()) e->Load();
  }
}

void BaseFighting::LoadInStunLock() {
  // Marking the fight as running lets StopFighting do its work when the stun ends without
  // opponents, which switches the other scripts on again.
  isFighting = true;
  EnableOtherScripts(false);
}

// --- the relay ------------------------------------------------------------------------------------------

void AnimationEventTransmitter::Awake() {
  // The relay sits beside the animator on the root, while the fighter may be on a child, so the
  // clip's events need this step to reach it. An event that comes after the fighter is gone is
  // ignored.
  RegisterMessage("Attack", [this] { Attack(); });
  RegisterMessage("AttackCritical", [this] { AttackCritical(); });
  RegisterMessage("OnDeathAnimationEnd", [this] { OnDeathAnimationEnd(); });
}

void AnimationEventTransmitter::Attack() {
  if (BaseFighting* f = fightingScript.get()) f->DealingDamage();
}

void AnimationEventTransmitter::AttackCritical() {
  if (BaseFighting* f = fightingScript.get()) f->DealingDamageCritical();
}

void AnimationEventTransmitter::OnDeathAnimationEnd() {
  if (BaseFighting* f = fightingScript.get()) f->AnimationDeath();
}

}  // namespace game
