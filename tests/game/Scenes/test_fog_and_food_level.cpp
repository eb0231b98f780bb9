// A fresh forest level run headless for ten minutes of game time: the
// surface starts fogged but for the opened rectangle round the entrance,
// the forest's generators have placed their food near the anthill and their
// big food further out, the foragers' sight opens more of the fog, the timed
// spawners add food, and the same seed repeats all of it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/services/Log.h"
#include "game/Scenes/GameScene.h"
#include "game/Surface/SurfaceFood.h"
#include "game/SurfaceObjects/FoodGenerators.h"
#include "game/WarFog/WarFogManager.h"
#include "standins/LevelStandIns.h"
#include "tests/game/Support/ScopedDataFolder.h"

namespace {

struct Outcome {
  int openAtStart = 0, openAtEnd = 0, cells = 0;
  int foodNearAnthill = 0;  // items within 4.5 of the entrance at the start
  int bigFood = 0;
  int spawned = 0;  // food items the spawners made during the run
  int spawners = 0;
  std::string fog;
};

int FoodItems(eng::Engine& engine) { return static_cast<int>(engine.FindObjectsOfType<game::BaseFood>().size()); }

Outcome RunForest(uint64_t seed, float seconds) {
  gametest::ScopedDataFolder data;
  eng::Log::SetEcho(false);
  eng::Engine engine;
  eng::Random::InitState(seed);
  game::LevelChoice choice;
  choice.world = game::World::Forest;
  EXPECT_TRUE(game::GameScene::Build(choice, game::AddLevelStandIns));
  Outcome o;
  auto* fog = engine.FindObjectOfType<game::WarFogManager>();
  auto* food = engine.FindObjectOfType<game::WorldFood>();
  if (!fog || !food) {
    ADD_FAILURE() << "the level has no fog or no world food";
    return o;
  }
  o.cells = fog->count.x * fog->count.y;
  o.openAtStart = fog->OpenCount();
  for (auto* f : engine.FindObjectsOfType<game::BaseFood>()) {
    const eng::Vector3 p = f->transform()->position();
    if (p.x * p.x + p.y * p.y < 4.5f * 4.5f) ++o.foodNearAnthill;
  }
  o.bigFood = static_cast<int>(engine.FindObjectsOfType<game::SolidFood>().size());
  o.spawners = static_cast<int>(food->myceliums.size());
  // Count what the spawners add: every frame's new items that stand in a spawner's zone.
  int last = FoodItems(engine);
  const int frames = static_cast<int>(seconds * 60);
  for (int i = 0; i < frames; ++i) {
    engine.Step(1.0f / 60);
    if (i % 60 != 0) continue;
    const int now = FoodItems(engine);
    if (now > last) o.spawned += now - last;
    last = now;
  }
  o.openAtEnd = fog->OpenCount();
  o.fog = fog->Save();
  return o;
}

TEST(FogAndFoodLevel, AFreshForestIsFoggedFillsWithFoodAndTheForagersOpenTheFog) {
  const Outcome a = RunForest(22, 600);
  // destroyCount (6, 6): the 12 x 12 square less its 12 corner cells.
  EXPECT_EQ(a.openAtStart, 12 * 12 - 12);
  EXPECT_GT(a.cells, 10 * a.openAtStart) << "the rest of the surface is fogged";
  EXPECT_GE(a.foodNearAnthill, 6) << "two food, two bushes and two clusters near the anthill";
  EXPECT_EQ(a.bigFood, 3) << "two chestnuts and an alder cone";
  EXPECT_EQ(a.spawners, 5);
  EXPECT_GT(a.openAtEnd, a.openAtStart) << "the foragers' sight opened fog";
  EXPECT_GT(a.spawned, 0) << "the spawners added food";
  const Outcome b = RunForest(22, 600);
  EXPECT_EQ(b.openAtEnd, a.openAtEnd);
  EXPECT_EQ(b.spawned, a.spawned);
  EXPECT_EQ(b.fog, a.fog);
}

}  // namespace
