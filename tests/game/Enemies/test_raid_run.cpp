// End to end in the world scene: a fixture nest on the surface of a fresh
// forest level with six raiders and a test schedule; the group gathers,
// marches, enters the tunnels and plunders the start colony's food, and a
// fill across a raider's way re-routes it. Digging out a marked cell lets an
// underground spider loose.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/BuildingScripts/Stock.h"
#include "game/Dungeon/DungeonView.h"
#include "game/Enemies/UndergroundEnemy.h"
#include "game/Scenes/GameScene.h"
#include "game/Scenes/Save.h"
#include "standins/LevelStandIns.h"
#include "tests/game/Enemies/RaiderFixture.h"
#include "tests/game/Support/ScopedDataFolder.h"
#include "tests/game/Support/ForestLevel.h"

namespace raidertest {
namespace {

// A raider carried towards its target at its speed, calling its arrival
// hooks as the enemies' movement and position check do.
class WalkingRaider : public TestRaider {
 public:
  void Update() override {
    BaseUpdate();
    const eng::Vector3 p = transform()->position();
    const float dx = target.x - p.x, dy = target.y - p.y;
    const float d = std::hypot(dx, dy);
    const float step = speed * eng::Time::deltaTime();
    const bool walks = action == Action::BeforeRaid || action == Action::RaidAnthill || action == Action::DungeonMove;
    if (!walks) return;
    if (d <= step)
      transform()->setPosition({target.x, target.y, p.z});
    else
      transform()->setPosition({p.x + dx / d * step, p.y + dy / d * step, p.z});
    if (action == Action::DungeonMove) {
      MoveInDungeon();
    } else if (d <= step) {
      if (action == Action::RaidAnthill) RaidAnthillReached();
    }
  }
};

struct RaidRun {
  bool gathered = false, marched = false, entered = false, plundered = false, replanned = false;
  int stockBefore = 0, stockAfter = 0, colonyFoodBefore = 0, colonyFoodAfter = 0;
  bool spiderHeadsForStores = false;
  std::vector<float> positions;
};

RaidRun RunRaid(std::uint64_t seed) {
  const gametest::QuietMap quiet;  // only the run's own enemies
  RaidRun out;
  gametest::ScopedDataFolder data;
  eng::Engine engine;
  eng::Log::SetEcho(false);
  eng::Random::InitState(seed);
  game::ManagerReqest& hub = gametest::StartForestLevel(engine);
  auto* registry = dynamic_cast<game::DataManager*>(hub.services.enemyRegistry.get());
  auto* manager = eng::FindObjectOfType<game::RaidManager>();
  game::CellManager* cm = hub.cellManager.get();
  EXPECT_TRUE(registry && manager && cm);
  if (!registry || !manager || !cm || hub.ListOfWarehousesFull.empty()) {
    ADD_FAILURE() << "the level has no registry, scheduler or full food stock " << (registry != nullptr)
                  << (manager != nullptr) << " stocks " << hub.ListOfWarehouses.size() << " full "
                  << hub.ListOfWarehousesFull.size() << " food " << (cm ? cm->stock->food : -1);
    return out;
  }
  EXPECT_EQ(registry->raidManager.get(), manager);
  const game::CellIndex stockCell = hub.ListOfWarehousesFull.front();
  game::Cell* store = cm->grid.CellAt(stockCell);
  auto* stock = dynamic_cast<game::BuildingWithFood*>(store->stock ? store->stock.get() : store->queenRoom.get());
  EXPECT_NE(stock, nullptr);
  if (!stock) return out;
  out.stockBefore = stock->quantity;
  out.colonyFoodBefore = cm->stock->food;

  registry->enemiesPrefabs[static_cast<std::size_t>(game::EnemyType::Ladybug)] = {
      "WalkingRaider", [cm = eng::Ref<game::CellManager>(cm)](eng::GameObject& go) {
        auto* e = go.AddComponent<WalkingRaider>();
        e->cellManager = cm;
        e->enemyType = game::EnemyType::Ladybug;
        e->raidAllowed = true;
        e->ignoreFightingChance = 0;
        e->speed = 2;
      }};
  registry->basesPrefabs[static_cast<std::size_t>(game::BaseTypes::LadybugBase)] =
      nesttest::NestTemplate({.kind = game::BaseTypes::LadybugBase, .startMobCount = 1, .maxMobCount = 6,
                              .populated = false});
  eng::GameObject* go = registry->SpawnByType(game::BaseTypes::LadybugBase, {-6, 4, 4});
  auto* nest = go->GetComponent<nesttest::TestNest>();
  nest->raidGroupTime = 2;
  engine.Step(1.0f / 60);
  for (int i = 0; i < 6; ++i) {
    eng::GameObject* r = registry->SpawnByType(game::EnemyType::Ladybug, nest->transform());
    r->GetComponent<WalkingRaider>()->enemyBase = game::Link<game::IEnemyNest>::Of(nest);
    nest->AddToMobList(r);
    ++nest->basePopulation;
  }
  engine.Step(1.0f / 60);
  // A test schedule: one full raid of the nest's kind at once.
  game::DB::RaidsSteps step;
  step.randomElements.push_back({{{static_cast<int32_t>(game::BaseTypes::LadybugBase), {0, 0}, 0, 100}}});
  manager->raidsStepsNarmal = {step};
  manager->raidsStepsHard = {step};
  manager->RaidNamber = 0;
  manager->stepTimer = 0;

  std::vector<WalkingRaider*> raiders;
  for (int t = 0; t < 60 * 60 && !out.replanned; ++t) {
    engine.Step(1.0f / 60);
    if (!out.gathered && !nest->raidGroups.empty()) {
      // A full raid leaves about raidsMinMobRequest (3) of the six at home.
      out.gathered = nest->raidGroups[0].raidEnemyList.size() == 3;
      for (const auto& m : nest->raidGroups[0].raidEnemyList) raiders.push_back(m->GetComponent<WalkingRaider>());
    }
    for (WalkingRaider* r : raiders) {
      if (!r) continue;
      out.marched |= r->action == Action::RaidAnthill;
      out.entered |= r->inDungeon;
    }
    if (stock->quantity < out.stockBefore) out.plundered = true;
    // Once the colony lost food, fill a cell on a walking raider's way.
    if (out.plundered && !out.replanned) {
      for (WalkingRaider* r : raiders) {
        if (!r || r->action != Action::DungeonMove || r->countPosInDung + 1 >= static_cast<int>(r->dungeonPos.size()))
          continue;
        // Fill the next turn of its way: it plans again from where it stands, around the fill.
        const game::CellIndex ahead = r->dungeonPosIndex[static_cast<std::size_t>(r->countPosInDung)];
        const game::CellIndex here = cm->grid.PositionToIndex(r->transform()->position());
        game::Cell* c = cm->grid.CellAt(ahead);
        if (!c || ahead == here || ahead == r->dungeonPosIndex.back()) continue;
        c->prescribed = game::BuildingType::dripCell;
        c->soilAmount = cm->stock->priceFillIn;
        c->Drip();
        const auto& path = r->dungeonPosIndex;
        out.replanned = c->condition == game::CellCondition::soil && r->countPosInDung == 0 &&
                        (r->action == Action::WaitingForThePath ||
                         (!path.empty() && path.front() == here &&
                          std::find(path.begin(), path.end(), ahead) == path.end()));
        break;
      }
    }
  }
  out.stockAfter = stock->quantity;
  out.colonyFoodAfter = cm->stock->food;
  for (WalkingRaider* r : raiders)
    if (r) out.positions.push_back(r->transform()->position().x + r->transform()->position().y);

  // Digging out a marked cell lets a spider loose that heads for the stores.
  game::Cell* spawn = nullptr;
  for (int x = 0; x < cm->grid.widthAndHeight.x && !spawn; ++x)
    for (int y = 0; y < cm->grid.widthAndHeight.y && !spawn; ++y) {
      game::Cell* c = cm->grid.CellAt({x, y});
      if (c && c->condition == game::CellCondition::soil && c != cm->grid.CellAt(stockCell)) spawn = c;
    }
  const std::size_t before = cm->enemies.enemyList.size();
  if (spawn) {
    cm->enemies.AddDungeonEnemy(spawn->transform()->position());
    engine.Step(1.0f / 60);
  }
  if (cm->enemies.enemyList.size() == before + 1)
    if (auto* spider = dynamic_cast<game::UmbrikSpider*>(cm->enemies.enemyList.back().get())) {
      const game::CellList targets = spider->FormingPositions();
      out.spiderHeadsForStores = spider->inDungeon &&
                                 (spider->action == Action::WaitingForThePath ||
                                  (!spider->dungeonPosIndex.empty() &&
                                   std::find(targets.begin(), targets.end(), spider->dungeonPosIndex.back()) !=
                                       targets.end()));
    }
  return out;
}

TEST(EnemyRaidRun, ARaidGroupMarchesIntoTheTunnelsPlundersTheColonyAndAFillReRoutesIt) {
  // A seed whose raiders meet the fill on a turn of their way; the level's
  // start (its schedule's draws) decides which seeds do.
  const std::uint64_t seed = 7;
  const RaidRun run = RunRaid(seed);
  EXPECT_TRUE(run.gathered);
  EXPECT_TRUE(run.marched);
  EXPECT_TRUE(run.entered);
  EXPECT_TRUE(run.plundered);
  EXPECT_LT(run.stockAfter, run.stockBefore);
  EXPECT_LT(run.colonyFoodAfter, run.colonyFoodBefore);
  EXPECT_TRUE(run.replanned);
  EXPECT_TRUE(run.spiderHeadsForStores);

  const RaidRun again = RunRaid(seed);
  EXPECT_EQ(again.stockAfter, run.stockAfter);
  EXPECT_EQ(again.positions, run.positions) << "the same seed ends alike";
}

}  // namespace
}  // namespace raidertest

namespace raidertest {
namespace {

// The scheduler's record goes into the world save and comes back before the nests.
TEST(EnemyRaidRun, TheWorldSaveKeepsTheSchedulersPlan) {
  gametest::ScopedDataFolder data;
  eng::Engine engine;
  eng::Log::SetEcho(false);
  eng::Random::InitState(3);
  game::LevelChoice choice;
  choice.world = game::World::Forest;
  ASSERT_TRUE(game::GameScene::Build(choice, game::AddLevelStandIns));
  engine.Step(1.0f / 60);
  auto* manager = eng::FindObjectOfType<game::RaidManager>();
  auto* save = eng::FindObjectOfType<game::Save>();
  ASSERT_TRUE(manager && save);
  manager->raids = {{42, 30, game::BaseTypes::BeeBase}};
  manager->RaidNamber = 2;
  save->SaveGame();
  const std::string saved = save->dataSet.dataSet.GetValue("RaidManager");
  ASSERT_FALSE(saved.empty());
  manager->raids.clear();
  manager->RaidNamber = 0;
  save->dataSet.dataSet.Clear();
  save->dataSet.SaveData("RaidManager", saved);
  for (const game::SaveStep& step : save->loadSteps)
    if (!step.Reserved() && step.keys.find("RaidManager") != std::string::npos) step.work(*save);
  ASSERT_EQ(manager->raids.size(), 1u);
  EXPECT_EQ(manager->raids[0].timer, 42);
  EXPECT_EQ(manager->RaidNamber, 2);
}

}  // namespace
}  // namespace raidertest
