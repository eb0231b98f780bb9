// Raiders: drafting, the march along the raid path, entering the tunnels,
// their groups' markers and re-linking, the boss, and their records.
#include <cmath>

#include "game/FightSystem/EnemyFighting.h"
#include "tests/game/Enemies/RaiderFixture.h"
#include "tests/game/Enemies/RecordKeys.h"

namespace raidertest {
namespace {

using enemyrecords::Keys;
using enemyrecords::Member;

// Raid path shared by the tests below: index 0 is the nest's end, where the group gathers, and
// index 3, the origin, is where a raider goes underground. Four points make 3 the highest valid
// raidPointIdx.
const std::vector<eng::Vector2> kPath = {{5, 3}, {3.5f, 2}, {2, 1}, {0, 0}};

TEST_F(RaiderTest, DraftedRaidersLeaveTheNestsPopulationAndGatherAroundIt) {
  nesttest::TestNest* nest = NestWithRaiders(3, kPath);
  ASSERT_EQ(nest->basePopulation, 3);
  nest->StartRaid(100);
  ASSERT_EQ(nest->raidGroups.size(), 1u);
  EXPECT_EQ(nest->basePopulation, 0);
  for (const auto& m : nest->raidGroups[0].raidEnemyList) {
    TestRaider* r = RaiderOf(m);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->action, Action::BeforeRaid);
    EXPECT_TRUE(r->isRaiding);
    EXPECT_EQ(r->raidGroupIndex, nest->raidGroups[0].index);
    // Gathering spots are scattered, so only a range is checked: with the nest's end at (5, 3), x
    // may lie in 3.5 to 6.5 and y in 1.5 to 4.5.
    EXPECT_LE(std::abs(r->target.x - 5), 1.5f);
    EXPECT_LE(std::abs(r->target.y - 3), 1.5f);
  }
  EXPECT_TRUE(nest->IsRaiding());
}

TEST_F(RaiderTest, WhenTheCountdownEndsEachMemberMarchesToPointOneWithNoise) {
  nesttest::TestNest* nest = NestWithRaiders(4, kPath);
  nest->StartRaid(100);
  for (const auto& m : nest->raidGroups[0].raidEnemyList) {
    TestRaider* r = RaiderOf(m);
    r->fightingScript = r->gameObject()->AddComponent<game::EnemyFighting>();
    // A count other than 0, so that the check for 0 below shows that the start of the march clears
    // it.
    r->fightingScript->kills = 3;
  }
  // Cuts the group's countdown short, so that it runs out within the next three frames.
  nest->raidGroups[0].raidGroupTimeLeft = 0.01f;
  Frames(3);
  for (const auto& m : nest->raidGroups[0].raidEnemyList) {
    TestRaider* r = RaiderOf(m);
    EXPECT_EQ(r->action, Action::RaidAnthill);
    EXPECT_LE(std::abs(r->target.x - 3.5f), 0.4f);
    EXPECT_LE(std::abs(r->target.y - 2), 0.4f);
    // The index counts points reached, not the one aimed at: the target is already point 1 while
    // the index stays 0 until the first arrival.
    EXPECT_EQ(r->raidPointIdx, 0);
    EXPECT_EQ(r->fightingScript->kills, 0);
    EXPECT_FALSE(r->raidPatrolling);
  }
}

TEST_F(RaiderTest, AlongThePathTheLastPointIsApproachedExactly) {
  nesttest::TestNest* nest = NestWithRaiders(1, kPath);
  nest->StartRaid(100);
  TestRaider* r = RaiderOf(nest->raidGroups[0].raidEnemyList[0]);
  // Sends the raider off directly, without waiting for the countdown. From here each
  // RaidAnthillReached call plays one arrival, so the index goes 0, 1, 2, 3 without any frames.
  r->SendOnRaid(kPath[1]);
  r->RaidAnthillReached();  // point 1 once more
  EXPECT_EQ(r->raidPointIdx, 1);
  EXPECT_LE(std::abs(r->target.x - 3.5f), 0.4f);
  r->RaidAnthillReached();
  EXPECT_EQ(r->raidPointIdx, 2);
  EXPECT_LE(std::abs(r->target.x - 2), 0.4f);
  r->RaidAnthillReached();
  EXPECT_EQ(r->raidPointIdx, 3);
  // Index 3 is the last of the four points, so the scatter of up to 0.4 used for the earlier ones
  // is dropped and the target can be compared for equality.
  EXPECT_EQ(r->target, (eng::Vector2{0, 0}));
}

TEST_F(RaiderTest, OnATwoPointPathARaiderWalksToTheOriginThenEntersTheTunnels) {
  // With two points, index 1 is both the first stop of the march and the last point. The first
  // arrival moves the index from 0 to 1 and sets the exact origin as target, and the second one
  // enters the tunnels.
  nesttest::TestNest* nest = NestWithRaiders(2, {{1.2f, 0.5f}, {0, 0}});
  nest->StartRaid(100);
  // The empty builder makes a bare object, which is enough here because only the marker's
  // existence is checked.
  nest->raidPointPrefab = {"Marker", [](eng::GameObject&) {}};
  game::RaidGroup& group = nest->raidGroups[0];
  group.AddRaidPoint(nest->raidPointPrefab, "ladybug", nullptr);
  ASSERT_TRUE(group.raidPoint);
  // A second reference, held apart from the group's own, so that the end of the object itself can
  // be seen after the group has let go of it.
  eng::Ref<eng::GameObject> marker = group.raidPoint;
  // Set by hand, so that its later fall to false shows that the nest's sound state is reset once
  // the raid is over.
  nest->raidSoundPlayed = true;
  TestRaider* first = RaiderOf(group.raidEnemyList[0]);
  TestRaider* second = RaiderOf(group.raidEnemyList[1]);

  first->SendOnRaid({0, 0});
  EXPECT_LE(std::abs(first->target.x), 0.4f);
  EXPECT_LE(std::abs(first->target.y), 0.4f);
  first->RaidAnthillReached();
  EXPECT_EQ(first->target, (eng::Vector2{0, 0})) << "then exactly to the origin";
  EXPECT_EQ(first->action, Action::RaidAnthill);
  first->RaidAnthillReached();

  EXPECT_TRUE(first->inDungeon);
  // No frame runs between the arrival and these checks, so the jump into the tunnels' coordinates,
  // the new speed and the planned way all come from that single call.
  const eng::Vector3 p = first->transform()->position();
  EXPECT_FLOAT_EQ(p.x, 100.96f);
  EXPECT_FLOAT_EQ(p.y, -23.6f);
  EXPECT_FLOAT_EQ(p.z, 0);
  EXPECT_FLOAT_EQ(first->speed, 0.6f);
  EXPECT_EQ(first->action, Action::DungeonMove);
  EXPECT_EQ(first->dungeonPosIndex.front(), (CellIndex{3, 5}));
  EXPECT_EQ(first->dungeonPosIndex.back(), (CellIndex{1, 1})) << "no store: the queen";
  ASSERT_EQ(cm->enemies.enemyList.size(), 1u);
  // Entering hands the raider over from the group to the list of enemies in the tunnels. The
  // object list and the index list must shrink together, or a saved group would name a member it
  // no longer has.
  ASSERT_EQ(group.raidEnemyList.size(), 1u);
  EXPECT_EQ(group.raidEnemyIndexList, (std::vector<int32_t>{second->index}));
  EXPECT_TRUE(group.raidPoint) << "a member is left";
  EXPECT_TRUE(nest->raidSoundPlayed);

  second->SendOnRaid({0, 0});
  second->RaidAnthillReached();
  second->RaidAnthillReached();
  // The group is looked at before the next frame, because the nest no longer counts as raiding
  // after it and the reference to its entry should not be relied on from then on.
  EXPECT_TRUE(group.raidEnemyList.empty());
  EXPECT_FALSE(group.raidPoint);
  Frames(1);
  EXPECT_FALSE(marker) << "the marker object is gone";
  EXPECT_FALSE(nest->raidSoundPlayed);
  EXPECT_FALSE(nest->IsRaiding());
}

TEST_F(RaiderTest, ARaiderThatStaysAboveGroundStopsAtThePointBeforeTheAnthill) {
  nesttest::TestNest* nest = NestWithRaiders(1, kPath);
  nest->StartRaid(100);
  TestRaider* r = RaiderOf(nest->raidGroups[0].raidEnemyList[0]);
  // Keeps the raider above ground, which moves its final stop one point back: index 2 at (2, 1)
  // instead of index 3 at the origin. SendOnRaid marks this at once through raidPatrolling.
  r->entersGrid = false;
  r->SendOnRaid(kPath[1]);
  EXPECT_TRUE(r->raidPatrolling);
  r->RaidAnthillReached();
  EXPECT_EQ(r->raidPointIdx, 1);
  r->RaidAnthillReached();
  EXPECT_EQ(r->raidPointIdx, 2);
  // The exact approach belongs to the raider's own final stop, not to the end of the path, so here
  // it already applies at index 2.
  EXPECT_EQ(r->target, kPath[2]) << "approached exactly";
  r->RaidAnthillReached();
  EXPECT_EQ(r->action, Action::RaidPatrolling);
  EXPECT_FALSE(r->inDungeon);
  EXPECT_TRUE(cm->enemies.enemyList.empty());
}

TEST_F(RaiderTest, ARaiderWhoseObjectIsDestroyedLeavesItsGroup) {
  nesttest::TestNest* nest = NestWithRaiders(2, kPath);
  nest->StartRaid(100);
  // Goes through plain object destruction instead of Death, so the group has to let go of a member
  // that vanishes without dying. The lists are read after a frame.
  eng::Destroy(nest->raidGroups[0].raidEnemyList[0].get());
  Frames(1);
  EXPECT_EQ(nest->raidGroups[0].raidEnemyList.size(), 1u);
  EXPECT_EQ(nest->raidGroups[0].raidEnemyIndexList.size(), 1u);
}

TEST_F(RaiderTest, ADyingRaiderAtHomeLeavesTheMobList) {
  nesttest::TestNest* nest = NestWithRaiders(2, kPath);
  TestRaider* r = RaiderOf(nest->mobList[0]);
  // This raider was never drafted and is still counted at home, so its death must lower the
  // population from 2 to 1. A drafted one has already been taken out of that count by StartRaid.
  r->Death();
  EXPECT_EQ(nest->mobList.size(), 1u);
  EXPECT_EQ(nest->basePopulation, 1);
}

TEST_F(RaiderTest, WithoutAChanceToIgnoreFightsTheFlagKeepsItsValue) {
  nesttest::TestNest* nest = NestWithRaiders(1, kPath);
  TestRaider* r = RaiderOf(nest->mobList[0]);
  auto* f = r->gameObject()->AddComponent<game::EnemyFighting>();
  r->fightingScript = f;
  f->ignoreFighting = true;
  // The two extremes take chance out of the test: 0 must leave the flag as it was, here true, and
  // not write false, while 100 must set it.
  r->ignoreFightingChance = 0;
  r->SetIgnoreFighting();
  EXPECT_TRUE(f->ignoreFighting);
  r->ignoreFightingChance = 100;
  f->ignoreFighting = false;
  r->SetIgnoreFighting();
  EXPECT_TRUE(f->ignoreFighting);
}

TEST_F(RaiderTest, ARaiderWithoutANestWalksItsOwnPathToTheAnthill) {
  eng::GameObject* go = eng::Instantiate(TestRaiderTemplate(cm), {6, 2, 2});
  auto* r = go->GetComponent<TestRaider>();
  // Has to be set before the first frame, in which the raider plans its own path and sets off.
  r->canRaidsWithoutBase = true;
  Frames(1);
  ASSERT_GE(r->raidPointsList.size(), 2u);
  EXPECT_EQ(r->raidPointsList.back(), (eng::Vector2{0, 0}));
  EXPECT_EQ(r->action, Action::RaidAnthill);
  // With no nest to leave from, the march begins at point 0, and without scatter.
  EXPECT_EQ(r->target, r->raidPointsList[0]);
  // The object was instantiated directly and not through SpawnByType, so the registry's spawning
  // did not enter it.
  EXPECT_TRUE(registry->HasEnemy(go));
}

// The smallest boss that can be created: the cache and timer hooks do nothing, and Start runs just
// BaseStart, after which the test reads whether the boss is in its nest.
class BossDouble : public game::EnemyBoss {
 public:
  void SetBaseCache() override {}
  void TimerUpdate() override {}
  void Start() override { BaseStart(); }
};

TEST_F(RaiderTest, ABossStartsHiddenInItsNestUnlessLoaded) {
  for (bool loaded : {false, true}) {
    auto* go = eng::GameObject::Create("boss");
    auto* boss = go->AddComponent<BossDouble>();
    boss->cellManager = cm;
    // Must be set before the frame that runs Start. A new boss then begins inside its nest, while
    // a loaded one does not get hidden again.
    boss->loaded = loaded;
    Frames(1);
    EXPECT_EQ(boss->InBase(), !loaded);
    EXPECT_EQ(boss->GetEnemyRank(), game::EnemyRank::Boss);
  }
}

// --- records and loading -----------------------------------------------------------------------------------------

TEST_F(RaiderTest, TheRaidersRecordNestsTheTunnelRecordWhichNestsTheEnemyRecord) {
  nesttest::TestNest* nest = NestWithRaiders(1, kPath);
  TestRaider* r = RaiderOf(nest->mobList[0]);
  const std::string text = eng::json::Write(r->ProcessSave());
  EXPECT_EQ(Keys(text), (std::vector<std::string>{"enemy", "raidPointIdx", "raidGroupIndex",
                                                  "fightingScriptBaseLeaveTimeLeft", "fightingScriptTimerBaseLeave",
                                                  "fightingScriptTimer", "fightingScriptTimeLeft", "raidPatrolling",
                                                  "raidPointsList", "endlessData", "canRaidsWithoutBase"}));
  // Member cuts the nested record out as text, so each layer's keys can be checked on their own:
  // raid record, then tunnel record, then enemy record.
  const std::string tunnel = Member(text, "enemy");
  EXPECT_EQ(Keys(tunnel).front(), "enemy");
  EXPECT_EQ(Keys(tunnel).size(), 9u);
  EXPECT_EQ(Keys(Member(tunnel, "enemy")).front(), "updateTime");
  EXPECT_EQ(Member(text, "endlessData"), "null") << "outside the endless mode";

  // A reader takes the member left out, null or present.
  for (const char* form : {R"({"raidPointIdx": 1})", R"({"raidPointIdx": 1, "endlessData": null})",
                           R"({"raidPointIdx": 1, "endlessData": {"candiesCount": 4, "waveDataIndex": 2, "raidGroupIndex": 9}})"}) {
    // A new record for each form, so that a value read from an earlier form cannot make a later
    // check pass.
    game::DB::EnemyWithRaidDB d;
    ASSERT_TRUE(eng::json::Read(form, d)) << form;
    EXPECT_EQ(d.raidPointIdx, 1);
  }
}

TEST_F(RaiderTest, ALoadedRaiderHasItsRaidPointClampedAndRejoinsTheTunnelsInAnyState) {
  nesttest::TestNest* nest = NestWithRaiders(1, kPath);
  TestRaider* r = RaiderOf(nest->mobList[0]);
  game::DB::EnemyWithRaidDB d = r->ProcessSave();
  // Ties the edited record to the nest by index. That nest's four points give the limit for the
  // clamp, so a saved 12 becomes 3.
  d.enemy.enemy.enemyBaseIndex = nest->index;
  d.enemy.enemy.inDungeon = true;
  d.enemy.enemy.action = static_cast<int32_t>(Action::WaitingForThePath);
  d.raidPointIdx = 12;
  // Stands on a cell of the grid, so that a way through the tunnels can be planned from its
  // position later.
  eng::GameObject* go = eng::Instantiate(TestRaiderTemplate(cm), game::IndexToPosition({3, 3}));
  auto* loaded = go->GetComponent<TestRaider>();
  {
    gametest::Errors errors;
    loaded->ProcessLoad(d);
    // The clamp must also report the bad value, not just correct it silently.
    EXPECT_TRUE(errors.Has("raidPointIdx 12"));
  }
  EXPECT_EQ(loaded->raidPointIdx, 3);
  EXPECT_EQ(loaded->action, Action::WaitingForThePath);
  // A raider saved while waiting has to be listed among the tunnels' enemies as well, not just one
  // that was walking.
  ASSERT_EQ(cm->enemies.enemyList.size(), 1u);
  EXPECT_EQ(cm->enemies.enemyList[0].get(), loaded);
  EXPECT_TRUE(std::any_of(registry->enemiesWithRaidList.begin(), registry->enemiesWithRaidList.end(),
                          [go](const auto& e) { return e.get() == go; }));
  // A fill re-routes it out of its wait.
  cm->grid.UpdateUnitPath();
  EXPECT_EQ(loaded->action, Action::DungeonMove);
}

TEST_F(RaiderTest, AGroupRecordKeepsItsKeysAndAReloadedGroupRelinksItsMembersByIndex) {
  nesttest::TestNest* nest = NestWithRaiders(3, kPath);
  nest->StartRaid(100);
  game::RaidGroup& group = nest->raidGroups[0];
  // The group and its members get the same new index, so that the record and the raiders still
  // agree when they are linked again.
  group.index = 7;
  for (const auto& m : group.raidEnemyList) RaiderOf(m)->raidGroupIndex = 7;
  const std::string text = eng::json::Write(group.Save());
  EXPECT_EQ(Keys(text), (std::vector<std::string>{"raidEnemyIndexList", "raidGroupTimer", "raidGroupTimeLeft", "index",
                                                  "enemyBaseIndex"}));
  game::DB::RaidGroupDB read;
  ASSERT_TRUE(eng::json::Read(text, read));
  EXPECT_EQ(read.index, 7);
  EXPECT_EQ(read.enemyBaseIndex, 0);

  // One listed member left the group's list meanwhile, one raider of another group is around.
  TestRaider* stranger = Raider(nest);
  // Created after the record was written, so its own index is not in the saved list, and its group
  // index 8 differs from 7. Neither way of matching may let it in.
  stranger->raidGroupIndex = 8;
  game::RaidGroup reloaded;
  // Load brings back the plain values, and Relink then turns them into links to living raiders
  // from the registry's list, so it has to come second.
  reloaded.Load(read);
  reloaded.Relink(registry->enemiesWithRaidList);
  EXPECT_EQ(reloaded.raidEnemyList.size(), 3u);
  // Linking must not add the members' indices to the loaded list a second time.
  EXPECT_EQ(reloaded.raidEnemyIndexList, read.raidEnemyIndexList);
  for (const auto& m : reloaded.raidEnemyList) EXPECT_NE(m.get(), stranger->gameObject());
}

}  // namespace
}  // namespace raidertest
