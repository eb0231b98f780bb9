// A whole level's frame, headless: the Game scene's objects as the world scene
// builds them (hub, grid manager, generated underground, start colony, drawn
// view, build mode, camera), stepped at 1/60 s. Three grids: a new Forest
// level (40 x 32), the largest authored map (Tundra, 56 x 42) and a 150 x 150
// nest generated from the Forest pictures stretched to that size. Each idle,
// and again with 300 builders digging soil that never gives way or strolling
// between rooms. An idle frame should not grow with the grid: what does not
// change costs nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/builders_common.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/PlaceholderArt.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/services/Log.h"
#include "engine/ui/CanvasSystem.h"
#include "game/AntScripts/AntTuning.h"
#include "game/AntScripts/BuilderBase.h"
#include "game/Dungeon/DungeonAssets.h"
#include "game/Dungeon/MapPicture.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/LevelTuning.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Scenes/GameScene.h"
#include "game/Utils/Assets.h"
#include "standins/LevelStandIns.h"
#include "tests/game/Support/ScopedDataFolder.h"

namespace {

constexpr int kBuilders = 300;
constexpr std::size_t kDigOrders = 60;
constexpr float kDt = 1.0f / 60;

enum class Grid { Forest, Tundra, Nest150 };
enum class Work { Idle, Dig, Stroll };

// A picture stretched to a new size, nearest pixel: the same kinds of ground
// in the same proportions, on a bigger grid.
std::shared_ptr<const game::MapPicture> Stretched(const game::MapPicture& from, int w, int h) {
  auto out = std::make_shared<game::MapPicture>(w, h);
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) out->SetPixel(x, y, from.GetPixel(x * from.width() / w, y * from.height() / h));
  return out;
}

void StretchMaps(game::DungeonAssets& assets, int side) {
  for (game::MapData& data : assets.maps.mapDatas)
    for (game::DifficaltyData* d : {&data.mapsNormal, &data.mapsHard})
      for (game::MapDataBitMask& pair : d->maps) {
        if (pair.stone) pair.stone = Stretched(*pair.stone, side, side);
        for (auto& solid : pair.solids)
          if (solid) solid = Stretched(*solid, side, side);
      }
}

// The Game scene's level, its map pictures stretched for the big nest.
struct Level {
  // A new level for each measurement: no slot saved before is continued.
  gametest::ScopedDataFolder data;
  eng::Engine engine;
  game::ManagerReqest* hub = nullptr;
  game::CellManager* cm = nullptr;
  std::vector<game::BuilderBase*> builders;
  bool ok = false;

  Level(Grid grid, Work work) {
    eng::Log::SetEcho(false);
    eng::Random::InitState(7);
    game::AntsTuning::Reset();
    game::LevelTuning::Reset();
    eng::PlaceholderArt::InstallSpriteFallback(eng::SpriteRegistry::Get(), game::AssetPath("sprites"));
    const auto& rs = eng::RenderSystem::Get();
    eng::ui::CanvasSystem::current().SetScreenSize(
        {static_cast<float>(rs.screenWidth()), static_cast<float>(rs.screenHeight())});
    game::DungeonAssets assets;
    std::string error;
    if (!assets.Load(game::AssetsFolder(), error)) return;
    if (grid == Grid::Nest150) StretchMaps(assets, 150);
    game::LevelChoice choice;
    choice.world = grid == Grid::Tundra ? game::World::Tundra : game::World::Forest;
    if (!game::GameScene::BuildFrom(assets, choice, game::AddLevelStandIns)) return;
    hub = engine.FindObjectOfType<game::ManagerReqest>();
    cm = engine.FindObjectOfType<game::CellManager>();
    if (!hub || !cm) return;
    engine.RunFrames(120, kDt);  // the start colony hatches and settles
    if (grid == Grid::Nest150) DigNest();
    if (work != Work::Idle) AddBuilders(work == Work::Dig);
    engine.RunFrames(work == Work::Dig ? 600 : 120, kDt);  // routes found, most builders at work
    ok = true;
  }
  ~Level() {
    game::AntsTuning::Reset();
    eng::Log::SetEcho(true);
  }

  // Tunnels every third row joined by a shaft every tenth column, dug from
  // the start colony outwards as builders would, so the nest's builders
  // spread over the whole grid instead of crowding the start colony.
  void DigNest() {
    const game::CellIndex size = cm->grid.widthAndHeight;
    auto tunnel = [](game::CellIndex c) { return c.y % 3 == 0 || c.x % 10 == 5; };
    bool dug = true;
    while (dug) {
      dug = false;
      for (int x = 1; x < size.x - 1; ++x)
        for (int y = 1; y < size.y - 1; ++y) {
          game::Cell* c = cm->grid.CellAt({x, y});
          if (!c || c->condition != game::CellCondition::soil || !tunnel({x, y})) continue;
          bool besideOpen = false;
          for (game::CellIndex d : {game::CellIndex{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
            if (cm->grid.ConditionAt({x + d.x, y + d.y}) == game::CellCondition::open) besideOpen = true;
          if (!besideOpen) continue;
          c->soilAmount = 1;  // the last bite
          c->Damage();
          dug = true;
        }
    }
  }

  // Builders on the open cells; for digging, soil cells beside open ones
  // carry dig orders whose soil never gives way.
  void AddBuilders(bool dig) {
    const game::CellIndex size = cm->grid.widthAndHeight;
    std::vector<game::CellIndex> open, beside;
    for (int x = 1; x < size.x - 1; ++x)
      for (int y = 1; y < size.y - 1; ++y) {
        game::Cell* c = cm->grid.CellAt({x, y});
        if (!c) continue;
        if (c->condition == game::CellCondition::open) {
          open.push_back({x, y});
          continue;
        }
        if (c->condition != game::CellCondition::soil || c->prescribed != game::BuildingType::none) continue;
        for (game::CellIndex d : {game::CellIndex{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
          if (cm->grid.ConditionAt({x + d.x, y + d.y}) == game::CellCondition::open) {
            beside.push_back({x, y});
            break;
          }
      }
    // As many orders as a player's few drags of the brush, spread over the nest.
    const std::size_t orders = dig ? std::min<std::size_t>(kDigOrders, beside.size()) : 0;
    for (std::size_t i = 0; i < orders; ++i) {
      const game::CellIndex at = beside[i * beside.size() / orders];
      game::Cell* c = cm->grid.CellAt(at);
      c->soilAmount = 1 << 30;
      c->prescribed = game::BuildingType::digCell;
      hub->diggingCell.push_back(at);
    }
    if (open.empty()) return;
    cm->coffDig = dig ? 1 : 0;
    for (int i = 0; i < kBuilders; ++i) builders.push_back(benchbuilders::PlaceBuilder(hub, benchbuilders::AnyOf(open)));
  }
};

void BM_LevelFrame(benchmark::State& state) {
  const auto grid = static_cast<Grid>(state.range(0));
  const auto work = static_cast<Work>(state.range(1));
  Level level(grid, work);
  if (!level.ok) {
    state.SkipWithError("the level did not start");
    return;
  }
  for (auto _ : state) level.engine.Step(kDt);
  const game::CellIndex size = level.cm->grid.widthAndHeight;
  state.counters["cells"] = static_cast<double>(size.x) * size.y;
  state.counters["objects"] = static_cast<double>(level.engine.objectCount());
  state.counters["builders"] = static_cast<double>(level.builders.size());
  state.counters["contacts"] = static_cast<double>(eng::Physics2D::Get().contactCount());
}

void LevelCases(benchmark::internal::Benchmark* b) {
  b->ArgNames({"grid", "work"});
  for (Grid g : {Grid::Forest, Grid::Tundra, Grid::Nest150})
    for (Work w : {Work::Idle, Work::Dig, Work::Stroll}) b->Args({static_cast<int>(g), static_cast<int>(w)});
}
// grid: 0 Forest 40 x 32, 1 Tundra 56 x 42, 2 a 150 x 150 nest; work: 0 idle,
// 1 300 builders digging, 2 300 builders strolling.
// A fixed count of frames, so every run measures the same ten seconds of play.
BENCHMARK(BM_LevelFrame)->Apply(LevelCases)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
