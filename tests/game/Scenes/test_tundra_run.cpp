// The tundra's own species in the Game scene, headless, with a fixed seed: a
// new normal level places one nest per point group of its map's table and
// its first flies; ten minutes later its nests have bred and the schedule
// has sent a raid; the same seed ends alike. The snowdrifts hold their
// creatures until ants break them, and the world save keeps every kind
// under its own name and brings them all back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/services/Log.h"
#include "game/Common/EnemyKindNames.h"
#include "game/DataBank/DataSet.h"
#include "game/EnemyGenerators/EnemyGeneratorManager.h"
#include "game/EnemyGenerators/GeneratorTables.h"
#include "game/Scenes/GameScene.h"
#include "game/Scenes/Save.h"
#include "game/Species/TundraSpecies.h"
#include "game/Surface/SurfaceTuning.h"
#include "game/SurfaceObjects/SolidFood.h"
#include "game/SurfaceObjects/WorldFoodData.h"
#include "game/Utils/Assets.h"
#include "standins/LevelStandIns.h"
#include "tests/game/Support/ScopedDataFolder.h"
#include "tests/game/Support/WorldLevel.h"

namespace tundrarun {
namespace {

using game::BaseTypes;
using game::EnemyType;

// A tundra level at normal difficulty: new, or continued from the slot a
// run before saved.
class TundraLevel : public gametest::WorldLevel {
 public:
  // The derived part of an object is destroyed before its base, so without this the data folder
  // member would go first while the base's engine was still alive. Resetting the engine here makes
  // it shut down while its folder still exists.
  ~TundraLevel() { engine.reset(); }
  bool Start(std::uint64_t seed) { return WorldLevel::Start(game::World::Tundra, game::DifficultyLevel::Normal, seed); }

  // Lives as long as the level object, so two calls to Start on one level see the same folder. The
  // save test relies on this to load what it has just saved.
  gametest::ScopedDataFolder data;
};

// What one run leaves behind for the tests to compare. The defaults matter: a run whose level
// fails to start returns them untouched, and the zero in groups stops the test at its first
// assertion.
struct Outcome {
  int nests = 0, groups = 0, panelTotal = 0;
  std::map<BaseTypes, int> nestsOfKind, groupsOfKind;
  int nestsAtTheirPoints = 0;
  int flies = 0, fliesWithEntryPoints = 0;
  // Parallel lists: entry i in each belongs to the same nest, in the order the level listed them
  // one second into the run.
  std::vector<int> populationsAtStart, populationsAtEnd, mostBred;
  std::vector<std::string> started;
  int errors = 0;
  std::string firstError;
};

// The first error in log order, or an empty string when there was none. It only supplies the text
// of a failed expectation.
std::string FirstError(const eng::LogCapture& log) {
  for (const auto& [level, line] : log.lines())
    if (level == eng::LogLevel::Error) return line;
  return {};
}

// Compares exactly, without a tolerance, so a nest counts only if it stands on the table's very
// coordinates. The z coordinate is ignored.
bool AtAPointOf(const std::vector<eng::Vector2>& group, eng::Vector3 p) {
  return std::any_of(group.begin(), group.end(), [p](eng::Vector2 q) { return q.x == p.x && q.y == p.y; });
}

// Reads the placement before any time passes, then lets the level run while it tracks each nest's
// peak, and goes through the log last. Both runs of the seed test go through here, so whatever
// they compare was gathered in the same way.
Outcome RunTundra(std::uint64_t seed, float seconds) {
  Outcome out;
  // Opened before the level starts, so errors logged while it is being built count as well.
  eng::LogCapture log;
  TundraLevel level;
  if (!level.Start(seed)) return out;
  const game::DifficultiesMap6Data& table = game::GeneratorTables::Current().tundra.normal;
  // Even a kind without points gets an entry here, with the value 0. The nests found make entries
  // only for kinds that were met, so such a kind would make the two maps differ.
  for (const game::DefaultBaseData* kind : {&table.weevil, &table.goliathBeetle, &table.ladybug2, &table.ladybugSnow})
    out.groupsOfKind[kind->baseType] += static_cast<int>(kind->basePoints.size());
  for (const auto& [kind, n] : out.groupsOfKind) out.groups += n;
  std::map<BaseTypes, int> seen;
  for (game::EnemyBase* n : level.Nests()) {
    ++out.nests;
    ++out.nestsOfKind[n->baseType];
    // Any base type other than the first three is checked against the snow ladybug's table.
    const game::DefaultBaseData* kind = n->baseType == BaseTypes::WeevilBase          ? &table.weevil
                                        : n->baseType == BaseTypes::GoliathBeetleBase ? &table.goliathBeetle
                                        : n->baseType == BaseTypes::Ladybug2Base      ? &table.ladybug2
                                                                                      : &table.ladybugSnow;
    // The nests of a kind are matched to its groups by order: the second weevil nest met gets i =
    // 1 and must stand on a point of basePoints[1]. This needs the level to list the nests of one
    // kind in the order of their groups.
    const int i = seen[n->baseType]++;
    // A nest beyond the last group has no points to be checked against. It stays uncounted, which
    // leaves nestsAtTheirPoints below nests.
    if (i < static_cast<int>(kind->basePoints.size()) &&
        AtAPointOf(kind->basePoints[static_cast<std::size_t>(i)], n->transform()->position()))
      ++out.nestsAtTheirPoints;
  }
  out.panelTotal = level.registry->enemyPanel->totalBaseCount;
  for (const auto& go : level.registry->enemiesList)
    if (auto* fly = go ? go->GetComponent<game::Fly>() : nullptr) {
      ++out.flies;
      // The comparison adds 1 or 0, so the total equals flies only when every fly carries as many
      // points as the table lists.
      out.fliesWithEntryPoints += fly->pointsList.size() == table.fly.enemyPoints.size();
    }
  // Whatever a nest gains in this first second belongs to its starting population, not to what it
  // bred.
  level.Seconds(1);
  const std::vector<game::EnemyBase*> nests = level.Nests();
  for (game::EnemyBase* n : nests) out.populationsAtStart.push_back(n->basePopulation);
  out.mostBred = out.populationsAtStart;
  // The peak is kept because a final count alone would miss a nest that grew and then shrank
  // again. The nest pointers are held through the whole run, so the nests have to outlast it.
  level.Sample(seconds, 10, [&] {
    for (std::size_t i = 0; i < nests.size(); ++i)
      out.mostBred[i] = std::max(out.mostBred[i], nests[i]->basePopulation);
  });
  for (game::EnemyBase* n : nests) out.populationsAtEnd.push_back(n->basePopulation);
  for (const auto& [lvl, line] : log.lines()) {
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // prefix test.
    if (line.rfind("Raid started: ", 0) == 0) out.started.push_back(line);
    if (lvl == eng::LogLevel::Error) {
      if (out.errors == 0) out.firstError = line;
      ++out.errors;
    }
  }
  return out;
}

TEST(TundraRun, ANewLevelPlacesItsNestsAndFliesAndTenMinutesLaterTheyHaveBredAndRaidedAlikeForOneSeed) {
  const Outcome run = RunTundra(11, 600);
  ASSERT_GT(run.groups, 0);
  EXPECT_EQ(run.nests, run.groups) << "one nest per point group";
  EXPECT_EQ(run.nestsOfKind, run.groupsOfKind);
  EXPECT_EQ(run.nestsAtTheirPoints, run.nests) << "each at a point of its own group";
  EXPECT_EQ(run.panelTotal, run.groups);
  const game::WithoutBaseEnemyData& fly = game::GeneratorTables::Current().tundra.normal.fly;
  EXPECT_GE(run.flies, fly.enemySpawnCount.x) << "the first flies";
  EXPECT_LE(run.flies, fly.enemySpawnCount.y);
  EXPECT_EQ(run.fliesWithEntryPoints, run.flies);
  bool bred = false;
  // One nest above its starting figure is enough; the others may stay level.
  for (std::size_t i = 0; i < run.mostBred.size(); ++i) bred = bred || run.mostBred[i] > run.populationsAtStart[i];
  EXPECT_TRUE(bred) << "a nest grew past what it started with";
  ASSERT_FALSE(run.started.empty()) << "no raid set out";
  EXPECT_EQ(run.errors, 0) << run.firstError;

  // Comparing the peaks as well as the end figures also catches two runs that part midway and
  // happen to finish alike.
  const Outcome again = RunTundra(11, 600);
  EXPECT_EQ(again.populationsAtEnd, run.populationsAtEnd);
  EXPECT_EQ(again.mostBred, run.mostBred);
  EXPECT_EQ(again.started, run.started);
}

TEST(TundraRun, TheSnowdriftsHoldTheirCreaturesOffUntilAntsBreakThemAndThenTheyAreMet) {
  TundraLevel level;
  ASSERT_TRUE(level.Start(5));
  level.Seconds(1);
  std::vector<game::Snowdrift*> held;
  // Only the two drift types that hide creatures are kept.
  for (game::Snowdrift* s : eng::FindObjectsOfType<game::Snowdrift>())
    if (s->snowdriftType == game::SnowdriftType::EnemyWeak || s->snowdriftType == game::SnowdriftType::EnemyStrong)
      held.push_back(s);
  ASSERT_FALSE(held.empty()) << "the tundra hides creatures under some drifts";
  std::vector<game::EnemyWithoutBase*> creatures;
  for (game::Snowdrift* s : held) {
    ASSERT_NE(s->objectUnderSnow.get(), nullptr);
    EXPECT_FALSE(s->objectsIndexes.empty());
    // Collected in child order and compared as a list, so the drift's numbers must match in order
    // as well as in value.
    std::vector<int> under;
    for (eng::Transform* t : s->objectUnderSnow->transform()->children())
      if (auto* e = t->gameObject()->GetComponent<game::EnemyWithoutBase>()) {
        EXPECT_GT(e->index, 0) << "numbered, so a load finds it again";
        under.push_back(e->index);
        const EnemyType k = e->GetMappedEnemyType();
        EXPECT_TRUE(k == EnemyType::LadybugSnowdrift || k == EnemyType::GoliathBeetleSnowdrift);
        EXPECT_FALSE(e->enabled()) << "under the snow";
        EXPECT_EQ(e->spriteRenderer->sortingOrder, 6);
        for (const auto& c : e->collidersList) EXPECT_FALSE(c->enabled());
        creatures.push_back(e);
      }
    EXPECT_EQ(under, s->objectsIndexes) << "the drift keeps its creatures' numbers";
  }
  ASSERT_FALSE(creatures.empty());
  // One creature stands for all of them; any drift at all in twenty seconds fails the exact
  // comparison below.
  const eng::Vector3 before = creatures.front()->transform()->position();
  level.Seconds(20);
  EXPECT_EQ(creatures.front()->transform()->position(), before) << "it lies still";

  eng::LogCapture log;
  // Breaks the drifts directly instead of sending ants. The creatures collected above are used
  // again afterwards, so they must survive the loss of their drift.
  for (game::Snowdrift* s : held) s->Destroy();
  level.Seconds(2);
  for (game::EnemyWithoutBase* e : creatures) {
    EXPECT_TRUE(e->enabled());
    EXPECT_EQ(e->spriteRenderer->sortingOrder, 7);
    for (const auto& c : e->collidersList) EXPECT_TRUE(c->enabled());
  }
  // Out of the snow they stand their ground by the broken drift.
  level.Seconds(60);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0) << FirstError(log);
}

// Fills a level with every kind it checks, notes the counts, saves, and starts the same level
// object again so that it continues from its own slot.
TEST(TundraRun, TheWorldSaveKeepsEachKindUnderItsOwnNameAndBringsEveryCreatureAndNestBack) {
  TundraLevel level;
  ASSERT_TRUE(level.Start(7));
  level.Seconds(2);
  // The thieves the ladybug nests may breed, one of each.
  for (game::EnemyBase* n : level.Nests()) {
    // Spawned by hand so the check doesn't depend on what the nests happen to breed in a few
    // seconds.
    if (auto* a = dynamic_cast<game::Ladybug2Base*>(n)) a->enemySpawn.SpawnEnemy(EnemyType::Ladybug2Thief);
    if (auto* b = dynamic_cast<game::LadybugSnowBase*>(n)) b->enemySpawn.SpawnEnemy(EnemyType::LadybugThiefSnow);
  }
  level.Seconds(5);
  const std::map<EnemyType, int> population = level.Population();
  std::map<BaseTypes, int> nests;
  for (game::EnemyBase* n : level.Nests()) ++nests[n->baseType];
  for (EnemyType k : {EnemyType::Weevil, EnemyType::Ladybug2, EnemyType::Ladybug2Thief, EnemyType::LadybugSnow,
                      EnemyType::LadybugThiefSnow, EnemyType::GoliathBeetle, EnemyType::GoliathBeetleBoss,
                      EnemyType::Fly, EnemyType::LadybugSnowdrift})
    EXPECT_GT(population.count(k), 0u) << game::EnemyTypeName(k) << " lives in the level";
  level.save->SaveGame();
  ASSERT_EQ(level.save->ErrorsHandled(), 0);
  // The keys are not always the kind's plain name with a number: Ladybug2 has a # before its
  // index, and the snow ladybug's nest is stored as LadybugBaseSnow.
  for (const char* key : {"Ladybug2#0", "Ladybug2Thief0", "LadybugSnow0", "LadybugThiefSnow0", "Weevil0",
                          "GoliathBeetle0", "GoliathBeetleBoss0", "Fly0", "LadybugSnowdrift0", "WeevilBase0",
                          "Ladybug2Base0", "LadybugBaseSnow0", "GoliathBeetleBase0"})
    EXPECT_TRUE(level.save->dataSet.CheckContainsData(key)) << key;

  eng::LogCapture log;
  // The seed differs from the first start's 7, so equal counts point to the save and not to the
  // generator repeating itself.
  ASSERT_TRUE(level.Start(8));
  EXPECT_EQ(level.save->ErrorsHandled(), 0);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0) << FirstError(log);
  // Counted before any time passes, since breeding or a death would change the numbers.
  EXPECT_EQ(level.Population(), population) << "every creature came back, each into its kind";
  std::map<BaseTypes, int> nestsBack;
  for (game::EnemyBase* n : level.Nests()) ++nestsBack[n->baseType];
  EXPECT_EQ(nestsBack, nests);
  level.Seconds(1);
  for (game::EnemyBase* n : level.Nests())
    if (auto* g = dynamic_cast<game::GoliathBeetleBase*>(n)) {
      // Asserted because the next line reads through the boss.
      ASSERT_TRUE(g->baseBoss.boss) << "the nest found its boss";
      EXPECT_TRUE(g->baseBoss.boss->gameObject()->activeSelf()) << "still out";
    }
}

// The authored tables: every candidate point on the map, clear of the
// anthill and of every snowdrift, and the groups far enough apart that two
// nests never overlap whichever points they take.
TEST(TundraTables, EveryNestPointLiesOnTheMapClearOfTheAnthillTheSnowdriftsAndTheOtherGroups) {
  const game::SurfaceTuning& tuning = game::SurfaceTuning::Current();
  const game::WorldFoodData food = game::WorldFoodData::Read(game::WorldFoodData::PathOf(game::World::Tundra),
                                                             tuning.foods.size(), tuning.bushes.size(),
                                                             tuning.drops.size());
  std::vector<eng::Vector2> drifts;
  for (const auto& g : food.bigFoodGenerators)
    for (const auto& list : g.snowdriftLists) drifts.insert(drifts.end(), list.solidFoodPoints.begin(), list.solidFoodPoints.end());
  // With no drifts the clearance check below would loop over nothing and pass unnoticed.
  ASSERT_FALSE(drifts.empty());
  const game::GeneratorTables& tables = game::GeneratorTables::Current();
  for (const game::DifficultiesMap6Data* t : {&tables.tundra.normal, &tables.tundra.hard}) {
    std::vector<std::vector<eng::Vector2>> groups;
    for (const game::DefaultBaseData* kind : {&t->weevil, &t->goliathBeetle, &t->ladybug2, &t->ladybugSnow}) {
      EXPECT_FALSE(kind->basePoints.empty()) << "every nest kind has a place";
      groups.insert(groups.end(), kind->basePoints.begin(), kind->basePoints.end());
    }
    auto dist = [](eng::Vector2 a, eng::Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); };
    // Each pair of groups is measured once. Points within one group are not compared, as a group
    // gives a place to a single nest.
    for (std::size_t i = 0; i < groups.size(); ++i)
      for (eng::Vector2 p : groups[i]) {
        SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
        // The larger coordinate decides, so the limit is a square: (27, -20) passes and (28, 0)
        // does not.
        EXPECT_LE(std::max(std::fabs(p.x), std::fabs(p.y)), 27.f) << "on the map";
        // A straight-line distance: (8, 8) lies about 11.3 away and passes, while (6, 9) at about
        // 10.8 fails.
        EXPECT_GE(dist(p, {0, 0}), 11.f) << "clear of the anthill";
        for (eng::Vector2 d : drifts) EXPECT_GE(dist(p, d), 3.f) << "clear of a snowdrift";
        for (std::size_t j = i + 1; j < groups.size(); ++j)
          for (eng::Vector2 q : groups[j]) EXPECT_GE(dist(p, q), 6.f) << "apart from group " << j;
      }
    EXPECT_FALSE(t->fly.enemyPoints.empty());
    EXPECT_GT(t->fly.maxEnemyCount, 0);
  }
  // Adds up groups, not candidate points, since each group yields one nest. A single kind may have
  // fewer on the hard map as long as the total is higher.
  EXPECT_GT(tables.tundra.hard.weevil.basePoints.size() + tables.tundra.hard.ladybug2.basePoints.size() +
                tables.tundra.hard.ladybugSnow.basePoints.size() + tables.tundra.hard.goliathBeetle.basePoints.size(),
            tables.tundra.normal.weevil.basePoints.size() + tables.tundra.normal.ladybug2.basePoints.size() +
                tables.tundra.normal.ladybugSnow.basePoints.size() + tables.tundra.normal.goliathBeetle.basePoints.size())
      << "the hard map holds more nests";
}

}  // namespace
}  // namespace tundrarun
