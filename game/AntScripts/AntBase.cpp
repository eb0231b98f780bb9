/*
 * Drives the newer ants through a table of branch functions instead of a switch on a state. Init
 * or LoadAnt fills branchesDict from the pairs of key and origin in branchesByOriginEnums,
 * SetBranch looks a key up there and stores its function in currentBranch, and Update calls that
 * function each frame. The table must therefore be filled before a branch is set. The branch
 * functions work on the ant through AntBehaviour, which plans routes, follows them and walks the
 * surface, while the castes receive start, death, fighting and saving. Records hold the branch's
 * key, because a function's address means nothing in another run.
 */
#include "game/AntScripts/AntBase.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/AntScripts/TankBranches.h"
#include "game/AntScripts/WarriorBranches.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"
#include "game/PathFinder/PathFinder.h"
#include "game/Utils/Rand.h"

namespace game {

using Utils::Rand;

namespace {
float Distance2D(eng::Vector3 a, eng::Vector3 b) { return eng::Vector2::Distance({a.x, a.y}, {b.x, b.y}); }

// The generic branches; every timer falls by the scaled frame time.
void WaitingForThePath(AntBase& ant) {
  // Asks for the exit route again about once a second, not every frame, until CheckWayForExit
  // finds one and changes the branch.
  if (!AntBehaviour::TimerRunsOut(ant.timer)) return;
  AntBehaviour::CheckWayForExit(ant);
  ant.timer = 1;
}

void WalkOnSurface(AntBase& ant) {
  // The countdown belongs here, because AntBehaviour::WalkOnTheSurface only reads the timer. A
  // branch that calls it without counting down would never finish a leg.
  ant.timer -= eng::Time::deltaTime();
  AntBehaviour::WalkOnTheSurface(ant);
}

void MovingToHouse(AntBase& ant) {
  if (AntBehaviour::TimerRunsOut(ant.timer)) {
    AntBehaviour::MovementToTheHouse(ant);
    ant.timer = 1;
  }
  AntBehaviour::Move(ant);
}

// Follows the route until countPosInDung reaches its length, then brings the ant out: the route is
// dropped, the ant is put at the surface origin, and _dunge turns false, which makes Update check
// the leash instead of facing way-points. An empty route counts as finished at once.
void MovemenToExit(AntBase& ant) {
  if (ant.countPosInDung < static_cast<int>(ant.dungeonPos.size())) {
    AntBehaviour::MoveToInterpretedCell(ant, 0.05f, 0.03f);
    return;
  }
  ant.dungeonPos.clear();
  ant.dungeonPosIndex.clear();
  ant.countPosInDung = 0;
  ant.SetBranch(Branch::walkOnSurface);
  ant.transform()->setPosition({0, 0, 0});
  ant._dunge = false;
  ant.slowdown = 1;
}

// The warriors' way-points keep the rounding their routes always had: the
// sum runs in another order than the older castes' (AntCore::addNoise).
eng::Vector3 WayPoint(CellIndex c, float jx, float jy) {
  // With the layout described in Ant.h, cell (2, 3) without noise gives x = 100 + 0.64 = 100.64
  // and y = -25 - 0.08 + 0.84 = -24.24. Regrouping the terms can change the last bits of the
  // result.
  return {GridLayout::originX + GridLayout::stepX * static_cast<float>(c.x) + jx,
          GridLayout::originY - GridLayout::rowLift + GridLayout::stepY * static_cast<float>(c.y) + jy, 0};
}

// The queen, scout, builder, guardian and farmer origins share the tank's table. An origin with no
// case here gives null, which FindActionOrigin treats as a branch without a function and not as an
// error.
const BranchTable* TableOf(BranchesOrigin origin) {
  switch (origin) {
    case BranchesOrigin::ant: return &AntBranches::antBranchesByEnum();
    case BranchesOrigin::warriorCaste: return &WarriorBranches::castesBranchesByEnum();
    case BranchesOrigin::queenCaste:
    case BranchesOrigin::scoutCaste:
    case BranchesOrigin::builderCaste:
    case BranchesOrigin::guardianCaste:
    case BranchesOrigin::farmerCaste:
    case BranchesOrigin::tank: return &TankBranches::antSubTypeBranchesByEnum();
    default: return nullptr;
  }
}

// Returns the first match as a pointer into the table, so it should not be kept while entries are
// added or cleared.
const BranchEntry* EntryOf(const BranchTable& table, Branch key) {
  for (const BranchEntry& e : table)
    if (e.key == key) return &e;
  return nullptr;
}

}  // namespace

const BranchTable& AntBranches::antBranchesByEnum() {
  static const BranchTable table{
      {Branch::waitingForThePath, &WaitingForThePath, "AntBranches.WaitingForThePath"},
      {Branch::walkOnSurface, &WalkOnSurface, "AntBranches.WalkOnSurface"},
      {Branch::movingToHouse, &MovingToHouse, "AntBranches.MovingToHouse"},
      {Branch::movemenToExit, &MovemenToExit, "AntBranches.MovemenToExit"},
  };
  return table;
}

// --- table assembly ---------------------------------------------------------------

BranchFunction AntBehaviourManager::FindActionOrigin(const DB::BranchesByOriginEnums& entry, bool* found) {
  // A null result has two meanings, told apart by found. It stays true when the origin has no
  // table, and turns false when the table exists but lacks the key.
  if (found) *found = true;
  const BranchTable* table = TableOf(static_cast<BranchesOrigin>(entry.value));
  if (!table) return nullptr;
  const BranchEntry* e = EntryOf(*table, static_cast<Branch>(entry.key));
  if (!e) {
    if (found) *found = false;
    return nullptr;
  }
  return e->function;
}

// Appends to branchesDict without clearing it, so callers clear first; otherwise the entries still
// there would be reported as listed twice. Of two entries with the same key the first is kept.
void AntBehaviourManager::SetSavedAntBehaviour(AntBase& ant, const std::vector<DB::BranchesByOriginEnums>& list) {
  for (const DB::BranchesByOriginEnums& entry : list) {
    const Branch key = static_cast<Branch>(entry.key);
    if (EntryOf(ant.branchesDict, key)) {
      eng::Log::Error("!SetSavedAntBehaviour branch " + std::to_string(entry.key) + " is listed twice");
      continue;
    }
    bool found = true;
    BranchFunction f = FindActionOrigin(entry, &found);
    if (!found) {
      eng::Log::Error("!SetSavedAntBehaviour origin " + std::to_string(entry.value) + " has no branch " +
                      std::to_string(entry.key));
      continue;
    }
    // A null function is still entered. SetBranch then finds the key and logs nothing, and Update
    // simply has no function to call.
    ant.branchesDict.push_back({key, f, f ? "" : "none"});
  }
}

std::string AntBehaviourManager::FunctionName(BranchFunction function) {
  if (!function) return {};
  // Searches the shared tables, because the entries of an ant's own table carry no function names.
  for (const BranchTable* t : {&AntBranches::antBranchesByEnum(), &WarriorBranches::castesBranchesByEnum(),
                               &TankBranches::antSubTypeBranchesByEnum()})
    for (const BranchEntry& e : *t)
      if (e.function == function) return e.name;
  return "unknown branch";
}

// The reverse of looking up a key. If one function stands under several keys, the first key is
// returned; a function that is not in the table is logged and read as waitingForThePath.
Branch AntBehaviourManager::FindEnumByAction(const BranchTable& table, BranchFunction function) {
  for (const BranchEntry& e : table)
    if (e.function == function) return e.key;
  eng::Log::Error("Unable to find required branch - " + FunctionName(function));
  return Branch::waitingForThePath;
}

// --- properties and the table ---------------------------------------------------------

BranchFunction AntBase::BranchFn(Branch key) const {
  const BranchEntry* e = EntryOf(branchesDict, key);
  return e ? e->function : nullptr;
}

// Compares functions and not keys, so two keys that share a function both count as the current
// branch.
bool AntBase::InBranch(Branch key) const {
  const BranchEntry* e = EntryOf(branchesDict, key);
  return e && currentBranch == e->function;
}

// An unknown key leaves currentBranch null, and Update then runs no branch until another one is
// set.
void AntBase::SetBranch(Branch key) {
  const BranchEntry* e = EntryOf(branchesDict, key);
  if (!e) eng::Log::Error("!SetBranch " + SAVEKEY() + " has no branch " + std::to_string(static_cast<int>(key)));
  currentBranch = e ? e->function : nullptr;
}

// Gives the same answer as FindEnumByAction but without logging when the function is not found.
Branch AntBase::CurrentKey() const {
  for (const BranchEntry& e : branchesDict)
    if (e.function == currentBranch) return e.key;
  return Branch::waitingForThePath;
}

// --- life ------------------------------------------------------------------------------

void AntBase::Init() {
  GetLinks();
  // The table is emptied and refilled before the last line looks up the waiting branch, which
  // would give null from an empty table.
  branchesDict.clear();
  AntBehaviourManager::SetSavedAntBehaviour(*this, branchesByOriginEnums);
  if (CellManager* cm = Grid()) cm->stock->AntCountAddAnimator();
  if (IAntStatistics* stats = ServiceOf(Hub(), &LevelServices::antStatistics)) stats->AntCreated(antSubType);
  AnimatonMove(true);
  _dunge = true;
  currentBranch = BranchFn(Branch::waitingForThePath);
}

void AntBase::Hatched() {
  Init();
  // FindTask may plan a route, and routes start at PosInThisTime, so the cell is taken from the
  // transform first. The ant must already stand in its place when this is called.
  PosInThisTime = AntBehaviour::PositionToIndex(transform()->position());
  if (IAntCounters* counters = ServiceOf(Hub(), &LevelServices::antCounters)) counters->UpdateAntCount(antSubType, 1);
  FindTask();
}

void AntBase::Start() {
  if (started_) return;
  started_ = true;
  // An ant that went through Init already has its links; this serves one that was only loaded.
  if (!cellManager) GetLinks();
  JoinWalkers(&ManagerReqest::newAnts);
  for (const auto& c : castes)
    if (Caste* caste = c.get()) caste->Init();
  // Comes after the castes are initialised, so the check does not run on castes that are not set
  // up yet.
  if (loaded_) CheckDeathAfterLoad();
}

void AntBase::Update() {
  if (currentBranch) currentBranch(*this);
  if (_dunge) {
    const int c = countPosInDung;
    // Runs after the branch function, so a way-point passed in this frame already gives way to the
    // next. The last one is left out, because MoveToInterpretedCell sets the heading there itself:
    // with 4 way-points only 0 to 2 are faced here.
    if (c >= 0 && c < static_cast<int>(dungeonPos.size()) - 1)
      AntBehaviour::FaceTo(*this, dungeonPos[static_cast<std::size_t>(c)]);
    return;
  }
  // A leash with neither side above zero means none is set, and the ant may walk any distance.
  if (maxPosition.x <= 0 && maxPosition.y <= 0) return;
  if (BeyondSurfaceLeash()) {
    // The old road is replaced by a single point at the surface origin, so the way home is a
    // straight line from wherever the ant strayed.
    road.assign(1, eng::Vector3{0, 0, 0});
    pointNom = 0;
    AntBehaviour::FaceTo(*this, {0, 0, 0});
    SetBranch(Branch::movingToHouse);
  }
}

// Counts the ant out of newAnts, the list Start joined, before the castes handle their own part.
void AntBase::Death() {
  CountDeath(&ManagerReqest::newAnts);
  for (const auto& c : castes)
    if (Caste* caste = c.get()) caste->Death();
}

// Only the first caste is told to stop or start fighting, while Init and Death reach every caste
// in the list.
void AntBase::StopFighting() {
  if (!castes.empty())
    if (Caste* c = castes.front().get()) c->StopFighting();
}

void AntBase::StartFighting() {
  if (!castes.empty())
    if (Caste* c = castes.front().get()) c->StartFighting();
}

void AntBase::UpdatePath() { AntBehaviour::UpdatePath(*this); }

// --- saving ------------------------------------------------------------------------------

void AntBase::SaveAnt(DB::AntBD& r) const {
  SaveCore(r);
  r.takeCell = takeCell;
  // Goes through the ant's own table, so a current function that is not in it is saved as
  // waitingForThePath.
  r.branch = static_cast<int>(AntBehaviourManager::FindEnumByAction(branchesDict, currentBranch));
  r.branchesByOriginEnums = branchesByOriginEnums;
}

void AntBase::LoadAnt(const DB::AntBD& r) {
  loaded_ = true;
  // The table comes from the template's list, never from the saved one.
  branchesDict.clear();
  AntBehaviourManager::SetSavedAntBehaviour(*this, branchesByOriginEnums);
  setSpeedMovement(r.speedMovement);
  maxWalk = r.maxWalk;
  // An unknown type is passed over and the ant keeps the type it had.
  if (r.antType >= 0 && r.antType <= static_cast<int>(AntType::QUEEN)) antType = static_cast<AntType>(r.antType);
  dungeonPos = r.dungeonPos;
  dungeonPosIndex = r.dungeonPosIndex;
  countPosInDung = r.countPosInDung;
  // The two lists are read with one index and must be equally long. countPosInDung may equal that
  // length, which means the route is finished.
  if (dungeonPos.size() != dungeonPosIndex.size() || countPosInDung < 0 ||
      countPosInDung > static_cast<int>(dungeonPos.size())) {
    eng::Log::Error("!LoadAnt " + SAVEKEY() + ": the route does not fit its cells; it is dropped");
    dungeonPos.clear();
    dungeonPosIndex.clear();
    countPosInDung = 0;
  }
  PosInThisTime = r.PosInThisTime;
  takeCell = r.takeCell;
  timer = r.timer;
  OpenFogCounter = r.OpenFogCounter;
  _dunge = r.dange;
  messeg = r.messeg;
  walk = r.walk;
  road = r.road;
  fullHpValue = r.fullHpValue;
  // The road's size itself is allowed as the end position: with 3 road points a saved 7 becomes 3
  // and a saved -1 becomes 0.
  pointNom = std::clamp(r.pointNom, 0, static_cast<int>(road.size()));
  AntBehaviour::SetDirection(*this, r.direction);
  const Branch saved = static_cast<Branch>(r.branch);
  // A valid number is not enough: the branch must also be in the table built above from the
  // template's list, as another ant type may lack it.
  if (r.branch >= 0 && r.branch <= kBranchLast && EntryOf(branchesDict, saved)) {
    currentBranch = BranchFn(saved);
  } else {
    eng::Log::Error("!LoadAnt " + SAVEKEY() + ": saved branch " + std::to_string(r.branch) +
                    " is not in the ant's table; it waits for a path");
    currentBranch = BranchFn(Branch::waitingForThePath);
  }
  interpretedPos = r.interpretedPos;
  // A route needs one code per cell but at least two, so 1 cell with 1 code is rebuilt and 1 cell
  // with 2 codes is kept. An ant with neither route nor codes is left alone.
  if ((!dungeonPosIndex.empty() || !interpretedPos.empty()) &&
      interpretedPos.size() != std::max<std::size_t>(dungeonPosIndex.size(), 2))
    AntBehaviour::CheckPositionInterpreter(*this);
  rotationAngleEuler = r.rotationAngleEuler;
  moveModStop = r.moveModStop;
}

// The first caste with a non-empty text supplies the whole result, and those after it are not
// asked.
std::string AntBase::Save() {
  for (const auto& c : castes)
    if (Caste* caste = c.get()) {
      std::string text = caste->SaveCaste();
      if (!text.empty()) return text;
    }
  return {};
}

void AntBase::Load(const std::string& text) {
  if (!castes.empty())
    if (Caste* c = castes.front().get()) c->LoadCaste(text);
}

// --- movement ----------------------------------------------------------------------------

bool AntBehaviour::TimerRunsOut(float& timer) {
  // Works on the caller's timer by reference and does not wind it up again. A caller that forgets
  // to reset it gets true on every following frame.
  timer -= eng::Time::deltaTime();
  return timer < 0;
}

void AntBehaviour::SetDirection(AntBase& ant, eng::Vector2 v) { ant.SetDirection(v); }

void AntBehaviour::SetDirection(AntBase& ant, float angleRadians) { ant.SetDirection(angleRadians); }

void AntBehaviour::RotateDirection(AntBase& ant, float degrees) { ant.RotateDirection(degrees); }

void AntBehaviour::FaceTo(AntBase& ant, eng::Vector3 target) { ant.FaceTo(target); }

void AntBehaviour::Move(AntBase& ant) {
  eng::Transform* t = ant.transform();
  eng::Vector3 p = t->position();
  // A direction this short has no usable heading, so the ant stays where it is, but its depth and
  // shadow are still brought up to date.
  if (ant._direction.magnitude() >= 1e-5f) {
    const eng::Vector2 step =
        ant._direction.normalized() * (eng::Time::deltaTime() * ant.speedMovement_ / ant.slowdown);
    p.x += step.x;
    p.y += step.y;
  }
  p.z = p.y;
  t->setPosition(p);
  ant.PlaceShadow();
}

void AntBehaviour::WalkOnTheSurface(AntBase& ant) {
  Move(ant);
  if (ant.smoothRotation) RotateDirection(ant, ant.rotationSpeed * eng::Time::deltaTime());
  if (ant.timer >= 0) return;
  ant.TurnAtRandom();
  ++ant.walk;
  if (ant.NextSurfaceLeg()) ant.SetBranch(Branch::movingToHouse);
}

void AntBehaviour::MovementToTheHouse(AntBase& ant) { ant.FaceAlongRoad(); }

eng::Vector2 AntBehaviour::GetRoadAngel(const AntBase& ant) { return ant.GetRoadAngel(); }

// --- the grid ----------------------------------------------------------------------------------

void AntBehaviour::AddNoise(AntBase& ant, const std::vector<CellIndex>& cells) {
  // Both lists are emptied first, so an empty route leaves the ant with no way-points instead of
  // the old ones.
  ant.dungeonPos.clear();
  ant.dungeonPosIndex.clear();
  const float n = ant.noiseMovingInTheDungeon;
  for (CellIndex c : cells) {
    ant.dungeonPosIndex.push_back(c);
    // Two statements fix the order of the draws, x before y; as arguments of one call their order
    // would be unspecified. Each way-point lies at most n off its cell's walking point on either
    // axis, while the index list keeps the exact cell.
    const float jx = Rand::Random(-n, n);
    const float jy = Rand::Random(-n, n);
    ant.dungeonPos.push_back(WayPoint(c, jx, jy));
  }
}

void AntBehaviour::CheckPositionInterpreter(AntBase& ant) { ant.CheckPositionInterpreter(); }

void AntBehaviour::MoveToInterpretedCell(AntBase& ant, float check, float chekEnd) {
  Move(ant);
  const int n = static_cast<int>(ant.dungeonPos.size());
  const int c = ant.countPosInDung;
  if (c < 0 || c >= n) return;
  const eng::Vector3 target = ant.dungeonPos[static_cast<std::size_t>(c)];
  const eng::Vector3 p = ant.transform()->position();
  // The last way-point is aimed at every frame and judged by distance; those before it go through
  // Passes with their code.
  if (c > n - 2) {
    FaceTo(ant, target);
    if (Distance2D(p, target) < chekEnd) {
      ant.PosInThisTime = ant.dungeonPosIndex.back();
      ant.countPosInDung = n;
      // So close to the target the direction to it is hardly defined, so the ant takes the heading
      // of the route's last segment instead. A single way-point has no segment and keeps the
      // heading it has.
      if (n >= 2) {
        const eng::Vector3 a = ant.dungeonPos[static_cast<std::size_t>(n - 2)];
        SetDirection(ant, eng::Vector2{target.x - a.x, target.y - a.y});
      }
    }
    return;
  }
  // A way-point without a code counts as code 4, the one that is steered at afresh every frame.
  // With other codes the ant keeps the heading it got when the previous way-point was passed.
  const int code = c < static_cast<int>(ant.interpretedPos.size()) ? ant.interpretedPos[static_cast<std::size_t>(c)] : 4;
  if (code == 4) FaceTo(ant, target);
  if (!AntCore::Passes({p.x, p.y}, target, code, check)) return;
  ant.PosInThisTime = ant.dungeonPosIndex[static_cast<std::size_t>(c)];
  ant.countPosInDung = c + 1;
  FaceTo(ant, ant.dungeonPos[static_cast<std::size_t>(c + 1)]);
}

// Takes the branch as a function and installs it only when a route exists. On false the old branch
// and way-points remain but countPosInDung is 0, so the caller has to choose a new task.
bool AntBehaviour::CheckWayForOneCell(AntBase& ant, BranchFunction branch, CellIndex cell) {
  CellManager* cm = ant.Grid();
  std::vector<CellIndex> route;
  if (cm) {
    for (const Location& l : cm->grid.pathFinder.FindPathJPSOneCell(Location(ant.PosInThisTime), Location(cell)))
      route.push_back(l.ToCellIndex());
  }
  ant.countPosInDung = 0;
  if (route.empty()) return false;
  AddNoise(ant, route);
  ant.StartRoute();
  ant.currentBranch = branch;
  return true;
}

void AntBehaviour::CheckWayForExit(AntBase& ant) {
  ant.countPosInDung = 0;
  std::vector<CellIndex> route;
  if (CellManager* cm = ant.Grid())
    if (Cell* here = cm->grid.CellAt(ant.PosInThisTime)) route = here->GetPathToExit();
  // Done before the test for an empty route, so that a blocked ant also loses its old way-points.
  AddNoise(ant, route);
  if (route.empty()) {
    ant.SetBranch(Branch::waitingForThePath);
    ant.AnimatonMove(false);
    return;
  }
  ant.StartRoute();
  ant.SetBranch(Branch::movemenToExit);
}

void AntBehaviour::UpdatePath(AntBase& ant) {
  if (ant.dungeonPosIndex.empty()) return;
  // ReplansIn works on the key's number, so the function is turned back into its key first.
  const int v = static_cast<int>(AntBehaviourManager::FindEnumByAction(ant.branchesDict, ant.currentBranch));
  if (!AntCore::ReplansIn(v)) return;
  ant.PosInThisTime = PositionToIndex(ant.transform()->position());
  // Keeps the branch and the goal and renews only the way there. The goal is passed by value,
  // because AddNoise clears the list it comes from. If the goal is cut off, the ant looks for a
  // new task.
  if (!CheckWayForOneCell(ant, ant.currentBranch, ant.dungeonPosIndex.back())) ant.FindTask();
}

}  // namespace game
