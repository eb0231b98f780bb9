/*
 * Runs the surface guards as a state machine: UpdateBase steps the current state each frame, and
 * the handlers share one timer, the route fields and the pursuit pool. A hatched guard waits for a
 * route, climbs it and surfaces at the origin, where it walks random legs until their count sends
 * it home. Enemies in sight fill the pool and can turn a patrol into a chase; meeting a loader or
 * scout can turn a bodyguard's patrol into an escort. Both fall back to the patrol when they run
 * out of targets or road.
 */
#include "game/AntScripts/Defenders.h"

#include "game/AntScripts/AntParametrManager.h"
#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/Log.h"
#include "game/AntScripts/AntTemplateParts.h"
#include "game/AntScripts/AntTuning.h"
#include "game/AntScripts/AntWithFood.h"
#include "game/AntScripts/OverviewTrigger.h"
#include "game/Common/RecordRead.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Surface/SurfaceTuning.h"
#include "game/Utils/Rand.h"
#include "game/Utils/TuningFile.h"

namespace game {

using Utils::Rand;

namespace {
constexpr float kTwoPi = 6.2831855f;
constexpr float kMoveCheck = 0.05f;
// Nearer than this to the anthill's centre counts as home even when the
// contact circle never left the anthill's own.
constexpr float kHomeReach = 0.15f;

// Measures in the plane only; z is ignored.
float Distance2D(eng::Vector3 a, eng::Vector3 b) { return eng::Vector2::Distance({a.x, a.y}, {b.x, b.y}); }

// Stops at the first value out of range and names it in err with `at` as its prefix; err is left
// alone when all pass.
bool CheckTemplate(const DefenderTemplateTuning& t, const std::string& at, std::string& err) {
  if (t.probabilityStoppingWhilePatrolling < 0 || t.probabilityStoppingWhilePatrolling > 100)
    return err = at + ".probabilityStoppingWhilePatrolling must lie in 0..100", false;
  // Written as the negation of the good case, so a NaN, which fails every comparison, is refused
  // too. The strict x < y also refuses an empty range such as 1..1.
  if (!(t.MoveStopTimeWhilePatrolling.x >= 0 && t.MoveStopTimeWhilePatrolling.x < t.MoveStopTimeWhilePatrolling.y))
    return err = at + ".MoveStopTimeWhilePatrolling must have 0 <= x < y", false;
  if (!(t.timerReloadtMin >= 0 && t.timerReloadtMin < t.timerRelaodtMax))
    return err = at + ".timerReloadtMin must be at least 0 and below timerRelaodtMax", false;
  if (!(t.patrolingLoop.x >= 0 && t.patrolingLoop.x < t.patrolingLoop.y))
    return err = at + ".patrolingLoop must have 0 <= x < y", false;
  if (!(t.deceleration > 0)) return err = at + ".deceleration must be above 0", false;
  if (t.noiseMovingInTheDungeon < 0 || t.contactRadius <= 0)
    return err = at + ".noiseMovingInTheDungeon or contactRadius is out of range", false;
  return true;
}

}  // namespace

// --- tuning ------------------------------------------------------------------------------------

bool DefenderTuning::Validate(std::string& err) const {
  return CheckTemplate(defender, "defender", err) && CheckTemplate(bodyguard, "bodyguard", err);
}

namespace {
constexpr CurrentTuning<DefenderTuning> kCurrent("Defender tuning", &AntsTuning::DefaultPath);
}

const DefenderTuning& DefenderTuning::Current() { return kCurrent.Get(); }
void DefenderTuning::SetCurrent(const DefenderTuning& tuning) { process::tuningInUse<DefenderTuning> = tuning; }
void DefenderTuning::Reset() { process::tuningInUse<DefenderTuning>.reset(); }

bool IsDefenderKind(AntSubType kind) { return kind == AntSubType::Defender || kind == AntSubType::Bodyguard; }

// --- the shared guard --------------------------------------------------------------------------

void DefenderBase::ApplyTemplate(const DefenderTemplateTuning& t) {
  probabilityStoppingWhilePatrolling = t.probabilityStoppingWhilePatrolling;
  MoveStopTimeWhilePatrolling = t.MoveStopTimeWhilePatrolling;
  timerReloadtMin = t.timerReloadtMin;
  timerRelaodtMax = t.timerRelaodtMax;
  deceleration = t.deceleration;
  noiseMovingInTheDungeon = t.noiseMovingInTheDungeon;
  // Sets the underground flag to the value it already has, so that the slowdown is worked out
  // again from the new deceleration.
  setDunge(Dunge());
}

// Applies the card's stats for this kind and heals the ant to full. Without the stats service
// nothing changes. The order of calls matters to those who must keep an earlier health: they have
// to read or restore it around this call.
void DefenderBase::AddPerkDefender() {
  ManagerReqest* hub = Hub();
  const IAntStats* s = ServiceOf(hub, &LevelServices::antStats);
  if (!s) return;
  const DefenderStats d = s->PerkDefender(antSubType);
  if (IAntFighting* f = fighting.get()) {
    f->SetMaxHealth(d.health);
    f->SetHealth(d.health);
    f->SetCasualDamage(d.damage);
    f->SetAbilitieChance(d.critChance);
  }
  // The sight radius follows the card only when the sight collider is a circle.
  if (auto* sight = dynamic_cast<eng::CircleCollider2D*>(overviewTrigger.get())) sight->radius = d.vision;
  setSpeedMovement(d.speed);
  fullHpValue = d.health;
}

void DefenderBase::ReapplyCardStats() {
  IAntFighting* f = fighting.get();
  // Both values are taken before AddPerkDefender overwrites them: with 40 of 80 health and a new
  // full value of 100, the ant would otherwise stand at 100 and its old share would be lost.
  const int h = f ? f->Health() : 0, full = fullHpValue;
  AddPerkDefender();
  if (f) f->SetHealth(ReappliedHealth(h, full, fullHpValue));
}

void DefenderBase::InitOnStart() {
  GetLinks();
  if (CellManager* cm = Grid()) cm->stock->AntCountAddAnimator();
  if (IAntStatistics* stats = ServiceOf(Hub(), &LevelServices::antStatistics)) stats->AntCreated(antSubType);
  AnimatonMove(true);
  // An ant placed beyond x = 55 has to look for the way out first; any other starts its patrol at
  // once.
  if (transform()->position().x > 55)
    CheckStartWay();
  else
    state = Branch::walkOnSurface;
  AddPerkDefender();
}

void DefenderBase::Hatched() {
  // Out of its egg in its room: that cell twice is its route, and it looks
  // round only once it is up on the surface.
  const CellIndex at = PositionToCellIndex(transform()->position());
  addNoise(std::vector<CellIndex>{at, at});
  PosInThisTime = at;
  setDunge(true);
  // Sight stays off for the climb; the end of movemenToExit switches it on again.
  if (eng::Collider2D* sight = overviewTrigger.get()) sight->setEnabled(false);
  if (IAntCounters* counters = ServiceOf(Hub(), &LevelServices::antCounters)) counters->UpdateAntCount(antSubType, 1);
  InitOnStart();
  // Overrides the state InitOnStart chose. With the timer at 0, the first frame that takes any
  // time already searches for the exit.
  state = Branch::waitingForThePath;
  timer = 0;
}

void DefenderBase::CheckStartWay() { CheckWayForExit(); }

void DefenderBase::StartBase() {
  StartAntBase();
  LeashToSurfaceIfUnset();
  // Both the ant's record and its fighting record are in by now.
  if (loadedFromSave()) CheckDeathAfterLoad();
}

void DefenderBase::UpdateBase() {
  CheckBranch(state);
  if (Dunge()) {
    // Faces the way-point being walked to, except the last, where the heading is kept: with 5
    // points, counts 0 to 3 turn the ant. The cast to int makes an empty route give -1, so nothing
    // is indexed.
    if (countPosInDung < static_cast<int>(dungeonPos.size()) - 1) FaceTo(dungeonPos[static_cast<std::size_t>(countPosInDung)]);
    return;
  }
  // Reached only above ground. It overrides whatever state the step above left, a chase included,
  // and turns the ant towards the anthill.
  if (BeyondSurfaceLeash()) {
    FaceTo({0, 0, 0});
    state = Branch::movingToHouse;
  }
}

void DefenderBase::ResumePatrol(Branch next) {
  AnimatonMove(true);
  // An escort may have given an empty road or one already walked to its end; then the old heading
  // stays.
  if (pointNom < static_cast<int>(road.size())) SetDirection(GetRoadAngel());
  state = next;
}

void DefenderBase::CheckBranch(Branch s) {
  const float dt = eng::Time::deltaTime();
  switch (s) {
    case Branch::waitingForThePath:
      timer -= dt;
      if (timer < 0) {
        // The search is repeated once a second for as long as the state stays waitingForThePath.
        CheckWayForExit();
        timer = 1;
      }
      break;
    case Branch::walkOnSurface: WalkOnTheSurfaceStopAndGo(); break;
    case Branch::movingToHouse:
      MovementToTheHouse();
      if (!Dunge() && Distance2D(transform()->position(), {0, 0, 0}) < kHomeReach) TriggerHome();
      break;
    case Branch::stopForInformation:
      timer -= dt;
      if (timer < 0) ResumePatrol(Branch::patrollingTheSurface);
      break;
    case Branch::stopToTransmitInformation:
      timer -= dt;
      if (timer < 0) ResumePatrol(Branch::walkOnSurface);
      break;
    case Branch::movemenToExit:
      if (countPosInDung < static_cast<int>(dungeonPos.size())) {
        MoveToInterpretedCell(kMoveCheck, kMoveCheck);
        break;
      }
      // The climb is over, or there was no route to climb. The underground route is dropped before
      // the ant is put at the surface's origin, so that no later step follows old way-points.
      dungeonPos.clear();
      dungeonPosIndex.clear();
      countPosInDung = 0;
      state = Branch::walkOnSurface;
      transform()->setPosition({0, 0, 0});
      setDunge(false);
      if (eng::Collider2D* sight = overviewTrigger.get()) sight->setEnabled(true);
      if (pointNom < static_cast<int>(road.size())) SetDirection(GetRoadAngel());
      break;
    case Branch::PursuitEnemy: Pursuit(); break;
    case Branch::patrollingTheSurface: EscortWalk(); break;
    default: break;
  }
}

// The frame that ends a stop also returns true, so callers make their next draw only after a
// walking leg has run out, never straight after a pause.
bool DefenderBase::StopAndGoLeg() {
  timer -= eng::Time::deltaTime();
  if (moveModStop) {
    if (timer >= 0) return true;
    SetDirection(Rand::Random(0.0f, kTwoPi));
    UpdateTimer();
    moveModStop = false;
    AnimatonMove(true);
    return true;
  }
  Move();
  return timer >= 0;
}

void DefenderBase::WalkOnTheSurfaceStopAndGo() {
  if (StopAndGoLeg()) return;
  const int r = Rand::Random(0, 100);
  // With a chance of 30, a draw of 12 pauses and a draw of 30 walks on.
  if (r >= probabilityStoppingWhilePatrolling) {
    ++walk;
    SetDirection(Rand::Random(0.0f, kTwoPi));
    UpdateTimer();
    // Only walking legs are counted, not pauses: with maxPatroling at 2, the third such draw turns
    // the ant home.
    if (walk > maxPatroling) {
      FaceTo({0, 0, 0});
      state = Branch::movingToHouse;
      road.assign(1, eng::Vector3{0, 0, 0});
      pointNom = 0;
      walk = 0;
    }
  } else {
    UpdateTimer();
    moveModStop = true;
    AnimatonMove(false);
  }
}

void DefenderBase::Pursuit() {
  timer -= eng::Time::deltaTime();
  IEnemyFighting* f = targetPursuitFS.get();
  eng::GameObject* target = targetPursuit.get();
  // The chase goes on only while the enemy lives and has a free place around it. If either fails,
  // the next target is looked for in this same frame, without waiting for the slice to end.
  if (target && f && f->Health() > 0 && f->CheckAvailablePlaces()) {
    FaceTo(target->transform()->position());
    Move();
    if (timer >= 0) return;
  }
  // Chase replaces this with a full slice when another enemy is found. Otherwise it stays as the
  // length of the first patrol leg or pause after the pursuit.
  timer = 1;
  CheckNextPursuitEnemy();
}

void DefenderBase::CheckNextPursuitEnemy() {
  // Goes from the newest enemy to the oldest. Walking backwards also lets a vanished enemy be
  // erased without shifting the entries still to be looked at. Enemies with no free place stay in
  // the pool for a later try.
  for (int i = static_cast<int>(pullEnemy.size()) - 1; i >= 0; --i) {
    const Link<IEnemyFighting> fs = pullEnemy[static_cast<std::size_t>(i)];
    IEnemyFighting* f = fs.get();
    if (!f) {
      pullEnemy.erase(pullEnemy.begin() + i);
      continue;
    }
    if (f->CheckAvailablePlaces()) {
      Chase(fs.component()->gameObject(), fs);
      return;
    }
  }
  targetPursuit = nullptr;
  targetPursuitFS = {};
  state = Branch::walkOnSurface;
}

void DefenderBase::EscortWalk() {
  if (StopAndGoLeg()) return;
  // The road has been walked to its end, or was empty from the start: back to the ordinary patrol.
  if (pointNom >= static_cast<int>(road.size())) {
    state = Branch::walkOnSurface;
    return;
  }
  if (Rand::Random(0, 100) < probabilityStoppingWhilePatrolling) {
    timer = Rand::Random(MoveStopTimeWhilePatrolling);
    moveModStop = true;
    AnimatonMove(false);
    return;
  }
  const eng::Vector3 next = road[static_cast<std::size_t>(pointNom)];
  // Aims afresh after each leg. This also corrects the random heading that StopAndGoLeg gives when
  // a pause ends.
  FaceTo(next);
  timer = 1;
  // Within 1 unit the point counts as reached; the heading turns to the following point when the
  // next leg begins.
  if (Distance2D(transform()->position(), {next.x, next.y, 0}) < 1.0f) ++pointNom;
}

void DefenderBase::TriggerHome() {
  // Arrival starts a new round: the leg count begins again and the limit is read anew, as the
  // hub's number may have changed. Without a hub the old limit stays.
  walk = 0;
  state = Branch::walkOnSurface;
  if (const ManagerReqest* hub = Hub()) maxPatroling = hub->GetDefenderPatrolingCounter();
}

void DefenderBase::Chase(eng::GameObject* enemy, const Link<IEnemyFighting>& fs) {
  targetPursuit = enemy;
  targetPursuitFS = fs;
  // The timer bounds the chase, so the choice of target is made again at least once per slice.
  timer = kPursuitSlice;
  state = Branch::PursuitEnemy;
}

void DefenderBase::EnemyEnter(eng::GameObject* enemy) {
  const Link<IEnemyFighting> fs = Link<IEnemyFighting>::On(enemy);
  IEnemyFighting* f = fs.get();
  if (!f) return;
  // Only a patrolling or homeward ant breaks off at once. One that is already chasing or escorting
  // just remembers the enemy.
  if (Patrolling() && f->CheckAvailablePlaces()) Chase(enemy, fs);
  // An enemy is pooled once, however often it enters. New ones go to the end, where
  // CheckNextPursuitEnemy looks first.
  if (std::find(pullEnemy.begin(), pullEnemy.end(), fs) == pullEnemy.end()) pullEnemy.push_back(fs);
}

void DefenderBase::EnemyExit(eng::GameObject* enemy) {
  const Link<IEnemyFighting> fs = Link<IEnemyFighting>::On(enemy);
  // Only the pool forgets the enemy. If it is the current target, the chase runs on to the end of
  // its slice, and then it can no longer be picked.
  std::erase_if(pullEnemy, [&](const Link<IEnemyFighting>& l) { return l == fs; });
}

void DefenderBase::GetAnimationIfState() {
  // Finds the pose from the state alone, for use after a fight or a load. States not listed keep
  // the pose they have.
  switch (state) {
    case Branch::movingToHouse:
    case Branch::movingTowardsFoodFromHome:
    case Branch::movemenToGoal:
    case Branch::movemenToExit:
    case Branch::PursuitEnemy:
    case Branch::patrollingTheSurface: AnimatonMove(true); break;
    case Branch::stopForInformation:
    case Branch::stopToTransmitInformation: AnimatonMove(false); break;
    case Branch::walkOnSurface: AnimatonMove(!moveModStop); break;
    default: break;
  }
}

void DefenderBase::Death() {
  Ant::Death();
  if (ManagerReqest* hub = Hub()) hub->UpdateAntCount(-1, antSubType);
}

std::string DefenderBase::Save() {
  DB::DefenderBD r;
  SaveAnt(r);
  r.maxPatroling = maxPatroling;
  const IEnemyFighting* f = targetPursuitFS.get();
  // The target is saved as its enemy index, with -1 for none; the pool itself is not written here.
  r.targetPursuitIndex = targetPursuit && f ? f->EnemyIndex() : -1;
  return eng::json::Write(r);
}

void DefenderBase::Load(const std::string& text) {
  DB::DefenderBD r;
  std::string err;
  // Thrown before any field is touched, so a refused record leaves the ant as it was.
  if (!DataBank::ReadSavedRecord(text, r, &err)) throw DataBank::RecordRefused("!" + SAVEKEY() + " load: " + err);
  GetLinks();
  // The stats heal the ant; whether it was dead is decided once its
  // fighting record is in too (at its start).
  AddPerkDefender();
  loadAnt(r, false);
  maxPatroling = r.maxPatroling;
  // Cleared first, so an index that finds no enemy leaves no target; a loaded pursuit then turns
  // to the pool on its first step.
  targetPursuit = nullptr;
  targetPursuitFS = {};
  if (r.targetPursuitIndex >= 0)
    if (IRaidLookUp* look = ServiceOf(Hub(), &LevelServices::raidLookUp))
      if (eng::GameObject* enemy = look->GetEnemyIfIndex(r.targetPursuitIndex)) {
        targetPursuit = enemy;
        targetPursuitFS = Link<IEnemyFighting>::On(enemy);
      }
  GetAnimationIfState();
}

// --- the bodyguard -----------------------------------------------------------------------------

std::vector<eng::Vector3> EscortRoute(const std::vector<eng::Vector3>& road) {
  std::vector<eng::Vector3> route;
  // A road with fewer than two points gives an empty route, which EscortWalk ends by returning to
  // the patrol.
  if (road.size() < 2) return route;
  route.assign(road.begin(), road.end() - 1);
  const int m = static_cast<int>(route.size()) - 1;
  // For a road A B C D E the way out is A B C D, so m is 3 and the loop adds C and B: A B C D C B.
  // A road of two points gives just A.
  for (int i = m - 1; i >= 1; --i) route.push_back(road[static_cast<std::size_t>(i)]);
  return route;
}

void Bodyguard::TriggerHome() {
  // Counts down one return home; at 0 the bodyguard accepts escorts again.
  if (loopCounter > 0) --loopCounter;
  DefenderBase::TriggerHome();
}

void Bodyguard::Escort(eng::GameObject* other, bool scout) {
  // Refused while returns home are still owed, and in any state but the patrol or the way home, so
  // a chase or a running escort is never dropped for a new one.
  if (!other || loopCounter > 0 || !Patrolling()) return;
  auto* carrier = other->GetComponent<AntWithFood>();
  if (!carrier || !carrier->CanSetFoodPath()) return;
  road = EscortRoute(carrier->road);
  pointNom = carrier->pointNom;
  // Starts one point before the carrier's own, but not below 1 for a scout or 0 for a loader: 3
  // becomes 2 for both, while 1 stays 1 for a scout and becomes 0 for a loader.
  if (pointNom > (scout ? 1 : 0)) --pointNom;
  AnimatonMove(false);
  carrier->AnimatonMove(false, false);
  // Both ants stop for a second; when the timer runs out, CheckBranch sends the bodyguard on along
  // the copied road.
  state = Branch::stopForInformation;
  timer = 1;
  carrier->state = Branch::stopForInformation;
  carrier->timer = 1;
  // With {2, 5} this draws 2, 3 or 4 returns home before the next escort.
  loopCounter = Rand::Random(patrolingLoop);
  carrier->MessageIncrement();
  const eng::Vector3 me = transform()->position(), them = other->transform()->position();
  FaceTo(them);
  carrier->SetDirection(eng::Vector2{them.x - me.x, them.y - me.y});
}

// --- the template ------------------------------------------------------------------------------

eng::ObjectTemplate DefenderTemplate(AntSubType kind, AddFighting addFighting) {
  // Any other kind gets an empty template.
  if (!IsDefenderKind(kind)) return {};
  const bool guard = kind == AntSubType::Bodyguard;
  return {guard ? "Bodyguard" : "Defender", [kind, guard, addFighting = std::move(addFighting)](eng::GameObject& go) {
            const DefenderTuning& all = DefenderTuning::Current();
            const DefenderTemplateTuning& t = guard ? all.bodyguard : all.defender;
            go.setTag("Defender");
            DefenderBase* a = nullptr;
            if (guard) {
              auto* b = go.AddComponent<Bodyguard>();
              // Set here because ApplyTemplate works on the shared base, which has no such field.
              b->patrolingLoop = t.patrolingLoop;
              a = b;
            } else {
              a = go.AddComponent<Defender>();
            }
            a->antType = AntType::DEFENDER;
            // The kind must be set before the ant starts, since its card stats and the ant counts
            // are looked up by it.
            a->antSubType = kind;
            a->ApplyTemplate(t);
            AddBodyAndShadow(go, *a, t.bodySprite, t.shadowSprite);
            AddContact(go, "Defender", t.contactRadius, Link<ITriggerAnt>::Of(a), a->antType);

            eng::GameObject* sightObj = TemplateChild(go, "Sight");
            auto* sight = sightObj->AddComponent<eng::CircleCollider2D>();
            // A starting radius, replaced by the card's vision once AddPerkDefender runs.
            sight->radius = 1.2f;
            auto* overview = sightObj->AddComponent<OverviewTrigger>();
            overview->parentDefender = Link<ISightOwner>::Of(a);
            overview->PursuitEnemyTrigger = true;
            // The ant keeps the collider so that it can switch its sight off and on and resize it.
            a->overviewTrigger = sight;
            // Last: the fighting takes the contact circle as its body.
            if (addFighting) a->fighting = addFighting(go);
          }};
}

}  // namespace game
