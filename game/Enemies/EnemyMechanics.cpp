/*
 * Gives nests and raiders their behaviour parts: a nest's boss, hidden enemies, mutation stages,
 * surrounding objects and moves to abandoned nests, and a raider's arrival checks and way home.
 * Saved state has to be loaded before a part's start call, which links saved numbers to objects or
 * leaves a loaded timer alone. For a raider, the arrival check calls the handler of its current
 * action; on the way home that handler asks for the next route point until the raider rejoins its
 * nest. Raid groups, route points and the raid sound flag live on the nest and are shared by its
 * raiders.
 */
#include "game/Enemies/EnemyMechanics.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/services/Log.h"
#include "game/Common/IRaidWalker.h"
#include "game/Common/ISurfaceFog.h"
#include "game/Enemies/EnemyBase.h"
#include "game/Enemies/EnemyRegistry.h"
#include "game/FightSystem/Enemy.h"
#include "game/FightSystem/EnemyFighting.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Sound/SFXManager.h"
#include "game/Utils/Rand.h"
#include "game/Utils/Assets.h"
#include "game/Utils/TuningFile.h"

namespace game {

using Utils::Rand;

namespace {

Enemy* EnemyOf(const eng::GameObject* go) { return go ? go->GetComponent<Enemy>() : nullptr; }

// The enemy class may implement the walker interface itself; otherwise a separate component on the
// same object is looked up.
IRaidWalker* WalkerOf(Enemy* e) {
  if (!e) return nullptr;
  if (auto* w = dynamic_cast<IRaidWalker*>(e)) return w;
  return e->gameObject()->GetComponent<IRaidWalker>();
}

// Null also when the enemy's home is some other kind of IEnemyNest, so callers have to handle a
// raider without an EnemyBase.
EnemyBase* NestOf(const Enemy* e) { return e ? dynamic_cast<EnemyBase*>(e->enemyBase.get()) : nullptr; }

eng::Vector2 Flat(eng::Vector3 p) { return {p.x, p.y}; }

}  // namespace

// --- BaseBoss -------------------------------------------------------------------------------------------------

void BaseBoss::BaseStart() {
  if (!enemyBase) return;
  DataManager* dm = enemyBase->Registry();
  if (bossIndex != 0) {
    // A boss that already ran is found again; none is spawned in its place.
    if (!dm) return;
    // The search needs the registry to hold the loaded enemies already. If no index matches, boss
    // stays empty and Alive() reports false.
    for (const auto& go : dm->enemiesList) {
      Enemy* e = EnemyOf(go.get());
      if (!e || e->index != bossIndex) continue;
      boss = e;
      e->transform()->SetParent(enemyBase->transform());
    }
    return;
  }
  // The loaded death flag keeps a killed boss from being spawned again when the nest starts.
  if (boss || death || !dm) return;
  eng::GameObject* go = dm->SpawnByType(bossType, enemyBase->transform());
  Enemy* e = EnemyOf(go);
  if (!e) {
    eng::Log::Error("BaseBoss: the boss template of kind " + std::to_string(static_cast<int>(bossType)) +
                    " carries no enemy");
    return;
  }
  boss = e;
  e->enemyBase = Link<IEnemyNest>::Of(enemyBase);
  // A new boss waits inside its nest until the nest is badly hurt.
  e->isActive = false;
}

bool BaseBoss::Alive() const { return static_cast<bool>(boss); }

bool BaseBoss::InBase() const {
  // Being inside is read from the object's own active switch, not from isActive; HideBase and
  // LeaveBase flip that switch.
  const Enemy* e = boss.get();
  return e && !e->gameObject()->activeSelf();
}

void BaseBoss::CheckHealth() {
  if (!enemyBase) return;
  // With a coefficient of 0.3 and a maximum health of 100 the threshold is 30, so the boss comes
  // out at health 30 or less. Repeated calls do no harm, since LeaveBase returns at once when the
  // boss is already outside.
  const float threshold = healthCoefficientBossLeave * static_cast<float>(enemyBase->maxHealth);
  if (threshold >= static_cast<float>(enemyBase->health) && enemyBase->GetBossAliveStatus()) LeaveBase();
}

void BaseBoss::LeaveBase() {
  if (!InBase()) return;
  Enemy* e = boss.get();
  e->gameObject()->SetActive(true);
  e->isActive = true;
  e->ShowAction(false);
  e->DisableFightingScriptOnLeave();
}

void BaseBoss::HideBase() {
  Enemy* e = boss.get();
  if (!e) return;
  e->gameObject()->SetActive(false);
  e->isActive = false;
  e->HideAction();
}

void BaseBoss::SetDead() {
  death = true;
  boss = {};
}

void BaseBoss::ProcessLoad(const DB::BaseBossDB& data) {
  bossIndex = data.bossIndex;
  death = data.death;
}

// --- BaseHiding ---------------------------------------------------------------------------------------------------

void BaseHiding::BaseStart() {
  // From here on ProcessSave writes the live list, even when it is empty, and no longer the loaded
  // index numbers.
  started_ = true;
  DataManager* dm = enemyBase ? enemyBase->Registry() : nullptr;
  // Countdowns and hidden enemies are paired by position, so the enemies are added in the order of
  // the saved indexes. An index without a matching raider is skipped, and the listed check keeps a
  // creature from being added twice.
  if (dm)
    for (int32_t id : hideEnemiesIndexList) {
      for (const auto& go : dm->enemiesWithRaidList) {
        const Enemy* e = EnemyOf(go.get());
        if (!e || e->index != id) continue;
        const bool listed = std::any_of(hideEnemiesList.begin(), hideEnemiesList.end(),
                                        [&go](const eng::Ref<eng::GameObject>& h) { return h.get() == go.get(); });
        if (!listed) hideEnemiesList.push_back(go);
        break;
      }
    }
  // A countdown left over by a skipped index would time nobody.
  if (hideTimersList.size() > hideEnemiesList.size()) {
    eng::Log::Error("BaseHiding: " + std::to_string(hideTimersList.size() - hideEnemiesList.size()) +
                    " saved countdowns have no hidden enemy and are dropped");
    hideTimersList.resize(hideEnemiesList.size());
  }
}

void BaseHiding::BaseUpdate() {
  if (enemyBase && enemyBase->destroyed) return;
  if (hideEnemiesList.empty()) return;
  // HideTimer sets this back to 1, so the countdowns drop by one about once a second and not on
  // every frame.
  if (hideTimeLeft > 0) {
    hideTimeLeft -= eng::Time::deltaTime();
    return;
  }
  HideTimer();
}

void BaseHiding::HideTimer() {
  std::size_t i = 0;
  while (i < hideEnemiesList.size()) {
    bool due = true;  // an entry without a countdown comes out at once
    // The countdown is lowered before the test, so an entry with 2 goes to 1, then 0, then -1 and
    // comes out on the third pass; one with 0 comes out on the first.
    if (i < hideTimersList.size()) due = --hideTimersList[i] < 0;
    if (due) {
      const std::size_t before = hideEnemiesList.size();
      ShowEnemy(static_cast<int>(i), false);
      // The size is compared because ShowEnemy leaves an entry without an Enemy in the list.
      // Continuing without this check would retry the same index for ever.
      if (hideEnemiesList.size() < before) continue;  // the next entry moved to i
    }
    ++i;
  }
  hideTimeLeft = 1;
}

void BaseHiding::HideEnemy(eng::GameObject* enemy) {
  if (!enemy) return;
  // Both lists grow together here, and ShowEnemy shrinks them together; changing one alone would
  // give later enemies the wrong countdown.
  hideTimersList.push_back(Rand::RandomFull(hideTime.x, hideTime.y));
  hideEnemiesList.push_back(enemy);
  if (Enemy* e = EnemyOf(enemy)) e->HideAction();
  enemy->SetActive(false);
}

void BaseHiding::ShowEnemy(int idx, bool underRaid) {
  if (idx < 0 || static_cast<std::size_t>(idx) >= hideEnemiesList.size()) return;
  eng::GameObject* go = hideEnemiesList[static_cast<std::size_t>(idx)].get();
  Enemy* e = EnemyOf(go);
  if (!e) return;
  go->SetActive(true);
  // The entry leaves both lists before ShowAction runs, so code reached from there no longer finds
  // this enemy among the hidden ones. The timer list can be the shorter one, hence its own bounds
  // check.
  hideEnemiesList.erase(hideEnemiesList.begin() + idx);
  if (static_cast<std::size_t>(idx) < hideTimersList.size()) hideTimersList.erase(hideTimersList.begin() + idx);
  e->ShowAction(underRaid);
  e->DisableFightingScriptOnLeave();
}

void BaseHiding::ShowEnemy(eng::GameObject* enemy, bool underRaid) {
  // Matches by object identity; an enemy that is not hidden here is silently ignored.
  for (std::size_t i = 0; i < hideEnemiesList.size(); ++i)
    if (hideEnemiesList[i].get() == enemy) {
      ShowEnemy(static_cast<int>(i), underRaid);
      return;
    }
}

DB::BaseHidingDB BaseHiding::ProcessSave() const {
  DB::BaseHidingDB r;
  r.hideTimersList = hideTimersList;
  // Until the nest starts, its hidden creatures are the loaded numbers.
  if (!started_ && hideEnemiesList.empty())
    r.hideEnemiesIndexList = hideEnemiesIndexList;
  else
    for (const auto& go : hideEnemiesList) {
      const Enemy* e = EnemyOf(go.get());
      // An entry without an Enemy is written as 0 and not left out, so the saved indexes stay in
      // step with the saved countdowns.
      r.hideEnemiesIndexList.push_back(e ? e->index : 0);
    }
  r.hideTimeLeft = hideTimeLeft;
  return r;
}

void BaseHiding::ProcessLoad(const DB::BaseHidingDB& data) {
  // Stores numbers only. The objects may not exist yet, so BaseStart does the linking later.
  hideTimersList = data.hideTimersList;
  hideEnemiesIndexList = data.hideEnemiesIndexList;
  hideTimeLeft = data.hideTimeLeft;
}

// --- EnemiesOnBase ------------------------------------------------------------------------------------------------

void EnemiesOnBase::UpdateEnemiesOnBase() {
  const std::size_t hidden = hideEnemiesList ? hideEnemiesList->size() : 0;
  // The figures show a count, not particular enemies: with 5 figures and 2 hidden enemies the
  // first two are enabled and the other three disabled. Without a list all are disabled.
  for (std::size_t i = 0; i < enemiesOnBaseList.size(); ++i)
    if (eng::SpriteRenderer* r = enemiesOnBaseList[i].get()) r->setEnabled(i < hidden);
}

// --- RandomBlink -------------------------------------------------------------------------------------------------

void RandomBlink::BaseStart() {
  Reset();
  if (enemyBase)
    if (auto* figures = enemyBase->GetEnemiesOnBase()) enemiesOnBaseList = *figures;
}

void RandomBlink::BaseUpdate() {
  // This runs on every update, so warned_ limits the error to one line.
  if (enemiesOnBaseList.empty()) {
    if (!warned_) eng::Log::Error("RandomBlink: the nest has no figures to blink");
    warned_ = true;
    return;
  }
  if (timeLeft > 0) {
    timeLeft -= eng::Time::deltaTime();
    return;
  }
  // Two phases alternate: one figure is transparent for blinkResetTime, then all are visible for
  // timeBetweenBlink.
  blinked = !blinked;
  if (blinked) {
    Blink();
    timeLeft = Rand::RandomFull(blinkResetTime);
  } else {
    Reset();
    timeLeft = Rand::RandomFull(timeBetweenBlink);
  }
}

void RandomBlink::Reset() {
  for (const auto& r : enemiesOnBaseList)
    if (r) r->color = eng::Color{1, 1, 1, 1};
}

void RandomBlink::Blink() {
  Reset();
  auto* hidden = enemyBase ? enemyBase->GetHideEnemiesList() : nullptr;
  const int figures = static_cast<int>(enemiesOnBaseList.size());
  // The cap at figures - 1 keeps the index valid even if the draw can return n itself: 4 figures
  // and 6 hidden enemies give n = 3. With nobody hidden the first figure is used. The list must
  // not be empty, which BaseUpdate has checked.
  const int n = std::min(figures - 1, hidden ? static_cast<int>(hidden->size()) : 0);
  const int idx = n > 0 ? Rand::Random(0, n) : 0;
  if (eng::SpriteRenderer* r = enemiesOnBaseList[static_cast<std::size_t>(idx)].get()) r->color = eng::Color{1, 1, 1, 0};
}

// --- EnemyMutation ----------------------------------------------------------------------------------------------

void EnemyMutation::BaseStart() {
  // A loaded nest goes on with the time that ProcessLoad restored; a new draw would restart the
  // wait after every load.
  if (enemyBase && enemyBase->loaded) return;
  timeLeft = static_cast<float>(Rand::RandomFull(nextLevelTime));
}

void EnemyMutation::BaseUpdate() {
  // The size is cast to int before the subtraction, so an empty list gives -1 and returns here,
  // where an unsigned size would wrap to a huge number. With 3 levels the growth stops at level 2.
  if (currentLevel >= static_cast<int>(mutationLevels.size()) - 1) return;
  timeLeft -= eng::Time::deltaTime();
  if (timeLeft > 0) return;
  ++currentLevel;
  timeLeft = static_cast<float>(Rand::RandomFull(nextLevelTime));
}

void EnemyMutation::SetStats(Enemy* enemy) const {
  if (!enemy || mutationLevels.empty()) return;
  const int at = std::clamp(currentLevel, 0, static_cast<int>(mutationLevels.size()) - 1);
  const MutationLevel& stage = mutationLevels[static_cast<std::size_t>(at)];
  // A stage without an animation leaves the enemy's present controller in place.
  if (eng::Animator* a = enemy->animator.get(); a && stage.animation) a->setController(stage.animation);
  if (EnemyFighting* f = enemy->fightingScript.get()) {
    f->health = stage.health;
    f->casualDamage = stage.damage;
    // The bar, the fight-back threshold and healing follow the stage.
    f->maxHealth = stage.health;
  }
}

void EnemyMutation::ProcessLoad(const DB::EnemyMutationDB& data) {
  timeLeft = data.timeLeft;
  // The max keeps the upper bound at 0 for an empty list, because std::clamp needs its low bound
  // not to exceed the high one. The levels have to be filled in before loading, or a valid saved
  // level is cut down to 0.
  const int last = std::max(0, static_cast<int>(mutationLevels.size()) - 1);
  currentLevel = std::clamp(data.currentLevel, 0, last);
  if (currentLevel != data.currentLevel)
    eng::Log::Error("EnemyMutation load: currentLevel " + std::to_string(data.currentLevel) + " is outside 0.." +
                    std::to_string(last) + "; " + std::to_string(currentLevel) + " is used");
}

// --- ObjectsAround ------------------------------------------------------------------------------------------------

void ObjectsAround::BaseAwake() {
  if (!enemyBase || objectsCount <= 0) return;
  if (objectsPrefabs.empty()) {
    eng::Log::Error("ObjectsAround: no object templates; none of " + std::to_string(objectsCount) + " placed");
    return;
  }
  const eng::Vector3 c = enemyBase->transform()->position();
  // These are the smallest centre distances allowed per axis. An objectsSize.x of 50 gives dx =
  // 0.5.
  const float dx = objectsSize.x / 100.f, dy = objectsSize.y / 100.f;
  int placed = 0;
  // Bounded, so a crowded layout cannot hang the nest's creation.
  const long draws = static_cast<long>(kDrawsPerObject) * objectsCount;
  for (long k = 0; k < draws && placed < objectsCount; ++k) {
    const eng::ObjectTemplate& t = Rand::Random(objectsPrefabs);
    const float x = Rand::Random(-objectsRadius.y, objectsRadius.y);
    const float y = Rand::Random(-objectsRadius.y, objectsRadius.y);
    // The objects stand in a square ring, with objectsRadius.x as the inner half side and y as the
    // outer one. For {2, 5}, an offset of (1, -3) is kept because 3 is above 2, while (1, 1) falls
    // in the hole. A refused draw becomes (0, 0), which the next test skips, and so is a real
    // point on the world origin.
    const bool outside = std::fabs(x) > objectsRadius.x || std::fabs(y) > objectsRadius.x;
    const eng::Vector2 p = outside ? eng::Vector2{c.x + x, c.y + y} : eng::Vector2{0, 0};
    if (std::fabs(p.x) <= 0.00001f && std::fabs(p.y) <= 0.00001f) continue;
    // Two objects overlap when they are too close on both axes at once; being clear on one axis is
    // enough.
    const bool overlaps = std::any_of(objectsList.begin(), objectsList.end(), [&](const eng::Ref<eng::GameObject>& o) {
      if (!o) return false;
      const eng::Vector3 q = o->transform()->position();
      return std::fabs(q.x - p.x) <= dx && std::fabs(q.y - p.y) <= dy;
    });
    if (overlaps) continue;
    objectsList.push_back(eng::Instantiate(t, {p.x, p.y, p.y}, {}, enemyBase->transform()));
    ++placed;
  }
  if (placed < objectsCount)
    eng::Log::Error("ObjectsAround: only " + std::to_string(placed) + " of " + std::to_string(objectsCount) +
                    " objects fit round the nest");
}

// --- Relocation -----------------------------------------------------------------------------------------------

void Relocation::BaseStart() {
  if (enemyBase && enemyBase->loaded) return;
  relocateTimeLeft = Rand::Random(relocateTime);
}

void Relocation::BaseUpdate() {
  // The countdown stands still while the population is at or below the minimum; it is not reset.
  if (!enemyBase || enemyBase->basePopulation <= minimumPopulation) return;
  relocateTimeLeft -= eng::Time::deltaTime();
  if (relocateTimeLeft > 0) return;
  // A new wait is drawn before the attempt, so a nest that finds no free place or no mob at home
  // waits a full interval before it tries again.
  relocateTimeLeft = Rand::Random(relocateTime);
  Relocate();
}

void Relocation::Relocate() {
  DataManager* dm = enemyBase->Registry();
  if (!dm) return;
  std::vector<std::size_t> candidates;
  // Positions are collected, not pointers, because the chosen nest has to be erased from this list
  // afterwards.
  for (std::size_t i = 0; i < dm->abandonedBasesList.size(); ++i)
    if (auto* n = dynamic_cast<EnemyBase*>(dm->abandonedBasesList[i].get()); n && n->baseType == enemyBase->baseType)
      candidates.push_back(i);
  std::vector<Enemy*> mobs;
  for (const auto& m : enemyBase->mobList)
    if (Enemy* e = EnemyOf(m.get())) mobs.push_back(e);
  if (candidates.empty() || mobs.empty()) return;
  Enemy* mob = Rand::Random(mobs);
  const std::size_t pick = Rand::Random(candidates);
  // The target is read before the erase, which would shift another nest into this position. Taking
  // it off the list at once keeps a second nest from sending a mob to the same place.
  IEnemyNest* target = dm->abandonedBasesList[pick].get();
  dm->abandonedBasesList.erase(dm->abandonedBasesList.begin() + static_cast<std::ptrdiff_t>(pick));
  mob->Relocate(target);
}

// --- GlobalRaidManager ----------------------------------------------------------------------------------------

void GlobalRaidManager::Claim(eng::Ref<GlobalRaidManager>& instance) {
  // The first object to claim the slot keeps it and may claim it again; a later one destroys its
  // own game object.
  if (instance && instance.get() != this) {
    eng::Destroy(gameObject());
    return;
  }
  instance = this;
}

// --- CheckPosition --------------------------------------------------------------------------------------------

void CheckPosition::BaseStart() {
  // A type of -1 means not chosen yet. Type 0 handles plain moves, while type 1 handles the raid
  // actions as well; PositionCheck does nothing for other values.
  if (type == -1 && enemy) type = enemy->GetCanRaidsWithoutBase() ? 1 : 0;
}

void CheckPosition::PositionCheck() {
  if (!enemy) return;
  // Worked out once, before a handler can change the target, so one check passes on one arrival at
  // most.
  const bool reached = enemy->CompareRange(Flat(enemy->transform()->position()), enemy->target, 0);
  if (type == 0) {
    if (enemy->action == Action::Move && reached) enemy->MoveReached();
    return;
  }
  if (type != 1) return;
  if (reached) switch (enemy->action) {
      case Action::Move: enemy->MoveReached(); break;
      case Action::ReturnToBase: enemy->ReturnToBaseReached(); break;
      case Action::BeforeRaid: enemy->BeforeRaidReached(); break;
      case Action::RaidAnthill: enemy->RaidAnthillReached(); break;
      case Action::NewBase: enemy->NewBaseReached(); break;
      case Action::RaidPatrolling: enemy->RaidPatrollingReached(); break;
      case Action::ReturnToBaseFromRaid: enemy->ReturnToBaseFromRaidReached(); break;
      default: break;
    }
  // Needs no arrival and reads the action afresh, so a raider put into this state by a handler
  // above is dealt with in the same check.
  if (enemy->action == Action::WaitingForThePath) enemy->WaitingForThePathReached();
  RaidVisibility();
}

void CheckPosition::RaidVisibility() {
  if (enemy->action != Action::BeforeRaid && enemy->action != Action::RaidAnthill) return;
  EnemyBase* nest = NestOf(enemy);
  if (enemy->raidVisible || !nest) return;
  ManagerReqest* hub = enemy->Hub();
  const ISurfaceFog* fog = hub ? hub->services.surfaceFog.get() : nullptr;
  // Without a fog service the ground counts as open, so the raid is shown straight away.
  if (fog && !fog->IsOpenAt(Flat(enemy->transform()->position()))) return;
  IRaidWalker* walker = WalkerOf(enemy);
  if (!walker) return;
  // A group that went home with its semi-boss is gone: nothing to mark.
  const int id = walker->RaidGroupIndex();
  auto group = std::find_if(nest->raidGroups.begin(), nest->raidGroups.end(),
                            [id](const RaidGroup& g) { return g.index == id; });
  if (group == nest->raidGroups.end()) return;
  nest->ShowRaidMarker(*group);
  // Marking the whole group keeps its other members from showing the marker again. The enemy
  // itself is marked separately in case the list does not hold it.
  for (const auto& m : group->raidEnemyList)
    if (Enemy* e = EnemyOf(m.get())) e->raidVisible = true;
  enemy->raidVisible = true;
  // The flag belongs to the nest, so a second group stays silent until the flag is cleared, as
  // ReturnToBase does.
  if (!nest->raidSoundPlayed) {
    SFXManager* s = hub && hub->sfxManager ? hub->sfxManager.get() : SFXManager::Instance().get();
    if (s) s->PlaySound2D(nest->raidSoundName);
    nest->raidSoundPlayed = true;
  }
}

// --- RaidDontEnterDungeon -------------------------------------------------------------------------------------

IRaidWalker* RaidDontEnterDungeon::Walker() const { return WalkerOf(enemy); }

void RaidDontEnterDungeon::BaseUpdate() {
  if (!enemy || (enemy->action != Action::RaidPatrolling && enemy->action != Action::RaidIdle)) return;
  const float dt = eng::Time::deltaTime();
  // The standing time runs only while idle, but the time at the anthill runs while idle and while
  // walking. If both end in one frame, ReturnToBase comes last and decides the action.
  if (enemy->action == Action::RaidIdle) {
    timeLeft -= dt;
    if (timeLeft <= 0) SetRandomTarget();
  }
  anthillTimeLeft -= dt;
  if (anthillTimeLeft <= 0) ReturnToBase();
}

void RaidDontEnterDungeon::SetAnthillTimeLeft() { anthillTimeLeft = Rand::RandomFull(anthillTime); }

void RaidDontEnterDungeon::SetRandomTarget() {
  if (!enemy) return;
  // The target lies in a square around the world origin, not around the raider or its nest.
  const float a = Rand::RandomFull(-patrolRadius, patrolRadius);
  const float b = Rand::RandomFull(-patrolRadius, patrolRadius);
  enemy->target = {a, b};
  enemy->SetAction(Action::RaidPatrolling);
}

void RaidDontEnterDungeon::WaitAtTarget() {
  if (!enemy) return;
  // The other half of the patrol loop: once timeLeft has run out, BaseUpdate picks the next
  // target.
  enemy->SetAction(Action::RaidIdle);
  timeLeft = Rand::RandomFull(standingTime);
}

void RaidDontEnterDungeon::UpdateKillsCount() {
  const EnemyFighting* f = enemy ? enemy->fightingScript.get() : nullptr;
  if (f && f->kills >= antsKilledToReturn) ReturnToBase();
}

void RaidDontEnterDungeon::ReturnToBase() {
  if (!enemy) return;
  const Action a = enemy->action;
  // The action is changed just below, so a second call, for example from another kill, ends here
  // and does not restart the way home.
  if (a != Action::RaidAnthill && a != Action::RaidPatrolling && a != Action::RaidIdle) return;
  EnemyBase* nest = NestOf(enemy);
  IRaidWalker* walker = Walker();
  enemy->SetAction(Action::ReturnToBaseFromRaid);
  const std::size_t points = nest ? nest->raidPointsList.size() : (walker ? walker->RaidPoints().size() : 0);
  // The way back begins at the last point but one: with 5 points the indexes run 3, 2, 1, 0. With
  // one point or none the index is negative, and SetNextTarget ends the return at once.
  pathIdx = static_cast<int>(points) - 2;
  if (walker) {
    walker->SetRaidPointIdx(0);
    if (nest) {
      const int id = walker->RaidGroupIndex();
      auto g = std::find_if(nest->raidGroups.begin(), nest->raidGroups.end(),
                            [id](const RaidGroup& r) { return r.index == id; });
      if (g != nest->raidGroups.end()) {
        // The marker has to go before the group is erased, since the group holds the references to
        // it. Other raiders of the group may still carry its index, so lookups by index must
        // expect to find nothing.
        g->RemoveRaidPoint();
        nest->raidGroups.erase(g);
      }
    }
    walker->ClearRaidGroup();
  }
  enemy->raidVisible = false;
  if (nest) nest->raidSoundPlayed = false;
  if (EnemyFighting* f = enemy->fightingScript.get()) {
    f->StopFighting();
    // Fighting stays off for the whole way home; SetNextTarget turns it on again at the end.
    f->ignoreFighting = true;
  }
  SetNextTarget();
}

void RaidDontEnterDungeon::SetNextTarget() {
  if (!enemy) return;
  const EnemyBase* nest = NestOf(enemy);
  const IRaidWalker* walker = Walker();
  const std::vector<eng::Vector2>* points = nest ? &nest->raidPointsList : (walker ? &walker->RaidPoints() : nullptr);
  // The upper bound matters too: a loaded pathIdx may lie past the present route, and the raider
  // is then treated as home.
  if (pathIdx >= 0 && points && static_cast<std::size_t>(pathIdx) < points->size()) {
    enemy->target = (*points)[static_cast<std::size_t>(pathIdx)];
    --pathIdx;
    return;
  }
  enemy->SetAction(Action::Move);
  // Home again whether or not a clip shows it, so its nest can draft it anew.
  enemy->isRaiding = false;
  if (EnemyFighting* f = enemy->fightingScript.get()) {
    // Left uncleared, the old kills would let UpdateKillsCount end the next raid too early.
    f->kills = 0;
    f->ignoreFighting = false;
  }
  if (IEnemyNest* home = enemy->enemyBase.get()) home->AddToMobList(enemy->gameObject());
  pathIdx = 0;
}

void RaidDontEnterDungeon::ProcessLoad(const DB::RaidDontEnterDungeonDB& data) {
  timeLeft = data.timeLeft;
  anthillTimeLeft = data.anthillTimeLeft;
  pathIdx = data.pathIdx;
}

// Defined beside the anthill patrol it drives, which lives on this floor.
void Enemy::ReturnToBaseFromRaidReached() {
  // CheckPosition calls this at each point on the way back, and each call moves the raider one
  // point further. An enemy without that part stays as it is.
  if (RaidDontEnterDungeon* r = GetRaidDontEnterDungeon()) r->SetNextTarget();
}

// --- FogOpenTrigger --------------------------------------------------------------------------------------------

void FogOpenTrigger::Start() {
  EnemyBase* nest = enemyBase.get();
  // With no nest, or with one already open, there is nothing left to trigger.
  if (!nest || nest->opened) {
    eng::Destroy(gameObject());
    return;
  }
  ManagerReqest* hub = nest->Hub();
  if (nest->baseType == BaseTypes::LadybugBase && hub && hub->isTraining)
    if (auto* circle = GetComponent<eng::CircleCollider2D>()) circle->radius = 0.66f;
}

void FogOpenTrigger::OnTriggerExit2D(eng::Collider2D* other) {
  // Leaving any other collider is ignored. The first fog exit opens the nest and removes this
  // object, so it happens once.
  if (!other || !other->gameObject()->CompareTag("Fog")) return;
  if (EnemyBase* nest = enemyBase.get()) nest->OpenFog();
  eng::Destroy(gameObject());
}

// --- FightingScriptShutdown -----------------------------------------------------------------------------------

bool FightingScriptShutdown::ZoneEntranceChecking(eng::Vector2 point) const {
  const float w = fightingScriptShutdownSize.x, h = fightingScriptShutdownSize.y, o = fightingScriptShutdownSize.z;
  // The z value is the height of the zone's centre, not a depth. A size of {4, 2, 1} covers x from
  // -2 to 2 and y from 0 to 2, edges included.
  return -w / 2 <= point.x && point.x <= w / 2 && o - h / 2 <= point.y && point.y <= o + h / 2;
}

bool EnemyZonesTuning::Validate(std::string& err) const {
  const eng::Vector3& s = fightingScriptShutdownSize;
  const char* axis[] = {"x", "y", "z"};
  const float v[] = {s.x, s.y, s.z};
  // This has to come before the sign test, because NaN compares false with everything and would
  // pass as not below 0.
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(v[i])) {
      err = std::string("fightingScriptShutdownSize.") + axis[i] + " is not a finite number";
      return false;
    }
  // Only the width and height are tested; z is an offset and may be negative.
  for (int i = 0; i < 2; ++i)
    if (v[i] < 0) {
      err = std::string("fightingScriptShutdownSize.") + axis[i] + " is " + std::to_string(v[i]) + ", below 0";
      return false;
    }
  return true;
}

std::string EnemyZonesTuning::DefaultPath() { return AssetPath("tuning/enemy_zones.json"); }

bool ReadEnemyZonesTuning(const std::string& path, EnemyZonesTuning& out) {
  std::string err;
  if (ReadTuningFile(path, out, err)) return true;
  eng::Log::Error("enemy zones not read, the values in use stay: " + err);
  return false;
}

}  // namespace game
