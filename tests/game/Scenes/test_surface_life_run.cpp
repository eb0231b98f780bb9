// The surface's life end to end in the Game scene, headless, with a fixed
// seed: a bought defender climbs out, patrols and comes home; the first rain
// comes and goes within its interval while the spawners' divisor is in
// force; grass grows round the markers; on the tundra the blizzard travels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/PlaceholderArt.h"
#include "engine/render/Sprite.h"
#include "engine/services/Log.h"
#include "game/AntScripts/Defenders.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Scenes/GameScene.h"
#include "game/Surface/FoodPointSystem.h"
#include "game/Surface/SurfaceLife.h"
#include "standins/LevelStandIns.h"
#include "tests/game/Support/ScopedDataFolder.h"

namespace {

using game::AntBranch;
using game::AntSubType;

// Runs whole levels at 30 frames a second and checks what the surface does by itself over time.
// RunForest builds a forest from a seed, buys one defender, watches it and the rain for 150
// seconds, and returns what it saw in a SurfaceRun; the first test judges that record and compares
// it with a second run. A time of -1 means the event has not been seen. The second test builds its
// levels directly and looks at the blizzard and the tumbleweeds.
struct SurfaceRun {
  bool leftTheNest = false;
  int walksBeforeHome = 0;
  bool headedHome = false;
  bool cameHome = false;
  float rainStart = -1, rainEnd = -1;
  float divisorWhileRaining = 0;
  std::size_t grass = 0;
};

SurfaceRun RunForest(unsigned seed) {
  gametest::ScopedDataFolder data;
  eng::Log::SetEcho(false);
  eng::Engine engine;
  // The ground's tiles name their kind, as the app's art gives them.
  eng::PlaceholderArt::InstallSpriteFallback(eng::SpriteRegistry::Get(), "");
  // Seeded after the engine is made and before the level is built, so the placing of the level
  // draws from this seed too.
  eng::Random::InitState(seed);
  game::MissingParts parts;
  auto addMissing = [&](const game::LevelObjects& level) { return parts = game::AddLevelStandIns(level); };
  game::LevelChoice choice;
  choice.world = game::World::Forest;
  EXPECT_TRUE(game::GameScene::Build(choice, addMissing));
  auto* life = engine.FindObjectOfType<game::SurfaceLife>();
  EXPECT_NE(life, nullptr);
  game::Rain* rain = life->rain.get();
  auto* cm = engine.FindObjectOfType<game::CellManager>();
  game::ManagerReqest* hub = cm->managerReqest.get();
  // What the timed spawners read the weather through.
  auto* points = engine.FindObjectOfType<game::FoodPointSystem>();
  EXPECT_EQ(points->rain.get(), rain);
  engine.Step(1 / 30.f);

  SurfaceRun run;
  run.grass = life->plants->grass.size();
  cm->shopManager->buyAntDunge(AntSubType::Defender);
  EXPECT_EQ(hub->defenderCount, 1) << "the order counts towards the limit";
  auto defenders = eng::FindObjectsOfType<game::Defender>();
  EXPECT_EQ(defenders.size(), 1u);
  // A function that returns a value cannot use ASSERT, so this return is what keeps front() from
  // being called on an empty list.
  if (defenders.empty()) return run;
  eng::Ref<game::Defender> d = defenders.front();
  const float firstWait = rain->rainTimer;
  EXPECT_GE(firstWait, 30);
  EXPECT_LT(firstWait, 90);
  int maxWalk = 0;
  // 4500 frames are 150 seconds: a rain that starts before second 90 and lasts 30 is over by about
  // second 120, well within the run.
  for (int f = 0; f < 30 * 150; ++f) {
    engine.Step(1 / 30.f);
    const float t = static_cast<float>(f + 1) / 30.f;
    // The reference is asked again on each frame, and the defender's checks are skipped when it
    // gives null.
    if (game::Defender* a = d.get()) {
      if (!a->Dunge()) run.leftTheNest = true;
      // The highest count is kept because the walk counter goes back to 0 when the defender is
      // home.
      maxWalk = std::max(maxWalk, a->walk);
      // The state alone is not enough: the defender must also have left the nest and walked at
      // least once, or this would not be a return from a patrol.
      if (a->state == AntBranch::movingToHouse && run.leftTheNest && maxWalk > 0) {
        run.headedHome = true;
        run.walksBeforeHome = maxWalk;
      }
      // Cannot hold on the frame that first sets headedHome, since the state is then
      // movingToHouse. If the patrol limit differs from the hub's counter, cameHome stays false
      // and the next frame tries again.
      if (run.headedHome && a->state == AntBranch::walkOnSurface && a->walk == 0 && !run.cameHome)
        run.cameHome = a->maxPatroling == hub->defenderPatrolingCounter;
    }
    const game::IRain* seen = points ? points->rain.get() : nullptr;
    if (rain->rain() && run.rainStart < 0) {
      run.rainStart = t;
      run.divisorWhileRaining = seen ? seen->eatSpawnKoff() : 0;
    }
    // Only the first end is kept; a later rain changes neither time.
    if (!rain->rain() && run.rainStart >= 0 && run.rainEnd < 0) run.rainEnd = t;
  }
  return run;
}

TEST(SurfaceLifeRun, ABoughtDefenderPatrolsAndComesHomeAndTheFirstRainComesAndGoes) {
  const SurfaceRun run = RunForest(7);
  EXPECT_TRUE(run.leftTheNest);
  EXPECT_TRUE(run.headedHome);
  EXPECT_GT(run.walksBeforeHome, 0);
  EXPECT_TRUE(run.cameHome) << "the anthill's contact resets the patrol to the hub's counter";
  EXPECT_GE(run.rainStart, 30);
  EXPECT_LT(run.rainStart, 90);
  // Both times are whole frames of 1/30 second, so the difference can be off by a frame or so; 0.1
  // leaves room for three.
  EXPECT_NEAR(run.rainEnd - run.rainStart, 30, 0.1f);
  EXPECT_FLOAT_EQ(run.divisorWhileRaining, 2) << "the spawners divide their next interval by it";
  EXPECT_GT(run.grass, 0u) << "grass grows round the forest's markers";
  const SurfaceRun again = RunForest(7);
  EXPECT_EQ(again.rainStart, run.rainStart) << "the same seed, the same weather";
  EXPECT_EQ(again.grass, run.grass);
}

TEST(SurfaceLifeRun, OnTheTundraTheBlizzardIsBoundAndTravelsItsRouteAndElsewhereThereIsNone) {
  gametest::ScopedDataFolder data;
  eng::Log::SetEcho(false);
  {
    // Each level has its own block, so the first engine is gone before the second is made.
    eng::Engine engine;
    eng::Random::InitState(3);
    game::LevelChoice choice;
    choice.world = game::World::Tundra;
    ASSERT_TRUE(game::GameScene::Build(choice, game::AddLevelStandIns));
    auto* life = engine.FindObjectOfType<game::SurfaceLife>();
    game::Blizzard* b = life->blizzard.get();
    ASSERT_NE(b, nullptr);
    auto* cm = engine.FindObjectOfType<game::CellManager>();
    EXPECT_EQ(cm->managerReqest->services.blizzard.get(), b);
    const eng::Vector3 start = b->transform()->position();
    engine.RunFrames(30 * 5, 1 / 30.f);
    EXPECT_TRUE(b->active);
    EXPECT_GT(eng::Vector3::Distance(b->transform()->position(), start), 1) << "it moves along its route";
    EXPECT_EQ(life->tumbleweeds.get(), nullptr);
  }
  {
    eng::Engine engine;
    eng::Random::InitState(3);
    game::LevelChoice choice;
    choice.world = game::World::Semidesert;
    ASSERT_TRUE(game::GameScene::Build(choice, game::AddLevelStandIns));
    auto* life = engine.FindObjectOfType<game::SurfaceLife>();
    EXPECT_EQ(life->blizzard.get(), nullptr);
    auto* cm = engine.FindObjectOfType<game::CellManager>();
    EXPECT_EQ(cm->managerReqest->services.blizzard.get(), nullptr);
    ASSERT_NE(life->tumbleweeds.get(), nullptr);
    engine.RunFrames(30, 1 / 30.f);
    const auto rolling = life->tumbleweeds->Tumbleweeds();
    EXPECT_EQ(rolling.size(), 6u);
    for (auto* w : rolling) EXPECT_LT(std::fabs(w->transform()->position().x), 30) << "each rolled in";
  }
}

}  // namespace
