/*
 * Puts a hub and a grid into a controlled world and lets tests read back what they asked of their
 * surroundings. The HubTest constructor fixes the random seed and the tuning, hangs the service
 * doubles on one object, creates the hub and the grid, and then points their service members at
 * those doubles. A test next calls Build() to draw the cells, drives the hub or the grid, and
 * inspects the vectors and counters the fakes filled. Rooms, builders and the queen are not made
 * by the constructor, so a test adds those itself. The destructor puts back the process-wide audio
 * backend, tuning and perks, so that one test does not affect the next.
 */
#pragma once
// A small world scene for the hub tests: the hub, the grid manager over a
// hand-drawn grid, the sound manager with a backend that records what starts,
// the stand-in services with their call logs, and small fakes for the tiling, the fog, the
// generator, the queen, the rooms and the builders.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "game/Manager/GameDataClass.h"
#include "game/Grid/Cell.h"
#include "game/Common/IRooms.h"
#include "game/Common/Perks.h"
#include "game/Common/ProcessWide.h"
#include "game/Grid/CellManager.h"
#include "game/Grid/SpiderEyes.h"
#include "game/Manager/LevelTuning.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Sound/SoundSetup.h"
#include "tests/game/Support/EngineFixture.h"
#include "tests/game/Support/RecordingServices.h"

namespace hubtest {

using game::AntSubType;
using game::BuildingType;
using game::Cell;
using game::CellIndex;
using game::CellList;
using gametest::ConditionOf;
namespace Cond = game::CellCondition;

// Every voice that starts: the clip and where its source stands.
class VoiceRecorder : public eng::AudioBackend {
 public:
  // The position is copied when the voice starts, so moving the source later does not change the
  // record. The clip is only pointed to, and Played() uses that pointer to recognise the sound.
  struct Voice {
    const eng::AudioClip* clip;
    eng::Vector3 position;
    bool spatial;
  };
  std::vector<Voice> voices;
  void OnVoiceStart(eng::VoiceId, const eng::AudioSource& source, const eng::AudioClip& clip, float, float,
                    bool) override {
    voices.push_back({&clip, source.position(), source.spatial});
  }
};

// Tiles nothing. It keeps the ranges of each CheckFacets() call in order, while soil tilings are
// merely counted and their ranges dropped.
class FakeFacets : public eng::MonoBehaviour, public game::IDungeonFacets {
 public:
  game::CellSprites sprites;
  std::vector<std::pair<eng::Vector2Int, eng::Vector2Int>> tiled;  // (x range, y range) per CheckFacets
  int soilTiled = 0;
  void CheckFacets(eng::Vector2Int xs, eng::Vector2Int ys) override { tiled.push_back({xs, ys}); }
  void CheckFacetsSoil(eng::Vector2Int, eng::Vector2Int) override { ++soilTiled; }
  const game::CellSprites& Sprites() const override { return sprites; }
};

class FakeFog : public eng::MonoBehaviour, public game::IUndergroundFog {
 public:
  // Cells in the order they were opened. A cell opened twice is listed twice, so tests can notice
  // repeated openings.
  std::vector<CellIndex> opened;
  // One answer for every point, independent of the list above: a cell that went through Open()
  // still reads as closed until a test sets this flag.
  bool openEverywhere = false;
  void Open(eng::Vector3, eng::Vector2Int c) override { opened.push_back(c); }
  bool CheckCellIsOppend(eng::Vector2) const override { return openEverywhere; }
};

class FakeQueen : public eng::MonoBehaviour, public game::IQueen {
 public:
  int placed = 0;
  void movingQueenOnAllAxes() override { ++placed; }
};

// A component that counts how often its object was created.
class Marker : public eng::MonoBehaviour {
 public:
  // Set by the templates of FakeGenerator, so a test can tell a spawned "enemy" from a "hidden
  // room" although both carry the same component.
  std::string kind;
};

class FakeGenerator : public eng::MonoBehaviour, public game::IDungeonGenerator {
 public:
  // May stay empty, in which case Generate() only records the call. The test for emptiness there
  // is needed because calling an empty std::function throws.
  std::function<void(bool)> layout;  // what Generate builds
  std::vector<bool> generated;
  eng::GameObject* queen = nullptr;
  std::vector<CellIndex> stones;
  std::vector<std::pair<int, bool>> roomsLoaded;
  eng::ObjectTemplate enemy{"DungeonEnemy", [](eng::GameObject& go) { go.AddComponent<Marker>()->kind = "enemy"; }};
  // Builds a real SpiderEyes component instead of a Marker, so eyes spawned through this template
  // run their actual blinking code.
  eng::ObjectTemplate eye{"SpiderEyes", [](eng::GameObject& go) { go.AddComponent<game::SpiderEyes>(); }};

  void Generate(bool isTeach) override {
    generated.push_back(isTeach);
    if (layout) layout(isTeach);
  }
  void SetQueen(eng::GameObject* q) override { queen = q; }
  void CreateStone(int x, int y) override { stones.push_back({x, y}); }
  // The returned template is the same for every request. Which room type was asked for, and
  // whether it was an enemy room, can be read only from roomsLoaded.
  eng::ObjectTemplate LoadRoom(int roomType, bool isEnemyRoom) override {
    roomsLoaded.push_back({roomType, isEnemyRoom});
    return {"HiddenRoom", [](eng::GameObject& go) { go.AddComponent<Marker>()->kind = "hidden room"; }};
  }
  const eng::ObjectTemplate& DungenEnemy() const override { return enemy; }
  const eng::ObjectTemplate& DungeonEye() const override { return eye; }
};

// A one-cell room that records what its cell asks of it.
class FakeRoom : public eng::MonoBehaviour, public game::IRoom1x1 {
 public:
  Cell* cell = nullptr;
  BuildingType type = BuildingType::none;
  std::vector<std::string> calls;
  // A component that is not a Cell leaves the pointer null. BuildEvent() then still logs its call
  // but changes no cell.
  void InitLink(eng::Component* c) override {
    cell = dynamic_cast<Cell*>(c);
    calls.push_back("InitLink");
  }
  void SetBuildingType(BuildingType t) override { type = t; }
  // Finishes the order at once by copying it into the building: a cell with barracks prescribed
  // has barracks built after this call.
  void BuildEvent() override {
    calls.push_back("BuildEvent");
    if (cell) cell->building = cell->prescribed;
  }
  void CheckAfterLoad() override { calls.push_back("CheckAfterLoad"); }
  void DestroyEvent() override { calls.push_back("DestroyEvent"); }
  void CheckList() override {}
  void RemoveFromAllList() override {}
};

// A room whose progress and anchor are set by the test. Progress is not capped and does not finish
// the room: adding 12 to an empty one gives 12 of 10, and IsDone() stays false until BuildEvent()
// has been called.
class FakeRoom2x2 : public eng::MonoBehaviour, public game::IBuilding2x2 {
 public:
  int progress = 0, max = 10;
  int built = 0, heaps = 0;
  Cell* anchor = nullptr;
  Cell* linked = nullptr;
  bool IsDone() const override { return built > 0; }
  void CheckList() override {}
  void RemoveFromAllList() override {}
  // Records the linked cell without making it the anchor. A test that needs AnchorIndex() has to
  // set anchor itself, or it gets {-1, -1}.
  void InitLink(eng::Component* c) override { linked = dynamic_cast<Cell*>(c); }
  int BuildingHealse() const override { return progress; }
  int BuildingHealseMax() const override { return max; }
  void AddBuildingHealse(int amount) override { progress += amount; }
  void RenderDripHeap() override { ++heaps; }
  void BuildEvent() override { ++built; }
  void DestroyEvent() override {}
  CellIndex AnchorIndex() const override { return anchor ? anchor->NumberInTheMatrix : CellIndex{-1, -1}; }
};

// Holds whatever state, next task and target a test gives it and never acts on them. Here {-1, -1}
// stands for no cell, and ClearTarget() returns the target to it.
class FakeBuilder : public eng::MonoBehaviour, public game::IBuilderTask {
 public:
  game::AntBranch state = game::AntBranch::defoult;
  game::AntBranch next = game::AntBranch::defoult;
  CellIndex target{-1, -1};
  CellIndex posInThisTime{-1, -1};
  std::vector<std::string> calls;
  game::AntBranch State() const override { return state; }
  game::AntBranch NextDo() const override { return next; }
  CellIndex TargetCell() const override { return target; }
  eng::Vector3 Position() const override { return transform()->position(); }
  void SetPosInThisTime(CellIndex c) override { posInThisTime = c; }
  void ClearTarget() override {
    target = {-1, -1};
    calls.push_back("ClearTarget");
  }
  // std::to_string writes a float with six decimals, so a radius of 2 is logged as
  // "CheckWayToRandomPoint 2.000000". Comparisons in tests need that exact text.
  void CheckWayToRandomPoint(float r) override { calls.push_back("CheckWayToRandomPoint " + std::to_string(r)); }
  void StopDigParticles() override { calls.push_back("StopDigParticles"); }
  void FindTask() override { calls.push_back("FindTask"); }
};

// The tuning values the tests count with, whatever the asset file says.
inline game::LevelTuning TestTuning() {
  // Starts from the struct's own defaults, so a field not set below keeps its default value.
  game::LevelTuning t;
  t.hub.reloadTimerSave = 120;
  t.hub.minimumTimeSave = 60;
  t.hub.deltaRandom = 1;
  t.hub.deltaRandomMinValue = 0.3f;
  t.hub.deltaRandomMinToScout = 0.5f;
  t.grid.priceFillIn = 10;
  t.grid.buildingPriceQueenRoom = 20;
  t.grid.buildingPriceStock = 10;
  t.grid.buildingPriceBarrack = 15;
  t.grid.buildingPriceTankBarrack = 40;
  t.grid.buildingPriceStockScale = 12;
  t.grid.buildingPriceWorkshop = 30;
  t.grid.probabilityGarbageWarehouse = {70, 20, 10};
  t.cell.solidKoff = 2;
  t.cell.timeRateDestructionVoid = 0.5f;
  // The upper end is left out of the draw, giving 2, 3 or 4. The blink test depends on this range.
  t.spiderEyes.timerReloadSeconds = {2, 5};
  return t;
}

class HubTest : public gametest::UndergroundTest {
 protected:
  HubTest() {
    // A fixed seed makes random draws repeat from run to run, which tests that collect drawn
    // values depend on.
    eng::Random::InitState(7);
    game::process::perks = {};  // the perk counters a level's deeds move start from 0 in every test
    // Has to come before CreateHubAndGrid(), because a stock keeps the prices of the tuning it was
    // made with and later changes do not reach it.
    game::LevelTuning::SetCurrent(TestTuning());
    sound = game::CreateSoundManagers().sfx;
    eng::Audio::system().SetBackend(&voices);

    auto* services = eng::GameObject::Create("services");
    shop = services->AddComponent<gametest::RecordingShopQueue>();
    panels = services->AddComponent<gametest::RecordingPanels>();
    level = services->AddComponent<gametest::RecordingLevelServices>();
    stats = services->AddComponent<game::GameDataClass>();
    facets = services->AddComponent<FakeFacets>();
    fog = services->AddComponent<FakeFog>();
    generator = services->AddComponent<FakeGenerator>();

    // The hub and cm pointers used below are valid only after this call, so the wiring cannot move
    // above it. One double fills many roles: hub and grid share the same level object as their
    // save, so calls from both end up in one place.
    CreateHubAndGrid();
    hub->services.levelStatistics = stats;
    hub->save = level;
    hub->shopManager = shop;
    hub->improvement = level;
    hub->antCountersPanel = panels;
    hub->antParametrManager = level;
    hub->antRaidManager = level;
    hub->cardData = level;
    hub->queenBubble = panels;
    hub->training = level;
    hub->donateShop = level;
    hub->adManager = level;
    hub->settingPanel = level;
    hub->foodPointSystem = level;
    hub->plantsGenerator = level;
    cm->shopManager = shop;
    cm->inputController = panels;
    cm->roomInfo = panels;
    cm->debugGamePanel = level;
    cm->save = level;
    cm->WFMDunge = fog;
    cm->dungeonFacets = facets;
    cm->dungeonGenerator = generator;
  }
  ~HubTest() override {
    // The audio system holds a plain pointer to the voices member. This body runs before members
    // are destroyed, so the pointer is withdrawn while it is still valid.
    eng::Audio::system().SetBackend(nullptr);
    game::LevelTuning::Reset();
    game::process::perks = {};
  }

  // Rows top first (the top row is the highest y): '#' stone, '.' soil,
  // 'o' open, 'E' entrance structure. Entry cells: the entrance and the one below.
  void Build(const std::vector<std::string>& rows, CellIndex entrance) {
    // The list needs at least one row, and the width is taken from the first one.
    DrawGrid(rows, entrance);
    const int h = static_cast<int>(rows.size());
    const int w = static_cast<int>(rows.front().size());
    // Gives each soil cell one full fill, 10 under the test tuning, so that freshly drawn soil
    // lacks nothing when prices are added up.
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; ++y)
        if (Cell* c = cm->grid.CellAt({x, y}); c && c->condition == Cond::soil) c->soilAmount = cm->stock->priceFillIn;
    // These passes come last so that they work on the finished drawing.
    cm->grid.CreatingNumericMatrixForAstar();
    cm->grid.CreatingNumericMatrixForJPSForWorker();
    cm->grid.CellRemoveIfNotConnect();
  }

  // A shaft from the entrance (3, 4) down into a chamber of soil.
  void BuildShaftOverChamber() {
    // Six rows put the top one at y = 5, so the E in the second row is (3, 4). The open shaft is
    // (3, 3) and (3, 2), with nine soil cells around and below it: four at y = 2 and five at y =
    // 1.
    Build({"#######",
           "###E###",
           "###o###",
           "#..o..#",
           "#.....#",
           "#######"},
          {3, 4});
  }

  // Voices of a sound group, and where they played.
  std::vector<eng::Vector3> Played(const std::string& group) const {
    // Goes through the voices in the order they started and looks up each clip among the effects
    // of the group. A name that matches no group gives an empty list, the same result as a group
    // that never played.
    std::vector<eng::Vector3> at;
    const game::SFXLibrary* lib = sound->sfxLibrary.get();
    for (const auto& v : voices.voices)
      for (const auto& e : lib->soundEffects)
        if (e.sfxGroupName == group && std::find(e.clips.begin(), e.clips.end(), v.clip) != e.clips.end())
          at.push_back(v.position);
    return at;
  }

  gametest::Errors log_;
  // Another name for the list inside log_, so clearing it clears the collected lines. Collection
  // begins before the constructor body, so lines logged during setup are included, and a test that
  // counts errors should clear it first.
  std::vector<std::string>& errors = log_.lines;
  VoiceRecorder voices;
  game::SFXManager* sound = nullptr;
  gametest::RecordingShopQueue* shop = nullptr;
  gametest::RecordingPanels* panels = nullptr;
  gametest::RecordingLevelServices* level = nullptr;
  game::GameDataClass* stats = nullptr;
  FakeFacets* facets = nullptr;
  FakeFog* fog = nullptr;
  FakeGenerator* generator = nullptr;
};

}  // namespace hubtest
