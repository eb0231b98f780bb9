/*
 * Sets up the world the generator tests run in and makes its results easy to read back. The
 * fixture wires a hub, a grid and a registry together with doubles that record calls instead of
 * acting on them. A test puts templates from NestOf or RoamerOf into the registry's prefab tables,
 * takes a generator from Generator, runs it and collects what appeared through Nests and Roamers.
 * A log shared by several templates shows the creation order across nests and roamers. The prefabs
 * must be in place before the generator runs, since it finds its templates through the registry.
 */
#pragma once
// Fixture species for the generators over the real registry, panel and
// statistics: a nest that serves the tutorial's nest operations and saves a
// small record, and a roamer that saves one number. Templates can log the
// order in which the level's objects are created.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/json/Record.h"
#include "game/Common/IEnemyGenerators.h"
#include "game/Common/ISaveble.h"
#include "game/Enemies/EnemyBase.h"
#include "game/Enemies/EnemyRegistry.h"
#include "game/Enemies/EnemyWithRaid.h"
#include "game/EnemyGenerators/MapGenerators.h"
#include "game/Manager/ManagerReqest.h"
#include "tests/game/Support/EngineFixture.h"

namespace gentest {

// The macro names the field that is written to and read from the record.
struct FixtureRecord {
  int32_t value = 0;
  ANT_RECORD(FixtureRecord, value)
};

// A nest species: breeds nothing by itself, keeps the tutorial's calls and
// whether its record came before its first run.
class FixtureNest : public game::EnemyBase, public game::ITrainingLadybugNest, public game::ISaveble {
 public:
  std::vector<std::string> calls;
  int value = 0;
  // Load sets this from started, so it stays false both when no record came and when one came
  // after Start.
  bool loadedBeforeStart = false;
  bool started = false;

  // Both are left empty so that nests stay as they were placed and the tests' counts do not shift.
  void HealthUpdate() override {}
  void Populate() override {}
  void Start() override {
    started = true;
    BaseStart();
  }
  // Health and its maximum are set together, so the nest begins at full health, and the call is
  // noted with its argument.
  void SetupTraining(int32_t hp) override {
    calls.push_back("SetupTraining " + std::to_string(hp));
    health = maxHealth = hp;
  }
  void SpawnTrainingLadybugs(int32_t n) override { calls.push_back("SpawnTrainingLadybugs " + std::to_string(n)); }
  std::string Save() override { return eng::json::Write(FixtureRecord{value}); }
  void Load(const std::string& text) override {
    FixtureRecord r;
    // A record that does not read throws before any field changes, so the test fails at once and
    // does not go on with a default value.
    if (!eng::json::Read(text, r)) throw std::runtime_error("the fixture nest's record does not read");
    value = r.value;
    loadedBeforeStart = !started;
  }
};

// A roamer species with one saved number.
class FixtureRoamer : public game::EnemyWithoutBase, public game::ISaveble {
 public:
  int value = 0;
  bool loadedBeforeStart = false;
  bool started = false;
  void Start() override { started = true; }
  // The roamer does not walk, so its position remains the point it was spawned on.
  void Update() override {}
  std::string Save() override { return eng::json::Write(FixtureRecord{value}); }
  void Load(const std::string& text) override {
    FixtureRecord r;
    if (!eng::json::Read(text, r)) throw std::runtime_error("the fixture roamer's record does not read");
    value = r.value;
    loadedBeforeStart = !started;
  }
};

// Templates that append their kind's name to `log` as they build.
inline eng::ObjectTemplate NestOf(game::BaseTypes kind, std::shared_ptr<std::vector<std::string>> log = nullptr) {
  // The template holds its own shared pointer to the log, so the log lives as long as any template
  // that writes to it. A null log turns the noting off.
  return {"FixtureNest", [kind, log](eng::GameObject& go) {
            auto* n = go.AddComponent<FixtureNest>();
            n->baseType = kind;
            n->startMobCount = 0;
            if (log) log->push_back("nest " + std::to_string(static_cast<int>(kind)));
          }};
}

inline eng::ObjectTemplate RoamerOf(game::EnemyType kind, std::shared_ptr<std::vector<std::string>> log = nullptr) {
  return {"FixtureRoamer", [kind, log](eng::GameObject& go) {
            auto* r = go.AddComponent<FixtureRoamer>();
            r->enemyType = kind;
            if (log) log->push_back("roamer " + std::to_string(static_cast<int>(kind)));
          }};
}

// The progress file's side of the unlocks.
class UnlockDouble : public eng::MonoBehaviour, public game::INestDiscovery {
 public:
  // Each request is kept, repeats included, so a test can tell one request from many.
  std::vector<game::EnemyType> unlocked;
  void OpenFogOutBase(eng::Vector2, float) override {}
  void UnlockBase(game::BaseTypes) override {}
  void UnlockEnemy(game::EnemyType kind) override { unlocked.push_back(kind); }
};

class GrassDouble : public eng::MonoBehaviour, public game::IPlantsGenerator {
 public:
  int removals = 0;
  void RemoveGrass() override { ++removals; }
};

// Each inner list becomes one point group. The groups are taken by value and moved from, so the
// caller's own lists keep all their points.
inline game::DefaultBase Placer(game::BaseTypes kind, std::vector<std::vector<eng::Vector2>> groups) {
  game::DefaultBase p;
  p.baseType = kind;
  for (auto& g : groups) p.basePoints.push_back({std::move(g)});
  return p;
}

class EnemyGeneratorTest : public gametest::UndergroundTest {
 protected:
  EnemyGeneratorTest() {
    // Seeding comes first so that the random draws of each test repeat from run to run.
    eng::Random::InitState(5);
    CreateHubAndGrid();
    auto* go = eng::GameObject::Create("Enemies");
    registry = go->AddComponent<game::DataManager>();
    stats = go->AddComponent<game::EnemyStatisticsManager>();
    panel = go->AddComponent<game::EnemyPanel>();
    unlocks = go->AddComponent<UnlockDouble>();
    grass = go->AddComponent<GrassDouble>();
    registry->cellManager = cm;
    registry->enemyPanel = panel;
    registry->enemyStatisticsManager = stats;
    hub->services.enemyRegistry = registry;
    hub->services.nestDiscovery = unlocks;
    hub->plantsGenerator = grass;
    bases = eng::GameObject::Create("Bases")->transform();
    roamers = eng::GameObject::Create("Roamers")->transform();
  }

  template <class G>
  G* Generator() {
    // The links are set after the component is added, so they are in place by the time a test
    // calls the generator or runs a frame.
    G* g = eng::GameObject::Create("Generator")->AddComponent<G>();
    g->dataManager = registry;
    g->hub = hub;
    return g;
  }

  // Nests of the kinds in the registry's lists, in list order.
  std::vector<FixtureNest*> Nests() const {
    std::vector<FixtureNest*> out;
    for (const auto& b : registry->basesList)
      if (auto* n = dynamic_cast<FixtureNest*>(b.component())) out.push_back(n);
    return out;
  }
  std::vector<FixtureRoamer*> Roamers() const {
    std::vector<FixtureRoamer*> out;
    // An entry may be empty, so it is tested before its component is asked for.
    for (const auto& e : registry->enemiesList)
      if (auto* r = e ? e->GetComponent<FixtureRoamer>() : nullptr) out.push_back(r);
    return out;
  }

  game::DataManager* registry = nullptr;
  game::EnemyStatisticsManager* stats = nullptr;
  game::EnemyPanel* panel = nullptr;
  UnlockDouble* unlocks = nullptr;
  GrassDouble* grass = nullptr;
  eng::Transform* bases = nullptr;
  eng::Transform* roamers = nullptr;
};

}  // namespace gentest
