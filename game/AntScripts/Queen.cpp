/*
 * Moves, heals and saves the queen, passes delivered food to the shop and queues eggs. Both
 * classes meet in the hub: ManagerQueen keeps eggsReqest there, which holds back new walks, jumps
 * and random turns, and the queen keeps QueenPosIndex there, from which her walks are planned.
 * CheckHorixontalVector lists the usable columns of her row in rezList, PlanWalk copies the
 * unbroken run beside her into goList, and TransformToCell follows it frame by frame. So rezList
 * must be read again when her row or rooms change, before a walk is planned.
 */
#include "game/AntScripts/Queen.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/services/Log.h"
#include "game/AntScripts/BuilderBase.h"
#include "game/Common/IColonyPanels.h"
#include "game/Common/Perks.h"
#include "game/Common/RangeCheck.h"
#include "game/Common/RecordRead.h"
#include "game/Dungeon/RoomGroups.h"
#include "game/Grid/CellManager.h"
#include "game/Utils/Rand.h"

namespace game {

using Utils::Rand;

// Stops at the first bad value and names it in err. Zero passes, and so does a minimum equal to
// its maximum.
bool QueenTuning::Validate(std::string& err) const {
  const std::pair<const char*, float> times[] = {{"speed", speed},
                                                 {"timerAllAxesMax", timerAllAxesMax},
                                                 {"timerFlipMin", timerFlipMin},
                                                 {"timerFlipMax", timerFlipMax},
                                                 {"timerGoToCellMin", timerGoToCellMin},
                                                 {"timerGoToCellMax", timerGoToCellMax},
                                                 {"healsAddInSec", static_cast<float>(healsAddInSec)},
                                                 {"reloadTimerBeforeStartRecovery",
                                                  static_cast<float>(reloadTimerBeforeStartRecovery)}};
  // The negated test also refuses NaN, for which value >= 0 is false.
  for (const auto& [name, value] : times)
    if (!(value >= 0)) {
      err = std::string("queen.") + name + " is negative";
      return false;
    }
  if (timerFlipMin > timerFlipMax) {
    err = "queen.timerFlipMin is above timerFlipMax";
    return false;
  }
  if (timerGoToCellMin > timerGoToCellMax) {
    err = "queen.timerGoToCellMin is above timerGoToCellMax";
    return false;
  }
  return true;
}

// --- the queen ---------------------------------------------------------------------------

void QueenBase::ApplyTuning(const QueenTuning& t) {
  speed = t.speed;
  timerAllAxesMax = t.timerAllAxesMax;
  timerFlipMin = t.timerFlipMin;
  timerFlipMax = t.timerFlipMax;
  timerGoToCellMin = t.timerGoToCellMin;
  timerGoToCellMax = t.timerGoToCellMax;
  healsAddInSec = t.healsAddInSec;
  reloadTimerBeforeStartRecovery = t.reloadTimerBeforeStartRecovery;
}

CellManager* QueenBase::Grid() const {
  const ManagerReqest* hub = managerReqest.get();
  return hub ? hub->cellManager.get() : nullptr;
}

// Without a hub no request counts as on, so she is free to move.
bool QueenBase::RequestOn() const {
  const ManagerReqest* hub = managerReqest.get();
  return hub && hub->eggsReqest;
}

void QueenBase::Animate(const char* flag, bool on) {
  if (std::string_view(flag) == "Walk") walkAnim = on;
  if (std::string_view(flag) == "Dance") danceAnim = on;
}

void QueenBase::CreateEggs() { ++births; }

bool QueenBase::CheckFlip() const { return !RequestOn(); }

void QueenBase::OnOffCollider(bool on) {
  if (eng::BoxCollider2D* c = clickCollider.get()) c->setEnabled(on);
}

// Keeps the drawn position, posX, posY and the hub's cell in step; walks are planned from the
// hub's copy. z follows y: y = -2 gives z = -2.1.
void QueenBase::PlaceOn(CellIndex c) {
  const eng::Vector3 p = IndexToPosition(c);
  transform()->setPosition({p.x, p.y, p.y - 0.1f});
  posX = c.x;
  posY = c.y;
  if (ManagerReqest* hub = managerReqest.get()) hub->QueenPosIndex = c;
}

void QueenBase::StartBase() {
  fightingScript = Link<IAntFighting>::On(gameObject());
  // Her health at this moment becomes the level she heals up to.
  if (IAntFighting* f = fightingScript.get()) maxHeals = f->Health();
  // Her cell is the room cell she was placed on: builders bring food there
  // from the start, and she does not walk while she asks for food.
  const CellIndex placed = PositionToCellIndex(transform()->position());
  posX = placed.x;
  posY = placed.y;
  if (ManagerReqest* hub = managerReqest.get()) hub->QueenPosIndex = {posX, posY};
  // The queen-dance perk in a slot makes her dance at rest.
  if (const IUsePerk* perks = ServiceOf(managerReqest.get(), &LevelServices::usePerk))
    queenDance = perks->CheckPerkInSlot(PerkEnum::QueenDance);
  eng::Vector3 p = transform()->position();
  p.z = p.y - 0.1f;
  transform()->setPosition(p);
}

void QueenBase::UpdateBase() {
  const float dt = eng::Time::deltaTime();
  // During a request the walk and jump timers stand still and later go on from the same values.
  if (!RequestOn()) {
    timerGoToCell -= dt;
    if (timerGoToCell < 0) {
      CheckCell();
      if (!goList.empty()) {
        StartTransform();
        goToCell = true;
        Animate("Walk", true);
        Animate("Dance", false);
      }
      // Drawn anew even when no walk was found, so the next try waits a full interval instead of
      // coming every frame.
      timerGoToCell = Rand::Random(timerGoToCellMin, timerGoToCellMax);
    }
    // Adding stops once the maximum is passed, which is what the strict test in
    // CheckVerticalTransform needs.
    if (timerAllAxes <= timerAllAxesMax) timerAllAxes += dt;
  }
  // Runs before the walk step, which sets flipX again, so a random turn does not make her walk
  // backwards.
  timerFlip -= dt;
  if (timerFlip < 0) {
    FlipSprite();
    timerFlip = Rand::Random(timerFlipMin, timerFlipMax);
  }
  if (IAntFighting* f = fightingScript.get(); f && f->Health() < maxHeals) {
    // Two countdowns run while she is below maxHeals: the pause set by UpdateStartRecoveryTimer,
    // then one second per step. With a pause of 5 the first points come about six seconds after
    // that call.
    if (timerBeforeStartRecovery < 0) {
      healing = true;
      healsePlsTimer -= dt;
      if (healsePlsTimer < 0) {
        // The last step is not cut at the full health.
        f->SetHealth(f->Health() + healsAddInSec);
        if (f->Health() >= maxHeals) healing = false;
        healsePlsTimer = 1;
      }
    } else {
      timerBeforeStartRecovery -= dt;
    }
  }
  // Not tied to the request flag: a walk already begun goes on when food is asked for.
  if (goToCell) TransformToCell();
}

void QueenBase::FlipSprite() {
  if (RequestOn()) return;
  const bool left = Rand::Random(0, 2) == 0;
  if (eng::SpriteRenderer* r = spriteRender.get()) r->flipX = left;
}

// Takes only her own rooms in the hub's row that are not marked for demolition. The columns are
// sorted because PlanWalk finds neighbours by their place in the list. Without a hub or grid the
// list stays empty and no walk can be planned.
void QueenBase::CheckHorixontalVector() {
  const ManagerReqest* hub = managerReqest.get();
  const CellManager* cm = Grid();
  rezList.clear();
  if (!hub || !cm) return;
  for (CellIndex c : QueenRoomList) {
    const Cell* cell = cm->grid.CellAt(c);
    if (c.y == hub->QueenPosIndex.y && cell && !cell->demolitionOrdered) rezList.push_back(c.x);
  }
  std::sort(rezList.begin(), rezList.end());
}

void QueenBase::CheckCell() {
  goList.clear();
  const ManagerReqest* hub = managerReqest.get();
  if (!hub || std::find(rezList.begin(), rezList.end(), hub->QueenPosIndex.x) == rezList.end()) return;
  PlanWalk(Rand::Random(0, 2) == 1);
}

// Collects columns outward from hers until the first gap. With rezList {3, 4, 5, 8} and the queen
// on 3, right gives {4, 5}, since 8 does not follow 5; from 5, left gives {4, 3}. Her own column
// is never part of the plan.
void QueenBase::PlanWalk(bool goRight) {
  goList.clear();
  const ManagerReqest* hub = managerReqest.get();
  if (!hub) return;
  const auto at = std::find(rezList.begin(), rezList.end(), hub->QueenPosIndex.x);
  if (at == rezList.end()) return;
  const int k = static_cast<int>(at - rezList.begin());
  int previous = rezList[static_cast<std::size_t>(k)];
  if (goRight) {
    for (int j = k + 1; j < static_cast<int>(rezList.size()) && rezList[static_cast<std::size_t>(j)] == previous + 1; ++j)
      goList.push_back(previous = rezList[static_cast<std::size_t>(j)]);
  } else {
    for (int j = k - 1; j >= 0 && rezList[static_cast<std::size_t>(j)] == previous - 1; --j)
      goList.push_back(previous = rezList[static_cast<std::size_t>(j)]);
  }
}

void QueenBase::StartTransform() {
  if (goList.empty()) return;
  point = static_cast<float>(goList[0]) * GridLayout::stepX + GridLayout::originX;
  const int count = static_cast<int>(goList.size());
  goCellIndex = count < 3 ? count : Rand::Random(1, count - 1);
}

// goCounter goes back to 0 so that the next plan is followed from its first column.
void QueenBase::EndWalk() {
  Animate("Walk", false);
  Animate("Dance", queenDance);
  goCounter = 0;
  goToCell = false;
}

void QueenBase::TransformToCell() {
  // The size is cast to int before 1 is taken off, so an empty list gives -1 and ends the walk at
  // once. A plan of one column also ends here, without a step.
  if (goCounter >= static_cast<int>(goList.size()) - 1) {
    // She stops on the last-but-one planned column.
    EndWalk();
    return;
  }
  eng::Vector3 p = transform()->position();
  // Within 0.1 of the column's x counts as reached; until then she only steps towards it and her
  // cell stays the same.
  if (std::fabs(point - p.x) >= 0.1f) {
    const bool left = point < p.x;
    if (eng::SpriteRenderer* r = spriteRender.get()) r->flipX = left;
    p.x += (left ? -1.0f : 1.0f) * speed * eng::Time::deltaTime();
    transform()->setPosition(p);
    return;
  }
  // For goList {5, 6, 7}, reaching 5 sets her cell to 5 and aims at 6, reaching 6 aims at 7, and
  // the next frame ends the walk. The check at the top keeps the raised goCounter inside the list.
  if (ManagerReqest* hub = managerReqest.get()) hub->QueenPosIndex.x = goList[static_cast<std::size_t>(goCounter)];
  posX = goList[static_cast<std::size_t>(goCounter)];
  ++goCounter;
  point = static_cast<float>(goList[static_cast<std::size_t>(goCounter)]) * GridLayout::stepX + GridLayout::originX;
}

// Ends the walk when her cell has left the cell manager's room list, not her own, or when a
// planned column is marked for demolition. A column without a cell does not stop her.
void QueenBase::CheckValidMove() {
  const ManagerReqest* hub = managerReqest.get();
  const CellManager* cm = Grid();
  if (!hub || !cm) return;
  bool stop = !ListHas(cm->QueenRoomList, hub->QueenPosIndex);
  for (int c : goList) {
    const Cell* cell = cm->grid.CellAt({c, hub->QueenPosIndex.y});
    if (cell && cell->demolitionOrdered) stop = true;
  }
  if (stop && goToCell) EndWalk();
  if (stop) goList.clear();
}

void QueenBase::movingQueenOnAllAxes() {
  CellManager* cm = Grid();
  if (QueenRoomList.empty() || !cm) return;
  const CellList valid = RoomGroups::CheckQueenValidCell(cm->grid, QueenRoomList);
  // Every cell of her group is marked for demolition: she stays.
  if (valid.empty()) return;
  const CellIndex to = Rand::Random(valid);
  // The order matters: PlaceOn sets the hub's row, CheckHorixontalVector reads that row, and
  // CheckCell searches the columns it found. The old walk ends first because its target belongs to
  // the cell she leaves.
  if (goToCell) EndWalk();
  PlaceOn(to);
  CheckHorixontalVector();
  CheckCell();
  // Builders in this state were heading for the cell she left. Each is set to the cell it stands
  // on and looks for a way again; one that finds none looks for another task.
  for (const Link<IBuilderTask>& link : cm->workerList) {
    auto* b = dynamic_cast<BuilderBase*>(link.get());
    if (!b || b->state != AntBranch::movemenTakeScaleToQueen) continue;
    b->PosInThisTime = PositionToCellIndex(b->transform()->position());
    if (!b->CheckWayForQueenToTakeChitin()) b->FindTask();
  }
}

// A roll other than 1 leaves the timer alone, so a later call may still jump. An attempt restarts
// it even if no valid cell was found.
void QueenBase::CheckVerticalTransform() {
  if (Rand::Random(0, 2) != 1) return;
  if (timerAllAxes > timerAllAxesMax && !RequestOn()) {
    movingQueenOnAllAxes();
    timerAllAxes = 0;
  }
}

// The step timer is put back too, so a step partly counted down starts over after the pause.
void QueenBase::UpdateStartRecoveryTimer() {
  timerBeforeStartRecovery = static_cast<float>(reloadTimerBeforeStartRecovery);
  healing = false;
  healsePlsTimer = 1;
}

// A disabled tap area blocks the tap; a missing one does not.
void QueenBase::OnMouseDown() {
  if (!Cell::IsMouseOverIgnorUI() || eng::Input::touchCount() > 1) return;
  if (eng::BoxCollider2D* c = clickCollider.get(); c && !c->enabled()) return;
  const ManagerReqest* hub = managerReqest.get();
  if (IShopManager* shop = hub ? hub->shopManager.get() : nullptr) shop->SetActive(true);
}

void QueenBase::StartFighting() {
  Animate("Dance", false);
  Animate("Walk", false);
}

// The walk animation returns only if a walk is under way and no food is asked for. A fight that
// ends while time is stopped does not advance the perk.
void QueenBase::StopFighting() {
  Animate("Dance", queenDance);
  Animate("Walk", goToCell && !RequestOn());
  if (eng::Time::timeScale() > 0) AdvancePerk(PerkEnum::ThickCarapace);
}

// The statistics are told before the scene check, so they also count a queen lost with her scene.
// While SetManagerObject has given no object, the level is not lost. Time is stopped directly only
// when there is no scene controller.
void QueenBase::Death() {
  ManagerReqest* hub = managerReqest.get();
  if (IAntStatistics* stats = ServiceOf(hub, &LevelServices::antStatistics)) stats->AntDeath(kind);
  // A queen destroyed with her scene loses nothing.
  if (!managerObj || (hub && hub->isSceneChanging)) return;
  if (IGameData* game = ServiceOf(hub, &LevelServices::gameData)) game->Defeat(true);
  if (ISceneController* manager = hub ? hub->manager.get() : nullptr)
    manager->Set_0_Timescale();
  else
    eng::Time::setTimeScale(0);
}

// Her kind and the recovery timers are not written, so loading leaves them as they are.
DB::QueenDB QueenBase::Record() const {
  DB::QueenDB r;
  r.SetPos(*transform());
  r.QueenRoomList = QueenRoomList;
  r.transformBool = false;
  r.speed = speed;
  r.posY = posY;
  r.posX = posX;
  r.healsAddInSec = healsAddInSec;
  r.goToCell = goToCell;
  r.timerAllAxes = timerAllAxes;
  r.timerFlip = timerFlip;
  r.timerGoToCell = timerGoToCell;
  r.rezList.assign(rezList.begin(), rezList.end());
  r.goList.assign(goList.begin(), goList.end());
  r.timerAllAxesMax = timerAllAxesMax;
  r.timerFlipMax = timerFlipMax;
  r.timerFlipMin = timerFlipMin;
  r.timerGoToCellMin = timerGoToCellMin;
  r.timerGoToCellMax = timerGoToCellMax;
  r.goCounter = goCounter;
  r.goCellIndex = goCellIndex;
  r.point = point;
  return r;
}

std::string QueenBase::Save() { return eng::json::Write(Record()); }

void QueenBase::Load(const std::string& text) { ApplyRecord(text); }

// For callers that want a result instead of an exception: a refusal is logged and returned as
// false, while Load lets it through.
bool QueenBase::LoadRecord(const std::string& text) {
  try {
    ApplyRecord(text);
    return true;
  } catch (const DataBank::RecordRefused& e) {
    eng::Log::Error(e.what());
    return false;
  }
}

// All checks come before the first field is set, so a refused record changes nothing. Without a
// cell manager the grid check is skipped. The hub's QueenPosIndex is not set here; StartBase and
// ManagerQueen::Load do that.
void QueenBase::ApplyRecord(const std::string& text) {
  DB::QueenDB r;
  std::string err;
  if (!DataBank::ReadSavedRecord(text, r, &err)) throw DataBank::RecordRefused("!Queen.Load " + err);
  if (const CellManager* cm = Grid()) {
    auto outside = [cm](CellIndex c) { return !cm->grid.InGrid(c); };
    if (outside({r.posX, r.posY}) || std::any_of(r.QueenRoomList.begin(), r.QueenRoomList.end(), outside)) {
      throw DataBank::RecordRefused("!Queen.Load posX, posY or a cell of QueenRoomList lies outside the grid");
    }
  }
  transform()->setPosition(r.posBD);
  QueenRoomList = r.QueenRoomList;
  speed = r.speed;
  posY = r.posY;
  posX = r.posX;
  healsAddInSec = r.healsAddInSec;
  goToCell = r.goToCell;
  timerAllAxes = r.timerAllAxes;
  timerFlip = r.timerFlip;
  timerGoToCell = r.timerGoToCell;
  rezList.assign(r.rezList.begin(), r.rezList.end());
  goList.assign(r.goList.begin(), r.goList.end());
  timerAllAxesMax = r.timerAllAxesMax;
  timerFlipMax = r.timerFlipMax;
  timerFlipMin = r.timerFlipMin;
  timerGoToCellMin = r.timerGoToCellMin;
  timerGoToCellMax = r.timerGoToCellMax;
  goCounter = r.goCounter;
  goCellIndex = r.goCellIndex;
  point = r.point;
  // The record holds no animation flag, so it is taken from goToCell to match a walk that goes on
  // after loading.
  walkAnim = goToCell;
}

eng::ObjectTemplate QueenTemplate(AntSubType kind, ManagerReqest* hub, AddFighting addFighting) {
  const std::string name = kind == AntSubType::QueenOfFields   ? "queenOfFields"
                           : kind == AntSubType::SkirmishQueen ? "skirmishQueen"
                                                               : "universalQueen";
  return {name, [kind, name, link = eng::Ref<ManagerReqest>(hub), addFighting](eng::GameObject& go) {
            // Builders bringing her food or chitin stop where they touch her.
            go.setTag("Queen");
            auto* q = go.AddComponent<Queen>();
            q->kind = kind;
            q->managerReqest = link;
            // Read when a queen is built, not when the template is made, so the tuning current at
            // that time applies.
            q->ApplyTuning(AntsTuning::Current().queen);
            auto* r = go.AddComponent<eng::SpriteRenderer>();
            r->setSprite("ant/" + name);
            r->sortingOrder = 40;
            q->spriteRender = r;
            auto* tap = go.AddComponent<eng::BoxCollider2D>();
            tap->size = {0.3f, 0.25f};
            tap->isTrigger = true;
            q->clickCollider = tap;
            if (addFighting) q->fightingScript = addFighting(go);
          }};
}

// --- the queen manager -----------------------------------------------------------------------

QueenBase* ManagerQueen::TheQueen() const {
  const CellManager* cm = cellManager.get();
  return cm ? dynamic_cast<QueenBase*>(cm->QueenInScane.component()) : nullptr;
}

int ManagerQueen::QueuedAnts() const {
  const IShopManager* shop = shopManager.get();
  return shop ? shop->antInQueueCount() : 0;
}

// One free slot in a listed room is enough. Cells that are not in the grid or have no egg room are
// passed over.
bool ManagerQueen::CheckPlaces() const {
  const ManagerReqest* hub = managerReqest.get();
  const CellManager* cm = cellManager.get();
  if (!hub || !cm) return false;
  for (CellIndex c : hub->ListOfQueenRoom) {
    const Cell* cell = cm->grid.CellAt(c);
    const auto* room = cell ? dynamic_cast<const IQueenRoomEggs*>(cell->queenRoom.get()) : nullptr;
    if (room && room->ValidDropEggs()) return true;
  }
  return false;
}

void ManagerQueen::CheckReqest() {
  if (ManagerReqest* hub = managerReqest.get()) hub->eggsReqest = QueuedAnts() > 0 && CheckPlaces();
}

// The flag follows the queue and the slots every frame, both ways: a flag
// left on with no slot free sends builders with food into nothing.
void ManagerQueen::Update() { CheckReqest(); }

// True means the food was taken. On false nothing is charged and the perk does not advance.
bool ManagerQueen::AddEat(int food) {
  ManagerReqest* hub = managerReqest.get();
  IShopManager* shop = shopManager.get();
  if (!hub) return false;
  if (!shop || shop->antInQueueCount() <= 0) {
    hub->eggsReqest = false;
    return false;
  }
  // Worked out anew because the queue or the slots may have changed since the last Update.
  CheckReqest();
  if (!hub->eggsReqest) return false;
  AdvancePerk(PerkEnum::QueenDance, food);
  shop->foodRequest() -= food;
  shop->SendFoodToShop(food);
  // The food may have changed the queue, so the flag is set again at once for whoever reads it
  // before the next Update.
  CheckReqest();
  return true;
}

// Counts a birth on the queen; the overload that takes a template is the one that queues an egg.
void ManagerQueen::CreateEggs() {
  if (QueenBase* q = TheQueen()) q->CreateEggs();
}

eng::Vector3 ManagerQueen::QueenPosition() const {
  const QueenBase* q = TheQueen();
  return q ? q->transform()->position() : eng::Vector3{};
}

// A kind without a template is logged and queues nothing.
void ManagerQueen::CreateNewAnt(AntSubType kind) {
  IAntTemplates* templates = ServiceOf(managerReqest.get(), &LevelServices::antTemplates);
  eng::Ref<eng::GameObject> t = templates ? templates->FindAntIfType(kind) : eng::Ref<eng::GameObject>{};
  if (!t) {
    eng::Log::Error("!ManagerQueen.CreateNewAnt no template for the kind " + std::to_string(static_cast<int>(kind)));
    return;
  }
  CreateEggs(t);
}

void ManagerQueen::CreateEggs(const eng::Ref<eng::GameObject>& antTemplate) {
  if (ManagerReqest* hub = managerReqest.get()) hub->eggsAnt.push_back(antTemplate);
}

DB::ManagerQueen ManagerQueen::Record() const {
  DB::ManagerQueen r;
  if (const ManagerReqest* hub = managerReqest.get()) {
    r.foodReqest = hub->eggsReqest;
    r.QueenPosIndex = hub->QueenPosIndex;
  }
  return r;
}

std::string ManagerQueen::Save() { return eng::json::Write(Record()); }

// Both refusals come before the hub is touched. The restored eggsReqest lasts until the next
// Update, which works it out again from the queue and the slots.
void ManagerQueen::Load(const std::string& text) {
  DB::ManagerQueen r;
  std::string err;
  if (!DataBank::ReadSavedRecord(text, r, &err)) throw DataBank::RecordRefused("!ManagerQueen.Load " + err);
  const CellManager* cm = cellManager.get();
  if (cm && !cm->grid.InGrid(r.QueenPosIndex)) {
    throw DataBank::RecordRefused("!ManagerQueen.Load QueenPosIndex (" + std::to_string(r.QueenPosIndex.x) + ", " +
                                  std::to_string(r.QueenPosIndex.y) + ") lies outside the grid");
  }
  if (ManagerReqest* hub = managerReqest.get()) {
    hub->eggsReqest = r.foodReqest;
    hub->QueenPosIndex = r.QueenPosIndex;
  }
  if (IShopManager* shop = shopManager.get()) {
    shop->UpdateHatchingSpeed(nullptr);
    shop->UpdateQueenDiscount(nullptr);
  }
}

}  // namespace game
