/*
 * The fixture puts the registry, statistics, panel, game data and reward on one object and links
 * them to each other and to the hub's services before a nest exists. Nest then stores a template
 * for the wanted kind and lets the registry spawn it, so the nest is created the way the registry
 * creates its bases. The nest hands breeding and sprites to its parts, and the doubles keep what
 * they were asked in public fields for the tests to read.
 */
#pragma once
// A fixture nest species over the real registry, statistics and panel: it
// breeds raider doubles through ChanceSpawn, picks its sprite through
// DefaultDestruction and keeps its hidden enemies in a plain list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/Support/RecordingServices.h"
#include "engine/core/Engine.h"
#include "game/Enemies/EnemyBase.h"
#include "game/Enemies/EnemyRegistry.h"
#include "game/Manager/ManagerReqest.h"
#include "standins/AntStandIns.h"
#include "tests/game/Support/EngineFixture.h"

namespace nesttest {

class RaiderDouble : public eng::MonoBehaviour, public game::IEnemyRaider {
 public:
  // The first three and raidIndex are answers a test sets beforehand; raidGroup and sent record
  // what the raid code did.
  bool can = true, raiding = false, semiBoss = false;
  int raidIndex = 0, raidGroup = -1, sent = 0;
  std::vector<std::string> calls;
  // Optional: the nest's hidden list from which the raider takes itself when shown. Left null,
  // ShowEnemy only logs.
  std::vector<eng::Ref<eng::GameObject>>* hiddenIn = nullptr;

  bool canRaid() const override { return can; }
  bool IsRaiding() const override { return raiding; }
  bool IsSemiBoss() const override { return semiBoss; }
  int RaiderIndex() const override { return raidIndex; }
  void GroupBeforeRaid() override {
    calls.push_back("BeforeRaid");
    // From here on IsRaiding answers true, as it would for a raider that has joined a group.
    raiding = true;
  }
  void ShowEnemy(bool underRaid) override {
    calls.push_back(underRaid ? "Show(true)" : "Show(false)");
    // The raider leaves the list only from its front. With A and B hidden in that order, showing A
    // leaves B, while showing B first removes nothing.
    if (hiddenIn && !hiddenIn->empty() && hiddenIn->front().get() == gameObject()) hiddenIn->erase(hiddenIn->begin());
  }
  void SetIgnoreFighting() override { calls.push_back("IgnoreFighting"); }
  void SetRaidGroup(int index) override { raidGroup = index; }
  void SendOnRaid(eng::Vector2) override { ++sent; }
};

class PieceDouble : public eng::MonoBehaviour, public game::IFoodDropPiece {
 public:
  eng::Vector2 landing;
  float speed = 0;
  void SetDropPosition(eng::Vector2 p) override { landing = p; }
  void SetSpeed(float s) override { speed = s; }
};

// The parts get their owner in Awake, before anything can ask the nest to spawn or to pick a
// sprite.
class TestNest : public game::EnemyBase {
 public:
  game::ChanceSpawn spawn;
  game::DefaultDestruction destruction;
  std::vector<eng::Ref<eng::GameObject>> hidden;
  void Awake() override {
    BaseAwake();
    spawn.enemyBase = this;
    destruction.enemyBase = this;
  }
  eng::GameObject* SpawnEnemy() override { return spawn.SpawnEnemy(); }
  std::vector<eng::Ref<eng::GameObject>>* GetHideEnemiesList() override { return &hidden; }
  void UpdateSprite(bool force) override { destruction.UpdateSprite(force); }
  void HealthUpdate() override {}
  void Populate() override { destruction.Populate(); }
};

// The ruin's reward, logging what it was asked and the nest's record at the save.
class RewardDouble : public eng::MonoBehaviour, public game::INestReward {
 public:
  std::vector<std::string> calls;
  std::vector<int> cards;
  int sugar = 0;
  eng::Ref<game::EnemyBase> nest;
  // Stays false unless nest was set and its record already said destroyed when HardSave came.
  bool savedDestroyed = false;
  // A fixed card, so the cards handed on to AddItem can be foreseen.
  int GetRandomCard() override { return 7; }
  void AddItem(int card) override { cards.push_back(card); }
  // Adds up over calls: payments of 10 and 5 read as 15.
  void AddSugarCountWithSaveCurrent(int s) override { sugar += s; }
  void UpdateSugarCountBefore() override { calls.push_back("UpdateSugar"); }
  void HardSave() override {
    calls.push_back("HardSave");
    // The record is taken at the moment of the save, which makes the order visible: a nest marked
    // destroyed only after the save would leave false here.
    if (nest) savedDestroyed = nest->ProcessSave().destroyed;
  }
  void PrepareRewardPanel(int, const std::vector<int>&) override { calls.push_back("RewardPanel"); }
};

inline eng::ObjectTemplate RaiderTemplate() {
  return {"Raider", [](eng::GameObject& go) { go.AddComponent<RaiderDouble>(); }};
}

inline eng::ObjectTemplate PieceTemplate() {
  return {"Piece", [](eng::GameObject& go) { go.AddComponent<PieceDouble>(); }};
}

// Defaults for an ordinary populated nest, so a test names only the values it cares about.
struct NestValues {
  game::BaseTypes kind = game::BaseTypes::LadybugBase;
  int health = 100, startMobCount = 1, maxMobCount = 5;
  eng::Vector2 spawnTime{20, 40};
  bool populated = true;
};

inline eng::ObjectTemplate NestTemplate(NestValues v) {
  // The values are captured by copy, so changing the caller's struct later does not alter the
  // template.
  return {"TestNest", [v](eng::GameObject& go) {
            auto* n = go.AddComponent<TestNest>();
            n->baseType = v.kind;
            n->health = v.health;
            n->startMobCount = v.startMobCount;
            n->maxMobCount = v.maxMobCount;
            n->spawnTime = v.spawnTime;
            n->populated = v.populated;
            // The two species match the prefab slots NestTest fills, so whichever is chosen, a
            // raider double is bred.
            n->spawn.firstEnemyType = game::EnemyType::Ladybug;
            n->spawn.secondEnemyType = game::EnemyType::Spider;
            n->destruction.sprites = {"nest0", "nest1", "nest2", "nest3"};
          }};
}

class NestTest : public gametest::UndergroundTest {
 protected:
  NestTest() {
    // A fixed seed repeats the same random draws in each run. It is set before the grid is built,
    // so draws made there repeat too.
    eng::Random::InitState(11);
    // Comes first because the hub and the grid manager are used in the links below.
    CreateHubAndGrid();
    auto* go = eng::GameObject::Create("Enemies");
    registry = go->AddComponent<game::DataManager>();
    stats = go->AddComponent<game::EnemyStatisticsManager>();
    panel = go->AddComponent<game::EnemyPanel>();
    game_ = go->AddComponent<gametest::RecordingGameData>();
    reward = go->AddComponent<RewardDouble>();
    panel->gameData = game_;
    registry->cellManager = cm;
    registry->enemyPanel = panel;
    registry->enemyStatisticsManager = stats;
    hub->services.enemyRegistry = registry;
    hub->services.nestReward = reward;
    // The prefab table is indexed by the enum's value. Both species share the same double, so a
    // test need not care which one was drawn.
    registry->enemiesPrefabs[static_cast<std::size_t>(game::EnemyType::Ladybug)] = RaiderTemplate();
    registry->enemiesPrefabs[static_cast<std::size_t>(game::EnemyType::Spider)] = RaiderTemplate();
  }

  // Replaces the template stored for this kind before spawning, so two nests of one kind can have
  // different values. Returns null when the registry spawns nothing. No frame is run here, so the
  // caller can still set fields before the nest starts.
  TestNest* Nest(NestValues v = {}, eng::Vector2 at = {5, 3}) {
    registry->basesPrefabs[static_cast<std::size_t>(v.kind)] = NestTemplate(v);
    eng::GameObject* go = registry->SpawnByType(v.kind, {at.x, at.y, 0});
    return go ? go->GetComponent<TestNest>() : nullptr;
  }

  game::DataManager* registry = nullptr;
  game::EnemyStatisticsManager* stats = nullptr;
  game::EnemyPanel* panel = nullptr;
  gametest::RecordingGameData* game_ = nullptr;
  RewardDouble* reward = nullptr;
};

}  // namespace nesttest
