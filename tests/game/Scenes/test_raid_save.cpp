// The world save's underground spiders and raid groups in the Game scene:
// their keys, and a load that brings the spiders back and lets a restored
// nest read its group and find the group's raiders again.
#include "tests/game/Scenes/SaveFixture.h"

#include "engine/json/Json.h"
#include "game/Enemies/EnemyRegistry.h"
#include "game/Enemies/UndergroundEnemy.h"
#include "game/FightSystem/EnemyFighting.h"
#include "tests/game/Enemies/NestFixture.h"
#include "tests/game/Enemies/RaiderFixture.h"

namespace savetest {
namespace {

using game::EnemyType;
using game::World;

// The hub holds the registry behind an interface. The cast gives null for any other
// implementation, so the first test asserts the result.
game::DataManager* RegistryOf(game::ManagerReqest* hub) {
  return dynamic_cast<game::DataManager*>(hub->services.enemyRegistry.get());
}

// Keeps the order of the registry's list, which the tests rely on when they take the first spider
// found as the first one saved. Empty references and other enemies are skipped.
std::vector<game::UmbrikSpider*> Spiders(const game::DataManager& dm) {
  std::vector<game::UmbrikSpider*> found;
  for (const auto& e : dm.enemiesList)
    if (auto* s = e ? e->GetComponent<game::UmbrikSpider>() : nullptr) found.push_back(s);
  return found;
}

// Instantiates the template directly instead of going through SpawnByType. The spider reaches the
// registry's list by itself once frames have run, so callers must step before they look for it.
game::UmbrikSpider* LetLoose(game::DataManager& dm, game::CellIndex at) {
  const eng::ObjectTemplate& t = dm.enemiesPrefabs[static_cast<std::size_t>(EnemyType::UmbrikSpider)];
  return eng::Instantiate(t, game::IndexToPosition(at))->GetComponent<game::UmbrikSpider>();
}

TEST_F(SaveTest, SpidersAndRaidGroupsAreSavedUnderTheirKeysAndTheLoadBringsThemBack) {
  ASSERT_TRUE(Start(Choice(World::Forest)));
  game::DataManager* registry = RegistryOf(hub);
  ASSERT_NE(registry, nullptr);
  const std::vector<game::CellIndex> open = OpenCells(3);
  ASSERT_EQ(open.size(), 3u);
  game::UmbrikSpider* alive = LetLoose(*registry, open[0]);
  game::UmbrikSpider* dead = LetLoose(*registry, open[1]);
  game::UmbrikSpider* second = LetLoose(*registry, open[2]);
  engine->RunFrames(2, 1 / 60.f);
  ASSERT_EQ(Spiders(*registry).size(), 3u);
  // An unusual health value, so that finding it after the load proves it was read back and not set
  // by the template.
  alive->fightingScript->health = 21;
  // The spider in the middle is marked dead, so the save has to close the gap: the third one let
  // loose must get number 1, not 2.
  dead->death = true;

  // A nest's gathering group of two.
  registry->enemiesPrefabs[static_cast<std::size_t>(EnemyType::Ladybug)] = nesttest::RaiderTemplate();
  registry->basesPrefabs[static_cast<std::size_t>(game::BaseTypes::LadybugBase)] =
      nesttest::NestTemplate({.kind = game::BaseTypes::LadybugBase, .startMobCount = 1, .populated = false});
  auto* nest = registry->SpawnByType(game::BaseTypes::LadybugBase, {-6, 4, 4})->GetComponent<nesttest::TestNest>();
  engine->RunFrames(1, 1 / 60.f);
  // The raiders get the numbers 40 and 41. The group is saved by these numbers and not by object,
  // and the restored nest later finds its raiders by them.
  int raiderIndex = 40;
  for (int i = 0; i < 2; ++i) {
    eng::GameObject* r = registry->SpawnByType(EnemyType::Ladybug, nest->transform());
    r->GetComponent<nesttest::RaiderDouble>()->raidIndex = raiderIndex++;
    nest->AddToMobList(r);
  }
  nest->StartRaid(100);
  ASSERT_EQ(nest->raidGroups.size(), 1u);
  // Set by hand after the raid has started, so the saved time is a known value.
  nest->raidGroups[0].raidGroupTimeLeft = 6.5f;
  nest->ShowRaidMarker(nest->raidGroups[0]);
  EXPECT_TRUE(nest->raidGroups[0].pointerToObject) << "a seen group's pointer is on the level's pointer panel";
  const int group = nest->raidGroups[0].index;
  // Zero stands for no group in a raider's raidGroupIndex, so a real group needs a number above
  // it.
  ASSERT_GT(group, 0);

  save->SaveGame();
  ASSERT_EQ(save->ErrorsHandled(), 0);
  const game::DB::DataSet& d = save->dataSet.dataSet;
  std::vector<std::string> spiderKeys;
  // Collects the keys that begin with the spider's name; rfind with position 0 matches only at the
  // start.
  for (const auto& [k, v] : d.Entries())
    if (k.rfind("UmbrikSpider", 0) == 0) spiderKeys.push_back(k);
  // Two living spiders give a record and an FS record each, plus one shared list of places. The
  // whole list is compared, so a leftover record for the dead spider would fail too.
  EXPECT_EQ(spiderKeys, (std::vector<std::string>{"UmbrikSpider0", "UmbrikSpiderFS0", "UmbrikSpider1",
                                                  "UmbrikSpiderFS1", "UmbrikSpiderPos"}))
      << "the dead one is left out";
  EXPECT_EQ(d.GetValue("UmbrikSpider0"), alive->Save());
  EXPECT_EQ(d.GetValue("UmbrikSpider1"), second->Save());
  game::DB::ListVector3 places;
  ASSERT_TRUE(eng::json::Read(d.GetValue("UmbrikSpiderPos"), places));
  // The places stand in the same order as the numbered records, which is how a place is matched to
  // its spider.
  EXPECT_EQ(places.list,
            (std::vector<eng::Vector3>{alive->transform()->position(), second->transform()->position()}));

  const std::string key = "RaidGroup" + std::to_string(group);
  ASSERT_TRUE(d.CheckContains(key));
  game::DB::RaidGroupDB saved;
  ASSERT_TRUE(eng::json::Read(d.GetValue(key), saved));
  EXPECT_EQ(saved.index, group);
  EXPECT_EQ(saved.enemyBaseIndex, 0);
  EXPECT_EQ(saved.raidEnemyIndexList, (std::vector<int32_t>{40, 41}));
  EXPECT_TRUE(saved.raidGroupTimer);
  EXPECT_FLOAT_EQ(saved.raidGroupTimeLeft, 6.5f);
  // Copied now, because the next Start replaces the level and the spiders of the first one can no
  // longer be asked.
  const eng::Vector3 alivePlace = alive->transform()->position();
  const int aliveIndex = alive->index;

  ASSERT_TRUE(Start(Choice(World::Forest), 99));
  ASSERT_EQ(save->ErrorsHandled(), 0);
  // The registry is fetched again from the new level's hub, since the old pointer belongs to the
  // level that was replaced.
  registry = RegistryOf(hub);
  const std::vector<game::UmbrikSpider*> back = Spiders(*registry);
  ASSERT_EQ(back.size(), 2u);
  // Checked before any frame runs, while the spider still stands exactly where the load put it.
  EXPECT_EQ(back[0]->transform()->position(), alivePlace);
  EXPECT_EQ(back[0]->index, aliveIndex);
  EXPECT_EQ(back[0]->fightingScript->health, 21);
  engine->RunFrames(1, 1 / 60.f);
  EXPECT_TRUE(back[0]->inDungeon);
  EXPECT_NE(back[0]->action, game::Action::Default) << "it plans afresh from where it stands";
  EXPECT_EQ(cm->enemies.enemyList.size(), 2u);

  // The registry's own steps restore nests and raiders; such a nest, with its
  // group's id, reads the group as it starts and finds the listed raiders.
  registry->enemiesPrefabs[static_cast<std::size_t>(EnemyType::Ladybug)] = raidertest::TestRaiderTemplate(cm);
  registry->basesPrefabs[static_cast<std::size_t>(game::BaseTypes::LadybugBase)] =
      nesttest::NestTemplate({.kind = game::BaseTypes::LadybugBase, .startMobCount = 1, .populated = false});
  auto* restored = registry->SpawnByType(game::BaseTypes::LadybugBase, {-6, 4, 4})->GetComponent<nesttest::TestNest>();
  // The list must be filled before the next frame, because the nest reads its groups when it
  // starts.
  restored->raidGroupIndexList = {group};
  std::vector<raidertest::TestRaider*> raiders;
  // Three raiders with the numbers 40, 41 and 42. The last belongs to no group and is not in the
  // record, so the nest must leave it out.
  for (int i = 0; i < 3; ++i) {
    auto* r = registry->SpawnByType(EnemyType::Ladybug, restored->transform())->GetComponent<raidertest::TestRaider>();
    r->index = 40 + i;
    r->raidGroupIndex = i < 2 ? group : 0;
    r->enemyBase = game::Link<game::IEnemyNest>::Of(restored);
    raiders.push_back(r);
  }
  engine->RunFrames(1, 1 / 60.f);
  ASSERT_EQ(restored->raidGroups.size(), 1u);
  const game::RaidGroup& g = restored->raidGroups[0];
  EXPECT_EQ(g.index, group);
  EXPECT_TRUE(g.raidGroupTimer);
  // One frame of about 0.017 seconds has already run off the timer, leaving roughly 6.483; the
  // tolerance of 0.05 covers that and still rules out a timer that began anew.
  EXPECT_NEAR(g.raidGroupTimeLeft, 6.5f, 0.05f);
  ASSERT_EQ(g.raidEnemyList.size(), 2u);
  EXPECT_EQ(g.raidEnemyList[0].get(), raiders[0]->gameObject());
  EXPECT_EQ(g.raidEnemyList[1].get(), raiders[1]->gameObject());
  EXPECT_TRUE(restored->IsRaiding());
}

TEST_F(SaveTest, ARaidGroupRecordThatDoesNotFitItsKeyIsRefusedAndTheGroupStartsEmpty) {
  ASSERT_TRUE(Start(Choice(World::Forest)));
  // An ordinary save first, so the slot is valid apart from the two records added to it.
  save->SaveGame();
  game::DB::DataSet d = ReadSlot();
  // One record is readable but says index 6 under the key for 5; the other has the right index but
  // text where a list belongs. They try the two ways of being refused: a wrong content and a wrong
  // form.
  d.AddValue("RaidGroup5", R"({"raidEnemyIndexList": [1], "raidGroupTimer": true, "index": 6})");
  d.AddValue("RaidGroup7", R"({"raidEnemyIndexList": "none", "index": 7})");
  WriteSlot(d);
  ASSERT_TRUE(Start(Choice(World::Forest), 99));
  game::DataManager* registry = RegistryOf(hub);
  registry->basesPrefabs[static_cast<std::size_t>(game::BaseTypes::LadybugBase)] =
      nesttest::NestTemplate({.kind = game::BaseTypes::LadybugBase, .populated = false});
  auto* nest = registry->SpawnByType(game::BaseTypes::LadybugBase, {-6, 4, 4})->GetComponent<nesttest::TestNest>();
  nest->raidGroupIndexList = {5, 7};
  // The log is captured just before the frame in which the nest starts and reads its groups, so
  // the counts cover that reading alone.
  eng::LogCapture log;
  engine->RunFrames(1, 1 / 60.f);
  // Each refusal is logged once and names its cause: the index found, or the field that could not
  // be read.
  EXPECT_EQ(Count(log, "RaidGroup5 is refused"), 1);
  EXPECT_EQ(Count(log, "index is 6"), 1);
  EXPECT_EQ(Count(log, "RaidGroup7 is refused"), 1);
  EXPECT_EQ(Count(log, "raidEnemyIndexList"), 1);
  // A refused record does not remove its group. The nest keeps both, numbered from its own list,
  // so the first has index 5 and not the 6 in the record.
  ASSERT_EQ(nest->raidGroups.size(), 2u);
  for (const game::RaidGroup& g : nest->raidGroups) {
    // The first record carried a running timer and a raider, so this shows that nothing from a
    // refused record is taken over, not even the parts that could be read.
    EXPECT_FALSE(g.raidGroupTimer);
    EXPECT_TRUE(g.raidEnemyIndexList.empty());
  }
  EXPECT_EQ(nest->raidGroups[0].index, 5);
  EXPECT_EQ(nest->raidGroups[1].index, 7);
}

}  // namespace
}  // namespace savetest
