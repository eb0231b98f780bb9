// The queen: her walks along the queen-room columns of her row, her jumps
// to another cell of her group, her healing and her death; and the queen
// manager's request flag and food hand-over.
#include <cmath>
#include <fstream>

#include "game/AntScripts/Queen.h"
#include "game/Common/RecordRead.h"
#include "game/FightSystem/AntFighting.h"
#include "game/FightSystem/AntFightingTemplates.h"
#include "standins/AntStandIns.h"
#include "tests/game/AntScripts/AntFixture.h"
#include "tests/support/TempFolder.h"

namespace anttest {
namespace {

using game::QueenBase;

// Sets up a nest with one queen, her fighting part and a linked manager. The links run both ways:
// the manager knows the hub, the cells and the order queue, and the hub finds the manager through
// its services.
class QueenTest : public AntTest {
 protected:
  void SetUp() override {
    BuildNest();
    manager = eng::GameObject::Create("ManagerQueen")->AddComponent<game::ManagerQueen>();
    manager->cellManager = cm;
    manager->managerReqest = hub;
    manager->shopManager = queue;
    hub->services.managerQueen = manager;
    eng::GameObject* go =
        eng::Instantiate(game::QueenTemplate(AntSubType::UniversalQueen, hub, game::QueenFighting()));
    queen = go->GetComponent<QueenBase>();
    fighting = go->GetComponent<game::FightingQueen>();
    cm->QueenInScane = game::Link<game::IQueen>::On(go);
    queen->SetManagerObject(eng::GameObject::Create("Dungeon"));
    // Her own timers stay out of the way unless a test wants them.
    queen->timerGoToCell = queen->timerFlip = 1e9f;
  }

  // Queen-room cells on row 3 at the columns, her group and the active one.
  void Row(std::vector<int> columns, int at) {
    // Gives her group and the active list the same cells, then places her, and only then rebuilds
    // rezList, which is derived from the columns of the row she stands on. The starting column
    // should be one of those listed.
    CellList cells;
    for (int x : columns) cells.push_back({x, 3});
    queen->QueenRoomList = cells;
    cm->QueenRoomList = cells;
    queen->PlaceOn({at, 3});
    queen->CheckHorixontalVector();
  }
  void Walk(bool right) {
    // Starts a walk at once, since SetUp has put her own walk timer out of reach. An empty plan
    // leaves goToCell false, so no walk begins with nothing to cover.
    queen->PlanWalk(right);
    queen->StartTransform();
    queen->goToCell = !queen->goList.empty();
  }

  game::ManagerQueen* manager = nullptr;
  QueenBase* queen = nullptr;
  game::FightingQueen* fighting = nullptr;
};

TEST_F(QueenTest, AWalkCoversTheRunOfAdjacentColumnsAndStopsOnItsLastButOne) {
  // The columns are given unsorted on purpose. Sorted they are 3, 4, 5, 7, and the gap at 6 ends
  // the run, so from 4 the right plan is just 5 and the left plan just 3.
  Row({7, 3, 5, 4}, 4);
  EXPECT_EQ(queen->rezList, (std::vector<int>{3, 4, 5, 7}));
  const float x = queen->transform()->position().x;
  for (bool right : {true, false}) {
    Walk(right);
    EXPECT_EQ(queen->goList, std::vector<int>{right ? 5 : 3});
    Frames(30);
    EXPECT_FALSE(queen->goToCell);
    EXPECT_EQ(hub->QueenPosIndex, (CellIndex{4, 3})) << "a plan of one column does not move her";
    EXPECT_FLOAT_EQ(queen->transform()->position().x, x);
  }

  Row({3, 4, 5, 6}, 3);
  Walk(true);
  EXPECT_EQ(queen->goList, (std::vector<int>{4, 5, 6}));
  Walk(false);
  EXPECT_TRUE(queen->goList.empty()) << "nothing lies left of the first column";
  Walk(true);
  // She plans 4, 5, 6 but halts on 5, the last but one. By the same rule a plan of a single column
  // has no stop and leaves her where she is.
  ASSERT_TRUE(RunUntil([&] { return !queen->goToCell; }, 20));
  EXPECT_EQ(hub->QueenPosIndex, (CellIndex{5, 3}));
  EXPECT_NEAR(queen->transform()->position().x, game::IndexToPosition({5, 3}).x, 0.1f);

  Row({1, 2, 3, 4}, 4);
  Walk(false);
  EXPECT_EQ(queen->goList, (std::vector<int>{3, 2, 1})) << "the left walk reaches the row's first column";
}

TEST_F(QueenTest, MarkingACellOfHerPlannedWalkForDemolitionStopsItAtOnce) {
  // Real rooms are needed here, because the stop is triggered through the room's own demolition
  // call and not through the queen.
  for (int x : {3, 4, 5, 6}) QueenRoomAt({x, 3});
  Row({3, 4, 5, 6}, 3);
  Walk(true);
  Frames(2);
  ASSERT_TRUE(queen->goToCell);
  auto* room = dynamic_cast<game::QueenRoom*>(At(5, 3).queenRoom.get());
  ASSERT_NE(room, nullptr);
  // Column 5 lies in her plan 4, 5, 6. The checks follow without a frame in between, so the walk
  // must end inside this call.
  room->DeconstructionLayoutSetup();
  EXPECT_FALSE(queen->goToCell);
  EXPECT_FALSE(queen->walkAnim);
  EXPECT_EQ(queen->rezList, (std::vector<int>{3, 4, 6})) << "the marked column is no longer hers to walk";
}

TEST_F(QueenTest, ATapOnTheUndergroundMovesHerOnlyPastHerJumpTimerWithTheFlagOff) {
  Row({2, 3, 4, 5, 6}, 4);
  // A cell on another row, added to her group only, so a jump can also leave the row she walks on.
  queen->QueenRoomList.push_back({4, 4});
  queen->timerAllAxesMax = 10;
  struct Case {
    float timer;
    bool request;
    bool moves;
  } cases[] = {{5, false, false}, {11, true, false}, {11, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.timer << (c.request ? " with the request flag" : ""));
    bool moved = false;
    // A jump shows as timerAllAxes falling to 0, so the timer and the flag are set afresh for each
    // try. A case that must not move her has to hold out through all 40 calls.
    for (int i = 0; i < 40 && !moved; ++i) {
      queen->timerAllAxes = c.timer;
      hub->eggsReqest = c.request;
      queen->CheckVerticalPos();
      moved = queen->timerAllAxes == 0;
    }
    EXPECT_EQ(moved, c.moves);
    EXPECT_TRUE(game::ListHas(queen->QueenRoomList, hub->QueenPosIndex));
  }
  hub->eggsReqest = false;
}

TEST_F(QueenTest, WithEveryCellOfHerGroupMarkedForDemolitionSheStays) {
  Row({3, 4, 5}, 4);
  // Her own cell is marked as well, so not even the place she stands on is left as a valid choice.
  for (int x : {3, 4, 5}) At(x, 3).demolitionOrdered = true;
  const eng::Vector3 before = queen->transform()->position();
  queen->movingQueenOnAllAxes();
  EXPECT_EQ(hub->QueenPosIndex, (CellIndex{4, 3}));
  EXPECT_EQ(queen->transform()->position(), before);
}

TEST_F(QueenTest, SheHealsAfterTheDelayWithoutHitsOneStepASecond) {
  Row({3, 4}, 4);
  Frames(1);  // she has started and taken her full health
  ASSERT_EQ(queen->maxHeals, 100);
  queen->healsAddInSec = 25;
  queen->reloadTimerBeforeStartRecovery = 5;
  fighting->SetHealth(40);
  // A hit of 0 takes no health but still starts the recovery delay, which keeps the numbers below
  // simple.
  fighting->Damage(0, {}, false);
  const float t0 = Now();
  // Runs on to a moment measured from t0, not from the previous call, so the times have to be
  // asked for in rising order.
  auto at = [&](float s) {
    while (Now() - t0 < s) Frames(1);
    return fighting->Health();
  };
  EXPECT_EQ(at(4.9f), 40);
  // The delay ends at 5 s and the first step of 25 comes a second later. The hit at 6.5 s moves
  // the next start to 11.5 s, with steps at about 12.5 s and 13.5 s. At 90 she is still below 100
  // and gets a full step to 115, after which healing ends.
  EXPECT_EQ(at(6.5f), 65);
  fighting->Damage(0, {}, false);  // the delay starts again
  EXPECT_EQ(at(11.3f), 65);
  EXPECT_EQ(at(12.8f), 90);
  EXPECT_EQ(at(14.8f), 115) << "the last step is not cut at the full health";
  EXPECT_EQ(at(17), 115);
  EXPECT_FALSE(queen->healing);
}

TEST_F(QueenTest, HerDeathLosesTheLevelOnceButNotWhileTheSceneIsTornDown) {
  Frames(1);
  fighting->Damage(1000, {}, false);
  // Her death clip ends the fight; a second before the level is lost.
  for (int i = 0; i < 120 && gameData->defeats == 0; ++i) Frames(1);
  EXPECT_EQ(gameData->defeats, 1);
  EXPECT_TRUE(gameData->lastDeathQueen);
  EXPECT_EQ(eng::Time::timeScale(), 0.0f);
  // The defeat has stopped time. It must run again for the second half, where an unchanged scale
  // of 1 shows that no further defeat was declared.
  eng::Time::setTimeScale(1);

  eng::GameObject* go =
      eng::Instantiate(game::QueenTemplate(AntSubType::UniversalQueen, hub, game::QueenFighting()));
  auto* second = go->GetComponent<QueenBase>();
  eng::GameObject* dungeon = eng::GameObject::Create("Dungeon");
  second->SetManagerObject(dungeon);
  // Losing her manager object is how the queen recognises a scene being torn down. The frame after
  // it lets the destruction take effect before Death is called.
  eng::Destroy(dungeon);
  Frames(1);
  second->Death();
  EXPECT_EQ(gameData->defeats, 1);
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

TEST_F(QueenTest, ATapOnHerOpensTheOrderPanelUnlessHerTapAreaIsOff) {
  queen->OnOffCollider(false);  // build mode
  // The tap handler is called directly, so it must check the switched-off area itself and cannot
  // rely on the collider receiving no clicks.
  queen->OnMouseDown();
  EXPECT_FALSE(queue->panelActive);
  queen->OnOffCollider(true);
  queen->OnMouseDown();
  EXPECT_TRUE(queue->panelActive);
}

TEST_F(QueenTest, AHandOverWithAnEmptyQueueClearsTheRequestAndPaysNothing) {
  QueenRoomAt({2, 4});
  // The room has free slots, so the empty queue is the only reason for the refusal and for
  // dropping the flag.
  hub->eggsReqest = true;
  EXPECT_FALSE(manager->AddEat(3));
  EXPECT_FALSE(hub->eggsReqest) << "even with free slots";
  EXPECT_TRUE(hub->eggsAnt.empty());
  EXPECT_EQ(queue->foodRequest(), 0);
}

TEST_F(QueenTest, AHandOverWithAnAntQueuedAndAFreeSlotPaysTheQueue) {
  QueenRoomAt({2, 4});
  queue->AddOrder(AntSubType::Builder, 5);
  EXPECT_TRUE(hub->eggsReqest) << "the queue asked the queen again";
  // The order costs 5. Paying 2 leaves 3 to go with 2 paid in and no egg yet; the next 3 complete
  // it, and only then does the egg appear and the order leave the queue.
  EXPECT_TRUE(manager->AddEat(2));
  EXPECT_EQ(queue->foodRequest(), 3);
  EXPECT_EQ(queue->paidIn, 2);
  EXPECT_TRUE(hub->eggsAnt.empty());
  EXPECT_TRUE(manager->AddEat(3));
  ASSERT_EQ(hub->eggsAnt.size(), 1u);
  EXPECT_EQ(templates->KindOf(hub->eggsAnt[0].get()), AntSubType::Builder);
  EXPECT_EQ(queue->antInQueueCount(), 0);
  EXPECT_FALSE(hub->eggsReqest) << "nothing more is queued";
}

TEST_F(QueenTest, FoodHandedOverWithNoFreeSlotIsRefusedAndTheFlagFollowsEveryFrame) {
  game::QueenRoom* room = QueenRoomAt({2, 4});
  queue->AddOrder(AntSubType::Builder, 5);
  // Two eggs fill the room. The order stays queued and owes its full 5, so the refusal here comes
  // from the missing slot and not from an empty queue.
  room->AddEggs(templates->FindAntIfType(AntSubType::Builder));
  room->AddEggs(templates->FindAntIfType(AntSubType::Builder));
  hub->eggsReqest = true;
  EXPECT_FALSE(manager->AddEat(2));
  EXPECT_EQ(queue->foodRequest(), 5);
  EXPECT_FALSE(hub->eggsReqest);
  hub->eggsReqest = true;
  Frames(1);
  EXPECT_FALSE(hub->eggsReqest) << "the frame step clears a flag no slot backs";
}

TEST_F(QueenTest, ABuilderWhoseFoodIsRefusedKeepsItAndChoosesAgain) {
  StockAt({7, 3}, 0);
  Row({3, 4}, 4);
  BuilderBase* b = Spawn({4, 3});
  Frames(1);
  // With no route left and a timer below 0, the builder counts as having arrived, so CheckBranch
  // goes straight to the hand-over. Both route lists are cleared together to keep them in step.
  b->dungeonPos.clear();
  b->dungeonPosIndex.clear();
  b->SetFoodCount(2);
  b->state = AntBranch::movementToQueen;
  b->timer = -1;
  hub->eggsReqest = true;  // stale: nothing is queued
  b->CheckBranch(b->state);
  EXPECT_EQ(b->FoodCount(), 2);
  // The refused food is not lost: the builder still carries 2 and turns to dropping it, for which
  // the empty stock at {7, 3} has room.
  EXPECT_EQ(b->state, AntBranch::movementForDropFood);
}

TEST_F(QueenTest, HerRecordRoundTripsWithItsKeysInOrderAndRefusesACellOutsideTheGrid) {
  Row({3, 4, 5, 6}, 3);
  // Saved in the middle of a walk, so the plan, the walking flag and the position hold real values
  // that the copy has to reproduce.
  Walk(true);
  Frames(3);
  const std::string text = queen->Save();
  eng::json::Json j;
  ASSERT_TRUE(eng::json::Parse(text, j));
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"posBD", "rotZ", "QueenRoomList", "transformBool", "speed", "posY", "posX",
                                            "healsAddInSec", "goToCell", "timerAllAxes", "timerFlip", "timerGoToCell",
                                            "rezList", "goList", "timerAllAxesMax", "timerFlipMax", "timerFlipMin",
                                            "timerGoToCellMin", "timerGoToCellMax", "goCounter", "goCellIndex",
                                            "point"}));
  EXPECT_FALSE(j["transformBool"].get<bool>());
  eng::GameObject* go =
      eng::Instantiate(game::QueenTemplate(AntSubType::UniversalQueen, hub, game::QueenFighting()));
  auto* copy = go->GetComponent<QueenBase>();
  ASSERT_TRUE(copy->LoadRecord(text));
  EXPECT_EQ(copy->Save(), text);

  // Spoils a single field of an otherwise good record. Comparing the full text afterwards shows
  // that the cell is checked before anything is taken over.
  j["posX"] = 500;
  EXPECT_FALSE(copy->LoadRecord(j.dump()));
  EXPECT_TRUE(HasError("outside the grid"));
  EXPECT_EQ(copy->Save(), text) << "a refused record changes nothing";

  const std::string managerText = manager->Save();
  EXPECT_EQ(managerText.find("foodReqest") < managerText.find("QueenPosIndex"), true);
  // Moves the stored position away first, so the following match proves that Load restored it.
  hub->QueenPosIndex = {1, 1};
  manager->Load(managerText);
  EXPECT_EQ(manager->Save(), managerText);
  EXPECT_THROW(manager->Load(R"({"foodReqest":true,"QueenPosIndex":{"x":-3,"y":2}})"), game::DataBank::RecordRefused);
  EXPECT_EQ(manager->Save(), managerText);
}

}  // namespace
}  // namespace anttest

namespace anttest {
namespace {

TEST(QueenTuningTest, ABadQueenValueRefusesTheFileByFieldAndTheDefaultsStay) {
  // Each block holds just the fields that break a rule. In the second one both values are fine
  // alone, but a minimum of 12 above a maximum of 4 is refused under the minimum's name.
  struct Case {
    const char* block;
    const char* field;
  } cases[] = {{R"({"queen": {"timerFlipMin": -1}})", "queen.timerFlipMin"},
               {R"({"queen": {"timerGoToCellMin": 12, "timerGoToCellMax": 4}})", "queen.timerGoToCellMin"},
               {R"({"queen": {"reloadTimerBeforeStartRecovery": -5}})", "queen.reloadTimerBeforeStartRecovery"},
               {R"({"upgrade": {"request": -4}})", "upgrade.request"}};
  const testsupport::TempFolder tempFolder;
  const std::string path = tempFolder.file("ants_bad_queen.json");
  for (const Case& c : cases) {
    {
      // The inner scope closes the stream, which writes the text out before ReadFile opens the
      // path. Each case overwrites the same file.
      std::ofstream out(path);
      out << c.block;
    }
    game::AntsTuning read;
    // None of the blocks sets the speed, so a 7 that survives shows the caller's values were
    // replaced neither by the file nor by defaults.
    read.queen.speed = 7;  // what the caller held
    std::string err;
    EXPECT_FALSE(game::AntsTuning::ReadFile(path, read, err)) << c.field;
    EXPECT_NE(err.find(c.field), std::string::npos) << err;
    EXPECT_NE(err.find(path), std::string::npos) << "the file is named: " << err;
    EXPECT_EQ(read.queen.speed, 7) << "nothing read changes what was held";
  }
  game::AntsTuning shipped;
  std::string err;
  EXPECT_TRUE(game::AntsTuning::ReadFile(game::AntsTuning::DefaultPath(), shipped, err)) << err;
}

}  // namespace
}  // namespace anttest
