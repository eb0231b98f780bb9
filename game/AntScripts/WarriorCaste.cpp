/*
 * Books barracks places, applies stats, saves and loads a warrior, and keeps the list of enemies
 * in sight. A barracks search lays a route on the ant, books the route's last cell and sets the
 * branch that walks there. BarracksKind carries what differs for tanks, so both kinds run through
 * the same code. Enemies are added to pullEnemy by EnemyEnter and dropped by EnemyExit, and the
 * two CheckNextPursuit functions pick a target from it. The caste's cell and the barracks' own
 * record of its ants must agree, so places change hands through SetCell and RemoveCell.
 */
#include "game/AntScripts/WarriorCaste.h"

#include "game/AntScripts/AntParametrManager.h"
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/AntScripts/TankBranches.h"
#include "game/AntScripts/WarriorBranches.h"
#include "game/AntScripts/WarriorTuning.h"
#include "game/BuildingScripts/TankBarrack.h"
#include "game/Common/RecordRead.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"
#include "game/PathFinder/PathFinder.h"
#include "game/Utils/Rand.h"

namespace game {

using Utils::Rand;

namespace {

// Gives a cell index as text for log messages, for example "(3, 5)".
std::string Index(CellIndex c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

// What differs between the two barracks kinds: the hub's free-place lists
// and how the last route point is laid.
struct BarracksKind {
  // The lists are held as pointers to members, so one constant serves whichever hub the ant
  // belongs to.
  CellList ManagerReqest::*empty;
  // Searched instead of the other list whenever it is not empty.
  CellList ManagerReqest::*priority;
  // Lays a found route on the ant, filling the points it will walk.
  void (*noise)(AntBase&, const std::vector<CellIndex>&);
};

const BarracksKind kBarracks{&ManagerReqest::ListOfBarracksEmpty, &ManagerReqest::ListOfBarracksEmptyPriorety,
                             &AntBehaviour::AddNoise};
// Tanks need their own route function because their last point is moved onto the room itself.
const BarracksKind kTankBarracks{&ManagerReqest::ListOfTankBarrackEmpty,
                                 &ManagerReqest::ListOfTankBarrackEmptyPriorety, &TankBehaviour::AddNoiseTank};

// Without a grid the result is an empty route.
std::vector<CellIndex> RouteTo(AntBase& ant, CellIndex from, CellIndex to) {
  CellManager* cm = ant.Grid();
  return cm ? cm->grid.pathFinder.FindPathJpsVector2(from, to) : std::vector<CellIndex>{};
}

// Gives null without a grid; SetCell accepts that and logs it.
Cell* CellAt(const AntBase& ant, CellIndex c) {
  CellManager* cm = ant.Grid();
  return cm ? cm->grid.CellAt(c) : nullptr;
}

// Books the last cell of the route just laid and walks there.
void GoToBookedPlace(AntBase& ant, WarriorCaste& w, bool removeFirst) {
  // The route must not be empty, since its last cell is read below; the callers check this first.
  AntBehaviour::CheckPositionInterpreter(ant);
  // The old place has to be released before the new one is booked. SetCell overwrites the caste's
  // cell, and the old barracks would then go on counting this ant.
  if (removeFirst) WarriorBehaviour::RemoveCell(w);
  WarriorBehaviour::SetCell(w, CellAt(ant, ant.dungeonPosIndex.back()));
  ant.AnimatonMove(true);
  ant.SetBranch(Branch::movemenToGoal);
}

// Finds the ant a place in its kind of barracks. While any place is free it routes to the nearest
// one, from the priority list if that has entries. When both lists are empty it gives up its
// booking and looks for the way out.
void CheckShortWayOf(AntBase& ant, const BarracksKind& kind, bool attackerSwitch) {
  WarriorCaste* w = WarriorBehaviour::Caste(ant);
  ManagerReqest* hub = ant.Hub();
  CellManager* cm = ant.Grid();
  if (!w || !hub || !cm) return;
  const CellList& empty = hub->*kind.empty;
  const CellList& priority = hub->*kind.priority;
  if (!empty.empty() || !priority.empty()) {
    // With attackerSwitch set no new route is laid, and the one already on the ant is used as it
    // stands.
    if (!attackerSwitch) {
      const CellIndex target = cm->grid.SearchNearestCells(!priority.empty() ? priority : empty, 5);
      const std::vector<CellIndex> route = RouteTo(ant, ant.PosInThisTime, target);
      ant.countPosInDung = 0;
      kind.noise(ant, route);
    }
    if (!ant.dungeonPosIndex.empty()) {
      GoToBookedPlace(ant, *w, true);
      return;
    }
    // No route is left to walk, which is also the case when the ant already stands on the free
    // cell. It then books that cell on the spot, without changing its branch.
    if (ListHas(empty, ant.PosInThisTime) || ListHas(priority, ant.PosInThisTime))
      WarriorBehaviour::SetCell(*w, CellAt(ant, ant.PosInThisTime));
    return;
  }
  WarriorBehaviour::RemoveCell(*w);
  AntBehaviour::CheckWayForExit(ant);
}

// The same search for an ant coming in from the surface. It starts from the nest's entrance, and
// the ant goes underground only once a route exists; with none it walks on outside.
void CheckShortWayEnterOf(AntBase& ant, const BarracksKind& kind) {
  WarriorCaste* w = WarriorBehaviour::Caste(ant);
  ManagerReqest* hub = ant.Hub();
  CellManager* cm = ant.Grid();
  if (!w || !hub || !cm) return;
  ant.PosInThisTime = hub->EnterIndex;
  const CellList& priority = hub->*kind.priority;
  const CellIndex target = cm->grid.SearchNearestCells(!priority.empty() ? priority : hub->*kind.empty, 5);
  kind.noise(ant, RouteTo(ant, hub->EnterIndex, target));
  ant.countPosInDung = 0;
  if (ant.dungeonPosIndex.empty()) {
    ant.SetBranch(Branch::walkOnSurface);
    return;
  }
  // From here on the ant counts as underground, and its position is moved to the entrance so that
  // it starts where the route does. No old place is released on this path.
  ant.setDunge(true);
  GoToBookedPlace(ant, *w, false);
  ant.transform()->setPosition({cm->grid.enterPos.x, cm->grid.enterPos.y, 0});
}

// Moves a lodger to the farthest cell on the priority list. With no priority cell or no route it
// returns before RemoveCell, so the ant keeps the place it has.
void CheckWayIfRoomNotPrioretyOf(AntBase& ant, const BarracksKind& kind) {
  WarriorCaste* w = WarriorBehaviour::Caste(ant);
  ManagerReqest* hub = ant.Hub();
  CellManager* cm = ant.Grid();
  if (!w || !hub || !cm || (hub->*kind.priority).empty()) return;
  const CellIndex target = cm->grid.SearchTheFarthestCell(hub->*kind.priority);
  kind.noise(ant, RouteTo(ant, ant.PosInThisTime, target));
  ant.countPosInDung = 0;
  if (ant.dungeonPosIndex.empty()) return;
  GoToBookedPlace(ant, *w, true);
}

// Decides whether an enemy coming into sight is chased now or just remembered. On the surface or
// on a raid it matters only during the search round the target. Underground the warrior goes for
// it if it is waiting or has no other enemy on its list. An object without IEnemyFighting is
// ignored.
void EnemyEnterOf(AntBase& ant, eng::GameObject* enemy, void (*fallback)(AntBase&, bool)) {
  WarriorCaste* w = WarriorBehaviour::Caste(ant);
  Link<IEnemyFighting> fs = Link<IEnemyFighting>::On(enemy);
  IEnemyFighting* f = fs.get();
  if (!w || !f) return;
  bool remember = false;
  if (!ant.Dunge() || w->followOnRaid) {
    if (!ant.InBranch(Branch::raidCheckingPlaceAroundHive)) return;
    remember = true;
    // An enemy without available places is still remembered, so a later search can pick it once
    // places open up.
    if (f->CheckAvailablePlaces()) {
      w->targetPursuit = enemy;
      w->targetPursuitFS = fs;
      ant.timer = 8;
      ant.SetBranch(Branch::PursuitEnemy);
    }
  } else {
    remember = true;
    // A warrior already walking is diverted only by its first enemy. With one on the list, the
    // next is queued and the present route is kept.
    const bool waiting = ant.InBranch(Branch::expectation) ||
                         ((ant.InBranch(Branch::movemenToGoal) || ant.InBranch(Branch::goToTarget)) && w->pullEnemy.empty());
    if (waiting && f->CheckAvailablePlaces()) {
      // The barracks place is given up before the chase, so another ant can take it. If no route
      // leads to the enemy, the fallback searches for a place again.
      WarriorBehaviour::RemoveCell(*w);
      w->targetPursuit = enemy;
      w->targetPursuitFS = fs;
      if (!AntBehaviour::CheckWayForOneCell(ant, ant.BranchFn(Branch::goToTarget), f->EnemyCell())) fallback(ant, false);
    }
  }
  // Each enemy is listed once. New ones go to the end, and the searches start there, so the latest
  // seen is tried first.
  if (remember && std::find(w->pullEnemy.begin(), w->pullEnemy.end(), fs) == w->pullEnemy.end())
    w->pullEnemy.push_back(fs);
}

}  // namespace

// --- the caste --------------------------------------------------------------------------------

const BranchTable& WarriorCaste::CastesBranchesByEnum() const { return WarriorBranches::castesBranchesByEnum(); }

bool WarriorCaste::IsTank() const {
  const AntBase* a = ant.get();
  return a && a->antSubType == AntSubType::Tank;
}

// Prefers the link stored on the caste and falls back on the hub's, so it also works before Init
// has run. The result is null when neither exists.
IAntRaidManager* WarriorCaste::RaidManager() const {
  if (IAntRaidManager* m = antRaidManager.get()) return m;
  const AntBase* a = ant.get();
  const ManagerReqest* hub = a ? a->Hub() : nullptr;
  return hub ? hub->antRaidManager.get() : nullptr;
}

int WarriorCaste::CasualDamage() const {
  const AntBase* a = ant.get();
  if (const IWarriorFighting* f = a ? Link<IWarriorFighting>::On(a->gameObject()).get() : nullptr)
    return f->CasualDamage();
  return casualDamage;
}

// Writes the value to both the caste and the fighting component, so CasualDamage has an up-to-date
// fallback.
void WarriorCaste::SetCasualDamage(int damage) {
  casualDamage = damage;
  if (AntBase* a = ant.get())
    if (IAntFighting* f = a->fighting.get()) f->SetCasualDamage(damage);
}

// Sets speed, range, health, crit chance, damage and sight from the stat service. It starts from
// fresh stats on each call, so calling it again does not stack the raid bonuses.
void WarriorCaste::AddPerkWarrior(bool healFully) {
  AntBase* a = ant.get();
  if (!a) return;
  const IAntStats* stats = ServiceOf(a->Hub(), &LevelServices::antStats);
  if (!stats) return;
  WarriorStats s = stats->PerkWarrior(a->antSubType);
  siage = s.siage;
  // The raid flags the player's raids set on this warrior.
  if (oneArmeAnt) s.damage += 1;
  // Both speed flags can apply together: a speed of 2 becomes 5 with blizkrieg, and about 3.85
  // with platoon as well.
  if (blizkrieg) s.speed *= 2.5f;
  if (platoon) s.speed /= 1.3f;
  a->setSpeedMovement(s.speed);
  a->maxWalk = s.distance;
  a->fullHpValue = s.health;
  if (IAntFighting* f = a->fighting.get()) {
    f->SetMaxHealth(s.health);
    // Skipped when healFully is false, so that the caller can set the health itself, as
    // ReapplyCardStats does.
    if (healFully) f->SetHealth(s.health);
    f->SetAbilitieChance(s.critChance);
  }
  SetCasualDamage(s.damage);
  // The radius is set only when the trigger is a circle; another collider shape is left as it is.
  if (auto* sight = dynamic_cast<eng::CircleCollider2D*>(a->overviewTrigger.get())) sight->radius = s.vision;
}

void WarriorCaste::ReapplyCardStats() {
  AntBase* a = ant.get();
  if (!a) return;
  IAntFighting* f = a->fighting.get();
  // Old health and old maximum must be read before AddPerkWarrior overwrites fullHpValue, or the
  // ant's share of health could not be worked out.
  const int h = f ? f->Health() : 0, full = a->fullHpValue;
  AddPerkWarrior(false);
  if (f) f->SetHealth(ReappliedHealth(h, full, a->fullHpValue));
}

void WarriorCaste::Init() {
  AntBase* a = ant.get();
  if (!a) return;
  if (const ManagerReqest* hub = a->Hub()) antRaidManager = hub->antRaidManager;
  // A loaded warrior took its stats with its record; its fighting record,
  // read after, holds its health.
  if (!a->loadedFromSave()) AddPerkWarrior(true);
}

// Takes the warrior out of the stock count, its raid and its barracks. Without an ant or a grid
// the count is skipped, but the raid and the place are still given up.
void WarriorCaste::Death() {
  AntBase* a = ant.get();
  if (CellManager* cm = a ? a->Grid() : nullptr) cm->stock->WarriorCount(-1, a->antSubType);
  WarriorBehaviour::RemoveFromRaid(*this);
  WarriorBehaviour::RemoveCell(*this);
}

void WarriorCaste::StartFighting() {
  if (AntBase* a = ant.get()) a->AnimatonMove(false);
}

bool WarriorCaste::CellIsActual() const { return WarriorBehaviour::CellIsActual(*this); }

void WarriorCaste::SetCell(Cell* c) { WarriorBehaviour::SetCell(*this, c); }
void WarriorCaste::RemoveCell() { WarriorBehaviour::RemoveCell(*this); }

bool WarriorCaste::CheckWayForOneCell(CellIndex c) {
  AntBase* a = ant.get();
  return a && AntBehaviour::CheckWayForOneCell(*a, a->BranchFn(Branch::movemenToGoal), c);
}

void WarriorCaste::CheckShortWay() {
  if (AntBase* a = ant.get()) WarriorBehaviour::KindCheckShortWay(*a, false);
}

void WarriorCaste::CheckWayIfRoomNotPriorety() {
  AntBase* a = ant.get();
  if (!a) return;
  if (IsTank())
    TankBehaviour::CheckWayIfRoomNotPriorety(*a);
  else
    WarriorBehaviour::CheckWayIfRoomNotPriorety(*a);
}

// Attackers take the barracks form and any other subtype the tank form. KindCheckShortWay divides
// them the other way round: only tanks take the tank form there. A new subtype would need a look
// at both.
void WarriorCaste::EnemyEnter(eng::GameObject* enemy) {
  AntBase* a = ant.get();
  if (!a) return;
  if (a->antSubType == AntSubType::Attacker)
    WarriorBehaviour::EnemyEnter(*a, enemy);
  else
    TankBehaviour::EnemyEnter(*a, enemy);
}

void WarriorCaste::EnemyExit(eng::GameObject* enemy) { WarriorBehaviour::EnemyExit(*this, enemy); }

// Tiles are counted before the raid check, so those seen on a raid count as well. With a limit of
// 3, the third tile turns the ant round to face the origin.
void WarriorCaste::FogSeen() {
  AntBase* a = ant.get();
  if (!a) return;
  ++a->OpenFogCounter;
  if (a->OpenFogCounter < a->maxOpenFogCouner || followOnRaid) return;
  AntBehaviour::FaceTo(*a, {0, 0, 0});
  a->SetBranch(Branch::movingToHouse);
}

// Collects the state for a save. Links to other objects are stored as indexes, because pointers
// mean nothing after loading.
DB::AttackerBD WarriorCaste::Record() const {
  DB::AttackerBD r;
  if (const AntBase* a = ant.get()) a->SaveAnt(r);
  if (const Cell* c = cell.get()) r.cellNumberInMatrix = c->NumberInTheMatrix;
  r.raid = raid;
  r.followOnRaid = followOnRaid;
  r.RaidPos = RaidPos;
  r.RaidPosCounter = RaidPosCounter;
  r.raidindex = raidindex;
  // Index 0 stands for no raid target, and LoadCaste skips the look-up for it.
  if (const IRaidTarget* t = raidCell.get()) r.raidCellIndex = t->GetIndex();
  if (const eng::SpriteRenderer* s = mainSpriteRenderer.get()) r.sortingOrser = s->sortingOrder;
  r.timerRestingTurn = timerRestingTurn;
  r.finishReid = finishReid;
  r.blizkrieg = blizkrieg;
  r.platoon = platoon;
  r.oneArmeAnt = oneArmeAnt;
  r.siage = siage;
  // Here -1 means no pursuit, since 0 is a valid enemy index to LoadCaste. The index is filled in
  // only while both the object and its fighting link are alive.
  r.targetPursuitIndex = -1;
  if (targetPursuit)
    if (const IEnemyFighting* f = targetPursuitFS.get()) r.targetPursuitIndex = f->EnemyIndex();
  r.checkAvalibalPlaceCount = checkAvalibalPlaceCount;
  r.raidPosBypass = raidPosBypass;
  return r;
}

std::string WarriorCaste::SaveCaste() { return eng::json::Write(Record()); }

// Rebuilds the warrior from a saved record. Text that cannot be read throws before the ant is
// touched. Stats come first, then the common ant data, then the warrior's own fields, so saved
// values win over fresh ones.
void WarriorCaste::LoadCaste(const std::string& text) {
  AntBase* a = ant.get();
  if (!a) return;
  DB::AttackerBD r;
  std::string err;
  if (!DataBank::ReadSavedRecord(text, r, &err))
    throw DataBank::RecordRefused("!WarriorCaste load " + a->SAVEKEY() + ": " + err);
  a->GetLinks();
  // Runs before the raid flags are read from the record, so their bonuses do not come from the
  // saved flags here.
  AddPerkWarrior(true);
  if (const ManagerReqest* hub = a->Hub()) antRaidManager = hub->antRaidManager;
  a->LoadAnt(r);
  // Cell (0, 0) is read as no booking. Any other cell is booked again through SetCell, so the
  // barracks learns of its lodger too.
  if (!(r.cellNumberInMatrix == CellIndex{0, 0})) SetCell(CellAt(*a, r.cellNumberInMatrix));
  raid = r.raid;
  followOnRaid = r.followOnRaid;
  RaidPos = r.RaidPos;
  RaidPosCounter = r.RaidPosCounter;
  raidindex = r.raidindex;
  raidCell = {};
  if (r.raidCellIndex != 0)
    if (IRaidLookUp* look = ServiceOf(a->Hub(), &LevelServices::raidLookUp))
      raidCell = look->GetRaidTargetIfIndex(r.raidCellIndex);
  if (eng::SpriteRenderer* s = mainSpriteRenderer.get()) s->sortingOrder = r.sortingOrser;
  timerRestingTurn = r.timerRestingTurn;
  finishReid = r.finishReid;
  blizkrieg = r.blizkrieg;
  platoon = r.platoon;
  oneArmeAnt = r.oneArmeAnt;
  siage = r.siage;
  // Adds the bonus that the earlier stats call could not yet know of: a damage of 4 becomes 5. It
  // must follow the line that restores the flag.
  if (oneArmeAnt) SetCasualDamage(casualDamage + 1);
  raidPosBypass = r.raidPosBypass;
  checkAvalibalPlaceCount = r.checkAvalibalPlaceCount;
  // The old target is cleared first, so a saved index that no longer finds an enemy leaves the
  // warrior with none.
  targetPursuit.reset();
  targetPursuitFS = {};
  if (r.targetPursuitIndex >= 0)
    if (IRaidLookUp* look = ServiceOf(a->Hub(), &LevelServices::raidLookUp))
      if (eng::GameObject* enemy = look->GetEnemyIfIndex(r.targetPursuitIndex)) {
        targetPursuit = enemy;
        targetPursuitFS = Link<IEnemyFighting>::On(enemy);
      }
  // The raid manager is told again which ants belong to the raid; raidindex must already be
  // restored for this.
  if (followOnRaid)
    if (IAntRaidManager* m = RaidManager()) m->AddAntInRaidIfLoadGame(raidindex, a->gameObject());
  WarriorBehaviour::GetAnimationIfState(*a);
}

// --- barracks booking ----------------------------------------------------------------------------

WarriorCaste* WarriorBehaviour::Caste(const AntBase& ant) { return ant.GetCaste<WarriorCaste>(); }

// Books the cell for this warrior and enters it with the barracks found there. It does not release
// an earlier place, so a caller moving the ant must call RemoveCell first. The cell is stored even
// when the barracks is missing, and that case is logged.
void WarriorBehaviour::SetCell(WarriorCaste& caste, Cell* cell) {
  caste.cell = cell;
  eng::GameObject* me = caste.ant ? caste.ant->gameObject() : caste.gameObject();
  if (!cell) {
    eng::Log::Error("SetCell cell is null none");
    return;
  }
  if (auto* b = dynamic_cast<Barracks*>(cell->barracks.get())) {
    b->AddAnt(me);
  } else if (auto* t = dynamic_cast<TankBarrack*>(cell->tankBarrack.get())) {
    t->AddAnt(me);
  } else {
    eng::Log::Error("SetCell barracks is null " + Index(cell->NumberInTheMatrix));
  }
}

// Releases the place on both sides. Calling it again is harmless, because the cell is empty after
// the first call.
void WarriorBehaviour::RemoveCell(WarriorCaste& caste) {
  Cell* cell = caste.cell.get();
  if (!cell) {
    caste.cell.reset();
    return;
  }
  eng::GameObject* me = caste.ant ? caste.ant->gameObject() : caste.gameObject();
  if (auto* b = dynamic_cast<Barracks*>(cell->barracks.get()))
    b->RemoveAnt(me);
  else if (auto* t = dynamic_cast<TankBarrack*>(cell->tankBarrack.get()))
    t->RemoveAnt(me);
  caste.cell.reset();
}

// True while the warrior is marked for raiding, has not yet left on a raid, and its cell still
// exists and is connected.
bool WarriorBehaviour::CellIsActual(const WarriorCaste& caste) {
  const Cell* c = caste.cell.get();
  return caste.raid && !caste.followOnRaid && c && c->connect;
}

void WarriorBehaviour::CheckShortWay(AntBase& ant, bool attackerSwitch) { CheckShortWayOf(ant, kBarracks, attackerSwitch); }
void WarriorBehaviour::CheckShortWayEnter(AntBase& ant) { CheckShortWayEnterOf(ant, kBarracks); }
void WarriorBehaviour::CheckWayIfRoomNotPriorety(AntBase& ant) { CheckWayIfRoomNotPrioretyOf(ant, kBarracks); }
void TankBehaviour::CheckShortWay(AntBase& ant, bool attackerSwitch) { CheckShortWayOf(ant, kTankBarracks, attackerSwitch); }
void TankBehaviour::CheckShortWayEnter(AntBase& ant) { CheckShortWayEnterOf(ant, kTankBarracks); }
void TankBehaviour::CheckWayIfRoomNotPriorety(AntBase& ant) { CheckWayIfRoomNotPrioretyOf(ant, kTankBarracks); }

// Chooses the search by subtype, for callers that do not know which kind of warrior they hold.
void WarriorBehaviour::KindCheckShortWay(AntBase& ant, bool attackerSwitch) {
  if (ant.antSubType == AntSubType::Tank)
    TankBehaviour::CheckShortWay(ant, attackerSwitch);
  else
    CheckShortWay(ant, attackerSwitch);
}

void WarriorBehaviour::KindCheckShortWayEnter(AntBase& ant) {
  if (ant.antSubType == AntSubType::Tank)
    TankBehaviour::CheckShortWayEnter(ant);
  else
    CheckShortWayEnter(ant);
}

// Lays the route as for other ants, then moves the last point onto the tank barracks' own
// position. Without a room in the last cell the plain route stays.
void TankBehaviour::AddNoiseTank(AntBase& ant, const std::vector<CellIndex>& cells) {
  AntBehaviour::AddNoise(ant, cells);
  if (cells.empty()) return;
  const Cell* last = CellAt(ant, cells.back());
  const eng::Component* room = last ? last->tankBarrack.get() : nullptr;
  if (!room) return;
  const eng::Vector3 p = room->transform()->position();
  // Only the point to walk to changes. The cell index stays, so GoToBookedPlace still books the
  // right cell.
  ant.dungeonPos.back() = {p.x, p.y, 0};
}

// --- enemies in sight ------------------------------------------------------------------------------

void WarriorBehaviour::EnemyEnter(AntBase& ant, eng::GameObject* enemy) { EnemyEnterOf(ant, enemy, &CheckShortWay); }
// Inside this struct the name CheckShortWay means the tank version, so a tank that cannot reach
// the enemy goes back to a tank barracks.
void TankBehaviour::EnemyEnter(AntBase& ant, eng::GameObject* enemy) { EnemyEnterOf(ant, enemy, &CheckShortWay); }

// Drops the enemy and, on the same pass, links whose object is gone. targetPursuit is not touched,
// so a chase under way goes on until PursuitEnemy next searches the list.
void WarriorBehaviour::EnemyExit(WarriorCaste& caste, eng::GameObject* enemy) {
  const Link<IEnemyFighting> fs = Link<IEnemyFighting>::On(enemy);
  std::erase_if(caste.pullEnemy, [&](const Link<IEnemyFighting>& l) { return !l || l == fs; });
}

// Picks the latest seen enemy with available places and chases it on the surface. Full enemies
// stay on the list for a later try. With none to chase, the warrior goes back to searching round
// the raid target.
void WarriorBehaviour::CheckNextPursuitEnemy(AntBase& ant) {
  WarriorCaste* w = Caste(ant);
  if (!w) return;
  // Going backwards makes erasing safe for the index: removing entry 1 of 3 shifts only entry 2,
  // which has already been looked at.
  for (int i = static_cast<int>(w->pullEnemy.size()) - 1; i >= 0; --i) {
    const Link<IEnemyFighting> fs = w->pullEnemy[static_cast<std::size_t>(i)];
    IEnemyFighting* f = fs.get();
    if (!f) {
      w->pullEnemy.erase(w->pullEnemy.begin() + i);
      continue;
    }
    if (f->CheckAvailablePlaces()) {
      w->targetPursuit = fs.component()->gameObject();
      w->targetPursuitFS = fs;
      ant.timer = 8;
      ant.SetBranch(Branch::PursuitEnemy);
      return;
    }
  }
  ant.SetBranch(Branch::raidCheckingPlaceAroundHive);
}

// The underground form needs a route through the cells, so it goes on to the next enemy when one
// cannot be reached. The fallback runs only after the whole list has failed.
void WarriorBehaviour::CheckNextPursuitEnemyUnderground(AntBase& ant, void (*fallback)(AntBase&, bool)) {
  WarriorCaste* w = Caste(ant);
  if (!w) return;
  // The fallback's barracks search starts its route from this cell, so it has to match where the
  // ant stands now.
  ant.PosInThisTime = AntBehaviour::PositionToIndex(ant.transform()->position());
  for (int i = static_cast<int>(w->pullEnemy.size()) - 1; i >= 0; --i) {
    const Link<IEnemyFighting> fs = w->pullEnemy[static_cast<std::size_t>(i)];
    IEnemyFighting* f = fs.get();
    if (!f) {
      w->pullEnemy.erase(w->pullEnemy.begin() + i);
      continue;
    }
    if (!f->CheckAvailablePlaces()) continue;
    // The target is set before the route is tried, so after a failed search it still names the
    // last enemy tried.
    w->targetPursuit = fs.component()->gameObject();
    w->targetPursuitFS = fs;
    if (AntBehaviour::CheckWayForOneCell(ant, ant.BranchFn(Branch::goToTarget), f->EnemyCell())) return;
  }
  fallback(ant, false);
}

// Sets the walking or standing animation to fit the current branch, as needed after a load.
// Branches in neither group, such as stopToTransmitInformation, leave the animation as it is.
void WarriorBehaviour::GetAnimationIfState(AntBase& ant) {
  using B = Branch;
  for (B walking : {B::movingToHouse, B::movemenToExit, B::PursuitEnemy, B::walkOnSurface, B::movemenToGoal,
                    B::raidMovementHive, B::raidCheckingPlaceAroundHive, B::raidMovementHome,
                    B::waitingTargetOnSurface, B::goToTarget, B::raidMovementExit})
    if (ant.InBranch(walking)) {
      const WarriorCaste* w = Caste(ant);
      // On the surface a warrior may be halted by moveModStop, and then it must not show the walk.
      ant.AnimatonMove(!(walking == B::walkOnSurface && w && w->moveModStop));
      return;
    }
  if (ant.InBranch(B::expectation) || ant.InBranch(B::raidAttackHive)) ant.AnimatonMove(false);
}

// Clears the flag before telling the manager, so a second call, even one made from within
// RemoveAnt, returns at once. A missing manager still leaves the warrior off the raid.
void WarriorBehaviour::RemoveFromRaid(WarriorCaste& caste) {
  if (!caste.followOnRaid) return;
  caste.followOnRaid = false;
  IAntRaidManager* m = caste.RaidManager();
  AntBase* a = caste.ant.get();
  if (m && a) m->RemoveAnt(caste.raidindex, a->gameObject());
}

}  // namespace game
