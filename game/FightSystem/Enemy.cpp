/*
 * Keeps an enemy's behaviour state, destination and nest ties, and runs its short chase of an ant
 * met on the surface. State changes here go through SetAction, which also sets the raid flag and
 * the walking animation. Ant contacts arrive through OverrideTrigger and feed the chase's list;
 * BaseUpdate runs the chase timer, which moves on to the next ant or resumes the saved state.
 * Death settles nest, registry and death actions before destroying the object. The save record
 * names nests by index, so loading looks them up in the registry.
 */
#include "game/FightSystem/Enemy.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/Common/IRaidWalker.h"
#include "game/FightSystem/AntFighting.h"
#include "game/FightSystem/EnemyFighting.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Utils/Rand.h"

namespace game {

// --- the chase's record -------------------------------------------------------------------------------

DB::HarassmentDB Harassment::ProcessSave() const {
  // The list of ants is not part of the record. A chase restored with neither a listed ant nor
  // antPos ends on its first timer step, which puts back the action and target saved here.
  DB::HarassmentDB r;
  r.harassmentTimeLeft = harassmentTimeLeft;
  r.actionBeforeHarassment = static_cast<int32_t>(actionBeforeHarassment);
  r.targetBeforeHarassment = targetBeforeHarassment;
  return r;
}

void Harassment::ProcessLoad(const DB::HarassmentDB& data) {
  harassmentTimeLeft = data.harassmentTimeLeft;
  // Checked before the cast, because a number outside the range would become a state that no
  // switch here handles. Default also means that no chase has saved a state.
  const bool known = data.actionBeforeHarassment >= 0 && data.actionBeforeHarassment <= kActionLast;
  if (!known)
    eng::Log::Error("!Harassment load: actionBeforeHarassment " + std::to_string(data.actionBeforeHarassment) +
                    " is outside 0.." + std::to_string(kActionLast) + "; Default is kept");
  actionBeforeHarassment = known ? static_cast<Action>(data.actionBeforeHarassment) : Action::Default;
  targetBeforeHarassment = data.targetBeforeHarassment;
}

// --- the chase ---------------------------------------------------------------------------------------------

namespace {
AntFighting* FighterOf(eng::Transform* t) {
  // A null transform, or an object with no AntFighting on itself or a child, gives null, which the
  // callers take as no ant.
  if (!t) return nullptr;
  eng::GameObject* go = t->gameObject();
  if (AntFighting* f = go->GetComponent<AntFighting>()) return f;
  return go->GetComponentInChildren<AntFighting>();
}
}  // namespace

void Harassment::AntEnter(eng::Transform* ant) {
  AntFighting* f = FighterOf(ant);
  if (!f) return;
  // A repeated contact returns before CheckHarassment, so it neither restarts the chase time nor
  // changes the quarry.
  if (std::any_of(antsList.begin(), antsList.end(), [f](const eng::Ref<AntFighting>& a) { return a.get() == f; }))
    return;
  antsList.push_back(f);
  CheckHarassment();
}

void Harassment::CheckHarassment() {
  Enemy* e = enemy.get();
  if (!e) return;
  if (antsList.empty()) {
    StopHarassment();
    return;
  }
  // Walked from the back, so the earliest listed ant with a free place wins.
  AntFighting* quarry = nullptr;
  for (std::size_t k = antsList.size(); k-- > 0;) {
    AntFighting* a = antsList[k].get();
    if (!a) {
      // Going backwards allows erasing during the walk: removing entry k shifts only entries
      // already visited.
      antsList.erase(antsList.begin() + static_cast<std::ptrdiff_t>(k));
      continue;
    }
    if (a->CheckAvailablePlaces()) quarry = a;
  }
  // When the listed ants are all fully engaged, state and quarry stay as they are. A chase left
  // without a quarry asks again at the next HarassmentTimer call.
  if (!quarry) {
    if (antsList.empty()) StopHarassment();
    return;
  }
  // Saved only when a chase begins. On a switch to the next ant the action is already Harassment,
  // and saving that would lose the state to return to.
  if (actionBeforeHarassment == Action::Default) {
    actionBeforeHarassment = e->action;
    targetBeforeHarassment = e->target;
  }
  e->SetAction(Action::Harassment);
  e->antPos = quarry->transform();
  harassmentTimeLeft = static_cast<float>(harassmentTime);
}

void Harassment::HarassmentTimer() {
  Enemy* e = enemy.get();
  if (!e) return;
  // The chase goes on until the time falls below zero: 3 s at 0.5 s a call reaches 0 on the sixth
  // call and -0.5 on the seventh, and the eighth moves on. An empty antPos moves on at once.
  if (e->antPos && harassmentTimeLeft >= 0) {
    harassmentTimeLeft -= eng::Time::deltaTime();
    return;
  }
  // Forced, so the ant whose time is up leaves the list and CheckHarassment cannot pick it
  // straight away again.
  AntExit(e->antPos.get(), true);
  CheckHarassment();
}

void Harassment::AntExit(eng::Transform* ant, bool force) {
  Enemy* e = enemy.get();
  eng::Transform* quarry = e ? e->antPos.get() : nullptr;
  // Cleared even if no fighter is found for the ant, so a quarry that has vanished does not hold
  // up the next pick; CheckHarassment drops its dead entry.
  if (force && e) e->antPos = {};
  AntFighting* f = FighterOf(ant);
  // The quarry stays listed when it steps out: the chase runs its time.
  if (!f || (!force && quarry && FighterOf(quarry) == f)) return;
  antsList.erase(std::remove_if(antsList.begin(), antsList.end(),
                                [f](const eng::Ref<AntFighting>& a) { return a.get() == f; }),
                 antsList.end());
}

void Harassment::StopHarassment() {
  Enemy* e = enemy.get();
  if (!e) return;
  // Only a chase running resumes; an enemy that never chased keeps its state.
  if (e->action != Action::Harassment && actionBeforeHarassment == Action::Default) return;
  // A chase begun in Default resumes as Move, since setting Default would leave the walking flag
  // and isRaiding untouched.
  e->SetAction(actionBeforeHarassment == Action::Default ? Action::Move : actionBeforeHarassment);
  e->target = targetBeforeHarassment;
  // Marks the saved state as used, so the next chase stores its own.
  actionBeforeHarassment = Action::Default;
  e->antPos = {};
}

// --- links ----------------------------------------------------------------------------------------------

ManagerReqest* Enemy::Hub() const {
  // Null while no cellManager is set. Registry passes the null on, and its users then skip their
  // reports.
  const CellManager* cm = cellManager.get();
  return cm ? cm->managerReqest.get() : nullptr;
}

IEnemyRegistry* Enemy::Registry() const {
  ManagerReqest* h = Hub();
  return h ? h->services.enemyRegistry.get() : nullptr;
}

// --- hooks a species overrides ------------------------------------------------------------------------------

void Enemy::HideAction() { eng::Log::Error("HideAction not implemented"); }
void Enemy::ShowAction(bool) { eng::Log::Error("ShowAction not implemented"); }
void Enemy::ShowEnemy(bool) { eng::Log::Error("ShowEnemy not implemented"); }
void Enemy::TimerUpdate() { eng::Log::Error("TimerUpdate not implemented"); }
void Enemy::MoveReached() { eng::Log::Error("MoveReached not implemented"); }
void Enemy::ReturnToBaseReached() { eng::Log::Error("ReturnToBaseReached not implemented"); }
void Enemy::ResetEnemy() { eng::Log::Error("ResetEnemy not implemented"); }
void Enemy::WaitingForThePathReached() { eng::Log::Info("Error no realisation WaitingForThePath"); }

RaidDontEnterDungeon* Enemy::GetRaidDontEnterDungeon() {
  eng::Log::Error("RaidDontEnterDungeon not implemented");
  return nullptr;
}

// The registry, the generators and the statistics are the level's and come
// with the hub the creator gave the enemy.
void Enemy::BaseAwake() {}

void Enemy::BaseStart() {
  // Numbered first, because a boss hands its index to the nest just below.
  SetupIndex();
  if (enemyBase && GetEnemyRank() == EnemyRank::Boss)
    if (IEnemyNest* nest = enemyBase.get(); nest->HasBossPart()) nest->SetBossIndex(index);
  updateTimeLeft = updateTime;
  // Until this link is set the chase cannot start or run; an ant that enters earlier is only
  // listed.
  harassment.enemy = this;
  // ProcessLoad only stores the saved active state; here it takes effect.
  gameObject()->SetActive(isActive);
}

void Enemy::BaseUpdate() {
  UpdateTimer();
  if (action == Action::Harassment) harassment.HarassmentTimer();
}

void Enemy::AddKilledEnemy() { AddKilledEnemy(enemyType); }

void Enemy::AddKilledEnemy(EnemyType value) {
  if (IEnemyRegistry* r = Registry()) r->AddKilledEnemy(value);
}

// --- operations -----------------------------------------------------------------------------------------------

void Enemy::UpdateTimer() {
  // Overshoot is not carried over. With updateTime 1 and steps of 0.4 s the rest goes 0.6, 0.2,
  // -0.2, and the fourth call fires. updateTime is read after the hook, so a change made inside
  // TimerUpdate counts for the next round.
  if (updateTimeLeft > 0) {
    updateTimeLeft -= eng::Time::deltaTime();
    return;
  }
  TimerUpdate();
  updateTimeLeft = updateTime;
}

void Enemy::SetupIndex() {
  // Zero means not numbered yet; an index from a loaded record is kept.
  if (index != 0) return;
  if (ManagerReqest* h = Hub()) index = h->indexManager.SetEnemyIndex();
}

namespace {

// The raid flag and the "Move" flag each state sets; Default and Hide leave
// the animation alone.
struct ActionFlags {
  bool setsRaid;
  bool raiding;
  bool setsMove;
  bool move;
};

// Raiding and walking are separate: AttackDungeonCell, RaidIdle and WaitingForThePath raid while
// standing still.
ActionFlags FlagsOf(Action a) {
  switch (a) {
    case Action::Move: return {true, false, true, true};
    case Action::Idle: return {true, false, true, false};
    case Action::Hide: return {true, false, false, false};
    case Action::ReturnToBase: return {true, false, true, true};
    case Action::BeforeRaid: return {true, true, true, true};
    case Action::RaidAnthill: return {true, true, true, true};
    case Action::DungeonMove: return {true, true, true, true};
    case Action::NewBase: return {true, true, true, true};
    case Action::AttackDungeonCell: return {true, true, true, false};
    case Action::Harassment: return {true, false, true, true};
    case Action::RaidPatrolling: return {true, true, true, true};
    case Action::RaidIdle: return {true, true, true, false};
    case Action::ReturnToBaseFromRaid: return {true, false, true, true};
    case Action::WaitingForThePath: return {true, true, true, false};
    default: return {false, false, false, false};
  }
}

}  // namespace

void Enemy::SetAction(Action value) {
  action = value;
  const int v = static_cast<int>(value);
  // The state is stored in any case, but without an animator, or for Default, neither isRaiding
  // nor the animation follows. Passing the current action again sets both afresh, which
  // EnemyFighting does when a fight ends.
  if (!animator || v <= 0 || v > kActionLast) return;
  const ActionFlags f = FlagsOf(value);
  if (f.setsRaid) isRaiding = f.raiding;
  if (f.setsMove) SetAnimation("Move", f.move);
}

void Enemy::SetAntInRaidTarget() {
  if (eng::Transform* t = antPos.get()) target = {t->position().x, t->position().y};
}

void Enemy::ReturnToBase() {
  SetAction(Action::ReturnToBase);
  if (IEnemyNest* nest = enemyBase.get()) target = {nest->Position().x, nest->Position().y};
}

void Enemy::SetBeforeRaidTarget() {
  IEnemyNest* nest = enemyBase.get();
  if (!nest) return;
  const IRaidWalker* walker = dynamic_cast<const IRaidWalker*>(this);
  // A class that is no IRaidWalker gets radius 0 and heads for the nest itself. With radius 2 and
  // a nest at x 10 the point falls between 8 and 12; y is drawn separately, so the area is a
  // square.
  const float r = walker ? walker->RaidGroupRadius() : 0.f;
  const eng::Vector3 p = nest->Position();
  const float dx = Utils::Rand::Random(-r, r);
  const float dy = Utils::Rand::Random(-r, r);
  target = {p.x + dx, p.y + dy};
}

void Enemy::SetAnimation(const std::string& name, bool value) {
  // Walking is switched off first, so a trigger starts with "Move" false. The value matters only
  // for "Move".
  ResetAnimations();
  eng::Animator* a = animator.get();
  if (!a || !a->isInitialized()) return;
  if (name == "Move")
    a->SetBool("Move", value);
  else
    a->SetTrigger(name);
}

void Enemy::ResetAnimations() {
  if (eng::Animator* a = animator.get(); a && a->isInitialized()) a->SetBool("Move", false);
}

void Enemy::AddHealth(int value, bool withBoss) {
  EnemyFighting* f = fightingScript.get();
  if (!f) return;
  if (withBoss) {
    // The check keeps the difference positive; otherwise the smaller value could take health away.
    // At 95 of 100, a value of 10 heals 5.
    if (f->health < f->maxHealth) f->Regeneration(std::min(value, f->maxHealth - f->health));
    return;
  }
  IEnemyNest* nest = enemyBase.get();
  // Ordinary healing also depends on the nest: one that is destroyed, or whose regenerate timer is
  // above zero, blocks it. An enemy without a nest is not held back.
  if ((nest && (nest->IsDestroyed() || nest->HealthRegenerateTimer() > 0)) || f->health >= f->maxHealth) return;
  if (ManagerReqest* h = Hub())
    if (IFloatingNumbers* numbers = h->services.floatingNumbers.get())
      numbers->AddNumber(transform()->position(), value, UIType::attackUI, IconType::Heart, true);
  f->Regeneration(std::min(value, f->maxHealth - f->health));
}

void Enemy::Relocate(IEnemyNest* newEnemyBase) {
  if (!gameObject()->activeSelf()) ShowEnemy(false);
  SetAction(Action::NewBase);
  // enemyBase keeps the old nest until NewBaseReached. A null argument leaves the target as it
  // was.
  newBase = Link<IEnemyNest>::Of(dynamic_cast<eng::Component*>(newEnemyBase));
  if (newEnemyBase) target = {newEnemyBase->Position().x, newEnemyBase->Position().y};
}

void Enemy::NewBaseReached() {
  IEnemyNest* next = newBase.get();
  if (!next) return;
  next->Populate();
  SetAction(Action::Move);
  transform()->SetParent(next->NestTransform());
  // The old nest is counted down before its link is overwritten. newBase is emptied below so that
  // a later Death does not report the nest as abandoned.
  if (IEnemyNest* old = enemyBase.get()) --old->BasePopulation();
  enemyBase = newBase;
  ++next->BasePopulation();
  newBase = {};
  ResetEnemy();
}

bool Enemy::CompareRange(eng::Vector2 vector1, eng::Vector2 vector2, float range) const {
  // Zero stands for defaultRange. The test is a square with open edges, not a circle: with 0.1,
  // points 0.09 apart on both axes match although they are about 0.127 apart.
  if (range == 0) range = defaultRange;
  return vector1.x - range < vector2.x && vector2.x < vector1.x + range && vector1.y - range < vector2.y &&
         vector2.y < vector1.y + range;
}

// --- contacts and fights ------------------------------------------------------------------------------------------

void Enemy::OverrideTrigger(eng::Transform* ant) {
  if (inDungeon) return;
  // In the listed states the enemy keeps its course when an ant touches it.
  switch (action) {
    case Action::BeforeRaid:
    case Action::RaidAnthill:
    case Action::NewBase:
    case Action::RaidPatrolling:
    case Action::RaidIdle:
    case Action::ReturnToBaseFromRaid: return;
    default: harassment.AntEnter(ant);
  }
}

void Enemy::OverrideTriggerExit(eng::Transform* ant) {
  // Not filtered by state, unlike the entry, so an ant listed before a state change can still
  // leave the list.
  if (!inDungeon) harassment.AntExit(ant, false);
}

void Enemy::StartFighting() {
  if (GetEnemyRank() != EnemyRank::SemiBoss) return;
  if (IEnemyNest* nest = enemyBase.get()) nest->SetRaidGroupTimer(false);
}

void Enemy::StopFighting() {
  // The nest's raid group timer goes back on only if the semi-boss is still gathering its raid.
  if (GetEnemyRank() != EnemyRank::SemiBoss || action != Action::BeforeRaid) return;
  if (IEnemyNest* nest = enemyBase.get()) nest->SetRaidGroupTimer(true);
}

// --- death ------------------------------------------------------------------------------------------------------

void Enemy::Death() {
  IEnemyNest* nest = enemyBase.get();
  // A raider left its nest's population when it joined its raid group.
  if (nest && (!isRaiding || GetEnemyRank() == EnemyRank::SemiBoss)) --nest->BasePopulation();
  // An enemy that dies on its way to a new nest gives that nest back to the registry.
  if (IEnemyNest* moving = newBase.get())
    if (IEnemyRegistry* r = Registry()) r->AddAbandonedBase(moving);
  AddKilledEnemy();
  if (nest) {
    // A nest out of health falls with the death of its boss, recognised by type while still marked
    // alive, or with any unit's death once no semi-boss lives.
    if (nest->HasBossPart() && nest->GetBossAliveStatus() && nest->BossType() == enemyType) {
      nest->SetBossDead();
      if (nest->Health() <= 0) nest->DestroyBase();
    }
    if (!nest->GetSemiBossAliveStatus() && nest->Health() <= 0) nest->DestroyBase();
  }
  // Copied: an action may add another.
  const std::vector<std::function<void()>> actions = deathActions;
  for (const auto& act : actions)
    if (act) act();
  if (IEnemyRegistry* r = Registry()) r->RemoveEnemy(gameObject());
  eng::Destroy(gameObject());
}

// --- saving ------------------------------------------------------------------------------------------------------

DB::EnemyDB Enemy::ProcessSave() const {
  DB::EnemyDB r;
  r.updateTime = updateTime;
  r.harassment = harassment.ProcessSave();
  r.action = static_cast<int32_t>(action);
  r.target = target;
  r.isRaiding = isRaiding;
  r.updateTimeLeft = updateTimeLeft;
  r.speed = speed;
  r.enemyBaseIndex = enemyBase ? enemyBase->Index() : -1;
  r.antPosIndex = antPosIndex;
  r.index = index;
  r.newBaseIndex = newBase ? newBase->Index() : -1;
  // Restored but not yet run, it has not taken its saved state on yet.
  r.isActive = started() ? gameObject()->activeSelf() : isActive;
  r.inDungeon = inDungeon;
  return r;
}

void Enemy::ProcessLoad(const DB::EnemyDB& data) {
  updateTime = data.updateTime;
  harassment.ProcessLoad(data.harassment);
  Action a = Action::Default;
  if (data.action >= 0 && data.action <= kActionLast)
    a = static_cast<Action>(data.action);
  else
    eng::Log::Error("!Enemy load " + std::to_string(index) + ": action " + std::to_string(data.action) +
                    " is outside 0.." + std::to_string(kActionLast) + "; it loads as Default");
  SetAction(a);
  target = data.target;
  // Read after SetAction, which sets isRaiding from the state, so the record has the last word.
  isRaiding = data.isRaiding;
  updateTimeLeft = data.updateTimeLeft;
  antPosIndex = data.antPosIndex;
  index = data.index;
  speed = data.speed;
  isActive = data.isActive;
  inDungeon = data.inDungeon;
  IEnemyRegistry* r = Registry();
  if (r) {
    r->AddEnemy(gameObject());
    // The nests must be in the registry before the enemy loads; an index without a match leaves
    // the link as it was.
    for (const Link<IEnemyNest>& nest : r->Bases()) {
      IEnemyNest* n = nest.get();
      if (!n) continue;
      if (n->Index() == data.enemyBaseIndex) {
        enemyBase = nest;
        // Only raiders sit on their nest's mob list; raiders are their own
        // classes, whose load puts them there.
      }
      if (n->Index() == data.newBaseIndex) newBase = nest;
    }
  }
  loaded = true;
}

}  // namespace game
