// End to end, headless, in the Game scene: a new mountain level places one
// nest of its own species per point group of its table and its first
// cockchafers; ten minutes later the nests have bred and the schedule has
// sent a raid; the same seed ends alike; and the level's world save brings
// every mountain creature and nest back with the record it saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/json/Json.h"
#include "engine/services/Log.h"
#include "game/Common/EnemyKindNames.h"
#include "game/Common/ISaveble.h"
#include "game/EnemyGenerators/EnemyGeneratorManager.h"
#include "game/EnemyGenerators/GeneratorTables.h"
#include "game/Scenes/GameScene.h"
#include "game/Scenes/Save.h"
#include "game/Species/MountainsSpecies.h"
#include "game/Utils/Assets.h"
#include "standins/LevelStandIns.h"
#include "tests/game/Support/ScopedDataFolder.h"
#include "tests/game/Support/WorldLevel.h"

namespace mountainsrun {
namespace {

using game::BaseTypes;
using game::EnemyType;

using Level = gametest::WorldLevel;
using gametest::Living;
using gametest::NestsOf;

// A mountain level of the Game scene with the species its set-up reads.
// The first frame runs every object's start; a reloaded level takes it with
// no game time, so nothing moves on before its records are compared.
bool StartMountains(Level& level, game::DifficultyLevel difficulty, std::uint64_t seed, float firstFrame = 1.0f / 30) {
  if (!level.Start(game::World::Mountains, difficulty, seed)) return false;
  // The nests' first run breeds their starting creatures.
  level.engine->Step(firstFrame);
  return true;
}

bool InGroup(const std::vector<eng::Vector2>& group, eng::Vector3 p) {
  return std::any_of(group.begin(), group.end(), [p](eng::Vector2 q) { return q.x == p.x && q.y == p.y; });
}

// Each nest kind's table: its nests, one per group, each at a point of its
// own group; the panel counts them all.
void ExpectOneNestPerGroup(const game::DataManager& registry, const game::DifficultiesMap4Data& table) {
  int groups = 0;
  for (const game::DefaultBaseData* spawn :
       {&table.mantisSpawn, &table.hornetSpawn, &table.firebugSpawn, &table.rhinobugSpawn}) {
    const auto kind = static_cast<BaseTypes>(spawn->baseType);
    const std::vector<game::EnemyBase*> nests = NestsOf(registry, kind);
    ASSERT_FALSE(spawn->basePoints.empty()) << game::BaseTypesName(kind);
    ASSERT_EQ(nests.size(), spawn->basePoints.size()) << game::BaseTypesName(kind);
    for (std::size_t i = 0; i < nests.size(); ++i) {
      EXPECT_TRUE(InGroup(spawn->basePoints[i], nests[i]->transform()->position()))
          << game::BaseTypesName(kind) << " group " << i;
      EXPECT_TRUE(nests[i]->populated);
      EXPECT_GT(nests[i]->basePopulation, 0) << "it starts with its creatures";
    }
    groups += static_cast<int>(spawn->basePoints.size());
  }
  EXPECT_EQ(registry.enemyPanel->totalBaseCount, groups);
  EXPECT_EQ(static_cast<int>(registry.basesList.size()), groups);
}

struct Outcome {
  std::vector<std::string> started, errors;
  std::vector<int> populations, mostPopulations, startPopulations;
  std::vector<BaseTypes> kinds;
  int firstCockchafers = 0;
};

Outcome RunMountains(std::uint64_t seed, float seconds) {
  Outcome out;
  gametest::ScopedDataFolder data;
  eng::Log::SetEcho(false);
  eng::LogCapture log;
  Level level;
  EXPECT_TRUE(StartMountains(level, game::DifficultyLevel::Normal, seed));
  if (!level.registry) return out;
  const game::DifficultiesMap4Data& table = game::GeneratorTables::Current().mountains.normal;
  ExpectOneNestPerGroup(*level.registry, table);
  out.firstCockchafers = static_cast<int>(Living(*level.registry, EnemyType::Cockchafer).size());
  std::vector<game::EnemyBase*> nests;
  for (const auto& b : level.registry->basesList)
    if (auto* n = dynamic_cast<game::EnemyBase*>(b.component())) {
      nests.push_back(n);
      out.kinds.push_back(n->baseType);
      out.startPopulations.push_back(n->basePopulation);
    }
  out.mostPopulations = out.startPopulations;
  level.Sample(seconds, 1, [&] {
    for (std::size_t i = 0; i < nests.size(); ++i)
      out.mostPopulations[i] = std::max(out.mostPopulations[i], nests[i]->basePopulation);
  });
  for (game::EnemyBase* n : nests) out.populations.push_back(n->basePopulation);
  for (const auto& [lvl, line] : log.lines()) {
    if (line.rfind("Raid started: ", 0) == 0) out.started.push_back(line);
    // The level has no configured difficulty factors; that line is the level's.
    if (lvl == eng::LogLevel::Error && line.find("difficultyFactor") == std::string::npos) out.errors.push_back(line);
  }
  eng::Log::SetEcho(true);
  return out;
}

TEST(MountainsRun, TheMapsNestsBreedAndRaidOnTheMountainScheduleAndTheSameSeedEndsAlike) {
  const Outcome run = RunMountains(11, 600);
  const game::DifficultiesMap4Data& table = game::GeneratorTables::Current().mountains.normal;
  EXPECT_GE(run.firstCockchafers, table.cockchaferSpawn.enemySpawnCount.x);
  EXPECT_LE(run.firstCockchafers, table.cockchaferSpawn.enemySpawnCount.y);
  // The hornet and firebug nests breed beyond their start.
  for (BaseTypes kind : {BaseTypes::HornetBase, BaseTypes::FirebugBase}) {
    bool bred = false;
    for (std::size_t i = 0; i < run.kinds.size(); ++i)
      if (run.kinds[i] == kind && run.mostPopulations[i] > run.startPopulations[i]) bred = true;
    EXPECT_TRUE(bred) << game::BaseTypesName(kind);
  }
  ASSERT_FALSE(run.started.empty()) << "no raid set out";
  EXPECT_TRUE(run.errors.empty()) << run.errors.front();

  const Outcome again = RunMountains(11, 600);
  EXPECT_EQ(again.populations, run.populations);
  EXPECT_EQ(again.mostPopulations, run.mostPopulations);
  EXPECT_EQ(again.started, run.started);
}

TEST(MountainsRun, AHardLevelPlacesOneNestPerGroupOfTheHardTable) {
  gametest::ScopedDataFolder data;
  eng::Log::SetEcho(false);
  Level level;
  ASSERT_TRUE(StartMountains(level, game::DifficultyLevel::Hard, 5));
  ExpectOneNestPerGroup(*level.registry, game::GeneratorTables::Current().mountains.hard);
  const game::DifficultiesMap4Data& hard = game::GeneratorTables::Current().mountains.hard;
  const int cockchafers = static_cast<int>(Living(*level.registry, EnemyType::Cockchafer).size());
  EXPECT_GE(cockchafers, hard.cockchaferSpawn.enemySpawnCount.x);
  EXPECT_LE(cockchafers, hard.cockchaferSpawn.enemySpawnCount.y);
  eng::Log::SetEcho(true);
}

// A creature's first run re-arms its position-check countdown whether new
// or restored; the rest of its record must come back as it was saved.
void DropCountdowns(eng::json::Json& j) {
  if (j.is_object()) j.erase("updateTimeLeft");
  if (j.is_object() || j.is_array())
    for (auto& v : j) DropCountdowns(v);
}

std::string Comparable(const std::string& text) {
  eng::json::Json j;
  EXPECT_TRUE(eng::json::Parse(text, j));
  DropCountdowns(j);
  return eng::json::Dump(j);
}

// Every saving object of the registry by its index, with its record.
std::map<int, std::string> Records(const game::DataManager& registry) {
  std::map<int, std::string> out;
  for (const auto& b : registry.basesList)
    if (auto* n = dynamic_cast<game::EnemyBase*>(b.component()))
      if (auto* s = dynamic_cast<game::ISaveble*>(n)) out[1000000 + n->index] = Comparable(s->Save());
  for (const auto& go : registry.enemiesList)
    if (auto* e = go ? go->GetComponent<game::Enemy>() : nullptr; e && !e->death)
      if (auto* s = dynamic_cast<game::ISaveble*>(e)) out[e->index] = Comparable(s->Save());
  return out;
}

TEST(MountainsRun, TheWorldSaveBringsEveryMountainNestAndCreatureBackWithItsRecord) {
  gametest::ScopedDataFolder data;
  eng::Log::SetEcho(false);
  Level level;
  ASSERT_TRUE(StartMountains(level, game::DifficultyLevel::Normal, 3));
  level.engine->RunFrames(90 * 30, 1.0f / 30);
  // A thief for certain, and a hidden firebug.
  std::vector<game::EnemyBase*> firebugNests = NestsOf(*level.registry, BaseTypes::FirebugBase);
  ASSERT_FALSE(firebugNests.empty());
  auto* firebugNest = dynamic_cast<game::FirebugBase*>(firebugNests.front());
  ASSERT_NE(firebugNest, nullptr);
  firebugNest->enemySpawn.SpawnEnemy(EnemyType::FirebugThief);
  level.engine->RunFrames(3 * 30, 1.0f / 30);
  for (EnemyType kind : {EnemyType::HornetSoldier, EnemyType::HornetWorker, EnemyType::HornetQueen, EnemyType::Firebug,
                         EnemyType::FirebugThief, EnemyType::Mantis, EnemyType::Rhinobug, EnemyType::Cockchafer})
    EXPECT_FALSE(Living(*level.registry, kind).empty()) << game::EnemyTypeName(kind);
  const std::map<int, std::string> before = Records(*level.registry);
  level.save->SaveGame();
  ASSERT_EQ(level.save->ErrorsHandled(), 0);
  for (const char* key : {"HornetBase0", "FirebugBase0", "MantisBase0", "RhinobugBase0", "HornetSoldier0",
                          "HornetWorker0", "HornetQueen0", "Firebug0", "FirebugThief0", "Mantis0", "Rhinobug0",
                          "Cockchafer0"})
    EXPECT_TRUE(level.save->dataSet.CheckContainsData(key)) << key;

  eng::LogCapture log;
  ASSERT_TRUE(StartMountains(level, game::DifficultyLevel::Normal, 4, 0));
  EXPECT_EQ(level.save->ErrorsHandled(), 0);
  std::vector<std::string> errors;
  for (const auto& [lvl, line] : log.lines())
    if (lvl == eng::LogLevel::Error && line.find("difficultyFactor") == std::string::npos) errors.push_back(line);
  EXPECT_TRUE(errors.empty()) << errors.front();
  const std::map<int, std::string> after = Records(*level.registry);
  ASSERT_EQ(after.size(), before.size());
  for (const auto& [index, text] : before) {
    ASSERT_TRUE(after.count(index)) << index;
    EXPECT_EQ(after.at(index), text) << index;
  }
  for (game::Enemy* thief : Living(*level.registry, EnemyType::FirebugThief))
    EXPECT_NE(dynamic_cast<game::Firebug*>(thief), nullptr) << "restored into a Firebug";
  eng::Log::SetEcho(true);
}

}  // namespace
}  // namespace mountainsrun
