#pragma once
// A new level run headless from a seed, with an optional input script, and
// then written out as its save records: the grid manager ("CellManager"), the
// hub ("ManagerReqestDB"), every cell ("Cell(x, y)"), every room (its save
// name and anchor cell, "Stock(3, 5)", "QueenRoom(4, 23)"), the queen
// ("Queen") and her manager ("ManagerQueen"), and every ant (its save key and
// a number, "Builder0"). The text has one record a line, `KEY<TAB>JSON` with the
// record's JSON compacted, the lines sorted by key, so it depends on nothing
// but the level's state: not on the order in which the objects were made.
//
// Ants have no place of their own to be numbered by, so within one save key
// they are numbered in the order of their record texts: two runs whose ants
// are in the same states give the same lines, whichever ant was made first.
//
// The run is the headless app's: frames of 1/60 s at the engine's own fixed
// step, as many as the seconds asked for make, the screen as the renderer
// reports it. The script's time is unscaled, so the frames paused by build
// mode count toward the seconds as they do in the app.
//
// Used by the levelrecords tool and by the golden level test, so both see the
// same run. In a test process other tests have run before; what they may
// leave behind outside their engine is put back at the run's start as a fresh
// process has it (see StartAsAFreshProcess).
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/json/Json.h"
#include "engine/render/PlaceholderArt.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/services/Log.h"
#include "engine/ui/CanvasSystem.h"
#include "game/AntScripts/Ant.h"
#include "game/AntScripts/AntTuning.h"
#include "game/AntScripts/Queen.h"
#include "game/BuildingScripts/Barracks.h"
#include "game/BuildingScripts/QueenRoom.h"
#include "game/BuildingScripts/Workshop.h"
#include "game/BuildingScripts/Stock.h"
#include "game/BuildingScripts/StockChitin.h"
#include "game/BuildingScripts/TankBarrack.h"
#include "game/DataBank/SaveRecordStore.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/LevelTuning.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Scenes/GameScene.h"
#include "game/Utils/Assets.h"
#include "standins/LevelStandIns.h"
#include "tests/game/Support/ScopedDataFolder.h"

namespace levelrecords {

struct LevelRun {
  std::uint64_t seed = 7;
  double seconds = 300;
  std::string inputScript;  // a file; empty for none
  game::World world = game::World::Forest;
  game::DifficultyLevel difficulty = game::DifficultyLevel::Normal;
};

struct LevelRecords {
  bool ok = false;
  std::string failure;  // why there are no records, when !ok
  std::vector<std::pair<std::string, std::string>> records;  // key, compact JSON; by key
  std::vector<std::string> errorLines;  // error lines logged during the run
  std::uint64_t frames = 0;
  double gameTime = 0;
};

// One record's text on one line; false when it is not JSON.
inline bool Compact(const std::string& text, std::string& out) {
  eng::json::Json j;
  if (!eng::json::Parse(text, j)) return false;
  out = eng::json::Dump(j, false);
  return true;
}

namespace detail {

template <class Room>
void SaveRooms(game::SaveRecordStore& store) {
  for (Room* room : eng::FindObjectsOfType<Room>(true)) {
    const game::Cell* c = room->cell.get();
    store.SaveData(Room::kSaveName, *room, c ? c->NumberInTheMatrix : game::CellIndex{-1, -1});
  }
}

}  // namespace detail

// The level's save records in the current engine, sorted by key. Throws
// game::DB::DataSetError when two objects claim one key.
inline std::vector<std::pair<std::string, std::string>> CollectRecords(game::ManagerReqest& hub,
                                                                       game::CellManager& cm) {
  game::SaveRecordStore store;
  store.SaveData("CellManager", cm);
  store.SaveData("ManagerReqestDB", hub);
  for (int x = 0; x < cm.grid.widthAndHeight.x; ++x)
    for (int y = 0; y < cm.grid.widthAndHeight.y; ++y)
      if (game::Cell* c = cm.grid.CellAt({x, y})) store.SaveData("Cell", *c, game::CellIndex{x, y});
  detail::SaveRooms<game::Stock>(store);
  detail::SaveRooms<game::StockChitin>(store);
  detail::SaveRooms<game::Barracks>(store);
  detail::SaveRooms<game::TankBarrack>(store);
  detail::SaveRooms<game::QueenRoom>(store);
  detail::SaveRooms<game::Workshop>(store);
  if (auto* queen = dynamic_cast<game::QueenBase*>(cm.QueenInScane.component())) store.SaveData("Queen", *queen);
  if (auto* manager = hub.GetComponent<game::ManagerQueen>()) store.SaveData("ManagerQueen", *manager);

  std::vector<std::pair<std::string, std::string>> ants;  // save key, record
  for (game::Ant* ant : eng::FindObjectsOfType<game::Ant>(true)) {
    const std::string key = ant->SAVEKEY();
    ants.emplace_back(key.empty() ? "Ant" : key, ant->Save());
  }
  std::sort(ants.begin(), ants.end());
  int n = 0;
  for (std::size_t i = 0; i < ants.size(); ++i) {
    n = i > 0 && ants[i - 1].first == ants[i].first ? n + 1 : 0;
    store.SaveData(game::SaveKey(ants[i].first, n), ants[i].second);
  }

  auto entries = store.dataSet.Entries();
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return entries;
}

// The records as text: `KEY<TAB>JSON` lines.
inline std::string Text(const LevelRecords& r) {
  std::string out;
  for (const auto& [key, json] : r.records) out += key + '\t' + json + '\n';
  return out;
}

// What outlives an engine and a level reads: the random generator and the
// tuning values in use (tests replace them). The saved-object indices are the
// level's own and start afresh with it. The pending scene choice is set by the
// run itself; the object registry's slots and ids only name objects, they
// order nothing.
inline void StartAsAFreshProcess(std::uint64_t seed) {
  eng::Random::InitState(seed);
  game::AntsTuning::Reset();
  game::LevelTuning::Reset();
}

inline LevelRecords RunLevel(const LevelRun& run) {
  LevelRecords out;
  const int listener = eng::Log::AddListener([&out](eng::LogLevel l, const std::string& line) {
    if (l == eng::LogLevel::Error) out.errorLines.push_back(line);
  });
  struct Unlisten {
    int id;
    ~Unlisten() { eng::Log::RemoveListener(id); }
  } unlisten{listener};

  StartAsAFreshProcess(run.seed);
  // A new level every run: no slot saved by an earlier run is continued.
  gametest::ScopedDataFolder data;
  eng::Engine engine;
  eng::PlaceholderArt::InstallSpriteFallback(eng::SpriteRegistry::Get(), game::AssetPath("sprites"));
  // Input takes the first turn of the input phase, as in the app.
  auto& input = engine.system<eng::InputSystem>();
  if (!run.inputScript.empty()) {
    std::vector<std::string> errors;
    auto script = eng::InputScript::Load(run.inputScript, errors);
    if (!script) {
      out.failure = errors.empty() ? "cannot read " + run.inputScript : errors.front();
      return out;
    }
    input.PlayScript(std::move(*script));
  }
  game::GameScene::Register(engine, game::AddLevelStandIns);
  game::LevelChoice choice;
  choice.world = run.world;
  choice.difficulty = run.difficulty;
  game::GameScene::SetChoice(choice);
  engine.LoadScene(game::GameScene::kName);
  const auto& rs = eng::RenderSystem::Get();
  eng::ui::CanvasSystem::current().SetScreenSize(
      {static_cast<float>(rs.screenWidth()), static_cast<float>(rs.screenHeight())});
  const float dt = 1.0f / 60.0f;
  engine.RunFrames(static_cast<int>(run.seconds / dt + 0.5), dt);
  out.frames = engine.time().frameCount;
  out.gameTime = engine.time().time;

  auto* hub = engine.FindObjectOfType<game::ManagerReqest>();
  auto* cm = engine.FindObjectOfType<game::CellManager>();
  if (!hub || !cm) {
    out.failure = "the level has no hub or no grid manager";
    return out;
  }
  try {
    out.records = CollectRecords(*hub, *cm);
  } catch (const game::DB::DataSetError& e) {
    out.failure = e.what();
    return out;
  }
  for (auto& [key, json] : out.records) {
    std::string line;
    if (!Compact(json, line)) {
      out.failure = "the record " + key + " is not JSON";
      return out;
    }
    json = std::move(line);
  }
  out.ok = true;
  return out;
}

}  // namespace levelrecords
