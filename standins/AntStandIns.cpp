#include "standins/AntStandIns.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/services/Log.h"
#include "game/AntScripts/AntTuning.h"
#include "game/AntScripts/Attacker.h"
#include "game/AntScripts/WarriorTuning.h"
#include "game/AntScripts/BuilderBase.h"
#include "game/AntScripts/BuilderTemplate.h"
#include "game/AntScripts/ForagerTemplate.h"
#include "game/AntScripts/ForagerTuning.h"
#include "game/AntScripts/Foragers.h"
#include "game/Common/IHatchling.h"
#include "game/Common/RecordRead.h"
#include "game/FightSystem/AntFightingTemplates.h"
#include "game/Grid/CellManager.h"
#include "game/Common/IAnts.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Utils/Rand.h"

namespace game {

namespace {

std::size_t KindSlot(AntSubType kind) {
  const int v = static_cast<int>(kind);
  return v >= 0 && v < 14 ? static_cast<std::size_t>(v) : 0;
}

}  // namespace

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

namespace {
ForagerStats ForagerCard(const ForagerCardStats& s) {
  ForagerStats f;
  f.health = s.Health;
  f.damage = s.Damage;
  f.critChance = s.CritChance;
  f.speed = static_cast<float>(s.Speed) / 10.0f;
  f.vision = static_cast<float>(s.Vision) / 10.0f;
  f.distance = s.Distance;
  f.strength = s.Strength;
  return f;
}
}  // namespace

ForagerStats AntStatsStandIn::PerkLoader(AntSubType /*kind*/) const {
  ForagerStats f = ForagerCard(ForagerTuning::Current().loaderStats);
  const IUsePerk* perks = ServiceOf(hub.get(), &LevelServices::usePerk);
  f.newBorn = perks && perks->CheckPerkInSlot(PerkEnum::NewBorn);
  return f;
}

ForagerStats AntStatsStandIn::PerkSkout(AntSubType /*kind*/) const {
  return ForagerCard(ForagerTuning::Current().scoutStats);
}

WarriorStats AntStatsStandIn::PerkWarrior(AntSubType kind) const {
  const WarriorsTuning& t = WarriorsTuning::Current();
  const WarriorCardStats& s = kind == AntSubType::Tank ? t.tank.stats : t.attacker.stats;
  WarriorStats w{s.Health, s.Damage, s.CritChance, static_cast<float>(s.Speed) / 10.0f,
                 static_cast<float>(s.Vision) / 10.0f, s.Distance, false};
  const IUsePerk* perks = ServiceOf(hub.get(), &LevelServices::usePerk);
  w.siage = perks && perks->CheckPerkInSlot(PerkEnum::Siege);
  return w;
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

void FloatingNumbersStandIn::AddNumber(eng::Vector3 position, int value, UIType kind, IconType icon,
                                       bool isPositive) {
  if (shown.size() >= keep) shown.erase(shown.begin());
  shown.push_back({position, value, kind, icon, isPositive});
}

void FloatingNumbersStandIn::AddNumber(eng::Vector3 position, int value, UIType kind, bool isPositive) {
  AddNumber(position, value, kind, IconType::Default, isPositive);
}

// --- templates and eggs ----------------------------------------------------------------------------

IManagerQueen* OrderQueueWithEggsStandIn::QueenManager() const {
  return ServiceOf(hub.get(), &LevelServices::managerQueen);
}

bool OrderQueueWithEggsStandIn::LayStartEgg(AntSubType kind) {
  ManagerReqest* h = hub.get();
  const CellManager* cm = h ? h->cellManager.get() : nullptr;
  IAntTemplates* templates = ServiceOf(h, &LevelServices::antTemplates);
  if (!cm || !templates) return false;
  const eng::Ref<eng::GameObject> ant = templates->FindAntIfType(kind);
  if (!ant) return false;
  for (CellIndex c : h->ListOfQueenRoom) {
    const Cell* cell = cm->grid.CellAt(c);
    auto* room = cell ? dynamic_cast<IQueenRoomEggs*>(cell->queenRoom.get()) : nullptr;
    if (!room || !room->ValidDropEggs()) continue;
    room->AddEggsStart(ant);
    return true;
  }
  return false;
}

void OrderQueueWithEggsStandIn::BuyAntStart(int count, AntSubType kind) {
  ShopQueueStandIn::BuyAntStart(count, kind);
  // Builders and foragers can hatch before the other castes exist.
  const IAntTemplates* templates = ServiceOf(hub.get(), &LevelServices::antTemplates);
  if ((kind != AntSubType::Builder && !IsForagerKind(kind)) || !templates) return;
  for (int i = 0; i < count; ++i)
    if (!LayStartEgg(kind)) eng::Log::Warning("Start egg not laid: no queen room has a free place");
}

void OrderQueueWithEggsStandIn::buyAntDunge(AntSubType kind) {
  ShopQueueStandIn::buyAntDunge(kind);
  ManagerReqest* h = hub.get();
  if (h && (kind == AntSubType::Attacker || kind == AntSubType::Tank)) {
    PlaceGrownWarrior(*h, kind);
    return;
  }
  const CellManager* cm = h ? h->cellManager.get() : nullptr;
  if (kind != AntSubType::Builder || !cm || cm->QueenRoomList.empty()) return;
  const CellIndex c = Utils::Rand::Random(cm->QueenRoomList);
  const Cell* cell = cm->grid.CellAt(c);
  if (!cell) return;
  eng::GameObject* go = eng::Instantiate(BuilderWithFighting(), cell->transform()->position());
  auto* b = go->GetComponent<BuilderBase>();
  b->managerReqest = h;
  b->setDunge(true);
  b->addNoise(std::vector<CellIndex>{c, c});
  b->CheckPositionInterpreter();
  b->PosInThisTime = c;
  b->InitOnStart();
  b->state = AntBranch::expectation;
  if (IAntCounters* counters = ServiceOf(h, &LevelServices::antCounters)) counters->UpdateAntCount(kind, 1);
}

// --- the upgrade and the queen's fighting ------------------------------------------------------------

bool UpgradeStandIn::CheckValidTask() const {
  const ManagerReqest* h = hub.get();
  const CellManager* cm = h ? h->cellManager.get() : nullptr;
  return h && cm && certificateChitin < request && !h->ListOfWorkshop.empty() &&
         certificateChitin < static_cast<int>(h->totalWorkshopSlots.size()) && cm->coffUpdate > 0 &&
         !h->ListOfWarehousesChitinFull.empty();
}

void UpgradeStandIn::AddChitin() {
  request = std::max(0, request - 4);
  certificateChitin = std::max(0, certificateChitin - 4);
  ++paidBundles;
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

eng::GameObject* PlaceGrownWarrior(ManagerReqest& hub, AntSubType kind) {
  const CellManager* cm = hub.cellManager.get();
  if (!cm || cm->QueenRoomList.empty()) return nullptr;
  const CellIndex c = Utils::Rand::Random(cm->QueenRoomList);
  const Cell* cell = cm->grid.CellAt(c);
  if (!cell) return nullptr;
  eng::Vector3 at = cell->transform()->position();
  at.y -= GridLayout::rowLift;
  at.z = at.y;
  eng::GameObject* go = eng::Instantiate(WarriorWithFighting(kind), at);
  auto* ant = go->GetComponent<AntBase>();
  ant->managerReqest = &hub;
  ant->setDunge(true);
  if (IHatchling* start = Link<IHatchling>::On(go).get()) start->Hatched();
  return go;
}

}  // namespace game
