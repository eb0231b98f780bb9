// Warriors at scale: 200 attackers waiting in their barracks and 100 on ten
// raids against surface targets, the per-frame cost of their branch
// dispatch and raid movement; and one raid start of 20 members (routes to
// the exit, raid roads, detours, perks and the running-raid entry).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/services/Log.h"
#include "game/FightSystem/AntFightingTemplates.h"
#include "game/AntScripts/Attacker.h"
#include "game/BuildMode/BuildModeTuning.h"
#include "game/BuildMode/CellManagerBuildMode.h"
#include "game/BuildingScripts/Barracks.h"
#include "game/BuildingScripts/RoomTuning.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/LevelTuning.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Raid/AntRaidManager.h"
#include "bench/nest_common.h"
#include "standins/AntStandIns.h"
#include "standins/LevelStandIns.h"
#include "standins/RaidStandIns.h"

namespace {

// The side counts the stone frame, so the cells that can be open or soil run from 1 to 58 on both
// axes.
constexpr int kSide = 60;

// Corridors every other row joined by a shaft every sixth column.
int NestKind(game::CellIndex c) {
  // The frame is tested first so that no corridor or shaft breaks through it: {3, 0} is on an even
  // row and in a shaft column, yet it stays stone.
  if (c.x == 0 || c.y == 0 || c.x == kSide - 1 || c.y == kSide - 1) return game::CellCondition::stone;
  if (c.y % 2 == 0 || c.x % 6 == 3) return game::CellCondition::open;
  return game::CellCondition::soil;
}

struct Nest {
  // Declared first, the engine exists before the constructor body creates any object and is
  // destroyed after the other members. The raw pointers below own nothing.
  eng::Engine engine;
  game::ManagerReqest* hub = nullptr;
  game::CellManager* cm = nullptr;
  game::AntRaidManager* raids = nullptr;
  std::vector<game::AntBase*> warriors;
  std::vector<game::RaidTargetStandIn*> targets;

  // The number of rooms is an upper limit, because the placing loop also ends when it runs out of
  // cells. Each even row from 2 to 56 offers 48 cells outside the shafts, so 320 rooms need about
  // seven rows and 20 fit into the first.
  explicit Nest(int rooms) {
    eng::Log::SetEcho(false);
    eng::Random::InitState(11);
    const benchnest::HubAndGrid nest = benchnest::CreateNest(kSide, NestKind, {3, kSide - 2}, true);
    hub = nest.hub;
    cm = nest.cm;
    hub->EnterIndex = cm->grid.enterNom;
    // These grid passes come before any barracks is placed, since the loop below chooses its cells
    // by their connect flag.
    cm->grid.CreatingNumericMatrixForAstar();
    cm->grid.CreatingNumericMatrixForJPSForWorker();
    cm->grid.CellRemoveIfNotConnect();
    cm->grid.UpdateCellPathStatus();
    game::RoomTuning tuning;
    game::LoadRoomTuning(game::RoomTuningPath(), tuning);
    const game::RoomTemplates t = game::MakeRoomTemplates(tuning);
    int made = 0;
    for (int y = 2; y < kSide - 2 && made < rooms; y += 2)
      for (int x = 1; x < kSide - 1 && made < rooms; ++x) {
        game::Cell* c = cm->grid.CellAt({x, y});
        // Shaft columns (3, 9, 15 and so on up to 57) are left free of rooms, so the ways between
        // the corridors stay plain open cells. The null test has to come first because the other
        // tests read the cell.
        if (!c || !c->connect || x % 6 == 3) continue;
        // The template and the prescribed type are set before BuildEvent, and the cast after it
        // relies on BuildEvent having put a Barracks into the cell.
        c->barracksObject = t.barracksObject;
        c->prescribed = game::BuildingType::barracks;
        c->BuildEvent();
        dynamic_cast<game::Barracks*>(c->barracks.get())->Reid = true;
        ++made;
      }
    raids = game::AntRaidManager::Create(hub, game::RaidTuning::Current());
    // Both limits lie above what the benchmarks ask for, which is ten raids of ten or one raid of
    // twenty.
    raids->maxRaid = 40;
    raids->maxAnt = 40;
    hub->antRaidManager = raids;
    hub->deck.cards = {{game::AntSubType::Attacker, game::CardRarity::Common}};
    raids->InitRaidTabs();
  }

  // A warrior lodged in each free barracks place, waiting.
  void Lodge(int n) {
    // The front place is read here but not removed, so giving each warrior a place of its own
    // depends on the calls in the body taking the used one off the list. When the list runs out,
    // fewer than n warriors are lodged and nothing reports it.
    for (int i = 0; i < n && !hub->ListOfBarracksEmpty.empty(); ++i) {
      const game::CellIndex at = hub->ListOfBarracksEmpty.front();
      eng::Vector3 p = game::IndexToPosition(at);
      p.z = p.y;
      eng::GameObject* go = eng::Instantiate(game::WarriorWithFighting(game::AntSubType::Attacker), p);
      auto* ant = go->GetComponent<game::AntBase>();
      ant->managerReqest = hub;
      ant->Init();
      ant->setDunge(true);
      // BM_RaidStartOf20 reads this position back to find the cell each warrior returns to between
      // two raid starts.
      ant->PosInThisTime = at;
      auto* w = ant->GetCaste<game::WarriorCaste>();
      w->SetCell(cm->grid.CellAt(at));
      w->raid = true;
      ant->SetBranch(game::Branch::expectation);
      warriors.push_back(ant);
    }
    // One frame runs after the whole batch, so the new warriors have been through an update before
    // a raid picks from them.
    engine.Step(1.0f / 60);
  }

  // A raid of n from the ready warriors against a new target far out.
  void Raid(int n, int k) {
    // Steps of 0.6 radians on a circle of radius 12 keep the targets apart: k from 0 to 9 gives
    // angles from 0 to 5.4, which is less than a full turn of about 6.28.
    const float angle = 0.6f * static_cast<float>(k);
    game::RaidTargetStandIn* target =
        game::PlaceRaidTargetStandIn(hub, {12 * std::cos(angle), 12 * std::sin(angle)}, 1 << 30, k + 1);
    targets.push_back(target);
    raids->InitRaidOnSolidFood(target, game::SolidFoodEnum::Chestnut);
    // The slider is set one below the wanted size, 9 for a raid of ten. It is set after
    // InitRaidOnSolidFood and before StartNewRaid.
    raids->currentRaidSlider->setValue(static_cast<float>(n - 1));
    raids->StartNewRaid();
  }
};

void BM_WarriorsFrame(benchmark::State& state) {
  Nest b(320);
  b.Lodge(300);
  // Ten raids of ten take 100 of the 300 lodged warriors and leave 200 waiting.
  for (int k = 0; k < 10; ++k) b.Raid(10, k);
  // Setting the scale to one makes the 600 warm-up frames advance ten seconds of game time,
  // whatever scale was in force before.
  eng::Time::setTimeScale(1);
  b.engine.RunFrames(600, 1.0f / 60);  // out of the nest and on the road
  // Both counts are taken before the timed loop, so the counters describe the state at its start
  // and not after it. The flags add up as 0 or 1.
  int raiding = 0, waiting = 0;
  for (game::AntBase* a : b.warriors) {
    raiding += a->GetCaste<game::WarriorCaste>()->followOnRaid;
    waiting += a->InBranch(game::Branch::expectation);
  }
  for (auto _ : state) b.engine.Step(1.0f / 60);
  state.counters["raiding"] = raiding;
  state.counters["waiting"] = waiting;
}
BENCHMARK(BM_WarriorsFrame)->Unit(benchmark::kMicrosecond);

// The nest with its barracks and no warrior, for comparison.
void BM_EmptyBarracksFrame(benchmark::State& state) {
  // The same 320 rooms as in BM_WarriorsFrame, so the difference between the two results comes
  // from the warriors and their raids.
  Nest b(320);
  for (auto _ : state) b.engine.Step(1.0f / 60);
}
BENCHMARK(BM_EmptyBarracksFrame)->Unit(benchmark::kMicrosecond);

void BM_RaidStartOf20(benchmark::State& state) {
  Nest b(20);
  b.Lodge(20);
  game::RaidTargetStandIn* target = game::PlaceRaidTargetStandIn(b.hub, {9, 5}, 1 << 30, 1);
  // A copy, not a reference: it is written back before each start, so that every iteration plans
  // from the same points even if the last start changed them.
  const std::vector<eng::Vector2> road = target->raidPoints;
  for (auto _ : state) {
    state.PauseTiming();
    target->raidPoints = road;
    b.raids->InitRaidOnSolidFood(target, game::SolidFoodEnum::Chestnut);
    b.raids->currentRaidSlider->setValue(19);
    state.ResumeTiming();
    b.raids->StartNewRaid();
    state.PauseTiming();
    // The objects are destroyed before the list is cleared, because the list's entries are what
    // leads to them here.
    for (const auto& e : b.raids->panelRaidList) eng::Destroy(e->gameObject());
    b.raids->panelRaidList.clear();
    for (game::AntBase* a : b.warriors) {
      auto* w = a->GetCaste<game::WarriorCaste>();
      // Each warrior is taken off the raid, given its barracks cell again and set back to waiting.
      // Without this the next iteration would not find the same twenty ready.
      w->followOnRaid = false;
      w->SetCell(b.cm->grid.CellAt(a->PosInThisTime));
      a->SetBranch(game::Branch::expectation);
    }
    // The timer must be running again when the body ends, since the next iteration opens with a
    // pause.
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RaidStartOf20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
