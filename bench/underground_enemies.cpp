// Underground enemies at scale: 100 of them in a dug 150 x 150 nest with
// eight full stores to choose from; the cost of all of them re-planning
// after a fill (a jump-point path to every candidate each) and of one frame
// of them walking their tunnels.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/nest_common.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/services/Log.h"
#include "game/BuildMode/BuildModeTuning.h"
#include "game/BuildMode/CellManagerBuildMode.h"
#include "game/Enemies/EnemyRegistry.h"
#include "game/Enemies/UndergroundEnemy.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/LevelTuning.h"
#include "game/Manager/ManagerReqest.h"

namespace {

constexpr int kSide = 150;
constexpr int kEnemies = 100;

// Corridors every other row joined by a shaft every sixth column.
int NestKind(game::CellIndex c) {
  // The frame comes first so that it stays closed. Inside it, {9, 7} is open as part of a shaft,
  // since 9 % 6 is 3, while {10, 7} is soil.
  if (c.x == 0 || c.y == 0 || c.x == kSide - 1 || c.y == kSide - 1) return game::CellCondition::stone;
  if (c.y % 2 == 0 || c.x % 6 == 3) return game::CellCondition::open;
  return game::CellCondition::soil;
}

// A tunnel enemy carried towards its target as its movement part would.
class WalkingEnemy : public game::UndergroundEnemy {
 public:
  void TimerUpdate() override {}
  void Start() override {
    EarlyStart();
    BaseStart();
  }
  void Update() override {
    // The base update runs first because it may change the action, and the test below must see the
    // new one.
    BaseUpdate();
    if (action != game::Action::DungeonMove) return;
    const eng::Vector3 p = transform()->position();
    const float dx = target.x - p.x, dy = target.y - p.y;
    const float d = std::hypot(dx, dy);
    const float step = speed * eng::Time::deltaTime();
    // The last step lands exactly on the target instead of passing it, and this branch also keeps
    // the division below from meeting d = 0. At speed 0.6 and 60 frames a second a step is 0.01.
    if (d <= step)
      transform()->setPosition({target.x, target.y, p.z});
    else
      transform()->setPosition({p.x + dx / d * step, p.y + dy / d * step, p.z});
    // Called after every move, arrived or not, so the base class sees the new position in the same
    // frame.
    MoveInDungeon();
  }
};

struct Nest {
  eng::Engine engine;
  game::ManagerReqest* hub = nullptr;
  game::CellManager* cm = nullptr;
  std::vector<WalkingEnemy*> enemies;

  Nest() {
    eng::Log::SetEcho(false);
    eng::Random::InitState(11);
    const benchnest::HubAndGrid nest = benchnest::CreateNest(kSide, NestKind, {3, kSide - 2}, false);
    hub = nest.hub;
    cm = nest.cm;
    cm->grid.CreatingNumericMatrixForAstar();
    auto* registry = eng::GameObject::Create("Enemies")->AddComponent<game::DataManager>();
    registry->cellManager = cm;
    hub->services.enemyRegistry = registry;
    hub->QueenPosIndex = {75, 2};
    // The stores run diagonally from {9, 2} to {135, 128}. Each x leaves 3 when divided by 6 and
    // each y is even, so all eight stand where a shaft crosses a corridor.
    for (int i = 0; i < 8; ++i) hub->ListOfWarehousesFull.push_back({9 + 18 * i, 2 + 18 * i});
    for (int i = 0; i < kEnemies; ++i) {
      // The row is always even and from 2 to 146, and x stays from 1 to 148, so every enemy starts
      // in an open corridor. For i = 5, x is 1 + 185 % 148 = 38 and y is 2 + 2 * 55 = 112. No two
      // of the 100 share a cell.
      const game::CellIndex at{1 + (i * 37) % (kSide - 2), 2 + 2 * ((i * 11) % ((kSide - 3) / 2))};
      auto* go = eng::GameObject::Create("enemy");
      go->transform()->setPosition(game::IndexToPosition(at));
      auto* e = go->AddComponent<WalkingEnemy>();
      e->cellManager = cm;
      e->speed = 0.6f;
      enemies.push_back(e);
    }
    // One frame runs before timing, after every enemy has its grid and speed.
    engine.RunFrames(1, 1.0f / 60);
  }
};

void BM_ReplanAfterAFill(benchmark::State& state) {
  Nest nest;
  // A corridor cell between the shafts at x = 39 and x = 45. Filling it cuts row 40 there but
  // leaves ways round through the neighbouring corridors.
  const game::CellIndex cell{40, 40};
  bool filled = false;
  for (auto _ : state) {
    state.PauseTiming();
    // Filling and opening take turns, so the map really differs from the one the last plans were
    // made on.
    filled = !filled;
    nest.cm->grid.CellAt(cell)->condition = filled ? game::CellCondition::soil : game::CellCondition::open;
    // The matrix is rebuilt after the cell changes and before the paths are updated, so the new
    // plans can take the change into account. It is left out of the time.
    nest.cm->grid.CreatingNumericMatrixForAstar();
    state.ResumeTiming();
    nest.cm->grid.UpdateUnitPath();
  }
  int moving = 0;
  for (auto* e : nest.enemies) moving += e->action == game::Action::DungeonMove;
  state.counters["moving"] = moving;
}
BENCHMARK(BM_ReplanAfterAFill)->Unit(benchmark::kMicrosecond);

void BM_WalkFrame(benchmark::State& state) {
  Nest nest;
  // The enemies walk on from where the last iteration left them, so a long run may time fewer
  // walkers. The counter below is taken at the end and shows how many are still moving.
  for (auto _ : state) nest.engine.RunFrames(1, 1.0f / 60);
  int moving = 0;
  for (auto* e : nest.enemies) moving += e->action == game::Action::DungeonMove;
  state.counters["moving"] = moving;
}
BENCHMARK(BM_WalkFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
