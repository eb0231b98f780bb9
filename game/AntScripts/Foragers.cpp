/*
 * Runs each forager as a state machine: UpdateBase hands the state to CheckBranch, whose handlers
 * move the ant and choose the next state, while contacts with food, home or other ants switch it
 * from outside. An ant bites food on the surface, follows the food's path to the nest at the
 * origin, takes a tunnel route to a stock and comes out again, often along the road it kept. The
 * handlers share timer, road, pointNom and the tunnel route, so a change of state must leave these
 * ready for the next handler. Loaders, scouts and cartographers override the steps where they
 * differ.
 */
#include "game/AntScripts/Foragers.h"
#include "game/AntScripts/AntParametrManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/BuildingScripts/StockChitin.h"
#include "game/Common/IFood.h"
#include "game/Common/Perks.h"
#include "game/Common/RecordRead.h"
#include "game/Grid/CellManager.h"
#include "game/Surface/SurfaceTuning.h"
#include "game/Surface/SurfaceWorld.h"
#include "game/Utils/Rand.h"

namespace game {

using Utils::Rand;

namespace {
constexpr float kMoveCheck = 0.05f;
// The search range for chitin stocks, the same for the castes that carry chitin; food stocks use
// the ant's own maxCellForAntInDunge.
constexpr int kChitinRange = 3;

// Null both for a missing object and for one that carries no food, so callers need a single test.
IFood* FoodOf(const eng::GameObject* go) { return go ? Link<IFood>::On(go).get() : nullptr; }

std::vector<eng::Vector3> JitteredRoad(const std::vector<eng::Vector3>& home, float noise) {
  std::vector<eng::Vector3> road;
  road.reserve(home.size());
  for (std::size_t i = 0; i < home.size(); ++i) {
    // The last point stays exact so that the road still ends where the food's path does. The
    // others shift by up to the noise on each axis: with 0.15, a point at x = 1 lands between 0.85
    // and 1.15.
    if (i + 1 == home.size()) {
      road.push_back(home[i]);
      continue;
    }
    const float jx = Rand::Random(-noise, noise);
    const float jy = Rand::Random(-noise, noise);
    road.push_back({home[i].x + jx, home[i].y + jy, 0});
  }
  return road;
}
}  // namespace

// --- the shared forager ------------------------------------------------------------------------

void ForagerBase::ApplyTemplate(const ForagerTemplateTuning& t) {
  maxCellForAntInDunge = t.maxCellForAntInDunge;
  noisUpWorld = t.noisUpWorld;
  delayTakingFood = t.delayTakingFood;
  maxMesseg = t.maxMesseg;
  maxOpenFogCouner = t.maxOpenFogCouner;
  doubleFoodProbably = t.doubleFoodProbably;
  deceleration = t.deceleration;
  noiseMovingInTheDungeon = t.noiseMovingInTheDungeon;
  timerReloadtMin = t.timerReloadtMin;
  timerRelaodtMax = t.timerRelaodtMax;
  smoothRotationSpeed = t.smoothRotationSpeed;
  smoothRotationChance = t.smoothRotationChance;
  patrolNoise = t.patrolNoise;
  patrolStopTimerRange = {t.patrolStopTimerRange.x, t.patrolStopTimerRange.y};
  patrolProbabilityStop = t.patrolProbabilityStop;
  patriolPos = t.patriolPos;
  setDunge(Dunge());
}

// Bite and speed are assigned, not added to, so a call wipes a loader's boost. LoaderBase relies
// on this to end the boost, and adds it again where it must last.
void ForagerBase::ApplyStats(const ForagerStats& s, bool initial) {
  IAntFighting* f = fighting.get();
  if (f) {
    if (initial) {
      f->SetMaxHealth(s.health);
      f->SetHealth(s.health);
    } else {
      f->SetMaxHealth(s.health);
      // The ant's share is measured against fullHpValue, which still holds the old full health
      // here. That is why the field is updated at the very end of the method.
      f->SetHealth(ReappliedHealth(f->Health(), fullHpValue, s.health));
    }
    f->SetCasualDamage(s.damage);
    f->SetAbilitieChance(s.critChance);
  }
  if (auto* sight = dynamic_cast<eng::CircleCollider2D*>(overviewTrigger.get())) sight->radius = s.vision;
  maxWalk = s.distance;
  foodDamage = s.strength;
  setSpeedMovement(s.speed);
  fullHpValue = s.health;
}

void ForagerBase::InitOnStart() {
  // This is the path of a new ant. A loaded one goes through LoadForager, which repeats the links,
  // card stats and chitin template but leaves out the statistics, so loading does not report the
  // ant as created again.
  GetLinks();
  if (CellManager* cm = Grid()) cm->stock->AntCountAddAnimator();
  if (IAntStatistics* stats = ServiceOf(Hub(), &LevelServices::antStatistics)) stats->AntCreated(antSubType);
  if (!dungeonPosIndex.empty()) PosInThisTime = dungeonPosIndex.front();
  AnimatonMove(true, false);
  PatrolInit();
  ApplyStats(CardStats(), true);
  if (ManagerReqest* hub = Hub()) chitinObj = ChitinTemplate(hub, chitinSprite);
}

void ForagerBase::Hatched() {
  // Out of its egg in its room: that cell twice is its route, and it looks
  // around only once it is up on the surface.
  const CellIndex at = PositionToCellIndex(transform()->position());
  addNoise(std::vector<CellIndex>{at, at});
  PosInThisTime = at;
  setDunge(true);
  // LeaveTunnels switches the sight back on when the ant reaches the surface.
  if (eng::Collider2D* sight = overviewTrigger.get()) sight->setEnabled(false);
  if (IAntCounters* counters = ServiceOf(Hub(), &LevelServices::antCounters)) counters->UpdateAntCount(antSubType, 1);
  InitOnStart();
  // Set after InitOnStart so that no state from the start survives. With the timer at 0, the first
  // update that takes time off it already looks for an exit.
  state = Branch::waitingForThePath;
  timer = 0;
}

void ForagerBase::StartBase() {
  StartAntBase();
  LeashToSurfaceIfUnset();
  if (loadedFromSave()) CheckDeathAfterLoad();
}

void ForagerBase::UpdateBase() {
  CheckBranch(state);
  if (Dunge()) {
    // The size is cast before the subtraction, so an empty route gives -1 and not a huge unsigned
    // number. On a route of 3 cells the ant turns at counts 0 and 1 and keeps its heading at 2.
    if (countPosInDung < static_cast<int>(dungeonPos.size()) - 1) FaceTo(dungeonPos[static_cast<std::size_t>(countPosInDung)]);
    return;
  }
  if (BeyondSurfaceLeash()) {
    // An ant that strayed too far forgets its road and gets a single point, the nest. Any load
    // stays with it, and TriggerHome deals with that on arrival.
    road.assign(1, eng::Vector3{0, 0, 0});
    pointNom = 0;
    FaceTo({0, 0, 0});
    state = Branch::movingToHouse;
  }
}

void ForagerBase::StopForInformationDone() {
  AnimatonMove(true, false);
  // The road may hold no point at pointNom, and then the old heading is kept.
  if (pointNom < static_cast<int>(road.size())) SetDirection(GetRoadAngel());
  state = Branch::movingTowardsFoodFromHome;
}

void ForagerBase::DelayForTakingFoodDone() {
  AnimatonMove(true, false);
  SetDirection(GetRoadAngel());
  timer = 0;
  state = Branch::movingToHouse;
  // The food can be gone by the end of the delay. The ant then walks home without a bite and does
  // not count as knowing about food.
  if (foodInThisTime && FoodOf(foodInThisTime.get())) {
    BiteFood();
    knowAboutFood = true;
  }
}

void ForagerBase::LeaveTunnels() {
  // Only the tunnel route is dropped. The surface road is kept, because both ExitReached methods
  // decide by it whether the ant returns to the food or roams.
  dungeonPos.clear();
  dungeonPosIndex.clear();
  countPosInDung = 0;
  if (eng::Collider2D* sight = overviewTrigger.get()) sight->setEnabled(true);
  transform()->setPosition({0, 0, 0});
  pointNom = 0;
  messeg = 0;
  setDunge(false);
}

void ForagerBase::ExitReached() {
  LeaveTunnels();
  if (road.empty()) {
    state = Branch::walkOnSurface;
  } else {
    state = Branch::movingTowardsFoodFromHome;
    SetDirection(GetRoadAngel());
  }
  // Checked last so that it overrules the choice above: an ant that comes out still loaded waits
  // on the surface for a place to deliver.
  if (FoodCount() > 0 || ChitinCount() > 0) state = Branch::waitingTargetOnSurface;
}

void ForagerBase::CheckBranch(Branch s) {
  const float dt = eng::Time::deltaTime();
  const CellManager* cm = Grid();
  const float arrive = cm ? cm->stock->lastPointKoffLoader() : 0.1f;
  // The switch works on the state as passed in, so a handler that changes the state takes effect
  // at the next update and never runs two states in one call.
  switch (s) {
    case Branch::waitingForThePath:
      timer -= dt;
      // The search repeats once a second for as long as the ant stays in this state.
      if (timer < 0) {
        CheckWayForExit();
        timer = 1;
      }
      break;
    case Branch::walkOnSurface: WalkOnTheSurfaceWithPrioretyDirection(); break;
    case Branch::movingToHouse: {
      MovementToTheHouse();
      const eng::Vector3 p = transform()->position();
      // The squared distance is compared, so 1e-10 means within 0.00001 of the origin.
      if (p.x * p.x + p.y * p.y < 1e-10f) TriggerHome();
      break;
    }
    case Branch::movingTowardsFoodFromHome: MovingTowardsFoodFromHome(); break;
    case Branch::stopForInformation:
      timer -= dt;
      if (timer < 0) StopForInformationDone();
      break;
    case Branch::stopToTransmitInformation: TransmitDone(); break;
    case Branch::movemenToGoal: {
      // The first part of this state walks the route, and the rest runs once all its cells are
      // behind the ant. Food is delivered before chitin, and an ant with neither looks for the
      // exit.
      if (countPosInDung < static_cast<int>(dungeonPos.size())) {
        MoveToInterpretedCell(kMoveCheck, arrive);
        break;
      }
      ManagerReqest* hub = Hub();
      if (FoodCount() > 0) {
        AnimatonMove(false, true);
        DropFood();
      } else if (ChitinCount() > 0) {
        // The cell is tested again on arrival, since the stock may have filled up or been replaced
        // during the walk. If it has no room, the ant looks for another chitin stock.
        Cell* c = takeCell.get();
        auto* stock = c && c->building == BuildingType::stockScales ? dynamic_cast<StockChitin*>(c->stockChitin.get())
                                                                    : nullptr;
        if (stock && stock->chitinCount < stock->chitinMax) {
          AnimatonMove(false, true);
          DropChitinTimeOut();
        } else if (hub) {
          CheckWayJPSWithCellIfNotCellGoExit(hub->ListOfWarehousesChitin);
        }
      } else {
        CheckWayForExit();
      }
      break;
    }
    case Branch::movemenToExit:
      if (countPosInDung < static_cast<int>(dungeonPos.size())) {
        MoveToInterpretedCell(kMoveCheck, arrive);
        break;
      }
      ExitReached();
      break;
    case Branch::delayForTakingFood:
      timer -= dt;
      if (timer < 0) DelayForTakingFoodDone();
      break;
    case Branch::delayForTakingFoodDungeon:
      timer -= dt;
      if (timer < 0) {
        AnimatonMove(true, false);
        timer = 1;
        // Set before the search, so that a state chosen by the search replaces it.
        state = Branch::movemenToGoal;
        if (ManagerReqest* hub = Hub()) CheckWayJPSWithCellIfNotCellGoExitWithCertificate(hub->ListOfWarehouses);
        if (foodInThisTime && FoodOf(foodInThisTime.get())) BiteFood();
      }
      break;
    case Branch::waitingTargetOnSurface: PatrolState(); break;
    case Branch::goToTarget: GoToTarget(); break;
    default: break;
  }
}

void ForagerBase::TakeFoodOnSurface(eng::GameObject* food, bool setTimerUnderground) {
  IFood* f = FoodOf(food);
  if (!f) return;
  // Touching food only starts the delay; the bite follows when the timer runs out. On the surface
  // the ant also takes its own jittered copy of the food's path home, replacing the road it had.
  if (!Dunge()) {
    foodInThisTime = food;
    foodType = f->CheckEatType();
    messeg = 0;
    road.clear();
    AnimatonMove(false, true);
    state = Branch::delayForTakingFood;
    pointNom = 0;
    road = JitteredRoad(f->ReturnPosPointToHome(), noisUpWorld);
    timer = delayTakingFood;
    return;
  }
  const ManagerReqest* hub = Hub();
  // Underground, food is taken only when a stock is listed to bring it to. Otherwise the ant
  // carries on, and the flag, which scouts pass as true, merely restarts the timer.
  if (hub && !hub->ListOfWarehouses.empty()) {
    foodInThisTime = food;
    foodType = f->CheckEatType();
    timer = delayTakingFood;
    AnimatonMove(false, true);
    state = Branch::delayForTakingFoodDungeon;
    setSpeedMovement(speedMovement());
  } else if (setTimerUnderground) {
    timer = delayTakingFood;
  }
}

void ForagerBase::TriggerFood(eng::GameObject* food) {
  // One load at a time: an ant holding food or chitin ignores further food.
  if (FoodCount() > 0 || ChitinCount() > 0) return;
  TakeFoodOnSurface(food, false);
}

void ForagerBase::HomeEmptyHanded() {
  ManagerReqest* hub = Hub();
  // Goods reported by the hub come first. Without them the road and the counters are cleared, and
  // the ant begins a fresh walk.
  if (hub && hub->ChitinOrFoodIsExist()) {
    SetPathToDropFood();
    return;
  }
  messeg = 0;
  walk = 0;
  pointNom = 0;
  road.clear();
  state = Branch::walkOnSurface;
}

void ForagerBase::TriggerHome() {
  // Arrival can be reported by CheckBranch as well as by a contact. The first call that changes
  // the state makes later ones do nothing.
  if (state != Branch::movingToHouse) return;
  OpenFogCounter = 0;
  countPosInDung = 0;
  ManagerReqest* hub = Hub();
  if (!hub) return;
  if (FoodCount() > 0) {
    // With no food stock at all there is nowhere to go, so the ant keeps its load and waits
    // outside.
    if (hub->ListOfWarehousesPriority.empty() && hub->ListOfWarehouses.empty()) {
      state = Branch::waitingTargetOnSurface;
      return;
    }
    if (CheckWayToTriggerHome(hub->ListOfWarehousesPriority, hub->ListOfWarehouses, maxCellForAntInDunge))
      certificateCell.Set(takeCell.get(), FoodCount());
    return;
  }
  if (ChitinCount() > 0) {
    if (hub->ListOfWarehousesChitinPriority.empty() && hub->ListOfWarehousesChitin.empty()) {
      state = Branch::waitingTargetOnSurface;
      return;
    }
    CheckWayToTriggerHome(hub->ListOfWarehousesChitinPriority, hub->ListOfWarehousesChitin, kChitinRange);
    return;
  }
  HomeEmptyHanded();
}

void ForagerBase::GiveRoad(ForagerBase& taker) {
  // The road is copied, so the giver keeps its own. A giver at point 5 sets the taker to 4, and
  // one at 0 leaves it at 0. Both ants then stand facing each other for a second.
  taker.road = road;
  taker.pointNom = std::max(pointNom - 1, 0);
  AnimatonMove(false, false);
  taker.AnimatonMove(false, false);
  taker.timer = 1;
  ++taker.messeg;
  taker.state = Branch::stopForInformation;
  ++messeg;
  state = Branch::stopToTransmitInformation;
  timer = 1;
  FaceTo(taker.transform()->position());
  taker.FaceTo(transform()->position());
}

void ForagerBase::TriggerLoader(eng::GameObject* other) {
  auto* giver = other ? other->GetComponent<LoaderBase>() : nullptr;
  // Here this ant is the taker and the loader it meets is the giver; ScoutBase turns the roles
  // round. The giver == this test keeps an ant from handing a road to itself.
  if (!giver || giver == this || !CanGoGetFood() || !giver->CanSetFoodPath()) return;
  giver->GiveRoad(*this);
}

void ForagerBase::TakeBite(int bonus) {
  IFood* food = FoodOf(foodInThisTime.get());
  if (!food) return;
  // Read before the bite, so the number appears where the food was even if the bite changes it.
  const eng::Vector3 at = food->Position();
  // The food decides how much it gives. The statistics, the perk and the number shown use this
  // stored count and not the amount asked for.
  SetFoodCount(food->TakeFood(foodDamage + bonus));
  ManagerReqest* hub = Hub();
  if (IAntStatistics* stats = ServiceOf(hub, &LevelServices::antStatistics)) stats->AddTotalFood(FoodCount());
  if (!(hub && hub->isTraining)) AdvancePerk(PerkEnum::HeavyBite, FoodCount());
  ShowNumber(at, FoodCount(), UIType::biteUI, true);
}

void ForagerBase::GetAnimationIfState() {
  // Loading restores the state but not the animation, so the Load methods call this last. The two
  // flags are false and false for standing, true and false for walking, false and true for
  // handling food.
  switch (state) {
    case Branch::walkOnSurface:
      if (moveModStop)
        AnimatonMove(false, false);
      else
        AnimatonMove(true, false);
      break;
    case Branch::movingToHouse:
    case Branch::movingTowardsFoodFromHome:
    case Branch::movemenToGoal:
    case Branch::movemenToExit:
    case Branch::waitingTargetOnSurface:
    case Branch::goToTarget:
    case Branch::patrollingTheSurface: AnimatonMove(true, false); break;
    case Branch::stopForInformation:
    case Branch::stopToTransmitInformation: AnimatonMove(false, false); break;
    case Branch::delayForTakingFood:
    case Branch::delayForTakingFoodDungeon: AnimatonMove(false, true); break;
    default: break;
  }
}

void ForagerBase::Death() {
  AntWithFood::Death();
  // A dead ant delivers nothing, so its reserved place in the stock is given up.
  certificateCell.Cancel();
}

void ForagerBase::SaveForager(DB::AntWithFoodBD& r) const {
  SaveAnt(r);
  SaveAntWithFood(r);
}

void ForagerBase::LoadForager(const DB::AntWithFoodBD& r) {
  GetLinks();
  // The card stats go in as for a new ant, with full health. They must come before the saved
  // parts, or they would overwrite what those restore.
  ApplyStats(CardStats(), true);
  loadAnt(r, r.isActualCertificateCell);
  LoadAntWithFood(r);
  if (ManagerReqest* hub = Hub()) chitinObj = ChitinTemplate(hub, chitinSprite);
}

// --- loaders -------------------------------------------------------------------------------------

ForagerStats LoaderBase::CardStats() const {
  const IAntStats* s = ServiceOf(Hub(), &LevelServices::antStats);
  // Without the statistics service the ant runs on default stats.
  return s ? s->PerkLoader(antSubType) : ForagerStats{};
}

void LoaderBase::InitOnStart() {
  ForagerBase::InitOnStart();
  // The base start has just applied the plain card values, so the boost goes on top of them once.
  // A card with strength 2 and speed 1 gives a bite of 3 and a speed of 1.4.
  boost = CardStats().newBorn;
  if (boost) {
    boostTimer = kBoostSeconds;
    foodDamage += 1;
    setSpeedMovement(speedMovement() * 1.4f);
  }
}

void LoaderBase::ReapplyCardStats() {
  const bool boosted = boost;
  ApplyStats(CardStats(), false);
  boost = boosted;
  // ApplyStats has put the plain values back, so the boost is added again and cannot pile up over
  // repeated calls. The remaining time in boostTimer is not touched.
  if (boost) {
    foodDamage += 1;
    setSpeedMovement(speedMovement() * 1.4f);
  }
}

void LoaderBase::StartBase() {
  ForagerBase::StartBase();
  CellManager* cm = Grid();
  ManagerReqest* hub = Hub();
  if (!cm || !cm->firstAnt || !hub) return;
  // The tutorial's first loader walks to the food nearest the nest.
  eng::Vector3 nearest{0, 0, 0};
  // The search limit as well as the start value: food 1000 or more from the origin is passed over,
  // and with none nearer the road leads to the origin.
  float best = 1000;
  for (const Link<IQueenOfFieldsFood>& f : hub->fieldFood)
    if (const eng::Component* c = f.component()) {
      const eng::Vector3 p = c->transform()->position();
      if (p.magnitude() < best) {
        best = p.magnitude();
        nearest = p;
      }
    }
  road.push_back(nearest);
  // Cleared at once, so that later loaders start without a given road.
  cm->firstAnt = false;
  // This lasts until the first return, when TriggerHome sets the counter to 0.
  OpenFogCounter = -100;
}

void LoaderBase::UpdateBase() {
  if (boost) {
    boostTimer -= eng::Time::deltaTime();
    if (boostTimer < 0) {
      // Once, with the boost off: the extra bite and speed go, the health
      // share stays.
      boost = false;
      ApplyStats(CardStats(), false);
    }
  }
  ForagerBase::UpdateBase();
}

void LoaderBase::BiteFood() {
  const IFood* food = FoodOf(foodInThisTime.get());
  if (!food) return;
  // The bonuses add up. A hermit with a bite of 2 at a building's drop gets 2, plus 1 for luck and
  // 1 as a beginner, and so asks for 6 units in all.
  int bonus = DropBonus(*food);
  if (Rand::Random1() < doubleFoodProbably) bonus += 1;
  if (ferstTenFood < kBeginnerBites) {
    // Counted whether or not the beginner bonus applies, so it covers the first six bites of the
    // ant's life. The count is saved, and loading does not renew it.
    ++ferstTenFood;
    const CellManager* cm = Grid();
    if (cm && cm->NewBie) bonus += 1;
  }
  TakeBite(bonus);
}

std::string LoaderBase::Save() {
  DB::LoaderBD r;
  SaveForager(r);
  r.maxCellForAntInDunge = maxCellForAntInDunge;
  r.boostTimer = boostTimer;
  r.boost = boost;
  r.ferstTenFood = ferstTenFood;
  return eng::json::Write(r);
}

void LoaderBase::Load(const std::string& text) {
  DB::LoaderBD r;
  std::string err;
  // A refused record throws before any field of the ant has been changed.
  if (!DataBank::ReadSavedRecord(text, r, &err)) throw DataBank::RecordRefused("!" + SAVEKEY() + " load: " + err);
  LoadForager(r);
  maxCellForAntInDunge = r.maxCellForAntInDunge;
  boostTimer = r.boostTimer;
  boost = r.boost;
  ferstTenFood = r.ferstTenFood;
  GetAnimationIfState();
}

// --- scouts --------------------------------------------------------------------------------------

ForagerStats ScoutBase::CardStats() const {
  const IAntStats* s = ServiceOf(Hub(), &LevelServices::antStats);
  return s ? s->PerkSkout(antSubType) : ForagerStats{};
}

void ScoutBase::StopForInformationDone() {
  AnimatonMove(true, false);
  if (pointNom < static_cast<int>(road.size())) SetDirection(GetRoadAngel());
  // A loader goes on to the food after such a stop; a scout continues home.
  state = Branch::movingToHouse;
}

void ScoutBase::TransmitDone() {
  // CheckBranch does not count this state's timer down, so it has to happen here.
  timer -= eng::Time::deltaTime();
  if (timer >= 0) return;
  AnimatonMove(true, false);
  SetDirection(GetRoadAngel());
  state = Branch::movingToHouse;
}

void ScoutBase::DelayForTakingFoodDone() {
  AnimatonMove(true, false);
  SetDirection(GetRoadAngel());
  timer = 0;
  state = Branch::movingToHouse;
  if (foodInThisTime && FoodOf(foodInThisTime.get())) BiteFood();
}

void ScoutBase::ExitReached() {
  const bool carrying = FoodCount() > 0 || ChitinCount() > 0;
  dungeonPos.clear();
  dungeonPosIndex.clear();
  countPosInDung = 0;
  if (road.empty()) {
    state = Branch::walkOnSurface;
  } else if (foodCarringCounter < maxFoodCarringRepeat) {
    ++foodCarringCounter;
    state = Branch::movingTowardsFoodFromHome;
  } else {
    foodCarringCounter = 0;
    state = Branch::walkOnSurface;
    road.clear();
  }
  LeaveTunnels();
  // The heading is taken after LeaveTunnels, which moves the ant to the origin and sets pointNom
  // to 0.
  if (!road.empty()) SetDirection(GetRoadAngel());
  if (carrying) state = Branch::waitingTargetOnSurface;
}

void ScoutBase::TriggerFood(eng::GameObject* food) {
  if (FoodCount() > 0 || ChitinCount() > 0) return;
  TakeFoodOnSurface(food, true);
}

bool ScoutBase::CheckDropFoodSurface() {
  ManagerReqest* hub = Hub();
  // Even with goods waiting, a scout fetches them only by chance: a deltaRandom of 0.3 means about
  // three arrivals in ten. True tells TriggerHome that the next state is already chosen.
  if (hub && hub->ChitinOrFoodIsExistScout() && Rand::Random1() < hub->deltaRandom) {
    SetPathToDropFood();
    return true;
  }
  return false;
}

void ScoutBase::TriggerHome() {
  if (state != Branch::movingToHouse) return;
  ManagerReqest* hub = Hub();
  if (FoodCount() > 0 && hub && (!hub->ListOfWarehousesPriority.empty() || !hub->ListOfWarehouses.empty()))
    goBackToFood = messeg == 0;
  // An empty scout is dealt with here, because the base would fetch goods without the chance test.
  // A loaded one goes on to the base for its route.
  if (FoodCount() <= 0 && ChitinCount() <= 0) {
    OpenFogCounter = 0;
    countPosInDung = 0;
    if (CheckDropFoodSurface()) return;
    messeg = 0;
    walk = 0;
    pointNom = 0;
    road.clear();
    state = Branch::walkOnSurface;
    return;
  }
  ForagerBase::TriggerHome();
}

void ScoutBase::TriggerLoader(eng::GameObject* loader) {
  auto* taker = loader ? loader->GetComponent<LoaderBase>() : nullptr;
  if (!taker || !CanSetFoodPath() || !taker->CanGoGetFood()) return;
  GiveRoad(*taker);
}

void ScoutBase::BiteFood() {
  if (!FoodOf(foodInThisTime.get())) return;
  // Luck doubles a scout's whole bite, so 2 becomes 4, where a loader's luck adds a single unit.
  const int bonus = Rand::Random1() < doubleFoodProbably ? foodDamage : 0;
  TakeBite(bonus);
}

void ScoutBase::Flee(eng::GameObject* enemy) {
  if (!enemy) return;
  // Standing, biting and tunnel states are left alone, so an enemy does not break them off.
  if (state != Branch::walkOnSurface && state != Branch::movingToHouse && state != Branch::movingTowardsFoodFromHome)
    return;
  const eng::Vector3 me = transform()->position(), them = enemy->transform()->position();
  // The vector points from the enemy to the ant: at x = 1 with the enemy at x = 3, it is -2 and
  // leads away.
  SetDirection(eng::Vector2{me.x - them.x, me.y - them.y});
  timer = 5;
}

std::string ScoutBase::Save() {
  DB::ScoutBD r;
  SaveForager(r);
  r.maxCellForAntInDunge = maxCellForAntInDunge;
  r.goBackToFood = goBackToFood;
  r.foodCarringCounter = foodCarringCounter;
  return eng::json::Write(r);
}

void ScoutBase::Load(const std::string& text) {
  DB::ScoutBD r;
  std::string err;
  if (!DataBank::ReadSavedRecord(text, r, &err)) throw DataBank::RecordRefused("!" + SAVEKEY() + " load: " + err);
  LoadForager(r);
  maxCellForAntInDunge = r.maxCellForAntInDunge;
  goBackToFood = r.goBackToFood;
  foodCarringCounter = r.foodCarringCounter;
  GetAnimationIfState();
}

// --- cartographers -----------------------------------------------------------------------------

void Cartographer::TriggerFood(eng::GameObject* food) {
  // A cartographer does not bite. It notes where the food lies, to tell loaders later.
  if (Dunge() || !food) return;
  knowAboutFood = true;
  const eng::Vector3 p = food->transform()->position();
  foodPosition = {p.x, p.y};
  actualFood = true;
}

void Cartographer::sawFood(eng::Vector3 point) {
  if (Dunge()) return;
  foodPosition = {point.x, point.y};
  actualFood = true;
}

void Cartographer::TriggerHome() {
  if (state != Branch::movingToHouse) return;
  // Once a loader was told on this trip, the position counts as used up. If nobody was told, it is
  // kept for the next walk.
  if (messeg > 0) actualFood = false;
  OpenFogCounter = 0;
  countPosInDung = 0;
  messeg = 0;
  walk = 0;
  pointNom = 0;
  road.clear();
  state = Branch::walkOnSurface;
}

void Cartographer::TriggerLoader(eng::GameObject* loader) {
  auto* taker = loader ? loader->GetComponent<LoaderBase>() : nullptr;
  if (!taker || !actualFood || (state != Branch::walkOnSurface && state != Branch::movingToHouse) ||
      !taker->CanGoGetFood())
    return;
  const eng::Vector3 me = transform()->position();
  const float d = eng::Vector2::Distance({me.x, me.y}, foodPosition);
  // Whole steps only: a distance of 5.7 with a spacing of 2 gives 5 / 2 = 2 points. With n at 0
  // the loop below is skipped, so its division by n never meets a zero.
  const int n = randomPathPointDistance > 0 ? static_cast<int>(d) / randomPathPointDistance : 0;
  const float noise = randomPathNoisePositinPoint;
  for (int k = n; k >= 1; --k) {
    const float jx = Rand::Random(-noise, noise);
    const float jy = Rand::Random(-noise, noise);
    const float f = static_cast<float>(k) / static_cast<float>(n);
    taker->road.push_back({me.x * f + jx, me.y * f + jy, 0});
  }
  taker->road.push_back({foodPosition.x, foodPosition.y, 0});
  // The food itself is the last point and carries no jitter, and the loader's place on the road is
  // set to it.
  taker->pointNom = static_cast<int>(taker->road.size()) - 1;
  AnimatonMove(false, false);
  taker->AnimatonMove(false, false);
  taker->timer = 1;
  ++taker->messeg;
  taker->state = Branch::stopForInformation;
  ++messeg;
  state = Branch::stopToTransmitInformation;
  timer = 1;
  FaceTo(taker->transform()->position());
  taker->FaceTo(me);
}

}  // namespace game
