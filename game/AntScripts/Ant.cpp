/*
 * Moves the older castes' ants, keeps their routes up to date and rebuilds them from their save
 * records. A planned route is a list of cells that addNoise takes in; StartRoute and the new state
 * set the ant going, and MoveToInterpretedCell then works through the way-points frame by frame.
 * dungeonPos, dungeonPosIndex and interpretedPos are read with the same index, countPosInDung,
 * which runs from 0 to the number of way-points, where the route is finished. Planning starts from
 * PosInThisTime, so that cell has to be current before a route is asked for. The contact collider
 * at the end passes touches on to the ant by tag.
 */
#include "game/AntScripts/Ant.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/services/Log.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"
#include "game/PathFinder/PathFinder.h"
#include "game/Surface/SurfaceTuning.h"
#include "game/Utils/Rand.h"

namespace game {

using Utils::Rand;

namespace {
// Leaves z out, because an ant's z is only a copy of its y used as depth and says nothing about
// how far a way-point is.
float Distance2D(eng::Vector3 a, eng::Vector3 b) { return eng::Vector2::Distance({a.x, a.y}, {b.x, b.y}); }
}  // namespace

// --- links ---------------------------------------------------------------------------

Cell* Ant::CellAt(CellIndex c) const {
  CellManager* cm = Grid();
  return cm ? cm->grid.CellAt(c) : nullptr;
}

PathFinder* Ant::Routes() const {
  CellManager* cm = Grid();
  return cm ? &cm->grid.pathFinder : nullptr;
}

// --- movement ----------------------------------------------------------------------------

void Ant::Move() {
  eng::Transform* t = transform();
  eng::Vector3 p = t->position();
  // slowdown is a divisor, so it must not be zero and a larger value means a slower ant: speed
  // 0.5, slowdown 2 and a frame of 0.02 give a step of 0.005.
  const eng::Vector2 step = _direction.normalized() * (eng::Time::deltaTime() * speedMovement_ / slowdown);
  p.x += step.x;
  p.y += step.y;
  p.z = p.y;
  t->setPosition(p);
  PlaceShadow();
}

// A leg lasts until timer drops below zero. Then the ant turns, the leg is counted in walk, and a
// true from NextSurfaceLeg sends it home.
void Ant::WalkOnTheSurface() {
  timer -= eng::Time::deltaTime();
  Move();
  if (smoothRotation) RotateDirection(rotationSpeed * eng::Time::deltaTime());
  if (timer >= 0) return;
  TurnAtRandom();
  ++walk;
  if (NextSurfaceLeg()) state = Branch::movingToHouse;
}

void Ant::WalkOnTheSurfaceWithPrioretyDirection() {
  Move();
  timer -= eng::Time::deltaTime();
  if (smoothRotation) RotateDirection(rotationSpeed * eng::Time::deltaTime());
  if (timer >= 0) return;
  ++walk;
  const ManagerReqest* hub = Hub();
  // The draw is made once per finished leg, so a higher directionProbability sends more legs along
  // directionScout. Without a hub the ant turns at random.
  if (hub && Rand::Random(10) < hub->directionProbability) {
    SetDirection(hub->directionScout);
  } else {
    TurnAtRandom();
  }
  if (NextSurfaceLeg()) state = Branch::movingToHouse;
}

void Ant::MovementToTheHouse() {
  timer -= eng::Time::deltaTime();
  // The ant moves every frame but is aimed along its road only when the timer runs out, about once
  // per second of scaled time.
  if (timer < 0) {
    FaceAlongRoad();
    timer = 1;
  }
  Move();
}

// --- the grid -------------------------------------------------------------------------------

void Ant::addNoise(const std::vector<Location>& path) {
  std::vector<CellIndex> cells;
  cells.reserve(path.size());
  for (const Location& l : path) cells.push_back(l.ToCellIndex());
  // Reaches AntCore::addNoise through the using-declaration in the header; without it the two
  // overloads here would hide that one.
  addNoise(cells);
}

void Ant::addNoise(const std::vector<GridPos>& path) {
  std::vector<CellIndex> cells;
  cells.reserve(path.size());
  for (const GridPos& g : path) cells.push_back({g.x, g.y});
  addNoise(cells);
}

// check is the tolerance for way-points on the way, chekEnd the distance that counts as reaching
// the last one. With 3 way-points, passing number 0 sets countPosInDung to 1 and turns the ant to
// number 1; coming within chekEnd of number 2 sets it to 3, and Arrived turns true.
void Ant::MoveToInterpretedCell(float check, float chekEnd) {
  try {
    Move();
  } catch (const std::exception& e) {
    eng::Log::Error(std::string("! MoveToInterpretedCell 1") + e.what());
  }
  try {
    const int n = static_cast<int>(dungeonPos.size());
    const int c = countPosInDung;
    // Covers an empty route and a finished one, where c equals n. The ant has still taken its step
    // above.
    if (c < 0 || c >= n) return;
    const eng::Vector3 target = dungeonPos[static_cast<std::size_t>(c)];
    const eng::Vector3 p = transform()->position();
    // The last way-point is steered at afresh every frame, since it is judged by distance and not
    // by a pass code.
    if (c >= n - 1) {
      FaceTo(target);
      if (Distance2D(p, target) < chekEnd) {
        FaceTo(dungeonPos.back());
        if (!dungeonPosIndex.empty()) PosInThisTime = dungeonPosIndex.back();
        countPosInDung = n;
      }
      return;
    }
    const int code = c < static_cast<int>(interpretedPos.size()) ? interpretedPos[static_cast<std::size_t>(c)] : -1;
    if (!Passes({p.x, p.y}, target, code, check)) return;
    if (c < static_cast<int>(dungeonPosIndex.size())) PosInThisTime = dungeonPosIndex[static_cast<std::size_t>(c)];
    countPosInDung = c + 1;
    // c + 1 is a valid index, because the last way-point has returned above.
    FaceTo(dungeonPos[static_cast<std::size_t>(c + 1)]);
  } catch (const std::exception& e) {
    eng::Log::Error(std::string("! MoveToInterpretedCell 2") + e.what());
  }
}

void Ant::UpdatePath() {
  if (dungeonPosIndex.empty() || !ReplansIn(static_cast<int>(state))) return;
  // PosInThisTime otherwise holds the cell of the last way-point passed, and the new route has to
  // start where the ant is now.
  PosInThisTime = PositionToIndex(transform()->position());
  if (!CheckWayForOneCell(state, dungeonPosIndex.back())) ReplanFailed();
}

// When no route is found the state stays as it was but countPosInDung is already 0, so the caller
// must pick what the ant does next, as UpdatePath does with ReplanFailed.
bool Ant::CheckWayForOneCell(Branch branchOut, CellIndex cell) {
  PathFinder* routes = Routes();
  const std::vector<CellIndex> route =
      routes ? routes->FindPathJpsVector2(PosInThisTime, cell) : std::vector<CellIndex>{};
  countPosInDung = 0;
  if (route.empty()) return false;
  addNoise(route);
  StartRoute();
  state = branchOut;
  return true;
}

// The route comes from the standing cell itself and not from a search. Without one the ant is put
// into waitingForThePath here, so callers get no result to check.
void Ant::CheckWayForExit() {
  countPosInDung = 0;
  std::vector<CellIndex> route;
  if (Cell* here = CellAt(PosInThisTime)) route = here->GetPathToExit();
  addNoise(route);
  if (route.empty()) {
    state = Branch::waitingForThePath;
    AnimatonMove(false);
    return;
  }
  StartRoute();
  state = Branch::movemenToExit;
}

CellIndex Ant::PositionToIndex(eng::Vector3 p) const { return PositionToCellIndex(p); }

// --- life ------------------------------------------------------------------------------------

void Ant::StartAntBase() { JoinWalkers(&ManagerReqest::oldAnts); }

void Ant::Death() { CountDeath(&ManagerReqest::oldAnts); }

void Ant::UpdateTimer() { timer = Rand::Random(timerReloadtMin, timerRelaodtMax); }

// --- saving ------------------------------------------------------------------------------------

void Ant::SaveAnt(DB::AntBD& r) const {
  SaveCore(r);
  if (const Cell* c = takeCell.get()) r.takeCell = c->NumberInTheMatrix;
  r.state = static_cast<int>(state);
}

void Ant::LogLoadError(const std::string& what) const {
  eng::Log::Error("!Ant load " + SAVEKEY() + ": " + what + "; the ant waits for a path");
}

// A value that does not fit is logged and replaced, and loading goes on with the rest of the
// record. refuse only raises fallBack, which is applied at the end.
void Ant::loadAnt(const DB::AntBD& r, bool takeCellReserved) {
  loaded_ = true;
  bool fallBack = false;
  auto refuse = [&](const std::string& what) {
    LogLoadError(what);
    fallBack = true;
  };
  const CellManager* cm = Grid();
  // Without a grid there is nothing to check against, so any cell is accepted.
  auto inGrid = [cm](CellIndex c) { return !cm || cm->grid.InGrid(c); };

  setSpeedMovement(r.speedMovement);
  maxWalk = r.maxWalk;
  if (r.antType >= 0 && r.antType <= static_cast<int>(AntType::QUEEN))
    antType = static_cast<AntType>(r.antType);
  else
    refuse("unknown ant type " + std::to_string(r.antType));

  dungeonPos = r.dungeonPos;
  dungeonPosIndex = r.dungeonPosIndex;
  countPosInDung = r.countPosInDung;
  const int n = static_cast<int>(dungeonPos.size());
  const bool routeCellsInGrid =
      std::all_of(dungeonPosIndex.begin(), dungeonPosIndex.end(), [&](CellIndex c) { return inGrid(c); });
  // A count equal to n is valid and means a finished route: with 4 way-points 4 is accepted and 5
  // is refused.
  if (static_cast<int>(dungeonPosIndex.size()) != n || countPosInDung < 0 || countPosInDung > n ||
      !routeCellsInGrid) {
    refuse("route of " + std::to_string(n) + " way-points, " + std::to_string(dungeonPosIndex.size()) +
           " cells, at " + std::to_string(countPosInDung));
    dungeonPos.clear();
    dungeonPosIndex.clear();
    countPosInDung = 0;
  }

  PosInThisTime = r.PosInThisTime;
  if (!inGrid(PosInThisTime)) {
    refuse("standing cell (" + std::to_string(PosInThisTime.x) + ", " + std::to_string(PosInThisTime.y) +
           ") outside the grid");
    // Takes the cell from the transform, which therefore has to be in place before the record is
    // loaded.
    PosInThisTime = PositionToIndex(transform()->position());
  }

  // (0, 0) is how the record says "no target"; it names the real cell only
  // when the ant holds a reservation there.
  takeCell.reset();
  if (!(r.takeCell == CellIndex{0, 0}) || takeCellReserved) {
    if (!inGrid(r.takeCell))
      refuse("target cell (" + std::to_string(r.takeCell.x) + ", " + std::to_string(r.takeCell.y) +
             ") outside the grid");
    else
      takeCell = CellAt(r.takeCell);
  }

  timer = r.timer;
  OpenFogCounter = r.OpenFogCounter;
  setDunge(r.dange);
  messeg = r.messeg;
  walk = r.walk;
  road = r.road;
  fullHpValue = r.fullHpValue;
  pointNom = r.pointNom;
  if (pointNom < 0 || pointNom > static_cast<int>(road.size())) {
    refuse("road point " + std::to_string(pointNom) + " of " + std::to_string(road.size()));
    pointNom = 0;
  }
  SetDirection(r.direction);

  if (IsKnownState(r.state))
    state = static_cast<Branch>(r.state);
  else
    refuse("unknown state " + std::to_string(r.state));

  interpretedPos = r.interpretedPos;
  // One code per route cell but no fewer than two: 5 cells need 5 codes, a single cell needs 2.
  const std::size_t codes = static_cast<std::size_t>(std::max(static_cast<int>(dungeonPosIndex.size()), 2));
  // An ant out of the tunnels has no route and keeps the codes of its last
  // one, which nothing reads until it plans a new route.
  const bool noRoute = dungeonPosIndex.empty();
  const bool codesValid = (noRoute || interpretedPos.size() == codes) &&
                          std::all_of(interpretedPos.begin(), interpretedPos.end(), [](int v) { return v >= 0 && v <= 8; });
  if (!codesValid) {
    eng::Log::Error("!Ant load " + SAVEKEY() + ": pass codes do not fit the route; rebuilt from it");
    // Codes can be rebuilt from the route, so this does not raise fallBack and the ant keeps its
    // saved state.
    CheckPositionInterpreter();
  }
  rotationAngleEuler = r.rotationAngleEuler;
  moveModStop = r.moveModStop;
  // Has to come after the saved state is restored, or that state would overwrite the fallback.
  if (fallBack) state = Branch::waitingForThePath;
}

// --- contacts -----------------------------------------------------------------------------------

void AntTrigger::Awake() {
  // The physics' switch that hides trigger volumes from queries stays as it
  // is: every collider here is a trigger, the cells' pointer sensors too, so
  // hiding them would take the player's taps away from the grid. The ants'
  // contact circles lie behind the sensors and never catch a tap anyway.
  if (!ant) ant = Link<ITriggerAnt>::On(antObj.get());
}

void AntTrigger::OnTriggerEnter2D(eng::Collider2D* other) {
  ITriggerAnt* a = ant.get();
  if (!a || !other) return;
  eng::GameObject* go = other->gameObject();
  // Finds the ant behind a touched collider through that collider's own AntTrigger; the result is
  // null when it carries none.
  auto otherAnt = [other]() -> eng::GameObject* {
    const AntTrigger* t = other->GetComponent<AntTrigger>();
    return t ? t->antObj.get() : nullptr;
  };
  if (other->CompareTag("f1")) a->TriggerFood(go);
  if (other->CompareTag("home")) a->TriggerHome();
  if (other->CompareTag("Loader")) a->TriggerLoader(otherAnt());
  if (other->CompareTag("Scout")) a->TriggerScout(otherAnt());
  if (other->CompareTag("Defender")) a->TriggerDefender(otherAnt());
  if (other->CompareTag("Base")) a->TriggerBase(go);
  if (other->CompareTag("chitin")) {
    const IChitinPiece* piece = Link<IChitinPiece>::On(go).get();
    // A piece that is already taken is not reported, so the ant does not react to it.
    if (piece && !piece->IsTaken()) a->TriggerChitin(go);
  }
  if (other->CompareTag("Queen")) a->TriggerQueen();
}

void Ant::LeashToSurfaceIfUnset() {
  // (0, 0) stands for no leash. The casts below drop fractions, so bounds of 12.7 become 12.
  if (maxPosition != CellIndex{0, 0}) return;
  const eng::Vector2 b = SurfaceTuning::Current().surfaceBounds;
  maxPosition = {static_cast<int>(b.x), static_cast<int>(b.y)};
}

}  // namespace game
