/*
 * Runs an ant that carries food or chitin between the surface and the stocks of the nest. On the
 * surface it wanders, patrols, follows a known road or picks up chitin; underground it routes to a
 * stock, drops the load and heads for the exit. The steps share state, timer, road and takeCell,
 * and the one timer serves as drop delay, pause and steering interval. A food delivery also holds
 * a reservation in certificateCell, which is finished or cancelled before the next route is
 * planned.
 */
#include "game/AntScripts/AntWithFood.h"

#include <algorithm>
#include <exception>

#include "engine/services/Log.h"
#include "game/BuildingScripts/BuildingWithFood.h"
#include "game/BuildingScripts/StockChitin.h"
#include "game/Grid/CellManager.h"
#include "game/PathFinder/PathFinder.h"
#include "game/Utils/Rand.h"

namespace game {

using Utils::Rand;

namespace {
constexpr float kTwoPi = 6.2831853f;

// Shifts x and y by separate draws within the noise and flattens z to 0, so a jittered road lies
// in the plane.
eng::Vector3 Jittered(eng::Vector3 p, float noise) {
  const float jx = Rand::Random(-noise, noise);
  const float jy = Rand::Random(-noise, noise);
  return {p.x + jx, p.y + jy, 0};
}
}  // namespace

// --- the load ---------------------------------------------------------------------------

void AntWithFood::ShowPiece(bool shown) {
  if (eng::GameObject* piece = resourcs.get()) piece->SetActive(shown);
}

// The picture depends on foodType, so that has to be set before the count. With 2 units it comes
// from piceSmall_2, with 3 from piceSmall_4; a kind outside the list keeps the picture shown
// before.
void AntWithFood::SetFoodCount(int value) {
  _foodCount = value;
  ShowPiece(value > 0);
  const std::vector<std::string>& set = value < 3 ? piceSmall_2 : piceSmall_4;
  if (eng::SpriteRenderer* r = resourcesSprite.get(); r && foodType >= 0 && foodType < static_cast<int>(set.size()))
    r->setSprite(set[static_cast<std::size_t>(foodType)]);
}

// A count of 0 hides the shared piece even when food is carried, but leaves its sprite alone, so a
// food picture set earlier survives.
void AntWithFood::SetChitinCount(int value) {
  _chitin = value;
  ShowPiece(value > 0);
  if (value > 0)
    if (eng::SpriteRenderer* r = resourcesSprite.get(); r && !chitinSprite.empty()) r->setSprite(chitinSprite);
}

// Move wins over act: asking for both plays only the walk.
void AntWithFood::AnimatonMove(bool move, bool act) {
  eng::Animator* a = animator.get();
  if (!a || !a->isInitialized()) return;
  a->SetBool("Act", act && !move);
  a->SetBool("Move", move);
}

void AntWithFood::ShowNumber(eng::Vector3 at, int value, UIType kind, IconType icon, bool positive) const {
  if (IFloatingNumbers* p = ServiceOf(Hub(), &LevelServices::floatingNumbers))
    p->AddNumber(at, value, kind, icon, positive);
}

void AntWithFood::ShowNumber(eng::Vector3 at, int value, UIType kind, bool positive) const {
  if (IFloatingNumbers* p = ServiceOf(Hub(), &LevelServices::floatingNumbers)) p->AddNumber(at, value, kind, positive);
}

// --- task choice after a failed re-plan -----------------------------------------------------

void AntWithFood::FindTask() {
  ManagerReqest* hub = Hub();
  if (!hub) {
    CheckWayForExit();
    return;
  }
  if (FoodCount() > 0)
    CheckWayJPSWithCellIfNotCellGoExitWithCertificate(hub->ListOfWarehouses);
  else if (ChitinCount() > 0)
    // A chitin stock holds no food, so there is no room to reserve there:
    // the plain route, not one that would log a refused reservation.
    CheckWayJPSWithCellIfNotCellGoExit(hub->ListOfWarehousesChitin);
  else
    CheckWayForExit();
}

// Plans a way to one of the cells and returns true only when the ant has it. On false the ant has
// already been sent towards the exit, so a caller must not plan that again. The old reservation is
// given up first, even if no new route is found.
bool AntWithFood::RouteToStock(const CellList& cells, bool reserve) {
  certificateCell.Cancel();
  if (cells.empty()) {
    AnimatonMove(true, false);
    CheckWayForExit();
    return false;
  }
  PathFinder* routes = Routes();
  const std::vector<Location> route =
      routes ? routes->FindPathJPS(Location(PosInThisTime), cells) : std::vector<Location>{};
  if (route.empty()) {
    CheckWayForExit();
    return false;
  }
  addNoise(route);
  CheckPositionInterpreter();
  countPosInDung = 0;
  // The path finder chooses among the cells, so the target is known only from the end of the
  // route, and the reservation below must wait for it.
  takeCell = CellAt(route.back().ToCellIndex());
  if (reserve) certificateCell.Set(takeCell.get(), FoodCount());
  if (!dungeonPos.empty()) FaceTo(dungeonPos.front());
  return true;
}

// After a found route the animation stays as it was; TriggerChitin starts the walk before the call
// and DropChitinTimeOut after it.
void AntWithFood::CheckWayJPSWithCellIfNotCellGoExit(const CellList& cells) {
  if (!RouteToStock(cells, false)) AnimatonMove(true, false);
  timer = 1;
}

void AntWithFood::CheckWayJPSWithCellIfNotCellGoExitWithCertificate(const CellList& cells) {
  RouteToStock(cells, true);
  AnimatonMove(true, false);
  timer = 1;
}

void AntWithFood::CheckWayForExit() {
  Ant::CheckWayForExit();
  AnimatonMove(state == Branch::movemenToExit, false);
}

// --- deliveries ---------------------------------------------------------------------------------

bool AntWithFood::CheckEatEmpty() {
  const Cell* c = takeCell.get();
  if (!c) return false;
  if (c->building != BuildingType::stockFood && c->building != BuildingType::queenRoomFoodEggs) return false;
  const BuildingWithFood* room = FoodRoomOf(c);
  return room && room->quantity < room->maxFood;
}

// Called repeatedly while the ant stands at its target. A room with space takes food once the
// timer runs out; a full or vanished room, or a remainder, leads to the re-route at the end. With
// 5 units and 3 accepted, 2 stay in the load and the new route reserves room for 2.
void AntWithFood::DropFood() {
  ManagerReqest* hub = Hub();
  BuildingWithFood* room = FoodRoomOf(takeCell.get());
  if (!room) {
    certificateCell.Cancel();
    AnimatonMove(true, false);
    if (!hub || hub->ListOfWarehouses.empty()) {
      CheckWayForExit();
      return;
    }
  } else if (CheckEatEmpty()) {
    timer -= eng::Time::deltaTime();
    if (timer >= 0) return;
    timer = 1;
    try {
      // A reservation that can't be finished is logged and cancelled, and the delivery still goes
      // on, so the ant doesn't get stuck with its load.
      certificateCell.Done();
    } catch (const std::exception&) {
      certificateCell.Cancel();
      eng::Log::Error("1_CertificateCell");
    }
    const int added = room->AddFood(FoodCount(), foodType);
    SetFoodCount(FoodCount() - added);
    if (added > 0) ShowNumber(takeCell->transform()->position(), added, UIType::earnUI, true);
    if (FoodCount() <= 0) {
      AnimatonMove(true, false);
      CheckWayForExit();
      return;
    }
  }
  if (hub) CheckWayJPSWithCellIfNotCellGoExitWithCertificate(hub->ListOfWarehouses);
}

void AntWithFood::DropChitin() {
  Cell* c = takeCell.get();
  auto* stock = c && c->building == BuildingType::stockScales ? dynamic_cast<StockChitin*>(c->stockChitin.get())
                                                              : nullptr;
  // Chitin is delivered as a single unit: the whole load is cleared and the stock gets one piece.
  // A full or missing stock leaves the load in place and sends the ant to look for another.
  if (stock && stock->chitinCount < stock->chitinMax) {
    ShowNumber(c->transform()->position(), 1, UIType::earnUI, IconType::Chitin, true);
    SetChitinCount(0);
    stock->AddChitin();
    AnimatonMove(true, false);
    CheckWayForExit();
    return;
  }
  if (ManagerReqest* hub = Hub()) CheckWayJPSWithCellIfNotCellGoExit(hub->ListOfWarehousesChitin);
}

void AntWithFood::DropChitinTimeOut() {
  timer -= eng::Time::deltaTime();
  if (timer >= 0) return;
  timer = 1;
  DropChitin();
  AnimatonMove(true, false);
}

void AntWithFood::TriggerChitin(eng::GameObject* chitin) {
  ManagerReqest* hub = Hub();
  const CellManager* cm = Grid();
  IChitinPiece* piece = Link<IChitinPiece>::On(chitin).get();
  if (!chitin || !piece || !hub || !cm) return;
  // The piece is left lying unless the ant is empty-handed and the colony has both chitin capacity
  // and a chitin stock to bring it to.
  if (FoodCount() > 0 || ChitinCount() > 0 || cm->stock->maxChitin <= 0 || hub->ListOfWarehousesChitin.empty()) return;
  piece->SetTaken();
  ShowNumber(chitin->transform()->position(), 1, UIType::biteUI, IconType::Chitin, true);
  if (IAntStatistics* stats = ServiceOf(hub, &LevelServices::antStatistics)) stats->AddTotalChitin(1);
  SetChitinCount(ChitinCount() + 1);
  // The way home is copied out before Destroy, because it belongs to the piece.
  const std::vector<eng::Vector3> home = piece->PosPointToHome();
  eng::Destroy(chitin);
  if (Dunge()) {
    AnimatonMove(true, false);
    timer = 1;
    state = Branch::movemenToGoal;
    CheckWayJPSWithCellIfNotCellGoExit(hub->ListOfWarehousesChitin);
    return;
  }
  road.clear();
  const std::size_t n = home.size();
  // The last two points stay exact so that the approach to the nest isn't blurred: of 5 points, 0
  // to 2 are jittered and 3 and 4 are not.
  for (std::size_t i = 0; i < n; ++i) road.push_back(i + 2 < n ? Jittered(home[i], noisUpWorld) : home[i]);
  pointNom = 1;
  SetDirection(GetRoadAngel());
  timer = 0;
  state = Branch::movingToHouse;
}

// --- the surface -------------------------------------------------------------------------------

void AntWithFood::SetPathToDropFood() {
  road.clear();
  // Point 0 makes MovingTowardsFoodFromHome steer straight for the front of the road instead of
  // counting down through its points.
  pointNom = 0;
  if (ManagerReqest* hub = Hub()) {
    const Route& known = hub->GetListPos();
    const std::size_t n = known.size();
    for (std::size_t i = 0; i < n; ++i) road.push_back(i + 1 < n ? Jittered(known[i], noisUpWorld) : known[i]);
  }
  timer = 1;
  state = Branch::movingTowardsFoodFromHome;
}

// Walks the road backwards. While pointNom is above 0 the ant steers at that point, checks its
// distance when the timer runs out and steps down one; at 0 it heads for the front of the road.
// Each way of ending leads to wandering on the surface.
void AntWithFood::MovingTowardsFoodFromHome() {
  Move();
  const eng::Vector3 p = transform()->position();
  auto dist = [p](eng::Vector3 q) { return eng::Vector2::Distance({p.x, p.y}, {q.x, q.y}); };
  auto forget = [this] {
    knowAboutFood = false;
    // At maxMesseg both CanGoGetFood and CanSetFoodPath refuse, so the ant neither takes nor
    // passes on a food road until messeg is lowered again.
    messeg = maxMesseg;
    road.clear();
  };
  if (pointNom != 0) {
    timer -= eng::Time::deltaTime();
    if (timer > 0) return;
    if (!road.empty() && pointNom < static_cast<int>(road.size())) {
      FaceTo(road[static_cast<std::size_t>(pointNom)]);
      if (dist(road[static_cast<std::size_t>(pointNom)]) < 0.5f) {
        // From point 3 the ant turns to point 2. From point 1 the count reaches 0, and the road
        // ends there without a leg to the front.
        --pointNom;
        if (pointNom > 0 && !road.empty()) {
          FaceTo(road[static_cast<std::size_t>(pointNom)]);
        } else {
          pointNom = 0;
          road.clear();
          state = Branch::walkOnSurface;
        }
      }
    } else {
      forget();
      pointNom = 0;
      state = Branch::walkOnSurface;
    }
    timer = 0.8f;
    return;
  }
  if (road.empty()) {
    forget();
    state = Branch::walkOnSurface;
    return;
  }
  FaceTo(road.front());
  if (dist(road.front()) < 0.4f) {
    forget();
    timer = 0.3f;
    state = Branch::walkOnSurface;
  }
}

bool AntWithFood::CanGoGetFood() const {
  return FoodCount() <= 0 && messeg < maxMesseg && !knowAboutFood &&
         (state == Branch::walkOnSurface || state == Branch::movingToHouse);
}

bool AntWithFood::CanSetFoodPath() const { return messeg < maxMesseg && knowAboutFood && !road.empty(); }

void AntWithFood::stopToTransmitInformation() {
  timer -= eng::Time::deltaTime();
  if (timer >= 0) return;
  AnimatonMove(true, false);
  SetDirection(GetRoadAngel());
  state = FoodCount() > 0 ? Branch::movingToHouse : Branch::movingTowardsFoodFromHome;
}

// Only a wandering ant or one on its way to food is diverted, so a sighting can't pull an ant off
// its way home. GoToTarget gives up when the 2.5 seconds are over.
void AntWithFood::sawFood(eng::Vector3 point) {
  if (state != Branch::walkOnSurface && state != Branch::movingTowardsFoodFromHome) return;
  FaceTo(point);
  state = Branch::goToTarget;
  timer = 2.5f;
}

void AntWithFood::GoToTarget() {
  timer -= eng::Time::deltaTime();
  Move();
  if (timer < 0) state = Branch::walkOnSurface;
}

void AntWithFood::PatrolInit() {
  const std::size_t n = patriolPos.size();
  // The test is written as i + 1 < n because n - 1 would wrap round for an empty patrol. The last
  // point keeps its exact place, and becomes the first if the list is reversed.
  for (std::size_t i = 0; i + 1 < n; ++i) patriolPos[i] = Jittered(patriolPos[i], patrolNoise);
  if (Rand::Random(0, 3) == 1) std::reverse(patriolPos.begin(), patriolPos.end());
}

// Counts the pauses made with a load. Past the limit the load is given up, chitin as a piece on
// the ground and food for good; with a limit of 3 that happens on the fourth pause. Otherwise a
// matching stock that now exists sends the ant home.
void AntWithFood::PatrolPauseWithLoad() {
  ++patrolCounterToDeleteFood;
  if (patrolCounterToDeleteFood > maxPotrolingToDeleteFood) {
    const bool chitin = FoodCount() <= 0;
    if (chitin) {
      DropChitinPiece();
      SetChitinCount(0);
    } else {
      SetFoodCount(0);
      knowAboutFood = false;
    }
    state = Branch::walkOnSurface;
    messeg = 0;
    walk = 0;
    pointNom = 0;
    road.clear();
    SetDirection(Rand::Random(0.0f, kTwoPi));
    patrolCounterToDeleteFood = 0;
  }
  const ManagerReqest* hub = Hub();
  if (!hub) return;
  const bool food = FoodCount() > 0, chitin = ChitinCount() > 0;
  if ((food && !hub->ListOfWarehouses.empty()) || (!food && chitin && !hub->ListOfWarehousesChitin.empty())) {
    FaceTo({0, 0, 0});
    state = Branch::movingToHouse;
    // The road home is the single point at the origin.
    road.assign(1, eng::Vector3{0, 0, 0});
    knowAboutFood = false;
    walk = 0;
    patrolCounterToDeleteFood = 0;
  }
}

void AntWithFood::PatrolState() {
  if (patrolStopTimer >= 0) {
    AnimatonMove(false, false);
    patrolStopTimer -= eng::Time::deltaTime();
    return;
  }
  AnimatonMove(true, false);
  timer -= eng::Time::deltaTime();
  Move();
  const int n = static_cast<int>(patriolPos.size());
  // Starts over one short of the end: with 4 points the counter runs 0, 1, 2 and returns to 0 on
  // reaching 3. This also keeps an empty patrol from being read, and the increment below from
  // leaving the list.
  if (patrolCounter >= n - 1) {
    patrolCounter = 0;
    return;
  }
  const eng::Vector3 point = patriolPos[static_cast<std::size_t>(patrolCounter)];
  FaceTo(point);
  const eng::Vector3 p = transform()->position();
  if (eng::Vector3::Distance({p.x, p.y, 0}, point) >= 1.0f) return;
  if (Rand::Random1() < patrolProbabilityStop) {
    // The pause range is held in a CellIndex, x as its lower and y as its upper bound in seconds.
    patrolStopTimer = static_cast<float>(Rand::Random(patrolStopTimerRange.x, patrolStopTimerRange.y));
    if (FoodCount() > 0 || ChitinCount() > 0) PatrolPauseWithLoad();
  }
  ++patrolCounter;
  FaceTo(patriolPos[static_cast<std::size_t>(patrolCounter)]);
}

bool AntWithFood::CheckWayToTriggerHome(const CellList& firstTarget, const CellList& target,
                                         int maxCellForAntInDunge) {
  CellManager* cm = Grid();
  // The second list is used only when the first is empty, not when the first gives no route.
  const CellList& pool_ = firstTarget.empty() ? target : firstTarget;
  std::vector<CellIndex> route;
  if (cm && !pool_.empty())
    if (Cell* c = cm->grid.CellAt(cm->grid.SearchFarthestCells(pool_, maxCellForAntInDunge)))
      route = c->GetPathToCell();
  countPosInDung = 0;
  addNoise(route);
  // Without a route the ant stays on the surface and wanders, with messeg back at 0 so that it can
  // hear of food again.
  if (route.empty()) {
    AnimatonMove(true, false);
    state = Branch::walkOnSurface;
    walk = 0;
    road.clear();
    pointNom = 0;
    messeg = 0;
    return false;
  }
  CheckPositionInterpreter();
  // From here the ant counts as underground: its sight is switched off, it is put at the entrance
  // and only then steered along the route.
  if (eng::Collider2D* sight = overviewTrigger.get()) sight->setEnabled(false);
  if (cm) transform()->setPosition({cm->grid.enterPos.x, cm->grid.enterPos.y, 0});
  setDunge(true);
  timer = delayTakingFood * 0.5f;
  AnimatonMove(true, false);
  state = Branch::movemenToGoal;
  messeg = maxMesseg;
  takeCell = CellAt(route.back());
  if (!dungeonPos.empty()) FaceTo(dungeonPos.front());
  return true;
}

// --- fights and death -------------------------------------------------------------------------

void AntWithFood::StartFighting() {
  ShowPiece(false);
  AnimatonMove(false, false);
}

// The load was only hidden for the fight, so its counts decide whether it shows again.
void AntWithFood::StopFighting() {
  if (FoodCount() > 0 || ChitinCount() > 0) ShowPiece(true);
  GetAnimationIfState();
}

// Puts the piece where the carried picture is, or at the ant itself if there is none. The count
// stays unchanged, so a caller that lives on has to clear it.
void AntWithFood::DropChitinPiece() {
  if (!chitinObj) return;
  eng::Vector3 at = transform()->position();
  eng::Quaternion rot;
  if (eng::GameObject* piece = resourcs.get()) {
    at = piece->transform()->position();
    rot = piece->transform()->rotation();
  }
  eng::Instantiate(chitinObj, at, rot);
}

void AntWithFood::Death() {
  // Chitin is dropped before the base class ends the ant, while the carried piece still gives its
  // place. Carried food is lost.
  if (ChitinCount() > 0) DropChitinPiece();
  SetFoodCount(0);
  Ant::Death();
}

// --- saving --------------------------------------------------------------------------------------

void AntWithFood::SaveAntWithFood(DB::AntWithFoodBD& r) const {
  r.chitin = _chitin;
  r.foodType = foodType;
  r.foodDamage = foodDamage;
  r.patrolCounter = patrolCounter;
  r.patriolPos = patriolPos;
  r.patrolNoise = patrolNoise;
  r.patrolStopTimerRange = patrolStopTimerRange;
  r.patrolProbabilityStop = patrolProbabilityStop;
  r.patrolStopTimer = patrolStopTimer;
  r.doubleFoodProbably = doubleFoodProbably;
  r.delayTakingFood = delayTakingFood;
  r.colfood = _foodCount;
  r.knowAboutFood = knowAboutFood;
  r.isActualCertificateCell = takeCell && certificateCell.Actual();
}

// State and takeCell must be restored before this call, because bad values here overwrite the
// state and the reservation needs the target cell.
void AntWithFood::LoadAntWithFood(const DB::AntWithFoodBD& r) {
  // With no pictures configured there is no list to check against, so any kind from 0 up is
  // accepted.
  if (r.foodType >= 0 && (piceSmall_2.empty() || r.foodType < static_cast<int>(piceSmall_2.size()))) {
    foodType = r.foodType;
  } else {
    LogLoadError("unknown food kind " + std::to_string(r.foodType));
    foodType = 0;
    state = Branch::waitingForThePath;
  }
  foodDamage = r.foodDamage;
  patrolCounter = r.patrolCounter;
  patriolPos = r.patriolPos;
  // The patrol reads the point at the counter; it starts over from a
  // counter at or past the last point, but has no guard below the first.
  if (patrolCounter < 0 || patrolCounter > static_cast<int>(patriolPos.size())) {
    LogLoadError("patrol point " + std::to_string(patrolCounter) + " of " + std::to_string(patriolPos.size()));
    patrolCounter = 0;
    state = Branch::waitingForThePath;
  }
  patrolNoise = r.patrolNoise;
  patrolStopTimerRange = r.patrolStopTimerRange;
  patrolProbabilityStop = r.patrolProbabilityStop;
  patrolStopTimer = r.patrolStopTimer;
  doubleFoodProbably = r.doubleFoodProbably;
  delayTakingFood = r.delayTakingFood;
  SetFoodCount(std::max(r.colfood, 0));
  SetChitinCount(std::max(r.chitin, 0));
  knowAboutFood = r.knowAboutFood;
  // The reservation is made for the restored food count, so it has to follow SetFoodCount.
  if (r.isActualCertificateCell && takeCell) certificateCell.Load(takeCell.get(), FoodCount());
  // Restoring a chitin count of 0 has just hidden the piece, so an ant with food needs it shown
  // again.
  ShowPiece(FoodCount() > 0 || ChitinCount() > 0);
}

}  // namespace game
