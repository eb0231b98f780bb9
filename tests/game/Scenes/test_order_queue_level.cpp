// The order queue in a level: two taps on the Builder shop card, builders
// bring food from the start stocks to the queen, the queue pays in, the
// paid eggs are laid in queen rooms and hatch; and a level saved while ants
// are queued goes on with the same slots, food paid in and counters.
#include <gtest/gtest.h>
#include "SourceDir.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/services/Log.h"
#include "game/AntScripts/Ant.h"
#include "game/AntScripts/AntBase.h"
#include "game/DataBank/SaveRecordStore.h"
#include "game/Manager/ColonyStock.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"
#include "game/OrderQueue/AntCountersPanel.h"
#include "game/OrderQueue/CardInGamePanels.h"
#include "game/OrderQueue/QueueControls.h"
#include "game/OrderQueue/ShopManager.h"
#include "game/Scenes/GameScene.h"
#include "standins/LevelStandIns.h"
#include "tests/game/Support/ScopedDataFolder.h"

namespace {

using game::AntSubType;
using game::CellIndex;

// A level built directly, without loading a scene. The engine is the first member, so it exists
// before the constructor body builds the level in it; shop and counters point into that level and
// are valid only as long as this object lives.
struct Level {
  eng::Engine engine;
  game::ShopManager* shop = nullptr;
  game::AntCountersPanel* counters = nullptr;

  explicit Level(uint32_t seed, std::vector<game::AntCard> deck = {}) {
    eng::Log::SetEcho(false);
    eng::Random::InitState(seed);
    game::LevelChoice choice;
    choice.world = game::World::Forest;
    choice.deck = std::move(deck);
    EXPECT_TRUE(game::GameScene::Build(choice, game::AddLevelStandIns));
    // Either lookup may find nothing and leave null, which is why the first test asserts both
    // pointers before using them.
    shop = engine.FindObjectOfType<game::ShopManager>();
    counters = engine.FindObjectOfType<game::AntCountersPanel>();
  }
  // Finds the shop card of a caste among the buttons on show. Buttons without a card and inactive
  // ones are passed over, so a hidden copy of the card is never tapped.
  game::AntButtonManager* Button(AntSubType kind) {
    for (auto* b : eng::FindObjectsOfType<game::AntButtonManager>())
      if (b->card && b->card->cardData.antSubType == kind && b->gameObject()->activeInHierarchy()) return b;
    return nullptr;
  }
  // The step between down and up makes the tap last one frame. The assertion leaves only this
  // function, so a missing card shows up in the caller as a queue that is too short.
  void Tap(AntSubType kind) {
    game::AntButtonManager* b = Button(kind);
    ASSERT_NE(b, nullptr);
    b->TriggerDown();
    engine.Step(1 / 30.f);
    b->TriggerUp();
  }
  // Runs until `done` or the seconds are up; true when done.
  template <class F>
  bool RunUntil(float seconds, F done) {
    // The condition is tested before each step and once more after the last, so a state reached on
    // the final step still counts. A condition that is never true makes this a plain wait: 30
    // seconds are 900 steps.
    for (int i = 0; i < static_cast<int>(seconds * 30); ++i) {
      if (done()) return true;
      engine.Step(1 / 30.f);
    }
    return done();
  }
};

TEST(OrderQueueLevel, TwoTappedBuildersArePaidForLaidAndHatch) {
  Level level(7);
  ASSERT_NE(level.shop, nullptr);
  ASSERT_NE(level.counters, nullptr);
  // Let the start colony's eggs hatch first.
  level.RunUntil(30, [] { return false; });
  // Counted only after the start eggs have hatched, so any later rise comes from the two orders.
  // An egg hatching late would break the exact totals below.
  const int builders = level.counters->ReturnAntCountIfSubType(AntSubType::Builder);
  const int total = level.counters->totalAnt;
  ASSERT_GT(builders, 0);
  ASSERT_GT(level.shop->OpenedSlotsCount(), 0);

  level.Tap(AntSubType::Builder);
  level.Tap(AntSubType::Builder);
  EXPECT_EQ(level.shop->antInQueueCount(), 2);
  // Two ants wait and food is asked for, yet no ant has been added: an order only enters the queue
  // and has to be paid for first.
  EXPECT_GT(level.shop->foodRequest(), 0);

  // The wait covers the whole chain of food brought in, eggs laid and eggs hatched. On a timeout
  // the message shows how far it got: ants still queued means the payment stalled, an empty queue
  // means the eggs did.
  EXPECT_TRUE(level.RunUntil(400, [&] {
    return level.counters->ReturnAntCountIfSubType(AntSubType::Builder) == builders + 2;
  })) << "queued " << level.shop->antInQueueCount() << ", paid in " << level.shop->currentFoodCount;
  EXPECT_EQ(level.counters->totalAnt, total + 2);
  EXPECT_EQ(level.shop->antInQueueCount(), 0);
  // Once everything is paid for, both labels must be back at zero, so the texts are compared as
  // well as the numbers behind them.
  EXPECT_EQ(level.shop->antInQueueCountText->text(), "0 <sprite=\"AntSmallIcon\" index=0>");
  EXPECT_EQ(level.shop->foodInQueueCountText->text(), "0 <sprite=\"MushroomSmallIcon\" index=0>");

  // A room's new limit reaches the panel through the room services.
  auto* hub = level.engine.FindObjectOfType<game::ManagerReqest>();
  ASSERT_TRUE(hub->services.roomServices);
  // The limit is set through the room services and not on the panel, so the text can change only
  // if the two are connected.
  hub->services.roomServices->UpdateLimit(AntSubType::Attacker, 3);
  // Stays false when there is no Attacker line at all, so a missing line fails in the same way as
  // a wrong number.
  bool shown = false;
  for (const auto& line : level.counters->lines)
    if (line.antSubType == AntSubType::Attacker) shown = line.limitText->text() == "3";
  EXPECT_TRUE(shown);
}

// A grown ant of each caste the level has comes out in the queen's chamber,
// starts as a hatched one of its caste and is counted; a warrior also
// counts against its barracks and shows their number as its line's limit.
TEST(OrderQueueLevel, AGrownAntOfEveryCasteStandsInTheQueensChamberAndIsCounted) {
  using game::CardRarity;
  // The deck names the queen and the five castes tried below. The queen is needed for the chamber
  // but is not bought in the loop.
  Level level(5, {{AntSubType::UniversalQueen, CardRarity::Common},
                  {AntSubType::Builder, CardRarity::Common},
                  {AntSubType::Loader, CardRarity::Common},
                  {AntSubType::Seeker, CardRarity::Common},
                  {AntSubType::Attacker, CardRarity::Common},
                  {AntSubType::Tank, CardRarity::Common}});
  level.engine.Step(1 / 30.f);
  auto* cm = level.engine.FindObjectOfType<game::CellManager>();
  ASSERT_FALSE(cm->QueenRoomList.empty());
  for (AntSubType kind : {AntSubType::Builder, AntSubType::Loader, AntSubType::Seeker, AntSubType::Attacker,
                          AntSubType::Tank}) {
    const int counted = level.counters->ReturnAntCountIfSubType(kind);
    const int warriors = cm->stock->GetWarriorCount(kind);
    // Castes are split between two classes, Ant and AntBase, so both are listed before and after
    // the purchase. Their common Component pointer lets one list hold either kind.
    std::vector<eng::Component*> before;
    for (auto* a : eng::FindObjectsOfType<game::Ant>()) before.push_back(a);
    for (auto* a : eng::FindObjectsOfType<game::AntBase>()) before.push_back(a);
    // This purchase skips the queue and the food: the ant is there and counted after a single
    // step.
    level.shop->buyAntDunge(kind);
    level.engine.Step(1 / 30.f);
    EXPECT_EQ(level.counters->ReturnAntCountIfSubType(kind), counted + 1) << game::ToString(kind);
    int placed = 0;
    auto check = [&](eng::Component* a, AntSubType k, CellIndex at, bool dunge) {
      // Leaves out other castes and everything that stood there before, so only the newly bought
      // ant is checked for its cell and for being underground.
      if (k != kind || std::find(before.begin(), before.end(), a) != before.end()) return;
      ++placed;
      EXPECT_TRUE(game::ListHas(cm->QueenRoomList, at)) << game::ToString(kind) << " at " << at.x << ", " << at.y;
      EXPECT_TRUE(dunge) << game::ToString(kind) << " underground";
    };
    for (auto* a : eng::FindObjectsOfType<game::Ant>()) check(a, a->antSubType, a->PosInThisTime, a->Dunge());
    for (auto* a : eng::FindObjectsOfType<game::AntBase>()) check(a, a->antSubType, a->PosInThisTime, a->Dunge());
    // Guards the checks inside the lambda, which would pass unnoticed if no new ant were found. A
    // count of two would mean the purchase made an extra ant.
    EXPECT_EQ(placed, 1) << game::ToString(kind);
    if (kind == AntSubType::Attacker || kind == AntSubType::Tank) {
      EXPECT_EQ(cm->stock->GetWarriorCount(kind), warriors + 1) << game::ToString(kind);
      auto* hub = level.engine.FindObjectOfType<game::ManagerReqest>();
      // The expected limit is read from the hub's list of rooms for this caste, so the check holds
      // for any number of barracks, including none.
      const std::size_t rooms = kind == AntSubType::Attacker ? hub->ListOfBarracks.size() : hub->ListOfTankBarrack.size();
      for (const auto& line : level.counters->lines) {
        if (line.antSubType == kind) {
          EXPECT_EQ(line.limitText->text(), std::to_string(rooms));
        }
      }
    }
  }
}

// The player's two taps come from an input script at the shop card's place
// on the screen, through the interface's pointer events.
TEST(OrderQueueLevel, TheScriptedTapsOrderTwoBuildersThatHatch) {
  eng::Log::SetEcho(false);
  eng::Engine engine;
  engine.time().fixedDeltaTime = 0.25f;
  auto& input = engine.system<eng::InputSystem>();
  eng::Random::InitState(0);
  // The script taps at places on the screen, so the size has to be fixed before the scene lays out
  // its cards.
  eng::ui::CanvasSystem::current().SetScreenSize({1280, 720});
  std::vector<std::string> errors;
  auto script =
      eng::InputScript::Load(std::string(ANT_SOURCE_DIR) + "/tests/scripts/order_queue_builders.input", errors);
  ASSERT_TRUE(script) << (errors.empty() ? "" : errors.front());
  input.PlayScript(std::move(*script));
  // The scene is registered and its choice set before LoadScene, which finds the scene by name.
  game::GameScene::Register(engine, game::AddLevelStandIns);
  game::GameScene::SetChoice(game::LevelChoice{});
  engine.LoadScene(game::GameScene::kName);
  // One second has to cover both the loading and the whole script; the check on scriptFinished
  // below fails if the script needs longer.
  engine.RunSeconds(1.0f, 1 / 30.f);
  auto* shop = engine.FindObjectOfType<game::ShopManager>();
  auto* counters = engine.FindObjectOfType<game::AntCountersPanel>();
  ASSERT_NE(shop, nullptr);
  ASSERT_NE(counters, nullptr);
  EXPECT_TRUE(input.scriptFinished());
  EXPECT_EQ(shop->antInQueueCount(), 2);
  const int start = 2;  // the start colony's builder eggs
  // Up to 9000 steps, 300 seconds, ending as soon as there are four builders: two from the start
  // eggs and two ordered.
  for (int i = 0; i < 300 * 30 && counters->ReturnAntCountIfSubType(AntSubType::Builder) < start + 2; ++i)
    engine.Step(1 / 30.f);
  EXPECT_EQ(counters->ReturnAntCountIfSubType(AntSubType::Builder), start + 2);
  const int foragers =
      counters->ReturnAntCountIfSubType(AntSubType::Loader) + counters->ReturnAntCountIfSubType(AntSubType::Seeker);
  EXPECT_EQ(foragers, 3) << "the start colony's forager eggs hatch too";
  // With the three foragers this makes seven ants, so an ant of any other caste or a third ordered
  // builder would show up here.
  EXPECT_EQ(counters->totalAnt, start + 2 + foragers);
  EXPECT_EQ(counters->lines[0].count->text(), "4");
  EXPECT_EQ(shop->antInQueueCount(), 0);
  EXPECT_EQ(shop->antInQueueCountText->text(), "0 <sprite=\"AntSmallIcon\" index=0>");
  EXPECT_EQ(shop->foodInQueueCountText->text(), "0 <sprite=\"MushroomSmallIcon\" index=0>");
  // The number after the slash is the food still asked for, which must be 0 when no order is left.
  EXPECT_NE(shop->progressBarText->text().find("/0 <sprite"), std::string::npos) << shop->progressBarText->text();
}

TEST(OrderQueueLevel, ALevelSavedWithAntsQueuedGoesOnWithTheSameQueueAndCounters) {
  game::SaveRecordStore store;
  std::string shopRecord, countersRecord;
  int builders = 0;
  {
    // The first level lives only in this block, so its engine is gone before the second is built.
    // The records and the count are copied out because its pointers die with it.
    Level level(11);
    level.RunUntil(30, [] { return false; });
    for (int i = 0; i < 5; ++i) level.Tap(AntSubType::Builder);
    ASSERT_EQ(level.shop->antInQueueCount(), 5);
    // Saved once the first delivery is in and ants still wait.
    ASSERT_TRUE(level.RunUntil(300, [&] { return level.shop->currentFoodCount > 0 || level.shop->antInQueueCount() < 5; }));
    ASSERT_GT(level.shop->antInQueueCount(), 0);
    // Each part is saved twice with no step between: into the store for loading, and as text for
    // comparing. A step in between could change the queue and make the two differ.
    level.shop->Save(store);
    level.counters->Save(store);
    shopRecord = level.shop->Save();
    countersRecord = level.counters->Save();
    builders = level.counters->ReturnAntCountIfSubType(AntSubType::Builder);
  }
  // A different seed, so agreement with the saved text comes from the load and not from the same
  // random course.
  Level second(12);
  std::string error;
  ASSERT_TRUE(second.shop->Load(store, &error)) << error;
  ASSERT_TRUE(second.counters->Load(store, &error)) << error;
  // Compared before any step and before AfterLoad, while the loaded state is still untouched.
  EXPECT_EQ(second.shop->Save(), shopRecord);
  EXPECT_EQ(second.counters->Save(), countersRecord);
  // Read before the level goes on, since the queue shrinks as food is paid in.
  const int queued = second.shop->antInQueueCount();
  second.shop->AfterLoad();
  // Every queued builder hatches on top of the loaded count (the second
  // level's own start eggs may hatch into it too).
  EXPECT_TRUE(second.RunUntil(600, [&] {
    return second.shop->antInQueueCount() == 0 &&
           second.counters->ReturnAntCountIfSubType(AntSubType::Builder) >= builders + queued;
  })) << second.counters->ReturnAntCountIfSubType(AntSubType::Builder) << " builders";
}

// The player quits with ants still queued; a second run started on the Game
// scene alone continues the slot through the world save with the same
// slots, food paid in and counters, and the queued ants are then bred.
TEST(OrderQueueLevel, AContinuedLevelKeepsItsQueueFoodPaidInAndCounters) {
  // One data folder serves both runs and has to outlive them, because the second run finds the
  // slot and its save there.
  gametest::ScopedDataFolder data;
  eng::Log::SetEcho(false);
  const float dt = 1 / 30.f;
  // Both engines get the same time step, screen size and scene registration, but no choice; only
  // the first run writes one.
  auto prepare = [](eng::Engine& engine) {
    engine.time().fixedDeltaTime = 0.25f;
    eng::ui::CanvasSystem::current().SetScreenSize({1280, 720});
    game::GameScene::Register(engine, game::AddLevelStandIns);
  };
  std::string shopRecord, countersRecord;
  int builders = 0, queued = 0, paidIn = 0, maxAnt = 0;
  {
    eng::Random::InitState(11);
    eng::Engine engine;
    prepare(engine);
    game::LevelChoice choice;
    choice.world = game::World::Forest;
    choice.slot = 1;
    // The choice is written with slot 1. The second run sets none of its own, so it can continue
    // only from what it reads back.
    game::GameScene::WriteChoice(choice);
    engine.LoadScene(game::GameScene::kName);
    engine.RunSeconds(30, dt);
    auto* shop = engine.FindObjectOfType<game::ShopManager>();
    auto* counters = engine.FindObjectOfType<game::AntCountersPanel>();
    ASSERT_TRUE(shop && counters);
    auto* button = [&]() -> game::AntButtonManager* {
      for (auto* b : eng::FindObjectsOfType<game::AntButtonManager>())
        if (b->card && b->card->cardData.antSubType == AntSubType::Builder && b->gameObject()->activeInHierarchy()) return b;
      return nullptr;
    }();
    ASSERT_NE(button, nullptr);
    for (int i = 0; i < 5; ++i) {
      button->TriggerDown();
      engine.Step(dt);
      button->TriggerUp();
    }
    ASSERT_EQ(shop->antInQueueCount(), 5);
    // Stops as soon as food is paid in or a slot is gone, so the save catches a queue that is
    // partly served.
    for (int i = 0; i < 300 * 30 && shop->currentFoodCount == 0 && shop->antInQueueCount() == 5; ++i) engine.Step(dt);
    ASSERT_GT(shop->antInQueueCount(), 0);
    engine.Quit();  // the level saves itself
    // Taken after quitting with no step between, so these texts describe the same state that the
    // level saved.
    shopRecord = shop->Save();
    countersRecord = counters->Save();
    builders = counters->ReturnAntCountIfSubType(AntSubType::Builder);
    queued = shop->antInQueueCount();
    paidIn = shop->currentFoodCount;
    maxAnt = counters->maxAnt;
  }
  eng::Random::InitState(12);
  eng::Engine engine;
  prepare(engine);
  // The capture starts before the scene loads, so errors logged while the save is read are
  // counted.
  eng::LogCapture log;
  engine.LoadScene(game::GameScene::kName);
  // A step of zero seconds lets the scene load without time passing, so the queue and the counters
  // can be compared exactly with the saved ones.
  engine.Step(0);
  auto* shop = engine.FindObjectOfType<game::ShopManager>();
  auto* counters = engine.FindObjectOfType<game::AntCountersPanel>();
  ASSERT_TRUE(shop && counters);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
  EXPECT_EQ(shop->antInQueueCount(), queued);
  EXPECT_EQ(shop->currentFoodCount, paidIn);
  EXPECT_EQ(shop->Save(), shopRecord) << "the same slots, cards and prices";
  EXPECT_EQ(counters->Save(), countersRecord);
  EXPECT_EQ(counters->maxAnt, maxAnt);
  EXPECT_EQ(counters->ReturnAntCountIfSubType(AntSubType::Builder), builders);
  // First the queue empties, which only means that the ants are paid for; the second wait of up to
  // 120 seconds gives the last eggs time to be laid and hatch.
  for (int i = 0; i < 600 * 30 && shop->antInQueueCount() > 0; ++i) engine.Step(dt);
  EXPECT_EQ(shop->antInQueueCount(), 0) << "the continued queue is paid for";
  for (int i = 0; i < 120 * 30 && counters->ReturnAntCountIfSubType(AntSubType::Builder) < builders + queued; ++i)
    engine.Step(dt);
  EXPECT_EQ(counters->ReturnAntCountIfSubType(AntSubType::Builder), builders + queued);
}

}  // namespace
