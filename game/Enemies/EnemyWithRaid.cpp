/*
 * Takes a nest's raiders from drafting to the anthill: GroupBeforeRaid gathers them by the nest,
 * SendOnRaid starts the march, and RaidAnthillReached moves the target along the path until the
 * raider goes underground or starts patrolling. The path is the nest's, or the raider's own when
 * canRaidsWithoutBase is set. Two countdowns share one switch, the fighting script's
 * disableFighting. The raid group is known only by its index, 0 meaning none. The code at the end
 * serves enemies without a nest, the boss's start and the passing of ant triggers to a parent.
 */
#include "game/Enemies/EnemyWithRaid.h"

#include "game/Common/EnemyKindNames.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/Enemies/EnemyBase.h"
#include "game/Enemies/EnemyMechanics.h"
#include "game/Enemies/EnemyRegistry.h"
#include "game/FightSystem/EnemyFighting.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Utils/RaidStrategy.h"
#include "game/Utils/Rand.h"

namespace game {

using Utils::Rand;

namespace {

// Compares squared distance, so 1e-10 stands for points less than 0.00001 apart. A target moved by
// noise practically never matches its path point.
bool SamePoint(eng::Vector2 a, eng::Vector2 b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy < 1e-10f;
}

// RaidPoints returns a reference, so a raider without a nest needs an empty list that outlives the
// call.
const std::vector<eng::Vector2> kNoPath;

}  // namespace

// --- links ------------------------------------------------------------------------------------------------------

EnemyBase* EnemyWithRaid::Nest() const { return dynamic_cast<EnemyBase*>(enemyBase.component()); }

const std::vector<eng::Vector2>& EnemyWithRaid::RaidPoints() const {
  if (canRaidsWithoutBase) return raidPointsList;
  const EnemyBase* nest = Nest();
  return nest ? nest->raidPointsList : kNoPath;
}

// Searches the nest's groups by index at each call. A group the nest no longer holds gives null,
// just like index 0.
RaidGroup* EnemyWithRaid::FindRaidGroup() const {
  EnemyBase* nest = Nest();
  if (!nest || raidGroupIndex == 0) return nullptr;
  for (RaidGroup& g : nest->raidGroups)
    if (g.index == raidGroupIndex) return &g;
  return nullptr;
}

void EnemyWithRaid::LeaveRaidGroup() {
  RaidGroup* g = FindRaidGroup();
  if (g && !g->raidEnemyList.empty()) g->RemoveRaidEnemy(this);
}

// --- start-up and frames ---------------------------------------------------------------------------------------------

void EnemyWithRaid::BaseStart() {
  Enemy::BaseStart();
  if (!canRaidsWithoutBase) {
    // Only a raider still at home hangs under its nest; one that is raiding or underground keeps
    // the parent it has.
    if (IEnemyNest* nest = enemyBase.get(); nest && !inDungeon && !isRaiding)
      transform()->SetParent(nest->NestTransform());
    if (replanOnStart_ && inDungeon) FindPathFromCurrentPosition();
    return;
  }
  // The endless mode's wave spawner restores its own raiders' groups.
  if (!loaded) raidPointsList = RaidStrategy::GeneratePathEnemyRaid(transform()->position());
  // ProcessLoad may already have registered a restored raider, so the check keeps it from being
  // entered twice.
  if (IEnemyRegistry* r = Registry(); r && !r->HasEnemy(gameObject())) r->AddEnemy(gameObject());
  if (!loaded)
    StartRaid();
  else if (replanOnStart_ && inDungeon)
    FindPathFromCurrentPosition();
}

void EnemyWithRaid::StartRaid() {
  const auto& path = RaidPoints();
  if (path.size() < 2) {
    // Nothing to walk but the entrance itself.
    target = {0, 0};
  } else {
    // An index beyond the path falls back to its end: with 5 points, 7 becomes 4.
    raidPointIdx = std::clamp(raidPointIdx, 0, static_cast<int>(path.size()) - 1);
    target = path[static_cast<std::size_t>(raidPointIdx)];
  }
  SetAction(Action::RaidAnthill);
}

void EnemyWithRaid::BaseUpdate() {
  EnemyWithUndergroundMovement::BaseUpdate();
  FightingPauses();
}

// Starts the pause that keeps a raider from fighting just after it leaves home; FightingPauses
// counts it down and switches fighting back on.
void EnemyWithRaid::DisableFightingScriptOnLeave() {
  if (!fightingScriptTimeBaseLeaveEnabled) return;
  if (EnemyFighting* f = fightingScript.get()) f->disableFighting = true;
  fightingScriptTimerBaseLeave = true;
  fightingScriptBaseLeaveTimeLeft = fightingScriptTimeBaseLeave;
}

void EnemyWithRaid::FightingPauses() {
  EnemyFighting* f = fightingScript.get();
  const float dt = eng::Time::deltaTime();
  if (fightingScriptTimerBaseLeave) {
    fightingScriptBaseLeaveTimeLeft -= dt;
    if (fightingScriptBaseLeaveTimeLeft <= 0) {
      fightingScriptTimerBaseLeave = false;
      if (f) f->disableFighting = false;
    }
  }
  // Stands after the first countdown on purpose: if the leaving pause ends while the raider is in
  // the anthill zone, fighting is switched off again within the same frame.
  FightScriptDisable();
  if (fightingScriptTimer) {
    fightingScriptTimeLeft -= dt;
    if (fightingScriptTimeLeft <= 0) {
      fightingScriptTimer = false;
      if (f) f->disableFighting = false;
    }
  }
}

// A raider on its way in does not stop to fight at the anthill: every frame
// it stands in the zone the pause starts afresh.
void EnemyWithRaid::FightScriptDisable() {
  if (action != Action::RaidAnthill) return;
  EnemyFighting* f = fightingScript.get();
  if (!f || f->ignoreFighting) return;
  ManagerReqest* hub = Hub();
  // No hub or no zone service means no pause at the anthill.
  const IFightingScriptShutdown* zone = hub ? hub->services.fightingScriptShutdown.get() : nullptr;
  const eng::Vector3 p = transform()->position();
  if (!zone || !zone->ZoneEntranceChecking({p.x, p.y})) return;
  f->disableFighting = true;
  fightingScriptTimer = true;
  fightingScriptTimeLeft = Rand::RandomFull(fightingScriptDelay);
}

// --- drafting and marching -------------------------------------------------------------------------------------

void EnemyWithRaid::GroupBeforeRaid() {
  SetAction(Action::BeforeRaid);
  // It has left its nest's population whether or not a clip shows it.
  isRaiding = true;
  IEnemyNest* nest = enemyBase.get();
  // Without a nest there is no population to lower and no gathering point, so the old target
  // stays.
  if (!nest) return;
  // The semi-boss stays in the count because its nest takes a population above 0 to mean that it
  // is alive.
  if (GetEnemyRank() != EnemyRank::SemiBoss) --nest->BasePopulation();
  const eng::Vector3 p = nest->Position();
  // The two offsets are drawn separately, so raiders gather in a square, not a circle: a radius of
  // 2 round (10, 5) gives x from 8 to 12 and y from 3 to 7.
  const float dx = Rand::Random(-raidGroupRadius, raidGroupRadius);
  const float dy = Rand::Random(-raidGroupRadius, raidGroupRadius);
  target = {p.x + dx, p.y + dy};
}

void EnemyWithRaid::SetIgnoreFighting() {
  // A chance of 0 or less leaves the flag as it was instead of clearing it.
  if (ignoreFightingChance <= 0) return;
  if (EnemyFighting* f = fightingScript.get()) f->ignoreFighting = Rand::Bool(ignoreFightingChance);
}

void EnemyWithRaid::SetNoiseTarget(eng::Vector2 point) {
  const float dx = Rand::Random(-raidMoveNoise, raidMoveNoise);
  const float dy = Rand::Random(-raidMoveNoise, raidMoveNoise);
  target = {point.x + dx, point.y + dy};
}

void EnemyWithRaid::SendOnRaid(eng::Vector2 point) {
  SetAction(Action::RaidAnthill);
  isRaiding = true;
  // Kills are counted per raid, so earlier ones must not carry over into this march.
  if (EnemyFighting* f = fightingScript.get()) f->kills = 0;
  SetNoiseTarget(point);
  raidPatrolling = !EnterDungeonRaid();
}

// Decides the next step from the target just reached. The path's last point is the entrance, and
// the one before it is where raiders that stay outside begin to patrol. On a path of 4 points, a
// raider that enters walks up to index 3 and goes underground, while one that stays out stops at
// index 2.
void EnemyWithRaid::RaidAnthillReached() {
  const auto& path = RaidPoints();
  const int n = static_cast<int>(path.size());
  const bool enters = EnterDungeonRaid();
  // For an empty path this is the same (0, 0) that StartRaid aims at, so a raider that enters does
  // so on arriving there.
  const eng::Vector2 origin = n > 0 ? path.back() : eng::Vector2{0, 0};
  if (enters && SamePoint(target, origin)) {
    EnterInDungeon();
    return;
  }
  // Must stay ahead of the n - 2 lookup, which needs two points. On a one-point path, a raider
  // sent to (0, 0) is turned towards that point here and can enter on its next arrival.
  if (n < 2) {
    // A path too short to walk: straight to the entrance.
    target = origin;
    return;
  }
  if (!enters && SamePoint(target, path[static_cast<std::size_t>(n - 2)])) {
    SetAction(Action::RaidPatrolling);
    // The time at the anthill is set on arrival, so a long march does not use it up.
    if (RaidDontEnterDungeon* anthill = GetRaidDontEnterDungeon()) anthill->SetAnthillTimeLeft();
    return;
  }
  const int last = enters ? n - 1 : n - 2;
  if (raidPointIdx >= last) return;
  ++raidPointIdx;
  const eng::Vector2 next = path[static_cast<std::size_t>(raidPointIdx)];
  // Points along the way get noise, but the last one is set exactly: SamePoint must recognise it
  // on arrival. Even an offset of 0.001 would leave the raider standing there, neither entering
  // nor patrolling.
  if (raidPointIdx < last)
    SetNoiseTarget(next);
  else
    target = next;
}

void EnemyWithRaid::EnterInDungeon() {
  // A headless run's log tells when each raider reached the nest.
  eng::Log::Info(std::string("Raid arrived: ") + EnemyTypeName(enemyType) + " " + std::to_string(index) +
                 " enters the nest at " + std::to_string(eng::Time::time()) + " s");
  // The group is found through raidGroupIndex, so the raider has to leave before the index is
  // cleared. OnDestroy then finds no group to leave a second time.
  LeaveRaidGroup();
  raidGroupIndex = 0;
  CellManager* cm = cellManager.get();
  JoinGridList();
  if (cm) {
    transform()->setPosition({cm->grid.enterPos.x, cm->grid.enterPos.y, 0});
    positionNow = cm->grid.enterNom;
    const CellList candidates = FormingPositions();
    // Without candidate cells the entrance cell is the goal, so PathFind still receives one.
    const CellIndex goal = candidates.empty() ? cm->grid.enterNom
                                              : cm->grid.SearchNearestCells(candidates, dungeonRaidRandomTargetCount);
    PathFind(cm->grid.enterNom, {goal});
  }
  inDungeon = true;
  // The factor is multiplied into speed itself, so each call scales it again: a speed of 2 with a
  // coefficient of 0.5 becomes 1.
  speed *= dungeonSpeedCoefficient;
}

// --- death and removal -----------------------------------------------------------------------------------------------

void EnemyWithRaid::AddKilledEnemy() {
  // A kind that maps to another is counted under that one; Default means there is no mapping and
  // its own kind counts.
  const EnemyType mapped = GetMappedEnemyType();
  Enemy::AddKilledEnemy(mapped != EnemyType::Default ? mapped : enemyType);
}

void EnemyWithRaid::Death() {
  if (EnemyBase* nest = Nest()) {
    eng::GameObject* self = gameObject();
    // Entries whose object is already gone are swept out in the same pass.
    std::erase_if(nest->mobList, [self](const auto& m) { return !m || m.get() == self; });
  }
  EnemyWithUndergroundMovement::Death();
}

// Leaving the group here and not in Death also covers a raider that is removed without dying.
void EnemyWithRaid::OnDestroy() { LeaveRaidGroup(); }

// --- saving ---------------------------------------------------------------------------------------------------------

DB::EnemyWithRaidDB EnemyWithRaid::ProcessSave() const {
  DB::EnemyWithRaidDB r;
  r.enemy = EnemyWithUndergroundMovement::ProcessSave();
  r.raidPointIdx = raidPointIdx;
  r.raidGroupIndex = raidGroupIndex;
  r.fightingScriptBaseLeaveTimeLeft = fightingScriptBaseLeaveTimeLeft;
  r.fightingScriptTimerBaseLeave = fightingScriptTimerBaseLeave;
  r.fightingScriptTimer = fightingScriptTimer;
  r.fightingScriptTimeLeft = fightingScriptTimeLeft;
  r.raidPatrolling = raidPatrolling;
  r.raidPointsList = raidPointsList;
  // Endless data is written only for a raider without a nest; otherwise the record's field keeps
  // its default.
  if (canRaidsWithoutBase && endlessData) r.endlessData = endlessData;
  r.canRaidsWithoutBase = canRaidsWithoutBase;
  return r;
}

void EnemyWithRaid::ProcessLoad(const DB::EnemyWithRaidDB& data) {
  EnemyWithUndergroundMovement::ProcessLoad(data.enemy);
  raidGroupIndex = data.raidGroupIndex;
  fightingScriptBaseLeaveTimeLeft = data.fightingScriptBaseLeaveTimeLeft;
  fightingScriptTimerBaseLeave = data.fightingScriptTimerBaseLeave;
  fightingScriptTimer = data.fightingScriptTimer;
  fightingScriptTimeLeft = data.fightingScriptTimeLeft;
  raidPatrolling = data.raidPatrolling;
  endlessData = data.endlessData;
  canRaidsWithoutBase = data.canRaidsWithoutBase;
  raidPointsList = data.raidPointsList;
  // RaidPoints depends on canRaidsWithoutBase and on the raider's own list, so both must be
  // restored before the index can be checked against the path.
  const int n = static_cast<int>(RaidPoints().size());
  // A saved index of 9 on a path of 4 points becomes 3. The inner max keeps the upper bound at 0
  // for an empty path, since std::clamp needs a range that is not reversed.
  raidPointIdx = std::clamp(data.raidPointIdx, 0, std::max(n - 1, 0));
  if (data.raidPointIdx != raidPointIdx)
    eng::Log::Error("!EnemyWithRaid load " + std::to_string(index) + ": raidPointIdx " +
                    std::to_string(data.raidPointIdx) + " lies outside its raid path; " + std::to_string(raidPointIdx) +
                    " is used");
  // The raid list is a DataManager member, hence the cast from the registry interface; the search
  // below keeps a raider from being listed twice.
  if (auto* dm = dynamic_cast<DataManager*>(Registry())) {
    eng::GameObject* self = gameObject();
    if (std::none_of(dm->enemiesWithRaidList.begin(), dm->enemiesWithRaidList.end(),
                     [self](const auto& e) { return e.get() == self; }))
      dm->enemiesWithRaidList.emplace_back(self);
  }
  // Underground in any state (a waiter too): fills must re-route it.
  if (inDungeon || action == Action::AttackDungeonCell || action == Action::DungeonMove) JoinGridList();
  if (canRaidsWithoutBase)
    if (IEnemyRegistry* r = Registry(); r && !r->HasEnemy(gameObject())) r->AddEnemy(gameObject());
  // BaseStart reads this flag: a restored raider without a nest keeps its path and march instead
  // of getting a new path and setting out again.
  loaded = true;
}

// --- without a nest -----------------------------------------------------------------------------------------------

void EnemyWithoutBase::Deactivate() {
  // Only the script and the colliders are switched off. The object stays as it is, so its sprite
  // can still be drawn, at order 6 instead of the 7 that Activate sets.
  setEnabled(false);
  for (const auto& c : collidersList)
    if (eng::Collider2D* col = c.get()) col->setEnabled(false);
  if (eng::SpriteRenderer* s = spriteRenderer.get()) s->sortingOrder = 6;
}

void EnemyWithoutBase::Activate() {
  // Deactivate leaves the object's active state alone, but an enemy may also have been hidden as a
  // whole, so it is woken here.
  gameObject()->SetActive(true);
  for (const auto& c : collidersList)
    if (eng::Collider2D* col = c.get()) col->setEnabled(true);
  setEnabled(true);
  if (eng::SpriteRenderer* s = spriteRenderer.get()) s->sortingOrder = 7;
  const EnemyType mapped = GetMappedEnemyType();
  if (mapped == EnemyType::Default) return;
  if (ManagerReqest* hub = Hub())
    if (INestDiscovery* d = hub->services.nestDiscovery.get()) {
      // The unlock comes last and a standard exception from it is only logged, so a failure leaves
      // the enemy fully active.
      try {
        d->UnlockEnemy(mapped);
      } catch (const std::exception& e) {
        eng::Log::Error(std::string("EnemyWithoutBase: the unlock failed: ") + e.what());
      }
    }
}

// --- the boss ------------------------------------------------------------------------------------------------------

void EnemyBoss::BaseStart() {
  Enemy::BaseStart();
  // A new boss is hidden once the base start-up has run; a restored one is not hidden here.
  if (!loaded) gameObject()->SetActive(false);
}

// --- the trigger relay ------------------------------------------------------------------------------------------------

void EnemyOverrideTrigger::Awake() {
  // Climbs from the direct parent and stops at the first object that carries an IEnemyTrigger; its
  // own object is not searched. If none is found, the link stays empty and both handlers do
  // nothing.
  for (eng::Transform* t = transform()->parent(); t && !enemyTrigger; t = t->parent())
    enemyTrigger = Link<IEnemyTrigger>::On(t->gameObject());
}

namespace {
bool IsAnt(const eng::Collider2D* c) {
  // A null collider counts as no ant, which lets both handlers use the collider without a check of
  // their own.
  if (!c) return false;
  for (const char* tag : {"Attacker", "Scout", "Worker", "Loader", "Defender"})
    if (c->gameObject()->CompareTag(tag)) return true;
  return false;
}
}  // namespace

void EnemyOverrideTrigger::OnTriggerEnter2D(eng::Collider2D* other) {
  if (IsAnt(other))
    if (IEnemyTrigger* e = enemyTrigger.get()) e->OverrideTrigger(other->transform());
}

void EnemyOverrideTrigger::OnTriggerExit2D(eng::Collider2D* other) {
  if (IsAnt(other))
    if (IEnemyTrigger* e = enemyTrigger.get()) e->OverrideTriggerExit(other->transform());
}

}  // namespace game
