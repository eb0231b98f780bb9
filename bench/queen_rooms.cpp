// 200 queen rooms with their 400 eggs ticking: the cost of a frame of the
// egg countdowns and the queen manager's request refresh, and of the
// manager's slot scan alone.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/services/Log.h"
#include "game/AntScripts/AntParametrManager.h"
#include "game/FightSystem/AntFightingTemplates.h"
#include "game/Scenes/Save.h"
#include "game/AntScripts/AntTuning.h"
#include "game/AntScripts/Queen.h"
#include "game/BuildingScripts/QueenRoom.h"
#include "game/BuildingScripts/RoomTuning.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/LevelTuning.h"
#include "game/Manager/ManagerReqest.h"
#include "bench/order_queue_common.h"
#include "game/OrderQueue/CardInGamePanels.h"
#include "standins/AntStandIns.h"
#include "standins/LevelStandIns.h"

namespace {

constexpr int kRooms = 200;
constexpr int kWidth = 42, kHeight = 12;  // 40 x 10 open cells inside a stone frame

int Kind(game::CellIndex c) {
  const bool frame = c.x == 0 || c.y == 0 || c.x == kWidth - 1 || c.y == kHeight - 1;
  return frame ? game::CellCondition::stone : game::CellCondition::open;
}

struct Nest {
  eng::Engine engine;
  game::ManagerReqest* hub = nullptr;
  game::CellManager* cm = nullptr;
  game::ManagerQueen* manager = nullptr;
  game::ShopManager* queue = nullptr;
  std::vector<game::QueenRoom*> rooms;

  // eggsPerRoom eggs in every room, each in a stage that lasts longer than
  // any run, so they tick and never hatch.
  explicit Nest(int eggsPerRoom) {
    eng::Log::SetEcho(false);
    eng::Random::InitState(3);
    hub = eng::GameObject::Create("manager")->AddComponent<game::ManagerReqest>();
    eng::GameObject* services = eng::GameObject::Create("services");
    game::AddAntStandIns(*services, *hub);
    game::AntParametrManager::AddTo(*services, *hub);
    cm = game::CellManager::Create("CellManager", game::LevelTuning::Current().grid);
    hub->cellManager = cm;
    hub->stock = cm->stock;
    cm->managerReqest = hub;
    cm->stock->managerReqest = hub;
    cm->grid.CreateGrid({kWidth, kHeight}, Kind);
    queue = benchqueue::AddOrderQueue(hub, cm).shop;
    manager = hub->gameObject()->AddComponent<game::ManagerQueen>();
    manager->cellManager = cm;
    manager->managerReqest = hub;
    manager->shopManager = queue;
    hub->services.managerQueen = manager;
    game::RoomTuning tuning;
    game::LoadRoomTuning(game::RoomTuningPath(), tuning);
    tuning.queenRoom.eggs.reloads = {{game::AntSubType::Builder, 1000000}};
    const game::RoomTemplates templates = game::MakeRoomTemplates(tuning);
    auto* builderTemplate = eng::GameObject::Create("BuilderTemplate")->AddComponent<game::AntTemplateObject>();
    builderTemplate->kind = game::AntSubType::Builder;
    builderTemplate->build = game::BuilderWithFighting();
    const eng::Ref<eng::GameObject> builder = builderTemplate->gameObject();
    for (int i = 0; i < kRooms; ++i) {
      const game::CellIndex at{1 + i % 40, 1 + i / 40};
      game::Cell& c = *cm->grid.CellAt(at);
      c.prescribed = game::BuildingType::queenRoomEggs;
      auto* room =
          eng::Instantiate(templates.queenRoomEggsObject, game::IndexToPosition(at))->GetComponent<game::QueenRoom>();
      c.queenRoom = room;
      c.building1x1 = room;
      room->InitLink(&c);
      room->BuildEvent();
      for (int e = 0; e < eggsPerRoom; ++e) room->AddEggs(builder);
      rooms.push_back(room);
    }
    // The bare grid has no entrance for its connectivity pass to flood from,
    // so the rooms file themselves again.
    for (game::QueenRoom* room : rooms) room->CheckList();
    // One builder ordered: the manager's request refresh scans the rooms.
    hub->deck.cards = {{game::AntSubType::Builder, game::CardRarity::Common}};
    queue->InitAntPrice();
    queue->Init();
    queue->UpdateAllPrice();
    queue->SetSlotsOpen(1);
    queue->OnShopAntButtonClick(*queue->cards.front());
    engine.RunFrames(2, 1.0f / 60);
  }
};

// The frame of the nest: 400 eggs counting down, the queen manager
// refreshing her request over the rooms with a free slot (none here).
void BM_QueenRoomsFrame(benchmark::State& state) {
  Nest nest(static_cast<int>(state.range(0)));
  for (auto _ : state) nest.engine.Step(1.0f / 60);
  int eggs = 0;
  for (const game::QueenRoom* r : nest.rooms) eggs += r->GetEggsCount();
  state.counters["eggs"] = eggs;
}
// Arg 0: the same rooms without eggs, for comparison.
BENCHMARK(BM_QueenRoomsFrame)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

// The manager's slot scan alone: 0, every room full (the free-slot list is
// empty); 1, one egg in each (the first listed room answers); 2, every full
// room listed all the same, the worst case, where the scan reads all 200.
void BM_ManagerQueenSlotScan(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  Nest nest(mode == 0 ? 2 : mode == 1 ? 1 : 2);
  if (mode == 2)
    for (const game::QueenRoom* r : nest.rooms) nest.hub->ListOfQueenRoom.push_back(r->cell->NumberInTheMatrix);
  for (auto _ : state) {
    nest.manager->CheckReqest();
    benchmark::DoNotOptimize(nest.hub->eggsReqest);
  }
  state.counters["listed"] = static_cast<double>(nest.hub->ListOfQueenRoom.size());
}
BENCHMARK(BM_ManagerQueenSlotScan)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
