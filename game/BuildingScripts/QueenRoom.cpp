/*
 * Runs an egg from laying to hatching and keeps its room's records in step. Lay fills the first
 * hidden slot, Eggs::Update moves it through its stages, and Hatch empties the slot, reports to
 * the room through HetchEggs and creates the ant. A slot is occupied while its game object is
 * active and eggs_ counts such slots, so the two must change together, followed by CheckList,
 * which derives the hub's lists from the count. Load checks the record's values before it touches
 * the room. The food-and-eggs kind adds its food to the same steps.
 */
#include "game/BuildingScripts/QueenRoom.h"

#include <algorithm>

#include "engine/services/Log.h"
#include "game/BuildingScripts/RoomLoad.h"
#include "game/BuildingScripts/RoomView.h"
#include "game/Common/IColonyPanels.h"
#include "game/Common/IHatchling.h"
#include "game/Common/IRoomServices.h"
#include "game/Common/Perks.h"
#include "game/Grid/Cell.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Sound/SFXManager.h"
#include "game/Utils/Rand.h"

namespace game {

using Utils::Rand;

namespace {

std::string At(CellIndex c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

bool InSlot(const ManagerReqest* hub, PerkEnum perk) {
  const IUsePerk* perks = ServiceOf(hub, &LevelServices::usePerk);
  return perks && perks->CheckPerkInSlot(perk);
}

void PlaySound(const std::string& name, eng::Vector3 at) {
  if (SFXManager* sfx = SFXManager::Instance().get()) sfx->PlaySound3D(name, {at.x, at.y, -100});
}

}  // namespace

// --- one egg slot ---------------------------------------------------------------------

ManagerReqest* Eggs::Hub() const {
  const QueenRoom* room = queenRoom.get();
  return room ? room->managerReqest.get() : nullptr;
}

bool Eggs::Laid() const {
  const eng::GameObject* go = gameObject();
  return go && go->activeSelf() && antPrefab;
}

AntSubType Eggs::HatchKind() const { return KindOfTemplate(); }

AntSubType Eggs::KindOfTemplate() const {
  const IAntTemplates* t = ServiceOf(Hub(), &LevelServices::antTemplates);
  return t && antPrefab ? t->KindOf(antPrefab.get()) : AntSubType::Default;
}

void Eggs::Start() {
  eng::Vector3 p = transform()->position();
  p.z = p.y;
  transform()->setPosition(p);
  // A slot may already have its look from Lay or Load by the time Start runs, so only a bare one
  // gets a sprite here. Stages 0 and 1 share the set `one`.
  if (Sprite().empty()) {
    if (increaseInt <= 1)
      ShowRandom(one);
    else
      ShowRandom(increaseInt == 2 ? two : three);
  }
}

void Eggs::ShowRandom(const std::vector<std::string>& set) {
  if (!set.empty()) SetSprite(gameObject(), Rand::Random(set));
}

std::string Eggs::Sprite() const { return SpriteNameOf(gameObject()); }

int Eggs::ReturnReload(AntSubType kind) const {
  // The first row of the kind wins. The 0 for a missing kind makes the stage length 0, so such an
  // egg moves on a stage in each Update in which time has passed.
  for (const AntStatNamed& r : reloads)
    if (r.antSubType == kind) return r.value;
  return 0;
}

void Eggs::ReloadTimer() {
  const ManagerReqest* hub = Hub();
  float length = static_cast<float>(ReturnReload(KindOfTemplate()));
  // The factors multiply. A base of 60 becomes 15 with GoldenEggs, 75 with Kindergarten on top and
  // 50 with MotherlyCare as well; the hub's factor then scales that. MotherlyCare needs both its
  // flag and this room's cell in QueenRoomList, so an egg in a room outside that list stays at 75.
  if (InSlot(hub, PerkEnum::GoldenEggs)) length *= 0.25f;
  if (InSlot(hub, PerkEnum::Kindergarten)) length *= 5;
  const CellManager* cm = hub ? hub->cellManager.get() : nullptr;
  const QueenRoom* room = queenRoom.get();
  const Cell* c = room ? room->cell.get() : nullptr;
  if (cm && c && cm->MotherlyCare && ListHas(cm->QueenRoomList, c->NumberInTheMatrix)) length /= 1.5f;
  if (hub) length *= hub->eggsHetchingSpeedKoff;
  reload = timer = length;
}

void Eggs::ReloadEggs() {
  AdvancePerk(PerkEnum::MotherlyCare);
  AdvancePerk(PerkEnum::NewBorn);
  PlaySound("Set Eggs", transform()->position());
  if (dropEggsParticle) eng::Instantiate(dropEggsParticle, transform()->position());
  ShowRandom(one);
  increaseInt = 0;
  ReloadTimer();
}

void Eggs::ReloadEggsStart() {
  AdvancePerk(PerkEnum::MotherlyCare);
  AdvancePerk(PerkEnum::NewBorn);
  if (dropEggsParticle) eng::Instantiate(dropEggsParticle, transform()->position());
  ShowRandom(three);
  increaseInt = 3;
  // Only the timer is set: reload keeps its former value, which is 0 in a new slot. The timer can
  // therefore exceed the stage length, and Load accepts that for stage 3 alone.
  timer = static_cast<float>(Rand::RandomFull(8, 14));
}

void Eggs::CheckSprite() {
  // Stage 0 matches none of these tests and keeps the sprite it has; Start fills in a missing one.
  if (increaseInt == 1) ShowRandom(one);
  if (increaseInt == 2) ShowRandom(two);
  if (increaseInt == 3) ShowRandom(three);
}

void Eggs::Update() {
  if (!antPrefab) return;
  timer -= eng::Time::deltaTime();
  if (timer >= 0) return;
  // The next stage gets the full length and any overshoot is dropped. An egg laid with a reload of
  // 10 spends about 10 seconds in each of the stages 0 to 3 and hatches after about 40.
  timer = reload;
  switch (increaseInt) {
    // Hatch has already put the stage back to 0, so this case returns before the increment below.
    // The default case covers the step from 0 to 1, which needs no new sprite.
    case 3: Hatch(); return;
    case 2: ShowRandom(three); break;
    case 1: ShowRandom(two); break;
    default: break;
  }
  ++increaseInt;
}

void Eggs::Hatch() {
  ManagerReqest* hub = Hub();
  const eng::Vector3 here = transform()->position();
  AdvancePerk(PerkEnum::NewBorn, -1);
  if (hatchingOfEggs) eng::Instantiate(hatchingOfEggs, here);
  // Template and kind are copied out because the slot is emptied before the ant is made, and
  // KindOfTemplate would read Default once antPrefab is cleared. HetchEggs then finds the slot
  // hidden and free for a new egg. When there is nothing to build, the egg is used up all the
  // same: the room has its free slot back, and the error line is the only trace.
  const eng::Ref<eng::GameObject> prefab = antPrefab;
  const AntSubType kind = KindOfTemplate();
  antPrefab.reset();
  increaseInt = 0;
  gameObject()->SetActive(false);
  if (QueenRoom* room = queenRoom.get()) room->HetchEggs();
  const IAntTemplates* templates = ServiceOf(hub, &LevelServices::antTemplates);
  const eng::ObjectTemplate build = templates ? templates->BuildOf(prefab.get()) : eng::ObjectTemplate{};
  if (!build) {
    eng::Log::Error("!Eggs.Hatch the egg at " + At(PositionToCellIndex(here)) + " holds no ant to create");
    return;
  }
  eng::GameObject* ant = eng::Instantiate(build, here);
  // Loaders (the hermit among them) hatched count towards Newbie, scouts
  // towards LuckyCollector; an ant bought in the order queue hatches from
  // no egg and counts for neither.
  if (kind == AntSubType::Loader || kind == AntSubType::Hopper) AdvancePerk(PerkEnum::Newbie);
  if (kind == AntSubType::Seeker || kind == AntSubType::Adventurer || kind == AntSubType::Cartographer)
    AdvancePerk(PerkEnum::LuckyCollector);
  if (IHatchling* start = Link<IHatchling>::On(ant).get()) start->Hatched();
  PlaySound("Hatching", here);
}

// --- the room --------------------------------------------------------------------------

void QueenRoom::AddSlots(const EggTuning& tuning) {
  eggsObj.clear();
  for (int i = 0; i < kSlots; ++i) {
    eng::GameObject* go = CreateSpriteObject("Eggs" + std::to_string(i), transform(), 5);
    auto* slot = go->AddComponent<Eggs>();
    slot->Index = i;
    slot->queenRoom = this;
    slot->reloads = tuning.reloads;
    slot->one = tuning.one;
    slot->two = tuning.two;
    slot->three = tuning.three;
    eggsObj.push_back(slot);
  }
}

void QueenRoom::PlaceSlot(Eggs& slot) const {
  // The two slots lie side by side in the room's cell, at the depth of
  // their row.
  eng::Vector3 p = transform()->position();
  // In a room at x = 3, slot 0 goes to 2.94 and slot 1 to 3.06.
  p.x += slot.Index == 0 ? -0.06f : 0.06f;
  p.z = p.y;
  slot.transform()->setPosition(p);
}

void QueenRoom::SetEggs(int value) {
  if (value < 0) {
    eng::Log::Error("The egg counter goes below zero!");
    value = 0;
  }
  eggs_ = value;
}

bool QueenRoom::Holds(int slot) const {
  // A negative slot turns into a huge unsigned number and fails the size test, so -1 reads as
  // empty instead of indexing before the start.
  const std::size_t i = static_cast<std::size_t>(slot);
  const Eggs* e = i < eggsObj.size() ? eggsObj[i].get() : nullptr;
  return e && e->gameObject()->activeSelf();
}

void QueenRoom::CheckEggsList() {
  ManagerReqest* hub = Hub();
  if (!hub || !Listable()) return;
  const CellIndex at = cell->NumberInTheMatrix;
  // The two lists overlap. With two slots, an empty room is only in ListOfQueenRoom, a room with
  // one egg is in both, and a full one is only in ListOfQueenRoomWhithEggs.
  eggs_ > 0 ? ListAddOnce(hub->ListOfQueenRoomWhithEggs, at) : ListRemove(hub->ListOfQueenRoomWhithEggs, at);
  eggs_ < kSlots ? ListAddOnce(hub->ListOfQueenRoom, at) : ListRemove(hub->ListOfQueenRoom, at);
}

void QueenRoom::CheckList() { CheckEggsList(); }

void QueenRoom::RemoveFromAllList() {
  ManagerReqest* hub = Hub();
  Cell* c = cell.get();
  if (!hub || !c) return;
  for (CellList* list : {&hub->BuildingAll, &hub->ListOfQueenRoom, &hub->ListOfQueenRoomWhithEggs})
    ListRemove(*list, c->NumberInTheMatrix);
}

void QueenRoom::DeconstructionLayoutSetup() {
  Cell* c = cell.get();
  ManagerReqest* hub = Hub();
  if (!c) return;
  // This test stands before the base call, so a refused request never reaches the demolition
  // layout.
  if (hub && c->NumberInTheMatrix == hub->QueenPosIndex) {
    // The queen stands here: her room cannot go from under her.
    c->ShowRefusal(2);
    PlayFlat("Warning Click");
    return;
  }
  Building::DeconstructionLayoutSetup();
  if (active)
    if (IRoomServices* s = RoomServices()) s->CheckQueenActivCount(c->NumberInTheMatrix);
  // A walk planned over this cell stops at once.
  if (CellManager* cm = Grid())
    if (auto* queen = dynamic_cast<IQueenRooms*>(cm->QueenInScane.component())) queen->CheckMoves();
}

void QueenRoom::BuildEvent() {
  Building::BuildEvent();
  InitPiceMatrix();
  ManagerReqest* hub = Hub();
  if (IQueenBubble* bubble = hub ? hub->queenBubble.get() : nullptr)
    bubble->ActivateEmotionEvent(EmotionConditionType::QueenRoomBuilt);
  PlayAt("Queen Room Complete", transform()->position());
  IRoomServices* s = RoomServices();
  Cell* c = cell.get();
  if (s) s->AddStatistic(RoomStatistic::queenRooms, 1);
  if (s && c) s->AddQRRoom(*c);
  if (CellManager* cm = Grid()) cm->CheckSlotShop();
  // This add does not ask Listable, so the new room is offered for eggs even when CheckList below
  // returns early. CheckList is virtual: for a food-and-eggs room it also settles the food lists.
  if (hub && c) ListAddOnce(hub->ListOfQueenRoom, c->NumberInTheMatrix);
  ChecStruct();
  CheckList();
  if (s && c) s->CheckQueenActivCount(c->NumberInTheMatrix);
}

void QueenRoom::LeaveCounts(const Eggs& slot) const {
  // The kind comes from the slot's antPrefab, so callers must use this before they clear it.
  // Attackers and tanks are taken off the stock's warrior count, defenders and bodyguards off the
  // hub's count; other kinds change nothing here.
  const AntSubType kind = slot.HatchKind();
  if (kind == AntSubType::Attacker || kind == AntSubType::Tank) {
    if (CellManager* cm = Grid()) cm->stock->WarriorCount(-1, kind);
  } else if (kind == AntSubType::Defender || kind == AntSubType::Bodyguard) {
    if (ManagerReqest* hub = Hub()) hub->UpdateAntCount(-1, kind);
  }
}

void QueenRoom::DestroyEvent() {
  // The index is copied before the base event runs, so the list removals below work even if the
  // cell link is gone by then. RemoveFromAllList reads the link itself and does nothing without
  // it.
  const CellIndex at = cell ? cell->NumberInTheMatrix : CellIndex{};
  Building::DestroyEvent();
  IRoomServices* s = RoomServices();
  ManagerReqest* hub = Hub();
  if (s) s->AddStatistic(RoomStatistic::queenRoomsDemolished, 1);
  if (IQueenBubble* bubble = hub ? hub->queenBubble.get() : nullptr)
    bubble->ActivateEmotionEvent(EmotionConditionType::QueenRoomDestroyed);
  if (s) s->CheckQueenActivCount(at);
  CellManager* cm = Grid();
  if (cm) {
    // The queen's own group loses the cell; her walks are checked again.
    if (auto* queen = dynamic_cast<IQueenRooms*>(cm->QueenInScane.component())) {
      ListRemove(queen->roomList(), at);
      queen->CheckMoves();
    }
    cm->CheckSlotShop();
  }
  for (eng::Ref<Eggs>& ref : eggsObj)
    if (Eggs* slot = ref.get()) {
      // Laid needs an active slot with a template, so the test and the count change come before
      // both are cleared. The slots are emptied without HetchEggs; eggs_ is set to 0 once after
      // the loop.
      if (slot->Laid()) LeaveCounts(*slot);
      slot->antPrefab.reset();
      slot->gameObject()->SetActive(false);
    }
  eggs_ = 0;
  ChecStruct();
  active = false;
  if (hub) {
    ListRemove(hub->BuildingAll, at);
    ListRemove(hub->ListOfQueenRoom, at);
    ListRemove(hub->ListOfQueenRoomWhithEggs, at);
  }
  RemoveFromAllList();
  eng::Destroy(gameObject());
}

void QueenRoom::Lay(eng::Ref<eng::GameObject> ant, bool atStart) {
  // Food carriers on their way keep their reservations: the food part of the
  // room has nothing to do with the egg.
  for (eng::Ref<Eggs>& ref : eggsObj) {
    Eggs* slot = ref.get();
    // The first hidden slot takes the egg. In a full room no slot matches: nothing is laid, the
    // count stays and the ant passed in is dropped, so a caller should ask ValidDropEggs first.
    if (!slot || slot->gameObject()->activeSelf()) continue;
    slot->gameObject()->SetActive(true);
    PlaceSlot(*slot);
    // The template must be in place before the Reload call, because ReloadTimer looks up the stage
    // length by its kind. Moving `ant` inside the loop is sound, as the break below ends the loop
    // after one egg.
    slot->antPrefab = std::move(ant);
    if (atStart)
      slot->ReloadEggsStart();
    else
      slot->ReloadEggs();
    SetEggs(eggs_ + 1);
    if (ManagerReqest* hub = Hub()) {
      // Links to slots that no longer exist are swept out first. A slot object outlives its egg
      // and Hatch does not unlist it, so a slot used again is usually still in the list and must
      // not be entered twice.
      std::erase_if(hub->sceneEggs, [](const Link<ISceneEgg>& l) { return !l; });
      const Link<ISceneEgg> me = Link<ISceneEgg>::Of(slot);
      if (std::find(hub->sceneEggs.begin(), hub->sceneEggs.end(), me) == hub->sceneEggs.end())
        hub->sceneEggs.push_back(me);
    }
    break;
  }
  CheckList();
}

void QueenRoom::HetchEggs() {
  // Hatch has already hidden the slot and cleared its template, so only the count is left to
  // change. It has to fall before CheckList: going from 2 to 1 is what puts the room back among
  // those with a free slot.
  SetEggs(eggs_ - 1);
  ChecStruct();
  CheckList();
}

int QueenRoom::PlunderEggs(int count) {
  // Asking for 5 from a room with one egg takes 1, and a negative count takes 0. Each outer round
  // empties the lowest slot still active and breaks; hiding that slot makes the next round pass it
  // by.
  const int taken = std::clamp(count, 0, eggs_);
  for (int n = 0; n < taken; ++n)
    for (eng::Ref<Eggs>& ref : eggsObj) {
      Eggs* slot = ref.get();
      if (!slot || !slot->gameObject()->activeSelf()) continue;
      if (slot->hatchingOfEggs) eng::Instantiate(slot->hatchingOfEggs, transform()->position());
      LeaveCounts(*slot);
      slot->antPrefab.reset();
      slot->gameObject()->SetActive(false);
      SetEggs(eggs_ - 1);
      break;
    }
  ChecStruct();
  CheckList();
  return taken;
}

void QueenRoom::UpdateQueenRoomFloor() {
  Cell* c = cell.get();
  if (c && !floorSprites.empty()) {
    // The cell's random number is cut to the sprites at hand: with 3 sprites, 7 selects the last
    // one, index 2.
    const int i = std::clamp(c->SpriteRandom(), 0, static_cast<int>(floorSprites.size()) - 1);
    Show(c->floor, floorSprites[static_cast<std::size_t>(i)]);
  }
}

// --- saving ------------------------------------------------------------------------------

DB::QueenRoomDB QueenRoom::Record() const {
  DB::QueenRoomDB r;
  r.eggs = eggs_;
  r.active = active;
  r.quantityBusy = quantityBusy;
  r.quantity = quantity;
  r.FoodActivButton = false;
  if (bunches.size() >= 2) {
    r.tupeEatBunch1 = bunches[0].typeEatBunch;
    r.tupeEatBunch2 = bunches[1].typeEatBunch;
  }
  const IAntTemplates* templates = ServiceOf(managerReqest.get(), &LevelServices::antTemplates);
  for (int i = 0; i < kSlots; ++i) {
    const Eggs* slot = eggsObj.size() > static_cast<std::size_t>(i) ? eggsObj[static_cast<std::size_t>(i)].get() : nullptr;
    if (!slot || !Holds(i)) continue;
    r.eggsBool[static_cast<std::size_t>(i)] = true;
    DB::EggsDB& e = r.eggsDB[static_cast<std::size_t>(i)];
    e.timer = slot->timer;
    e.reload = slot->reload;
    e.increaseInt = slot->increaseInt;
    // The ant is stored as its kind, and Load turns that back into a template with FindAntIfType.
    // Slots holding no egg keep the record's default entry.
    e.Ant = templates && slot->antPrefab ? templates->KindOf(slot->antPrefab.get()) : AntSubType::Default;
    e.Index = slot->Index;
  }
  return r;
}

std::string QueenRoom::Save() { return eng::json::Write(Record()); }

void QueenRoom::CheckFood(const DB::QueenRoomDB& r) const {
  if (r.quantity != 0 || r.quantityBusy != 0)
    FailRoomLoad(Name(), cell.get(), "a queen room without a food store holds no food");
}

void QueenRoom::LoadFood(const DB::QueenRoomDB&) {}

void QueenRoom::Load(const std::string& file) {
  DB::QueenRoomDB r;
  ReadRoomRecord(Name(), cell.get(), file, r);
  // The checks from here to CheckFood only read. A new check belongs among them, because from
  // GenerateHash on the room is being changed. The saved `eggs` is merely range-checked; the count
  // in use comes from the slots restored below.
  if (r.eggsDB.size() != kSlots || r.eggsBool.size() != kSlots)
    FailRoomLoad(Name(), cell.get(), "eggsDB and eggsBool must hold one entry per egg slot, two");
  if (r.eggs < 0 || r.eggs > kSlots)
    FailRoomLoad(Name(), cell.get(), "eggs " + std::to_string(r.eggs) + " lies outside 0.." + std::to_string(kSlots));
  for (int i = 0; i < kSlots; ++i) {
    const DB::EggsDB& e = r.eggsDB[static_cast<std::size_t>(i)];
    if (!r.eggsBool[static_cast<std::size_t>(i)]) continue;
    if (e.increaseInt < 0 || e.increaseInt >= Eggs::kStages)
      FailRoomLoad(Name(), cell.get(), "eggsDB[" + std::to_string(i) + "].increaseInt " +
                                           std::to_string(e.increaseInt) + " is no egg stage");
    // The comparisons are negated so that a NaN length fails too, as does a NaN timer before stage
    // 3. A timer of 11 with a reload of 0 passes at stage 3, where ReloadEggsStart can produce it;
    // 11 with a reload of 10 at stage 1 is refused.
    if (!(e.reload >= 0) || !(e.timer <= e.reload || e.increaseInt == 3))
      FailRoomLoad(Name(), cell.get(), "eggsDB[" + std::to_string(i) + "] has a stage length below 0 or a timer past it");
  }
  CheckFood(r);

  if (Cell* c = cell.get()) GenerateHash(c->NumberInTheMatrix.x, c->NumberInTheMatrix.y);
  LoadFood(r);
  active = r.active;
  quantity = r.quantity;
  quantityBusy = r.quantityBusy;
  quantityBusyToTake = 0;
  if (Cell* c = cell.get()) buildingHealse = c->buildingHealse;
  IAntTemplates* templates = ServiceOf(managerReqest.get(), &LevelServices::antTemplates);
  int loaded = 0;
  for (int i = 0; i < kSlots; ++i) {
    Eggs* slot = static_cast<std::size_t>(i) < eggsObj.size() ? eggsObj[static_cast<std::size_t>(i)].get() : nullptr;
    if (!slot) continue;
    // Each slot is emptied before its record is looked at, so loading over a room in use leaves no
    // old egg behind, and a skipped entry stays hidden.
    slot->antPrefab.reset();
    slot->gameObject()->SetActive(false);
    if (!r.eggsBool[static_cast<std::size_t>(i)]) continue;
    const DB::EggsDB& e = r.eggsDB[static_cast<std::size_t>(i)];
    eng::Ref<eng::GameObject> prefab = templates ? templates->FindAntIfType(e.Ant) : eng::Ref<eng::GameObject>{};
    if (!prefab) {
      eng::Log::Error(RoomLoadError(Name(), cell.get(), "eggsDB[" + std::to_string(i) + "] holds kind " +
                                                             std::to_string(static_cast<int>(e.Ant)) +
                                                             ", which has no template: the slot stays empty"));
      continue;
    }
    slot->gameObject()->SetActive(true);
    PlaceSlot(*slot);
    slot->antPrefab = prefab;
    // The values are written directly instead of through ReloadEggs, which would restart the egg
    // at stage 0, play the laying sound and advance the perks again.
    slot->timer = e.timer;
    slot->reload = e.reload;
    slot->increaseInt = e.increaseInt;
    slot->Index = e.Index;
    slot->CheckSprite();
    if (ManagerReqest* hub = managerReqest.get()) {
      std::erase_if(hub->sceneEggs, [](const Link<ISceneEgg>& l) { return !l; });
      hub->sceneEggs.push_back(Link<ISceneEgg>::Of(slot));
    }
    ++loaded;
  }
  // Only restored eggs count: two saved eggs of which one has no template give 1. The count must
  // be set before CheckList, which chooses the room's lists by it.
  SetEggs(loaded);
  ChecStruct();
  CheckList();
  CheckAfterLoad();
  UpdateQueenRoomFloor();
  PilesAfterLoad();
}

void QueenRoomEggs::CheckAfterLoad() {
  Building::CheckAfterLoad();
  if (Cell* c = cell.get()) {
    // The cell gets two links to the same room, one by its exact kind and one shared by both kinds
    // of queen room.
    c->queenRoomEggs = this;
    c->queenRoom = this;
  }
}

// --- the food-and-eggs room ----------------------------------------------------------------

void QueenRoomFoodEggs::CheckList() {
  ManagerReqest* hub = Hub();
  if (!hub || !Listable()) return;
  const CellIndex at = cell->NumberInTheMatrix;
  // Promised food counts as gone and promised deliveries as arrived. With 10 per bunch and 2
  // bunches, 15 stored and 5 on the way make 20, which is not below 20, so the room leaves
  // ListOfWarehouses. With all 15 promised to carriers it leaves ListOfWarehousesFull as well.
  // FoodReservation calls this after changing a counter.
  quantity - quantityBusyToTake > 0 ? ListAddOnce(hub->ListOfWarehousesFull, at)
                                    : ListRemove(hub->ListOfWarehousesFull, at);
  quantity + quantityBusy < quantityInBunch * maxBunch ? ListAddOnce(hub->ListOfWarehouses, at)
                                                       : ListRemove(hub->ListOfWarehouses, at);
  CheckEggsList();
}

void QueenRoomFoodEggs::RemoveFromAllList() {
  QueenRoom::RemoveFromAllList();
  ManagerReqest* hub = Hub();
  Cell* c = cell.get();
  if (!hub || !c) return;
  ListRemove(hub->ListOfWarehouses, c->NumberInTheMatrix);
  ListRemove(hub->ListOfWarehousesFull, c->NumberInTheMatrix);
}

void QueenRoomFoodEggs::CheckAfterLoad() {
  Building::CheckAfterLoad();
  if (Cell* c = cell.get()) {
    // FoodRoomOf reaches the room through this link, so without it no food in this cell could be
    // reserved.
    c->queenRoomFoodEggs = this;
    c->queenRoom = this;
  }
}

void QueenRoomFoodEggs::BuildEvent() {
  QueenRoom::BuildEvent();
  // The food limit is checked after the base event, when the room has been set up and listed.
  if (IRoomServices* s = RoomServices()) s->CheckMaxFood();
}

void QueenRoomFoodEggs::DestroyEvent() {
  IRoomServices* s = RoomServices();
  const CellIndex at = cell ? cell->NumberInTheMatrix : CellIndex{};
  // The statistic and the stock need the amount that was stored, so both are served before
  // quantity is cleared.
  if (s) s->AddStatistic(RoomStatistic::foodLost, quantity);
  if (CellManager* cm = Grid(); cm && quantity > 0) cm->stock->PlunderFood(quantity);
  quantity = 0;
  quantityBusy = 0;
  quantityBusyToTake = 0;
  // The hub is fetched, like the services and the index above, before the base event, because that
  // ends by destroying the room's game object. The food lists are then cleared by the saved index.
  ManagerReqest* hub = Hub();
  QueenRoom::DestroyEvent();
  if (hub) {
    ListRemove(hub->ListOfWarehouses, at);
    ListRemove(hub->ListOfWarehousesFull, at);
  }
  if (s) s->CheckMaxFood();
}

void QueenRoomFoodEggs::CheckFood(const DB::QueenRoomDB& r) const {
  const std::vector<int32_t>* piles[2] = {&r.tupeEatBunch1, &r.tupeEatBunch2};
  std::vector<Bunch> loaded;
  for (int i = 0; i < 2; ++i) {
    // This test must precede the copy, which does not check whether its target is long enough. A
    // shorter pile is fine: the remaining kinds keep what NewBunch gave them. The copies go into
    // local bunches, so a refusal leaves the room's own untouched.
    if (static_cast<int>(piles[i]->size()) > FoodKinds())
      FailRoomLoad(Name(), cell.get(),
                   "tupeEatBunch" + std::to_string(i + 1) + " holds " + std::to_string(piles[i]->size()) +
                       " food kinds, the level has " + std::to_string(FoodKinds()));
    Bunch b = NewBunch();
    std::copy(piles[i]->begin(), piles[i]->end(), b.typeEatBunch.begin());
    loaded.push_back(std::move(b));
  }
  if (r.quantityBusy < 0 || r.quantity < 0 || r.quantity > maxFood)
    FailRoomLoad(Name(), cell.get(), "quantity " + std::to_string(r.quantity) + " lies outside 0.." +
                                         std::to_string(maxFood) + " or quantityBusy is negative");
  if (!BunchesHold(loaded, r.quantity, quantityInBunch))
    FailRoomLoad(Name(), cell.get(),
                 "the bunches do not hold the " + std::to_string(r.quantity) + " stored pieces in order");
}

void QueenRoomFoodEggs::LoadFood(const DB::QueenRoomDB& r) {
  bunches.clear();
  // Relies on CheckFood having accepted the pile lengths, since they are not tested again. It
  // leaves exactly two bunches, which is what Record needs to write both piles.
  for (const std::vector<int32_t>* pile : {&r.tupeEatBunch1, &r.tupeEatBunch2}) {
    Bunch b = NewBunch();
    std::copy(pile->begin(), pile->end(), b.typeEatBunch.begin());
    bunches.push_back(std::move(b));
  }
}

void QueenRoomFoodEggs::PilesAfterLoad() {
  // Its own pile rule after a load: pile 1 shows above one bunch and is big
  // above one and a half, pile 0 shows with any food and is big above half
  // a bunch.
  const float q = static_cast<float>(quantity), n = static_cast<float>(quantityInBunch);
  // Everything is hidden first, so piles from before the load do not linger. With 10 per bunch, 16
  // pieces show both piles big (16 > 15 and 16 > 5), 12 show pile 1 small and pile 0 big, and 4
  // show only a small pile 0. Exactly 10 leaves pile 1 hidden.
  for (std::size_t i = 0; i < bunch.size(); ++i) HideObject(bunch[i].get());
  if (quantity > quantityInBunch) {
    if (bunch.size() > 1 && bunch[1]) bunch[1].get()->SetActive(true);
    CheckBunch(1, q > 1.5f * n);
  }
  if (quantity > 0) {
    if (!bunch.empty() && bunch[0]) bunch[0].get()->SetActive(true);
    CheckBunch(0, q > 0.5f * n);
  }
}

}  // namespace game
