// End to end in the world scene: a fresh forest level gets two fixture nests
// on the surface through the level's own registry; they breed to their caps,
// and ruining both fills the panel's counter and wins the level once.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/Scenes/GameData.h"
#include "game/Dungeon/DungeonView.h"
#include "game/Scenes/GameScene.h"
#include "game/Scenes/Save.h"
#include "standins/LevelStandIns.h"
#include "tests/game/Enemies/NestFixture.h"
#include "tests/game/Support/ScopedDataFolder.h"
#include "tests/game/Support/ForestLevel.h"

namespace nesttest {
namespace {

// Holds plain copies because the engine and its scene end with RunLevel's scope. A run that stops
// early returns these defaults, and they fail the test: the text is empty instead of
// "0<size=70%>/2", and there are no icon records.
struct NestRun {
  std::string before, after;
  int iconsBlocked = 0;
  std::vector<int> populations;
  int victories = 0;
  int errors = 0;
  int factorErrors = 0;
  std::string savedPanel;  // the world save's "EnemyPanel" record  // the level has no configured factors
  std::vector<std::string> savedIcons;  // the world save's icon records, by the icons' ids
};

// The order of the locals matters. The data folder is declared before the engine and so outlives
// it, the error capture stands before the level starts and so covers its start-up, and the
// generator is seeded before the level is started.
NestRun RunLevel(std::uint64_t seed) {
  const gametest::QuietMap quiet;  // only the run's own enemies
  NestRun out;
  gametest::ScopedDataFolder data;
  eng::Engine engine;
  gametest::Errors errors;
  eng::Random::InitState(seed);
  game::ManagerReqest& hub = gametest::StartForestLevel(engine);
  game::DataManager* registry = gametest::LevelRegistry(hub);
  if (!registry || !registry->enemyPanel) return out;
  game::EnemyPanel& panel = *registry->enemyPanel;
  // Slots are indexed by the enum's value. They are filled before the nests are spawned, so that a
  // nest breeding one of these kinds finds the fixture's raider there.
  registry->enemiesPrefabs[static_cast<std::size_t>(game::EnemyType::Ladybug)] = RaiderTemplate();
  registry->enemiesPrefabs[static_cast<std::size_t>(game::EnemyType::Spider)] = RaiderTemplate();
  registry->basesPrefabs[static_cast<std::size_t>(game::BaseTypes::LadybugBase)] =
      NestTemplate({.kind = game::BaseTypes::LadybugBase, .health = 200, .maxMobCount = 4, .spawnTime = {2, 3}});
  registry->basesPrefabs[static_cast<std::size_t>(game::BaseTypes::BeeBase)] =
      NestTemplate({.kind = game::BaseTypes::BeeBase, .health = 150, .maxMobCount = 3, .spawnTime = {1, 2}});
  // The total matches the two nests spawned below, so ruining both completes the count.
  panel.totalBaseCount = 2;
  eng::GameObject* a = registry->SpawnByType(game::BaseTypes::LadybugBase, {-6, 4, 0});
  eng::GameObject* b = registry->SpawnByType(game::BaseTypes::BeeBase, {7, 5, 0});
  engine.Step(1.0f / 60);
  out.before = panel.basesAmountText;
  for (auto& icon : panel.enemyBaseIcons) out.iconsBlocked += icon && icon->blocked ? 1 : 0;

  // Thirty seconds is ample for both caps: four births at the longest interval of 3 s take about
  // 12 s.
  engine.RunSeconds(30, 1.0f / 30);
  std::vector<TestNest*> nests{a->GetComponent<TestNest>(), b->GetComponent<TestNest>()};
  for (TestNest* n : nests) out.populations.push_back(n->basePopulation);
  for (TestNest* n : nests) n->SubtractHealth(n->health);
  engine.RunSeconds(1, 1.0f / 30);
  out.after = panel.basesAmountText;
  if (auto* save = eng::FindObjectOfType<game::Save>()) {
    save->SaveGame();
    out.savedPanel = save->dataSet.dataSet.GetValue("EnemyPanel");
    for (const auto& icon : panel.enemyBaseIcons)
      out.savedIcons.push_back(save->dataSet.dataSet.GetValue("EnemyBaseIcon" + std::to_string(icon->index)));
  }
  if (auto* g = dynamic_cast<game::GameData*>(hub.services.gameData.get())) out.victories = g->viktory ? 1 : 0;
  // Lines naming difficultyFactor are kept apart, so a complaint about the configuration fails its
  // own check and leaves the count of other errors clear.
  for (const std::string& line : errors.lines)
    if (line.find("difficultyFactor") == std::string::npos) ++out.errors;
  out.factorErrors = static_cast<int>(errors.lines.size()) - out.errors;
  return out;
}

}  // namespace

TEST(NestRun, TwoNestsInTheGameSceneBreedToTheirCapsAndTheirRuinWinsTheLevelOnce) {
  const NestRun run = RunLevel(7);
  EXPECT_EQ(run.before, "0<size=70%>/2");
  EXPECT_EQ(run.iconsBlocked, 2);
  EXPECT_EQ(run.populations, (std::vector<int>{4, 3}));
  EXPECT_EQ(run.after, "2<size=70%>/2");
  EXPECT_EQ(run.victories, 1);
  EXPECT_NE(run.savedPanel.find("\"ruinBaseAmount\": 2"), std::string::npos) << run.savedPanel;
  ASSERT_EQ(run.savedIcons.size(), 2u);
  for (const std::string& icon : run.savedIcons) {
    // Equal positions mean "index" is the record's first key. On an empty record both searches
    // give npos and agree, so it is the next check that fails then.
    EXPECT_EQ(icon.find("\"index\""), icon.find('"')) << icon;
    EXPECT_NE(icon.find("\"baseIconDestroyed\": true"), std::string::npos) << icon;
  }
  EXPECT_EQ(run.errors, 0);
  EXPECT_EQ(run.factorErrors, 0) << "the level's start-up hands the registry the configured factors";
}

}  // namespace nesttest
