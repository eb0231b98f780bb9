/*
 * Supplies simple working versions of the services ants rely on, from fighting, stats and perks to
 * counters, templates and egg laying. Most of them bind themselves as their interface's instance
 * in Awake and let go in OnDestroy, so users fetch that instance and test it for null. Buying
 * start builders lays eggs in the queen rooms; each egg counts down, hatches a builder, adds it to
 * the ant count and destroys itself. AddAntsToLevel creates the level's services on one object and
 * hands the queue to the hub and the cell manager.
 */
#include "game/StandIns/AntStandIns.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/services/Log.h"
#include "game/AntScripts/AntTuning.h"
#include "game/AntScripts/BuilderBase.h"
#include "game/AntScripts/BuilderTemplate.h"
#include "game/Common/RecordRead.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Utils/Rand.h"

namespace game {

namespace {

// Binds a stand-in as the instance of its interface while it lives.
template <class I, class T>
void Bind(T* self) {
  // The first one to wake keeps the place; a later one leaves it alone.
  if (!I::instance) I::instance = self;
}
template <class I, class T>
void Unbind(T* self) {
  if (I::instance.component() == self) I::instance = nullptr;
}

std::size_t KindSlot(AntSubType kind) {
  const int v = static_cast<int>(kind);
  // Kinds outside 0 to 13 share slot 0, so -1 and 14 are both counted there instead of becoming a
  // bad index.
  return v >= 0 && v < 14 ? static_cast<std::size_t>(v) : 0;
}

}  // namespace

// --- fighting ------------------------------------------------------------------------------

void AntFightingStandIn::EnableOtherScripts(bool enable) {
  for (eng::Behaviour* b : gameObject()->GetComponents<eng::Behaviour>())
    if (b != this) b->setEnabled(enable);
  // Switching the scripts off with no health left also ends the ant; if it is dying already, Die
  // returns at once.
  if (!enable && state.health <= 0) Die();
}

void AntFightingStandIn::Damage(int amount) {
  if (dying_) return;
  // Health is not held at 0: a hit of 8 on 5 health leaves -3, which is why the tests ask for 0 or
  // less.
  state.health -= amount;
  if (state.health <= 0) Die();
}

void AntFightingStandIn::Die() {
  if (dying_) return;
  // Set before the owner is told, so that damage dealt from inside Death cannot start a second
  // death.
  dying_ = true;
  if (IDeath* owner = Link<IDeath>::On(gameObject()).get()) owner->Death();
  eng::Destroy(gameObject());
}

void AntFightingStandIn::Load(const std::string& text) {
  // Read into a local record first, so a failed read leaves the current state untouched.
  Record r;
  std::string err;
  if (!DataBank::ReadRecord(text, r, &err)) {
    eng::Log::Error("!Ant fighting load: the record does not read: " + err);
    return;
  }
  state = r;
}

// --- stats and perks -------------------------------------------------------------------------

void AntStatsStandIn::Awake() { Bind<IAntStats>(this); }
void AntStatsStandIn::OnDestroy() { Unbind<IAntStats>(this); }

// Card values are set first and perks then change them, so the order matters. Each call starts
// from the card again, which keeps perks from piling up when a builder is set up twice.
void AntStatsStandIn::AddPerkBuilder(BuilderBase& b) {
  const BuilderCardStats& s = AntsTuning::Current().builderStats;
  IAntFighting* f = b.fighting.get();
  if (f) {
    f->SetHealth(s.Health);
    f->SetMaxHealth(s.Health);
    f->SetCasualDamage(s.Damage);
    f->SetAbilitieChance(s.CritChance);
  }
  // Card speed and vision are in tenths: a speed of 25 becomes 2.5.
  float speed = static_cast<float>(s.Speed) / 10.0f;
  // Only a circle has a radius to set; a missing trigger or one of another shape makes the cast
  // null and is passed over.
  if (auto* sight = dynamic_cast<eng::CircleCollider2D*>(b.overviewTrigger.get()))
    sight->radius = static_cast<float>(s.Vision) / 10.0f;
  b.maxWalk = s.Distance;
  b.foodDamage = s.Strength;
  const IAntPerks* perks = IAntPerks::instance.get();
  // Without a perk service every perk counts as absent and the plain card values stand.
  auto inSlot = [perks](PerkEnum p) { return perks && perks->CheckPerkInSlot(p); };
  if (inSlot(PerkEnum::CarryingCapacity)) {
    b.foodDamage += 1;
    // The bigger load costs speed: 3.2 drops to 2 while foodDamage rises by one.
    speed /= 1.6f;
  }
  // Lifts the chance to at least 10 and never lowers it: 4 becomes 10, 15 stays 15.
  if (f && inSlot(PerkEnum::DecisiveBlow)) f->SetAbilitieChance(std::max(f->AbilitieChance(), 10));
  b.perkBuilders = inSlot(PerkEnum::Builders);
  b.setSpeedMovement(speed);
  // Read back after SetHealth, so it matches what the fighting script holds; without one the
  // card's health is used.
  b.fullHpValue = f ? f->Health() : s.Health;
}

void AntPerksStandIn::Awake() { Bind<IAntPerks>(this); }
void AntPerksStandIn::OnDestroy() { Unbind<IAntPerks>(this); }

int AntPerksStandIn::Threshold(PerkEnum perk) {
  switch (perk) {
    case PerkEnum::ThickCarapace: return 3;
    case PerkEnum::Kindergarten: return 2;
    case PerkEnum::GoldenEggs: return 9;
    case PerkEnum::Builders: return 50;
    // A perk with no case of its own opens at 100.
    default: return 100;
  }
}

void AntPerksStandIn::AddValue(PerkEnum perk, int value) {
  if (tutorial) return;
  // The value replaces the old progress and is not added to it. An opened perk stays open when the
  // value falls: GoldenEggs opens at 9, and a later 5 lowers only its progress.
  progress[Slot(perk)] = value;
  if (value >= Threshold(perk)) opened[Slot(perk)] = true;
}

// --- counters, statistics, end screens, numbers --------------------------------------------------

void AntCountersStandIn::Awake() { Bind<IAntCounters>(this); }
void AntCountersStandIn::OnDestroy() { Unbind<IAntCounters>(this); }

void AntCountersStandIn::UpdateAntCount(AntSubType kind, int delta) {
  int& n = counts[KindSlot(kind)];
  const int before = n;
  n = std::max(0, n + delta);
  // The total moves by what the slot really changed: 2 ants and a delta of -5 leave 0 in the slot
  // and take 2 off the total, not 5.
  total = std::max(0, total + (n - before));
  const ManagerReqest* hub = ManagerReqest::instance.get();
  if (CellManager* cm = hub ? hub->cellManager.get() : nullptr) {
    // Both figures get the total over all kinds, not the count of the kind that changed.
    cm->stock->SetLastPointKoffWorker(total);
    cm->stock->SetLastPointKoffLoader(total);
  }
}

int AntCountersStandIn::ReturnAntCountIfSubType(AntSubType kind) const { return counts[KindSlot(kind)]; }

void AntStatisticsStandIn::Awake() { Bind<IAntStatistics>(this); }
void AntStatisticsStandIn::OnDestroy() { Unbind<IAntStatistics>(this); }

void AntStatisticsStandIn::AntCreated(AntSubType kind) {
  // Creations and deaths are only ever added up here, so neither tally alone tells how many ants
  // are left.
  ++antCreated[KindSlot(kind)];
  ++totalAntCreated;
}

void AntStatisticsStandIn::AntDeath(AntSubType kind) {
  ++antDeath[KindSlot(kind)];
  ++totalAntKilled;
}

void GameDataStandIn::Awake() { Bind<IGameData>(this); }
void GameDataStandIn::OnDestroy() { Unbind<IGameData>(this); }

void GameDataStandIn::Defeat(bool deathQueen) {
  // The loss is only noted and logged; nothing here stops the level.
  ++defeats;
  lastDeathQueen = deathQueen;
  eng::Log::Info(deathQueen ? "Level lost: the queen died" : "Level lost: no builder is left");
}

void FloatingNumbersStandIn::Awake() { Bind<IFloatingNumbers>(this); }
void FloatingNumbersStandIn::OnDestroy() { Unbind<IFloatingNumbers>(this); }

void FloatingNumbersStandIn::AddNumber(eng::Vector3 position, int value, UIType kind, IconType icon,
                                       bool isPositive) {
  // Once the list has reached its limit, the oldest number makes room for the new one.
  if (shown.size() >= keep) shown.erase(shown.begin());
  shown.push_back({position, value, kind, icon, isPositive});
}

void FloatingNumbersStandIn::AddNumber(eng::Vector3 position, int value, UIType kind, bool isPositive) {
  AddNumber(position, value, kind, IconType::Default, isPositive);
}

// --- templates and eggs ----------------------------------------------------------------------------

void AntTemplatesStandIn::Awake() { Bind<IAntTemplates>(this); }
void AntTemplatesStandIn::OnDestroy() { Unbind<IAntTemplates>(this); }

eng::Ref<eng::GameObject> AntTemplatesStandIn::FindAntIfType(AntSubType kind) {
  // Only builders have a template here; other kinds get an empty reference.
  if (kind != AntSubType::Builder) return {};
  // The holder is made at the first request and reused after that, so repeated calls return the
  // same object.
  for (const auto& h : holders_)
    if (h && KindOf(h.get()) == kind) return h;
  eng::GameObject* go = eng::GameObject::Create("BuilderTemplate", transform());
  auto* holder = go->AddComponent<AntTemplateHolder>();
  holder->kind = kind;
  holder->build = BuilderTemplate();
  holders_.push_back(go);
  return go;
}

AntSubType AntTemplatesStandIn::KindOf(const eng::GameObject* antTemplate) const {
  const auto* h = antTemplate ? antTemplate->GetComponent<AntTemplateHolder>() : nullptr;
  // Null and objects without a holder both count as the Default kind.
  return h ? h->kind : AntSubType::Default;
}

eng::ObjectTemplate AntTemplatesStandIn::BuildOf(const eng::GameObject* antTemplate) {
  const auto* h = antTemplate ? antTemplate->GetComponent<AntTemplateHolder>() : nullptr;
  return h ? h->build : eng::ObjectTemplate{};
}

void StartEggStandIn::Update() {
  timer -= eng::Time::deltaTime();
  // The egg waits through a timer of exactly 0 and hatches in the first frame that goes below it.
  if (timer >= 0) return;
  Hatch();
  eng::Destroy(gameObject());
}

BuilderBase* StartEggStandIn::Hatch() {
  // Switched off at once, so that Update cannot hatch the same egg again while it still exists.
  setEnabled(false);
  // Other kinds hatch into nothing and are not counted, though Update still removes their egg.
  if (kind != AntSubType::Builder) return nullptr;
  eng::GameObject* go = eng::Instantiate(BuilderTemplate(), transform()->position());
  auto* b = go->GetComponent<BuilderBase>();
  // The hatched builder stands in its room: that cell twice is its route.
  b->addNoise(std::vector<CellIndex>{cell, cell});
  b->state = AntBranch::expectation;
  b->AnimatonMove(false);
  b->InitOnStart();
  // The builder is counted when it hatches, so a waiting egg is not yet part of the ant count.
  if (IAntCounters* counters = IAntCounters::instance.get()) counters->UpdateAntCount(kind, 1);
  b->setDunge(true);
  return b;
}

void OrderQueueWithEggsStandIn::Awake() { Bind<IEggQueueView>(this); }
void OrderQueueWithEggsStandIn::OnDestroy() { Unbind<IEggQueueView>(this); }

StartEggStandIn* OrderQueueWithEggsStandIn::LayStartEgg(AntSubType kind) {
  const ManagerReqest* hub = ManagerReqest::instance.get();
  const CellManager* cm = hub ? hub->cellManager.get() : nullptr;
  if (!hub || !cm) return nullptr;
  // One list serves the whole search, because a call lays at most one egg.
  const auto eggsNow = eng::FindObjectsOfType<StartEggStandIn>();
  for (CellIndex c : hub->ListOfQueenRoom) {
    const Cell* cell = cm->grid.CellAt(c);
    if (!cell) continue;
    const auto here = std::count_if(eggsNow.begin(), eggsNow.end(), [c](const StartEggStandIn* e) { return e->cell == c; });
    // Rooms are filled in list order, each up to eggsPerRoom before the next is tried. The places
    // are counted from the eggs that exist, so a hatched egg frees its place without further
    // bookkeeping.
    if (here >= eggsPerRoom) continue;
    const StartEggTuning& t = AntsTuning::Current().startEggs;
    eng::Vector3 at = cell->transform()->position();
    // An empty room gets its egg left of the middle, a room with an egg gets the next one to the
    // right: around x = 1 that is 0.94 and 1.06.
    at.x += here == 0 ? -0.06f : 0.06f;
    at.z = at.y;
    eng::GameObject* go = eng::GameObject::Create("StartEgg");
    go->transform()->setPosition(at);
    auto* picture = go->AddComponent<eng::SpriteRenderer>();
    picture->setSprite(t.sprite);
    picture->sortingOrder = 5;
    auto* egg = go->AddComponent<StartEggStandIn>();
    egg->kind = kind;
    egg->cell = c;
    // A random time between the two limits, so eggs laid together need not hatch together.
    egg->timer = static_cast<float>(Utils::Rand::RandomFull(t.hatchSecondsMin, t.hatchSecondsMax));
    return egg;
  }
  return nullptr;
}

void OrderQueueWithEggsStandIn::BuyAntStart(int count, AntSubType kind) {
  ShopQueueStandIn::BuyAntStart(count, kind);
  // Only builders can hatch before the queen and the other castes exist.
  if (kind != AntSubType::Builder) return;
  // A failed egg does not end the loop: three orders with two free places lay two eggs and log one
  // warning.
  for (int i = 0; i < count; ++i)
    if (!LayStartEgg(kind)) eng::Log::Warning("Start egg not laid: no queen room has a free place");
}

void OrderQueueWithEggsStandIn::buyAntDunge(AntSubType kind) {
  ShopQueueStandIn::buyAntDunge(kind);
  const ManagerReqest* hub = ManagerReqest::instance.get();
  const CellManager* cm = hub ? hub->cellManager.get() : nullptr;
  // The empty test has to come before the random pick, which needs at least one room to choose
  // from.
  if (kind != AntSubType::Builder || !cm || cm->QueenRoomList.empty()) return;
  const CellIndex c = Utils::Rand::Random(cm->QueenRoomList);
  const Cell* cell = cm->grid.CellAt(c);
  if (!cell) return;
  // No egg is laid here: the builder stands in the chosen queen room at once and is counted in the
  // same call.
  eng::GameObject* go = eng::Instantiate(BuilderTemplate(), cell->transform()->position());
  auto* b = go->GetComponent<BuilderBase>();
  b->setDunge(true);
  b->addNoise(std::vector<CellIndex>{c, c});
  b->PosInThisTime = c;
  b->InitOnStart();
  b->state = AntBranch::expectation;
  if (IAntCounters* counters = IAntCounters::instance.get()) counters->UpdateAntCount(kind, 1);
}

// --- worker priorities -------------------------------------------------------------------------------

void WorkerPrioretyStandIn::ApplyTuning() {
  CellManager* cm = cellManager.get();
  // A call from Awake may come before the manager is linked and then changes nothing.
  if (!cm) return;
  const WorkerPriorityWeights& w = AntsTuning::Current().workerPriorities;
  cm->coffUpdate = w.update;
  cm->coffFill = w.fill;
  cm->coffRemove = w.remove;
  cm->coffBuild = w.build;
  cm->coffDig = w.dig;
  cm->coffAntsProduction = w.antsProduction;
}

void WorkerPrioretyStandIn::Awake() { ApplyTuning(); }

// The egg queue is left out; AddAntsToLevel adds it, since it has to pass it on.
void AddAntStandIns(eng::GameObject& go) {
  go.AddComponent<AntStatsStandIn>();
  go.AddComponent<AntPerksStandIn>();
  go.AddComponent<AntCountersStandIn>();
  go.AddComponent<AntStatisticsStandIn>();
  go.AddComponent<GameDataStandIn>();
  go.AddComponent<FloatingNumbersStandIn>();
  go.AddComponent<AntTemplatesStandIn>();
  go.AddComponent<WorkerPrioretyStandIn>();
}

}  // namespace game

namespace game {

OrderQueueWithEggsStandIn* AddAntsToLevel(ManagerReqest& hub, CellManager& cm) {
  eng::GameObject* go = eng::GameObject::Create("AntServices");
  AddAntStandIns(*go);
  if (auto* weights = go->GetComponent<WorkerPrioretyStandIn>()) {
    weights->cellManager = &cm;
    // Repeated now that the cell manager is linked, as the weights could not be written to it
    // before.
    weights->ApplyTuning();
  }
  auto* queue = go->AddComponent<OrderQueueWithEggsStandIn>();
  // The hub and the cell manager must share one queue, so that orders from either side end up in
  // the same place.
  hub.shopManager = queue;
  cm.shopManager = queue;
  return queue;
}

}  // namespace game
