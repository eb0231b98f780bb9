// Headless in the world scene: a forest level's set-up gives the registry
// the forest's templates; a bee nest and a ladybug nest placed from them
// breed, their creatures patrol, fly to the flowers, hide and heal their
// hurt nests, and a darkling beetle crosses the map; the same seed gives
// the same outcome.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/Dungeon/DungeonView.h"
#include "game/Enemies/EnemyRegistry.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Scenes/GameScene.h"
#include "game/Species/ForestSpecies.h"
#include "standins/LevelStandIns.h"
#include "tests/game/Support/EngineFixture.h"
#include "tests/game/Support/ScopedDataFolder.h"

namespace speciestest {
namespace {

using game::Action;

// A creature's final state. The defaulted comparison is exact, floats included, so two runs match
// only if they moved identically.
struct Unit {
  eng::Vector3 position;
  Action action;
  bool operator==(const Unit&) const = default;
};

// What one run leaves behind for the test to judge. Sets and maxima are gathered over the whole
// run, because hiding and pollinating come and go and may not be visible in the last frame.
struct SpeciesRun {
  bool templatesFromSetUp = false;
  int beePopulation = 0, ladybugPopulation = 0;
  int beeStartHealth = 0, beeHealth = 0, ladybugStartHealth = 0, ladybugHealth = 0;
  std::set<Action> scoutActions, workerActions, ladybugActions;
  std::size_t mostHiddenBees = 0, mostHiddenLadybugs = 0;
  int mostFigures = 0;
  bool workerPollinated = false;
  std::size_t workers = 0;
  // Starts beyond the beetle's points, which run from -31 to 31, so the first frame replaces both
  // limits.
  float beetleMinX = 100, beetleMaxX = -100;
  int beetleHides = 0;
  std::vector<Unit> end;
  std::vector<std::string> errorLines;
};

// Empty slots and creatures of other classes are skipped. The list is built anew at each call, so
// the pointers should not be kept over a step in which creatures may appear or vanish.
template <class S>
std::vector<S*> All(const game::DataManager& registry) {
  std::vector<S*> out;
  for (const auto& go : registry.enemiesList)
    if (S* s = go ? go->GetComponent<S>() : nullptr) out.push_back(s);
  return out;
}

SpeciesRun RunLevel(std::uint64_t seed) {
  SpeciesRun out;
  gametest::ScopedDataFolder data;
  eng::Engine engine;
  gametest::Errors errors;
  // Seeded before the level is built, so random draws made during set-up repeat as well. Seeding
  // later would leave them outside the comparison of two runs.
  eng::Random::InitState(seed);
  game::LevelChoice choice;
  choice.world = game::World::Forest;
  EXPECT_TRUE(game::GameScene::Build(choice, game::AddLevelStandIns));
  if (auto* view = eng::FindObjectOfType<game::DungeonView>()) view->setEnabled(false);
  engine.Step(1.0f / 60);
  game::ManagerReqest& hub = *eng::FindObjectOfType<game::ManagerReqest>();
  auto* registry = dynamic_cast<game::DataManager*>(hub.services.enemyRegistry.get());
  EXPECT_NE(registry, nullptr);
  // An ASSERT cannot be used in a function that returns a value, so the run ends early with its
  // defaults, and templatesFromSetUp still being false stops the test.
  if (!registry) return out;
  out.templatesFromSetUp = registry->basesPrefabs[static_cast<std::size_t>(game::BaseTypes::BeeBase)] &&
                           registry->basesPrefabs[static_cast<std::size_t>(game::BaseTypes::LadybugBase)];
  if (!out.templatesFromSetUp) return out;

  auto* bees = registry->SpawnByType(game::BaseTypes::BeeBase, {-12, 9, 0})->GetComponent<game::BeeBase>();
  auto* ladybugs = registry->SpawnByType(game::BaseTypes::LadybugBase, {13, 8, 0})->GetComponent<game::LadybugBase>();
  bees->populated = true;
  ladybugs->populated = true;
  auto* beetle = registry->SpawnByType(game::EnemyType::DarklingBeetle, eng::Vector3{-24, -6, -6})
                     ->GetComponent<game::DarklingBeetle>();
  beetle->pointsList = {{-31, 6, 6}, {31, 4, 4}, {-31, -8, -8}};
  engine.Step(1.0f / 60);
  // Both nests were hurt a while ago: their creatures mend them.
  bees->health = out.beeStartHealth = bees->maxHealth - 12;
  ladybugs->health = out.ladybugStartHealth = ladybugs->maxHealth - 12;

  const float dt = 1.0f / 30;
  bool beetleHidden = false;
  // 600 × 30 = 18000 frames of 1/30 second make 600 simulated seconds, enough for breeding, trips
  // to the flowers and returns.
  for (int frame = 0; frame < 600 * 30; ++frame) {
    engine.Step(dt);
    for (auto* s : All<game::BeeScout>(*registry)) out.scoutActions.insert(s->action);
    for (auto* w : All<game::BeeWorker>(*registry)) {
      out.workerActions.insert(w->action);
      // Idle alone does not prove pollination, so the animator's state is asked for too.
      if (w->action == Action::Idle && w->animator &&
          w->animator->GetCurrentAnimatorStateInfo(0).IsName("Pollination"))
        out.workerPollinated = true;
    }
    for (auto* l : All<game::Ladybug>(*registry)) out.ladybugActions.insert(l->action);
    out.mostHiddenBees = std::max(out.mostHiddenBees, bees->hiding.hideEnemiesList.size());
    out.mostHiddenLadybugs = std::max(out.mostHiddenLadybugs, ladybugs->hiding.hideEnemiesList.size());
    int figures = 0;
    // Counts the figures currently switched on; null entries count as 0.
    for (const auto& r : ladybugs->enemiesOnBase.enemiesOnBaseList) figures += r && r->enabled() ? 1 : 0;
    out.mostFigures = std::max(out.mostFigures, figures);
    const eng::Vector3 p = beetle->transform()->position();
    out.beetleMinX = std::min(out.beetleMinX, p.x);
    out.beetleMaxX = std::max(out.beetleMaxX, p.x);
    // Counts the moment of going into hiding, not the frames spent there: a stay of 90 frames adds
    // 1. The flag must be updated after this test.
    if (beetle->action == Action::Hide && !beetleHidden) ++out.beetleHides;
    beetleHidden = beetle->action == Action::Hide;
  }
  out.beePopulation = bees->basePopulation;
  out.workers = All<game::BeeWorker>(*registry).size();
  out.ladybugPopulation = ladybugs->basePopulation;
  out.beeHealth = bees->health;
  out.ladybugHealth = ladybugs->health;
  for (const auto& go : registry->enemiesList)
    if (auto* e = go ? go->GetComponent<game::Enemy>() : nullptr) out.end.push_back({e->transform()->position(), e->action});
  // The level has no configured difficulty factors; that line is the level's.
  for (const std::string& line : errors.lines)
    if (line.find("difficultyFactor") == std::string::npos) out.errorLines.push_back(line);
  return out;
}

TEST(SpeciesRun, ForestNestsBreedTheirCreaturesPatrolHideAndHealThemTheSameForTheSameSeed) {
  const SpeciesRun run = RunLevel(7);
  ASSERT_TRUE(run.templatesFromSetUp) << "the level's set-up fills the forest's templates";
  EXPECT_GE(run.beePopulation, 4);
  EXPECT_GE(run.ladybugPopulation, 3);
  // Collected over all creatures of a class, so one scout may supply Move and another
  // ReturnToBase.
  for (Action a : {Action::Move, Action::Idle, Action::ReturnToBase}) {
    EXPECT_TRUE(run.scoutActions.count(a)) << "scout action " << static_cast<int>(a);
    EXPECT_TRUE(run.workerActions.count(a)) << "worker action " << static_cast<int>(a);
    EXPECT_TRUE(run.ladybugActions.count(a)) << "ladybug action " << static_cast<int>(a);
  }
  EXPECT_TRUE(run.workerPollinated) << run.workers << " workers, bee population " << run.beePopulation;
  EXPECT_GE(run.mostHiddenBees, 1u);
  EXPECT_GE(run.mostHiddenLadybugs, 1u);
  EXPECT_GE(run.mostFigures, 1);
  EXPECT_GT(run.beeHealth, run.beeStartHealth);
  EXPECT_GT(run.ladybugHealth, run.ladybugStartHealth);
  // The far points lie at x = 31, and the beetle starts at -24.
  EXPECT_GT(run.beetleMaxX, 29.9f) << "it crossed to the far corner";
  EXPECT_GE(run.beetleHides, 1);
  // The message is evaluated only when the expectation fails, so front and back are not called on
  // an empty list.
  EXPECT_TRUE(run.errorLines.empty()) << run.errorLines.front() << " / " << run.errorLines.back();

  // A second engine with the same seed. Comparing the end lists also covers the number of
  // creatures and their order in the registry.
  const SpeciesRun again = RunLevel(7);
  EXPECT_EQ(again.end, run.end);
  EXPECT_EQ(again.beeHealth, run.beeHealth);
  EXPECT_EQ(again.ladybugPopulation, run.ladybugPopulation);
}

}  // namespace
}  // namespace speciestest
