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
constexpr float kTwoPi = 6.2831853f;
constexpr float kHalfPi = 1.5707963f;

float Distance2D(eng::Vector3 a, eng::Vector3 b) { return eng::Vector2::Distance({a.x, a.y}, {b.x, b.y}); }

// Route points ahead of the ant: where it goes, on the walking line 0.08
// below the cell centres.
eng::Vector3 WayPoint(CellIndex c, float jx, float jy) {
  return {GridLayout::originX + GridLayout::stepX * static_cast<float>(c.x) + jx,
          GridLayout::originY + GridLayout::stepY * static_cast<float>(c.y) - GridLayout::rowLift + jy, 0};
}
}  // namespace

// --- headings ---------------------------------------------------------------------

float RotatingMethods::GetRotationAngle(eng::Vector2 v) {
  const float len = v.magnitude();
  float angle = 0;
  if (len > kZeroLength) angle = std::atan2(v.y / len, v.x / len);
  return angle - kHalfPi;
}

eng::Quaternion RotatingMethods::GetRotationQuaternion(eng::Vector2 v) {
  return GetRotationQuaternion(GetRotationAngle(v));
}

eng::Quaternion RotatingMethods::GetRotationQuaternion(float angle) {
  return eng::Quaternion::AngleZ(angle * kRadToDeg);
}

// --- links ---------------------------------------------------------------------------

ManagerReqest* Ant::Hub() const { return managerReqest.get(); }

CellManager* Ant::Grid() const { return cellManager.get(); }

Cell* Ant::CellAt(CellIndex c) const {
  CellManager* cm = Grid();
  return cm ? cm->grid.CellAt(c) : nullptr;
}

PathFinder* Ant::Routes() const {
  CellManager* cm = Grid();
  return cm ? &cm->grid.pathFinder : nullptr;
}

void Ant::GetLinks() {
  if (ManagerReqest* h = managerReqest.get()) cellManager = h->cellManager.get();
}

// --- properties ------------------------------------------------------------------------

void Ant::SetAnimatorBool(const char* name, bool value) {
  eng::Animator* a = animator.get();
  if (a && a->isInitialized()) a->SetBool(name, value);
}

void Ant::SetAnimatorTrigger(const char* name) {
  eng::Animator* a = animator.get();
  if (a && a->isInitialized()) a->SetTrigger(name);
}

void Ant::setSpeedMovement(float value) {
  speedMovement_ = value;
  eng::Animator* a = animator.get();
  if (a && a->isInitialized()) a->SetFloat("speedMove", value * 1.2f);
}

void Ant::setDunge(bool value) {
  _dunge = value;
  slowdown = value ? deceleration : 1.0f;
}

void Ant::setDirection(eng::Vector2 value) {
  _direction = value;
  const float angle = RotatingMethods::GetRotationAngle(value);
  rotationAngleEuler = angle * RotatingMethods::kRadToDeg;
  const eng::Quaternion q = RotatingMethods::GetRotationQuaternion(angle);
  if (eng::Transform* body = BodyTransform.get()) body->setRotation(q);
  if (eng::Transform* piece = piceContainer.get()) piece->setRotation(q);
}

void Ant::SetDirection(eng::Vector2 v) {
  setDirection(v);
  if (eng::Transform* shadow = shadowObj.get()) shadow->setRotation(eng::Quaternion::AngleZ(rotationAngleEuler));
}

void Ant::SetDirection(float angleRadians) { SetDirection(eng::Vector2{std::cos(angleRadians), std::sin(angleRadians)}); }

void Ant::RotateDirection(float angleDeltaDegrees) {
  const float current = std::atan2(_direction.y, _direction.x);
  SetDirection(current + angleDeltaDegrees / RotatingMethods::kRadToDeg);
}

void Ant::FaceTo(eng::Vector3 target) {
  const eng::Vector3 p = transform()->position();
  SetDirection(eng::Vector2{target.x - p.x, target.y - p.y});
}

void Ant::AnimatonMove(bool move) { SetAnimatorBool("Move", move); }

// --- movement ----------------------------------------------------------------------------

void Ant::PlaceShadow() {
  if (eng::Transform* shadow = shadowObj.get()) {
    const eng::Vector3 p = transform()->position();
    shadow->setPosition({p.x, p.y + offsetShadowY, p.y});
  }
}

void Ant::Move() {
  eng::Transform* t = transform();
  eng::Vector3 p = t->position();
  const eng::Vector2 step = _direction.normalized() * (eng::Time::deltaTime() * speedMovement_ / slowdown);
  p.x += step.x;
  p.y += step.y;
  p.z = p.y;
  t->setPosition(p);
  PlaceShadow();
}

void Ant::TurnAtRandom() {
  if (Rand::Random1() < smoothRotationChance) {
    rotationSpeed = static_cast<float>(Rand::Random(-smoothRotationSpeed, smoothRotationSpeed));
    smoothRotation = true;
  } else {
    SetDirection(Rand::Random(0.0f, kTwoPi));
    smoothRotation = false;
  }
}

void Ant::NextSurfaceLeg() {
  timer = Rand::Random(timerReloadtMin, timerRelaodtMax);
  if (walk > maxWalk) {
    FaceTo({0, 0, 0});
    state = Branch::movingToHouse;
    road.assign(1, eng::Vector3{0, 0, 0});
    walk = 0;
  }
}

void Ant::WalkOnTheSurface() {
  timer -= eng::Time::deltaTime();
  Move();
  if (smoothRotation) RotateDirection(rotationSpeed * eng::Time::deltaTime());
  if (timer >= 0) return;
  TurnAtRandom();
  ++walk;
  NextSurfaceLeg();
}

void Ant::WalkOnTheSurfaceWithPrioretyDirection() {
  Move();
  timer -= eng::Time::deltaTime();
  if (smoothRotation) RotateDirection(rotationSpeed * eng::Time::deltaTime());
  if (timer >= 0) return;
  ++walk;
  const ManagerReqest* hub = Hub();
  if (hub && Rand::Random(10) < hub->directionProbability) {
    SetDirection(hub->directionScout);
  } else {
    TurnAtRandom();
  }
  NextSurfaceLeg();
}

void Ant::MovementToTheHouse() {
  timer -= eng::Time::deltaTime();
  if (timer < 0) {
    const int n = static_cast<int>(road.size());
    if (n > 0 && pointNom < n - 2) {
      FaceTo(road[static_cast<std::size_t>(pointNom)]);
      if (Distance2D(transform()->position(), road[static_cast<std::size_t>(pointNom)]) < 1.0f) {
        ++pointNom;
        if (pointNom < n) FaceTo(road[static_cast<std::size_t>(pointNom)]);
      }
    } else {
      FaceTo({0, 0, 0});
    }
    timer = 1;
  }
  Move();
}

eng::Vector2 Ant::GetRoadAngel() const {
  const eng::Vector3 p = transform()->position();
  eng::Vector3 target{0, 0, 0};
  if (!road.empty())
    target = pointNom >= 0 && pointNom < static_cast<int>(road.size()) ? road[static_cast<std::size_t>(pointNom)]
                                                                       : road.back();
  return {target.x - p.x, target.y - p.y};
}

// --- the grid -------------------------------------------------------------------------------

void Ant::addNoise(const std::vector<CellIndex>& path) {
  dungeonPos.clear();
  dungeonPosIndex.clear();
  dungeonPos.reserve(path.size());
  dungeonPosIndex.reserve(path.size());
  const float n = noiseMovingInTheDungeon;
  for (CellIndex c : path) {
    dungeonPosIndex.push_back(c);
    const float jx = Rand::Random(-n, n);
    const float jy = Rand::Random(-n, n);
    dungeonPos.push_back(WayPoint(c, jx, jy));
  }
}

void Ant::addNoise(const std::vector<Location>& path) {
  std::vector<CellIndex> cells;
  cells.reserve(path.size());
  for (const Location& l : path) cells.push_back(l.ToCellIndex());
  addNoise(cells);
}

void Ant::addNoise(const std::vector<GridPos>& path) {
  std::vector<CellIndex> cells;
  cells.reserve(path.size());
  for (const GridPos& g : path) cells.push_back({g.x, g.y});
  addNoise(cells);
}

int Ant::StepCode(CellIndex p, CellIndex q) {
  if (q == p) return 4;
  if (q.y == p.y) return q.x < p.x ? 0 : 1;
  if (q.x == p.x) return q.y < p.y ? 2 : 3;
  if (q.x > p.x) return q.y < p.y ? 5 : 7;
  return q.y < p.y ? 6 : 8;
}

void Ant::CheckPositionInterpreter() {
  interpretedPos.clear();
  const int n = static_cast<int>(dungeonPosIndex.size());
  interpretedPos.reserve(static_cast<std::size_t>(std::max(n, 2)));
  interpretedPos.push_back(4);
  for (int i = 0; i <= n - 3; ++i)
    interpretedPos.push_back(
        StepCode(dungeonPosIndex[static_cast<std::size_t>(i)], dungeonPosIndex[static_cast<std::size_t>(i + 1)]));
  interpretedPos.push_back(4);
}

bool Ant::Passes(eng::Vector2 pos, eng::Vector3 target, int code, float check) {
  constexpr float tol = 0.01f;
  const bool right = pos.x > target.x + tol;
  const bool left = pos.x < target.x - tol;
  const bool above = pos.y > target.y + tol;
  const bool below = pos.y < target.y - tol;
  switch (code) {
    case 0: return !right;
    case 1: return !left;
    case 2: return !above;
    case 3: return !below;
    case 4: return eng::Vector2::Distance(pos, {target.x, target.y}) < check;
    case 5: return !left && !above;
    case 6: return !right && !above;
    case 7: return !left && !below;
    case 8: return !below && !right;
    default: return false;
  }
}

void Ant::MoveToInterpretedCell(float check, float chekEnd) {
  try {
    Move();
  } catch (const std::exception& e) {
    eng::Log::Error(std::string("! MoveToInterpretedCell 1") + e.what());
  }
  try {
    const int n = static_cast<int>(dungeonPos.size());
    const int c = countPosInDung;
    if (c < 0 || c >= n) return;
    const eng::Vector3 target = dungeonPos[static_cast<std::size_t>(c)];
    const eng::Vector3 p = transform()->position();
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
    FaceTo(dungeonPos[static_cast<std::size_t>(c + 1)]);
  } catch (const std::exception& e) {
    eng::Log::Error(std::string("! MoveToInterpretedCell 2") + e.what());
  }
}

namespace {
bool ReplansIn(AntBranch s) {
  const int v = static_cast<int>(s);
  return v == 6 || v == 7 || v == 8 || v == 12 || v == 14 || (v >= 20 && v <= 28) || (v >= 30 && v <= 33);
}
}  // namespace

void Ant::UpdatePath() {
  if (dungeonPosIndex.empty() || !ReplansIn(state)) return;
  PosInThisTime = PositionToIndex(transform()->position());
  if (!CheckWayForOneCell(state, dungeonPosIndex.back())) ReplanFailed();
}

bool Ant::CheckWayForOneCell(Branch branchOut, CellIndex cell) {
  PathFinder* routes = Routes();
  const std::vector<CellIndex> route =
      routes ? routes->FindPathJpsVector2(PosInThisTime, cell) : std::vector<CellIndex>{};
  countPosInDung = 0;
  if (route.empty()) return false;
  addNoise(route);
  CheckPositionInterpreter();
  timer = 1;
  AnimatonMove(true);
  state = branchOut;
  return true;
}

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
  CheckPositionInterpreter();
  timer = 1;
  AnimatonMove(true);
  state = Branch::movemenToExit;
}

CellIndex Ant::PositionToIndex(eng::Vector3 p) const { return PositionToCellIndex(p); }

// --- life ------------------------------------------------------------------------------------

void Ant::StartAntBase() {
  if (ManagerReqest* hub = Hub()) {
    Link<ITunnelWalker> me = Link<ITunnelWalker>::Of(this);
    if (std::find(hub->oldAnts.begin(), hub->oldAnts.end(), me) == hub->oldAnts.end()) hub->oldAnts.push_back(me);
  }
  if (const ILocationBounds* bounds = ServiceOf(Hub(), &LevelServices::locationBounds)) {
    const eng::Vector2 b = bounds->MinBufferBounds();
    maxPosition = {static_cast<int>(b.x) / 2, static_cast<int>(b.y) / 2};
  }
}

void Ant::Death() {
  if (CellManager* cm = Grid()) cm->stock->AntCountLossAnimator();
  if (IAntStatistics* stats = ServiceOf(Hub(), &LevelServices::antStatistics)) stats->AntDeath(antSubType);
  if (IAntCounters* counters = ServiceOf(Hub(), &LevelServices::antCounters)) counters->UpdateAntCount(antSubType, -1);
  if (ManagerReqest* hub = Hub()) {
    const eng::Component* me = this;
    std::erase_if(hub->oldAnts, [me](const Link<ITunnelWalker>& l) { return l.component() == me; });
  }
}

void Ant::UpdateTimer() { timer = Rand::Random(timerReloadtMin, timerRelaodtMax); }

// --- saving ------------------------------------------------------------------------------------

void Ant::SaveAnt(DB::AntBD& r) const {
  r.speedMovement = speedMovement_;
  r.maxWalk = maxWalk;
  r.antType = static_cast<int>(antType);
  r.dungeonPos = dungeonPos;
  r.dungeonPosIndex = dungeonPosIndex;
  r.countPosInDung = countPosInDung;
  r.PosInThisTime = PosInThisTime;
  if (const Cell* c = takeCell.get()) r.takeCell = c->NumberInTheMatrix;
  r.timer = timer;
  r.OpenFogCounter = OpenFogCounter;
  r.dange = _dunge;
  r.messeg = messeg;
  r.walk = walk;
  r.road = road;
  r.pointNom = pointNom;
  r.direction = _direction;
  r.state = static_cast<int>(state);
  r.interpretedPos = interpretedPos;
  r.rotationAngleEuler = rotationAngleEuler;
  r.moveModStop = moveModStop;
  r.fullHpValue = fullHpValue;
}

void Ant::LogLoadError(const std::string& what) const {
  eng::Log::Error("!Ant load " + SAVEKEY() + ": " + what + "; the ant waits for a path");
}

void Ant::loadAnt(const DB::AntBD& r, bool takeCellReserved) {
  loaded_ = true;
  bool fallBack = false;
  auto refuse = [&](const std::string& what) {
    LogLoadError(what);
    fallBack = true;
  };
  const CellManager* cm = Grid();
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
  const std::size_t codes = static_cast<std::size_t>(std::max(static_cast<int>(dungeonPosIndex.size()), 2));
  // An ant out of the tunnels has no route and keeps the codes of its last
  // one, which nothing reads until it plans a new route.
  const bool noRoute = dungeonPosIndex.empty();
  const bool codesValid = (noRoute || interpretedPos.size() == codes) &&
                          std::all_of(interpretedPos.begin(), interpretedPos.end(), [](int v) { return v >= 0 && v <= 8; });
  if (!codesValid) {
    eng::Log::Error("!Ant load " + SAVEKEY() + ": pass codes do not fit the route; rebuilt from it");
    CheckPositionInterpreter();
  }
  rotationAngleEuler = r.rotationAngleEuler;
  moveModStop = r.moveModStop;
  if (fallBack) state = Branch::waitingForThePath;
}

void Ant::CheckDeathAfterLoad() {
  loaded_ = false;
  IAntFighting* f = fighting.get();
  if (!f || f->Health() > 0) return;
  f->EnableOtherScripts(false);
  SetAnimatorTrigger("Death");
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
    if (piece && !piece->IsTaken()) a->TriggerChitin(go);
  }
  if (other->CompareTag("Queen")) a->TriggerQueen();
}

void Ant::LeashToSurfaceIfUnset() {
  if (maxPosition != CellIndex{0, 0}) return;
  const eng::Vector2 b = SurfaceTuning::Current().surfaceBounds;
  maxPosition = {static_cast<int>(b.x), static_cast<int>(b.y)};
}

bool Ant::BeyondSurfaceLeash() const {
  const eng::Vector3 p = transform()->position();
  return std::fabs(p.x) > static_cast<float>(maxPosition.x) || std::fabs(p.y) > static_cast<float>(maxPosition.y);
}

}  // namespace game
