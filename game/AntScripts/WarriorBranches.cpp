/*
 * Drives a warrior through its barracks life, its raids and its chases, one small step per call. A
 * step reads the ant and its WarriorCaste, moves or waits, and hands over by setting another
 * Branch. A raid runs from RaidMovementExit through RaidMovementHive and RaidAttackHive to
 * RaidCheckingPlaceAroundHive and RaidMovementHome, sharing RaidPos and RaidPosCounter, which
 * counts from the front on the way out and from the back on the way home. ant.timer is shared too:
 * it spaces the blows, the search turns and the chase. The tank's two functions mirror the
 * warrior's but accept only tank barracks.
 */
#include "game/AntScripts/WarriorBranches.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "game/AntScripts/TankBranches.h"
#include "game/AntScripts/WarriorCaste.h"
#include "game/BuildingScripts/TankBarrack.h"
#include "game/Grid/Cell.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Utils/Rand.h"

namespace game {

using Utils::Rand;

namespace {

// A full turn in radians, the range from which random headings are drawn.
constexpr float kTwoPi = 6.2831853f;

// Leaves z out, so a difference in depth cannot keep a road point from counting as reached.
float PlaneDistance(eng::Vector3 a, eng::Vector3 b) { return eng::Vector2::Distance({a.x, a.y}, {b.x, b.y}); }

void SetSortingOrder(WarriorCaste& w, int order) {
  if (eng::SpriteRenderer* s = w.mainSpriteRenderer.get()) s->sortingOrder = order;
}

}  // namespace

// Built on the first call and shared by all warriors afterwards.
const BranchTable& WarriorBranches::castesBranchesByEnum() {
  static const BranchTable table{
      {Branch::movemenToGoal, &MovemenToGoal, "WarriorBranches.MovemenToGoal"},
      {Branch::expectation, &Expectation, "WarriorBranches.Expectation"},
      {Branch::raidMovementExit, &RaidMovementExit, "WarriorBranches.RaidMovementExit"},
      {Branch::raidMovementHive, &RaidMovementHive, "WarriorBranches.RaidMovementHive"},
      {Branch::raidAttackHive, &RaidAttackHive, "WarriorBranches.RaidAttackHive"},
      {Branch::raidCheckingPlaceAroundHive, &RaidCheckingPlaceAroundHive, "WarriorBranches.RaidCheckingPlaceAroundHive"},
      {Branch::raidMovementHome, &RaidMovementHome, "WarriorBranches.RaidMovementHome"},
      {Branch::waitingTargetOnSurface, &WaitingTargetOnSurface, "WarriorBranches.WaitingTargetOnSurface"},
      {Branch::stopToTransmitInformation, &StopToTransmitInformation, "WarriorBranches.StopToTransmitInformation"},
      {Branch::goToTarget, &GoToTarget, "WarriorBranches.GoToTarget"},
      {Branch::PursuitEnemy, &PursuitEnemy, "WarriorBranches.PursuitEnemy"},
  };
  return table;
}

// Walks the laid route, then looks at what really stands on the booked cell. Either barracks kind
// is accepted, and its Reid flag becomes the warrior's raid flag before the warrior settles into
// expectation. With no barracks there, it searches for another place.
void WarriorBranches::MovemenToGoal(AntBase& ant) {
  if (!AntBehaviour::RouteDone(ant)) {
    AntBehaviour::MoveToInterpretedCell(ant, 0.1f, 0.05f);
    return;
  }
  WarriorCaste* w = WarriorBehaviour::Caste(ant);
  const Cell* c = w ? w->cell.get() : nullptr;
  // The building type is checked before the cast, so a component that does not match the cell's
  // type is ignored. Both pointers stay null when the caste or its cell is missing.
  const auto* barracks = c && c->building == BuildingType::barracks ? dynamic_cast<Barracks*>(c->barracks.get()) : nullptr;
  const auto* tank = c && c->building == BuildingType::tankBarrack ? dynamic_cast<TankBarrack*>(c->tankBarrack.get()) : nullptr;
  if (barracks || tank) {
    w->raid = barracks ? barracks->Reid : tank->Reid;
    ant.AnimatonMove(false);
    SetSortingOrder(*w, 6);
    ant.SetBranch(Branch::expectation);
    return;
  }
  ant.timer = 1;
  WarriorBehaviour::CheckShortWay(ant, false);
}

// Makes a waiting warrior turn a little now and then. The next wait is drawn anew after each turn,
// so warriors in one room need not turn in step.
void WarriorBranches::Expectation(AntBase& ant) {
  WarriorCaste* w = WarriorBehaviour::Caste(ant);
  if (!w || !AntBehaviour::TimerRunsOut(w->timerRestingTurn)) return;
  eng::Transform* t = ant.transform();
  // fmod keeps the sign, so -30 stays -30 and the next line makes it 330. The random turn is added
  // afterwards and may pass 360: 350 plus 30 gives 380, which the next turn folds back to 20.
  float angle = std::fmod(t->angleZ(), 360.0f);
  if (angle < 0) angle += 360.0f;
  t->setAngleZ(angle + static_cast<float>(Rand::Random(-w->restingTurnValue, w->restingTurnValue)));
  w->timerRestingTurn = static_cast<float>(Rand::Random(w->timerRestingTurnMin, w->timerRestingTurnMax));
}

void WarriorBranches::RaidMovementExit(AntBase& ant) {
  if (!AntBehaviour::RouteDone(ant)) {
    AntBehaviour::MoveToInterpretedCell(ant, 0.05f, 0.03f);
    return;
  }
  // RaidMovementHive reads the road from index 0, so the counter must be reset before it starts.
  if (WarriorCaste* w = WarriorBehaviour::Caste(ant)) w->RaidPosCounter = 0;
  ant.SetBranch(Branch::raidMovementHive);
  ant.setDunge(false);
  // The ant leaves its underground position and starts on the surface from the origin, the same
  // point RaidMovementHome heads for when there is no road.
  ant.transform()->setPosition({0, 0, 0});
}

// Follows RaidPos, then the bypass points, then begins the attack. The last RaidPos point is left
// out: with 4 points the counter goes through 0, 1 and 2 and stops at 3. With one point or none
// the ant goes straight to the bypass.
void WarriorBranches::RaidMovementHive(AntBase& ant) {
  WarriorCaste* w = WarriorBehaviour::Caste(ant);
  if (!w) return;
  const int n = static_cast<int>(w->RaidPos.size());
  if (w->RaidPosCounter < n - 1) {
    const eng::Vector3 point = w->RaidPos[static_cast<std::size_t>(w->RaidPosCounter)];
    AntBehaviour::FaceTo(ant, point);
    AntBehaviour::Move(ant);
    if (PlaneDistance(ant.transform()->position(), point) < 0.1f) ++w->RaidPosCounter;
    return;
  }
  if (!w->raidPosBypass.empty()) {
    const eng::Vector3 point = w->raidPosBypass.front();
    AntBehaviour::FaceTo(ant, point);
    AntBehaviour::Move(ant);
    // Bypass points are used up as they are reached, so the list holds what is still to be walked,
    // and a save keeps just that.
    if (PlaneDistance(ant.transform()->position(), point) < 0.1f) w->raidPosBypass.erase(w->raidPosBypass.begin());
    return;
  }
  ant.AnimatonMove(false);
  ant.SetBranch(Branch::raidAttackHive);
}

// Strikes when the timer runs out, then sets it to 1 again. The target is checked before the
// timer, so the ant leaves a destroyed target without waiting for its next blow.
void WarriorBranches::RaidAttackHive(AntBase& ant) {
  WarriorCaste* w = WarriorBehaviour::Caste(ant);
  if (!w) return;
  IRaidTarget* target = w->raidCell.get();
  // A target gone from the level counts as destroyed: the ant searches
  // round where it stands as round an enemy base, then goes home.
  if (!target || target->IsDestroyed()) {
    w->finishReid = true;
    AntBehaviour::SetDirection(ant, Rand::Random(0.0f, kTwoPi));
    ant.timer = Rand::Random(0.5f, 1.0f);
    ant.AnimatonMove(true);
    ant.messeg = 0;
    ant.SetBranch(Branch::raidCheckingPlaceAroundHive);
    // The length of the search: by default 6 for a base or a lost target, 3 for other targets.
    w->checkAvalibalPlaceCount =
        !target || target->CheckIsBase() ? w->checkAvalibalPlaceCountBase : w->checkAvalibalPlaceCountSolidFood;
    return;
  }
  if (!AntBehaviour::TimerRunsOut(ant.timer)) return;
  const eng::Vector3 aim = target->GetTransformPosition();
  AntBehaviour::FaceTo(ant, aim);
  // siage doubles the blow, so a hit of 5 becomes 10. The floating number shows the same doubled
  // value that is taken from the target's health.
  const int hit = w->CasualDamage() * (w->siage ? 2 : 1);
  if (IFloatingNumbers* numbers = ServiceOf(ant.Hub(), &LevelServices::floatingNumbers)) {
    const float r = target->GetUIDamageCollider();
    numbers->AddNumber({aim.x + Rand::Random(-r, r), aim.y + Rand::Random(-r, r), aim.z}, hit, UIType::attackUI, false);
  }
  target->SubtractHealth(hit);
  if (IWarriorFighting* f = Link<IWarriorFighting>::On(ant.gameObject()).get()) f->SetAttack();
  ant.timer = 1;
}

// Moves on every call but picks a new heading only when the timer runs out. ant.walk counts these
// headings and ends the search.
void WarriorBranches::RaidCheckingPlaceAroundHive(AntBase& ant) {
  WarriorCaste* w = WarriorBehaviour::Caste(ant);
  if (!w) return;
  AntBehaviour::Move(ant);
  if (!AntBehaviour::TimerRunsOut(ant.timer)) return;
  ++ant.walk;
  const IRaidTarget* target = w->raidCell.get();
  // The missing target is tested first, so the other side can use the pointer. With a target,
  // about half the headings are random and the rest lead back towards it.
  if (!target || Rand::Random1() < 0.5f)
    AntBehaviour::SetDirection(ant, Rand::Random(0.0f, kTwoPi));
  else
    AntBehaviour::FaceTo(ant, target->GetTransformPosition());
  // The comparison is strict: with a count of 3 the ant turns home when walk reaches 4. The
  // counter starts at 1 because RaidMovementHome subtracts it from the number of points.
  if (ant.walk > w->checkAvalibalPlaceCount) {
    w->RaidPosCounter = 1;
    ant.SetBranch(Branch::raidMovementHome);
  }
  ant.timer = Rand::Random(1.0f, 1.4f);
}

// Walks RaidPos backwards: with 4 points and the counter at 1 it heads for index 3, then 2, then
// 1. After that it keeps heading for the front point and sets no other branch itself. The counter
// must be at least 1 here, since 0 would index one past the end.
void WarriorBranches::RaidMovementHome(AntBase& ant) {
  WarriorCaste* w = WarriorBehaviour::Caste(ant);
  if (!w) return;
  const int n = static_cast<int>(w->RaidPos.size());
  if (w->RaidPosCounter < n) {
    const eng::Vector3 point = w->RaidPos[static_cast<std::size_t>(n - w->RaidPosCounter)];
    AntBehaviour::FaceTo(ant, point);
    AntBehaviour::Move(ant);
    // A point counts as reached within 1.0 here, against 0.1 on the way out, so the ant cuts
    // corners going home.
    if (PlaneDistance(ant.transform()->position(), point) < 1.0f) ++w->RaidPosCounter;
    return;
  }
  AntBehaviour::FaceTo(ant, n > 0 ? w->RaidPos.front() : eng::Vector3{0, 0, 0});
  AntBehaviour::Move(ant);
}

// Leaves the nest as RaidMovementExit does, but goes on to walkOnSurface and sets the timer to 1
// for it.
void WarriorBranches::WaitingTargetOnSurface(AntBase& ant) {
  if (!AntBehaviour::RouteDone(ant)) {
    AntBehaviour::MoveToInterpretedCell(ant, 0.05f, 0.03f);
    return;
  }
  ant.timer = 1;
  if (WarriorCaste* w = WarriorBehaviour::Caste(ant)) w->RaidPosCounter = 0;
  ant.SetBranch(Branch::walkOnSurface);
  ant.setDunge(false);
  ant.transform()->setPosition({0, 0, 0});
}

// A pause on the march. RaidPosCounter is left alone, so RaidMovementHome takes up the road where
// the counter stands.
void WarriorBranches::StopToTransmitInformation(AntBase& ant) {
  if (!AntBehaviour::TimerRunsOut(ant.timer)) return;
  ant.AnimatonMove(true);
  if (ant.pointNom >= 0 && ant.pointNom < static_cast<int>(ant.road.size()))
    AntBehaviour::FaceTo(ant, ant.road[static_cast<std::size_t>(ant.pointNom)]);
  ant.SetBranch(Branch::raidMovementHome);
}

// The enemy list is checked before the route, so a warrior whose enemies have all gone turns back
// to the barracks in mid-walk. At the end of the route the next enemy is looked for.
void WarriorBranches::GoToTarget(AntBase& ant) {
  WarriorCaste* w = WarriorBehaviour::Caste(ant);
  if (!w || w->pullEnemy.empty()) {
    WarriorBehaviour::CheckShortWay(ant, false);
    return;
  }
  if (!AntBehaviour::RouteDone(ant)) {
    AntBehaviour::MoveToInterpretedCell(ant, 0.1f, 0.03f);
    return;
  }
  WarriorBehaviour::CheckNextPursuitEnemyUnderground(ant, &WarriorBehaviour::CheckShortWay);
}

// Chases the current target until the timer runs out, or the target is dead, gone or reports no
// available places. Then the list is searched again, which may give the same enemy or another one.
void WarriorBranches::PursuitEnemy(AntBase& ant) {
  WarriorCaste* w = WarriorBehaviour::Caste(ant);
  if (!w) return;
  // Read once at the top, so the timer is served on each call, also while the chase goes on.
  const bool ranOut = AntBehaviour::TimerRunsOut(ant.timer);
  eng::GameObject* enemy = w->targetPursuit.get();
  const IEnemyFighting* f = w->targetPursuitFS.get();
  if (enemy && f && f->Health() > 0 && f->CheckAvailablePlaces()) {
    AntBehaviour::FaceTo(ant, enemy->transform()->position());
    AntBehaviour::Move(ant);
    if (!ranOut) return;
  }
  // Must come before the search, which overwrites it with 8 when it finds an enemy. Otherwise the
  // 1 is left for RaidCheckingPlaceAroundHive.
  ant.timer = 1;
  WarriorBehaviour::CheckNextPursuitEnemy(ant);
}

// --- the tank ------------------------------------------------------------------------------------

const BranchTable& TankBranches::antSubTypeBranchesByEnum() {
  // The warrior table has steps under the same two Branch values; these versions search through
  // TankBehaviour instead.
  static const BranchTable table{
      {Branch::movemenToGoal, &MovementToGoal, "TankBranches.MovementToGoal"},
      {Branch::goToTarget, &GoToTarget, "TankBranches.GoToTarget"},
  };
  return table;
}

const BranchTable& AttackerBranches::antSubTypeBranchesByEnum() {
  static const BranchTable table{};
  return table;
}

// Accepts only a tank barracks, so a tank that ends on an ordinary barracks cell searches on
// instead of settling there.
void TankBranches::MovementToGoal(AntBase& ant) {
  if (!AntBehaviour::RouteDone(ant)) {
    AntBehaviour::MoveToInterpretedCell(ant, 0.1f, 0.05f);
    return;
  }
  WarriorCaste* w = WarriorBehaviour::Caste(ant);
  const Cell* c = w ? w->cell.get() : nullptr;
  const auto* tank = c && c->building == BuildingType::tankBarrack ? dynamic_cast<TankBarrack*>(c->tankBarrack.get()) : nullptr;
  if (tank) {
    ant.AnimatonMove(false);
    w->raid = tank->Reid;
    SetSortingOrder(*w, 6);
    ant.SetBranch(Branch::expectation);
    return;
  }
  ant.timer = 1;
  TankBehaviour::CheckShortWay(ant, false);
}

// Keeps the order of checks of WarriorBranches::GoToTarget. Passing the tank search as the
// fallback keeps a tank with no reachable enemy out of ordinary barracks.
void TankBranches::GoToTarget(AntBase& ant) {
  WarriorCaste* w = WarriorBehaviour::Caste(ant);
  if (!w || w->pullEnemy.empty()) {
    TankBehaviour::CheckShortWay(ant, false);
    return;
  }
  if (!AntBehaviour::RouteDone(ant)) {
    AntBehaviour::MoveToInterpretedCell(ant, 0.1f, 0.03f);
    return;
  }
  WarriorBehaviour::CheckNextPursuitEnemyUnderground(ant, &TankBehaviour::CheckShortWay);
}

}  // namespace game
