// The world save and load of a late-game level: a 60 x 60 grid dug into
// tunnels, with food stores, dig and room orders and 300 builders. SaveGame
// and LoadGame are measured against a bare JSON dump and parse of the same
// level as one document, which is what the records' own text costs at least.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/builders_common.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/json/Json.h"
#include "engine/render/PlaceholderArt.h"
#include "engine/render/Sprite.h"
#include "engine/services/Log.h"
#include "game/AntScripts/AntTuning.h"
#include "game/Dungeon/DungeonAssets.h"
#include "game/Dungeon/DungeonFacets.h"
#include "game/Dungeon/MapPicture.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/LevelTuning.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Scenes/GameScene.h"
#include "game/Scenes/Save.h"
#include "game/Utils/Assets.h"
#include "standins/LevelStandIns.h"
#include "tests/game/Support/ScopedDataFolder.h"

namespace {

constexpr int kSide = 60;
constexpr int kBuilders = 300;

// Nearest-pixel scaling in whole numbers. The multiplication has to come before the division,
// because x / w alone is 0 for every x below w. From a width of 30 to 60, x = 0 and 1 read column
// 0, and x = 59 reads 59 * 30 / 60 = 29, the last one.
std::shared_ptr<const game::MapPicture> Stretched(const game::MapPicture& from, int w, int h) {
  auto out = std::make_shared<game::MapPicture>(w, h);
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) out->SetPixel(x, y, from.GetPixel(x * from.width() / w, y * from.height() / h));
  return out;
}

game::DungeonAssets SixtyBySixty() {
  game::DungeonAssets assets;
  std::string error;
  // If loading fails, the assets are returned as they are, without stretching, and the error text
  // is dropped.
  if (!assets.Load(game::AssetsFolder(), error)) return assets;
  for (game::MapData& data : assets.maps.mapDatas)
    for (game::DifficaltyData* d : {&data.mapsNormal, &data.mapsHard})
      for (game::MapDataBitMask& pair : d->maps) {
        // The pointer is replaced and the picture itself is left alone, so another holder of the
        // old picture still sees its old size. Missing pictures stay null.
        if (pair.stone) pair.stone = Stretched(*pair.stone, kSide, kSide);
        for (auto& solid : pair.solids)
          if (solid) solid = Stretched(*solid, kSide, kSide);
      }
  return assets;
}

// The level, saved once into its slot; the slot and the folder outlive it.
struct LateGame {
  // The members are built in this order and destroyed in reverse, so the data folder is there
  // before the assets are loaded and outlasts everything else here.
  gametest::ScopedDataFolder data;
  game::DungeonAssets assets = SixtyBySixty();
  std::unique_ptr<eng::Engine> engine;
  game::Save* save = nullptr;
  std::string slot;
  // Stays false when the constructor returns early, in which case save is still null. Each
  // benchmark therefore tests ok before it touches save.
  bool ok = false;

  LateGame() {
    eng::Log::SetEcho(false);
    eng::Random::InitState(7);
    // The tunings are reset before the engine and the level are made, so the level starts from
    // their reset state.
    game::AntsTuning::Reset();
    game::LevelTuning::Reset();
    engine = std::make_unique<eng::Engine>();
    eng::PlaceholderArt::InstallSpriteFallback(eng::SpriteRegistry::Get(), game::AssetPath("sprites"));
    game::LevelChoice choice;
    choice.world = game::World::Forest;
    if (!game::GameScene::BuildFrom(assets, choice, game::AddLevelStandIns)) return;
    save = engine->FindObjectOfType<game::Save>();
    game::ManagerReqest* hub = save->managerReqest.get();
    game::CellManager* cm = save->manager.get();
    // Digging comes first, because the loop below sorts the cells by whether they are open or
    // soil.
    Dig(*cm);
    // Food stores every seventh open cell, dig orders beside the tunnels,
    // room orders on open cells, builders all over.
    std::vector<game::CellIndex> open;
    // Counts only open cells without a building; soil cells leave it unchanged.
    int n = 0;
    for (int x = 1; x < kSide - 1; ++x)
      for (int y = 1; y < kSide - 1; ++y) {
        game::Cell* c = cm->grid.CellAt({x, y});
        if (!c) continue;
        if (c->condition == game::CellCondition::open && c->building == game::BuildingType::none) {
          // The test for seven comes first and wins where both would match: cells 7 and 14 become
          // stores, 11 and 22 get a room order, and 77 becomes a store.
          if (++n % 7 == 0) {
            c->building = c->prescribed = game::BuildingType::stockFood;
            c->ApplayCondition(nullptr);
            hub->ListOfWarehouses.push_back({x, y});
            hub->BuildingAll.push_back({x, y});
          } else if (n % 11 == 0) {
            c->prescribed = game::BuildingType::stockFood;
            hub->ListOfBuild.push_back({x, y});
          } else {
            // Only cells with neither a store nor an order are kept as places for the builders.
            open.push_back({x, y});
          }
        } else if (c->condition == game::CellCondition::soil && n % 5 == 0) {
          // Since soil does not advance n, all the soil cells between two open ones get the same
          // answer: at n = 10 each of them is ordered dug, at n = 11 none is. Soil met before the
          // first open cell is ordered too, because 0 % 5 is 0.
          c->prescribed = game::BuildingType::digCell;
          hub->diggingCell.push_back({x, y});
        }
      }
    for (int i = 0; i < kBuilders; ++i) benchbuilders::PlaceBuilder(hub, benchbuilders::AnyOf(open));
    engine->Step(1 / 60.f);  // the builders start and join the hub's lists
    // This first save writes the records that OneDocument collects and the slot that BM_LoadGame
    // reads.
    save->SaveGame();
    slot = save->path;
    // The level counts as usable only if the save handled no errors and at least 300 ants have
    // joined the hub's list.
    ok = save->ErrorsHandled() == 0 && hub->oldAnts.size() >= kBuilders;
  }
  ~LateGame() {
    // The engine is released by hand because members are destroyed only after this body ends, and
    // the level should be gone before the tuning is reset and the log echoes again.
    engine.reset();
    game::AntsTuning::Reset();
    eng::Log::SetEcho(true);
  }

  // Tunnels every third row joined by a shaft every tenth column.
  static void Dig(game::CellManager& cm) {
    // Cells are opened only next to open ones, so the tunnels grow out of the level's existing
    // openings. The scan goes towards larger x and y, so growth the other way gains about one cell
    // per pass; hence the passes repeat until one digs nothing.
    bool dug = true;
    while (dug) {
      dug = false;
      for (int x = 1; x < kSide - 1; ++x)
        for (int y = 1; y < kSide - 1; ++y) {
          game::Cell* c = cm.grid.CellAt({x, y});
          if (!c || c->condition != game::CellCondition::soil || (y % 3 != 0 && x % 10 != 5)) continue;
          bool besideOpen = false;
          for (game::CellIndex d : {game::CellIndex{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
            if (cm.grid.ConditionAt({x + d.x, y + d.y}) == game::CellCondition::open) besideOpen = true;
          if (!besideOpen) continue;
          // With one unit of soil left, a single Damage call is meant to finish the cell. The
          // outer loop ends only because dug cells stop being soil.
          c->soilAmount = 1;
          c->Damage();
          dug = true;
        }
    }
  }

  // The whole level as one JSON document: every record parsed into its key.
  std::string OneDocument() const {
    eng::json::Json doc = eng::json::Json::object();
    for (const auto& [key, text] : save->dataSet.dataSet.Entries()) {
      // Each record is parsed first so that it becomes a nested value in the document; stored as
      // text it would be one long escaped string.
      eng::json::Json record;
      eng::json::Parse(text, record);
      doc[key] = std::move(record);
    }
    return eng::json::Dump(doc, true);
  }
};

LateGame& Level() {
  // Built on the first call and kept until the program ends. The library may run a benchmark
  // function several times, and each call comes before the timed loop, so building the level is
  // never part of a result.
  static LateGame level;  // one level for every measurement
  return level;
}

void Counters(benchmark::State& state, const LateGame& level) {
  state.counters["records"] = static_cast<double>(level.save->dataSet.dataSet.Count());
  state.counters["builders"] = kBuilders;
  state.counters["cells"] = kSide * kSide;
}

void BM_SaveGame(benchmark::State& state) {
  LateGame& level = Level();
  if (!level.ok) return state.SkipWithError("the level did not start");
  for (auto _ : state) level.save->SaveGame();
  Counters(state, level);
}

void BM_JsonDump(benchmark::State& state) {
  LateGame& level = Level();
  if (!level.ok) return state.SkipWithError("the level did not start");
  eng::json::Json doc;
  // The document is parsed once, before the loop, so only the dump is timed.
  eng::json::Parse(level.OneDocument(), doc);
  std::size_t bytes = 0;
  for (auto _ : state) bytes = eng::json::Dump(doc, true).size();
  state.counters["bytes"] = static_cast<double>(bytes);
}

// A new scene each time (not timed), into which the slot is loaded (timed).
void BM_LoadGame(benchmark::State& state) {
  LateGame& level = Level();
  if (!level.ok) return state.SkipWithError("the level did not start");
  for (auto _ : state) {
    state.PauseTiming();
    // Each load gets a new engine and scene, while the shared level keeps its own engine alive
    // throughout.
    auto engine = std::make_unique<eng::Engine>();
    game::Save* save = game::GameScene::Prepare(level.assets, game::AddLevelStandIns);
    // Points the new scene's save at the slot written by the shared level; this has to happen
    // before LoadGame.
    save->path = level.slot;
    if (game::DungeonFacets* f = save->dungeonFacets.get()) f->LoadSpriteInSystem(0);
    state.ResumeTiming();
    const bool loaded = save->LoadGame();
    state.PauseTiming();
    if (!loaded) state.SkipWithError("the load failed");
    // The scene is torn down while the timer is paused. save points into it and must not be used
    // after this.
    engine.reset();
    state.ResumeTiming();
  }
  Counters(state, level);
}

void BM_JsonParse(benchmark::State& state) {
  LateGame& level = Level();
  if (!level.ok) return state.SkipWithError("the level did not start");
  const std::string text = level.OneDocument();
  for (auto _ : state) {
    // The value is created and destroyed inside the loop, so the time includes freeing the parsed
    // tree.
    eng::json::Json doc;
    benchmark::DoNotOptimize(eng::json::Parse(text, doc));
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}

BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_JsonDump)->Unit(benchmark::kMillisecond)->MinTime(2);
// A fixed count, because every iteration also builds and destroys a scene off the clock. A minimum
// time counts only the timed part and could make the whole run much longer.
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_JsonParse)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
