/*
 * Drives a builder ant as a state machine. UpdateBase passes the current branch to CheckBranch,
 * which walks the route first and then runs the branch's handler. The route searches set the path,
 * the target cell, the branch and usually the timer that the handler counts down. A handler chains
 * into a follow-up trip or returns to FindTask, which gives back the old pick-up and chitin
 * reservations and chooses the next job by what the ant carries and by weighted draw. Death,
 * saving and loading have to keep the carried load, the egg and these reservations consistent.
 */
#include "game/AntScripts/BuilderBase.h"

#include "game/AntScripts/AntParametrManager.h"
#include <algorithm>
#include <exception>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/BuildingScripts/Building.h"
#include "game/BuildingScripts/BuildingWithFood.h"
#include "game/BuildingScripts/StockChitin.h"
#include "game/Common/RecordRead.h"
#include "game/Common/IColonyPanels.h"
#include "game/Grid/CellManager.h"
#include "game/PathFinder/PathFinder.h"
#include "game/Utils/Rand.h"

namespace game {

using Utils::Rand;

namespace {

// The upgrade's counter as the chitin reservation counts it.
struct ChitinCounter {
  // Holds a reference to the upgrade's own count, so setting or cancelling a reservation through
  // it changes that count directly.
  int& certificateChitin;
};

// Keeps order and length. An empty route stays empty, which the callers read as no way found.
std::vector<CellIndex> ToCells(const std::vector<Location>& route) {
  std::vector<CellIndex> cells;
  cells.reserve(route.size());
  for (const Location& l : route) cells.push_back(l.ToCellIndex());
  return cells;
}

bool IsQueenRoom(BuildingType t) { return t == BuildingType::queenRoomEggs || t == BuildingType::queenRoomFoodEggs; }

// Null for a missing cell, another kind of room or a room part without the egg interface, so
// callers need to test just one pointer.
IQueenRoomEggs* QueenRoomOf(const Cell* c) {
  if (!c || !IsQueenRoom(c->building)) return nullptr;
  return dynamic_cast<IQueenRoomEggs*>(c->queenRoom.get());
}

}  // namespace

// --- the load shown -------------------------------------------------------------------

void BuilderBase::SetRecycledChitinCount(int value) {
  // The recycled bundle is counted apart from ChitinCount() but shown with the same carried piece.
  _recycledChitin = value;
  ShowPiece(value > 0);
  if (value > 0)
    if (eng::SpriteRenderer* r = resourcesSprite.get(); r && !recycledChitinSprite.empty())
      r->setSprite(recycledChitinSprite);
}

// The flag is kept even when the egg object is missing, so the wish to show it is not lost.
void BuilderBase::ShowEgg(bool shown) {
  eggShown_ = shown;
  if (eng::GameObject* e = eggs.get()) e->SetActive(shown);
}

void BuilderBase::StopParticle(const eng::Ref<eng::ParticleSystem>& p) {
  if (eng::ParticleSystem* ps = p.get(); ps && ps->isPlaying()) ps->Stop();
}

// Handlers call this on every pass; starting only a stopped system keeps the effect from being
// restarted each time.
void BuilderBase::PlayParticleIfStopped(const eng::Ref<eng::ParticleSystem>& p) {
  if (eng::ParticleSystem* ps = p.get(); ps && !ps->isPlaying()) ps->Play();
}

CellIndex BuilderBase::TargetCell() const {
  const Cell* c = takeCell.get();
  return c ? c->NumberInTheMatrix : CellGrid::noCell;
}

eng::Vector3 BuilderBase::Position() const { return transform()->position(); }

// --- task choice ----------------------------------------------------------------------------

void BuilderBase::ReleaseChitinReservation() {
  // Safe to repeat: without a live reservation nothing happens. With an upgrade service the
  // promise is taken off its count; without one there is no count to correct and only the flag is
  // cleared.
  if (!certififcateChitin.IsActual()) return;
  if (IImprovementWork* imp = ServiceOf(Hub(), &LevelServices::improvementWork)) {
    ChitinCounter counter{imp->CertificateChitin()};
    certififcateChitin.Cancel(counter);
  } else {
    certififcateChitin.Load(false);
  }
}

// Draws a number below the sum of the weights, so a job's chance is its weight's share of the
// total.
bool BuilderBase::Draw(const std::vector<Candidate>& candidates) {
  int total = 0;
  for (const Candidate& c : candidates) total += c.weight;
  return Draw(candidates, Rand::Random(0, total));
}

// Finds the candidate whose running sum first exceeds r. With weights 2, 3 and 5 the sums are 2, 5
// and 10, so r = 4 picks the second. If r reaches the total, none is picked.
bool BuilderBase::Draw(const std::vector<Candidate>& candidates, int r) {
  int sum = 0;
  std::size_t first = 0;
  for (; first < candidates.size(); ++first) {
    sum += candidates[first].weight;
    if (sum > r) break;
  }
  // A job that finds no route hands on to the ones after it, never back to those before it, so the
  // order of the list matters.
  for (std::size_t i = first; i < candidates.size(); ++i)
    if (candidates[i].action()) return true;
  return false;
}

// The order of the steps is a ranking: reach the connected grid, get rid of an egg, take over a
// waiting workshop, use up food, use up chitin, and only then draw a job for empty hands. The loop
// goes round again only after chitin was given up.
void BuilderBase::FindTask() {
  ManagerReqest* hub = Hub();
  CellManager* cm = Grid();
  if (!hub || !cm) return;
  for (;;) {
    // Promises of the previous job are given back before a new one is chosen; the new route makes
    // its own.
    ReleaseChitinReservation();
    certificateCellToTake.Cancel();
    StopParticle(inwardParticle);
    StopParticle(outwardParticle);

    const Cell* here = cm->grid.CellAt(PosInThisTime);
    // From a cell outside the connected grid the builder can only dig, or else stand or stroll.
    if (!here || !here->connect) {
      if (!(!hub->diggingCell.empty() && cm->coffDig > 0 && CheckWayForDig())) CheckWayToRandomPoint(0.7f);
      return;
    }

    // An egg in hand blocks all other jobs. Without a room to reach, the builder waits one second,
    // and Expectation brings it back here to try again.
    if (CarriesEgg()) {
      if (!CheckWayJPSToDropEggs(hub->ListOfQueenRoom)) {
        timer = 1;
        state = Branch::expectation;
        Standing();
      }
      return;
    }

    if (!hub->ListOfWorkshopDeathWorker.empty() && CarriesNothing() &&
        CheckWayJPSWithCell(hub->ListOfWorkshopDeathWorker, Branch::movementToWorcshopifDeathWorker))
      return;

    // Only jobs that consume food are offered. Storing it is considered when neither of them is
    // open, not as a third candidate in the draw.
    if (FoodCount() > 0) {
      std::vector<Candidate> c;
      if (hub->eggsReqest && CheckEmptyQueenRoom() && cm->coffAntsProduction > 0)
        c.push_back({cm->coffAntsProduction, [this] { return CheckWayForQueen(); }});
      if (!hub->ListOfBuild.empty() && cm->coffBuild > 0)
        c.push_back({cm->coffBuild, [this] { return CheckWayForBuilding(); }});
      if (!c.empty()) {
        Draw(c);
      } else if (CheckWayJPSWithCellDropFood()) {
        state = Branch::movementForDropFood;
        timer = delayTakingFood * 0.5f;
      } else {
        // No store can be reached either, so the food is discarded and the builder is free again.
        SetFoodCount(0);
        CheckWayToRandomPoint(0.7f);
      }
      return;
    }

    // The workshop comes first while the upgrade still needs pieces, then the chitin store. If
    // neither can be reached, the count is zeroed, and the next pass skips this step and goes on
    // to the draw.
    if (ChitinCount() > 0) {
      const IImprovementWork* imp = ServiceOf(hub, &LevelServices::improvementWork);
      if (imp && imp->CheckValidTask() && CheckWayJPSWorkshop()) return;
      if (CheckWayJPSWithCell(hub->ListOfWarehousesChitin, Branch::movemenDropScale)) {
        timer = delayTakingFood * 0.5f;
        return;
      }
      SetChitinCount(0);  // nothing is left behind
      continue;
    }

    // Each candidate needs a positive weight and work that is waiting, so jobs that are impossible
    // now take no share of the draw.
    std::vector<Candidate> c;
    const IImprovementWork* imp = ServiceOf(hub, &LevelServices::improvementWork);
    if (cm->coffUpdate > 0 && imp && imp->CheckValidTask())
      c.push_back({cm->coffUpdate, [this, hub] {
                     return CheckWayJPSWithCellChitinCertificate(hub->ListOfWarehousesChitinFull,
                                                                 Branch::movementToChitinStock);
                   }});
    if (cm->coffFill > 0 && !hub->dripCell.empty())
      c.push_back({cm->coffFill, [this] { return CheckWayForDrip(); }});
    if (cm->coffRemove > 0 && !hub->ListOfDestroy.empty())
      c.push_back({cm->coffRemove, [this] { return CheckWayForDestroy(); }});
    // Digging is listed before building: with dig 1 and build 3 a drawn 0
    // tries the dig first and hands on to the build, 1 to 3 try the build.
    if (cm->coffDig > 0 && !hub->diggingCell.empty())
      c.push_back({cm->coffDig, [this] { return CheckWayForDig(); }});
    // With empty hands, building and feeding the queen both begin with a trip for food. The second
    // branch passed is stored in nextDo and read on arrival.
    if (cm->coffBuild > 0 && !hub->ListOfBuild.empty() && !hub->ListOfWarehousesFull.empty())
      c.push_back({cm->coffBuild, [this] {
                     return CheckWayToTakeFoodWithCertificate(Branch::movementToWarehous,
                                                              Branch::movementToBuildBuilding);
                   }});
    if (cm->coffAntsProduction > 0 && hub->eggsReqest && !hub->ListOfWarehousesFull.empty() &&
        CheckEmptyQueenRoom())
      c.push_back({cm->coffAntsProduction, [this] {
                     return CheckWayToTakeFoodWithCertificate(Branch::movementToWarehous, Branch::movementToQueen);
                   }});
    if (c.empty())
      CheckWayToRandomPoint(0.7f);
    else
      Draw(c);
    return;
  }
}

// Called when the job choice should be made anew. Builders in the middle of a delivery keep their
// job, since a new choice would lose the load or the promise; their particles are stopped all the
// same.
void BuilderBase::SetPriority() {
  StopParticle(inwardParticle);
  StopParticle(outwardParticle);
  if (ChitinCount() > 0 || certififcateChitin.IsActual()) return;
  // Listed by branch because a recycled bundle or an egg does not show up in ChitinCount().
  switch (state) {
    case Branch::movementToDropEggs:
    case Branch::recycleScale:
    case Branch::movemenTakeScaleToQueen:
    case Branch::movementToWorcshop:
    case Branch::movemenDropScale: return;
    default: break;
  }
  FindTask();
}

// Stands for a while with the given chance, otherwise strolls to a distant room cell. A chance of
// 0 means the builder tries to walk and stands only if no route turns up.
void BuilderBase::CheckWayToRandomPoint(float chanceToStayStanding) {
  auto stand = [this] {
    timer = static_cast<float>(Rand::Random(TimeReloadForActionMin / 2, TimeReloadForActionMax / 2));
    Standing();
    state = Branch::expectation;
  };
  if (Rand::Random1() < chanceToStayStanding) {
    stand();
    return;
  }
  ManagerReqest* hub = Hub();
  CellManager* cm = Grid();
  // With no room yet there is nowhere to stroll to.
  if (!hub || !cm || hub->BuildingAll.empty()) {
    stand();
    return;
  }
  const CellIndex target = cm->grid.SearchFarthestCells(hub->BuildingAll, 50);
  const std::vector<CellIndex> route = cm->grid.pathFinder.FindPathJpsVector2(PosInThisTime, target);
  countPosInDung = 0;
  addNoise(route);
  // The pass codes follow the route even when it is too short to walk, so a
  // standing builder saves a record its load accepts.
  CheckPositionInterpreter();
  // One cell, or a route that ends where it begins, is no walk.
  if (route.size() > 1 && !(route.front() == route.back())) {
    WalkingPose();
    state = Branch::movemenToGoal;
    return;
  }
  stand();
}

// --- route searches --------------------------------------------------------------------------

void BuilderBase::StartRoute(std::vector<CellIndex> route, bool dropOwnCell) {
  if (dropOwnCell && route.size() > 1 && route.front() == PosInThisTime) route.erase(route.begin());
  addNoise(route);
  CheckPositionInterpreter();
  countPosInDung = 0;
  // The end of the route becomes the target, so a search over many cells also tells which one was
  // chosen.
  takeCell = route.empty() ? nullptr : CellAt(route.back());
  if (!dungeonPos.empty()) FaceTo(dungeonPos.front());
}

// Treats an ant already inside one of the target cells as arrived: the route is emptied and the
// target set, so the branch handler works as it does after a walk. False means the ant is
// elsewhere.
bool BuilderBase::StandOnTarget(const CellList& cells) {
  if (!ListHas(cells, PosInThisTime)) return false;
  dungeonPos.clear();
  dungeonPosIndex.clear();
  CheckPositionInterpreter();
  countPosInDung = 0;
  takeCell = CellAt(PosInThisTime);
  return true;
}

// An empty route can mean no way or already there; StandOnTarget tells the two apart.
bool BuilderBase::StartRouteOrStand(std::vector<CellIndex> route, bool dropOwnCell, const CellList& targets) {
  if (route.empty()) return StandOnTarget(targets);
  StartRoute(std::move(route), dropOwnCell);
  return true;
}

// Stricter than StartRouteOrStand: an empty route fails even on the target. Nothing is changed on
// failure, so FindTask can try the next job. The reload is the first working delay after arrival.
bool BuilderBase::HeadFor(const std::vector<Location>& route, Branch to, float reload) {
  if (route.empty()) return false;
  StartRoute(ToCells(route), false);
  WalkingPose();
  state = to;
  timer = reload;
  return true;
}

// Trips to the queen use this so that takeCell goes on naming the earlier target; the value is
// copied before StartRoute overwrites it.
void BuilderBase::StartRouteKeepingTarget(std::vector<CellIndex> route, bool dropOwnCell) {
  const eng::Ref<Cell> keep = takeCell;
  StartRoute(std::move(route), dropOwnCell);
  takeCell = keep;
}

// On failure the branch and timer stay as they were. On success the timer is 1, which some callers
// replace with their own value right afterwards.
bool BuilderBase::CheckWayJPSWithCell(const CellList& cells, Branch branch) {
  PathFinder* routes = Routes();
  if (!routes || cells.empty()) return false;
  const std::vector<CellIndex> route = routes->FindPathJpsVector2(PosInThisTime, cells);
  if (!StartRouteOrStand(route, true, cells)) return false;
  timer = 1;
  WalkingPose();
  state = branch;
  return true;
}

// Looks for food both lying in the dungeon and in stocked rooms, and remembers in nextDo what the
// food is for.
bool BuilderBase::CheckWayToTakeFoodWithCertificate(Branch branch, Branch nextDoBranch) {
  const ManagerReqest* hub = Hub();
  PathFinder* routes = Routes();
  if (!hub || !routes) return false;
  // A copy, so that joining the two lists leaves the hub's own list unchanged.
  CellList sources = hub->DropFoodDungeonActiv;
  sources.insert(sources.end(), hub->ListOfWarehousesFull.begin(), hub->ListOfWarehousesFull.end());
  if (sources.empty()) return false;
  const std::vector<CellIndex> route = routes->FindPathJpsVector2(PosInThisTime, sources);
  if (!StartRouteOrStand(route, true, sources)) return false;
  state = branch;
  nextDo = nextDoBranch;
  timer = timerPickUpFoodReload;
  WalkingPose();
  // Only a room's stock is reserved, by the amount of one bite; food lying about has no
  // reservation. AddEat closes it once the food is taken.
  if (Cell* c = takeCell.get();
      c && (c->building == BuildingType::stockFood || c->building == BuildingType::queenRoomFoodEggs))
    certificateCellToTake.Set(c, foodDamage);
  return true;
}

// Sets the route and the delivery reservation but neither branch nor timer; FindTask adds those.
bool BuilderBase::CheckWayJPSWithCellDropFood() {
  const ManagerReqest* hub = Hub();
  PathFinder* routes = Routes();
  if (!hub || !routes || hub->ListOfWarehouses.empty()) return false;
  const std::vector<Location> route = routes->FindPathJPS(Location(PosInThisTime), hub->ListOfWarehouses);
  if (!StartRouteOrStand(ToCells(route), false, hub->ListOfWarehouses)) return false;
  WalkingPose();
  // A reservation still held from an earlier delivery is given back first,
  // or its room would count the units as arriving twice.
  certificateCell.Cancel();
  certificateCell.Set(takeCell.get(), FoodCount());
  return true;
}

// The food in hand decides what happens on arrival, so the target cell is left alone. An empty
// route counts as failure.
bool BuilderBase::CheckWayForQueen() {
  const ManagerReqest* hub = Hub();
  PathFinder* routes = Routes();
  if (!hub || !routes) return false;
  std::vector<CellIndex> route = routes->FindPathJpsVector2(PosInThisTime, hub->QueenPosIndex);
  if (route.empty()) return false;
  StartRouteKeepingTarget(std::move(route), true);
  timer = 1;
  WalkingPose();
  state = Branch::movementToQueen;
  return true;
}

// The perk cuts the building delay to a third: a delay of 3 becomes 1.
bool BuilderBase::CheckWayForBuilding() {
  const ManagerReqest* hub = Hub();
  PathFinder* routes = Routes();
  if (!hub || !routes || hub->ListOfBuild.empty()) return false;
  return HeadFor(routes->FindPathJPS(Location(PosInThisTime), hub->ListOfBuild), Branch::movementToBuildBuilding,
                 perkBuilders ? timerBuildingReload / 3 : timerBuildingReload);
}

// Two cells are involved. dripCell is the one to fill, while standOn is where the ant works from
// and where the route leads. MovementToDripCell later switches the target from the second to the
// first.
bool BuilderBase::CheckWayForDrip() {
  const ManagerReqest* hub = Hub();
  CellManager* cm = Grid();
  if (!hub || !cm || hub->dripCell.empty()) return false;
  dripCell = cm->grid.SearchTheFarthestCell(hub->dripCell);
  CellIndex standOn;
  if (!cm->grid.SearchCellToDrip(dripCell, standOn)) return false;
  const std::vector<CellIndex> route = cm->grid.pathFinder.FindPathJpsVector2Worker(PosInThisTime, standOn);
  // Stopped before the route is checked, because a builder that has just finished a fill comes
  // here with the effect still running.
  StopParticle(outwardParticle);
  if (route.empty()) return false;
  StartRoute(route, false);
  timer = timerDripReload;
  WalkingPose();
  state = Branch::movementToDripCell;
  return true;
}

bool BuilderBase::CheckWayForDestroy() {
  const ManagerReqest* hub = Hub();
  PathFinder* routes = Routes();
  if (!hub || !routes || hub->ListOfDestroy.empty()) return false;
  return HeadFor(routes->FindPathJPS(Location(PosInThisTime), hub->ListOfDestroy),
                 Branch::movementToDestroyBuilding, timerDestroyBuildingReload);
}

bool BuilderBase::CheckWayForDig() {
  const ManagerReqest* hub = Hub();
  PathFinder* routes = Routes();
  if (!hub || !routes || hub->diggingCell.empty()) return false;
  return HeadFor(routes->FindPathJPSWorker(Location(PosInThisTime), hub->diggingCell),
                 Branch::movementToDestroyCage, perkBuilders ? timerDigReload * 2 : timerDigReload);
}

// Chooses the room for an egg, with the route searched from the queen's cell instead of the ant's.
// Rooms that take an egg and hold no food are preferred. If there are none, the whole list passed
// in is searched.
bool BuilderBase::CheckWayJPSToDropEggs(const CellList& cells) {
  const ManagerReqest* hub = Hub();
  CellManager* cm = Grid();
  if (!hub || !cm || cells.empty()) return false;
  const CellIndex queen = hub->QueenPosIndex;
  CellList candidates;
  for (CellIndex c : cm->QueenRoomList) {
    const Cell* cell = cm->grid.CellAt(c);
    const IQueenRoomEggs* room = QueenRoomOf(cell);
    const BuildingWithFood* food = FoodRoomOf(cell);
    if (room && room->ValidDropEggs() && (!food || food->quantity == 0)) candidates.push_back(c);
  }
  std::vector<CellIndex> route;
  if (candidates.empty()) {
    route = cm->grid.pathFinder.FindPathJpsVector2(queen, cells);
  } else if (candidates.size() == 1) {
    route = cm->grid.pathFinder.FindPathJpsVector2(queen, candidates.front());
  } else {
    // The routes start at the queen's cell, so that cell is no destination.
    ListRemove(candidates, queen);
    std::vector<std::vector<CellIndex>> routes = cm->grid.pathFinder.FindAllPathsJpsVector2(queen, candidates);
    // Rooms out of reach come back as empty routes, sorted first; they must
    // not take part in the draw among the nearest rooms.
    std::erase_if(routes, [](const std::vector<CellIndex>& r) { return r.empty(); });
    if (!routes.empty()) {
      // Draws among the nearest few rooms to spread the eggs out. With eggsNoise 3 and five
      // reachable rooms the pick is 0, 1 or 2; with two rooms it is 0 or 1.
      const int pick = Rand::Random(0, std::min(eggsNoise, static_cast<int>(routes.size())));
      route = std::move(routes[static_cast<std::size_t>(std::max(pick, 0))]);
    }
  }
  if (route.empty()) return false;
  StartRoute(route, false);
  const CellIndex last = route.back();
  // Adds the last cell once more at its plain grid position, computed from origin and step, so the
  // walk ends there and not at a point shifted by noise.
  dungeonPos.push_back({GridLayout::originX + GridLayout::stepX * static_cast<float>(last.x),
                        GridLayout::originY + GridLayout::stepY * static_cast<float>(last.y), 0});
  dungeonPosIndex.push_back(last);
  // A one-cell route already holds its two end codes; a longer one gets the
  // appended point's, so a save reads back one code per point.
  if (interpretedPos.size() < dungeonPosIndex.size()) interpretedPos.push_back(4);
  state = Branch::movementToDropEggs;
  timer = timerDropEggsReload;
  WalkingPose();
  return true;
}

// Takes the first workshop with room in list order, not the nearest. Four pieces make a workshop
// full.
bool BuilderBase::CheckWayJPSWorkshop() {
  const ManagerReqest* hub = Hub();
  PathFinder* routes = Routes();
  if (!hub || !routes || hub->ListOfWorkshop.empty()) return false;
  // A full workshop takes no piece: the first one with room is the target.
  const auto open = std::find_if(hub->ListOfWorkshop.begin(), hub->ListOfWorkshop.end(), [this](CellIndex c) {
    const IWorkshopWork* w = WorkshopAt(CellAt(c));
    return !w || w->CheckChitinCount() < 4;
  });
  if (open == hub->ListOfWorkshop.end()) return false;
  const CellIndex target = *open;
  const std::vector<Location> route = routes->FindPathAstar(Location(PosInThisTime), Location(target));
  // A list of one cell, so that a builder already standing in this workshop counts as arrived.
  if (!StartRouteOrStand(ToCells(route), false, {target})) return false;
  WalkingPose();
  state = Branch::movementToWorcshop;
  timer = 1;
  return true;
}

// The promise is made only after a route is found, so a failed search leaves the upgrade's count
// unchanged.
bool BuilderBase::CheckWayJPSWithCellChitinCertificate(const CellList& cells, Branch branchOut) {
  PathFinder* routes = Routes();
  if (!routes || cells.empty()) return false;
  const std::vector<Location> route = routes->FindPathJPS(Location(PosInThisTime), cells);
  if (!StartRouteOrStand(ToCells(route), false, cells)) return false;
  WalkingPose();
  if (IImprovementWork* imp = ServiceOf(Hub(), &LevelServices::improvementWork)) {
    ChitinCounter counter{imp->CertificateChitin()};
    certififcateChitin.Set(counter);
  }
  state = branchOut;
  timer = 1;
  return true;
}

// Carries the recycled bundle from the workshop to the queen. The timer set here is the delivery
// delay, which MovemenTakeScaleToQueen counts down after arrival.
bool BuilderBase::CheckWayForQueenToTakeChitin() {
  const ManagerReqest* hub = Hub();
  PathFinder* routes = Routes();
  if (!hub || !routes) return false;
  const std::vector<Location> route =
      routes->FindPathJPSOneCell(Location(PosInThisTime), Location(hub->QueenPosIndex));
  if (route.empty()) return false;
  StartRouteKeepingTarget(ToCells(route), false);
  timer = timerTakeScaleToQueenReload;
  WalkingPose();
  state = Branch::movemenTakeScaleToQueen;
  return true;
}

// True at the first queen room that can take an egg. An exception is logged with the cells, in the
// form (3, 4), (5, 6), and then counts as no room.
bool BuilderBase::CheckEmptyQueenRoom() const {
  const ManagerReqest* hub = Hub();
  if (!hub) return false;
  try {
    for (CellIndex c : hub->ListOfQueenRoom)
      if (const IQueenRoomEggs* room = QueenRoomOf(CellAt(c)); room && room->ValidDropEggs()) return true;
  } catch (const std::exception& e) {
    std::string cells;
    for (CellIndex c : hub->ListOfQueenRoom)
      cells += (cells.empty() ? "" : ", ") + std::string("(") + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
    eng::Log::Error("!CheckEmptyQueenRoom: " + cells + " | Error: " + e.what());
  }
  return false;
}

// --- creation and the frame ----------------------------------------------------------------------

void BuilderBase::InitOnStart() {
  GetLinks();
  if (CellManager* cm = Grid()) cm->stock->AntCountAddAnimator();
  if (IAntStatistics* stats = ServiceOf(Hub(), &LevelServices::antStatistics)) stats->AntCreated(antSubType);
  // A builder with a route stands at its first cell; without one the position is left as it is.
  if (!dungeonPosIndex.empty()) PosInThisTime = dungeonPosIndex.front();
  ApplyCardStats();
}

// The route and its codes come before InitOnStart, which reads the ant's cell from that route. The
// count raised here is the one ColonyLostItsBuilders asks for when a builder dies.
void BuilderBase::Hatched() {
  // Its room's cell, twice, is its route: it stands there.
  const CellIndex at = PositionToCellIndex(transform()->position());
  addNoise(std::vector<CellIndex>{at, at});
  // Its route has its pass codes from the start, as a saved route must.
  CheckPositionInterpreter();
  state = Branch::expectation;
  AnimatonMove(false);
  InitOnStart();
  if (IAntCounters* counters = ServiceOf(Hub(), &LevelServices::antCounters)) counters->UpdateAntCount(antSubType, 1);
  setDunge(true);
}

// Copies the card values to the fighting part, the sight and the ant. Health is set to full as
// well, so a caller that wants to keep wounds must restore them, as ReapplyCardStats does. Without
// a stats service nothing changes.
void BuilderBase::ApplyCardStats() {
  const IAntStats* source = ServiceOf(Hub(), &LevelServices::antStats);
  if (!source) return;
  const BuilderStats s = source->PerkBuilder();
  IAntFighting* f = fighting.get();
  if (f) {
    f->SetHealth(s.health);
    f->SetMaxHealth(s.health);
    f->SetCasualDamage(s.damage);
    f->SetAbilitieChance(s.critChance);
  }
  // Only a circle has a radius to set; another sight shape is left alone.
  if (auto* sight = dynamic_cast<eng::CircleCollider2D*>(overviewTrigger.get())) sight->radius = s.vision;
  maxWalk = s.distance;
  foodDamage = s.strength;
  perkBuilders = s.perkBuilders;
  setSpeedMovement(s.speed);
  fullHpValue = f ? f->Health() : s.health;
}

// Current and full health are read before ApplyCardStats overwrites both; the new health is then
// worked out from the old pair and the new full value.
void BuilderBase::ReapplyCardStats() {
  IAntFighting* f = fighting.get();
  const int h = f ? f->Health() : 0, full = fullHpValue;
  ApplyCardStats();
  if (f) f->SetHealth(ReappliedHealth(h, full, fullHpValue));
}

void BuilderBase::StartBase() {
  StartAntBase();
  gameObject()->setName("Builder" + std::to_string(Rand::Random(0, 1000)));
  if (CellManager* cm = Grid()) {
    // The link is looked up first, so a builder stands in the worker list once even if it is
    // started again.
    Link<IBuilderTask> me = Link<IBuilderTask>::Of(this);
    if (std::find(cm->workerList.begin(), cm->workerList.end(), me) == cm->workerList.end())
      cm->workerList.push_back(me);
  }
  // Last: a builder saved dead leaves every list it has just joined.
  if (loadedFromSave()) CheckDeathAfterLoad();
}

// The branch runs first and may replace the route, so the index is checked afterwards. The size is
// cast to int before subtracting: an empty route gives -1, and index 0 fails the test instead of
// reading past the end.
void BuilderBase::UpdateBase() {
  CheckBranch(state);
  if (Dunge() && countPosInDung < static_cast<int>(dungeonPos.size()) - 1)
    FaceTo(dungeonPos[static_cast<std::size_t>(countPosInDung)]);
}

// The end value handed to MoveToInterpretedCell. Two branches have their own, the others share the
// stock setting, and without a grid it is 0.
float BuilderBase::ChekEnd(Branch br) const {
  if (br == Branch::movementToWarehous) return 0.16f;
  if (br == Branch::movementToDestroyCage) return 0.25f;
  const CellManager* cm = Grid();
  return cm ? cm->stock->lastPointKoffWorker() : 0.0f;
}

namespace {
// The branches in which a builder walks its route to a target cell.
bool IsRouteBranch(AntBranch br) {
  // A new walking branch must be added here: CheckBranch would otherwise run its handler at once,
  // before the walk, and GetAnimationIfState would not give it the walking pose.
  switch (br) {
    case AntBranch::movementToWarehous:
    case AntBranch::movemenToGoal:
    case AntBranch::movementToQueen:
    case AntBranch::movementToDropEggs:
    case AntBranch::movementToBuildBuilding:
    case AntBranch::movementToDripCell:
    case AntBranch::movementToDestroyCage:
    case AntBranch::movementToDestroyBuilding:
    case AntBranch::movementForDropFood:
    case AntBranch::movementToChitinStock:
    case AntBranch::movemenTakeScaleToQueen:
    case AntBranch::movementToWorcshop:
    case AntBranch::movementToWorcshopifDeathWorker:
    case AntBranch::movemenDropScale:
      return true;
    default: return false;
  }
}
}  // namespace

// While a route branch is still under way only the movement runs. Its handler's timer therefore
// starts counting on arrival, and the handler is then called on each pass until it changes the
// branch.
void BuilderBase::CheckBranch(Branch br) {
  if (IsRouteBranch(br) && !Arrived()) {
    MoveToInterpretedCell(0.05f, ChekEnd(br));
    return;
  }
  switch (br) {
    case Branch::movementToWarehous: MovementToWarehous(); break;
    case Branch::delayForTakingFoodDungeon: DelayForTakingFoodDungeon(); break;
    case Branch::movementToQueen: MovementToQueen(); break;
    case Branch::waitingEggs: WaitingEggs(); break;
    case Branch::movementToDropEggs: MovementToDropEggs(); break;
    case Branch::movementToBuildBuilding: MovementToBuildBuilding(); break;
    case Branch::movementToDripCell: MovementToDripCell(); break;
    case Branch::dripCell: DripCellWork(); break;
    case Branch::movementToDestroyCage: MovementToDestroyCage(); break;
    case Branch::movementToDestroyBuilding: MovementToDestroyBuilding(); break;
    case Branch::movementForDropFood:
      WorkingPose();
      DropFood();
      break;
    case Branch::movemenToGoal: MovemenToGoal(); break;
    case Branch::expectation: Expectation(); break;
    case Branch::movementToChitinStock: MovementToChitinStock(); break;
    case Branch::movementToWorcshop: MovementToWorcshop(); break;
    case Branch::recycleScale: RecycleScaleWork(); break;
    case Branch::movemenTakeScaleToQueen: MovemenTakeScaleToQueen(); break;
    case Branch::movementToWorcshopifDeathWorker: MovementToWorcshopifDeathWorker(); break;
    case Branch::movemenDropScale: MovemenDropScale(); break;
    // A builder waiting for a path has nothing to do until a weight change.
    default: break;
  }
}

// Limits how often a builder repeats one kind of job before it chooses afresh. With maxDo 4 the
// first three calls return true; the fourth returns false, clears the counter and draws a new
// limit. Each call counts, so its place in a condition matters.
bool BuilderBase::CountsRepetition() {
  ++doCounter;
  if (doCounter < maxDo) return true;
  doCounter = 0;
  maxDo = Rand::Random(3, 8);
  return false;
}

// --- fetching food ---------------------------------------------------------------------------------

void BuilderBase::MovementToWarehous() {
  WorkingPose();
  timer -= eng::Time::deltaTime();
  const ManagerReqest* hub = Hub();
  if (!hub) return;
  bool wanted;
  // The reason for the trip may have vanished on the way: no site left, or no more eggs requested.
  // With another nextDo the handler does nothing.
  if (nextDo == Branch::movementToBuildBuilding)
    wanted = !hub->ListOfBuild.empty();
  else if (nextDo == Branch::movementToQueen)
    wanted = hub->eggsReqest;
  else
    return;
  // The source still has food: wait out the pick-up delay, then take it if it is still wanted.
  if (!CheckEatEmpty()) {
    if (timer < 0) {
      if (wanted)
        AddEat();
      else
        FindTask();
    }
    return;
  }
  // The source ran dry. Another trip for the queen counts as a repetition; one for building just
  // looks for the next source.
  if (wanted && nextDo == Branch::movementToQueen) {
    QueenFoodRepetition();
    return;
  }
  if (!wanted || !CheckWayToTakeFoodWithCertificate(Branch::movementToWarehous, nextDo)) FindTask();
}

// Takes food at the target in one of three ways: from a piece lying there, from a room's stock,
// or, if the target is neither by now, by looking for another source.
void BuilderBase::AddEat() {
  ManagerReqest* hub = Hub();
  Cell* c = takeCell.get();
  if (!hub || !c) {
    FindTask();
    return;
  }
  const CellIndex at = c->NumberInTheMatrix;
  if (ListHas(hub->DropFoodDungeonActiv, at)) {
    // Finds the piece lying in the target cell and hands over to the biting delay. If the cell is
    // listed but no piece matches, a new job is chosen.
    for (const auto& link : hub->DropFoodDungeonObject) {
      IDungeonDrop* drop = link.get();
      if (!drop || !(drop->PosThis() == at)) continue;
      eng::Component* comp = link.component();
      const IFoodSource* food = Link<IFoodSource>::On(comp->gameObject()).get();
      foodType = food ? food->CheckEatType() : 0;
      timer = delayTakingFood;
      WorkingPose();
      foodInThisTime = comp->gameObject();
      state = Branch::delayForTakingFoodDungeon;
      return;
    }
    FindTask();
    return;
  }
  if (c->building == BuildingType::stockFood || c->building == BuildingType::queenRoomFoodEggs) {
    BuildingWithFood* room = FoodRoomOf(c);
    // The pair is amount and kind; a missing room leaves both at 0.
    std::pair<int, int> taken{0, 0};
    if (room) taken = room->PickUpFood(foodDamage);
    // The pick-up has taken place, so the reservation is closed as done before a later FindTask
    // could cancel it.
    certificateCellToTake.Done();
    foodType = taken.second;
    SetFoodCount(taken.first);
    const bool ok = nextDo == Branch::movementToQueen           ? CheckWayForQueen()
                    : nextDo == Branch::movementToBuildBuilding ? CheckWayForBuilding()
                                                                : false;
    if (!ok) FindTask();
    return;
  }
  certificateCellToTake.Cancel();
  CellList sources = hub->DropFoodDungeonActiv;
  sources.insert(sources.end(), hub->ListOfWarehousesFull.begin(), hub->ListOfWarehousesFull.end());
  // The current branch and nextDo are kept, so the trip's purpose survives the change of source.
  if (!CheckWayJPSWithCell(sources, state)) FindTask();
}

// The limit is asked first, then a free egg room, because food for the queen is of use only while
// a new egg has somewhere to go.
void BuilderBase::QueenFoodRepetition() {
  if (CountsRepetition() && CheckEmptyQueenRoom() &&
      CheckWayToTakeFoodWithCertificate(Branch::movementToWarehous, Branch::movementToQueen))
    return;
  FindTask();
}

void BuilderBase::DelayForTakingFoodDungeon() {
  WorkingPose();
  timer -= eng::Time::deltaTime();
  if (timer >= 0) return;
  timer = timerPickUpFoodReload;
  // The piece may have disappeared during the delay. Then the hands are emptied and the builder
  // strolls off, with no chance of standing still.
  if (foodInThisTime.get() && Link<IFoodSource>::On(foodInThisTime.get())) {
    BiteFood();
    return;
  }
  SetFoodCount(0);
  CheckWayToRandomPoint(0);
}

void BuilderBase::BiteFood() {
  IFoodSource* food = Link<IFoodSource>::On(foodInThisTime.get()).get();
  if (!food) return;
  // The load is what the source really gave, which is also the amount counted in the statistics,
  // the perk and the number shown.
  SetFoodCount(food->TakeFood(foodDamage));
  if (IAntStatistics* stats = ServiceOf(Hub(), &LevelServices::antStatistics)) stats->AddTotalFood(FoodCount());
  AdvancePerk(PerkEnum::HeavyBite, FoodCount());
  ShowNumber(food->Position(), FoodCount(), UIType::biteUI, true);
  FindTask();
}

// True means there is nothing to take: no target, an empty or missing stock, or a cell of another
// kind. A piece lying in the cell is checked first and counts as food whatever room is there.
bool BuilderBase::CheckEatEmpty() {
  const ManagerReqest* hub = Hub();
  const Cell* c = takeCell.get();
  if (!c) return true;
  if (hub && ListHas(hub->DropFoodDungeonActiv, c->NumberInTheMatrix)) return false;
  if (c->building == BuildingType::queenRoomFoodEggs || c->building == BuildingType::stockFood) {
    const BuildingWithFood* room = FoodRoomOf(c);
    return !room || room->quantity <= 0;
  }
  return true;
}

// --- the queen and her eggs -----------------------------------------------------------------------------

void BuilderBase::MovementToQueen() {
  WorkingPose();
  ManagerReqest* hub = Hub();
  if (!hub) return;
  // Two stages: hand the food over, then take an egg. After a successful handover the second stage
  // follows in the same call.
  if (FoodCount() > 0) {
    // No egg is wanted any longer; the food stays in hand and FindTask finds another use for it.
    if (!hub->eggsReqest) {
      FindTask();
      return;
    }
    timer -= eng::Time::deltaTime();
    if (timer >= 0) return;
    IManagerQueen* queen = ServiceOf(hub, &LevelServices::managerQueen);
    if (queen) {
      // Refused (no ant queued, no free slot): the builder keeps its food
      // for another job.
      if (!queen->AddEat(FoodCount())) {
        FindTask();
        return;
      }
      ShowNumber(queen->QueenPosition(), FoodCount(), UIType::spendUI, false);
    }
    SetFoodCount(0);
  }
  // No egg is ready. While eggs are still requested the builder fetches more food, otherwise it
  // chooses a new job.
  if (hub->eggsAnt.empty()) {
    if (hub->eggsReqest)
      QueenFoodRepetition();
    else
      FindTask();
    return;
  }
  // The egg leaves the hub's queue here and belongs to this builder until a room takes it. If the
  // builder dies first, Death puts it back.
  ant = hub->PopAnt();
  timer = 1;
  state = Branch::waitingEggs;
  if (IEggQueueView* view = ServiceOf(hub, &LevelServices::eggQueue)) view->TakeEggs();
  if (IManagerQueen* queen = ServiceOf(hub, &LevelServices::managerQueen)) queen->CreateEggs();
}

void BuilderBase::WaitingEggs() {
  timer -= eng::Time::deltaTime();
  if (timer >= 0) return;
  // Shown only now, as the builder sets off. If no room can be reached it keeps the egg and waits;
  // FindTask tries again.
  ShowEgg(true);
  const ManagerReqest* hub = Hub();
  if (!hub || !CheckWayJPSToDropEggs(hub->ListOfQueenRoom)) {
    timer = 1;
    state = Branch::expectation;
    Standing();
  }
}

void BuilderBase::MovementToDropEggs() {
  WorkingPose();
  timer -= eng::Time::deltaTime();
  const ManagerReqest* hub = Hub();
  if (!hub) return;
  // With no queen room at all the builder stays in this branch, and the delay is held at 1 until a
  // room exists.
  if (hub->ListOfQueenRoom.empty()) {
    timer = 1;
    return;
  }
  IQueenRoomEggs* room = QueenRoomOf(takeCell.get());
  // Checked again on arrival, since the room may have filled up during the walk. Otherwise the egg
  // is taken to another queen room.
  if (room && room->ValidDropEggs()) {
    if (timer >= 0) return;
    WalkingPose();
    ShowEgg(false);
    room->AddEggs(ant);
    ant.reset();
    // After laying, the builder goes straight for more food for the queen. CheckWayJPSWithCell
    // does not set nextDo, so it is set once the route is found.
    if (CountsRepetition() && CheckWayJPSWithCell(hub->ListOfWarehouses, Branch::movementToWarehous)) {
      nextDo = Branch::movementToQueen;
      timer = timerPickUpFoodReload;
      return;
    }
    FindTask();
    return;
  }
  if (CheckWayJPSWithCell(hub->ListOfQueenRoom, Branch::movementToDropEggs)) {
    timer = timerPickUpFoodReload;
    return;
  }
  FindTask();
}

// --- building ---------------------------------------------------------------------------------------------

void BuilderBase::MovementToBuildBuilding() {
  WorkingPose();
  timer -= eng::Time::deltaTime();
  const ManagerReqest* hub = Hub();
  Cell* c = takeCell.get();
  if (!hub) return;
  // Without food there is nothing to build with, so the builder fetches some or chooses another
  // job.
  if (FoodCount() <= 0) {
    if (hub->ListOfBuild.empty() ||
        !CheckWayToTakeFoodWithCertificate(Branch::movementToWarehous, Branch::movementToBuildBuilding))
      FindTask();
    return;
  }
  if (c && c->CheckBuildingHealseRequest() > 0) {
    if (timer >= 0) return;
    // Kept aside because the number is shown for the amount spent. If the site refuses the food,
    // the builder keeps it and looks for another site below.
    const int amount = FoodCount();
    if (c->Building(amount)) {
      ShowNumber(c->transform()->position(), amount, UIType::spendUI, false);
      SetFoodCount(0);
      if (!hub->ListOfBuild.empty() && CountsRepetition() &&
          CheckWayToTakeFoodWithCertificate(Branch::movementToWarehous, Branch::movementToBuildBuilding))
        return;
      FindTask();
      return;
    }
  }
  // The site is finished or gone and the food is still in hand; another site is tried only while
  // building has a weight.
  if (const CellManager* cm = Grid(); cm && cm->coffBuild != 0 && CheckWayForBuilding()) return;
  FindTask();
}

// --- filling ---------------------------------------------------------------------------------------------

void BuilderBase::MovementToDripCell() {
  // The builder has reached the cell it works from; the target now becomes the cell to fill. The
  // delay set by CheckWayForDrip carries over to the first fill.
  state = Branch::dripCell;
  takeCell = CellAt(dripCell);
  if (const Cell* c = takeCell.get()) FaceTo(c->transform()->position());
}

void BuilderBase::DripCellWork() {
  WorkingPose();
  PlayParticleIfStopped(outwardParticle);
  timer -= eng::Time::deltaTime();
  Cell* c = takeCell.get();
  const CellManager* cm = Grid();
  // Work goes on while the soil does not exceed the fill price: with a price of 5, soil 5
  // continues and soil 6 ends it. A refused fill ends it too.
  bool goOn = c && cm && cm->stock->priceFillIn >= c->soilAmount;
  if (goOn && timer < 0) {
    if (c->Drip())
      timer = timerDripReload;
    else
      goOn = false;
  }
  if (goOn) return;
  // The weight is read again, as it may have been set to 0 while the builder was working.
  if (CountsRepetition() && cm && cm->coffFill != 0 && CheckWayForDrip()) return;
  FindTask();
}

// --- digging ---------------------------------------------------------------------------------------------

void BuilderBase::MovementToDestroyCage() {
  WorkingPose();
  timer -= eng::Time::deltaTime();
  PlayParticleIfStopped(inwardParticle);
  Cell* c = takeCell.get();
  // Checked before the delay, so the pass after the last blow ends the job, as does soil removed
  // by someone else.
  if (!c || c->soilAmount < 1) {
    FindTask();
    return;
  }
  if (timer < 0) {
    c->Damage();
    timer = perkBuilders ? timerDigReload * 2 : timerDigReload;
  }
}

// --- demolishing -----------------------------------------------------------------------------------------

void BuilderBase::MovementToDestroyBuilding() {
  WorkingPose();
  timer -= eng::Time::deltaTime();
  Cell* c = takeCell.get();
  if (!c) {
    FindTask();
    return;
  }
  // The particles get the room's colour before they start. A running effect is left alone, so this
  // is done once per start.
  if (eng::ParticleSystem* ps = inwardParticle.get(); ps && !ps->isPlaying() && c->building != BuildingType::none) {
    const CellManager* cm = Grid();
    if (const IBuildMode* buildMode = cm ? cm->buildMode.Seam() : nullptr) {
      const ColorGradient g = buildMode->GetRoomGradient(c->building);
      if (!g.colors.empty()) ps->startColor = g.colors.front();
    }
    ps->Play();
  }
  // A workshop that is recycling is not torn down; the builder goes off and comes back by a later
  // choice.
  if (c->building == BuildingType::workshop)
    if (const auto* w = dynamic_cast<const IWorkshopWork*>(c->workshop.get()); w && w->IsRecycling()) {
      timer = 1;
      StopParticle(inwardParticle);
      CheckWayToRandomPoint(0.5f);
      return;
    }
  // A room is held in one of two slots by its size; an empty slot casts to null.
  auto* one = dynamic_cast<Building*>(c->building1x1.component());
  auto* two = dynamic_cast<Building*>(c->building2x2.component());
  if (Building* room = one ? one : two; room && room->buildingHealse >= 0 && timer < 0) {
    // Each blow takes one point. From 2 to 1 nothing more happens; from 1 to 0, or from 0 to -1,
    // the room is destroyed. At -1 the test above fails, so the event cannot fire without end.
    const int before = room->buildingHealse;
    --room->buildingHealse;
    if (before <= 1) room->DestroyEvent();
    timer = timerDestroyBuildingReload;
  }
  // While the cell still has its room the work continues on the next pass. Once it is empty, the
  // builder goes on to the next demolition or chooses a new job.
  if (c->building != BuildingType::none) return;
  StopParticle(inwardParticle);
  const ManagerReqest* hub = Hub();
  if (!hub || hub->ListOfDestroy.empty()) {
    FindTask();
    return;
  }
  if (CountsRepetition() && CheckWayForDestroy()) return;
  FindTask();
}

// --- storing food ------------------------------------------------------------------------------------------

void BuilderBase::DropFood() {
  timer -= eng::Time::deltaTime();
  if (timer >= 0) return;
  // The room is looked up at the cell the ant stands in, not through takeCell.
  BuildingWithFood* room = FoodRoomOf(CellAt(PosInThisTime));
  if (room) {
    try {
      // A reservation that cannot be closed is cancelled and logged; the food is still delivered.
      certificateCell.Done();
    } catch (const std::exception&) {
      certificateCell.Cancel();
      eng::Log::Error("2_CertificateCell");
    }
    // The room may take only part: of 5 units with 3 accepted, 2 stay in hand, and the builder
    // looks for another use for them.
    const int added = room->AddFood(FoodCount(), foodType);
    SetFoodCount(FoodCount() - added);
    if (added > 0)
      if (const Cell* c = CellAt(PosInThisTime)) ShowNumber(c->transform()->position(), added, UIType::earnUI, true);
    if (FoodCount() <= 0) {
      FindTask();
      return;
    }
  }
  certificateCell.Cancel();
  FindTask();
}

// --- strolling and waiting ------------------------------------------------------------------------------------

void BuilderBase::MovemenToGoal() {
  // Marks the route as walked to its end, then rests one second before the next choice.
  if (!dungeonPos.empty()) countPosInDung = static_cast<int>(dungeonPos.size()) - 1;
  timer = 1;
  Standing();
  state = Branch::expectation;
}

void BuilderBase::Expectation() {
  timer -= eng::Time::deltaTime();
  if (timer < 0) FindTask();
}

void BuilderBase::CheckWayForExit() {
  // Builders never leave the grid.
  state = Branch::waitingForThePath;
  Standing();
}

// --- contacts and fights ----------------------------------------------------------------------------------------

void BuilderBase::TriggerFood(eng::GameObject* food) {
  const ManagerReqest* hub = Hub();
  const IFoodSource* source = Link<IFoodSource>::On(food).get();
  if (!hub || !source || !Dunge()) return;
  // Only a builder with empty hands and no promise stops for food, and only in a branch that can
  // be broken off without losing anything.
  if (!CarriesNothing() || certififcateChitin.IsActual() || CarriesEgg()) return;
  if (state != Branch::movementToWarehous && state != Branch::movemenToGoal && state != Branch::expectation) return;
  if (hub->ListOfBuild.empty() && hub->ListOfWarehouses.empty() && hub->dripCell.empty() && !hub->eggsReqest) return;
  // The trip to the store ends here, so the units reserved there are given back.
  certificateCellToTake.Cancel();
  foodInThisTime = food;
  foodType = source->CheckEatType();
  timer = delayTakingFood;
  WorkingPose();
  state = Branch::delayForTakingFoodDungeon;
}

// Touching the queen skips the remaining points up to the last one, so the builder need not walk
// each of them.
void BuilderBase::TriggerQueen() {
  if ((state == Branch::movementToQueen || state == Branch::movemenTakeScaleToQueen) && !dungeonPos.empty())
    countPosInDung = static_cast<int>(dungeonPos.size()) - 1;
}

void BuilderBase::TriggerChitin(eng::GameObject* piece) {
  ManagerReqest* hub = Hub();
  CellManager* cm = Grid();
  IChitinPiece* chitin = Link<IChitinPiece>::On(piece).get();
  if (!hub || !cm || !chitin || chitin->IsTaken()) return;
  if (!CarriesNothing() || CarriesEgg() || hub->ListOfWarehousesChitin.empty() || cm->stock->MaxChitin() <= 0) return;
  // Marked at once, so another ant touching the same piece turns away at the check above. The
  // position is read before the piece is destroyed.
  chitin->SetTaken();
  ShowNumber(piece->transform()->position(), 1, UIType::biteUI, IconType::Chitin, true);
  if (IAntStatistics* stats = ServiceOf(hub, &LevelServices::antStatistics)) stats->AddTotalChitin(1);
  SetChitinCount(ChitinCount() + 1);
  eng::Destroy(piece);
  WalkingPose();
  timer = timerPickUpFoodReload;
  if (!certififcateChitin.IsActual()) {
    IImprovementWork* imp = ServiceOf(hub, &LevelServices::improvementWork);
    const int promised = imp ? imp->CertificateChitin() : 0;
    // A promise for the upgrade is made only if it still needs more than is promised, a workshop
    // exists, its slots are not all promised and upgrades have a weight. With a request of 4 and 4
    // promised, the piece goes to FindTask instead.
    if (!imp || promised >= imp->Request() || hub->ListOfWorkshop.empty() ||
        promised >= static_cast<int>(hub->totalWorkshopSlots.size()) || cm->coffUpdate <= 0) {
      // Stored, or brought to the workshop without a promise.
      FindTask();
      return;
    }
    ChitinCounter counter{imp->CertificateChitin()};
    certififcateChitin.Set(counter);
  }
  // If the workshop cannot be reached, FindTask gives the promise back and finds another place for
  // the piece.
  if (!CheckWayJPSWorkshop()) FindTask();
}

// --- the chitin cycle -----------------------------------------------------------------------------

IWorkshopWork* BuilderBase::WorkshopAt(const Cell* c) const {
  return c && c->building == BuildingType::workshop ? dynamic_cast<IWorkshopWork*>(c->workshop.get()) : nullptr;
}

void BuilderBase::MovementToChitinStock() {
  WorkingPose();
  ManagerReqest* hub = Hub();
  if (!hub) return;
  // Without a workshop the piece would have nowhere to go, so the promise is withdrawn before
  // anything is taken.
  if (hub->ListOfWorkshop.empty()) {
    ReleaseChitinReservation();
    FindTask();
    return;
  }
  Cell* c = takeCell.get();
  auto* stock = c && c->building == BuildingType::stockScales ? dynamic_cast<StockChitin*>(c->stockChitin.get()) : nullptr;
  // Looked up on arrival, because other builders may have emptied the store meanwhile.
  if (stock && stock->chitinCount > 0) {
    stock->TackeChitin();
    SetChitinCount(ChitinCount() + 1);
    if (!CheckWayJPSWorkshop()) FindTask();
    return;
  }
  // Given back before another store is tried, as that search makes a new promise; otherwise this
  // builder would count twice.
  ReleaseChitinReservation();
  const IImprovementWork* imp = ServiceOf(hub, &LevelServices::improvementWork);
  if (imp && imp->CheckValidTask() &&
      CheckWayJPSWithCellChitinCertificate(hub->ListOfWarehousesChitinFull, Branch::movementToChitinStock))
    return;
  FindTask();
}

void BuilderBase::MovementToWorcshop() {
  WorkingPose();
  const IWorkshopWork* w = WorkshopAt(takeCell.get());
  // The delay runs only while the workshop is ready and idle. If it is not, a workshop with room
  // is looked for again.
  if (w && w->IsDone() && !w->IsRecycling()) {
    timer -= eng::Time::deltaTime();
    if (timer < 0) DropChitinWorkshop();
    return;
  }
  if (!CheckWayJPSWorkshop()) FindTask();
}

// Used both by the builder that brings the fourth piece and by one that takes over from a dead
// worker. RecycleScaleWork must switch the Craft pose off again when it ends.
void BuilderBase::StartCrafting(IWorkshopWork& workshop) {
  workshop.StartRecycleScale();
  state = Branch::recycleScale;
  Standing();
  SetAnimatorBool("Craft", true);
  timer = 1;
  FaceTo(workshop.FirstPiecePosition());
}

void BuilderBase::DropChitinWorkshop() {
  IWorkshopWork* w = WorkshopAt(takeCell.get());
  ManagerReqest* hub = Hub();
  if (!w || !hub) {
    FindTask();
    return;
  }
  // A full workshop refuses the piece: the builder keeps it and chooses again.
  if (!w->AddChitin()) {
    FindTask();
    return;
  }
  // The promise is fulfilled only once the workshop has accepted the piece. After a refusal it is
  // still open, and FindTask gives it back.
  certififcateChitin.Done();
  SetChitinCount(ChitinCount() - 1);
  // The count includes the piece just added: with 4 the crafting starts, with 3 the builder goes
  // for another.
  if (w->CheckChitinCount() > 3) {
    StartCrafting(*w);
    return;
  }
  const IImprovementWork* imp = ServiceOf(hub, &LevelServices::improvementWork);
  if (imp && imp->CheckValidTask() &&
      CheckWayJPSWithCellChitinCertificate(hub->ListOfWarehousesChitinFull, Branch::movementToChitinStock))
    return;
  FindTask();
}

void BuilderBase::RecycleScaleWork() {
  timer -= eng::Time::deltaTime();
  if (timer >= 0) return;
  Cell* c = takeCell.get();
  IWorkshopWork* w = WorkshopAt(c);
  if (!w) {
    SetAnimatorBool("Craft", false);
    FindTask();
    return;
  }
  // True means there is more to recycle: the first step comes 1 second after the start, the others
  // 4 seconds apart. False ends the work and puts the bundle in the builder's hands.
  if (w->RecycleScale()) {
    timer = 4;
    return;
  }
  SetAnimatorBool("Craft", false);
  WalkingPose();
  // One bundle stands for the four pieces used up, hence the 4 in the number shown.
  SetRecycledChitinCount(1);
  ShowNumber(c->transform()->position(), 4, UIType::earnUI, IconType::Chitin, true);
  if (!CheckWayForQueenToTakeChitin()) FindTask();
}

void BuilderBase::MovemenTakeScaleToQueen() {
  WorkingPose();
  timer -= eng::Time::deltaTime();
  if (timer >= 0) return;
  ManagerReqest* hub = Hub();
  IImprovementWork* imp = ServiceOf(hub, &LevelServices::improvementWork);
  if (!imp || imp->Request() < 1) {
    // The upgrade needs no more: the bundle is thrown away, and the four
    // pieces promised for it are promised no longer.
    SetRecycledChitinCount(0);
    if (imp) imp->CertificateChitin() = std::max(0, imp->CertificateChitin() - 4);
    FindTask();
    return;
  }
  // The bundle is handed over with a single call, after which the builder starts the next round if
  // the upgrade still needs pieces.
  imp->AddChitin();
  if (IManagerQueen* queen = ServiceOf(hub, &LevelServices::managerQueen))
    ShowNumber(queen->QueenPosition(), 4, UIType::spendUI, IconType::Chitin, false);
  SetRecycledChitinCount(0);
  if (imp->CheckValidTask() &&
      CheckWayJPSWithCellChitinCertificate(hub->ListOfWarehousesChitinFull, Branch::movementToChitinStock))
    return;
  FindTask();
}

void BuilderBase::MovementToWorcshopifDeathWorker() {
  Cell* c = takeCell.get();
  IWorkshopWork* w = c && c->building == BuildingType::workshop ? dynamic_cast<IWorkshopWork*>(c->workshop.get())
                                                                : nullptr;
  // Another builder may have taken over on the way; then there is nothing left to do here.
  if (!w || w->IsRecycling()) {
    FindTask();
    return;
  }
  StartCrafting(*w);
}

// True only if the piece was stored. With a full or missing store nothing changes and the builder
// keeps it.
bool BuilderBase::DropChitinWorker() {
  Cell* c = takeCell.get();
  auto* stock = c && c->building == BuildingType::stockScales ? dynamic_cast<StockChitin*>(c->stockChitin.get()) : nullptr;
  if (!stock || stock->chitinCount >= stock->chitinMax) return false;
  ShowNumber(c->transform()->position(), 1, UIType::earnUI, IconType::Chitin, true);
  SetChitinCount(0);
  stock->AddChitin();
  WalkingPose();
  return true;
}

// If this store cannot take the piece, another one is tried; failing that, the piece is given up
// so that the builder does not stay tied to it.
void BuilderBase::MovemenDropScale() {
  WorkingPose();
  if (DropChitinWorker()) {
    FindTask();
    return;
  }
  const ManagerReqest* hub = Hub();
  if (hub && CheckWayJPSWithCell(hub->ListOfWarehousesChitin, Branch::movemenDropScale)) return;
  SetChitinCount(0);  // nothing is left behind
  FindTask();
}

void BuilderBase::StopFighting() {
  if (!CarriesNothing()) ShowPiece(true);
  GetAnimationIfState();
}

// Works out the pose again from the branch alone, after a fight and after loading. Branches not
// named here keep the pose they have.
void BuilderBase::GetAnimationIfState() {
  if (IsRouteBranch(state)) {
    WalkingPose();
    return;
  }
  switch (state) {
    case Branch::walkOnSurface:
      if (moveModStop)
        Standing();
      else
        WalkingPose();
      break;
    case Branch::patrollingTheSurface:
    case Branch::dripCell: WalkingPose(); break;
    case Branch::delayForTakingFood:
    case Branch::delayForTakingFoodDungeon: WorkingPose(); break;
    case Branch::recycleScale:
      Standing();
      SetAnimatorBool("Craft", true);
      break;
    case Branch::expectation:
    case Branch::waitingEggs: Standing(); break;
    default: break;
  }
}

// --- death -------------------------------------------------------------------------------------------------------

bool BuilderBase::ColonyLostItsBuilders() const {
  int left = 0;
  // The counters are preferred. Without them the worker list is counted, leaving out this builder,
  // dead ones and other kinds.
  if (const IAntCounters* counters = ServiceOf(Hub(), &LevelServices::antCounters)) {
    left = counters->ReturnAntCountIfSubType(antSubType);
  } else if (const CellManager* cm = Grid()) {
    for (const auto& link : cm->workerList)
      if (const auto* b = dynamic_cast<const BuilderBase*>(link.get()); b && b != this && !b->dead_ &&
                                                                        b->antSubType == antSubType)
        ++left;
  }
  if (left > 0) return false;
  if (const ManagerReqest* hub = Hub())
    for (const Link<ISceneEgg>& link : hub->sceneEggs) {
      const ISceneEgg* egg = link.get();
      const eng::GameObject* go = egg ? link.component()->gameObject() : nullptr;
      // An egg that is hidden or about to be destroyed will not hatch and does not count. One laid
      // builder egg is enough to avert the defeat.
      if (!go || !go->activeInHierarchy() || go->destroyRequested()) continue;
      if (egg->Laid() && egg->HatchKind() == AntSubType::Builder) return false;
    }
  return true;
}

// The flag makes all that follows happen once; a second run would return the egg and the promises
// twice.
void BuilderBase::Death() {
  if (dead_) return;
  dead_ = true;
  // Remembered before the base class runs its part, as the branch decides further down what is
  // owed to the workshop or the upgrade.
  const Branch was = state;
  AntWithFood::Death();
  certificateCellToTake.Cancel();
  certificateCell.Cancel();
  CellManager* cm = Grid();
  ManagerReqest* hub = Hub();
  if (cm) {
    const eng::Component* me = this;
    // Compares components, so just this builder's own link leaves the list.
    std::erase_if(cm->workerList, [me](const Link<IBuilderTask>& l) { return l.component() == me; });
  }
  // The egg taken from the queen was paid for: it goes back to the front of
  // the queue for the next builder.
  if (ant && hub) {
    hub->eggsAnt.insert(hub->eggsAnt.begin(), ant);
    ant.reset();
    ShowEgg(false);
  }
  if (ColonyLostItsBuilders()) {
    // Defeat is reported and game time stopped, but the rest of the clean-up still runs.
    if (IGameData* game = ServiceOf(hub, &LevelServices::gameData)) game->Defeat(false);
    eng::Time::setTimeScale(0);
  }
  ReleaseChitinReservation();
  // A death during crafting is reported to the workshop.
  if (was == Branch::recycleScale) {
    if (Cell* c = takeCell.get())
      if (auto* w = dynamic_cast<IWorkshopWork*>(c->workshop.get())) w->DeathWorker();
  } else if (was == Branch::movemenTakeScaleToQueen) {
    // The bundle dies with its carrier and its four promised pieces with it.
    // Other releases of the same promises may have come first (an upgrade
    // paid or cancelled meanwhile), so the count stops at none.
    if (IImprovementWork* imp = ServiceOf(hub, &LevelServices::improvementWork)) {
      int& promised = imp->CertificateChitin();
      promised = std::max(0, promised - 4);
    }
  }
  if (cm && hub && cm->QueenInScane)
    if (IQueenBubble* bubble = hub->queenBubble.get()) bubble->ActivateEmotionEvent(EmotionConditionType::DeadWorker);
}

// --- saving ----------------------------------------------------------------------------------------------------------

DB::WorkerBD BuilderBase::Record() const {
  // The two base parts fill in their fields first, then the builder adds its own. The carried egg
  // is stored as the number of its kind, where 0 is read back as no egg.
  DB::WorkerBD r;
  SaveAnt(r);
  SaveAntWithFood(r);
  r.recycledChitin = _recycledChitin;
  r.TimeReloadForActionMax = TimeReloadForActionMax;
  r.TimeReloadForActionMin = TimeReloadForActionMin;
  r.doCounter = doCounter;
  r.maxDo = maxDo;
  r.PerkBuilders = perkBuilders;
  if (ant)
    if (const IAntTemplates* t = ServiceOf(Hub(), &LevelServices::antTemplates))
      r.ant = static_cast<int>(t->KindOf(ant.get()));
  r.nextDo = static_cast<int>(nextDo);
  r.certificateChitin = certififcateChitin.IsActual();
  // Saved as live only together with a target cell, since loading needs the cell to renew the
  // reservation.
  r.isActualCertificateCellToTake = takeCell && certificateCellToTake.Actual();
  r.dripCell = dripCell;
  return r;
}

std::string BuilderBase::Save() { return eng::json::Write(Record()); }

// A record that cannot be read throws from here; LoadRecord is the variant that logs the refusal
// and returns false.
void BuilderBase::Load(const std::string& text) { ApplyRecord(text); }

bool BuilderBase::LoadRecord(const std::string& text) {
  try {
    ApplyRecord(text);
    return true;
  } catch (const DataBank::RecordRefused& e) {
    eng::Log::Error(e.what());
    return false;
  }
}

// The card values are applied first and the saved ones after them, so the record has the last
// word, for example on perkBuilders. The reservation for a pick-up comes at the very end, when the
// target cell is known.
void BuilderBase::ApplyRecord(const std::string& text) {
  DB::WorkerBD r;
  std::string err;
  // Refused before any member is touched, so the builder stays as it was.
  if (!DataBank::ReadSavedRecord(text, r, &err)) throw DataBank::RecordRefused("!Builder load: " + err);
  GetLinks();
  ApplyCardStats();
  loadAnt(r, r.isActualCertificateCell || r.isActualCertificateCellToTake);
  LoadAntWithFood(r);
  TimeReloadForActionMax = r.TimeReloadForActionMax;
  TimeReloadForActionMin = r.TimeReloadForActionMin;
  doCounter = r.doCounter;
  maxDo = r.maxDo;
  perkBuilders = r.PerkBuilders;
  ant.reset();
  // The number is checked before it is cast to a kind. One outside the range leaves the builder
  // without an egg and waiting.
  if (r.ant < 0 || r.ant > static_cast<int>(AntSubType::Tank)) {
    LogLoadError("unknown kind " + std::to_string(r.ant) + " in the carried egg");
    state = Branch::waitingForThePath;
  } else if (r.ant != 0) {
    if (IAntTemplates* t = ServiceOf(Hub(), &LevelServices::antTemplates))
      ant = t->FindAntIfType(static_cast<AntSubType>(r.ant));
  }
  // Only the flag is restored; no counter is passed, so the upgrade's own count is not raised by
  // loading.
  certififcateChitin.Load(r.certificateChitin);
  SetRecycledChitinCount(std::max(r.recycledChitin, 0));
  // An unknown next job would leave the builder without a way to finish its trip, so it is put in
  // the waiting branch.
  if (IsKnownState(r.nextDo)) {
    nextDo = static_cast<Branch>(r.nextDo);
  } else {
    LogLoadError("unknown next job " + std::to_string(r.nextDo));
    nextDo = Branch::waitingForThePath;
    state = Branch::waitingForThePath;
  }
  dripCell = r.dripCell;
  // The cell matters only while filling; in other branches a bad value is not acted on here.
  if (const CellManager* cm = Grid(); cm && state == Branch::dripCell && !cm->grid.InGrid(dripCell)) {
    LogLoadError("fill cell outside the grid");
    state = Branch::waitingForThePath;
  }
  if (r.ant != 0 && !ant && state != Branch::waitingForThePath)
    LogLoadError("no template for the kind " + std::to_string(r.ant) + " in the carried egg");
  // Taken from the queen, the egg shows once the builder leaves her.
  ShowEgg(ant && state != Branch::waitingEggs);
  GetAnimationIfState();
  // Renewed for the amount of one bite, the same as when the trip began.
  if (r.isActualCertificateCellToTake && takeCell) certificateCellToTake.Load(takeCell.get(), foodDamage);
}

}  // namespace game
