#include "standins/AntStandIns.h"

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

std::size_t KindSlot(AntSubType kind) {
  const int v = static_cast<int>(kind);
  return v >= 0 && v < 14 ? static_cast<std::size_t>(v) : 0;
}

}  // namespace

// --- fighting ------------------------------------------------------------------------------

void AntFightingStandIn::EnableOtherScripts(bool enable) {
  for (eng::Behaviour* b : gameObject()->GetComponents<eng::Behaviour>())
    if (b != this) b->setEnabled(enable);
  if (!enable && state.health <= 0) Die();
}

void AntFightingStandIn::Damage(int amount) {
  if (dying_) return;
  state.health -= amount;
  if (state.health <= 0) Die();
}

void AntFightingStandIn::Die() {
  if (dying_) return;
  dying_ = true;
  if (IDeath* owner = Link<IDeath>::On(gameObject()).get()) owner->Death();
  eng::Destroy(gameObject());
}

void AntFightingStandIn::Load(const std::string& text) {
  Record r;
  std::string err;
  if (!DataBank::ReadRecord(text, r, &err)) {
    eng::Log::Error("!Ant fighting load: the record does not read: " + err);
    return;
  }
  state = r;
}

// --- stats and perks -------------------------------------------------------------------------

BuilderStats AntStatsStandIn::PerkBuilder() const {
  const BuilderCardStats& s = AntsTuning::Current().builderStats;
  BuilderStats b;
  b.health = s.Health;
  b.damage = s.Damage;
  b.critChance = s.CritChance;
  b.speed = static_cast<float>(s.Speed) / 10.0f;
  b.vision = static_cast<float>(s.Vision) / 10.0f;
  b.distance = s.Distance;
  b.strength = s.Strength;
  const IUsePerk* perks = ServiceOf(hub.get(), &LevelServices::usePerk);
  auto inSlot = [perks](PerkEnum p) { return perks && perks->CheckPerkInSlot(p); };
  if (inSlot(PerkEnum::CarryingCapacity)) {
    b.strength += 1;
    b.speed /= 1.6f;
  }
  if (inSlot(PerkEnum::DecisiveBlow)) b.critChance = std::max(b.critChance, 10);
  b.perkBuilders = inSlot(PerkEnum::Builders);
  return b;
}

// --- counters, statistics, end screens, numbers --------------------------------------------------

void AntCountersStandIn::UpdateAntCount(AntSubType kind, int delta) {
  int& n = counts[KindSlot(kind)];
  const int before = n;
  n = std::max(0, n + delta);
  total = std::max(0, total + (n - before));
  const ManagerReqest* h = hub.get();
  if (CellManager* cm = h ? h->cellManager.get() : nullptr) {
    cm->stock->SetLastPointKoffWorker(total);
    cm->stock->SetLastPointKoffLoader(total);
  }
}

int AntCountersStandIn::ReturnAntCountIfSubType(AntSubType kind) const { return counts[KindSlot(kind)]; }

void AntStatisticsStandIn::AntCreated(AntSubType kind) {
  ++antCreated[KindSlot(kind)];
  ++totalAntCreated;
}

void AntStatisticsStandIn::AntDeath(AntSubType kind) {
  ++antDeath[KindSlot(kind)];
  ++totalAntKilled;
}

void GameDataStandIn::Defeat(bool deathQueen) {
  ++defeats;
  lastDeathQueen = deathQueen;
  eng::Log::Info(deathQueen ? "Level lost: the queen died" : "Level lost: no builder is left");
}

void FloatingNumbersStandIn::AddNumber(eng::Vector3 position, int value, UIType kind, IconType icon,
                                       bool isPositive) {
  if (shown.size() >= keep) shown.erase(shown.begin());
  shown.push_back({position, value, kind, icon, isPositive});
}

void FloatingNumbersStandIn::AddNumber(eng::Vector3 position, int value, UIType kind, bool isPositive) {
  AddNumber(position, value, kind, IconType::Default, isPositive);
}

// --- templates and eggs ----------------------------------------------------------------------------

eng::Ref<eng::GameObject> AntTemplatesStandIn::FindAntIfType(AntSubType kind) {
  if (kind != AntSubType::Builder) return {};
  for (const auto& h : holders_)
    if (h && KindOf(h.get()) == kind) return h;
  eng::GameObject* go = eng::GameObject::Create("BuilderTemplate", transform());
  auto* holder = go->AddComponent<AntTemplateHolder>();
  holder->kind = kind;
  holder->build = BuilderWithFightingStandIn();
  holders_.push_back(go);
  return go;
}

AntSubType AntTemplatesStandIn::KindOf(const eng::GameObject* antTemplate) const {
  const auto* h = antTemplate ? antTemplate->GetComponent<AntTemplateHolder>() : nullptr;
  return h ? h->kind : AntSubType::Default;
}

eng::ObjectTemplate AntTemplatesStandIn::BuildOf(const eng::GameObject* antTemplate) {
  const auto* h = antTemplate ? antTemplate->GetComponent<AntTemplateHolder>() : nullptr;
  return h ? h->build : eng::ObjectTemplate{};
}

void StartEggStandIn::Update() {
  timer -= eng::Time::deltaTime();
  if (timer >= 0) return;
  Hatch();
  eng::Destroy(gameObject());
}

BuilderBase* StartEggStandIn::Hatch() {
  setEnabled(false);
  if (kind != AntSubType::Builder) return nullptr;
  eng::GameObject* go = eng::Instantiate(BuilderWithFightingStandIn(), transform()->position());
  auto* b = go->GetComponent<BuilderBase>();
  b->managerReqest = hub;
  // The hatched builder stands in its room: that cell twice is its route.
  b->addNoise(std::vector<CellIndex>{cell, cell});
  b->state = AntBranch::expectation;
  b->AnimatonMove(false);
  b->InitOnStart();
  if (IAntCounters* counters = ServiceOf(hub.get(), &LevelServices::antCounters)) counters->UpdateAntCount(kind, 1);
  b->setDunge(true);
  return b;
}

int StartEggsAt(const ManagerReqest& h, CellIndex c) {
  int n = 0;
  for (const Link<ISceneEgg>& link : h.sceneEggs) {
    const auto* e = dynamic_cast<const StartEggStandIn*>(link.component());
    const eng::GameObject* go = e ? e->gameObject() : nullptr;
    if (go && go->activeInHierarchy() && !go->destroyRequested() && e->cell == c) ++n;
  }
  return n;
}

StartEggStandIn* LayStartEggAt(ManagerReqest& h, CellIndex c, AntSubType kind, int places) {
  const CellManager* cm = h.cellManager.get();
  const Cell* cell = cm ? cm->grid.CellAt(c) : nullptr;
  if (!cell) return nullptr;
  const int here = StartEggsAt(h, c);
  if (here >= places) return nullptr;
  const StartEggTuning& t = AntsTuning::Current().startEggs;
  eng::Vector3 at = cell->transform()->position();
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
  egg->hub = &h;
  std::erase_if(h.sceneEggs, [](const Link<ISceneEgg>& l) { return !l; });
  h.sceneEggs.push_back(egg);
  egg->timer = static_cast<float>(Utils::Rand::RandomFull(t.hatchSecondsMin, t.hatchSecondsMax));
  return egg;
}

StartEggStandIn* OrderQueueWithEggsStandIn::LayStartEgg(AntSubType kind) {
  ManagerReqest* h = hub.get();
  if (!h || !h->cellManager) return nullptr;
  for (CellIndex c : h->ListOfQueenRoom)
    if (StartEggStandIn* egg = LayStartEggAt(*h, c, kind, eggsPerRoom)) return egg;
  return nullptr;
}

// --- the queen's manager -------------------------------------------------------------------------

bool QueenManagerStandIn::CheckPlaces() const {
  const ManagerReqest* h = hub.get();
  const CellManager* cm = h ? h->cellManager.get() : nullptr;
  if (!cm) return false;
  for (CellIndex c : h->ListOfQueenRoom) {
    const Cell* cell = cm->grid.CellAt(c);
    const auto* room = cell ? dynamic_cast<const IQueenRoomEggs*>(cell->queenRoom.get()) : nullptr;
    if (room && room->ValidDropEggs()) return true;
  }
  return false;
}

void QueenManagerStandIn::CheckReqest() {
  ManagerReqest* h = hub.get();
  if (!h) return;
  // The queen stands on her chamber's first cell: the builders bring food there.
  if (const CellManager* cm = h->cellManager.get(); cm && !cm->QueenRoomList.empty())
    h->QueenPosIndex = cm->QueenRoomList.front();
  const IShopManager* shop = h->shopManager.get();
  h->eggsReqest = shop && shop->antInQueueCount() > 0 && CheckPlaces();
}

bool QueenManagerStandIn::AddEat(int food) {
  ManagerReqest* h = hub.get();
  IShopManager* shop = h ? h->shopManager.get() : nullptr;
  if (!shop || shop->antInQueueCount() <= 0) return false;
  shop->foodRequest() -= food;
  shop->SendFoodToShop(food);
  CheckReqest();
  return true;
}

eng::Vector3 QueenManagerStandIn::QueenPosition() const {
  const ManagerReqest* h = hub.get();
  const CellManager* cm = h ? h->cellManager.get() : nullptr;
  if (!cm || cm->QueenRoomList.empty()) return {};
  return IndexToPosition(cm->QueenRoomList.front());
}

void QueenManagerStandIn::CreateNewAnt(AntSubType kind) {
  ManagerReqest* h = hub.get();
  if (!h) return;
  if (IAntTemplates* templates = h->services.antTemplates.get())
    if (eng::Ref<eng::GameObject> ant = templates->FindAntIfType(kind)) h->eggsAnt.push_back(ant);
  CheckReqest();
}

void OrderQueueWithEggsStandIn::BuyAntStart(int count, AntSubType kind) {
  ShopQueueStandIn::BuyAntStart(count, kind);
  // Only builders can hatch before the queen and the other castes exist.
  if (kind != AntSubType::Builder) return;
  for (int i = 0; i < count; ++i)
    if (!LayStartEgg(kind)) eng::Log::Warning("Start egg not laid: no queen room has a free place");
}

void OrderQueueWithEggsStandIn::buyAntDunge(AntSubType kind) {
  ShopQueueStandIn::buyAntDunge(kind);
  ManagerReqest* h = hub.get();
  const CellManager* cm = h ? h->cellManager.get() : nullptr;
  if (kind != AntSubType::Builder || !cm || cm->QueenRoomList.empty()) return;
  const CellIndex c = Utils::Rand::Random(cm->QueenRoomList);
  const Cell* cell = cm->grid.CellAt(c);
  if (!cell) return;
  eng::GameObject* go = eng::Instantiate(BuilderWithFightingStandIn(), cell->transform()->position());
  auto* b = go->GetComponent<BuilderBase>();
  b->managerReqest = h;
  b->setDunge(true);
  b->addNoise(std::vector<CellIndex>{c, c});
  b->PosInThisTime = c;
  b->InitOnStart();
  b->state = AntBranch::expectation;
  if (IAntCounters* counters = ServiceOf(h, &LevelServices::antCounters)) counters->UpdateAntCount(kind, 1);
}

// --- worker priorities -------------------------------------------------------------------------------

void WorkerPrioretyStandIn::ApplyTuning() {
  CellManager* cm = cellManager.get();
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

eng::ObjectTemplate BuilderWithFightingStandIn() {
  return BuilderTemplate([](eng::GameObject& go) -> Link<IAntFighting> { return go.AddComponent<AntFightingStandIn>(); });
}

}  // namespace game
