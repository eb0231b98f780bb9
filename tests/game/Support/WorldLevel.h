#pragma once
// A level of the Game scene as the menu starts it, run headless: the
// chosen world and difficulty, a seed, the assets read from their folder
// and the level's own set-up. The caller keeps the data folder, so a run
// can start again in the same slot and load what it saved.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/services/Log.h"
#include "game/Dungeon/DungeonView.h"
#include "game/Enemies/EnemyRegistry.h"
#include "game/EnemyGenerators/EnemyGeneratorManager.h"
#include "game/Scenes/GameScene.h"
#include "game/Scenes/Save.h"
#include "game/Utils/Assets.h"
#include "standins/LevelStandIns.h"

namespace gametest {

// The registry's nests of a class (every nest by default).
template <class N = game::EnemyBase>
std::vector<N*> Nests(const game::DataManager& registry) {
  std::vector<N*> out;
  for (const auto& b : registry.basesList)
    if (auto* n = dynamic_cast<N*>(b.component())) out.push_back(n);
  return out;
}

// The registry's nests of a kind.
template <class N = game::EnemyBase>
std::vector<N*> NestsOf(const game::DataManager& registry, game::BaseTypes kind) {
  std::vector<N*> out;
  for (N* n : Nests<N>(registry))
    if (n->baseType == kind) out.push_back(n);
  return out;
}

// The registry's creatures of a kind, dead ones too.
template <class T = game::Enemy>
std::vector<T*> EnemiesOf(const game::DataManager& registry, game::EnemyType kind) {
  std::vector<T*> out;
  for (const auto& go : registry.enemiesList)
    if (T* e = go ? go->GetComponent<T>() : nullptr; e && e->enemyType == kind) out.push_back(e);
  return out;
}

// The registry's creatures of a kind that have not died.
template <class T = game::Enemy>
std::vector<T*> Living(const game::DataManager& registry, game::EnemyType kind) {
  std::vector<T*> out;
  for (T* e : EnemiesOf<T>(registry, kind))
    if (!e->death) out.push_back(e);
  return out;
}

// How many creatures of each kind the registry holds.
inline std::map<game::EnemyType, int> Population(const game::DataManager& registry) {
  std::map<game::EnemyType, int> out;
  for (const auto& go : registry.enemiesList)
    if (const auto* e = go ? go->GetComponent<game::Enemy>() : nullptr) ++out[e->enemyType];
  return out;
}

inline game::LevelChoice Choice(game::World world, game::DifficultyLevel difficulty = game::DifficultyLevel::Normal) {
  game::LevelChoice c;
  c.world = world;
  c.difficulty = difficulty;
  return c;
}

// Turns the drawn underground off: nothing in a headless run looks at it.
inline void HideDungeonView() {
  if (auto* view = eng::FindObjectOfType<game::DungeonView>()) view->setEnabled(false);
}

class WorldLevel {
 public:
  WorldLevel() { eng::Log::SetEcho(false); }
  ~WorldLevel() {
    engine.reset();
    eng::Log::SetEcho(true);
  }
  WorldLevel(const WorldLevel&) = delete;
  WorldLevel& operator=(const WorldLevel&) = delete;

  // A new engine with the level of the choice: new, or the slot's save when
  // there is one. beforeStartUp sees the prepared level before its objects
  // start (templates a test gives the registry, the view turned off).
  bool Start(const game::LevelChoice& choice, std::uint64_t seed,
             const std::function<void(WorldLevel&)>& beforeStartUp = {}) {
    engine.reset();
    save = nullptr;
    hub = nullptr;
    registry = nullptr;
    gens = nullptr;
    engine = std::make_unique<eng::Engine>();
    eng::Random::InitState(seed);
    game::GameScene::WriteChoice(choice);
    game::DungeonAssets assets;
    std::string err;
    if (!assets.Load(game::AssetsFolder(), err)) {
      ADD_FAILURE() << err;
      return false;
    }
    save = game::GameScene::Prepare(assets, game::AddLevelStandIns);
    hub = save->managerReqest.get();
    registry = dynamic_cast<game::DataManager*>(hub->services.enemyRegistry.get());
    gens = save->enemyGeneratorManager.get();
    if (!registry || !gens) {
      ADD_FAILURE() << "the level has no registry or no generators";
      return false;
    }
    if (beforeStartUp) beforeStartUp(*this);
    return save->StartUp();
  }
  bool Start(game::World world, game::DifficultyLevel difficulty, std::uint64_t seed,
             const std::function<void(WorldLevel&)>& beforeStartUp = {}) {
    return Start(Choice(world, difficulty), seed, beforeStartUp);
  }

  // Game time at the scene's thirty frames a second.
  void Seconds(float s) { engine->RunFrames(static_cast<int>(s * 30), 1.0f / 30); }
  // Runs the level for a while, looking at it after every stretch.
  void Sample(float seconds, float every, const std::function<void()>& look) {
    for (float t = 0; t < seconds; t += every) {
      Seconds(every);
      look();
    }
  }

  template <class N = game::EnemyBase>
  std::vector<N*> Nests() const {
    return gametest::Nests<N>(*registry);
  }
  template <class N = game::EnemyBase>
  std::vector<N*> NestsOf(game::BaseTypes kind) const {
    return gametest::NestsOf<N>(*registry, kind);
  }
  template <class T = game::Enemy>
  std::vector<T*> Of(game::EnemyType kind) const {
    return EnemiesOf<T>(*registry, kind);
  }
  std::map<game::EnemyType, int> Population() const { return gametest::Population(*registry); }

  std::unique_ptr<eng::Engine> engine;
  game::Save* save = nullptr;
  game::ManagerReqest* hub = nullptr;
  game::DataManager* registry = nullptr;
  game::EnemyGeneratorManager* gens = nullptr;
};

}  // namespace gametest
