// The Game scene's new level with the map generators, the raid schedule and
// the registry's share of the world save, with fixture templates standing
// for the species.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/services/Log.h"
#include "game/DataBank/DataSet.h"
#include "game/DataBank/PersistentData.h"
#include "game/EnemyGenerators/EnemyGeneratorManager.h"
#include "game/EnemyGenerators/GeneratorTables.h"
#include "game/FightSystem/EnemyFighting.h"
#include "game/Scenes/GameScene.h"
#include "game/Scenes/Save.h"
#include "game/Utils/Assets.h"
#include "standins/LevelStandIns.h"
#include "tests/game/DataBank/FileFixture.h"
#include "tests/game/EnemyGenerators/GeneratorFixture.h"
#include "tests/game/Support/WorldLevel.h"

namespace enemylevel {
namespace {

using game::BaseTypes;
using game::EnemyType;
using gentest::FixtureNest;
using gentest::FixtureRoamer;

// A creature of a nest kind with its fighter, saving one number.
eng::ObjectTemplate FighterOf(EnemyType kind) {
  // The kind is captured by value, so the template can be run long after this call has returned.
  // Creature and fighter are linked both ways: the fighter finds its creature through enemy, and
  // Add and the load checks reach the health through fightingScript. The health of 10 is only a
  // starting figure, which Add overwrites.
  return {"FixtureFighter", [kind](eng::GameObject& go) {
            auto* e = go.AddComponent<FixtureRoamer>();
            e->enemyType = kind;
            auto* f = go.AddComponent<game::EnemyFighting>();
            f->enemy = e;
            f->health = 10;
            e->fightingScript = f;
          }};
}

// Both prefab tables are indexed by the number of the enum value. The three ladybug kinds are
// built with FighterOf because Add writes the health through fightingScript, which must not be
// null.
void ForestTemplates(game::DataManager& r) {
  r.basesPrefabs[static_cast<std::size_t>(BaseTypes::BeeBase)] = gentest::NestOf(BaseTypes::BeeBase);
  r.basesPrefabs[static_cast<std::size_t>(BaseTypes::LadybugBase)] = gentest::NestOf(BaseTypes::LadybugBase);
  r.enemiesPrefabs[static_cast<std::size_t>(EnemyType::DarklingBeetle)] = gentest::RoamerOf(EnemyType::DarklingBeetle);
  for (EnemyType k : {EnemyType::Ladybug, EnemyType::LadybugThief, EnemyType::Ladybug2})
    r.enemiesPrefabs[static_cast<std::size_t>(k)] = FighterOf(k);
}

// A test may call Start more than once to continue the slot it saved. Pointers and references
// taken from the level before then belong to that earlier level, so the tests carry over only
// copied numbers, strings and container sizes.
class EnemyLevelTest : public ::testing::Test, public gametest::WorldLevel {
 protected:
  // A level of the Game scene whose registry gets the templates before the
  // level starts, as the species' set-up gives them.
  bool Start(const game::LevelChoice& choice, const std::function<void(game::DataManager&)>& templates = ForestTemplates,
             std::uint64_t seed = 7) {
    // The callback runs while the registry exists but the level has not started, so the first
    // nests and a slot's saved creatures already find their templates. An empty function leaves
    // the registry as it is.
    return WorldLevel::Start(choice, seed, [&](WorldLevel& level) {
      if (templates) templates(*level.registry);
    });
  }

  static game::LevelChoice Forest(game::DifficultyLevel d = game::DifficultyLevel::Normal) {
    return gametest::Choice(game::World::Forest, d);
  }

  // This declaration hides the base class's template of the same name, so the call has to be
  // qualified with WorldLevel.
  std::vector<FixtureNest*> NestsOf(BaseTypes kind) const { return WorldLevel::NestsOf<FixtureNest>(kind); }
  // Spawns a creature of a kind at a place.
  FixtureRoamer* Add(EnemyType kind, eng::Vector2 at, int value) {
    // The depth z repeats y, a rule the tests also check on placed and loaded objects. The kind
    // needs a template that sets fightingScript. One value marks both records: a value of 3 gives
    // the creature 3 and its fighter a health of 103, so a swapped or lost record shows.
    eng::GameObject* go = registry->SpawnByType(kind, eng::Vector3{at.x, at.y, at.y});
    auto* e = go->GetComponent<FixtureRoamer>();
    e->value = value;
    e->fightingScript->health = 100 + value;
    return e;
  }
  // Reads the file on disk and not the save's data set in memory, so it shows what a failed load
  // did to the slot itself.
  std::string SlotBytes() const {
    return game::DataBank::testing::ReadBytes(std::filesystem::path(save->path) / "Data.json");
  }

};

// The comparison is exact and ignores z: it holds only for a position taken unchanged from the
// table, not for one moved or recalculated on the way.
bool Contains(const std::vector<eng::Vector2>& points, eng::Vector3 p) {
  return std::any_of(points.begin(), points.end(), [p](eng::Vector2 q) { return q.x == p.x && q.y == p.y; });
}

// --- a new level ---------------------------------------------------------------------------------

TEST_F(EnemyLevelTest, ANewForestLevelPlacesOneNestPerPointGroupOfItsDifficultysTable) {
  const game::GeneratorTables& tables = game::GeneratorTables::Current();
  for (const auto d : {game::DifficultyLevel::Normal, game::DifficultyLevel::Hard}) {
    ASSERT_TRUE(Start(Forest(d)));
    const game::DifficultiesMap1Data& table = d == game::DifficultyLevel::Hard ? tables.forest.hard : tables.forest.normal;
    // The expected numbers come from the generator table itself, so a change to the table needs no
    // change here. The two size assertions must come before the loops, which use a nest's index to
    // pick its point group.
    const std::vector<FixtureNest*> bees = NestsOf(BaseTypes::BeeBase);
    const std::vector<FixtureNest*> ladybugs = NestsOf(BaseTypes::LadybugBase);
    ASSERT_EQ(bees.size(), table.beeSpawn.basePoints.size());
    ASSERT_EQ(ladybugs.size(), table.ladybugSpawn.basePoints.size());
    // Nest i has to stand on one of the points of group i, so this also checks that nests are
    // listed in the order of their groups.
    for (std::size_t i = 0; i < bees.size(); ++i)
      EXPECT_TRUE(Contains(table.beeSpawn.basePoints[i], bees[i]->transform()->position())) << "bee group " << i;
    for (std::size_t i = 0; i < ladybugs.size(); ++i)
      EXPECT_TRUE(Contains(table.ladybugSpawn.basePoints[i], ladybugs[i]->transform()->position()))
          << "ladybug group " << i;
    for (const auto* nests : {&bees, &ladybugs})
      for (const FixtureNest* n : *nests) {
        EXPECT_EQ(n->transform()->position().z, n->transform()->position().y);
        ASSERT_NE(n->transform()->parent(), nullptr);
        EXPECT_EQ(n->transform()->parent()->gameObject()->name(), "Bases");
        EXPECT_TRUE(n->populated);
      }
    const int groups = static_cast<int>(bees.size() + ladybugs.size());
    EXPECT_EQ(registry->enemyPanel->totalBaseCount, groups);
    const std::vector<FixtureRoamer*> beetles = Of<FixtureRoamer>(EnemyType::DarklingBeetle);
    // The table's x and y are the lowest and highest size of the first batch, both included. The
    // batch is drawn within them, so only the range can be checked here.
    EXPECT_GE(static_cast<int>(beetles.size()), table.darklingBeetleSpawn.enemySpawnCount.x);
    EXPECT_LE(static_cast<int>(beetles.size()), table.darklingBeetleSpawn.enemySpawnCount.y);
    for (const FixtureRoamer* b : beetles)
      EXPECT_EQ(b->pointsList.size(), table.darklingBeetleSpawn.enemyPoints.size());
    // Only the forest's generator runs, with the level's difficulty.
    EXPECT_TRUE(gens->enemyGeneratorMap1->enabled());
    EXPECT_FALSE(gens->enemyGeneratorMap2->enabled());
    EXPECT_FALSE(gens->enemyGeneratorMap6->enabled());
    EXPECT_EQ(gens->enemyGeneratorMap1->difficulty, d);
    EXPECT_NE(gens->RoamerSpawner(EnemyType::DarklingBeetle), nullptr);
    // The scheduler plays the forest's schedule at the level's difficulty.
    game::RaidManager* raids = save->raidManager.get();
    ASSERT_NE(raids, nullptr);
    EXPECT_EQ(raids->difficultyLevel, d);
    EXPECT_FALSE(raids->raidsStepsNarmal.empty());
    EXPECT_FALSE(raids->tutorial);
    EXPECT_TRUE(raids->enabled());
    // The new level's file holds the generator's record.
    ASSERT_TRUE(save->dataSet.CheckContainsData("EnemyGenerator"));
    // The pointer is followed only because the assertion above has found the record. The record's
    // count must then match the beetles that really stand in the level.
    const std::string record = *save->dataSet.LoadData("EnemyGenerator");
    game::DB::EnemyGeneratorMap1DB r;
    ASSERT_TRUE(eng::json::Read(record, r));
    EXPECT_EQ(r.enemyGenerator.difficulty, d);
    EXPECT_EQ(r.darklingBeetleSpawn.enemyCount, static_cast<int>(beetles.size()));
  }
}

TEST_F(EnemyLevelTest, TheTutorialLevelPlacesOnlyTheNestItsTutorialAsksFor) {
  game::LevelChoice c = Forest();
  c.tutorial = true;
  ASSERT_TRUE(Start(c));
  // 600 frames of a sixtieth of a second make ten seconds of game time, in which the tutorial
  // reaches its first request and a generator wrongly left running could place something.
  engine->RunFrames(60 * 10, 1.0f / 60);
  // The tutorial's first step asks for its ladybug nest, with the tutorial's
  // health; the map's own nests and roamers wait for the tutorial's end.
  ASSERT_EQ(registry->basesList.size(), 1u);
  // The registry hands out the nest by a more general type, so the cast is what reaches the
  // fixture's own log of calls. Comparing the whole list also proves that no other recorded set-up
  // call was made.
  auto* placed = dynamic_cast<FixtureNest*>(registry->basesList.front().component());
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->calls, std::vector<std::string>{"SetupTraining 40"});
  EXPECT_EQ(placed->baseType, BaseTypes::LadybugBase);
  EXPECT_TRUE(Of<FixtureRoamer>(EnemyType::DarklingBeetle).empty());
  EXPECT_TRUE(save->raidManager->tutorial);
  EXPECT_EQ(save->raidManager->RaidNamber, 1) << "after the tutorial the schedule goes on from its second step";
}

TEST_F(EnemyLevelTest, TheEndlessModeRunsNoGeneratorAndNoSchedule) {
  game::LevelChoice c = Forest();
  c.gameMode = game::EnumGameMode::EndlessMode;
  ASSERT_TRUE(Start(c));
  // Five seconds of play come first, so the empty lists cover what happens during the run and not
  // just the moment of the start.
  engine->RunFrames(60 * 5, 1.0f / 60);
  EXPECT_TRUE(registry->basesList.empty());
  EXPECT_TRUE(registry->enemiesList.empty());
  for (game::World w : {game::World::Forest, game::World::Tropics, game::World::Semidesert, game::World::Mountains,
                        game::World::Swamp, game::World::Tundra})
    EXPECT_FALSE(gens->ForWorld(w)->enabled());
  EXPECT_FALSE(save->raidManager->enabled());
  EXPECT_EQ(gens->RoamerSpawner(EnemyType::DarklingBeetle), nullptr);
}

// --- the registry's share of the world save ------------------------------------------------------

// "Ladybug" + 20 reads like an older save's "Ladybug2" + 0: neither stands
// for a Ladybug2 record left without its place, or past its places.
TEST_F(EnemyLevelTest, ManyLadybugsBesideFewOrNoLadybug2sAreContinued) {
  struct Case {
    int ladybugs, ladybug2s;
  };
  int slot = 0;
  // With 21 ladybugs the last key is "Ladybug20", the first that can be misread, and there are no
  // Ladybug2 places at all. With 32, "Ladybug20" to "Ladybug29" read as Ladybug2 numbers 0 to 9,
  // while only two places exist.
  for (const Case& c : {Case{21, 0}, Case{32, 2}}) {
    SCOPED_TRACE(std::to_string(c.ladybugs) + " ladybugs, " + std::to_string(c.ladybug2s) + " ladybug2s");
    game::LevelChoice choice = Forest();
    choice.slot = ++slot;  // a new level each time
    ASSERT_TRUE(Start(choice));
    for (int i = 0; i < c.ladybugs; ++i) Add(EnemyType::Ladybug, {static_cast<float>(i), -2.f - i}, i);
    for (int i = 0; i < c.ladybug2s; ++i) Add(EnemyType::Ladybug2, {5.f + i, 9}, 90 + i);
    save->SaveGame();
    ASSERT_EQ(save->ErrorsHandled(), 0);

    // The capture has to be in place before the second Start, since the load runs inside it and
    // its error lines would otherwise go uncounted.
    eng::LogCapture log;
    ASSERT_TRUE(Start(choice, ForestTemplates, 8));
    EXPECT_EQ(save->ErrorsHandled(), 0);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
    EXPECT_EQ(Of<FixtureRoamer>(EnemyType::Ladybug).size(), static_cast<std::size_t>(c.ladybugs));
    EXPECT_EQ(Of<FixtureRoamer>(EnemyType::Ladybug2).size(), static_cast<std::size_t>(c.ladybug2s));
  }
}

TEST_F(EnemyLevelTest, TwentyOneLadybugsAndALadybug2SaveUnderDistinctKeysAndAllComeBack) {
  ASSERT_TRUE(Start(Forest()));
  for (int i = 0; i < 21; ++i) Add(EnemyType::Ladybug, {static_cast<float>(i), -2.f - i}, i);
  Add(EnemyType::Ladybug2, {5, 9}, 99);
  const std::vector<FixtureNest*> ladybugNests = NestsOf(BaseTypes::LadybugBase);
  ASSERT_GE(ladybugNests.size(), 2u);
  // The marks do not overlap: ladybugs carry 0 to 20, the Ladybug2 carries 99 and the nests count
  // from 500. A record given to the wrong object is therefore seen by its value.
  for (std::size_t i = 0; i < ladybugNests.size(); ++i) ladybugNests[i]->value = 500 + static_cast<int>(i);
  save->SaveGame();
  ASSERT_EQ(save->ErrorsHandled(), 0);
  game::DB::DataSet stored;
  stored.Read(save->path);
  // "Ladybug20" is the 21st ladybug and "Ladybug2#0" the first Ladybug2, which without the hash
  // would be the same key. The fighters' keys need no hash, because FS already parts the kind from
  // the number: "LadybugFS20" against "Ladybug2FS0".
  for (const char* key : {"Ladybug0", "Ladybug20", "LadybugFS20", "Ladybug2#0", "Ladybug2FS0", "LadybugBase0",
                          "LadybugBase1", "BeeBase0"})
    EXPECT_TRUE(stored.CheckContains(key)) << key;
  EXPECT_FALSE(stored.CheckContains("Ladybug21"));
  EXPECT_EQ(save->dataSet.LoadPosition("LadybugPos")->size(), 21u);
  EXPECT_EQ(save->dataSet.LoadPosition("Ladybug2Pos")->size(), 1u);
  EXPECT_EQ(save->dataSet.LoadPosition("LadybugBasePos")->size(), ladybugNests.size());

  // The same slot again: the level loads it.
  eng::LogCapture log;
  ASSERT_TRUE(Start(Forest(), ForestTemplates, 8));
  EXPECT_EQ(save->ErrorsHandled(), 0);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
  const std::vector<FixtureRoamer*> ladybugs = Of<FixtureRoamer>(EnemyType::Ladybug);
  ASSERT_EQ(ladybugs.size(), 21u);
  // Index, value and x are all i, so this checks that the creatures come back in the order of
  // their numbers, each with its own record, fighter and place.
  for (int i = 0; i < 21; ++i) {
    const FixtureRoamer* e = ladybugs[static_cast<std::size_t>(i)];
    EXPECT_EQ(e->value, i);
    EXPECT_EQ(e->fightingScript->health, 100 + i) << "the fighter's record";
    EXPECT_EQ(e->transform()->position().x, static_cast<float>(i));
    EXPECT_EQ(e->transform()->position().z, e->transform()->position().y);
    EXPECT_TRUE(e->loadedBeforeStart);
  }
  const std::vector<FixtureRoamer*> second = Of<FixtureRoamer>(EnemyType::Ladybug2);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0]->value, 99);
  const std::vector<FixtureNest*> nests = NestsOf(BaseTypes::LadybugBase);
  ASSERT_EQ(nests.size(), ladybugNests.size());
  for (std::size_t i = 0; i < nests.size(); ++i) {
    EXPECT_EQ(nests[i]->value, 500 + static_cast<int>(i));
    EXPECT_TRUE(nests[i]->loadedBeforeStart);
  }
  // The size of the first batch is drawn at random, so the saved position list gives the expected
  // count. A second batch placed on loading would make the creatures outnumber their places.
  EXPECT_EQ(Of<FixtureRoamer>(EnemyType::DarklingBeetle).size(), save->dataSet.LoadPosition("DarklingBeetlePos")->size())
      << "a loaded level places no new batch";
}

TEST_F(EnemyLevelTest, AThiefSavesUnderItsOwnKindAndTheDeadAreLeftOutOfTheNumbering) {
  ASSERT_TRUE(Start(Forest()));
  std::vector<FixtureRoamer*> thieves;
  for (int i = 0; i < 4; ++i) thieves.push_back(Add(EnemyType::LadybugThief, {1.f + i, 1}, 10 + i));
  // The second of four thieves, the one with value 11, is dead when the level is saved. The other
  // three must take the numbers 0, 1 and 2 with no gap, since a record's number also picks its
  // place in the position list. The values after loading are then 10, 12 and 13.
  thieves[1]->death = true;
  save->SaveGame();
  ASSERT_EQ(save->ErrorsHandled(), 0);
  for (int n = 0; n < 3; ++n) {
    EXPECT_TRUE(save->dataSet.CheckContainsData("LadybugThief" + std::to_string(n)));
    EXPECT_TRUE(save->dataSet.CheckContainsData("LadybugThiefFS" + std::to_string(n)));
  }
  EXPECT_FALSE(save->dataSet.CheckContainsData("LadybugThief3"));
  EXPECT_EQ(save->dataSet.LoadPosition("LadybugThiefPos")->size(), 3u);
  ASSERT_TRUE(Start(Forest()));
  std::vector<int> values;
  for (const FixtureRoamer* e : Of<FixtureRoamer>(EnemyType::LadybugThief)) values.push_back(e->value);
  EXPECT_EQ(values, (std::vector<int>{10, 12, 13}));
}

TEST_F(EnemyLevelTest, AFileWrittenBeforeTheHashFormStillLoadsItsLadybug2) {
  ASSERT_TRUE(Start(Forest()));
  Add(EnemyType::Ladybug2, {5, 9}, 42);
  save->SaveGame();
  game::DB::DataSet stored;
  stored.Read(save->path);
  // Rebuilds the older form by moving the record from "Ladybug2#0" to "Ladybug20". It has to be
  // read before it is removed. The list "Ladybug2Pos" stays with its one place, and no ladybugs
  // were added that could claim the key, so it can only mean Ladybug2 number 0.
  const std::string record = stored.GetValue("Ladybug2#0");
  stored.Remove("Ladybug2#0");
  stored.AddValue("Ladybug20", record);
  stored.Write(save->path);
  ASSERT_TRUE(Start(Forest()));
  EXPECT_EQ(save->ErrorsHandled(), 0);
  const std::vector<FixtureRoamer*> second = Of<FixtureRoamer>(EnemyType::Ladybug2);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0]->value, 42);
}

TEST_F(EnemyLevelTest, AKindTheLevelHasNoTemplateForFailsTheLoadAndKeepsTheFile) {
  ASSERT_TRUE(Start(Forest()));
  // The tundra's kind: the forest's own species give no template for it.
  Add(EnemyType::Ladybug2, {3, 3}, 1);
  save->SaveGame();
  // Taken after the save and before the failing load, so the later comparison shows whether that
  // load, or anything it set off, wrote to the slot.
  const std::string before = SlotBytes();
  // The usual templates are filled in first and then only Ladybug2's is emptied, so the missing
  // kind is the one cause of the failure. Start must report it by returning false.
  EXPECT_FALSE(Start(Forest(), [](game::DataManager& r) {
    ForestTemplates(r);
    r.enemiesPrefabs[static_cast<std::size_t>(EnemyType::Ladybug2)] = {};
  }));
  EXPECT_GT(save->ErrorsHandled(), 0);
  EXPECT_EQ(SlotBytes(), before) << "the enemies stay in the file";
}

TEST_F(EnemyLevelTest, ALoadedSpawnerKeepsItsTimersAndStartsItsCurveAgain) {
  ASSERT_TRUE(Start(Forest(game::DifficultyLevel::Hard)));
  // 75 seconds of play take the spawner past its first full minute, so its minute counter stands
  // at 1. Without that, the 0 expected after loading would prove nothing.
  engine->RunFrames(60 * 75, 1.0f / 60);
  game::WithoutBaseEnemy& s = gens->enemyGeneratorMap1->difficulties[1].darklingBeetleSpawn;
  ASSERT_EQ(s.enemySpawnTimeCurveTimeInMinutes, 1);
  // Copied into locals because s refers into the first level, which the next Start replaces.
  const float timeLeft = s.timeLeft, unlockIn = s.openEnemyTimeLeft;
  const int count = s.enemyCount;
  save->SaveGame();
  ASSERT_TRUE(Start(Forest(game::DifficultyLevel::Hard)));
  game::WithoutBaseEnemy& back = gens->enemyGeneratorMap1->difficulties[1].darklingBeetleSpawn;
  EXPECT_EQ(gens->enemyGeneratorMap1->difficulty, game::DifficultyLevel::Hard);
  EXPECT_TRUE(back.loaded);
  // A step of zero length runs a frame without letting time pass. The restored timers cannot count
  // down in it, so they can be compared exactly.
  engine->Step(0);
  EXPECT_EQ(back.timeLeft, timeLeft);
  EXPECT_EQ(back.openEnemyTimeLeft, unlockIn);
  EXPECT_EQ(back.enemyCount, count);
  // The minute counter is back from 1 to 0 although the timers and the count were kept: the curve
  // is read from its beginning again after a load.
  EXPECT_EQ(back.enemySpawnTimeCurveTimeInMinutes, 0);
}

}  // namespace
}  // namespace enemylevel
