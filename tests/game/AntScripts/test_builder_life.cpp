// Builder life: hatching from the start eggs, contacts, death and the loss of
// the level, and the egg a dying builder was carrying.
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/FightSystem/AntFighting.h"
#include "tests/game/AntScripts/AntFixture.h"

namespace anttest {
namespace {

// Follows builders from egg to death and checks the traces they leave in the shared managers: the
// worker list, the ant counters, the statistics, the egg queue and the defeat count. Most tests
// spawn a builder, let a frame pass so that it has started, bring about one event and let another
// frame settle the result. Small doubles stand in for the upgrade, the queen room and the food
// where only the builder's side of an exchange matters. The contact tests at the end place real
// colliders and let the physics step do the calling.
class BuilderLifeTest : public AntTest {
 protected:
  void SetUp() override {
    BuildNest();
    // Only the cells are announced here; a test that needs a working room places it on one of them
    // with QueenRoomAt.
    hub->ListOfQueenRoom = {{2, 4}, {3, 4}};
  }
  // A killing hit, and the death clip's last event at once.
  static void Kill(BuilderBase* b) {
    auto* f = b->GetComponentInChildren<game::AntFighting>();
    // 1000 is far beyond a builder's health of 10, so one hit is enough. Calling the clip's event
    // directly afterwards saves waiting for the animation.
    f->Damage(1000, f->casualDamageColor, false);
    f->AnimationDeath();
  }
};

// The running workshop upgrade as the builders see it: its promised pieces.
class FakeUpgrade : public eng::MonoBehaviour, public game::IImprovementWork {
 public:
  // CertificateChitin hands out a reference to this field, so a dying builder changes the number
  // directly and the test reads the result here.
  int promised = 0;
  bool CheckValidTask() const override { return true; }
  int& CertificateChitin() override { return promised; }
  int Request() const override { return 100; }
  void AddChitin() override {}
};

// A bundle counts for four promised pieces, and a builder's own promise of one is given back
// before it. 6 becomes 2, while 3 stops at 0 instead of going to -1; with an own piece 7 - 1 - 4
// leaves 2, and 2 - 1 - 4 again stops at 0.
TEST_F(BuilderLifeTest, ACarrierDyingWithABundleNeverLeavesFewerThanNonePromised) {
  auto* upgrade = eng::GameObject::Create("upgrade")->AddComponent<FakeUpgrade>();
  hub->services.improvementWork = upgrade;
  struct Case {
    int promised;
    bool holdsAPiece;  // its own promise of one piece, released first
    int left;
  } cases[] = {{0, false, 0}, {1, false, 0}, {3, false, 0}, {4, false, 0}, {6, false, 2},
               {1, true, 0},  {2, true, 0},  {5, true, 0},  {7, true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.promised << (c.holdsAPiece ? " with its own piece" : ""));
    BuilderBase* b = Spawn({5, 4});
    upgrade->promised = c.promised;
    // Load only sets whether the promise is held and leaves the total alone, so the promised
    // number of a case must already include that piece.
    b->certififcateChitin.Load(c.holdsAPiece);
    // This state is what marks the builder as carrying a bundle when Death decides what to give
    // back.
    b->state = AntBranch::movemenTakeScaleToQueen;
    b->Death();
    EXPECT_EQ(upgrade->promised, c.left);
    EXPECT_FALSE(b->certififcateChitin.IsActual());
  }

  // Two carriers of one upgrade: the second release finds less than a bundle.
  BuilderBase* first = Spawn({5, 4});
  BuilderBase* second = Spawn({6, 4});
  // The first death takes 5 down to 1; the second wants four more and must end at 0, not at -3.
  upgrade->promised = 5;
  for (BuilderBase* b : {first, second}) {
    b->state = AntBranch::movemenTakeScaleToQueen;
    b->Death();
  }
  EXPECT_EQ(upgrade->promised, 0);
}

// Covers the whole path from bought eggs to working ants. Both eggs lie in the first room, so both
// builders appear on its cell {2, 4}, and each hatching is counted once.
TEST_F(BuilderLifeTest, StartEggsHatchIntoWorkingBuilders) {
  game::QueenRoom* first = QueenRoomAt({2, 4});
  game::QueenRoom* second = QueenRoomAt({3, 4});
  queue->BuyAntStart(2, AntSubType::Builder);
  queue->BuyAntStart(2, AntSubType::Loader);  // no loader can hatch yet
  EXPECT_EQ(first->GetEggsCount(), 2) << "the first room with a free slot takes both";
  EXPECT_EQ(second->GetEggsCount(), 0);
  for (const auto& slot : first->eggsObj) {
    EXPECT_EQ(slot->increaseInt, 3);
    EXPECT_GE(slot->timer, 8.0f);
    EXPECT_LE(slot->timer, 14.0f);
    EXPECT_EQ(slot->timer, std::floor(slot->timer)) << "whole seconds";
    slot->timer = 9;  // hatched together, so neither has walked off when both are seen
  }
  ASSERT_TRUE(RunUntil([&] { return cm->workerList.size() == 2; }, 16));
  EXPECT_EQ(first->GetEggsCount(), 0);
  // Besides the egg count, each slot must be free again, or the room could take no new eggs.
  EXPECT_FALSE(first->Holds(0) || first->Holds(1));
  EXPECT_EQ(counters->ReturnAntCountIfSubType(AntSubType::Builder), 2);
  EXPECT_EQ(stats->AntCreatedCount[static_cast<int>(AntSubType::Builder)], 2);
  EXPECT_NEAR(cm->stock->lastPointKoffWorker(), 0.04f, 1e-6f);
  for (const auto& link : cm->workerList) {
    // The worker list holds links to a more general type, so the cast also proves that the eggs
    // hatched into builders.
    auto* b = dynamic_cast<BuilderBase*>(link.get());
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->Dunge());
    EXPECT_EQ(b->PosInThisTime, (CellIndex{2, 4}));
    EXPECT_EQ(b->fighting->Health(), 10);
    EXPECT_NEAR(b->speedMovement(), 1.2f, 1e-6f);
  }
  // Hatched builders take the orders.
  SetWeights(0, 0, 0, 0, 1, 0);
  OrderDig({5, 2});
  ASSERT_TRUE(RunUntil([&] { return At(5, 2).condition == Cond::open; }, 30));
}

TEST_F(BuilderLifeTest, TheLastBuilderDyingLosesTheLevelOnce) {
  BuilderBase* one = Spawn({5, 4});
  BuilderBase* two = Spawn({6, 4});
  Frames(1);
  Kill(one);
  Frames(1);
  EXPECT_EQ(gameData->defeats, 0);
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  Kill(two);
  // Death must be harmless when called again: without that the death count below would be 3 and
  // the defeat might be declared twice.
  two->Death();  // a second report of the same death counts nothing
  Frames(1);
  EXPECT_EQ(gameData->defeats, 1);
  EXPECT_FALSE(gameData->lastDeathQueen);
  // Losing the level stops game time; the first death left it running at 1 because a builder
  // remained.
  EXPECT_EQ(eng::Time::timeScale(), 0.0f);
  EXPECT_TRUE(cm->workerList.empty());
  EXPECT_EQ(stats->AntDeathCount[static_cast<int>(AntSubType::Builder)], 2);
  EXPECT_EQ(counters->ReturnAntCountIfSubType(AntSubType::Builder), 0);
  EXPECT_TRUE(hub->oldAnts.empty());
}

TEST_F(BuilderLifeTest, ABuilderEggInAQueenRoomKeepsTheLevelGoing) {
  QueenRoomAt({2, 4});
  BuilderBase* b = Spawn({5, 4});
  Frames(1);
  // The egg has to lie in the room before the last builder dies, since it is what counts as a
  // builder still to come.
  ASSERT_TRUE(queue->LayStartEgg(AntSubType::Builder));
  Kill(b);
  Frames(1);
  EXPECT_EQ(gameData->defeats, 0);
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

TEST_F(BuilderLifeTest, AnEggOfAnotherKindDoesNotSaveTheLevel) {
  game::QueenRoom* room = QueenRoomAt({2, 4});
  BuilderBase* b = Spawn({5, 4});
  Frames(1);
  EXPECT_FALSE(queue->LayStartEgg(AntSubType::Loader)) << "no loader template yet";
  auto* loader = eng::GameObject::Create("LoaderTemplate")->AddComponent<game::AntTemplateObject>();
  loader->kind = AntSubType::Loader;
  // The queue refuses a kind that has no template, so the egg is put into the room directly. The
  // room then holds an egg, and only its kind can decide that the level is lost.
  room->AddEggsStart(loader->gameObject());
  ASSERT_EQ(room->GetEggsCount(), 1);
  Kill(b);
  Frames(1);
  EXPECT_EQ(gameData->defeats, 1);
}

TEST_F(BuilderLifeTest, AnEggTakenFromTheQueenGoesBackToTheQueueWhenItsCarrierDies) {
  eng::Ref<eng::GameObject> first = templates->FindAntIfType(AntSubType::Builder);
  eng::Ref<eng::GameObject> second = eng::GameObject::Create("another template");
  hub->eggsAnt = {first, second};
  BuilderBase* b = Spawn({5, 4});
  // A second builder stays alive, so the death below does not end the level and only the return of
  // the egg is tested.
  Spawn({6, 4});
  Frames(1);
  // With no route left the builder counts as standing at the queen, so the branch check takes an
  // egg in the same call instead of walking there first.
  b->dungeonPos.clear();
  b->dungeonPosIndex.clear();
  b->state = AntBranch::movementToQueen;
  b->CheckBranch(b->state);
  ASSERT_EQ(b->state, AntBranch::waitingEggs);
  ASSERT_EQ(hub->eggsAnt.size(), 1u);
  EXPECT_EQ(queue->takenEggs, 1);
  Kill(b);
  Frames(1);
  ASSERT_EQ(hub->eggsAnt.size(), 2u);
  // The egg returns to the front, ahead of the one that was waiting behind it, so a carrier's
  // death does not change the order of hatching.
  EXPECT_EQ(hub->eggsAnt[0].get(), first.get());
  EXPECT_EQ(hub->eggsAnt[1].get(), second.get());
}

// A queen room with two egg slots, as the builders see it.
class QueenRoomDouble : public eng::MonoBehaviour, public game::IQueenRoomEggs {
 public:
  // The double only counts what it is given; at two it reports itself full.
  int eggs = 0;
  bool ValidDropEggs() const override { return eggs < 2; }
  void AddEggs(eng::Ref<eng::GameObject>) override { ++eggs; }
};

TEST_F(BuilderLifeTest, EggsGoOnlyToQueenRoomsInReach) {
  // The rows are listed from the top, so the last string is y = 0 and the first y = 5. That puts
  // the walled-off rooms in the pockets at column 10 and the open one at {7, 2}.
  Build({"############",
         "####E#######",
         "#oooooooo#o#",
         "#oooooooo###",
         "#........#o#",
         "############"},
        {4, 4});
  auto room = [&](CellIndex c) {
    Cell& cell = At(c.x, c.y);
    cell.building = BuildingType::queenRoomEggs;
    auto* r = eng::GameObject::Create("queen room")->AddComponent<QueenRoomDouble>();
    cell.queenRoom = r;
    return r;
  };
  // Two rooms walled off, one in reach; the walled-off ones come first in
  // the path finder's sorted list, as routes that do not exist.
  room({10, 3});
  room({10, 1});
  room({7, 2});
  cm->QueenRoomList = {{10, 3}, {10, 1}, {7, 2}};
  hub->QueenPosIndex = {2, 3};
  hub->ListOfQueenRoom = cm->QueenRoomList;
  BuilderBase* b = Spawn({5, 3});
  b->eggsNoise = 3;
  Frames(1);
  // The search is repeated because a choice that may vary from call to call could hit the right
  // room once by luck.
  for (int i = 0; i < 30; ++i) {
    ASSERT_TRUE(b->CheckWayJPSToDropEggs(hub->ListOfQueenRoom)) << i;
    EXPECT_EQ(b->dungeonPosIndex.back(), (CellIndex{7, 2}));
    // The last way-point is the room cell's exact centre.
    EXPECT_NEAR(b->dungeonPos.back().y, -25.0f + 0.28f * 2, 1e-4f);
    EXPECT_EQ(b->state, AntBranch::movementToDropEggs);
  }
}

TEST_F(BuilderLifeTest, ACarriedEggIsLaidAndTheBuilderGoesOn) {
  auto* r = eng::GameObject::Create("queen room")->AddComponent<QueenRoomDouble>();
  At(2, 4).building = BuildingType::queenRoomEggs;
  At(2, 4).queenRoom = r;
  cm->QueenRoomList = {{2, 4}};
  hub->ListOfQueenRoom = {{2, 4}};
  hub->QueenPosIndex = {6, 4};
  BuilderBase* b = Spawn({6, 4});
  Frames(1);
  // An egg in hand consists of the kind to hatch and the visible egg; both are set, as if the
  // builder had just come from the queen.
  b->ant = templates->FindAntIfType(AntSubType::Builder);
  b->ShowEgg(true);
  b->FindTask();
  ASSERT_EQ(b->state, AntBranch::movementToDropEggs);
  ASSERT_TRUE(RunUntil([&] { return r->eggs == 1; }, 20));
  EXPECT_FALSE(b->CarriesEgg());
  // The kind must be cleared with the egg, or the next task choice would send the builder off to
  // lay it again.
  EXPECT_FALSE(b->ant);
  EXPECT_NE(b->state, AntBranch::movementToDropEggs);
}

class FoodDouble : public eng::MonoBehaviour, public game::IFoodSource {
 public:
  int units = 5;
  int CheckEatType() const override { return 2; }
  int TakeFood(int amount) override {
    // Never hands out more than is left: with 1 unit remaining a bite of 3 gets 1, and an empty
    // source gives 0.
    const int t = std::min(units, amount);
    units -= t;
    return t;
  }
  eng::Vector3 Position() const override { return transform()->position(); }
};

// The same food is met twice. With no use for it the builder walks past and keeps its state; once
// an empty stock exists, it stops to bite.
TEST_F(BuilderLifeTest, FoodMetOnTheWayIsBittenWhenItHasAUse) {
  BuilderBase* b = Spawn({5, 4});
  Frames(1);
  auto* food = eng::GameObject::Create("food")->AddComponent<FoodDouble>();
  b->state = AntBranch::expectation;
  b->TriggerFood(food->gameObject());
  EXPECT_EQ(b->state, AntBranch::expectation);  // no build, stock, fill or queen wants it
  StockAt({8, 4}, 0);
  b->TriggerFood(food->gameObject());
  ASSERT_EQ(b->state, AntBranch::delayForTakingFoodDungeon);
  EXPECT_EQ(b->foodType, 2);
  ASSERT_TRUE(RunUntil([&] { return b->FoodCount() > 0; }, 3));
  // One bite takes one unit, 5 - 1 = 4, and the same unit is added to the level's food total.
  EXPECT_EQ(food->units, 4);
  EXPECT_EQ(stats->totalFood, 1);
  EXPECT_EQ(b->state, AntBranch::movementForDropFood);
}

}  // namespace
}  // namespace anttest

namespace anttest {
namespace {

class ContactTest : public AntTest {
 protected:
  void SetUp() override { BuildNest(); }
};

// The ant stands on the very point that is probed, yet the probe must find the cell's sensor. An
// ant body that answered here would block pointing at the cell beneath it.
TEST_F(ContactTest, AnAntLeavesThePointerOnTheCellsSensors) {
  auto* sensor = eng::GameObject::Create("sensor")->AddComponent<eng::BoxCollider2D>();
  sensor->transform()->setPosition(game::IndexToPosition({3, 4}));
  Spawn({3, 4});
  Frames(2);
  const eng::Vector3 p = game::IndexToPosition({3, 4});
  EXPECT_EQ(eng::Physics2D::OverlapPoint({p.x, p.y}), sensor);
}

TEST_F(ContactTest, TheQueenContactStartsTheFinalApproach) {
  BuilderBase* b = Spawn({1, 4});
  Frames(1);
  // A route with several points is needed, so that jumping to the last one differs from where the
  // builder already is.
  ASSERT_TRUE(b->CheckWayForOneCell(AntBranch::movementToQueen, {8, 3}));
  auto* queen = eng::GameObject::Create("queen");
  queen->setTag("Queen");
  auto* circle = queen->AddComponent<eng::CircleCollider2D>();
  circle->radius = 0.2f;
  // The queen is put on top of the builder, far from the route's end, so only the contact can
  // explain the jump.
  queen->transform()->setPosition(b->transform()->position());
  Frames(2);
  // Touching the queen skips the points in between and leaves only the last one to approach.
  EXPECT_EQ(b->countPosInDung, static_cast<int>(b->dungeonPos.size()) - 1);
}

}  // namespace
}  // namespace anttest
