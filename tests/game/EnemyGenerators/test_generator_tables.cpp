// The authored tables of the map generators: the forest's two tables as the
// game ships them, and the loader's refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/json/Json.h"
#include "engine/services/Log.h"
#include "game/EnemyGenerators/GeneratorTables.h"
#include "tests/game/Support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace gentest {
namespace {

// Goes through the real loader and the real file, so a bad edit to the shipped tables fails here
// as well as a loader change. Normal and hard must pass the same checks.
TEST(GeneratorTables, TheShippedForestTablesPlaceNestsOnRingsRoundTheAnthillAndABeetleSpawner) {
  gametest::Errors errors;
  game::GeneratorTables t;
  ASSERT_TRUE(game::GeneratorTables::ReadFile(game::GeneratorTables::DefaultPath(), t));
  EXPECT_TRUE(errors.lines.empty());
  for (const game::DifficultiesMap1Data* table : {&t.forest.normal, &t.forest.hard}) {
    EXPECT_EQ(table->beeSpawn.baseType, game::BaseTypes::BeeBase);
    EXPECT_EQ(table->ladybugSpawn.baseType, game::BaseTypes::LadybugBase);
    EXPECT_FALSE(table->beeSpawn.basePoints.empty());
    EXPECT_FALSE(table->ladybugSpawn.basePoints.empty());
    // The three numbered placers are only held to the ring check; an empty one simply adds no
    // points to it.
    for (const auto* placer : {&table->beeSpawn, &table->ladybugSpawn, &table->beeSpawn1, &table->ladybugSpawn1,
                               &table->ladybugSpawn2})
      for (const auto& group : placer->basePoints)
        for (const eng::Vector2 p : group) {
          // Distance is measured from the origin, with both limits included: a nest at (9, 9) lies
          // 12.73 away and passes, one at (8, 8) lies 11.31 away and fails.
          const float r = std::hypot(p.x, p.y);
          EXPECT_GE(r, 11.9f);
          EXPECT_LE(r, 24.1f);
        }
    EXPECT_EQ(table->ladybugSpawn1.basePoints.size(), 1u) << "the tutorial's one nest";
    const game::WithoutBaseEnemyData& beetles = table->darklingBeetleSpawn;
    EXPECT_EQ(beetles.enemyType, game::EnemyType::DarklingBeetle);
    // The cap must leave room for the largest single spawn, which is y, the upper end of the count
    // range.
    EXPECT_GE(beetles.maxEnemyCount, beetles.enemySpawnCount.y);
    EXPECT_FALSE(beetles.enemyPoints.empty());
  }
  // Hard has more nests to ruin.
  EXPECT_GT(t.forest.hard.beeSpawn.basePoints.size() + t.forest.hard.ladybugSpawn.basePoints.size(),
            t.forest.normal.beeSpawn.basePoints.size() + t.forest.normal.ladybugSpawn.basePoints.size());
}

// Gives each test its own file, named after the running test, so two tests in one process never
// share a path.
class TableFile : public ::testing::Test {
 protected:
  std::filesystem::path path = testsupport::ProcessTempFolder().path() /
                               (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".json");
  // Removing a file that was never written just returns false, so a test need not call Write.
  ~TableFile() override { std::filesystem::remove(path); }
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the loader opens it. Opening truncates, so every call replaces the previous content.
  void Write(const eng::json::Json& j) { std::ofstream(path) << j.dump(); }
};

// Breaks one entry of the shipped file at a time, so the single error line can be traced to that
// entry.
TEST_F(TableFile, ABadEntryIsNamedAndTheTablesInUseStay) {
  std::string text;
  {
    std::ifstream in(game::GeneratorTables::DefaultPath());
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  const eng::json::Json good = eng::json::Json::parse(text);
  struct Case {
    const char* pointer;  // what the entry becomes
    eng::json::Json value;
    const char* named;
  };
  // Pointers use slashes and the expected names use dots, with list positions in brackets:
  // basePoints/1 is reported as basePoints[1]. The range (3, 2) is refused for its order, while
  // (-1, 0) is in order and still refused.
  const Case cases[] = {
      {"/forest/normal/darklingBeetleSpawn/enemySpawnCount", {{"x", 3}, {"y", 2}},
       "forest.normal.darklingBeetleSpawn.enemySpawnCount"},
      {"/forest/hard/darklingBeetleSpawn/maxEnemyCount", -1, "forest.hard.darklingBeetleSpawn.maxEnemyCount"},
      {"/forest/normal/darklingBeetleSpawn/enemyType", 50, "forest.normal.darklingBeetleSpawn.enemyType"},
      {"/forest/normal/darklingBeetleSpawn/enemyPoints", eng::json::Json::array(),
       "forest.normal.darklingBeetleSpawn.enemyPoints"},
      {"/forest/normal/darklingBeetleSpawn/openEnemyTime", {{"x", 300}, {"y", 180}},
       "forest.normal.darklingBeetleSpawn.openEnemyTime"},
      {"/forest/normal/beeSpawn/baseType", 20, "forest.normal.beeSpawn.baseType"},
      {"/forest/normal/beeSpawn/baseType", 0, "forest.normal.beeSpawn.baseType"},
      {"/forest/hard/ladybugSpawn/basePoints/1", eng::json::Json::array(), "forest.hard.ladybugSpawn.basePoints[1]"},
      {"/tundra/normal/fly/enemySpawnTime", -5, "tundra.normal.fly.enemySpawnTime"},
      {"/swamp/hard/mosquito/enemySpawnCount", {{"x", -1}, {"y", 0}}, "swamp.hard.mosquito.enemySpawnCount"},
  };
  // Loaded once and handed to every refused read, so an entry applied before the refusal would
  // show up in the comparison with the earlier text.
  game::GeneratorTables inUse;
  ASSERT_TRUE(game::GeneratorTables::ReadFile(game::GeneratorTables::DefaultPath(), inUse));
  const std::string before = eng::json::Write(inUse);
  for (const Case& c : cases) {
    // Starts again from the good copy; otherwise the faults would pile up and the later cases
    // would report more than one.
    eng::json::Json bad = good;
    bad[eng::json::Json::json_pointer(c.pointer)] = c.value;
    Write(bad);
    // A new collector for each case keeps the count of one free of earlier lines.
    gametest::Errors errors;
    EXPECT_FALSE(game::GeneratorTables::ReadFile(path.string(), inUse)) << c.pointer;
    // Has to be an ASSERT because lines[0] is read next. A failure here ends the whole test, not
    // just this case.
    ASSERT_EQ(errors.lines.size(), 1u) << c.pointer;
    EXPECT_NE(errors.lines[0].find(c.named), std::string::npos) << errors.lines[0];
    EXPECT_NE(errors.lines[0].find(path.string()), std::string::npos) << "the line names the file";
    EXPECT_EQ(eng::json::Write(inUse), before) << "the tables in use stay";
  }
}

// An empty object is a valid file. The tables start out default-built, so this pins what a
// left-out map gives a new object, not whether filled tables get cleared.
TEST_F(TableFile, AMapTheFileLeavesOutHasEmptyTables) {
  Write(eng::json::Json::object());
  game::GeneratorTables t;
  ASSERT_TRUE(game::GeneratorTables::ReadFile(path.string(), t));
  EXPECT_TRUE(t.tropics.normal.crabSpawn.basePoints.empty());
  EXPECT_EQ(t.tropics.normal.snailSpawn.maxEnemyCount, 0);
}

}  // namespace
}  // namespace gentest
