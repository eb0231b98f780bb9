#pragma once
// A small underground for the ant tests: the hub and the grid manager over a
// hand-drawn grid, the real rooms' templates on every cell, the ants' stand-in
// services, and builders made from their template.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "standins/AntStandIns.h"
#include "standins/LevelStandIns.h"
#include "game/AntScripts/AntParametrManager.h"
#include "tests/game/Support/CardStats.h"
#include "game/Manager/GameDataClass.h"
#include "game/AntScripts/AntTuning.h"
#include "game/AntScripts/BuilderBase.h"
#include "game/AntScripts/BuilderTemplate.h"
#include "game/FightSystem/AntFightingTemplates.h"
#include "game/Grid/Cell.h"
#include "game/BuildingScripts/RoomTuning.h"
#include "game/BuildingScripts/QueenRoom.h"
#include "game/BuildingScripts/Stock.h"
#include "standins/ServiceStandIns.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/LevelTuning.h"
#include "game/Manager/ManagerReqest.h"
#include "tests/game/Support/RecordingServices.h"
#include "tests/game/Support/BuilderTemplates.h"
#include "tests/game/Support/EngineFixture.h"
#include "tests/game/Support/PoolDoubles.h"
#include "tests/game/Support/QueueDoubles.h"

namespace anttest {

using game::AntBranch;
using game::AntSubType;
using game::BuilderBase;
using game::BuildingType;
using game::Cell;
using game::CellIndex;
using game::CellList;
using gametest::ConditionOf;
namespace Cond = game::CellCondition;

// Values the tests count with, whatever the asset files say: no way-point
// noise, round timings.
inline game::AntsTuning TestAntTuning() {
  game::AntsTuning t;
  t.builder.noiseMovingInTheDungeon = 0;
  t.builder.deceleration = 2;
  t.builder.timerDigReload = 1;
  t.builder.timerDripReload = 0.5f;
  t.builder.timerBuildingReload = 0.5f;
  t.builder.timerDestroyBuildingReload = 0.5f;
  t.builder.timerPickUpFoodReload = 0.5f;
  t.builder.delayTakingFood = 1;
  t.builder.TimeReloadForActionMin = 3;
  t.builder.TimeReloadForActionMax = 8;
  return t;
}

inline game::LevelTuning TestLevelTuning() {
  game::LevelTuning t;
  t.grid.priceFillIn = 3;
  t.grid.buildingPriceStock = 3;
  t.grid.buildingPriceQueenRoom = 3;
  t.cell.solidKoff = 1;
  return t;
}

class AntTest : public gametest::UndergroundTest {
 protected:
  AntTest() {
    eng::Random::InitState(11);
    game::AntsTuning::SetCurrent(TestAntTuning());
    game::LevelTuning::SetCurrent(TestLevelTuning());

    // 1.2 world units a second: 0.6 underground.
    cards.Set({AntSubType::Builder}, {.Health = 10, .Speed = 12, .Vision = 10, .Damage = 1, .Strength = 1});

    CreateHubAndGrid();
    auto* services = eng::GameObject::Create("services");
    game::AddAntStandIns(*services, *hub);
    game::AntParametrManager::AddTo(*services, *hub);
    stats = services->AddComponent<game::GameDataClass>();
    levelStats = stats;
    hub->services.levelStatistics = stats;
    hub->services.antStatistics = stats;
    gameData = services->AddComponent<gametest::RecordingGameData>();
    hub->services.gameData = gameData;
    queue = services->AddComponent<gametest::EggQueueDouble>();
    queue->hub = hub;
    hub->services.eggQueue = queue;
    counters = services->AddComponent<gametest::AntCountersDouble>();
    counters->hub = hub;
    hub->services.antCounters = counters;
    // The level's start-up holds the ant templates; here only the builder's.
    templates = services->AddComponent<gametest::BuilderTemplates>();
    templates->hub = hub;
    hub->services.antTemplates = templates;
    numbers = services->AddComponent<gametest::NumbersDouble>();
    hub->services.floatingNumbers = numbers;
    auto* effects = services->AddComponent<gametest::FightEffectsDouble>();
    hub->services.fightEffects = effects;

    hub->shopManager = queue;
    cm->shopManager = queue;
    game::RoomTuning rooms;
    EXPECT_TRUE(game::LoadRoomTuning(game::RoomTuningPath(), rooms));
    roomTemplates = game::MakeRoomTemplates(rooms);
  }

  ~AntTest() override {
    game::AntsTuning::Reset();
    game::LevelTuning::Reset();
  }

  // The level's worker weights (a new level's are all 0).
  void SetWeights(int update, int fill, int remove, int build, int dig, int antsProduction) {
    cm->coffUpdate = update;
    cm->coffFill = fill;
    cm->coffRemove = remove;
    cm->coffBuild = build;
    cm->coffDig = dig;
    cm->coffAntsProduction = antsProduction;
  }

  // Rows top first (the top row is the highest y): '#' stone, '.' soil,
  // 'o' open, 'E' entrance. The entry cells are the entrance and the one
  // below it; soil takes `soilBites` bites.
  void Build(const std::vector<std::string>& rows, CellIndex entrance, int soilBites = 3) {
    DrawGrid(rows, entrance);
    const int h = static_cast<int>(rows.size());
    const int w = static_cast<int>(rows.front().size());
    cm->stock->priceFillIn = game::LevelTuning::Current().grid.priceFillIn;
    cm->stock->buildingPriceStock = game::LevelTuning::Current().grid.buildingPriceStock;
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; ++y)
        if (Cell* c = cm->grid.CellAt({x, y})) {
          c->stockObject = roomTemplates.stockObject;
          c->stockChitinObject = roomTemplates.stockChitinObject;
          if (c->condition == Cond::soil) c->soilAmount = soilBites;
        }
    Refresh();
  }

  // The default underground: a two-row tunnel below the entrance at (4, 5)
  // and two rows of soil under it.
  void BuildNest() {
    Build({"##########",
           "####E#####",
           "#oooooooo#",
           "#oooooooo#",
           "#........#",
           "#........#",
           "##########"},
          {4, 5});
  }

  void OrderDig(CellIndex c) {
    At(c.x, c.y).prescribed = BuildingType::digCell;
    game::ListAddOnce(hub->diggingCell, c);
    cm->grid.CreatingNumericMatrixForJPSForWorker();
  }

  void OrderFill(CellIndex c) {
    At(c.x, c.y).prescribed = BuildingType::dripCell;
    game::ListAddOnce(hub->dripCell, c);
    cm->grid.CreatingNumericMatrixForJPSForWorker();
  }

  // A finished stock at the cell, holding `food` units of kind 0.
  game::Stock* StockAt(CellIndex at, int food) {
    Cell& c = At(at.x, at.y);
    c.prescribed = BuildingType::stockFood;
    auto* room = eng::Instantiate(roomTemplates.stockObject, game::IndexToPosition(at))->GetComponent<game::Stock>();
    c.stock = room;
    c.building1x1 = room;
    room->InitLink(&c);
    room->BuildEvent();
    if (food > 0) room->AddFood(food, 0);
    room->CheckList();
    cm->grid.CreatingNumericListOfAllBuilding();
    return room;
  }

  // A finished queen room of the kind at the cell, with its two empty slots.
  game::QueenRoom* QueenRoomAt(CellIndex at, BuildingType kind = BuildingType::queenRoomEggs) {
    Cell& c = At(at.x, at.y);
    c.prescribed = kind;
    const eng::ObjectTemplate& t =
        kind == BuildingType::queenRoomEggs ? roomTemplates.queenRoomEggsObject : roomTemplates.queenRoomFoodEggsObject;
    auto* room = eng::Instantiate(t, game::IndexToPosition(at))->GetComponent<game::QueenRoom>();
    c.queenRoom = room;
    (kind == BuildingType::queenRoomEggs ? c.queenRoomEggs : c.queenRoomFoodEggs) = room;
    c.building1x1 = room;
    room->InitLink(&c);
    room->BuildEvent();
    cm->grid.CreatingNumericListOfAllBuilding();
    return room;
  }

  // A builder standing in the cell, as a hatched one starts.
  BuilderBase* Spawn(CellIndex at) {
    eng::GameObject* go = eng::Instantiate(game::BuilderWithFighting(), WalkPoint(at));
    auto* b = go->GetComponent<BuilderBase>();
    b->managerReqest = hub;
    b->addNoise(std::vector<CellIndex>{at, at});
    b->state = AntBranch::expectation;
    b->timer = 0;
    b->InitOnStart();
    counters->UpdateAntCount(AntSubType::Builder, 1);
    b->setDunge(true);
    return b;
  }

  // Where an ant in the cell walks.
  static eng::Vector3 WalkPoint(CellIndex c) {
    const eng::Vector3 p = game::IndexToPosition(c);
    return {p.x, p.y - game::GridLayout::rowLift, p.y - game::GridLayout::rowLift};
  }

  // Runs frames until done() holds or the seconds pass; true when it held.
  template <class F>
  bool RunUntil(F&& done, float seconds, float dt = 1.0f / 60) {
    for (int i = 0, n = static_cast<int>(seconds / dt); i < n; ++i) {
      if (done()) return true;
      engine.Step(dt);
    }
    return done();
  }
  float Now() const { return static_cast<float>(engine.time().time); }

  bool HasError(const std::string& part) const { return log_.Has(part); }

  gametest::Errors log_;
  gametest::CardStatsScope cards;  // the card stats the tests count with
  std::vector<std::string>& errors = log_.lines;
  gametest::EggQueueDouble* queue = nullptr;
  gametest::AntCountersDouble* counters = nullptr;
  game::GameDataClass* stats = nullptr;
  game::GameDataClass* levelStats = nullptr;
  gametest::RecordingGameData* gameData = nullptr;
  gametest::BuilderTemplates* templates = nullptr;
  gametest::NumbersDouble* numbers = nullptr;
  game::RoomTemplates roomTemplates;
};

}  // namespace anttest
