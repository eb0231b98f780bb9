// The room-group queries on a 150 x 150 nest holding 2,000 room cells in 40
// groups: the group search over the largest group, the recount of the
// colony's capacity, and the choice of the active queen-room group.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/BuildingScripts/QueenRoom.h"
#include "game/BuildingScripts/Stock.h"
#include "game/BuildingScripts/StockChitin.h"
#include "game/Dungeon/RoomGroups.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/LevelTuning.h"
#include "game/Manager/ManagerReqest.h"
#include "standins/DungeonStandIns.h"

namespace {

// Large enough for all the blocks: the layout below uses only the rows that start at y = 2, 12 and
// 22.
constexpr int kSide = 150;

// A block of w x h rooms of one kind at (x0, y0).
struct Block {
  // The corner with the smallest coordinates, and the size. A block covers x0 to x0 + w - 1 and y0
  // to y0 + h - 1.
  int x0, y0, w, h;
  game::BuildingType kind;
};

// 39 blocks of 6 x 8 and one of 8 x 16 (the queen's rooms): 1,872 + 128 = 2,000
// cells, each block two soil cells from the next.
std::vector<Block> Blocks() {
  // The queen's block covers x from 2 to 9 and y from 2 to 17, so it stands beside the first two
  // rows of small blocks.
  std::vector<Block> out{{2, 2, 8, 16, game::BuildingType::queenRoomFoodEggs}};
  int x = 12, y = 2;
  for (int i = 0; i < 39; ++i) {
    // A block that would reach into the last two columns starts a new row instead. In the first
    // row the blocks start at x = 12, 20 and so on to 140; the next would start at 148, so it
    // wraps to y = 12.
    if (x + 6 > kSide - 2) {
      x = 2;
      y += 10;
    }
    // Rows 2 and 12 run beside the queen's block and must start at x = 12, two cells past it. Row
    // 22 lies below its last cell in y order and may start at x = 2.
    if (y < 20 && x < 12) x = 12;
    // Every third block holds scales, which gives 13 blocks of scales and 26 of food.
    out.push_back({x, y, 6, 8, i % 3 == 2 ? game::BuildingType::stockScales : game::BuildingType::stockFood});
    x += 8;
  }
  return out;
}

struct Nest {
  eng::Engine engine;
  game::ManagerReqest* hub;
  game::CellManager* cm;
  int roomCells = 0;
  Nest() {
    eng::Log::SetEcho(false);
    hub = eng::GameObject::Create("manager")->AddComponent<game::ManagerReqest>();
    cm = game::CellManager::Create("CellManager", game::LevelTuning::Current().grid);
    hub->stock = cm->stock;
    cm->managerReqest = hub;
    cm->stock->managerReqest = hub;
    // Everything starts as soil and only room cells are opened, so no corridor links the blocks.
    cm->grid.CreateGrid({kSide, kSide}, [](game::CellIndex) { return game::CellCondition::soil; });
    for (const Block& b : Blocks())
      for (int x = b.x0; x < b.x0 + b.w; ++x)
        for (int y = b.y0; y < b.y0 + b.h; ++y) {
          game::Cell* c = cm->grid.CellAt({x, y});
          c->condition = game::CellCondition::open;
          c->prescribed = c->building = b.kind;
          eng::GameObject* go = eng::GameObject::Create("room");
          if (b.kind == game::BuildingType::queenRoomFoodEggs) {
            auto* room = go->AddComponent<game::QueenRoom>();
            room->maxFood = 10;
            // Both pointers name the same component, so the cell gives the same room whichever of
            // them is read.
            c->queenRoom = c->queenRoomFoodEggs = room;
          } else if (b.kind == game::BuildingType::stockFood) {
            auto* room = go->AddComponent<game::Stock>();
            // 26 blocks of 48 cells at 40 each make 49,920, and the queen's 128 rooms at 10 each
            // make 1,280.
            room->maxFood = 40;
            c->stock = room;
          } else {
            c->stockChitin = go->AddComponent<game::StockChitin>();
          }
          ++roomCells;
        }
    hub->QueenPosIndex = {2, 2};
  }
};

void BM_ClasterCellOfTheLargestGroup(benchmark::State& state) {
  Nest nest;
  std::size_t size = 0;
  for (auto _ : state) {
    // The start cell lies inside the queen's block, so a complete search returns its 128 cells;
    // the "cells" counter shows whether it did.
    auto group = game::RoomGroups::ClasterCell(nest.cm->grid, {5, 9}, game::BuildingType::queenRoomFoodEggs);
    size = group.size();
    benchmark::DoNotOptimize(group.data());
  }
  state.counters["cells"] = static_cast<double>(size);
  state.counters["roomCells"] = nest.roomCells;
}
BENCHMARK(BM_ClasterCellOfTheLargestGroup)->Unit(benchmark::kMicrosecond);

void BM_CheckMaxFood(benchmark::State& state) {
  Nest nest;
  // Nothing changes between the iterations, so each one repeats the same recount over the same
  // rooms.
  for (auto _ : state) game::RoomGroups::CheckMaxFood(*nest.cm);
  state.counters["maxFood"] = nest.cm->stock->maxFood;
}
BENCHMARK(BM_CheckMaxFood)->Unit(benchmark::kMicrosecond);

void BM_CheckQueenActivCount(benchmark::State& state) {
  Nest nest;
  bool ok = true;
  // The call stands to the left of && so that it runs in every iteration. With ok first, one
  // failure would skip all later calls and the loop would time nothing.
  for (auto _ : state) ok = game::RoomGroups::CheckQueenActivCount(*nest.cm, {3, 3}) && ok;
  state.counters["ok"] = ok ? 1 : 0;
  state.counters["active"] = static_cast<double>(nest.cm->QueenRoomList.size());
}
BENCHMARK(BM_CheckQueenActivCount)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
