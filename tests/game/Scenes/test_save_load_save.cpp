// A continued level saves what it loaded: on each of the six worlds, a level
// played a while and saved, continued and saved again before any frame runs,
// writes the same records, key by key; and after its first frame a raid
// group on its way keeps its record.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "game/DataBank/DataSet.h"
#include "game/Enemies/EnemyBase.h"
#include "game/FightSystem/Enemy.h"
#include "tests/game/Support/WorldLevel.h"

namespace saveloadsave {
namespace {

using game::World;
using gametest::WorldLevel;

// A flycatcher's heads by name: which head comes first is the order the
// level shuffled them into, not their state.
std::string HeadsByName(const std::string& record) {
  eng::json::Json j;
  if (!eng::json::Parse(record, j) || !j.is_object() || !j.contains("headColliderInfo")) return record;
  eng::json::Json& heads = j["headColliderInfo"];
  std::sort(heads.begin(), heads.end(), [](const eng::json::Json& a, const eng::json::Json& b) {
    return a.value("name", std::string()) < b.value("name", std::string());
  });
  return eng::json::Dump(j, true);
}

game::DB::DataSet Slot(const game::Save& save) {
  game::DB::DataSet d;
  d.Read(save.path);
  return d;
}

class SaveLoadSave : public ::testing::TestWithParam<World> {};

TEST_P(SaveLoadSave, TheRecordsRightAfterALoadAreTheRecordsBeforeIt) {
  const World world = GetParam();
  WorldLevel level;
  ASSERT_TRUE(level.Start(world, game::DifficultyLevel::Normal, 5, [](WorldLevel&) { gametest::HideDungeonView(); }));
  // Long enough for nests to breed, hide their creatures and send a raid.
  level.Seconds(150);
  level.save->SaveGame();
  const game::DB::DataSet before = Slot(*level.save);
  ASSERT_TRUE(before.HasDictionary());

  ASSERT_TRUE(level.Start(world, game::DifficultyLevel::Normal, 77, [](WorldLevel&) { gametest::HideDungeonView(); }));
  ASSERT_EQ(level.save->ErrorsHandled(), 0);
  level.save->SaveGame();
  const game::DB::DataSet after = Slot(*level.save);
  for (const auto& [key, value] : before.Entries()) {
    const std::string* again = after.FindValue(key);
    if (!again) {
      ADD_FAILURE() << key << " is gone";
      continue;
    }
    EXPECT_EQ(HeadsByName(*again), HeadsByName(value)) << key;
  }
  for (const auto& [key, value] : after.Entries()) EXPECT_TRUE(before.CheckContains(key)) << key << " is new";

  // The nests' raid groups on their way are still theirs after a frame.
  std::vector<std::string> groups;
  for (const game::EnemyBase* nest : level.Nests())
    for (const game::RaidGroup& g : nest->raidGroups)
      if (!g.raidEnemyIndexList.empty()) groups.push_back("RaidGroup" + std::to_string(g.index));
  level.engine->Step(1.0f / 30);
  level.save->SaveGame();
  const game::DB::DataSet framed = Slot(*level.save);
  for (const std::string& key : groups) EXPECT_TRUE(framed.CheckContains(key)) << key << " after one frame";
}

INSTANTIATE_TEST_SUITE_P(EveryWorld, SaveLoadSave,
                         ::testing::Values(World::Forest, World::Tropics, World::Semidesert, World::Mountains,
                                           World::Swamp, World::Tundra),
                         [](const ::testing::TestParamInfo<World>& info) {
                           switch (info.param) {
                             case World::Forest: return std::string("Forest");
                             case World::Tropics: return std::string("Tropics");
                             case World::Semidesert: return std::string("Semidesert");
                             case World::Mountains: return std::string("Mountains");
                             case World::Swamp: return std::string("Swamp");
                             case World::Tundra: return std::string("Tundra");
                             default: return std::string("Other");
                           }
                         });

}  // namespace
}  // namespace saveloadsave
