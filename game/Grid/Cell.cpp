/*
 * One square of the underground grid, from soil through digging, filling, building and reveal to
 * its saved record. Work arrives in small steps through Damage, Drip and Building, which move a
 * counter and pass on to CompleteDig, CompleteFill or a room's BuildEvent at the threshold. The
 * finishing steps change the cell's own fields first and only then have the CellManager's grid
 * rebuild its matrices and connections. An order waits in prescribed and in the hub's lists.
 * LoadRecord restores the fields, and ApplayCondition turns them into rooms and pictures, so it
 * has to come second.
 */
#include "game/Grid/Cell.h"

#include <algorithm>
#include <cstdlib>

#include "engine/services/Log.h"
#include "game/DataBank/FileSystem.h"
#include "game/Common/RecordRead.h"
#include "game/Grid/CellSensor.h"
#include "game/Common/IColonyPanels.h"
#include "game/Common/IDeckServices.h"
#include "game/Common/IDungeonFacets.h"
#include "game/Common/IDungeonGenerator.h"
#include "game/Common/IFlowServices.h"
#include "game/Common/IRooms.h"
#include "game/Common/IUndergroundFog.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/LevelTuning.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Manager/SaveRecords.h"
#include "game/PathFinder/PathFinder.h"
#include "game/Sound/SFXManager.h"
#include "game/Utils/Rand.h"

namespace game {

namespace {

// The kinds whose progress Building counts in the cell's own buildingHealse; a two-by-two room
// keeps its own count. The list must match the switch in CreateRoom1x1: a kind added only here
// would take deliveries up to its price and then create nothing.
bool IsOneCellRoom(BuildingType t) {
  switch (t) {
    case BuildingType::barracks:
    case BuildingType::stockScales:
    case BuildingType::stockFood:
    case BuildingType::queenRoomEggs:
    case BuildingType::queenRoomFoodEggs: return true;
    default: return false;
  }
}

// A uniform pick among the first `first` names of a list (all when shorter);
// empty when the list is.
std::string PickSprite(const std::vector<std::string>& names, int first) {
  // The smaller number wins: with first = 3, a list of 8 names uses the first three and a list of
  // 2 uses both.
  const int n = std::min(first, static_cast<int>(names.size()));
  if (n <= 0) return {};
  return names[static_cast<std::size_t>(Utils::Rand::Random(n))];
}

// Null when the manager or its facets are not there; callers then leave the pictures as they are.
const CellSprites* SpritesOf(const CellManager* cm) {
  if (!cm) return nullptr;
  const IDungeonFacets* f = cm->dungeonFacets.get();
  return f ? &f->Sprites() : nullptr;
}

}  // namespace

ManagerReqest* Cell::Hub() const { return managerReqest.get(); }

// The singleton is the fallback for calls that come before Start has filled the link. The result
// can still be null, so callers test it.
SFXManager* Cell::Sound() const {
  if (SFXManager* s = sfxManager.get()) return s;
  return SFXManager::Instance().get();
}

// --- pictures -------------------------------------------------------------------

void SpriteView::Set(const std::string* name, bool shown) {
  // A null name means "keep the sprite". Leaving early when nothing differs avoids marking the
  // grid's look as changed for no reason.
  if ((!name || sprite.v_ == *name) && enabled.v_ == shown) return;
  if (name) sprite.v_ = *name;
  enabled.v_ = shown;
  if (owner_) owner_->MarkLookChanged();
}

void Show(SpriteView& v, const std::string& sprite) { v.Set(&sprite, true); }
void Show(SpriteView& v) { v.Set(nullptr, true); }
void Hide(SpriteView& v) { v.Set(nullptr, false); }
// Changes the sprite but not the visibility, so a hidden picture stays hidden.
void SetSprite(SpriteView& v, const std::string& sprite) { v.Set(&sprite, v.enabled); }
void SetShown(SpriteView& v, bool shown) { v.Set(nullptr, shown); }

// Until drawnBy_ is set, a change is stored in the view but reported to nobody.
void Cell::MarkLookChanged() {
  if (CellManager* cm = drawnBy_.get()) cm->grid.MarkLookChanged(drawnAt_);
}

namespace {
// An empty name (a biome without that sprite) leaves the picture as it is.
void ShowSprite(SpriteView& view, const std::string& name) {
  if (!name.empty()) SetSprite(view, name);
}
}  // namespace

// Null without a two-by-two room, or when the linked room does not implement IBuilding2x2.
IBuilding2x2* Cell::Room2x2() const { return dynamic_cast<IBuilding2x2*>(building2x2.get()); }

// The depth is fixed, so the draw-order depth that Start derives from y has no effect on where a
// sound plays.
eng::Vector3 Cell::SoundPosition() const {
  const eng::Vector3 p = transform()->position();
  return {p.x, p.y, -100};
}

// --- life cycle -----------------------------------------------------------------

Cell::Cell() {
  // Without its owner a view could not report a change through MarkLookChanged.
  for (SpriteView* v : {&floor, &outlineSprite, &dripHeap}) v->owner_ = this;
}

void Cell::Awake() {
  // Overwrites whatever the two fields held; timeRateDestructionVoid is the delay that
  // CheckIsVoidDelay waits.
  const CellTuning& t = LevelTuning::Current().cell;
  solidKoff = t.solidKoff;
  timeRateDestructionVoid = t.timeRateDestructionVoid;
}

void Cell::Start() {
  if (!sfxManager) sfxManager = SFXManager::Instance().get();
  CellManager* cm = cellManager.get();
  // The entrance and the row just above it are drawn in front of the rest of
  // the grid, so the shaft's rim covers the ants going in and out.
  bool inFront = isEnterCell;
  if (cm) {
    // For an entrance at (10, 20) this picks (9, 21), (10, 21) and (11, 21).
    const CellIndex e = cm->grid.enterNom;
    if (NumberInTheMatrix.y == e.y + 1 && std::abs(NumberInTheMatrix.x - e.x) <= 1) inFront = true;
  }
  eng::Vector3 p = transform()->position();
  // Depth follows y, so rows sort by height. A front cell at y = 2.5 gets -7.5 instead of 2.5.
  p.z = inFront ? p.y - 10 : p.y;
  transform()->setPosition(p);
  if (cm) transform()->SetParent(cm->transform());
  // Taps reach the cell through its sensor, which keeps the grid's depth.
  sensor = CellSensor::Attach(*this);
}

void Cell::OnDestroy() {
  // The grid must not go on holding a cell that no longer exists.
  if (CellManager* cm = cellManager.get()) cm->grid.ForgetCell(this);
}

// --- digging --------------------------------------------------------------------

void Cell::Damage() {
  // A bite on anything but soil is a stray call (a reveal reaching a cell
  // that is already open): opening a cell twice would count and re-tile it twice.
  if (condition != CellCondition::soil) return;
  // Each call takes one unit: a cell with 3 opens on the third bite. CheckVoid sets the amount to
  // 0 first, so a single call takes it to -1 and opens the cell at once.
  --soilAmount;
  if (soilAmount > 0) return;
  CompleteDig();
}

void Cell::CompleteDig() {
  CellManager* cm = cellManager.get();
  ManagerReqest* hub = Hub();
  const eng::Vector3 p = transform()->position();

  if (ILevelStatistics* stats = ServiceOf(hub, &LevelServices::levelStatistics)) stats->AddExcavated();
  if (SFXManager* s = Sound()) s->PlaySound3D("Dig Complete", SoundPosition());
  if (VFXDestroy) eng::Instantiate(VFXDestroy, {p.x, p.y - 0.07f, 0});
  if (hub) ListRemove(hub->diggingCell, NumberInTheMatrix);
  if (cm) cm->stock->UpdateTilesToDigCount();
  // A revealed cell arrives here with -1. An open cell must hold 0, because Drip counts the loads
  // of a later fill order up from this value.
  soilAmount = 0;
  prescribed = BuildingType::none;
  buildingHealse = 0;
  floor.sortingOrder = 0;
  Hide(outlineSprite);
  if (const CellSprites* s = SpritesOf(cm)) ShowSprite(floor, PickSprite(s->floor, 3));
  // Must come before the grid calls below, which have to see the cell as open when they work out
  // facets, matrices and connections.
  condition = CellCondition::open;
  if (cm) {
    cm->CheckFacetsOneCell(NumberInTheMatrix);
    cm->RefreshSelections();
    cm->grid.CreatingNumericMatrixForAstar();
    cm->grid.CreatingNumericMatrixForJPSForWorker();
    cm->grid.CellRemoveIfNotConnect();
    if (IUndergroundFog* fog = cm->WFMDunge.get()) fog->Open(p, NumberInTheMatrix);
  }
  // Runs once the cell is open. If it were still soil, CheckVoid would call Damage on a hidden
  // cell and finish the same dig a second time.
  CheckVoid();
  hard = false;
  if (cm) cm->grid.UpdateCellPathStatus();
}

// --- filling --------------------------------------------------------------------

bool Cell::Drip() {
  // False tells the caller that the load was not taken, because no fill order stands here.
  if (prescribed != BuildingType::dripCell) return false;
  ++soilAmount;
  RenderDripHeap();
  const CellManager* cm = cellManager.get();
  // With a fill price of 12, loads 1 to 11 end here and the 12th completes the fill. Without a
  // manager there is no price, and the first load completes it.
  if (cm && soilAmount < cm->stock->priceFillIn) return true;
  CompleteFill();
  return true;
}

void Cell::CompleteFill() {
  CellManager* cm = cellManager.get();
  ManagerReqest* hub = Hub();

  if (ILevelStatistics* stats = ServiceOf(hub, &LevelServices::levelStatistics)) stats->AddFilled();
  if (SFXManager* s = Sound()) s->PlaySound3D("Fill Complete", SoundPosition());
  if (hub) ListRemove(hub->dripCell, NumberInTheMatrix);
  // As in CompleteDig, the condition changes before the grid is rebuilt, so the new matrices treat
  // the cell as closed.
  condition = CellCondition::soil;
  connect = false;
  prescribed = BuildingType::none;
  // Set to exactly the fill price, dropping any excess, so digging the cell out again takes as
  // many bites as filling it took loads.
  soilAmount = cm ? cm->stock->priceFillIn : 0;
  Hide(dripHeap);
  if (const CellSprites* s = SpritesOf(cm))
    ShowSprite(outlineSprite, PickSprite(s->randSprite, static_cast<int>(s->randSprite.size())));
  // CompleteDig hid the outline and ShowSprite does not change visibility, so it has to be shown
  // here, even when no new sprite was found.
  Show(outlineSprite);
  if (cm) {
    cm->RefreshSelections();
    cm->CheckFacetsOneCell(NumberInTheMatrix);
    cm->grid.CreatingNumericMatrixForAstar();
    cm->grid.CreatingNumericMatrixForJPSForWorker();
    cm->grid.CellRemoveIfNotConnect();
    cm->grid.UpdateCellPathStatus();
    // Digging has no such call: closing a cell can cut a route that units are already walking,
    // while opening one cannot.
    cm->grid.UpdateUnitPath();
  }
}

// --- building -------------------------------------------------------------------

bool Cell::Building(int amount) {
  const CellManager* cm = cellManager.get();
  // Once progress has reached the price this test fails, so a late delivery cannot create the room
  // twice. With a price of 20 and progress at 18, a delivery of 5 gives 23 and finishes the room.
  // A false result from the method means nothing was taken.
  if (IsOneCellRoom(prescribed) && cm && buildingHealse < cm->stock->GetBuldingPrice(prescribed)) {
    buildingHealse += amount;  // the whole delivery, even past the price
    RenderDripHeap();
    if (buildingHealse >= cm->stock->GetBuldingPrice(prescribed)) BuildEvent1x1();
    return true;
  }
  // Only while progress is below the maximum: a delivery to a room that has
  // just reached it would complete the room a second time.
  if (IBuilding2x2* room = Room2x2(); room && room->BuildingHealse() < room->BuildingHealseMax()) {
    room->AddBuildingHealse(amount);
    room->RenderDripHeap();
    if (room->BuildingHealse() >= room->BuildingHealseMax()) room->BuildEvent();
    return true;
  }
  return false;
}

// Finishes the order without looking at progress. A linked two-by-two room takes precedence over
// the cell's own order.
void Cell::BuildEvent() {
  if (IBuilding2x2* room = Room2x2())
    room->BuildEvent();
  else
    BuildEvent1x1();
}

// Instantiates the room and stores it both in the field for its kind and in building1x1, which
// DestroyEvent uses. Other kinds, none included, give null, so callers may pass any value. The
// room is not linked yet: the caller must call InitLink and then BuildEvent or CheckAfterLoad.
eng::Component* Cell::CreateRoom1x1(BuildingType kind) {
  const eng::ObjectTemplate* t = nullptr;
  eng::Ref<eng::Component>* slot = nullptr;
  switch (kind) {
    case BuildingType::barracks: t = &barracksObject, slot = &barracks; break;
    case BuildingType::stockScales: t = &stockChitinObject, slot = &stockChitin; break;
    case BuildingType::stockFood: t = &stockObject, slot = &stock; break;
    case BuildingType::queenRoomEggs: t = &queenRoomEggsObject, slot = &queenRoomEggs; break;
    case BuildingType::queenRoomFoodEggs: t = &queenRoomFoodEggsObject, slot = &queenRoomFoodEggs; break;
    default: return nullptr;
  }
  if (!*t) return nullptr;
  eng::GameObject* go = eng::Instantiate(*t, transform()->position());
  Link<IRoom1x1> room = Link<IRoom1x1>::On(go);
  if (!room) {
    eng::Log::Error("Cell: the room template of kind " + std::to_string(static_cast<int>(kind)) +
                    " carries no room");
    return nullptr;
  }
  *slot = room.component();
  building1x1 = Link<IRoomLists>::Of(room.component());
  // Both queen room kinds share the queenRoom field, so the room itself has to be told which of
  // the two it is.
  if (kind == BuildingType::queenRoomEggs || kind == BuildingType::queenRoomFoodEggs) {
    queenRoom = room.component();
    room->SetBuildingType(kind);
  }
  return room.component();
}

void Cell::BuildEvent1x1() {
  AdvancePerk(PerkEnum::Builders);
  if (prescribed == BuildingType::dripCell) {
    // Finishes a fill order at once: the amount is set to the price, Drip adds one more and so
    // reaches its threshold, and CompleteFill sets the amount back to the price.
    soilAmount = cellManager ? cellManager->stock->priceFillIn : 0;
    Drip();
    return;
  }
  if (eng::Component* created = CreateRoom1x1(prescribed)) {
    // The cast needs no null test, because CreateRoom1x1 returns a component only after finding an
    // IRoom1x1 on it. InitLink goes first so that the room knows its cell when BuildEvent runs.
    auto* room = dynamic_cast<IRoom1x1*>(created);
    room->InitLink(this);
    room->BuildEvent();
  }
}

void Cell::DestroyEvent() {
  if (auto* room = dynamic_cast<IRoom1x1*>(building1x1.get())) room->DestroyEvent();
  if (IBuilding2x2* room = Room2x2()) room->DestroyEvent();
}

// What is still to be delivered. It can be negative, since Building adds a whole delivery: a price
// of 20 with 23 delivered gives -3.
int Cell::CheckBuildingHealseRequest() const {
  if (const IBuilding2x2* room = Room2x2()) return room->BuildingHealseMax() - room->BuildingHealse();
  const CellManager* cm = cellManager.get();
  return (cm ? cm->stock->GetBuldingPrice(prescribed) : 0) - buildingHealse;
}

// Only the anchor cell answers for a two-by-two room; otherwise a sum over cells would count the
// same need once for each cell of the room.
int Cell::CheckBuildingFoodNeedsFood() const {
  if (const IBuilding2x2* room = Room2x2(); room && room->AnchorIndex() != NumberInTheMatrix) return 0;
  return CheckBuildingHealseRequest();
}

// Chosen by prescribed, not by building. The result is null until CreateRoom1x1 has filled the
// field.
eng::Component* Cell::GetBuildingWithFood() const {
  switch (prescribed) {
    case BuildingType::stockFood: return stock.get();
    case BuildingType::queenRoomFoodEggs: return queenRoomFoodEggs.get();
    default: return nullptr;
  }
}

// Releases the builders whose target is this cell; the others keep their task. The target is
// cleared before the builder is sent on its way, so it does not remain tied to this cell.
void Cell::SetWorkerStateIfThis() {
  CellManager* cm = cellManager.get();
  if (!cm) return;
  const auto workers = cm->workerList;  // a builder's new task may change the list
  for (const auto& link : workers) {
    IBuilderTask* b = link.get();
    if (!b || b->TargetCell() != NumberInTheMatrix) continue;
    CellIndex pos = cm->grid.PositionToIndex(b->Position());
    auto open = [cm](CellIndex c) { return cm->grid.ConditionAt(c) == CellCondition::open; };
    if (!open(pos + CellIndex{-1, 0})) {
      if (open(pos + CellIndex{1, 0})) pos = pos + CellIndex{1, 0};
      if (open(pos + CellIndex{0, 1})) pos = pos + CellIndex{0, 1};
      if (open(pos + CellIndex{0, -1})) pos = pos + CellIndex{0, -1};
    }
    b->SetPosInThisTime(pos);
    b->ClearTarget();
    b->CheckWayToRandomPoint(0.5f);
    b->StopDigParticles();
  }
}

// --- order lists ------------------------------------------------------------------

void Cell::CheckList() {
  // Enters the cell in the hub's lists again from its own fields. ListAddOnce makes repeated calls
  // harmless, and a room order equal to the standing building counts as done.
  ManagerReqest* hub = Hub();
  if (!hub) return;
  // Only a room order waits in the build list; a dig order on the flood's
  // start cell (which counts as connected whatever its kind) must not.
  if (IsRoomKind(prescribed) && prescribed != building) ListAddOnce(hub->ListOfBuild, NumberInTheMatrix);
  if (demolitionOrdered) ListAddOnce(hub->ListOfDestroy, NumberInTheMatrix);
  if (prescribed == BuildingType::dripCell) ListAddOnce(hub->dripCell, NumberInTheMatrix);
}

// The digging list is left alone; CompleteDig takes the cell out of that one.
void Cell::RemoveFromAllList() {
  ManagerReqest* hub = Hub();
  if (!hub) return;
  ListRemove(hub->ListOfBuild, NumberInTheMatrix);
  ListRemove(hub->ListOfDestroy, NumberInTheMatrix);
  ListRemove(hub->dripCell, NumberInTheMatrix);
}

// --- route cache ------------------------------------------------------------------

int Cell::CheckDistance() {
  indexPathToCell.clear();
  indexPathToCellReverse.clear();
  int length = 0;
  if (CellManager* cm = cellManager.get()) {
    indexPathToCell = cm->grid.pathFinder.FindPathJpsVector2(cm->grid.enterNom, NumberInTheMatrix);
    indexPathToCellReverse.assign(indexPathToCell.rbegin(), indexPathToCell.rend());
    // Adds up the steps between neighbouring route points, so it also holds when points lie
    // several cells apart: (5, 0), (5, 4), (8, 4) gives 4 + 3 = 7. An empty route gives 0, the
    // same as the entrance itself, so 0 does not prove that the cell can be reached.
    for (std::size_t i = 1; i < indexPathToCell.size(); ++i) {
      CellIndex d = indexPathToCell[i] - indexPathToCell[i - 1];
      length += std::abs(d.x) + std::abs(d.y);
    }
  }
  // Set even when no route was found, so the search is not repeated until the flag is cleared.
  isActualPath = true;
  // Stored here as well, so a cache filled through the route getters never
  // carries the length of an older route.
  _distanceToEntrance = static_cast<float>(length);
  return length;
}

void Cell::UpdatePathToCell() {
  if (!isActualPath) CheckDistance();
}

float Cell::DistanceToEntrance() {
  if (!isActualPath) _distanceToEntrance = static_cast<float>(CheckDistance());
  return _distanceToEntrance;
}

// Returns a reference to the cache, which the next CheckDistance rewrites; copy the route to keep
// it for longer.
const std::vector<CellIndex>& Cell::GetPathToCell() {
  UpdatePathToCell();
  return indexPathToCell;
}

const std::vector<CellIndex>& Cell::GetPathToExit() {
  UpdatePathToCell();
  return indexPathToCellReverse;
}

// --- hidden rooms -------------------------------------------------------------------

void Cell::SetRoomPrefab(eng::ObjectTemplate room, bool enemyRoom, RoomSize size) {
  // Has to be read before the move on the next line, which may leave room empty. Without a
  // template the cell is no room father, and CheckVoid places nothing.
  roomFather_ = static_cast<bool>(room);
  prefabRoom = std::move(room);
  isEnemyRoom = enemyRoom;
  roomSize = size;
}

void Cell::SetDungenEnemyCell() {
  // The flag stays set until the reveal, when CheckVoid puts the enemy in place.
  isDungenEnemySpawnPoint = true;
  if (CellManager* cm = cellManager.get()) cm->enemies.AddDungeonEye(transform()->position(), NumberInTheMatrix);
}

void Cell::CheckVoid() {
  CellManager* cm = cellManager.get();
  if (isVoid) {
    // Cleared before Damage, because Damage leads through CompleteDig back into CheckVoid. The
    // inner call then skips this block and only schedules neighbours, and the room below is placed
    // once.
    isVoid = false;
    revealScheduled = false;
    soilAmount = 0;
    // A cell dug open directly is already open here; only a cell the reveal
    // reaches through its neighbours still has to open.
    if (condition == CellCondition::soil) Damage();
    if (roomFather_) {
      const eng::Vector3 p = transform()->position();
      // The shift from this cell to the decoration depends on the room's size: a 2 x 2 room
      // fathered by a cell at (1, 1) is placed at (1.16, 1.14).
      eng::Vector2 offset;
      bool place = true;
      switch (roomSize) {
        case RoomSize::Room_3x2: offset = {0.32f, 0.14f}; break;
        case RoomSize::Room_2x3: offset = {0.16f, 0.2f}; break;
        case RoomSize::Room_2x2: offset = {0.16f, 0.14f}; break;
        default: place = false; break;  // a 3 x 3 room has no decoration
      }
      if (place && prefabRoom) eng::Instantiate(prefabRoom, {p.x + offset.x, p.y + offset.y, p.z});
      // Outside the test on place, so a room without a decoration is still announced.
      if (ManagerReqest* hub = Hub())
        if (IQueenBubble* bubble = hub->queenBubble.get())
          bubble->ActivateEmotionEvent(isEnemyRoom ? EmotionConditionType::UndergroundEnemyFound
                                                   : EmotionConditionType::UndergroundMushroomFound);
      if (SFXManager* s = Sound()) s->PlaySound3D("Dungeon Found", SoundPosition());
    }
    if (isDungenEnemySpawnPoint) {
      isDungenEnemySpawnPoint = false;
      if (cm) cm->enemies.AddDungeonEnemy(transform()->position());
    }
  }
  if (!cm) return;
  // Also runs for a cell that was never hidden, which is how an ordinary dig starts a reveal. Each
  // revealed cell schedules its own hidden neighbours in turn, so the room opens step by step. The
  // revealScheduled test keeps a cell with several open neighbours from being queued more than
  // once.
  for (CellIndex d : CellGrid::directions) {
    Cell* n = cm->grid.CellAt(NumberInTheMatrix + d);
    if (n && n->isVoid && !n->revealScheduled) n->CheckIsVoidDelay();
  }
}

void Cell::CheckIsVoidDelay() {
  // Set at once, not when the timer fires, so other neighbours skip this cell in the meantime.
  // Save writes the flag, which lets LoadRecord start the wait again.
  revealScheduled = true;
  Invoke("CheckVoid", timeRateDestructionVoid, [this] { CheckVoid(); });
}

// --- looks ---------------------------------------------------------------------------

void Cell::StoneInit() {
  for (auto& o : destroyIfThesIsStone)
    if (o) eng::Destroy(o.get());
  // Emptied so that a second call finds nothing left to destroy.
  destroyIfThesIsStone.clear();
}

int Cell::SpriteRandom() const {
  int a = Utils::Rand::Random(100);
  const CellManager* cm = cellManager.get();
  if (!cm) return 0;
  // A weighted pick: with weights 50, 30, 20 a draw of 65 fails the first, becomes 15, and is
  // below 30, so the result is 1. If the weights add up to less than 100, the remaining draws fall
  // through to 0.
  for (std::size_t i = 0; i < cm->stock->probabilityGarbageWarehouse.size(); ++i) {
    const int w = cm->stock->probabilityGarbageWarehouse[i];
    if (a < w) return static_cast<int>(i);
    a -= w;
  }
  return 0;
}

void Cell::RenderDripHeap() {
  Show(dripHeap);
  const CellManager* cm = cellManager.get();
  const CellSprites* s = SpritesOf(cm);
  const std::vector<std::string>* pair = nullptr;
  int value = buildingHealse;
  switch (prescribed) {
    case BuildingType::dripCell:
      if (s) pair = &s->dripHeapCell;
      value = soilAmount;
      break;
    case BuildingType::barracks: if (s) pair = &s->barracksDripHeap; break;
    case BuildingType::stockScales: if (s) pair = &s->stockScalesDripHeap; break;
    case BuildingType::stockFood: if (s) pair = &s->stockFoodDripHeap; break;
    case BuildingType::queenRoomEggs:
    case BuildingType::queenRoomFoodEggs: if (s) pair = &s->queenRoomEggsDripHeap; break;
    default: return;
  }
  if (!pair || pair->size() < 2) return;
  // The division comes first and drops the remainder: a fill price of 20 gives 20 / 3 = 6, times 2
  // = 12, so 11 shows the small heap and 12 the big one. Rooms use this limit as well, not one
  // based on their own price.
  const int big = (cm ? cm->stock->priceFillIn : 0) / 3 * 2;
  SetSprite(dripHeap, (*pair)[value < big ? 0 : 1]);
}

void Cell::ApplayCondition(IUndergroundFog* fog) {
  CellManager* cm = cellManager.get();
  if (condition == CellCondition::open) {
    if (const CellSprites* s = SpritesOf(cm)) ShowSprite(floor, PickSprite(s->floor, 3));
    Hide(outlineSprite);
    if (fog) fog->Open(transform()->position(), NumberInTheMatrix);
  }
  // A restored room gets CheckAfterLoad instead of BuildEvent, so loading does not count as
  // building it again. With no building standing, CreateRoom1x1 returns null and nothing happens.
  if (eng::Component* created = CreateRoom1x1(building)) {
    auto* room = dynamic_cast<IRoom1x1*>(created);
    room->InitLink(this);
    room->CheckAfterLoad();
  }
  // Only the parent cell creates the two-by-two room; if each of its cells did, several would
  // stand on the same spot. The kind comes from prescribed here, unlike the one-cell rooms above.
  if (isBuilding2x2Parent) {
    const eng::ObjectTemplate* t = nullptr;
    eng::Ref<eng::Component>* slot = nullptr;
    if (prescribed == BuildingType::tankBarrack) t = &tankBarrackObject, slot = &tankBarrack;
    if (prescribed == BuildingType::workshop) t = &workshopObject, slot = &workshop;
    if (t && *t) {
      eng::GameObject* go = eng::Instantiate(*t, transform()->position());
      Link<IRoom2x2> room = Link<IRoom2x2>::On(go);
      *slot = room.component();
      building2x2 = room;
      if (auto* r = dynamic_cast<IBuilding2x2*>(room.get())) r->InitLink(this);
    }
  }
}

// --- saving -----------------------------------------------------------------------------

std::string Cell::Save() {
  DB::CellDB r;
  const eng::Vector3 p = transform()->position();
  r.posBD = p;
  r.rotZ = transform()->angleZ();
  r.pos = p;
  r.condition = condition;
  r.connect = connect;
  r.connectToDig = connectToEneterence;
  r.prescribed = prescribed;
  r.building = building;
  // A cell whose two-by-two room has not been restored yet keeps its own flag.
  const IBuilding2x2* room = Room2x2();
  r.isBuilding2x2Parent = room ? room->AnchorIndex() == NumberInTheMatrix : isBuilding2x2Parent;
  r.destroyThis = demolitionOrdered;
  r.NumberInTheMatrix = NumberInTheMatrix;
  // Several record keys differ from the fields they carry: healse is soilAmount, thisRoom is
  // isVoid, isGiftRoom is isEnemyRoom and destoidThis is revealScheduled. LoadRecord uses the same
  // pairs, so change both together.
  r.healse = soilAmount;
  r.buildingHealse = buildingHealse;
  r.isEnterCell = isEnterCell;
  r.thisRoom = isVoid;
  r.distanceToEntrance = _distanceToEntrance;
  r.roomSize = roomSize;
  r.hard = hard;
  // Written only while the room is still hidden, so a revealed room is not placed again after
  // loading.
  if (isVoid && roomFather_) {
    r.roomIndex = roomIndex;
    r.isGiftRoom = isEnemyRoom;
    r.isRoomFather = true;
  }
  if (isVoid) r.isDungenEnemySpawnPoint = isDungenEnemySpawnPoint;
  r.destoidThis = revealScheduled;
  r.indexPathToCell = indexPathToCell;
  r.indexPathToCellReverse = indexPathToCellReverse;
  r.isActualPath = isActualPath;
  return eng::json::Write(r, true);
}

void Cell::Fail(const std::string& why) const {
  // The file layer logs it when no handler takes it.
  DataBank::FileSystem::RenderErrorLoad("Cell record refused: " + why, DataBank::FileStatus::CriticalError,
                                        DataBank::ErrorEnum::SaveIsDamaged);
}

void Cell::Load(const std::string& file) { LoadRecord(file); }

bool Cell::LoadRecord(const std::string& file, std::string* refused) {
  // Hides the member of the same name: the reason goes to the caller if it passed a string,
  // otherwise to the file layer.
  auto Fail = [this, refused](const std::string& why) {
    if (refused)
      *refused = why;
    else
      this->Fail(why);
  };
  DB::CellDB r;
  std::string err;
  if (!DataBank::ReadSavedRecord(file, r, &err)) {
    Fail(err);
    return false;
  }
  CellManager* cm = cellManager.get();
  if (!cm) {
    Fail("the cell has no grid manager");
    return false;
  }
  const CellIndex c = r.NumberInTheMatrix;
  // Comes before the lookup below, so CellAt is asked only about a place inside the grid.
  if (!cm->grid.InGrid(c)) {
    Fail("NumberInTheMatrix (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ") lies outside the " +
         std::to_string(cm->grid.widthAndHeight.x) + " x " + std::to_string(cm->grid.widthAndHeight.y) + " grid");
    return false;
  }
  if (const Cell* other = cm->grid.CellAt(c); other && other != this) {
    Fail("the cell (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ") is given twice");
    return false;
  }

  // Every check lies above this line, so a refused record leaves the cell unchanged.
  NumberInTheMatrix = c;
  condition = r.condition;
  connect = r.connect;
  connectToEneterence = r.connectToDig;
  prescribed = r.prescribed;
  building = r.building;
  isBuilding2x2Parent = r.isBuilding2x2Parent;
  demolitionOrdered = r.destroyThis;
  soilAmount = r.healse;
  buildingHealse = r.buildingHealse;
  isEnterCell = r.isEnterCell;
  isVoid = r.thisRoom;
  _distanceToEntrance = r.distanceToEntrance;
  roomSize = r.roomSize;
  isEnemyRoom = r.isGiftRoom;
  isDungenEnemySpawnPoint = r.isDungenEnemySpawnPoint;
  hard = r.hard;
  transform()->setPosition(r.pos);
  // The sensor's collider stands still by contract; it moves only when told.
  if (CellSensor* s = sensor.get()) s->FollowCell();
  // Follows the new NumberInTheMatrix, because RegisterCell receives only the cell and no index.
  cm->grid.ForgetCell(this);
  cm->grid.RegisterCell(this);
  roomIndex = r.roomIndex;
  revealScheduled = r.destoidThis;
  indexPathToCell = r.indexPathToCell;
  indexPathToCellReverse = r.indexPathToCellReverse;
  isActualPath = r.isActualPath;

  ManagerReqest* hub = Hub();
  // Relies on the hub's build list being restored already; otherwise a half-built room shows no
  // heap.
  if (hub && ListHas(hub->ListOfBuild, c) && buildingHealse > 0) RenderDripHeap();
  const CellSprites* s = SpritesOf(cm);
  if (condition == CellCondition::entrance && s && !s->cornerWallsSpriteRock.empty())
    ShowSprite(floor, s->cornerWallsSpriteRock.front());
  IDungeonGenerator* generator = cm->dungeonGenerator.get();
  if (condition == CellCondition::stone && generator) generator->CreateStone(c.x, c.y);
  // A loaded soil cell shows its soil face as a generated one does.
  if (condition == CellCondition::soil && s)
    ShowSprite(outlineSprite, hard ? PickSprite(s->randSpriteHard, 5)
                                   : PickSprite(s->randSprite, static_cast<int>(s->randSprite.size())));
  // Counts only together with isVoid, so a cell already revealed cannot place its room again.
  roomFather_ = isVoid && r.isRoomFather;
  // The record holds only the room's index, so the template is looked up again.
  if (roomFather_ && generator) prefabRoom = generator->LoadRoom(roomIndex, isEnemyRoom);
  // A running timer is not saved, so a reveal that was pending is started again, here with a short
  // fixed delay.
  if (revealScheduled) Invoke("CheckVoid", 0.1f, [this] { CheckVoid(); });
  // The eye is added only where the fog is already open. The flag stays set either way, so the
  // enemy still appears on the reveal.
  if (isDungenEnemySpawnPoint)
    if (const IUndergroundFog* fog = cm->WFMDunge.get(); fog && fog->CheckCellIsOppend({r.pos.x, r.pos.y}))
      cm->enemies.AddDungeonEye(r.pos, c);
  return true;
}

}  // namespace game
