// The revive reward: the tier by the time played, the ants bought grown, the
// food granted, the raiders removed and a dead queen brought back.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/AntScripts/Queen.h"
#include "game/Dungeon/ReviveReward.h"
#include "game/Dungeon/RoomGroups.h"
#include "standins/ServiceStandIns.h"
#include "tests/game/Support/QueueDoubles.h"
#include "tests/game/Dungeon/DungeonFixture.h"

namespace dungeontest {
namespace {

using game::AntSubType;
using game::PlayClockTime;
using game::ReviveGrantFor;

// Makes a deck of Common cards in the order given. The order counts: foragers are granted and
// bought in the order of their cards.
game::AntDeck DeckOf(std::vector<AntSubType> kinds) {
  game::AntDeck d;
  for (AntSubType k : kinds) d.cards.push_back({k, game::CardRarity::Common});
  return d;
}

TEST(ReviveGrant, TiersCountTheWholeClockInMinutes) {
  struct Case {
    PlayClockTime clock;
    int tier;
  };
  // Tier 2 starts at 20 whole minutes and tier 3 at 40, and seconds don't round up: 19:59 is still
  // tier 1. The clock 1:05 counts as 65 minutes and gives tier 3, though its minute field alone
  // would give tier 1. The first day is day 1, so day 2 adds 24 hours.
  const Case cases[] = {
      {{1, 0, 0, 0}, 1},  {{1, 0, 19, 59}, 1}, {{1, 0, 20, 0}, 2}, {{1, 0, 39, 0}, 2},
      {{1, 0, 40, 0}, 3}, {{1, 1, 5, 0}, 3},   {{2, 0, 5, 0}, 3},  // a day played is no five minutes
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReviveGrantFor(c.clock, {}, 100, 0.4f).tier, c.tier)
        << c.clock.d << " " << c.clock.h << ":" << c.clock.m;
}

TEST(ReviveGrant, AntsPerTierAndCollectedKind) {
  // Only the Loader and the Seeker count as foragers here; the Builder and the Attacker cards add
  // no kind to the list.
  const game::AntDeck deck = DeckOf({AntSubType::Loader, AntSubType::Seeker, AntSubType::Builder, AntSubType::Attacker});
  const auto t2 = ReviveGrantFor({1, 0, 25, 0}, deck, 100, 0.4f);
  EXPECT_EQ(t2.builders, 5);
  EXPECT_EQ(t2.foragers, (std::vector<AntSubType>{AntSubType::Loader, AntSubType::Seeker}));
  EXPECT_EQ(t2.perForager, 8) << "ceil(15 / 2)";
  const auto t3 = ReviveGrantFor({1, 2, 0, 0}, DeckOf({AntSubType::Loader, AntSubType::Loader, AntSubType::Hopper}), 100, 0.4f);
  EXPECT_EQ(t3.builders, 6);
  EXPECT_EQ(t3.foragers.size(), 3u) << "a kind held twice counts twice";
  EXPECT_EQ(t3.perForager, 9) << "ceil(25 / 3)";
  // Without a forager there are no kinds to share the ants among, so the list must come back empty
  // while the builders are still granted.
  const auto none = ReviveGrantFor({1, 0, 10, 0}, DeckOf({AntSubType::Builder}), 100, 0.4f);
  EXPECT_EQ(none.builders, 4);
  EXPECT_TRUE(none.foragers.empty());
}

TEST(ReviveGrant, FoodGrantsRoundHalfToEvenAndStayUnderTheirCaps) {
  struct Case {
    PlayClockTime clock;
    int maxFood;
    float fraction;
    int food;
  };
  // In tier 1, 200 * 0.4 is 80, and 1000 * 0.4 = 400 is cut to 100. In tier 2, 200 * 0.3 = 60 is
  // lifted to tier 1's 80, and 300 * 0.3 = 90 to tier 1's capped 100. The last two rows fit three
  // tenths of the store: 500 gives 150, and 25 gives 7.5, which rounds to the even 8.
  const Case cases[] = {
      {{1, 0, 5, 0}, 200, 0.4f, 80},    {{1, 0, 5, 0}, 1000, 0.4f, 100}, {{1, 0, 5, 0}, 5, 0.4f, 2},
      {{1, 0, 5, 0}, 15, 0.4f, 6},      {{1, 0, 30, 0}, 200, 0.4f, 80},  {{1, 0, 30, 0}, 1000, 0.4f, 150},
      {{1, 0, 30, 0}, 200, 0.3f, 80},   // never below tier 1's
      {{1, 0, 30, 0}, 300, 0.3f, 100},  {{1, 3, 0, 0}, 1000, 0.4f, 200}, {{1, 3, 0, 0}, 500, 0.4f, 150},
      {{1, 3, 0, 0}, 25, 0.4f, 8},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReviveGrantFor(c.clock, {}, c.maxFood, c.fraction).food, c.food)
        << c.clock.h << ":" << c.clock.m << " M=" << c.maxFood;
}

// An enemy in the tunnels doing one thing.
class EnemyDouble : public eng::MonoBehaviour, public game::IEnemyUnderground, public game::ITunnelWalker {
 public:
  // The default is the one action that the raider test expects to survive; that test sets it anew
  // for each enemy.
  game::EnemyAction action = game::EnemyAction::DungeonMove;
  game::EnemyAction Action() const override { return action; }
  bool InDungeon() const override { return true; }
  void UpdatePath() override {}
};

class ReviveTest : public DungeonTest {
 protected:
  void SetUp() override {
    gen->probability = {};
    PlainCells(10, 10);
    revive = world.revive;
    services = dynamic_cast<game::ReviveServicesStandIn*>(world.missing.reviveAnalitics.component());
    // The purchases are what this part decides; a queue that logs them and
    // places grown builders stands for the level's.
    auto* queue = eng::GameObject::Create("Queue")->AddComponent<gametest::EggQueueDouble>();
    queue->hub = hub;
    // One queue under two pointers: the colony buys through cm->shopManager, and the tests read
    // the purchases through shop.
    cm->shopManager = queue;
    shop = queue;
    ASSERT_NE(revive, nullptr);
    ASSERT_NE(services, nullptr);
    ASSERT_NE(shop, nullptr);
    for (int x = 3; x <= 4; ++x) {
      Cell& c = At(x, 4);
      c.condition = Cond::open;
      c.building = c.prescribed = BuildingType::queenRoomFoodEggs;
      c.ApplayCondition(nullptr);
      // Runs after ApplayCondition, since building1x1 is used here as the part that belongs to the
      // finished room.
      c.building1x1->CheckList();
    }
    // Entered by hand, as the rooms were placed cell by cell. A revived queen is expected to get
    // this same list.
    cm->QueenRoomList = {{3, 4}, {4, 4}};
    hub->QueenPosIndex = {3, 4};
    // Comes last, when the queen rooms stand: a later test needs a capacity above 0 from this
    // layout, and the food grant is worked out from it.
    game::RoomGroups::CheckMaxFood(*cm);
  }
  game::ReviveReward* revive = nullptr;
  game::ReviveServicesStandIn* services = nullptr;
  gametest::ShopQueueDouble* shop = nullptr;
};

TEST_F(ReviveTest, TheRevivalIsReportedThenTheAntsComeGrownInDeckOrder) {
  hub->deck = DeckOf({AntSubType::Loader, AntSubType::Seeker, AntSubType::Builder, AntSubType::Attacker});
  services->clock = {1, 0, 25, 0};
  // Switched on beforehand so that the test can see it being cleared: each logged purchase must
  // say that it was not made as eggs.
  shop->eggsGeneratorbool = true;
  // The game stands still when the reward is given; RewardAt has to bring the scale back to 1.
  eng::Time::setTimeScale(0);
  revive->RewardAt(300);
  EXPECT_EQ(services->revivals, (std::vector<int>{300}));
  ASSERT_EQ(shop->purchases.size(), 3u);
  // 25 minutes is tier 2: 5 builders, then ceil(15 / 2) = 8 of each forager kind. The builders
  // come first although their card is third, and the Attacker card buys nothing.
  const std::pair<int, AntSubType> expected[] = {{5, AntSubType::Builder}, {8, AntSubType::Loader}, {8, AntSubType::Seeker}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(shop->purchases[i].col, expected[i].first);
    EXPECT_EQ(shop->purchases[i].kind, expected[i].second);
    EXPECT_FALSE(shop->purchases[i].eggs) << "eggsGeneratorbool was cleared first";
  }
  EXPECT_EQ(eng::Time::timeScale(), 1) << "the game runs on";
  engine.Step(1 / 60.f);  // the placed builders start
  EXPECT_EQ(cm->workerList.size(), 5u) << "the builders stand in the queen rooms at once";
}

TEST_F(ReviveTest, WithoutAForagerCardOnlyBuildersAreBought) {
  hub->deck = DeckOf({AntSubType::Builder, AntSubType::Attacker});
  // 10 minutes is tier 1, which grants 4 builders.
  services->clock = {1, 0, 10, 0};
  revive->RewardAt(100);
  ASSERT_EQ(shop->purchases.size(), 1u);
  EXPECT_EQ(shop->purchases[0].col, 4);
  EXPECT_EQ(shop->purchases[0].kind, AntSubType::Builder);
}

TEST_F(ReviveTest, TheStoresTakeTheGrantUnitByUnit) {
  hub->deck = DeckOf({AntSubType::Builder});
  const int capacity = cm->stock->maxFood;
  ASSERT_GT(capacity, 0);
  // Works out the expected grant with the function RewardAt is measured against. The clock and the
  // 0.4 written here must agree with what the reward uses when the test leaves the services' clock
  // alone.
  const int grant = ReviveGrantFor({1, 0, 0, 0}, hub->deck, capacity, 0.4f).food;
  const int before = cm->stock->food;
  // Taken before the reward, because the total of collected food must not move while the stock and
  // foodGift both grow.
  const int collectedBefore = TotalFood();
  revive->RewardAt(10);
  EXPECT_EQ(cm->stock->food, before + grant);
  // A gift, not food the colony gathered.
  EXPECT_EQ(world.statistics->foodGift, grant);
  EXPECT_EQ(TotalFood(), collectedBefore);
}

TEST_F(ReviveTest, OnlyTheNestsRaidersAreRemoved) {
  using A = game::EnemyAction;
  std::vector<EnemyDouble*> enemies;
  // One enemy for each action. All but DungeonMove mark a raider that the reward must remove.
  for (A a : {A::BeforeRaid, A::RaidAnthill, A::DungeonMove, A::AttackDungeonCell, A::WaitingForThePath}) {
    auto* e = eng::GameObject::Create("enemy")->AddComponent<EnemyDouble>();
    e->action = a;
    enemies.push_back(e);
    // Each enemy goes into two lists, the services' and the colony's, and both are checked for
    // what is left after the removal.
    services->enemies.push_back(e);
    cm->enemies.AddEnemyToList(e);
  }
  revive->RewardAt(10);
  engine.Step(1 / 60.f);  // destroyed objects go at the end of the frame
  int alive = 0;
  // Counts through the services' handles, which turn false once their object is destroyed. The
  // plain pointers in the local vector would dangle by now and must not be followed.
  for (const auto& l : services->enemies) alive += l ? 1 : 0;
  EXPECT_EQ(alive, 1) << "the enemy on its way elsewhere survives";
  EXPECT_EQ(cm->enemies.enemyList.size(), 1u);
}

TEST_F(ReviveTest, ADeadQueenComesBackOnHerCellAndALivingOneStays) {
  // An empty handle is how the colony records that it has no queen.
  cm->QueenInScane = {};
  revive->RewardAt(10);
  ASSERT_TRUE(cm->QueenInScane);
  eng::GameObject* queen = cm->QueenInScane.component()->gameObject();
  const eng::Vector3 at = queen->transform()->position();
  // The cell is the one that SetUp stored in hub->QueenPosIndex.
  EXPECT_EQ(game::PositionToCellIndex(at), (CellIndex{3, 4}));
  EXPECT_EQ(at.z, -80);
  auto* rooms = queen->GetComponent<game::Queen>();
  ASSERT_NE(rooms, nullptr);
  // The new queen must know the colony's queen rooms, in the same order as cm->QueenRoomList.
  EXPECT_EQ(rooms->QueenRoomList, (CellList{{3, 4}, {4, 4}}));
  // A second reward with the queen alive must keep the very same object, so the pointers are
  // compared and not just her presence.
  revive->RewardAt(10);
  EXPECT_EQ(cm->QueenInScane.component()->gameObject(), queen) << "no second queen";
}

}  // namespace
}  // namespace dungeontest
