// End to end, headless, in the Game scene: a new normal tropics level with
// its own species. The map's generator places one nest per point group and
// its first snails; ten minutes later the nests have bred and the schedule
// has sent a raid; the same seed ends alike; and the world save brings every
// nest and creature back with the record it was saved with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/services/Log.h"
#include "game/Common/ISaveble.h"
#include "game/DataBank/DataSet.h"
#include "game/EnemyGenerators/GeneratorTables.h"
#include "game/Scenes/GameScene.h"
#include "game/Scenes/Save.h"
#include "game/Species/TropicsSpecies.h"
#include "game/Utils/Assets.h"
#include "standins/LevelStandIns.h"
#include "tests/game/Support/EngineFixture.h"
#include "tests/game/Support/ScopedDataFolder.h"
#include "tests/game/Support/WorldLevel.h"

namespace tropicsrun {
namespace {

using game::BaseTypes;
using game::EnemyType;

using gametest::WorldLevel;
using gametest::Living;
using gametest::NestsOf;

// A level of the Game scene for the tropics at normal difficulty; a new
// game, or the slot's save when there is one.
bool StartTropics(WorldLevel& level, std::uint64_t seed) {
  return level.Start(game::World::Tropics, game::DifficultyLevel::Normal, seed);
}

bool InGroup(const std::vector<eng::Vector2>& group, eng::Vector3 p) {
  return std::any_of(group.begin(), group.end(), [p](eng::Vector2 q) { return q.x == p.x && q.y == p.y; });
}

// An enemy's update timer starts afresh at its first run, saved or not.
std::string WithoutUpdateTimer(std::string record) {
  return std::regex_replace(record, std::regex("\"updateTimeLeft\": [-0-9.e]+"), "\"updateTimeLeft\": _");
}

// Every saving nest and creature of the level by kind and index, with its record.
std::map<std::string, std::string> Records(const game::DataManager& r) {
  std::map<std::string, std::string> out;
  for (const auto& b : r.basesList)
    if (auto* n = dynamic_cast<game::EnemyBase*>(b.component()))
      if (auto* s = dynamic_cast<game::ISaveble*>(n))
        out["nest " + std::to_string(static_cast<int>(n->baseType)) + " #" + std::to_string(n->index)] = s->Save();
  for (const auto& go : r.enemiesList)
    if (auto* e = go ? go->GetComponent<game::Enemy>() : nullptr; e && !e->death)
      if (auto* s = dynamic_cast<game::ISaveble*>(e))
        out["enemy " + std::to_string(static_cast<int>(e->enemyType)) + " #" + std::to_string(e->index)] = WithoutUpdateTimer(s->Save());
  return out;
}

struct Outcome {
  std::vector<std::string> started;
  std::vector<int> populations;
  std::vector<int> highest;  // the most each nest held during the run
  int snails = 0;
};

Outcome RunLevel(WorldLevel& level, float seconds) {
  eng::LogCapture log;
  Outcome out;
  const auto nests = level.registry->basesList;
  out.highest.assign(nests.size(), 0);
  level.Sample(seconds, 1, [&] {
    for (std::size_t i = 0; i < nests.size(); ++i)
      if (auto* n = dynamic_cast<game::EnemyBase*>(nests[i].component()))
        out.highest[i] = std::max(out.highest[i], n->basePopulation);
  });
  for (const auto& [severity, line] : log.lines())
    if (line.rfind("Raid started: ", 0) == 0) out.started.push_back(line);
  for (const auto& b : level.registry->basesList)
    if (auto* n = dynamic_cast<game::EnemyBase*>(b.component())) out.populations.push_back(n->basePopulation);
  out.snails = static_cast<int>(Living(*level.registry, EnemyType::Snail).size());
  return out;
}

// Every candidate place of a nest keeps clear of the anthill and of every
// other group's places, on both difficulties, so no two nests overlap.
TEST(TropicsTables, NoNestSitsOnTheAnthillOrOnAnotherNest) {
  const auto& tropics = game::GeneratorTables::Current().tropics;
  for (const game::DifficultiesMap2Data* t : {&tropics.normal, &tropics.hard}) {
    std::vector<std::vector<eng::Vector2>> groups;
    for (const game::DefaultBaseData* spawn : {&t->crabSpawn, &t->hermitCrabSpawn, &t->spiderSpawn})
      for (const auto& g : spawn->basePoints) groups.push_back(g);
    ASSERT_GE(groups.size(), 5u);
    for (std::size_t i = 0; i < groups.size(); ++i)
      for (const eng::Vector2 p : groups[i]) {
        EXPECT_GE(std::hypot(p.x, p.y), 10.f) << p.x << ", " << p.y;
        for (std::size_t j = i + 1; j < groups.size(); ++j)
          for (const eng::Vector2 q : groups[j]) EXPECT_GE(std::hypot(p.x - q.x, p.y - q.y), 4.f);
      }
  }
}

class TropicsRun : public ::testing::Test {
 protected:
  TropicsRun() { eng::Log::SetEcho(false); }
  ~TropicsRun() override { eng::Log::SetEcho(true); }
};

TEST_F(TropicsRun, ANewLevelPlacesItsTableBreedsAndRaidsOnScheduleAndTheSameSeedEndsAlike) {
  const game::DifficultiesMap2Data& table = game::GeneratorTables::Current().tropics.normal;
  std::vector<Outcome> runs;
  for (int attempt = 0; attempt < 2; ++attempt) {
    gametest::ScopedDataFolder data;
    WorldLevel level;
    ASSERT_TRUE(StartTropics(level, 11));
    const game::DataManager& r = *level.registry;
    const std::vector<std::pair<BaseTypes, const game::DefaultBaseData*>> kinds = {
        {BaseTypes::CrabBase, &table.crabSpawn},
        {BaseTypes::HermitCrabBase, &table.hermitCrabSpawn},
        {BaseTypes::SpiderBase, &table.spiderSpawn}};
    int groups = 0;
    for (const auto& [kind, spawn] : kinds) {
      const auto nests = NestsOf(r, kind);
      ASSERT_EQ(nests.size(), spawn->basePoints.size()) << "kind " << static_cast<int>(kind);
      ASSERT_FALSE(nests.empty());
      for (std::size_t i = 0; i < nests.size(); ++i) {
        EXPECT_TRUE(InGroup(spawn->basePoints[i], nests[i]->transform()->position())) << "group " << i;
        EXPECT_TRUE(nests[i]->populated);
      }
      groups += static_cast<int>(nests.size());
    }
    EXPECT_EQ(r.enemyPanel->totalBaseCount, groups);
    const auto snails = Living(r, EnemyType::Snail);
    EXPECT_GE(static_cast<int>(snails.size()), table.snailSpawn.enemySpawnCount.x) << "the first snails";
    EXPECT_LE(static_cast<int>(snails.size()), table.snailSpawn.enemySpawnCount.y);
    for (const game::Enemy* s : snails)
      EXPECT_EQ(dynamic_cast<const game::Snail*>(s)->pointsList.size(), table.snailSpawn.enemyPoints.size());
    std::vector<int> atStart;
    for (const auto& b : r.basesList) atStart.push_back(dynamic_cast<game::EnemyBase*>(b.component())->basePopulation);

    const Outcome run = RunLevel(level, 600);
    ASSERT_FALSE(run.started.empty()) << "no raid set out in ten minutes";
    // The hiding nests bred beyond what they started with; the crab's holds its one.
    for (std::size_t i = 0; i < r.basesList.size(); ++i) {
      auto* n = dynamic_cast<game::EnemyBase*>(r.basesList[i].component());
      if (n->baseType == BaseTypes::CrabBase)
        EXPECT_EQ(run.highest[i], 1);
      else
        EXPECT_GT(run.highest[i], atStart[i]) << "nest " << i << " of kind " << static_cast<int>(n->baseType);
    }
    EXPECT_FALSE(Living(r, EnemyType::Spider).empty());
    EXPECT_FALSE(Living(r, EnemyType::HermitCrabPink).empty());
    EXPECT_EQ(Living(r, EnemyType::Crab).size(), 1u);
    runs.push_back(run);
  }
  EXPECT_EQ(runs[1].started, runs[0].started);
  EXPECT_EQ(runs[1].populations, runs[0].populations);
  EXPECT_EQ(runs[1].highest, runs[0].highest);
  EXPECT_EQ(runs[1].snails, runs[0].snails);
}

TEST_F(TropicsRun, TheWorldSaveBringsEveryNestAndCreatureBackWithItsRecordUnderItsOwnKind) {
  gametest::ScopedDataFolder data;
  WorldLevel level;
  ASSERT_TRUE(StartTropics(level, 5));
  RunLevel(level, 240);
  // Both hermit crab kinds, whatever the nests bred so far.
  for (game::EnemyBase* n : NestsOf(*level.registry, BaseTypes::HermitCrabBase))
    for (EnemyType kind : {EnemyType::HermitCrabPink, EnemyType::HermitCrabYellow})
      dynamic_cast<game::HermitCrabBase*>(n)->enemySpawn.SpawnEnemy(kind);
  level.engine->RunFrames(2, 1.0f / 30);
  const std::map<std::string, std::string> before = Records(*level.registry);
  level.save->SaveGame();
  const auto& file = level.save->dataSet;
  for (const char* key : {"CrabBase0", "HermitCrabBase0", "HermitCrabBase1", "SpiderBase0", "SpiderBase1", "Crab0",
                          "HermitCrabPink0", "HermitCrabYellow0", "Spider0"})
    EXPECT_TRUE(file.CheckContainsData(key)) << key;
  if (!Living(*level.registry, EnemyType::Snail).empty()) {
    EXPECT_TRUE(file.CheckContainsData("Snail0"));
  }

  WorldLevel again;
  gametest::Errors errors;
  ASSERT_TRUE(StartTropics(again, 6));
  EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
  // Their first run relinks the hidden creatures and the raid groups by
  // their indices; no time passes.
  again.engine->RunFrames(1, 0.0f);
  const std::map<std::string, std::string> after = Records(*again.registry);
  ASSERT_EQ(after.size(), before.size());
  for (const auto& [who, record] : before) {
    ASSERT_TRUE(after.count(who)) << who << " did not come back";
    EXPECT_EQ(after.at(who), record) << who;
  }
  for (game::Enemy* e : Living(*again.registry, EnemyType::HermitCrabYellow))
    EXPECT_NE(dynamic_cast<game::HermitCrab*>(e), nullptr);
}

}  // namespace
}  // namespace tropicsrun
