#pragma once
// The forest's species as the level gets them: the real registry, panel and
// statistics over a small grid, with the templates read from the authored
// species file; nests are placed through the registry as a generator
// places them. Also a fake of the level's generators that logs the roamer
// spawners' counts.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/Common/IEnemyGenerators.h"
#include "game/Species/ForestSpecies.h"
#include "game/Species/SpeciesTemplates.h"
#include "tests/game/Enemies/NestFixture.h"

namespace speciestest {

class RoamerSpawnerFake : public game::IRoamerSpawner {
 public:
  int subtracted = 0;
  std::vector<eng::Vector2> points;
  void SubtractTotalCount() override { ++subtracted; }
  const std::vector<eng::Vector2>& EnemyPoints() const override { return points; }
};

class GeneratorsFake : public eng::MonoBehaviour, public game::IEnemyGenerators {
 public:
  std::map<game::EnemyType, RoamerSpawnerFake> spawners;
  std::vector<game::EnemyType> asked;
  game::IRoamerSpawner* RoamerSpawner(game::EnemyType kind) override {
    asked.push_back(kind);
    auto it = spawners.find(kind);
    return it == spawners.end() ? nullptr : &it->second;
  }
};

// A world's templates, read from its authored species file, over a nest
// test level (Base): only what the file gives is in the registry.
template <class Base>
class WorldSpecies : public Base {
 protected:
  WorldSpecies(game::World world, int templates) {
    this->registry->enemiesPrefabs = {};
    this->registry->basesPrefabs = {};
    EXPECT_EQ(game::FillSpeciesTemplates(*this->registry, world), templates);
  }

  // A nest placed through the registry as a generator places it.
  template <class N>
  N* PlaceAt(game::BaseTypes kind, eng::Vector3 at, bool populated = true) {
    eng::GameObject* go = this->registry->SpawnByType(kind, at);
    N* nest = go ? go->GetComponent<N>() : nullptr;
    EXPECT_NE(nest, nullptr);
    if (nest) nest->populated = populated;
    return nest;
  }
  template <class N>
  N* Place(game::BaseTypes kind, eng::Vector2 at = {6, 4}, bool populated = true) {
    return PlaceAt<N>(kind, {at.x, at.y, 0}, populated);
  }

  template <class S>
  std::vector<S*> All() const {
    std::vector<S*> out;
    const game::DataManager& r = *this->registry;
    for (const auto& go : r.enemiesList)
      if (S* s = go ? go->GetComponent<S>() : nullptr) out.push_back(s);
    return out;
  }

  // Steps whole seconds of game time at 30 frames a second.
  void Seconds(float s) { this->Frames(static_cast<int>(s * 30), 1.0f / 30); }
};

class SpeciesTest : public WorldSpecies<nesttest::NestTest> {
 protected:
  SpeciesTest() : WorldSpecies(game::World::Forest, 10) {}

  // A creature of the kind bred by the nest, as its spawn part breeds it.
  template <class S>
  static S* Breed(game::ChanceSpawn& spawn, game::EnemyType kind) {
    eng::GameObject* go = spawn.SpawnEnemy(kind);
    S* s = go ? go->GetComponent<S>() : nullptr;
    EXPECT_NE(s, nullptr);
    return s;
  }
};

}  // namespace speciestest
