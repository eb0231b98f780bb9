#pragma once
// A fresh forest level as the world scene's own set-up makes it, run
// headless: nothing looks at the drawn underground, so its view is off.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/Dungeon/DungeonView.h"
#include "game/Enemies/EnemyRegistry.h"
#include "game/EnemyGenerators/GeneratorTables.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Scenes/GameScene.h"
#include "standins/LevelStandIns.h"

namespace gametest {

// While it lives, a new level's map generators place no nests and no
// roamers: for runs that watch the colony, or fixture nests of their own,
// without the map's enemies in the way.
struct QuietMap {
  QuietMap() { game::GeneratorTables::SetCurrent(game::GeneratorTables{}); }
  ~QuietMap() { game::GeneratorTables::Reset(); }
  QuietMap(const QuietMap&) = delete;
  QuietMap& operator=(const QuietMap&) = delete;
};

// The level after its first frame; its hub.
inline game::ManagerReqest& StartForestLevel(eng::Engine& engine) {
  game::LevelChoice choice;
  choice.world = game::World::Forest;
  EXPECT_TRUE(game::GameScene::Build(choice, game::AddLevelStandIns));
  if (auto* view = eng::FindObjectOfType<game::DungeonView>()) view->setEnabled(false);
  engine.Step(1.0f / 60);
  return *eng::FindObjectOfType<game::ManagerReqest>();
}

// The level's enemy registry; null, failing the test, when it has none.
inline game::DataManager* LevelRegistry(const game::ManagerReqest& hub) {
  auto* registry = dynamic_cast<game::DataManager*>(hub.services.enemyRegistry.get());
  EXPECT_NE(registry, nullptr);
  return registry;
}

}  // namespace gametest
