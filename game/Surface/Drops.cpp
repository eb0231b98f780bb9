/*
 * Moves dropped pieces to their landing spots and keeps the hub's lists in step with the pieces
 * that exist. A flying piece gets its flight from `SetDropPosition`, fetches its path home and
 * lists it as a route in `Start`, then moves a step per `Update` until it lands and switches
 * itself off. Routes are found again by comparing whole paths, so a piece's path must stay
 * unchanged between `AddToList` and `RemoveOutList`. `TakeFood` lowers `hp` and destroys the piece
 * at zero. A tunnel piece is listed by link and cell instead, and takes itself off before it is
 * destroyed.
 */
#include "game/Surface/Drops.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/Common/RecordRead.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"

namespace game {

namespace {

constexpr float kLanded = 0.1f;

// Depth follows y here, the same rule `DropFlight::Step` keeps on each frame of flight.
void PlaceAtDepth(eng::Transform& t) {
  eng::Vector3 p = t.position();
  p.z = p.y;
  t.setPosition(p);
}

// Null when either the hub or its way-point service is absent, so callers test one pointer for
// both cases.
IFoodPointSystem* PointsOf(const eng::Ref<ManagerReqest>& hub) {
  const ManagerReqest* h = hub.get();
  return h ? h->foodPointSystem.get() : nullptr;
}

// Paths are compared point by point, so an equal path is neither listed again nor resets
// `deltaRandom`.
void AddRouteOnce(std::vector<Route>& routes, const std::vector<eng::Vector3>& path, ManagerReqest& hub) {
  if (std::find(routes.begin(), routes.end(), path) != routes.end()) return;
  routes.push_back(path);
  hub.deltaRandom = 1;  // foragers go out at once
}

void RemoveRoute(std::vector<Route>& routes, const std::vector<eng::Vector3>& path) {
  auto it = std::find(routes.begin(), routes.end(), path);
  if (it != routes.end()) routes.erase(it);
}

// A new piece's amount grows with the queen's food buff; a loaded one has had it.
int Buffed(int hp, const ManagerReqest* hub) {
  // The cast drops the fraction: 10 with a coefficient of 1.25 gives 12.5 and so 12. Without a hub
  // the amount stays as it is.
  return hub ? static_cast<int>(static_cast<float>(hp) * hub->foodQueenBuffCoef) : hp;
}

}  // namespace

// --- the flight --------------------------------------------------------------------------------

void DropFlight::SetDropPosition(eng::Vector2 from, eng::Vector2 target) {
  // Each lift is added to the y of its own end: from (1, 2) to (5, 3) with lifts 4 and 1, the
  // middle points are (1, 6) and (5, 4). A curve with fewer keys gives a lift of 0.
  const std::vector<eng::Keyframe>& keys = dropCurve.keys();
  const float lift1 = keys.size() > 1 ? keys[1].value : 0;
  const float lift2 = keys.size() > 2 ? keys[2].value : 0;
  P0 = from;
  P1 = {from.x, from.y + lift1};
  P2 = {target.x, target.y + lift2};
  P3 = target;
}

bool DropFlight::Ready() const {
  // The limit is on the squared length, so a point closer than 0.00001 to the origin counts as not
  // set.
  auto set = [](eng::Vector2 p) { return p.sqrMagnitude() >= 1e-10f; };
  return set(P0) && set(P1) && set(P2) && set(P3);
}

// The four weights add up to 1 for every t; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8. At 0 the
// result is `p0`, at 1 it is `p3`.
eng::Vector2 DropFlight::Bezier(eng::Vector2 p0, eng::Vector2 p1, eng::Vector2 p2, eng::Vector2 p3, float t) {
  const float u = 1 - t;
  return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

bool DropFlight::Step(eng::Transform& tr, float dt) {
  if (!Ready()) return false;
  // Progress is elapsed time scaled by the curve's value at that time and by `speed`: time 0.5,
  // value 1 and speed 1.2 give 0.6. The clamp stops the piece from running past `P3`.
  const float t = std::clamp(currentTime * dropCurve.Evaluate(currentTime) * speed, 0.0f, 1.0f);
  const eng::Vector2 p = Bezier(P0, P1, P2, P3, t);
  tr.setPosition({p.x, p.y, p.y});
  currentTime += dt;
  // Landing is judged by distance, not by t, so the flight ends as soon as the piece is within
  // `kLanded` of its spot.
  return eng::Vector2::Distance(p, P3) >= kLanded;
}

// --- chitin --------------------------------------------------------------------------------------

void Chitin::AskPathHome() {
  // `CheckWay` appends to the list, so asking twice would double the path. The flag is set only
  // after a service has answered, which lets a later call try again.
  if (asked_) return;
  const eng::Vector3 p = transform()->position();
  if (IFoodPointSystem* points = PointsOf(hub)) {
    points->CheckWay(pathHome, {p.x, p.y});
    asked_ = true;
  }
}

void Chitin::Start() {
  AskPathHome();
  PlaceAtDepth(*transform());
}

void ChitinDrop::Start() {
  // The base call fills `pathHome`, which must be there before the route is listed.
  Chitin::Start();
  AddToList();
}

void ChitinDrop::Update() {
  if (!flight.Step(*transform(), eng::Time::deltaTime())) setEnabled(false);
}

void ChitinDrop::AddToList() {
  if (ManagerReqest* h = hub.get()) AddRouteOnce(h->posChitin, pathHome, *h);
}

void ChitinDrop::RemoveOutList() {
  if (ManagerReqest* h = hub.get()) RemoveRoute(h->posChitin, pathHome);
}

// The hub reads as null once it is gone (a level being torn down).
void ChitinDrop::OnDestroy() { RemoveOutList(); }

void ChitinDrop::SetDropPosition(eng::Vector2 position) {
  // The flight starts where the object stands now, so the piece must be placed before this call.
  const eng::Vector3 p = transform()->position();
  flight.SetDropPosition({p.x, p.y}, position);
}

// --- surface food pieces ----------------------------------------------------------------------

void DropFood::Start() {
  if (!asked_) {
    AskPathHome();
    asked_ = true;
  }
  PlaceAtDepth(*transform());
  // Index 0 marks a piece that has no number yet; one that already has a number keeps it.
  if (index == 0) index = FreshIndex();
}

int DropFood::TakeFood(int damage) {
  if (gone_) return 0;
  // No more is handed out than is left: 5 asked of 3 gives 3. Negative damage gives 0, and the
  // inner `max` keeps the upper bound from falling below the lower one, which `std::clamp`
  // requires.
  const int taken = std::clamp(damage, 0, std::max(hp, 0));
  hp -= taken;
  if (hp <= 0) {
    gone_ = true;
    eng::Destroy(gameObject());
  }
  return taken;
}

std::vector<eng::Vector3> DropFood::ReturnPosPointToHome() const {
  if (PosPointToHome.empty()) eng::Log::Error("ReturnPosPointToHome()  " + gameObject()->name());
  return PosPointToHome;
}

std::string DropFood::Save() {
  DB::FoodDB r;
  SaveBase(r);
  r.foodType = foodType;
  return eng::json::Write(r);
}

bool DropFood::LoadRecord(const std::string& text, std::string& why) {
  DB::FoodDB r;
  // The piece is changed only after the record has been read, so a refused record leaves it as it
  // was.
  if (!DataBank::ReadSavedRecord(text, r, &why)) return false;
  LoadBase(r);
  foodType = r.foodType;
  return true;
}

void FoodDrop::Start() {
  // This must be read before `DropFood::Start`, which gives a new piece its index and would make
  // it look old.
  const bool fresh = index == 0 && !loaded_;
  DropFood::Start();
  if (fresh) hp = Buffed(hp, hub.get());
  AddToList();
}

bool FoodDrop::LoadRecord(const std::string& text, std::string& why) {
  if (!DropFood::LoadRecord(text, why)) return false;
  loaded_ = true;
  return true;
}

void FoodDrop::Update() {
  if (!flight.Step(*transform(), eng::Time::deltaTime())) setEnabled(false);
}

void FoodDrop::AddToList() {
  if (ManagerReqest* h = hub.get()) AddRouteOnce(h->posEat, PosPointToHome, *h);
}

void FoodDrop::RemoveOutList() {
  if (ManagerReqest* h = hub.get()) RemoveRoute(h->posEat, PosPointToHome);
}

// Takes the route back when the piece goes, so foragers are not sent to a spot with nothing on it.
void FoodDrop::OnDestroy() { RemoveOutList(); }

void FoodDrop::SetDropPosition(eng::Vector2 position) {
  const eng::Vector3 p = transform()->position();
  flight.SetDropPosition({p.x, p.y}, position);
}

void DropFoodWithBeatSprite::Start() {
  AskPathHome();
  if (index == 0) {
    index = FreshIndex();
    // The starting amount is the measure for `ChooseSprite`. A numbered piece keeps the `maxHp`
    // from its record, since its `hp` may already be partly eaten.
    maxHp = hp;
  }
}

int DropFoodWithBeatSprite::TakeFood(int damage) {
  if (gone_) return 0;
  const int taken = std::clamp(damage, 0, std::max(hp, 0));
  hp -= taken;
  if (hp <= 0) {
    gone_ = true;
    eng::Destroy(gameObject());
  }
  return taken;
}

void DropFoodWithBeatSprite::ChooseSprite() {
  if (beatSprite.size() < 2) return;
  // Thirds use integer division: with `maxHp` 10 the limits are 6 and 3, so 7 and up shows the
  // first sprite and 4 to 6 the second. At 3 or less the sprite is left alone.
  if (hp > 2 * (maxHp / 3))
    ShowSprite(beatSprite[0]);
  else if (hp > maxHp / 3)
    ShowSprite(beatSprite[1]);
}

std::string DropFoodWithBeatSprite::Save() {
  DB::FoodDB r;
  SaveBase(r);
  r.foodType = foodType;
  r.maxHp = maxHp;
  return eng::json::Write(r);
}

bool DropFoodWithBeatSprite::LoadRecord(const std::string& text, std::string& why) {
  DB::FoodDB r;
  if (!DataBank::ReadSavedRecord(text, r, &why)) return false;
  LoadBase(r);
  foodType = r.foodType;
  maxHp = r.maxHp;
  ChooseSprite();
  return true;
}

// --- the underground piece -----------------------------------------------------------------------

void DropFoodWithBeatSpriteDungeon::Start() {
  ManagerReqest* h = hub.get();
  AskPathHome();
  if (index == 0 && !loaded_) {
    index = FreshIndex();
    // `maxHp` is taken before the buff, so the sprite's thirds are measured against the unbuffed
    // amount.
    maxHp = hp;
    hp = Buffed(hp, h);
  }
  posThis = PositionToCellIndex(transform()->position());
  PlaceAtDepth(*transform());
  if (!h) return;
  // The link is looked up first so that the object stands in the list only once.
  Link<IDungeonDrop> me = Link<IDungeonDrop>::Of(this);
  if (std::find(h->DropFoodDungeonObject.begin(), h->DropFoodDungeonObject.end(), me) == h->DropFoodDungeonObject.end())
    h->DropFoodDungeonObject.push_back(me);
  if (CellManager* cm = h->cellManager.get()) cm->grid.CellRemoveIfNotConnect();
}

void DropFoodWithBeatSpriteDungeon::Unlist() {
  ManagerReqest* h = hub.get();
  if (!h) return;
  ListRemove(h->DropFoodDungeonActiv, posThis);
  // Converting `this` to the component base first makes the comparison use the same base pointer
  // that the link returns.
  const eng::Component* me = this;
  std::erase_if(h->DropFoodDungeonObject, [me](const Link<IDungeonDrop>& l) { return l.component() == me; });
}

int DropFoodWithBeatSpriteDungeon::TakeFood(int damage) {
  if (gone_) return 0;
  const int taken = std::clamp(damage, 0, std::max(hp, 0));
  hp -= taken;
  if (hp <= 0) {
    gone_ = true;
    // Both hub lists are cleared before the object is destroyed, while `posThis` and the links can
    // still be matched.
    Unlist();
    eng::Destroy(gameObject());
  }
  return taken;
}

void DropFoodWithBeatSpriteDungeon::ChooseSprite() {
  if (beatSprite.size() < 3) return;
  // With `maxHp` 10 the limits are 3 and 6: 0 to 2 shows the last sprite, 3 to 5 the middle one
  // and 6 to 10 the first.
  if (hp < maxHp / 3)
    ShowSprite(beatSprite[2]);
  else if (hp < 2 * (maxHp / 3))
    ShowSprite(beatSprite[1]);
  else if (hp <= maxHp)
    ShowSprite(beatSprite[0]);
}

std::string DropFoodWithBeatSpriteDungeon::Save() {
  DB::FoodDB r;
  SaveBase(r);
  r.foodType = foodType;
  r.maxHp = maxHp;
  r.posThis = posThis;
  return eng::json::Write(r);
}

bool DropFoodWithBeatSpriteDungeon::LoadRecord(const std::string& text, std::string& why) {
  DB::FoodDB r;
  if (!DataBank::ReadSavedRecord(text, r, &why)) return false;
  LoadBase(r);
  foodType = r.foodType;
  maxHp = r.maxHp;
  posThis = r.posThis;
  // Keeps `Start` from treating the piece as new and applying the queen's buff a second time.
  loaded_ = true;
  ChooseSprite();
  return true;
}

// --- path labels -------------------------------------------------------------------------------

void PathLabel::Start() {
  const eng::Vector3 p = transform()->position();
  // Without a hub or way-point service the path stays empty.
  if (IFoodPointSystem* points = PointsOf(hub)) points->CheckWay(PosPointToHome, {p.x, p.y});
}

}  // namespace game
