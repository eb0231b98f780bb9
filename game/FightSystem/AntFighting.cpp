/*
 * Opponents enter through trigger contacts, which write the pair into both fighters' lists and
 * start the fight. From then on the base timers call UnitUpdate, which prunes the list, turns the
 * ant and picks the next attack, while the damage itself comes later from the animation. InitAnt
 * has to run before any of this, from Start or from Load, because it finds the links the rest
 * relies on. The caste classes at the end build on Damage returning true for a killing hit.
 */
#include "game/FightSystem/AntFighting.h"

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/AntScripts/Ant.h"
#include "game/AntScripts/AntTuning.h"
#include "game/Common/Perks.h"
#include "game/Common/RecordRead.h"
#include "game/FightSystem/EnemyFighting.h"
#include "game/Manager/ManagerReqest.h"

namespace game {

void ApplyFightingValues(AntFighting& f, const AntFightingValues& v) {
  f.attackType = v.attackType;
  f.attackCooldown = v.attackCooldown;
  f.countHit = v.countHit;
  f.abilityAttackType = v.abilityAttackType;
  f.abilityAttackCooldown = v.abilityAttackCooldown;
  f.abilityAttackDamageType = v.abilityAttackDamageType;
  f.countCriticalHit = v.countCriticalHit;
  f.maxEnemyInFighting = v.maxEnemyInFighting;
  f.radiusDirectedSplash = v.radiusDirectedSplash;
  f.targetMaxCountDirectedSplash = v.targetMaxCountDirectedSplash;
  f.stunlockCoefficient = v.stunlockCoefficient;
  f.antFightingType = v.antFightingType;
}

// The order matters: father is the object the other parts are looked up on, and hub must be known
// before Init, which takes the effect pool and the sound manager from it.
void AntFighting::InitAnt() {
  if (!father) father = gameObject();
  stopStartInterface = Link<IStopStartFighting>::On(father.get());
  if (!oldAnt && !ant)
    if (eng::GameObject* root = father.get()) oldAnt = root->GetComponent<Ant>();
  if (!hub)
    if (Ant* a = oldAnt.get()) hub = a->managerReqest;
  Init();
}

// --- contacts -------------------------------------------------------------------------------------

void AntFighting::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!other || dying_) return;
  EnemyFighting* enemy = other->GetComponent<EnemyFighting>();
  if (!enemy || enemy->dying()) return;
  // Both sides must have a free place before either list changes, so a refusal leaves no one-sided
  // pair.
  if (!CheckAvailablePlaces() || !enemy->CheckAvailablePlaces(antFightingType)) return;
  enemy->AddToList(this, antFightingType);
  AddToList(enemy);
}

void AntFighting::OnTriggerExit2D(eng::Collider2D* other) {
  if (!other) return;
  EnemyFighting* enemy = other->GetComponent<EnemyFighting>();
  if (!enemy) return;
  RemoveFromList(enemy);
  enemy->RemoveFromList(this, antFightingType);
}

// --- the model ------------------------------------------------------------------------------------

void AntFighting::UnitUpdate() {
  if (reloadTime > 0) reloadTime -= eng::Time::deltaTime();
  // UpdateList comes before the reload test so that pruning and turning go on during the cooldown.
  // With 0.01 left and a frame of 0.02, reloadTime becomes -0.01 and the ant attacks.
  if (isFighting && UpdateList() && reloadTime < 0) SetAttack();
}

// Emptiness is tested after pruning, unlike in the base version, so a list of nothing but dead
// links ends the fight in the same call.
bool AntFighting::UpdateList() {
  for (std::size_t i = enemies.size(); i-- > 0;)
    if (!enemies[i]) RemoveAt(i);
  if (!enemies.empty()) {
    Rotation(enemies[0].get());
    return true;
  }
  StopFighting();
  return false;
}

void AntFighting::Rotation(IFighting* enemy) {
  const eng::GameObject* go = enemy ? enemy->FighterObject() : nullptr;
  if (!go) return;
  const eng::Vector3 there = go->transform()->position(), here = transform()->position();
  const eng::Vector2 direction{there.x - here.x, there.y - here.y};
  if (Ant* a = oldAnt.get())
    a->SetDirection(direction);
  else if (IAntFacing* f = ant.get())
    f->SetDirection(direction);
}

void AntFighting::StartFighting() {
  if (isFighting) return;
  // If this finds nobody, its call to StopFighting returns at once because isFighting is still
  // false.
  if (!UpdateList()) return;
  if (IStopStartFighting* s = stopStartInterface.get()) s->StartFighting();
  isFighting = true;
  EnableOtherScripts(false);
  // A cooldown left from an earlier fight still counts: the first blow then waits for UnitUpdate.
  if (reloadTime <= 0) SetAttack();
}

void AntFighting::StopFighting() {
  // A stun holds the fight open even without opponents; UpdateTimers calls this again once the
  // stun is over.
  if (!isFighting || stanTime > 0) return;
  if (IStopStartFighting* s = stopStartInterface.get()) s->StopFighting();
  isFighting = false;
  // An ant without health keeps its other scripts off and goes to its death instead.
  if (health >= 1)
    EnableOtherScripts(true);
  else
    DeathOnce();
}

bool AntFighting::Damage(int damage, eng::Color color, bool crit) {
  if (health <= 0 || dying_) return false;
  if (!isFighting && !enemies.empty()) StartFighting();
  return BaseFighting::Damage(damage, color, crit);
}

void AntFighting::Death() {
  if (effectsObject) {
    stanTime = 0;
    ReleaseEffect();
  }
  // With the body off, the dying ant makes no new contacts through it. The object itself stays
  // until the death clip ends in AnimationDeath.
  if (eng::Collider2D* body = colliderBody.get()) body->setEnabled(false);
  static const int kDeath = eng::Animator::StringToHash("Death");
  AnimatorTrigger(kDeath);
}

void AntFighting::CountKill(PerkEnum perk) { AdvancePerk(perk); }

// --- saving ---------------------------------------------------------------------------------------

std::string AntFighting::Save() {
  DB::AntFightingBD r;
  SaveBaseFighting(r);
  return eng::json::Write(r);
}

void AntFighting::Load(const std::string& file) {
  DB::AntFightingBD r;
  std::string err;
  // The record is read into a local first, so a refused one throws before the fighter has changed.
  if (!DataBank::ReadSavedRecord(file, r, &err)) throw DataBank::RecordRefused("!AntFighting load: " + err);
  // Load may come before Start, and restoring a stun needs the pool that InitAnt makes reachable
  // through hub.
  if (!initialised_ && !stopStartInterface) InitAnt();
  LoadBaseFighting(r);
}

// --- castes ---------------------------------------------------------------------------------------

void FightingDefender::SetDamageCasual(IFighting* fighting, int damage) {
  fighting->Damage(damage, casualDamageColor, false);
}

void FightingDefender::SetDamageCritical(IFighting* fighting, int damage) {
  fighting->Damage(damage, casualDamageColor, true);
}

void FightingLoader::SetDamageCasual(IFighting* fighting, int damage) {
  // A kill by a loader advances two perks, one by a scout just Predators, and a defender ignores
  // the result.
  if (fighting->Damage(damage, casualDamageColor, false)) {
    CountKill(PerkEnum::Predators);
    CountKill(PerkEnum::BlindTouch);
  }
}

void FightingLoader::SetDamageCritical(IFighting* fighting, int damage) {
  if (fighting->Damage(damage, casualDamageColor, true)) {
    CountKill(PerkEnum::Predators);
    CountKill(PerkEnum::BlindTouch);
  }
}

void FightingScout::SetDamageCasual(IFighting* fighting, int damage) {
  if (fighting->Damage(damage, casualDamageColor, false)) CountKill(PerkEnum::Predators);
}

void FightingScout::SetDamageCritical(IFighting* fighting, int damage) {
  if (fighting->Damage(damage, casualDamageColor, true)) CountKill(PerkEnum::Predators);
}

void FightingQueen::Start() {
  InitAnt();
  if (!queen) queen = Link<IQueenRecovery>::On(father.get());
}

bool FightingQueen::Damage(int damage, eng::Color color, bool crit) {
  if (health <= 0 || dying_) return false;
  // The guard above keeps hits on a dead queen from restarting the timer; a killing hit still
  // restarts it.
  if (IQueenRecovery* q = queen.get()) q->UpdateStartRecoveryTimer();
  return AntFighting::Damage(damage, color, crit);
}

bool FightingWarrior::Damage(int damage, eng::Color color, bool crit) {
  if (health <= 0 || dying_) return false;
  if (!isFighting && !enemies.empty()) StartFighting();
  // The two halves of the base Damage are called apart here, because AntFighting::Damage would run
  // them together and leave no room for the raid step.
  TakeHit(damage, color, crit);
  if (health > 0) return false;
  // Out of its raid before its opponents are released.
  if (IWarriorRaidMember* w = Link<IWarriorRaidMember>::On(father.get()).get()) w->RemoveFromRaid();
  return DieIfOutOfHealth();
}

}  // namespace game
