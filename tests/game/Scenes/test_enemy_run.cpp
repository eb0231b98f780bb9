// End to end, headless: a new forest level whose generator places breeding
// fixture nests, whose schedule sends their raiders at the anthill, and whose
// raiders enter the grid. The run logs each raid started and each raider
// arrived, and the same seed ends alike.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/services/Log.h"
#include "game/Dungeon/DungeonView.h"
#include "game/EnemyGenerators/EnemyGeneratorManager.h"
#include "game/Scenes/GameScene.h"
#include "game/Scenes/Save.h"
#include "game/Utils/Assets.h"
#include "standins/LevelStandIns.h"
#include "tests/game/Enemies/NestFixture.h"
#include "tests/game/Enemies/RaiderFixture.h"
#include "tests/game/Support/ScopedDataFolder.h"

namespace enemyrun {
namespace {

using game::Action;

// Carried towards its target at its speed, with the arrival hooks the
// enemies' movement and position check call.
class WalkingRaider : public raidertest::TestRaider {
 public:
  void Update() override {
    BaseUpdate();
    const bool walks = action == Action::BeforeRaid || action == Action::RaidAnthill || action == Action::DungeonMove;
    if (!walks) return;
    const eng::Vector3 p = transform()->position();
    const float dx = target.x - p.x, dy = target.y - p.y;
    const float d = std::hypot(dx, dy);
    const float step = speed * eng::Time::deltaTime();
    if (d <= step)
      transform()->setPosition({target.x, target.y, p.z});
    else
      transform()->setPosition({p.x + dx / d * step, p.y + dy / d * step, p.z});
    if (action == Action::DungeonMove)
      MoveInDungeon();
    else if (d <= step && action == Action::RaidAnthill)
      RaidAnthillReached();
  }
};

struct Outcome {
  std::vector<std::string> started, arrived;
  std::vector<int> populations;
  std::string grid;
  int nests = 0;
};

// With `fixtures`, breeding fixture nests of walking raiders stand for the
// species; without, the forest's own species come from their templates.
Outcome RunForest(std::uint64_t seed, float seconds, bool fixtures = true) {
  Outcome out;
  gametest::ScopedDataFolder data;
  eng::Engine engine;
  eng::Log::SetEcho(false);
  eng::LogCapture log;
  eng::Random::InitState(seed);
  game::LevelChoice choice;
  choice.world = game::World::Forest;
  game::GameScene::WriteChoice(choice);
  game::DungeonAssets assets;
  std::string err;
  EXPECT_TRUE(assets.Load(game::AssetsFolder(), err)) << err;
  game::Save* save = game::GameScene::Prepare(assets, game::AddLevelStandIns);
  game::ManagerReqest* hub = save->managerReqest.get();
  auto* registry = dynamic_cast<game::DataManager*>(hub->services.enemyRegistry.get());
  game::CellManager* cm = hub->cellManager.get();
  // Nests that breed walking raiders, standing for the forest's species.
  if (fixtures) {
    for (game::BaseTypes kind : {game::BaseTypes::BeeBase, game::BaseTypes::LadybugBase})
      registry->basesPrefabs[static_cast<std::size_t>(kind)] =
          nesttest::NestTemplate({.kind = kind, .startMobCount = 6, .maxMobCount = 8, .spawnTime = {20, 30}});
    const eng::ObjectTemplate raider = {"WalkingRaider", [cm = eng::Ref<game::CellManager>(cm)](eng::GameObject& go) {
                                          auto* e = go.AddComponent<WalkingRaider>();
                                          e->cellManager = cm;
                                          e->enemyType = game::EnemyType::Ladybug;
                                          e->raidAllowed = true;
                                          e->ignoreFightingChance = 0;
                                          e->speed = 2;
                                        }};
    registry->enemiesPrefabs[static_cast<std::size_t>(game::EnemyType::Ladybug)] = raider;
    registry->enemiesPrefabs[static_cast<std::size_t>(game::EnemyType::Spider)] = raider;
  }
  EXPECT_TRUE(save->StartUp());
  engine.RunFrames(static_cast<int>(seconds * 30), 1.0f / 30);

  for (const auto& [level, line] : log.lines()) {
    if (line.rfind("Raid started: ", 0) == 0) out.started.push_back(line);
    if (line.rfind("Raid arrived: ", 0) == 0) out.arrived.push_back(line);
  }
  for (const auto& b : registry->basesList)
    if (auto* n = dynamic_cast<game::EnemyBase*>(b.component())) {
      out.populations.push_back(n->basePopulation);
      ++out.nests;
    }
  for (int x = 0; x < cm->grid.widthAndHeight.x; ++x)
    for (int y = 0; y < cm->grid.widthAndHeight.y; ++y)
      if (const game::Cell* c = cm->grid.CellAt({x, y})) out.grid += std::to_string(c->condition);
  return out;
}

TEST(EnemyRun, TheForestsScheduleSendsANestsRaidIntoTheGridAndTheSameSeedEndsAlike) {
  const Outcome run = RunForest(11, 330);
  EXPECT_GT(run.nests, 0);
  ASSERT_FALSE(run.started.empty()) << "no raid started";
  ASSERT_FALSE(run.arrived.empty()) << "no raider reached the anthill and entered the grid";
  const Outcome again = RunForest(11, 330);
  EXPECT_EQ(again.started, run.started);
  EXPECT_EQ(again.arrived, run.arrived) << "arrival times";
  EXPECT_EQ(again.populations, run.populations);
  EXPECT_EQ(again.grid, run.grid);
}

// The same road with the forest's own nests and creatures: the bee and
// ladybug nests of the map's table breed, and the schedule's first raid
// leaves a nest, crosses the surface and goes underground.
TEST(EnemyRun, TheForestsOwnSpeciesRaidTheAnthillAndTheSameSeedEndsAlike) {
  const Outcome run = RunForest(11, 240, false);
  EXPECT_GT(run.nests, 0);
  ASSERT_FALSE(run.started.empty()) << "no raid started";
  ASSERT_FALSE(run.arrived.empty()) << "no raider reached the anthill and entered the grid";
  const Outcome again = RunForest(11, 240, false);
  EXPECT_EQ(again.started, run.started);
  EXPECT_EQ(again.arrived, run.arrived) << "arrival times";
  EXPECT_EQ(again.populations, run.populations);
  EXPECT_EQ(again.grid, run.grid);
}

}  // namespace
}  // namespace enemyrun
