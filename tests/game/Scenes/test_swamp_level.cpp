// The swamp in the Game scene, with its own species from their templates:
// a new level places one nest per point group of its generator's table and
// its first mosquitoes, every nest's raid road keeps clear of the level's
// flycatchers, the level's records come back from the world save, and ten
// minutes on its nests have bred and raided on the swamp's schedule, the
// same for the same seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/services/Log.h"
#include "game/Common/EnemyKindNames.h"
#include "game/DataBank/DataSet.h"
#include "game/Dungeon/DungeonView.h"
#include "game/EnemyGenerators/EnemyGeneratorManager.h"
#include "game/EnemyGenerators/GeneratorTables.h"
#include "game/Scenes/GameScene.h"
#include "game/Scenes/Save.h"
#include "game/Species/SwampSpecies.h"
#include "game/Utils/Assets.h"
#include "standins/LevelStandIns.h"
#include "tests/game/Support/ScopedDataFolder.h"
#include "tests/game/Support/WorldLevel.h"

namespace swamplevel {
namespace {

using game::BaseTypes;
using game::EnemyType;

// Runs the swamp level with its own nests and creatures and compares them with the generator
// tables, with their saved records and with a second run of the same seed. SwampLevel starts the
// level in a data folder of its own, so a new object begins without a save, while a second Start
// on the same object finds the slot that the first one wrote. Helpers strip the one value that may
// differ between records and look up points in a group. TenMinutes gathers a long run into an
// Outcome that can be compared field by field.
class SwampLevel : public gametest::WorldLevel {
 public:
  // This body runs before the members are destroyed, so the engine goes while the data folder
  // still exists. Left to the base class, the engine would outlive the folder.
  ~SwampLevel() { engine.reset(); }
  bool Start(game::DifficultyLevel d, std::uint64_t seed) {
    return WorldLevel::Start(game::World::Swamp, d, seed, [](WorldLevel&) { gametest::HideDungeonView(); });
  }

  gametest::ScopedDataFolder data;
};

// A record's text without its update countdown: a creature's first run
// starts that countdown afresh, restored or not.
std::string WithoutUpdateCountdown(const std::string& text) {
  eng::json::Json j;
  EXPECT_TRUE(eng::json::Parse(text, j)) << text;
  // The lambda calls itself through its own name, which is why it is a std::function captured by
  // reference. Each object loses its key before its members are walked, so nothing is erased from
  // a container during its loop. Arrays and plain values are left as they are.
  std::function<void(eng::json::Json&)> drop = [&](eng::json::Json& v) {
    if (!v.is_object()) return;
    v.erase("updateTimeLeft");
    for (auto& [key, member] : v.items()) drop(member);
  };
  drop(j);
  return eng::json::Dump(j);
}

bool Contains(const std::vector<eng::Vector2>& points, eng::Vector3 p) {
  // Exact equality is meant here: a nest has to stand on a table point unchanged. The z coordinate
  // is not compared.
  return std::any_of(points.begin(), points.end(), [p](eng::Vector2 q) { return q.x == p.x && q.y == p.y; });
}

TEST(SwampLevelTest, ANewLevelPlacesOneNestPerGroupWhoseRoadsKeepClearOfTheFlycatchers) {
  const game::GeneratorTables& tables = game::GeneratorTables::Current();
  for (const auto d : {game::DifficultyLevel::Normal, game::DifficultyLevel::Hard}) {
    // Made anew for each difficulty, so Hard does not find the slot folder of Normal.
    SwampLevel level;
    eng::LogCapture log;
    ASSERT_TRUE(level.Start(d, 7));
    level.Seconds(1);
    const game::DifficultiesMap5Data& table = d == game::DifficultyLevel::Hard ? tables.swamp.hard : tables.swamp.normal;
    const std::vector<std::pair<BaseTypes, const game::DefaultBaseData*>> kinds = {
        {BaseTypes::MooseFlySkull, &table.mooseFly},
        {BaseTypes::CockroachNest, &table.cockroach},
        {BaseTypes::BrownSpidersStump, &table.brownSpider}};
    ASSERT_NE(level.hub->services.flycatchers.get(), nullptr) << "the swamp's flycatchers are bound";
    const auto [flycatchers, distance] = level.hub->services.flycatchers->GetSolidFoodAvoidParametrs();
    ASSERT_FALSE(flycatchers.empty());
    EXPECT_GT(distance, 0);
    int groups = 0;
    for (const auto& [kind, entry] : kinds) {
      const std::vector<game::EnemyBase*> nests = level.NestsOf(kind);
      // basePoints holds one list of candidate points per group, so its size is the number of
      // nests expected, not the number of points.
      ASSERT_EQ(nests.size(), entry->basePoints.size()) << static_cast<int>(kind);
      ASSERT_FALSE(nests.empty());
      groups += static_cast<int>(nests.size());
      for (std::size_t i = 0; i < nests.size(); ++i) {
        // The index ties the two lists together: nest i has to stand on a point of group i, so the
        // order in which NestsOf gives the nests matters.
        EXPECT_TRUE(Contains(entry->basePoints[i], nests[i]->transform()->position()))
            << static_cast<int>(kind) << " group " << i;
        const std::vector<eng::Vector2>& road = nests[i]->raidPointsList;
        ASSERT_GE(road.size(), 2u);
        EXPECT_EQ(road.back(), (eng::Vector2{0, 0}));
        // The loop leaves out the last point, the origin, where each road ends whatever grows near
        // it. A road of five points has its first four measured.
        for (std::size_t p = 0; p + 1 < road.size(); ++p)
          for (const eng::Vector2& f : flycatchers)
            EXPECT_GE(std::hypot(road[p].x - f.x, road[p].y - f.y), distance)
                << static_cast<int>(kind) << " group " << i << " point " << p;
      }
    }
    // The panel's total covers the three nest kinds together, so it is compared with the sum over
    // all groups.
    EXPECT_EQ(level.registry->enemyPanel->totalBaseCount, groups);
    const std::vector<game::Enemy*> mosquitoes = level.Of(EnemyType::Mosquito);
    // x and y are the lowest and highest spawn count, both allowed.
    EXPECT_GE(static_cast<int>(mosquitoes.size()), table.mosquito.enemySpawnCount.x);
    EXPECT_LE(static_cast<int>(mosquitoes.size()), table.mosquito.enemySpawnCount.y);
    for (const game::Enemy* m : mosquitoes) {
      EXPECT_NE(dynamic_cast<const game::Mosquito*>(m), nullptr);
      EXPECT_EQ(static_cast<const game::Mosquito*>(m)->pointsList.size(), table.mosquito.enemyPoints.size());
    }
    // Every cockroach nest has its boss waiting inside.
    for (game::EnemyBase* n : level.NestsOf(BaseTypes::CockroachNest))
      EXPECT_TRUE(n->GetBossAliveStatus());
    for (const auto& [lvl, line] : log.lines())
      if (lvl == eng::LogLevel::Error) {
        // Error lines that mention difficultyFactor are accepted; any other error fails the test.
        EXPECT_NE(line.find("difficultyFactor"), std::string::npos) << line;
      }
  }
}

// Every record of a swamp kind in the store, and the same record saved by
// the level that loaded it.
TEST(SwampLevelTest, EverySwampRecordComesBackFromTheWorldSaveUnderItsOwnKind) {
  SwampLevel level;
  ASSERT_TRUE(level.Start(game::DifficultyLevel::Normal, 7));
  level.Seconds(20);
  // The second kinds are bred by chance; breed one of each outright.
  auto* skull = dynamic_cast<game::MooseFlyBase*>(level.NestsOf(BaseTypes::MooseFlySkull).front());
  auto* roaches = dynamic_cast<game::CockroachBase*>(level.NestsOf(BaseTypes::CockroachNest).front());
  ASSERT_TRUE(skull && roaches);
  skull->enemySpawn.SpawnEnemy(EnemyType::MooseFlyScout);
  roaches->enemySpawn.SpawnEnemy(EnemyType::CockroachThief);
  level.Seconds(2);
  level.save->SaveGame();
  ASSERT_EQ(level.save->ErrorsHandled(), 0);
  const std::vector<std::string> keys = {"MooseFlySkull0", "CockroachNest0", "BrownSpidersStump0", "MooseFlyScout0",
                                         "CockroachThief0", "CockroachBoss0", "BrownSpider0", "Mosquito0"};
  std::map<std::string, std::string> stored;
  // The texts are copied out here, so the comparison below does not depend on the save object
  // after the second start.
  for (const std::string& key : keys) {
    ASSERT_TRUE(level.save->dataSet.CheckContainsData(key)) << key;
    stored[key] = *level.save->dataSet.LoadData(key);
  }
  // A copy, so nothing after the second start has to read through skull, which belongs to the
  // first level.
  const std::vector<eng::Vector2> road = skull->raidPointsList;
  const int thiefIndex = level.Of(EnemyType::CockroachThief).front()->index;

  // The same slot again: the level loads it.
  eng::LogCapture log;
  // The seed differs from the 7 of the first start, so records that match come from the slot and
  // not from the same draws made twice.
  ASSERT_TRUE(level.Start(game::DifficultyLevel::Normal, 8));
  EXPECT_EQ(level.save->ErrorsHandled(), 0);
  const std::vector<game::Enemy*> thieves = level.Of(EnemyType::CockroachThief);
  ASSERT_EQ(thieves.size(), 1u);
  EXPECT_NE(dynamic_cast<game::Cockroach*>(thieves.front()), nullptr);
  EXPECT_EQ(thieves.front()->index, thiefIndex);
  const std::vector<game::Enemy*> scouts = level.Of(EnemyType::MooseFlyScout);
  ASSERT_FALSE(scouts.empty());
  EXPECT_NE(dynamic_cast<game::MooseFly*>(scouts.front()), nullptr);
  // Its first run links what the records name (hidden creatures, a boss
  // inside); a step of no time lets it, so nothing else moves on.
  level.engine->Step(0);
  // Finds the object behind a key by building each kind's name plus "0". "CockroachNest0" is met
  // among the nests, "Mosquito0" only in the second loop. An unknown key, or a creature kind with
  // none alive, gives null, which the caller's ASSERT reports under that key.
  auto firstOf = [&](const std::string& key) -> game::ISaveble* {
    for (BaseTypes k : {BaseTypes::MooseFlySkull, BaseTypes::CockroachNest, BaseTypes::BrownSpidersStump})
      if (key == std::string(game::BaseTypesName(k)) + "0") return dynamic_cast<game::ISaveble*>(level.NestsOf(k).front());
    for (EnemyType k : {EnemyType::MooseFlyScout, EnemyType::CockroachThief, EnemyType::CockroachBoss,
                        EnemyType::BrownSpider, EnemyType::Mosquito})
      if (key == std::string(game::EnemyTypeName(k)) + "0" && !level.Of(k).empty())
        return dynamic_cast<game::ISaveble*>(level.Of(k).front());
    return nullptr;
  };
  for (const std::string& key : keys) {
    game::ISaveble* back = firstOf(key);
    ASSERT_NE(back, nullptr) << key;
    // The loaded object is saved again and the two texts compared, so a field lost on the way in
    // or out shows up as a difference.
    EXPECT_EQ(WithoutUpdateCountdown(back->Save()), WithoutUpdateCountdown(stored[key])) << key;
  }
  level.Seconds(1);
  EXPECT_EQ(level.NestsOf(BaseTypes::MooseFlySkull).front()->raidPointsList, road) << "not planned again";
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

// startPopulations, populations and bred share one index: entry i of each belongs to the same
// nest, in the order of the registry's list.
struct Outcome {
  std::vector<std::string> started;
  std::vector<int> startPopulations, populations, bred;
  std::map<BaseTypes, int> nests;
  int mosquitoes = 0;
  int panelTotal = 0;
};

Outcome TenMinutes(std::uint64_t seed) {
  Outcome out;
  SwampLevel level;
  // In place before the level starts, so raid lines are caught from the first frame on.
  eng::LogCapture log;
  EXPECT_TRUE(level.Start(game::DifficultyLevel::Normal, seed));
  level.Seconds(1);
  std::vector<game::EnemyBase*> nests;
  for (const auto& b : level.registry->basesList)
    if (auto* n = dynamic_cast<game::EnemyBase*>(b.component())) {
      nests.push_back(n);
      ++out.nests[n->baseType];
      out.startPopulations.push_back(n->basePopulation);
    }
  out.mosquitoes = static_cast<int>(level.Of(EnemyType::Mosquito).size());
  out.panelTotal = level.registry->enemyPanel->totalBaseCount;
  // Holds each nest's population as of the previous second, beginning with the starting one.
  std::vector<int> last = out.startPopulations;
  out.bred.assign(nests.size(), 0);
  for (int s = 0; s < 600; ++s) {
    level.Seconds(1);
    for (std::size_t i = 0; i < nests.size(); ++i) {
      // Counts seconds in which the population rose, not creatures: from 4 to 6 within a second
      // adds one. Since last also follows a fall, going 6, 5, 6 adds one again.
      if (nests[i]->basePopulation > last[i]) ++out.bred[i];
      last[i] = nests[i]->basePopulation;
    }
  }
  for (game::EnemyBase* n : nests) out.populations.push_back(n->basePopulation);
  for (const auto& [lvl, line] : log.lines())
    if (line.rfind("Raid started: ", 0) == 0) out.started.push_back(line);
  return out;
}

TEST(SwampLevelTest, TenMinutesOnTheSwampsNestsBreedAndRaidTheSameForTheSameSeed) {
  const Outcome run = TenMinutes(11);
  const game::DifficultiesMap5Data& table = game::GeneratorTables::Current().swamp.normal;
  EXPECT_EQ(run.nests.at(BaseTypes::MooseFlySkull), static_cast<int>(table.mooseFly.basePoints.size()));
  EXPECT_EQ(run.nests.at(BaseTypes::CockroachNest), static_cast<int>(table.cockroach.basePoints.size()));
  EXPECT_EQ(run.nests.at(BaseTypes::BrownSpidersStump), static_cast<int>(table.brownSpider.basePoints.size()));
  // startPopulations has one entry per nest, so its size is the number of nests found in the
  // registry.
  EXPECT_EQ(run.panelTotal, static_cast<int>(run.startPopulations.size()));
  EXPECT_GE(run.mosquitoes, table.mosquito.enemySpawnCount.x);
  int breeding = 0;
  for (int b : run.bred) breeding += b > 0 ? 1 : 0;
  EXPECT_GE(breeding, run.nests.at(BaseTypes::MooseFlySkull) + run.nests.at(BaseTypes::CockroachNest))
      << "every moose fly and cockroach nest bred";
  ASSERT_FALSE(run.started.empty()) << "no raid set out";
  // A second level with its own folder and the same seed. The lists are compared element by
  // element, so raids must also set out in the same order.
  const Outcome again = TenMinutes(11);
  EXPECT_EQ(again.started, run.started);
  EXPECT_EQ(again.startPopulations, run.startPopulations);
  EXPECT_EQ(again.populations, run.populations);
  EXPECT_EQ(again.bred, run.bred);
}

}  // namespace
}  // namespace swamplevel
