// The semidesert in the Game scene, headless, with its own species: a new
// level places one nest per point group of its map's table and its first
// scarabs; ten minutes later its nests have bred and a raid has set out,
// and the same seed ends alike. Its creatures and nests go through the
// world save under their own kinds' names and come back into their classes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/services/Log.h"
#include "game/DataBank/DataSet.h"
#include "game/Dungeon/DungeonView.h"
#include "game/EnemyGenerators/EnemyGeneratorManager.h"
#include "game/EnemyGenerators/GeneratorTables.h"
#include "game/Scenes/GameScene.h"
#include "game/Scenes/Save.h"
#include "game/Species/SemidesertSpecies.h"
#include "game/Utils/Assets.h"
#include "standins/LevelStandIns.h"
#include "tests/game/Support/ScopedDataFolder.h"
#include "tests/game/Support/WorldLevel.h"

namespace semidesertlevel {
namespace {

using game::BaseTypes;
using game::EnemyType;

// Builds whole semidesert levels from a seed and checks them through the registry's lists, the log
// and the written save. Start makes a new level in an empty data folder and continues the saved
// one after SaveGame, so the first test changes folders between its runs and the second keeps the
// same one. Outcome holds what a run ended with, for comparing two runs of one seed. Raids are
// counted from log lines, so the capture must exist before the level runs.
class SemidesertLevel : public ::testing::Test, public gametest::WorldLevel {
 protected:
  // The data folder outlives the engine.
  ~SemidesertLevel() override { engine.reset(); }

  // A level of the Game scene at normal difficulty: new the first time,
  // the saved slot after a save.
  bool Start(std::uint64_t seed) {
    // The qualified name is needed: this Start hides the base's, and a plain call would look only
    // at the one-argument version.
    return WorldLevel::Start(game::World::Semidesert, game::DifficultyLevel::Normal, seed);
  }

  // Held by pointer so that a run can swap in a new folder. Being a member of the derived class,
  // it would be destroyed before the base's engine if the destructor did not reset the engine
  // first.
  std::unique_ptr<gametest::ScopedDataFolder> data = std::make_unique<gametest::ScopedDataFolder>();
};

// Compares exactly, without a tolerance, and ignores z: a nest must stand on one of the table's
// own points. An empty group matches nothing.
bool InGroup(const std::vector<eng::Vector2>& group, eng::Vector3 p) {
  return std::any_of(group.begin(), group.end(), [p](eng::Vector2 q) { return q.x == p.x && q.y == p.y; });
}

// Populations follow the order of the registry's base list, so two outcomes are equal only if
// their nests also come in the same order.
struct Outcome {
  std::vector<std::string> started;
  std::vector<int> populations;
  std::map<int, int> kinds;  // enemy kind -> how many live
};

TEST_F(SemidesertLevel, ANewLevelPlacesItsTableBreedsAndRaidsWithinTenMinutesAndTheSameSeedEndsAlike) {
  // The normal table must match the difficulty that the fixture's Start passes on.
  const game::DifficultiesMap3Data& table = game::GeneratorTables::Current().semidesert.normal;
  auto run = [&](std::uint64_t seed) {
    Outcome out;
    // A folder of its own: the second run starts a new level too.
    engine.reset();
    data = std::make_unique<gametest::ScopedDataFolder>();
    eng::LogCapture log;
    // The checks in this lambda are EXPECTs because it returns a value, and gtest's ASSERT macros
    // work only in functions returning void.
    EXPECT_TRUE(Start(seed));
    gametest::HideDungeonView();
    const auto scorpions = Nests<game::ScorpionBase>();
    const auto mounds = Nests<game::TermiteBase>();
    const auto camels = Nests<game::CamelSpiderBase>();
    EXPECT_EQ(scorpions.size(), table.scorpionSpawn.basePoints.size());
    EXPECT_EQ(mounds.size(), table.termiteSpawn.basePoints.size());
    EXPECT_EQ(camels.size(), table.camelSpiderSpawn.basePoints.size());
    // Nest i is checked against point group i, so creation order matters. The double bound keeps
    // the indexing valid when the size check above has failed, since that check doesn't stop the
    // run.
    for (std::size_t i = 0; i < scorpions.size() && i < table.scorpionSpawn.basePoints.size(); ++i)
      EXPECT_TRUE(InGroup(table.scorpionSpawn.basePoints[i], scorpions[i]->transform()->position()));
    for (std::size_t i = 0; i < mounds.size() && i < table.termiteSpawn.basePoints.size(); ++i)
      EXPECT_TRUE(InGroup(table.termiteSpawn.basePoints[i], mounds[i]->transform()->position()));
    const int groups = static_cast<int>(table.scorpionSpawn.basePoints.size() + table.termiteSpawn.basePoints.size() +
                                        table.camelSpiderSpawn.basePoints.size());
    EXPECT_EQ(registry->enemyPanel->totalBaseCount, groups);
    const auto scarabs = Of(EnemyType::Scarab);
    // Both ends of the spawn count range are allowed.
    EXPECT_GE(static_cast<int>(scarabs.size()), table.scarabSpawn.enemySpawnCount.x);
    EXPECT_LE(static_cast<int>(scarabs.size()), table.scarabSpawn.enemySpawnCount.y);
    for (const game::Enemy* s : scarabs) {
      const auto* scarab = dynamic_cast<const game::Scarab*>(s);
      EXPECT_NE(scarab, nullptr);
      if (scarab) {
        EXPECT_EQ(scarab->pointsList.size(), table.scarabSpawn.enemyPoints.size()) << "the spawner's places";
      }
    }

    // Each breeding nest's highest population, sampled as the level runs.
    std::vector<game::EnemyBase*> breeders(scorpions.begin(), scorpions.end());
    // Camel spider nests are left out, so nothing here demands that they breed.
    breeders.insert(breeders.end(), mounds.begin(), mounds.end());
    std::vector<int> first, highest;
    for (const game::EnemyBase* n : breeders) first.push_back(n->basePopulation);
    highest = first;
    // The peak is kept because a population can fall again: one that goes 4, 6, 3 ends below its
    // start but has a highest of 6 and counts as having bred.
    Sample(600, 10, [&] {
      for (std::size_t i = 0; i < breeders.size(); ++i)
        highest[i] = std::max(highest[i], breeders[i]->basePopulation);
    });
    for (std::size_t i = 0; i < breeders.size(); ++i)
      EXPECT_GT(highest[i], first[i]) << "nest " << i << " never bred";
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // prefix test.
    for (const auto& [level, line] : log.lines())
      if (line.rfind("Raid started: ", 0) == 0) out.started.push_back(line);
    // Entries in the base list that aren't nests fail the cast and are skipped.
    for (const auto& b : registry->basesList)
      if (auto* n = dynamic_cast<game::EnemyBase*>(b.component())) out.populations.push_back(n->basePopulation);
    // Empty entries and objects without an Enemy component are not counted.
    for (const auto& go : registry->enemiesList)
      if (auto* e = go ? go->GetComponent<game::Enemy>() : nullptr) ++out.kinds[static_cast<int>(e->enemyType)];
    return out;
  };
  const Outcome once = run(11);
  EXPECT_FALSE(once.started.empty()) << "no raid set out in ten minutes";
  const Outcome again = run(11);
  EXPECT_EQ(again.started, once.started);
  EXPECT_EQ(again.populations, once.populations);
  EXPECT_EQ(again.kinds, once.kinds);
}

TEST_F(SemidesertLevel, EachKindIsSavedUnderItsOwnNameAndComesBackIntoItsClass) {
  ASSERT_TRUE(Start(5));
  engine->RunFrames(5 * 30, 1.0f / 30);
  const auto scorpions = Nests<game::ScorpionBase>();
  const auto mounds = Nests<game::TermiteBase>();
  ASSERT_FALSE(scorpions.empty());
  ASSERT_FALSE(mounds.empty());
  // Spawned by hand so that the save surely holds both kinds, whatever the first five seconds
  // produced.
  scorpions.front()->enemySpawn.SpawnEnemy(EnemyType::ScorpionBlack);
  mounds.front()->enemySpawn.SpawnEnemy(EnemyType::TermiteWhite);
  // Spawning goes on until the mound reaches destruction level 1. The limit of 20 ends the loop if
  // the level never rises, and the assertion after it then reports that.
  game::TermiteBase* mound = mounds.front();
  while (mound->destruction.level == 0 && mound->basePopulation < 20) mound->SpawnEnemy();
  ASSERT_EQ(mound->destruction.level, 1);
  // Half health differs from a full mound's, so a nest rebuilt with default health would not pass
  // the comparison after loading.
  mound->health = mound->maxHealth / 2;
  // Copied into locals because the next Start replaces the level, after which the mound pointer
  // must not be used.
  const int moundHealth = mound->health, moundPopulation = mound->basePopulation;
  // Counted right before saving with no frame in between, so the tally is exactly what the save
  // sees.
  std::map<int, int> kinds;
  for (const auto& go : registry->enemiesList)
    if (auto* e = go ? go->GetComponent<game::Enemy>() : nullptr) ++kinds[static_cast<int>(e->enemyType)];
  save->SaveGame();
  ASSERT_EQ(save->ErrorsHandled(), 0);
  game::DB::DataSet stored;
  stored.Read(save->path);
  for (const char* key : {"ScorpionBase0", "TermiteBase0", "CamelSpiderBase0", "ScorpionBrown0", "ScorpionBlack0",
                          "ScorpionBoss0", "TermiteBrown0", "TermiteWhite0", "TermitesQueen0", "CamelSpider0",
                          "Scarab0", "ScorpionBlackFS0", "TermiteWhitePos"})
    EXPECT_TRUE(stored.CheckContains(key)) << key;

  eng::LogCapture log;
  // A different seed from the first start: matching counts and health then come from the slot and
  // not from generating the same level again.
  ASSERT_TRUE(Start(6));
  EXPECT_EQ(save->ErrorsHandled(), 0);
  for (const auto& [level, line] : log.lines()) EXPECT_NE(level, eng::LogLevel::Error) << line;
  engine->RunFrames(2, 1.0f / 30);
  std::map<int, int> back;
  for (const auto& go : registry->enemiesList)
    if (auto* e = go ? go->GetComponent<game::Enemy>() : nullptr) ++back[static_cast<int>(e->enemyType)];
  // Equal maps mean that no kind was lost, added or turned into another. They also ensure that the
  // class checks below have a black scorpion and a white termite to look at.
  EXPECT_EQ(back, kinds);
  for (game::Enemy* e : Of(EnemyType::ScorpionBlack)) EXPECT_NE(dynamic_cast<game::Scorpion*>(e), nullptr);
  for (game::Enemy* e : Of(EnemyType::TermiteWhite)) EXPECT_NE(dynamic_cast<game::Termite*>(e), nullptr);
  for (game::Enemy* e : Of(EnemyType::CamelSpider)) EXPECT_NE(dynamic_cast<game::CamelSpider*>(e), nullptr);
  for (game::Enemy* e : Of(EnemyType::Scarab)) EXPECT_NE(dynamic_cast<game::Scarab*>(e), nullptr);
  const auto restored = Nests<game::TermiteBase>();
  ASSERT_FALSE(restored.empty());
  // The first mound must come back first, since the values were taken from the front of the
  // earlier list.
  EXPECT_EQ(restored.front()->destruction.level, 1);
  EXPECT_EQ(restored.front()->health, moundHealth);
  EXPECT_EQ(restored.front()->basePopulation, moundPopulation);
  // The old vector's pointers belong to the replaced level; only its size is still used.
  EXPECT_EQ(Nests<game::ScorpionBase>().size(), scorpions.size());
  EXPECT_EQ(Nests<game::CamelSpiderBase>().size(), 1u);
}

}  // namespace
}  // namespace semidesertlevel
