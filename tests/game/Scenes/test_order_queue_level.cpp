// The order queue in a level: two taps on the Builder shop card, builders
// bring food from the start stocks to the queen, the queue pays in, the
// paid eggs are laid in queen rooms and hatch; and a level saved while ants
// are queued goes on with the same slots, food paid in and counters.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/services/Log.h"
#include "game/DataBank/SaveRecordStore.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"
#include "game/OrderQueue/AntCountersPanel.h"
#include "game/OrderQueue/CardInGamePanels.h"
#include "game/OrderQueue/QueueControls.h"
#include "game/OrderQueue/ShopManager.h"
#include "game/Scenes/GameScene.h"
#include "standins/LevelStandIns.h"

namespace {

using game::AntSubType;

struct Level {
  eng::Engine engine;
  game::ShopManager* shop = nullptr;
  game::AntCountersPanel* counters = nullptr;

  explicit Level(uint32_t seed) {
    eng::Log::SetEcho(false);
    eng::Random::InitState(seed);
    game::LevelChoice choice;
    choice.world = game::World::Forest;
    EXPECT_TRUE(game::GameScene::Build(choice, game::AddLevelStandIns));
    shop = engine.FindObjectOfType<game::ShopManager>();
    counters = engine.FindObjectOfType<game::AntCountersPanel>();
  }
  game::AntButtonManager* Button(AntSubType kind) {
    for (auto* b : eng::FindObjectsOfType<game::AntButtonManager>())
      if (b->card && b->card->card.antSubType == kind && b->gameObject()->activeInHierarchy()) return b;
    return nullptr;
  }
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
  const int builders = level.counters->ReturnAntCountIfSubType(AntSubType::Builder);
  const int total = level.counters->totalAnt;
  ASSERT_GT(builders, 0);
  ASSERT_GT(level.shop->OpenedSlotsCount(), 0);

  level.Tap(AntSubType::Builder);
  level.Tap(AntSubType::Builder);
  EXPECT_EQ(level.shop->antInQueueCount(), 2);
  EXPECT_GT(level.shop->foodRequest(), 0);

  EXPECT_TRUE(level.RunUntil(400, [&] {
    return level.counters->ReturnAntCountIfSubType(AntSubType::Builder) == builders + 2;
  })) << "queued " << level.shop->antInQueueCount() << ", paid in " << level.shop->currentFoodCount;
  EXPECT_EQ(level.counters->totalAnt, total + 2);
  EXPECT_EQ(level.shop->antInQueueCount(), 0);
  EXPECT_EQ(level.shop->antInQueueCountText->text(), "0 <sprite=\"AntSmallIcon\" index=0>");
  EXPECT_EQ(level.shop->foodInQueueCountText->text(), "0 <sprite=\"MushroomSmallIcon\" index=0>");

  // A room's new limit reaches the panel through the room services.
  auto* hub = level.engine.FindObjectOfType<game::ManagerReqest>();
  ASSERT_TRUE(hub->services.roomServices);
  hub->services.roomServices->UpdateLimit(AntSubType::Attacker, 3);
  bool shown = false;
  for (const auto& line : level.counters->lines)
    if (line.antSubType == AntSubType::Attacker) shown = line.limitText->text() == "3";
  EXPECT_TRUE(shown);
}

// The player's two taps come from an input script at the shop card's place
// on the screen, through the interface's pointer events.
TEST(OrderQueueLevel, TheScriptedTapsOrderTwoBuildersThatHatch) {
  eng::Log::SetEcho(false);
  eng::Engine engine;
  engine.time().fixedDeltaTime = 0.25f;
  auto& input = engine.system<eng::InputSystem>();
  eng::Random::InitState(0);
  eng::ui::CanvasSystem::current().SetScreenSize({1280, 720});
  std::vector<std::string> errors;
  auto script =
      eng::InputScript::Load(std::string(ANT_SOURCE_DIR) + "/tests/scripts/order_queue_builders.input", errors);
  ASSERT_TRUE(script) << (errors.empty() ? "" : errors.front());
  input.PlayScript(std::move(*script));
  game::GameScene::Register(engine, game::AddLevelStandIns);
  game::GameScene::SetChoice(game::LevelChoice{});
  engine.LoadScene(game::GameScene::kName);
  engine.RunSeconds(1.0f, 1 / 30.f);
  auto* shop = engine.FindObjectOfType<game::ShopManager>();
  auto* counters = engine.FindObjectOfType<game::AntCountersPanel>();
  ASSERT_NE(shop, nullptr);
  ASSERT_NE(counters, nullptr);
  EXPECT_TRUE(input.scriptFinished());
  EXPECT_EQ(shop->antInQueueCount(), 2);
  const int start = 2;  // the start colony's builder eggs
  for (int i = 0; i < 300 * 30 && counters->ReturnAntCountIfSubType(AntSubType::Builder) < start + 2; ++i)
    engine.Step(1 / 30.f);
  EXPECT_EQ(counters->ReturnAntCountIfSubType(AntSubType::Builder), start + 2);
  EXPECT_EQ(counters->totalAnt, start + 2);
  EXPECT_EQ(counters->lines[0].count->text(), "4");
  EXPECT_EQ(shop->antInQueueCount(), 0);
  EXPECT_EQ(shop->antInQueueCountText->text(), "0 <sprite=\"AntSmallIcon\" index=0>");
  EXPECT_EQ(shop->foodInQueueCountText->text(), "0 <sprite=\"MushroomSmallIcon\" index=0>");
  EXPECT_NE(shop->progressBarText->text().find("/0 <sprite"), std::string::npos) << shop->progressBarText->text();
}

TEST(OrderQueueLevel, ALevelSavedWithAntsQueuedGoesOnWithTheSameQueueAndCounters) {
  game::SaveRecordStore store;
  std::string shopRecord, countersRecord;
  int builders = 0;
  {
    Level level(11);
    level.RunUntil(30, [] { return false; });
    for (int i = 0; i < 5; ++i) level.Tap(AntSubType::Builder);
    ASSERT_EQ(level.shop->antInQueueCount(), 5);
    // Saved once the first delivery is in and ants still wait.
    ASSERT_TRUE(level.RunUntil(300, [&] { return level.shop->currentFoodCount > 0 || level.shop->antInQueueCount() < 5; }));
    ASSERT_GT(level.shop->antInQueueCount(), 0);
    level.shop->Save(store);
    level.counters->Save(store);
    shopRecord = level.shop->Save();
    countersRecord = level.counters->Save();
    builders = level.counters->ReturnAntCountIfSubType(AntSubType::Builder);
  }
  Level second(12);
  std::string error;
  ASSERT_TRUE(second.shop->Load(store, &error)) << error;
  ASSERT_TRUE(second.counters->Load(store, &error)) << error;
  EXPECT_EQ(second.shop->Save(), shopRecord);
  EXPECT_EQ(second.counters->Save(), countersRecord);
  const int queued = second.shop->antInQueueCount();
  second.shop->AfterLoad();
  // Every queued builder hatches on top of the loaded count (the second
  // level's own start eggs may hatch into it too).
  EXPECT_TRUE(second.RunUntil(600, [&] {
    return second.shop->antInQueueCount() == 0 &&
           second.counters->ReturnAntCountIfSubType(AntSubType::Builder) >= builders + queued;
  })) << second.counters->ReturnAntCountIfSubType(AntSubType::Builder) << " builders";
}

}  // namespace
