// The surface of a fresh level, run headless: the start colony's loaders and
// seeker hatch, climb out, bite the start food and bring it home into the
// food stocks, the same way for the same seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/services/Log.h"
#include "game/Manager/GameDataClass.h"
#include "game/AntScripts/Foragers.h"
#include "game/BuildingScripts/BuildingWithFood.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Scenes/GameScene.h"
#include "game/Surface/FoodPointSystem.h"
#include "game/Surface/SurfaceFood.h"
#include "standins/AntStandIns.h"
#include "standins/LevelStandIns.h"
#include "tests/game/Support/ScopedDataFolder.h"
#include "tests/game/Support/ForestLevel.h"

namespace {

struct Outcome {
  int foragers = 0;
  int surfaced = 0;  // foragers seen on the surface at some point
  int gathered = 0;  // the statistics' food total
  int delivered = 0;  // units the foragers put into the colony's food rooms
  int stored = 0;     // food in the rooms at the end
  int foodLeft = 0;
  std::string loaderRecords;
};

Outcome RunForest(uint64_t seed, float seconds) {
  const gametest::QuietMap quiet;  // only the run's own enemies
  // A new level every run: none continues the slot an earlier run saved.
  gametest::ScopedDataFolder data;
  eng::Log::SetEcho(false);
  eng::Engine engine;
  eng::Random::InitState(seed);
  game::LevelChoice choice;
  choice.world = game::World::Forest;
  EXPECT_TRUE(game::GameScene::Build(choice, game::AddLevelStandIns));
  Outcome o;
  std::vector<const game::ForagerBase*> seenUp;
  std::map<const game::ForagerBase*, int> carried;
  const int frames = static_cast<int>(seconds * 60);
  for (int i = 0; i < frames; ++i) {
    engine.Step(1.0f / 60);
    // A load that leaves a forager underground went into a food room.
    if (i % 6 == 0)
      for (auto* f : engine.FindObjectsOfType<game::ForagerBase>()) {
        int& before = carried[f];
        if (before > f->FoodCount() && f->Dunge()) o.delivered += before - f->FoodCount();
        before = f->FoodCount();
      }
    if (i % 30 != 0) continue;
    for (auto* f : engine.FindObjectsOfType<game::ForagerBase>())
      if (!f->Dunge() && std::find(seenUp.begin(), seenUp.end(), f) == seenUp.end()) seenUp.push_back(f);
  }
  o.surfaced = static_cast<int>(seenUp.size());
  o.foragers = static_cast<int>(engine.FindObjectsOfType<game::ForagerBase>().size());
  if (auto* stats = engine.FindObjectOfType<game::GameDataClass>()) o.gathered = stats->totalFood;
  for (auto* s : engine.FindObjectsOfType<game::BuildingWithFood>()) o.stored += s->quantity;
  for (auto* f : engine.FindObjectsOfType<game::BaseFood>()) o.foodLeft += f->GetHealse();
  for (auto* f : engine.FindObjectsOfType<game::LoaderBase>()) o.loaderRecords += f->Save();
  return o;
}

TEST(SurfaceLevel, TheStartForagersGatherFoodIntoTheStocksAndTheSeedRepeatsIt) {
  const Outcome a = RunForest(21, 600);
  EXPECT_GE(a.foragers, 3) << "two loaders and a seeker hatch";
  EXPECT_EQ(a.surfaced, a.foragers) << "every forager climbs out";
  EXPECT_GT(a.gathered, 0);
  EXPECT_GT(a.delivered, 0) << "loads went down into the food rooms";
  EXPECT_GT(a.stored, 0);
  const Outcome b = RunForest(21, 600);
  EXPECT_EQ(a.gathered, b.gathered);
  EXPECT_EQ(a.delivered, b.delivered);
  EXPECT_EQ(a.stored, b.stored);
  EXPECT_EQ(a.loaderRecords, b.loaderRecords);
}

}  // namespace

namespace {

TEST(SurfaceLevel, TheSurfaceSceneShowsTheAnthillLeftOfTheUnderground) {
  eng::Log::SetEcho(false);
  eng::Engine engine;
  eng::Random::InitState(5);
  game::GameScene::Register(engine, game::AddLevelStandIns);
  game::GameScene::SetChoice(game::LevelChoice{});
  engine.LoadScene(game::GameScene::kSurfaceName);
  for (int i = 0; i < 3; ++i) engine.Step(1 / 60.f);
  const eng::Camera* cam = eng::Camera::main();
  ASSERT_NE(cam, nullptr);
  EXPECT_LT(cam->transform()->position().x, 100) << "a camera left of the grid shows the surface";
  auto* points = engine.FindObjectOfType<game::FoodPointSystem>();
  ASSERT_NE(points, nullptr);
  EXPECT_TRUE(points->gameObject()->CompareTag("point"));
  EXPECT_FALSE(points->point.empty()) << "a new level's rings";
  EXPECT_FALSE(points->foodPos.empty()) << "the stand-in generator's food";
  ASSERT_FALSE(points->buildingPoint.empty());
  EXPECT_FLOAT_EQ(points->buildingPoint.front().radius, 2) << "the anthill's circle";
  for (auto* f : engine.FindObjectsOfType<game::BaseFood>()) EXPECT_EQ(f->transform()->parent(), points->transform());
  EXPECT_EQ(engine.FindObjectOfType<game::ManagerReqest>()->foodPointSystem.component(), points);
}

}  // namespace
