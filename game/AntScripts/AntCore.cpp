/*
 * Turns a planned list of cells into a jittered route with one pass code per way-point, steers the
 * ant on the surface, and enters or removes it in the hub's lists and counts. addNoise fills the
 * way-points and their cells together; StartRoute then derives the codes from those cells, so
 * addNoise has to come first. Headings pass through setDirection, which keeps the stored vector,
 * the angle in degrees and the sprites in agreement. The hub link has to be set before GetLinks,
 * JoinWalkers and CountDeath, which skip their hub work without it.
 */
#include "game/AntScripts/AntCore.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"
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
  // With the default noise of 0.07 the point lies between 0.15 and 0.01 below the cell centre, so
  // the jitter does not lift it above the centre.
  return {GridLayout::originX + GridLayout::stepX * static_cast<float>(c.x) + jx,
          GridLayout::originY + GridLayout::stepY * static_cast<float>(c.y) - GridLayout::rowLift + jy, 0};
}
}  // namespace

// --- headings ---------------------------------------------------------------------

float RotatingMethods::GetRotationAngle(eng::Vector2 v) {
  const float len = v.magnitude();
  float angle = 0;
  // The length test keeps a division by zero from putting NaN into the rotation; a shorter vector
  // is read as pointing along +x. A heading of (0, 1) gives pi/2 - pi/2 = 0, an unturned sprite.
  if (len > kZeroLength) angle = std::atan2(v.y / len, v.x / len);
  return angle - kHalfPi;
}

eng::Quaternion RotatingMethods::GetRotationQuaternion(eng::Vector2 v) {
  return GetRotationQuaternion(GetRotationAngle(v));
}

eng::Quaternion RotatingMethods::GetRotationQuaternion(float angle) {
  return eng::Quaternion::AngleZ(angle * kRadToDeg);
}

void AntCore::setDirection(eng::Vector2 value) {
  // The vector is not normalised: after FaceTo its length is the distance to the target, while a
  // heading set from an angle has length 1.
  _direction = value;
  const float angle = RotatingMethods::GetRotationAngle(value);
  rotationAngleEuler = angle * RotatingMethods::kRadToDeg;
  const eng::Quaternion q = RotatingMethods::GetRotationQuaternion(angle);
  if (eng::Transform* body = BodyTransform.get()) body->setRotation(q);
  if (eng::Transform* piece = piceContainer.get()) piece->setRotation(q);
}

void AntCore::SetDirection(eng::Vector2 v) {
  setDirection(v);
  // Uses the angle setDirection has just stored, so it has to follow that call. setDirection alone
  // leaves the shadow as it was.
  if (eng::Transform* shadow = shadowObj.get()) shadow->setRotation(eng::Quaternion::AngleZ(rotationAngleEuler));
}

void AntCore::SetDirection(float angleRadians) {
  SetDirection(eng::Vector2{std::cos(angleRadians), std::sin(angleRadians)});
}

void AntCore::RotateDirection(float angleDeltaDegrees) {
  const float current = std::atan2(_direction.y, _direction.x);
  SetDirection(current + angleDeltaDegrees / RotatingMethods::kRadToDeg);
}

void AntCore::FaceTo(eng::Vector3 target) {
  const eng::Vector3 p = transform()->position();
  SetDirection(eng::Vector2{target.x - p.x, target.y - p.y});
}

eng::Vector2 AntCore::GetRoadAngel() const {
  const eng::Vector3 p = transform()->position();
  eng::Vector3 target{0, 0, 0};
  // An index outside the road, on either side, falls back to the last point.
  if (!road.empty())
    target = pointNom >= 0 && pointNom < static_cast<int>(road.size()) ? road[static_cast<std::size_t>(pointNom)]
                                                                       : road.back();
  return {target.x - p.x, target.y - p.y};
}

void AntCore::FaceAlongRoad() {
  const int n = static_cast<int>(road.size());
  // The last point is not steered for. With 5 points, indices 0 to 2 are followed; reaching point
  // 2 moves on to 3, and the next call faces the anthill. Roads of one or two points lead straight
  // there. The bound also keeps the index valid after the increment.
  if (n > 0 && pointNom < n - 2) {
    const eng::Vector3 point = road[static_cast<std::size_t>(pointNom)];
    FaceTo(point);
    if (Distance2D(transform()->position(), point) < 1.0f) {
      ++pointNom;
      FaceTo(road[static_cast<std::size_t>(pointNom)]);
    }
  } else {
    FaceTo({0, 0, 0});
  }
}

// --- properties and links ------------------------------------------------------------

ManagerReqest* AntCore::Hub() const { return managerReqest.get(); }

CellManager* AntCore::Grid() const { return cellManager.get(); }

void AntCore::GetLinks() {
  if (ManagerReqest* h = managerReqest.get()) cellManager = h->cellManager.get();
}

void AntCore::SetAnimatorBool(const char* name, bool value) {
  eng::Animator* a = animator.get();
  // A flag sent before the animator is initialized is dropped, not kept for later.
  if (a && a->isInitialized()) a->SetBool(name, value);
}

void AntCore::SetAnimatorTrigger(const char* name) {
  eng::Animator* a = animator.get();
  if (a && a->isInitialized()) a->SetTrigger(name);
}

void AntCore::AnimatonMove(bool move) { SetAnimatorBool("Move", move); }

void AntCore::setSpeedMovement(float value) {
  speedMovement_ = value;
  eng::Animator* a = animator.get();
  if (a && a->isInitialized()) a->SetFloat("speedMove", value * 1.2f);
}

void AntCore::setDunge(bool value) {
  _dunge = value;
  // The divisor is worked out here only: a later change of deceleration, or a direct write to
  // _dunge, leaves the old one in force until this setter runs again.
  slowdown = value ? deceleration : 1.0f;
}

// --- movement ----------------------------------------------------------------------------

void AntCore::PlaceShadow() {
  if (eng::Transform* shadow = shadowObj.get()) {
    const eng::Vector3 p = transform()->position();
    shadow->setPosition({p.x, p.y + offsetShadowY, p.y});
  }
}

void AntCore::TurnAtRandom() {
  // The smooth case leaves the heading alone and stores a signed speed in whole degrees; the other
  // case turns now and clears the flag, so an earlier smooth turn does not carry on.
  if (Rand::Random1() < smoothRotationChance) {
    rotationSpeed = static_cast<float>(Rand::Random(-smoothRotationSpeed, smoothRotationSpeed));
    smoothRotation = true;
  } else {
    SetDirection(Rand::Random(0.0f, kTwoPi));
    smoothRotation = false;
  }
}

bool AntCore::NextSurfaceLeg() {
  // Drawn before the test, so the timer is fresh whichever way the method returns.
  timer = Rand::Random(timerReloadtMin, timerRelaodtMax);
  if (walk <= maxWalk) return false;
  FaceTo({0, 0, 0});
  // pointNom can stay as it is: for an index of 0 or more, GetRoadAngel and FaceAlongRoad both end
  // up at the anthill on a one-point road.
  road.assign(1, eng::Vector3{0, 0, 0});
  walk = 0;
  return true;
}

bool AntCore::BeyondSurfaceLeash() const {
  const eng::Vector3 p = transform()->position();
  // Leaving on one axis is enough, and the edge itself is inside: with a leash of (10, 6), (10,
  // -6) is within and (3, 6.5) is beyond.
  return std::fabs(p.x) > static_cast<float>(maxPosition.x) || std::fabs(p.y) > static_cast<float>(maxPosition.y);
}

// --- the route -------------------------------------------------------------------------------

void AntCore::addNoise(const std::vector<CellIndex>& path) {
  // path must not be the ant's own dungeonPosIndex, which is emptied before path is read.
  // countPosInDung is not reset here, so the caller has to set it for the new route.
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

int AntCore::StepCode(CellIndex p, CellIndex q) {
  // The codes match the cases in Passes: straight steps need one axis, diagonal ones both. From
  // (3, 5) to (4, 4) x grows and y falls, which gives 5.
  if (q == p) return 4;
  if (q.y == p.y) return q.x < p.x ? 0 : 1;
  if (q.x == p.x) return q.y < p.y ? 2 : 3;
  if (q.x > p.x) return q.y < p.y ? 5 : 7;
  return q.y < p.y ? 6 : 8;
}

void AntCore::CheckPositionInterpreter() {
  interpretedPos.clear();
  // Signed, because n - 3 in an unsigned type would wrap round for routes shorter than 3.
  const int n = static_cast<int>(dungeonPosIndex.size());
  interpretedPos.reserve(static_cast<std::size_t>(std::max(n, 2)));
  // Entry i + 1 holds the step from cell i to i + 1, so the codes line up with the way-points.
  // Five cells give 4, three step codes and 4. The first and last points thus have to be
  // approached closely; routes of 0 or 1 cells still get two entries.
  interpretedPos.push_back(4);
  for (int i = 0; i <= n - 3; ++i)
    interpretedPos.push_back(
        StepCode(dungeonPosIndex[static_cast<std::size_t>(i)], dungeonPosIndex[static_cast<std::size_t>(i + 1)]));
  interpretedPos.push_back(4);
}

bool AntCore::Passes(eng::Vector2 pos, eng::Vector3 target, int code, float check) {
  constexpr float tol = 0.01f;
  // The tests ask whether the ant is still short of the point, so overshooting counts as passed.
  // For code 1 and a target x of 2, 1.98 is short while 1.995 and 2.5 pass. Only code 4 uses
  // check, as a radius.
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

bool AntCore::ReplansIn(int v) {
  // Keys left out keep their route, such as 13 (PursuitEnemy) and 29 (recycleScale). A new key
  // answers false until it is listed here.
  return v == 6 || v == 7 || v == 8 || v == 12 || v == 14 || (v >= 20 && v <= 28) || (v >= 30 && v <= 33);
}

void AntCore::StartRoute() {
  CheckPositionInterpreter();
  timer = 1;
  AnimatonMove(true);
}

// --- life ------------------------------------------------------------------------------------

void AntCore::JoinWalkers(WalkerList walkers) {
  if (ManagerReqest* hub = Hub()) {
    auto& list = hub->*walkers;
    Link<ITunnelWalker> me = Link<ITunnelWalker>::Of(this);
    // The search makes a repeated call harmless; a double entry would have the ant handled twice
    // by whoever walks the list.
    if (std::find(list.begin(), list.end(), me) == list.end()) list.push_back(me);
  }
  if (const ILocationBounds* bounds = ServiceOf(Hub(), &LevelServices::locationBounds)) {
    const eng::Vector2 b = bounds->MinBufferBounds();
    // The fraction is cut before halving: a bound of 25.9 becomes 25 and then 12.
    maxPosition = {static_cast<int>(b.x) / 2, static_cast<int>(b.y) / 2};
  }
}

void AntCore::CountDeath(WalkerList walkers) {
  // Call once per death: the list removal below can be repeated, but each call changes the counts
  // again.
  if (CellManager* cm = Grid()) cm->stock->AntCountLossAnimator();
  if (IAntStatistics* stats = ServiceOf(Hub(), &LevelServices::antStatistics)) stats->AntDeath(antSubType);
  if (IAntCounters* counters = ServiceOf(Hub(), &LevelServices::antCounters)) counters->UpdateAntCount(antSubType, -1);
  if (ManagerReqest* hub = Hub()) {
    const eng::Component* me = this;
    std::erase_if(hub->*walkers, [me](const Link<ITunnelWalker>& l) { return l.component() == me; });
  }
}

void AntCore::CheckDeathAfterLoad() {
  // Cleared before the early return, so the ant stops counting as loaded whether it is alive, dead
  // or without a fighting link.
  loaded_ = false;
  IAntFighting* f = fighting.get();
  if (!f || f->Health() > 0) return;
  f->EnableOtherScripts(false);
  SetAnimatorTrigger("Death");
}

// --- saving ------------------------------------------------------------------------------------

void AntCore::SaveCore(DB::AntBD& r) const {
  // slowdown is not written, as it follows from the dunge flag and deceleration through setDunge.
  r.speedMovement = speedMovement_;
  r.maxWalk = maxWalk;
  r.antType = static_cast<int>(antType);
  r.dungeonPos = dungeonPos;
  r.dungeonPosIndex = dungeonPosIndex;
  r.countPosInDung = countPosInDung;
  r.PosInThisTime = PosInThisTime;
  r.timer = timer;
  r.OpenFogCounter = OpenFogCounter;
  r.dange = _dunge;
  r.messeg = messeg;
  r.walk = walk;
  r.road = road;
  r.pointNom = pointNom;
  r.direction = _direction;
  r.interpretedPos = interpretedPos;
  r.rotationAngleEuler = rotationAngleEuler;
  r.moveModStop = moveModStop;
  r.fullHpValue = fullHpValue;
}

}  // namespace game
