#include "fuzz/support/SmallLevel.h"

#include <cstdlib>

#include "engine/core/Random.h"
#include "fuzz/support/FuzzSupport.h"
#include "game/Manager/GameDataClass.h"
#include "game/AntScripts/BuilderBase.h"
#include "game/AntScripts/BuilderTemplate.h"
#include "game/BuildMode/BuildModeTuning.h"
#include "game/BuildMode/CellManagerBuildMode.h"
#include "game/Common/IDungeonFacets.h"
#include "game/FightSystem/AntFightingTemplates.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/LevelTuning.h"
#include "game/Manager/ManagerReqest.h"
#include "game/OrderQueue/AntCountersPanel.h"
#include "game/OrderQueue/OrderQueueView.h"
#include "game/OrderQueue/ShopManager.h"
#include "standins/AntStandIns.h"
#include "standins/DungeonStandIns.h"
#include "standins/LevelStandIns.h"
#include "standins/ServiceStandIns.h"

namespace fuzz {

namespace {

namespace Cond = game::CellCondition;

// Whatever is not '#', 'o' or 'E' becomes soil, so '.' has no case of its own and a mistyped
// character also turns into soil.
int ConditionOf(char ch) {
  switch (ch) {
    case '#': return Cond::stone;
    case 'o': return Cond::open;
    case 'E': return Cond::entrance;
    default: return Cond::soil;
  }
}

// The wall tiling re-tiles nothing here: the level is never drawn.
class NoTiling : public eng::MonoBehaviour, public game::IDungeonFacets {
 public:
  // Sprites() hands out a reference to this member, so the floor names the constructor sets after
  // adding the component are what callers see.
  game::CellSprites sprites;
  void CheckFacets(eng::Vector2Int, eng::Vector2Int) override {}
  void CheckFacetsSoil(eng::Vector2Int, eng::Vector2Int) override {}
  const game::CellSprites& Sprites() const override { return sprites; }
};

}  // namespace

// The static is filled by the first call, and later calls return the same object, so references to
// it stay valid between levels.
const game::RoomTemplates& SmallLevel::Rooms() {
  static const game::RoomTemplates templates = [] {
    game::RoomTuning tuning;
    if (!game::LoadRoomTuning(game::RoomTuningPath(), tuning)) Fail("the authored room tuning does not read");
    return game::MakeRoomTemplates(tuning);
  }();
  return templates;
}

SmallLevel::SmallLevel() {
  QuietLog();
  // A fixed seed makes each level start from the same random state, so an input that fails can
  // fail the same way again.
  eng::Random::InitState(11);
  hub = eng::GameObject::Create("manager")->AddComponent<game::ManagerReqest>();
  cm = game::CellManager::Create("CellManager", game::LevelTuning::Current().grid);
  game::CellManagerBuildMode::AddTo(*cm, game::BuildModeTuning::Current());
  // The links run both ways: the hub knows the grid manager and its stock, and both know the hub.
  // They are set before the services below, which are given the hub.
  hub->cellManager = cm;
  hub->stock = cm->stock;
  cm->managerReqest = hub;
  cm->stock->managerReqest = hub;

  eng::GameObject* services = eng::GameObject::Create("services");
  game::AddAntStandIns(*services, *hub);
  hub->services.levelStatistics = services->AddComponent<game::GameDataClass>();
  const game::OrderQueueObjects queue = game::CreateOrderQueue(hub, cm, game::OrderQueueTuning::Current());
  // One shop is stored in three places and one counters panel in two, so code that goes through
  // any of these pointers works on the same queue.
  hub->services.eggQueue = queue.shop;
  hub->shopManager = queue.shop;
  cm->shopManager = queue.shop;
  hub->antCountersPanel = queue.counters;
  hub->services.antCounters = queue.counters;
  auto* roomGroups = services->AddComponent<game::RoomGroupServices>();
  roomGroups->cellManager = cm;
  hub->services.roomServices = roomGroups;
  auto* level = services->AddComponent<game::LevelServicesStandIn>();
  hub->improvement = level;
  auto* tiling = services->AddComponent<NoTiling>();
  tiling->sprites.floor = {"Floor0", "Floor1", "Floor2"};
  cm->dungeonFacets = tiling;

  constexpr int h = static_cast<int>(std::size(kSmallLevelRows));
  // The width comes from the first row alone, so the other rows must be as long as it.
  const int w = static_cast<int>(std::char_traits<char>::length(kSmallLevelRows[0]));
  // Rows are drawn top first while y grows upwards, hence the flip. The entrance (3, 6) reads row
  // 8 - 1 - 6 = 1, column 3, which is 'E'.
  cm->grid.CreateGrid({w, h}, [&](game::CellIndex c) { return ConditionOf(kSmallLevelRows[h - 1 - c.y][c.x]); });
  cm->grid.enterNom = kSmallLevelEntrance;
  cm->grid.matrixEntryNumber1 = kSmallLevelEntrance;
  // The second entry is the cell just below the entrance, (3, 5), drawn as open.
  cm->grid.matrixEntryNumber2 = {kSmallLevelEntrance.x, kSmallLevelEntrance.y - 1};
  cm->stock->priceFillIn = game::LevelTuning::Current().grid.priceFillIn;
  cm->stock->buildingPriceStock = game::LevelTuning::Current().grid.buildingPriceStock;
  const game::RoomTemplates& rooms = Rooms();
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y)
      if (game::Cell* c = cm->grid.CellAt({x, y})) {
        // Null cells are skipped; the others get the shared templates, and soil cells also get an
        // amount to dig.
        game::GiveRoomTemplates(*c, rooms);
        if (c->condition == Cond::soil) c->soilAmount = 3;
      }
  // These steps come after the loop, so they work on cells that already have their condition,
  // templates and soil amount.
  cm->grid.CreatingNumericMatrixForAstar();
  cm->grid.CreatingNumericMatrixForJPSForWorker();
  cm->grid.CellRemoveIfNotConnect();
  cm->grid.UpdateCellPathStatus();
}

// Gives a reference, so callers need no null check.
game::Cell& SmallLevel::At(game::CellIndex c) {
  game::Cell* cell = cm->grid.CellAt(c);
  if (!cell) Fail("the small level has no cell at (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
  return *cell;
}

// Takes the size and entrance from the first grid and shares its hub. The hub's own cellManager is
// not changed here and still means the first grid.
game::CellManager* SmallLevel::EmptyGrid() {
  auto* other = game::CellManager::Create("CellManager 2", game::LevelTuning::Current().grid);
  other->managerReqest = hub;
  other->stock->managerReqest = hub;
  other->grid.CreateMatrix(cm->grid.widthAndHeight);
  other->grid.enterNom = cm->grid.enterNom;
  return other;
}

// The cell knows its grid, but nothing here puts it into the grid's matrix or gives it an index.
game::Cell* SmallLevel::NewCell(game::CellManager* grid) {
  auto* c = eng::GameObject::Create("cell")->AddComponent<game::Cell>();
  c->cellManager = grid;
  c->managerReqest = hub;
  return c;
}

namespace {
// Lowers the cell's position by rowLift and uses the lowered y as z too. With a y of 4 and a lift
// of 0.5, say, both become 3.5.
eng::Vector3 WalkPoint(game::CellIndex c) {
  const eng::Vector3 p = game::IndexToPosition(c);
  return {p.x, p.y - game::GridLayout::rowLift, p.y - game::GridLayout::rowLift};
}
}  // namespace

// Sets only the hub link, leaving the start to SpawnedBuilder or the state to a record loaded
// afterwards.
game::BuilderBase* SmallLevel::NewBuilder(game::CellIndex at) {
  eng::GameObject* go = eng::Instantiate(game::BuilderWithFighting(), WalkPoint(at));
  auto* b = go->GetComponent<game::BuilderBase>();
  b->managerReqest = hub;
  return b;
}

// The path handed over starts and ends in the builder's own cell. State and timer are set before
// InitOnStart, and setDunge follows it.
game::BuilderBase* SmallLevel::SpawnedBuilder(game::CellIndex at) {
  game::BuilderBase* b = NewBuilder(at);
  b->addNoise(std::vector<game::CellIndex>{at, at});
  b->state = game::AntBranch::expectation;
  b->timer = 0;
  b->InitOnStart();
  b->setDunge(true);
  return b;
}

}  // namespace fuzz
