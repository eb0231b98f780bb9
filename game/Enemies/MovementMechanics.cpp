/*
 * Decides where nest enemies and roamers go next and steps them there. BaseUpdate runs the
 * concrete movement's timer through MechanicUpdate first, then moves the transform towards the
 * enemy's target and turns the sprite. The timers and the step share nothing but the enemy's
 * action and target, so a new choice takes effect in the same frame. The step itself reports no
 * arrival: a patrol or a worker begins its pause when WaitAtTarget or WaitAtObject is called.
 */
#include "game/Enemies/MovementMechanics.h"

#include <cmath>

#include "engine/services/Log.h"
#include "game/Enemies/EnemyBase.h"
#include "game/Enemies/EnemyRegistry.h"
#include "game/FightSystem/Enemy.h"
#include "game/Utils/Rand.h"

namespace game {

using Utils::Rand;

namespace {

// A vector shorter than 0.00001 gives zero instead of a division by almost nothing. A nest at the
// origin therefore has no direction, and its defence points are just its own position plus noise.
eng::Vector3 Normalised(eng::Vector3 v) {
  const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return len > 0.00001f ? eng::Vector3{v.x / len, v.y / len, v.z / len} : eng::Vector3{};
}

// The actions during which BaseUpdate changes the position. Under any other action the enemy holds
// its place even when its target lies elsewhere, so a new walking action has to be listed here.
bool Walks(Action a) {
  switch (a) {
    case Action::Move:
    case Action::ReturnToBase:
    case Action::BeforeRaid:
    case Action::RaidAnthill:
    case Action::DungeonMove:
    case Action::NewBase:
    case Action::Harassment:
    case Action::RaidPatrolling:
    case Action::ReturnToBaseFromRaid: return true;
    default: return false;
  }
}

}  // namespace

// --- BaseMovement -----------------------------------------------------------------------------------------------

EnemyBase* BaseMovement::Nest() const { return enemy ? dynamic_cast<EnemyBase*>(enemy->enemyBase.get()) : nullptr; }

void BaseMovement::BaseStart() {
  // Restored and endless-mode enemies keep the action and target they have.
  if (enemy && !enemy->GetCanRaidsWithoutBase() && !enemy->loaded) MechanicStart();
}

void BaseMovement::BaseUpdate() {
  if (!enemy) return;
  Enemy& e = *enemy;
  // Enemies that can raid without a base run no movement timers here; they are just stepped and
  // turned.
  const bool ownTimers = !e.GetCanRaidsWithoutBase();
  // During these raid actions the timer stands still and keeps its value, so a pause running out
  // cannot replace the raid's target.
  if (ownTimers && e.action != Action::Harassment && e.action != Action::RaidPatrolling &&
      e.action != Action::RaidIdle)
    MechanicUpdate();
  eng::Transform* t = e.transform();
  // The action is read after MechanicUpdate, which may have changed it: an enemy whose pause has
  // just ended already walks in this frame.
  if (Walks(e.action)) {
    const eng::Vector3 p = t->position();
    const float step = e.speed * eng::Time::deltaTime();
    const float dx = e.target.x - p.x, dy = e.target.y - p.y;
    const float dist = std::sqrt(dx * dx + dy * dy);
    eng::Vector2 next{p.x, p.y};
    // Landing when the target is within one step stops the enemy from overshooting and swinging
    // back. At speed 2 and 0.1 s the step is 0.2: from 0.15 away it lands, from 1 away it covers a
    // fifth of the way.
    if (step >= 0 && dist <= step)
      next = e.target;
    else if (dist > 0)
      next = {p.x + dx / dist * step, p.y + dy / dist * step};
    t->setPosition({next.x, next.y, next.y});
  }
  // Both calls follow the step, so they work from the position reached in this frame.
  if (e.action == Action::DungeonMove) e.MoveInDungeon();
  if (e.action == Action::Harassment) e.SetAntInRaidTarget();
  // Sprites face left unflipped.
  if (eng::SpriteRenderer* s = e.spriteRenderer.get()) {
    const bool flip = e.target.x > t->position().x;
    if (s->flipX != flip) s->flipX = flip;
  }
}

// --- the nest enemies -----------------------------------------------------------------------------------------

eng::Vector3 EnemyBaseBasicMovement::GetRandomDefensePoint() const {
  // Nest() is null when the link holds another kind of nest; its Position() serves then, and
  // without a link the origin does.
  const EnemyBase* nest = Nest();
  const eng::Vector3 c = nest ? nest->transform()->position()
                              : (enemy && enemy->enemyBase ? enemy->enemyBase->Position() : eng::Vector3{});
  // n points from the nest to the origin and side is at right angles to it. With the default
  // distances a nest at (10, 0, 0) gets n = (-1, 0), so its points fall at x 8 to 9 and y -1.5 to
  // 1.5.
  const eng::Vector3 n = Normalised({-c.x, -c.y, -c.z});
  const eng::Vector3 side = Normalised({-n.y, n.x, 0});
  const float o = Rand::Random(-offsetDistance, offsetDistance);
  const float nx = Rand::Random(-defenseNoise, defenseNoise);
  const float ny = Rand::Random(-defenseNoise, defenseNoise);
  return {c.x + side.x * o + n.x * defenseDistance + nx, c.y + side.y * o + n.y * defenseDistance + ny,
          c.z + side.z * o + n.z * defenseDistance};
}

void PatrollingMovement::SetRandomTarget() {
  if (!enemy) return;
  // The count is tested before it is raised: with patrolPointsCount 2, the counts 0, 1 and 2 each
  // get a point and the next call sends the enemy home.
  if (patrolPoints > patrolPointsCount) {
    enemy->ReturnToBase();
    return;
  }
  const EnemyBase* nest = Nest();
  eng::Vector3 centre = nest ? nest->transform()->position()
                             : (enemy->enemyBase ? enemy->enemyBase->Position() : enemy->transform()->position());
  // The patrol area can be moved off the nest, though not for bosses, which circle the nest
  // itself. With radius 2 and a coefficient of 1.5 the centre moves 3 units along
  // normalizedDirection.
  if (nest && enemy->GetEnemyRank() != EnemyRank::Boss) {
    const BasePatrollingMovementShift& shift = nest->patrollingMovementShift;
    if (shift.patrollingShiftType == PatrollingMovementShiftType::ToAntHill) {
      const float k = patrolRadius * shift.shiftToAnthillCoefficient;
      centre = {centre.x + nest->normalizedDirection.x * k, centre.y + nest->normalizedDirection.y * k, centre.z};
    } else if (shift.patrollingShiftType == PatrollingMovementShiftType::ToSpecifiedCoordinates) {
      // These coordinates are added to the nest's position, so they are an offset and not a place
      // on the map.
      centre = {centre.x + shift.shiftToSpecifiedCoordinatesCoefficient.x,
                centre.y + shift.shiftToSpecifiedCoordinatesCoefficient.y, centre.z};
    }
  }
  // The two draws span a square, so a corner point can lie about 1.4 times patrolRadius from the
  // centre.
  const float a = Rand::Random(-patrolRadius, patrolRadius);
  const float b = Rand::Random(-patrolRadius, patrolRadius);
  enemy->target = {centre.x + a, centre.y + b};
  enemy->SetAction(Action::Move);
  ++patrolPoints;
}

void PatrollingMovement::ResetPatrolling() {
  // Without the zero, a finished patrol would be sent straight home again by SetRandomTarget.
  patrolPoints = 0;
  SetRandomTarget();
}

void PatrollingMovement::ShowAction(bool underRaid) {
  if (underRaid) {
    ExitDirectionOfRaid();
    return;
  }
  patrolPoints = 0;
  SetRandomTarget();
}

void PatrollingMovement::ExitDirectionOfRaid() {
  if (!enemy) return;
  // The defence point does not count as a patrol point, and the patrol starts over from zero
  // afterwards.
  patrolPoints = 0;
  const eng::Vector3 p = GetRandomDefensePoint();
  enemy->target = {p.x, p.y};
  enemy->SetAction(Action::Move);
}

void PatrollingMovement::WaitAtTarget() {
  if (!enemy) return;
  enemy->SetAction(Action::Idle);
  timeLeft = Rand::RandomFull(standingTime);
}

void PatrollingMovement::UpdateTimer() {
  // Time runs down just while the enemy stands; during a walk timeLeft keeps its old value until
  // WaitAtTarget draws a new one.
  if (!enemy || enemy->action != Action::Idle) return;
  timeLeft -= eng::Time::deltaTime();
  if (timeLeft <= 0) SetRandomTarget();
}

void PatrollingMovement::ProcessLoad(const DB::PatrollingMovementDB& data) {
  // BaseStart skips MechanicStart for a loaded enemy, so the restored pause and point count carry
  // on instead of being replaced.
  timeLeft = data.timeLeft;
  patrolPoints = data.patrolPoints;
}

void ObjectMovement::SetRandomTarget() {
  // A raiding worker keeps the target its raid gave it.
  if (!enemy || enemy->isRaiding) return;
  std::vector<const eng::GameObject*> live;
  for (const auto& o : objectsList)
    if (o) live.push_back(o.get());
  if (live.empty()) {
    // Nothing to walk to: the worker stays where it is.
    if (!warned_) eng::Log::Error("ObjectMovement: no objects to visit; the enemy stays idle");
    // Never cleared, so the error is logged once for each movement part and not at every retry.
    warned_ = true;
    return;
  }
  const eng::Vector3 p = Rand::Random(live)->transform()->position();
  enemy->SetAction(Action::Move);
  enemy->target = {p.x, p.y};
}

void ObjectMovement::ShowAction(bool underRaid) {
  if (underRaid)
    ExitDirectionOfRaid();
  else
    SetRandomTarget();
}

void ObjectMovement::ExitDirectionOfRaid() {
  if (!enemy) return;
  const eng::Vector3 p = GetRandomDefensePoint();
  enemy->target = {p.x, p.y};
  enemy->SetAction(Action::Move);
}

void ObjectMovement::WaitAtObject() {
  if (!enemy) return;
  enemy->SetAction(Action::Idle);
  timeLeft = Rand::RandomFull(standingTime);
}

void ObjectMovement::UpdateTimer() {
  if (!enemy || enemy->action != Action::Idle) return;
  timeLeft -= eng::Time::deltaTime();
  // Unlike a patrol, a worker goes home after one pause instead of picking another target.
  if (timeLeft <= 0) enemy->ReturnToBase();
}

// --- roamers ----------------------------------------------------------------------------------------------------

void DirectionMovement::MechanicStart() {
  if (!enemy) return;
  enemy->SetAction(Action::Move);
  timeLeft = Rand::RandomFull(movingTime);
  SetRandomTarget();
}

void DirectionMovement::UpdateTimer() {
  if (!enemy) return;
  // The frame that uses up the time still returns here; the action changes on the following one.
  if (timeLeft > 0) {
    timeLeft -= eng::Time::deltaTime();
    return;
  }
  switch (enemy->action) {
    case Action::Move:
      enemy->SetAction(Action::Idle);
      timeLeft = Rand::RandomFull(standingTime);
      break;
    // The target is left alone, so the next burst continues towards the same goal.
    case Action::Idle:
      enemy->SetAction(Action::Move);
      timeLeft = Rand::RandomFull(movingTime);
      break;
    case Action::Hide:
      enemy->SetAction(Action::Move);
      timeLeft = Rand::RandomFull(movingTime);
      // The jump has to come before the new target, because several roamers work out their goal
      // from where they stand.
      MoveToPoint();
      SetRandomTarget();
      break;
    default: break;
  }
}

void DirectionMovement::Hide() {
  // BaseUpdate runs no timers for enemies that can raid without a base, so nothing here would
  // bring them out of hiding.
  if (!enemy || enemy->GetCanRaidsWithoutBase()) return;
  enemy->SetAction(Action::Hide);
  timeLeft = Rand::RandomFull(hideTime);
}

void DirectionMovement::MoveToPoint() {
  if (pointsList.empty()) {
    eng::Log::Error("DirectionMovement: no entry points; the roamer stays where it hid");
    return;
  }
  const eng::Vector2 p = Rand::Random(pointsList);
  enemy->transform()->setPosition({p.x, p.y, p.y});
}

void DiagonalMovement::SetRandomTarget() {
  if (!enemy) return;
  // The goal is the lower corner on the other side: from x = 12 it is (-30, -30), from x = 0 or
  // below it is (30, -30).
  enemy->target = enemy->transform()->position().x > 0 ? eng::Vector2{-MapSize, -MapSize} : eng::Vector2{MapSize, -MapSize};
}

void HorizontalMovement::SetRandomTarget() {
  if (!enemy) return;
  const eng::Vector3 p = enemy->transform()->position();
  // The height is kept, so the walk is level: (10, 5) leads to (-28, 5) and (-10, 5) to (32, 5).
  enemy->target = {p.x > 0 ? -28.f : 32.f, p.y};
}

void BetweenObjectsMovement::SetRandomTarget() {
  if (!enemy) return;
  if (pointsList.empty()) {
    eng::Log::Error("BetweenObjectsMovement: no points to walk between; the target stays");
    return;
  }
  enemy->target = Rand::Random(pointsList);
}

void RandomDirectionMovement::SetRandomTarget() {
  if (!enemy) return;
  constexpr float kPi = 3.14159265f;
  // 65 % of hops are drawn from the right-hand half circle and the rest from the full one, half of
  // which also lies to the right. About 82 % thus lead right, and the roamer drifts that way.
  const float angle = Rand::Random1() < 0.65f ? Rand::Random(-kPi / 2, kPi / 2) : Rand::Random(-kPi, kPi);
  const eng::Vector3 p = enemy->transform()->position();
  enemy->target = {p.x + std::cos(angle) * randomDirectionRadius, p.y + std::sin(angle) * randomDirectionRadius};
}

void RandomDirectionMovement::CheckPosition() {
  if (!enemy) return;
  const eng::Vector3 p = enemy->transform()->position();
  // A hop ending exactly on the edge, at 30, still counts as inside.
  if (p.x < -MapSize || p.x > MapSize || p.y < -MapSize || p.y > MapSize)
    Hide();
  else
    SetRandomTarget();
}

}  // namespace game
