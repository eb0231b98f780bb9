/*
 * Orders wait in a first-in, first-out queue until enough food is paid in, and the queen manager
 * is then told to create the ant. The egg queue adds real results to the purchases: start eggs
 * laid in queen rooms, and builders or warriors placed straight into one. Both reach the level's
 * services through the hub and do less, without failing, when one is missing. The ant counters
 * keep a count per slot and pass the total on to the colony stock.
 */
#include "tests/game/Support/QueueDoubles.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/AntScripts/AntBase.h"
#include "game/AntScripts/BuilderBase.h"
#include "game/AntScripts/ForagerTemplate.h"
#include "game/Common/IHatchling.h"
#include "game/FightSystem/AntFightingTemplates.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ColonyStock.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Utils/Rand.h"

namespace gametest {

using game::Cell;
using game::CellIndex;
using game::CellManager;
using game::LevelServices;
using game::ManagerReqest;

namespace {
std::size_t KindSlot(AntSubType kind) {
  const int v = static_cast<int>(kind);
  // Kinds outside 0 to 13 share slot 0, so the index stays in range but their counts mix with that
  // slot's.
  return v >= 0 && v < 14 ? static_cast<std::size_t>(v) : 0;
}
}  // namespace

CardPanelDouble& ShopQueueDouble::AddCardPanel(AntSubType kind) {
  // Each card is allocated on its own, so the returned reference stays valid as the list grows.
  cards.push_back(std::make_unique<CardPanelDouble>(kind));
  return *cards.back();
}

std::vector<game::ICardPanel*> ShopQueueDouble::Cards() {
  std::vector<game::ICardPanel*> out;
  for (auto& c : cards) out.push_back(c.get());
  return out;
}

void ShopQueueDouble::AddOrder(AntSubType kind, int price) {
  queue.push_back({kind, std::max(price, 0)});
  foodRequested += std::max(price, 0);
  if (game::IManagerQueen* q = QueenManager()) q->CheckReqest();
}

void ShopQueueDouble::SendFoodToShop(int food) {
  paidIn += food;
  game::IManagerQueen* q = QueenManager();
  // Food pays for orders strictly from the front, and one payment can finish several. With prices
  // 5 and 8, paying 10 completes the first and leaves 5; 3 more completes the second.
  while (!queue.empty() && paidIn >= queue.front().price) {
    paidIn -= queue.front().price;
    // The kind is copied and the order removed before the queen manager is called, so the call
    // already sees the queue without it.
    const AntSubType kind = queue.front().kind;
    queue.erase(queue.begin());
    if (q) q->CreateNewAnt(kind);
  }
  // Food left after the last order is dropped, not saved for the next one. The requested sum keeps
  // its full value until this point.
  if (queue.empty()) {
    paidIn = 0;
    foodRequested = 0;
  }
  if (q) q->CheckReqest();
}

void ShopQueueDouble::BuyAnt(int col, AntSubType kind) {
  purchases.push_back({col, kind, eggsGeneratorbool});
  // With the flag set the purchase is only recorded, and no ant is made.
  if (eggsGeneratorbool) return;
  for (int i = 0; i < col; ++i) buyAntDunge(kind);
}

void ShopQueueDouble::OpenSlots() { openedSlotsCount = std::min(openedSlotsCount + 1, slotCount); }

void ShopQueueDouble::CloseSlots() { openedSlotsCount = std::max(openedSlotsCount - 1, 0); }

game::IManagerQueen* EggQueueDouble::QueenManager() const {
  return game::ServiceOf(hub.get(), &LevelServices::managerQueen);
}

bool EggQueueDouble::LayStartEgg(AntSubType kind) {
  ManagerReqest* h = hub.get();
  const CellManager* cm = h ? h->cellManager.get() : nullptr;
  game::IAntTemplates* templates = game::ServiceOf(h, &LevelServices::antTemplates);
  if (!cm || !templates) return false;
  const eng::Ref<eng::GameObject> ant = templates->FindAntIfType(kind);
  if (!ant) return false;
  for (CellIndex c : h->ListOfQueenRoom) {
    const Cell* cell = cm->grid.CellAt(c);
    auto* room = cell ? dynamic_cast<game::IQueenRoomEggs*>(cell->queenRoom.get()) : nullptr;
    // Rooms are tried in list order, and the first one that accepts an egg gets it.
    if (!room || !room->ValidDropEggs()) continue;
    room->AddEggsStart(ant);
    return true;
  }
  return false;
}

void EggQueueDouble::BuyAntStart(int count, AntSubType kind) {
  ShopQueueDouble::BuyAntStart(count, kind);
  const game::IAntTemplates* templates = game::ServiceOf(hub.get(), &LevelServices::antTemplates);
  if ((kind != AntSubType::Builder && !game::IsForagerKind(kind)) || !templates) return;
  for (int i = 0; i < count; ++i)
    if (!LayStartEgg(kind)) eng::Log::Warning("Start egg not laid: no queen room has a free place");
}

void EggQueueDouble::buyAntDunge(AntSubType kind) {
  ShopQueueDouble::buyAntDunge(kind);
  ManagerReqest* h = hub.get();
  const CellManager* cm = h ? h->cellManager.get() : nullptr;
  if (!cm || cm->QueenRoomList.empty()) return;
  const bool warrior = kind == AntSubType::Attacker || kind == AntSubType::Tank;
  if (kind != AntSubType::Builder && !warrior) return;
  const CellIndex c = game::Utils::Rand::Random(cm->QueenRoomList);
  const Cell* cell = cm->grid.CellAt(c);
  if (!cell) return;
  if (warrior) {
    // Warriors stand lower than the cell's origin by the row lift, with z set equal to the lowered
    // y.
    eng::Vector3 at = cell->transform()->position();
    at.y -= game::GridLayout::rowLift;
    at.z = at.y;
    eng::GameObject* go = eng::Instantiate(game::WarriorWithFighting(kind), at);
    auto* ant = go->GetComponent<game::AntBase>();
    ant->managerReqest = h;
    ant->setDunge(true);
    // Runs last, once the ant has its hub and its dungeon flag.
    if (game::IHatchling* start = game::Link<game::IHatchling>::On(go).get()) start->Hatched();
    return;
  }
  eng::GameObject* go = eng::Instantiate(game::BuilderWithFighting(), cell->transform()->position());
  auto* b = go->GetComponent<game::BuilderBase>();
  b->managerReqest = h;
  b->setDunge(true);
  b->addNoise(std::vector<CellIndex>{c, c});
  b->CheckPositionInterpreter();
  b->PosInThisTime = c;
  b->InitOnStart();
  b->state = game::AntBranch::expectation;
  // Only the builder is counted here; the warrior branch has returned by now.
  if (game::IAntCounters* counters = game::ServiceOf(h, &LevelServices::antCounters)) counters->UpdateAntCount(kind, 1);
}

void AntCountersDouble::UpdateAntCount(AntSubType kind, int delta) {
  int& n = counts[KindSlot(kind)];
  const int before = n;
  n = std::max(0, n + delta);
  // The total moves by the change really applied, not by delta: a count of 2 with delta -5 stops
  // at 0 and takes 2 off the total.
  total = std::max(0, total + (n - before));
  const ManagerReqest* h = hub.get();
  if (CellManager* cm = h ? h->cellManager.get() : nullptr) {
    cm->stock->SetLastPointKoffWorker(total);
    cm->stock->SetLastPointKoffLoader(total);
  }
}

int AntCountersDouble::ReturnAntCountIfSubType(AntSubType kind) const { return counts[KindSlot(kind)]; }

}  // namespace gametest
