// The Game scene's colony makes its own ants: the start eggs hatch from the
// queen rooms' slots, queued builders are paid with food brought to the
// queen, their eggs are carried to a free slot and hatch, and the same seed
// gives the same hatch times.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/services/Log.h"
#include "game/AntScripts/AntTuning.h"
#include "game/AntScripts/BuilderBase.h"
#include "game/AntScripts/Queen.h"
#include "game/BuildingScripts/QueenRoom.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/LevelTuning.h"
#include "game/Manager/ManagerReqest.h"
#include "game/OrderQueue/CardInGamePanels.h"
#include "game/OrderQueue/ShopManager.h"
#include "game/Scenes/GameScene.h"
#include "standins/AntStandIns.h"
#include "standins/LevelStandIns.h"
#include "tests/game/Support/ScopedDataFolder.h"
#include "tests/game/Support/ForestLevel.h"

namespace {

struct ColonyRun {
  std::vector<double> hatchTimes;  // game time of each new builder
  int startEggs = 0;
  int births = 0;
  int eggsLaidByBuilders = 0;
  int builders = 0;
  std::vector<std::string> errors;
};

int Builders(const game::CellManager& cm) { return static_cast<int>(cm.workerList.size()); }

// The eggs of one kind lying in the rooms' slots.
int EggsLying(const std::vector<game::QueenRoom*>& rooms, game::AntSubType kind) {
  int n = 0;
  for (const game::QueenRoom* room : rooms)
    for (const auto& slot : room->eggsObj)
      if (slot && slot->Laid() && slot->HatchKind() == kind) ++n;
  return n;
}

ColonyRun RunColony(std::uint64_t seed, bool queueTwo) {
  const gametest::QuietMap quiet;  // only the run's own enemies
  ColonyRun out;
  // A new level every run: none continues the slot an earlier run saved.
  gametest::ScopedDataFolder data;
  const int listener = eng::Log::AddListener([&out](eng::LogLevel l, const std::string& line) {
    if (l == eng::LogLevel::Error) out.errors.push_back(line);
  });
  eng::Log::SetEcho(false);
  eng::Random::InitState(seed);
  game::AntsTuning::Reset();
  game::LevelTuning::Reset();
  {
    eng::Engine engine;
    game::GameScene::Register(engine, game::AddLevelStandIns);
    game::LevelChoice choice;
    choice.world = game::World::Forest;
    game::GameScene::SetChoice(choice);
    engine.LoadScene(game::GameScene::kName);
    engine.Step(1 / 60.f);
    // The level's rooms stand all through the run.
    const std::vector<game::QueenRoom*> rooms = engine.FindObjectsOfType<game::QueenRoom>();
    out.startEggs = EggsLying(rooms, game::AntSubType::Builder);
    auto* cm = engine.FindObjectOfType<game::CellManager>();
    auto* queue = engine.FindObjectOfType<game::ShopManager>();
    auto* queen = dynamic_cast<game::QueenBase*>(cm->QueenInScane.component());
    if (!queue || !queen) return out;
    const float dt = 1 / 60.f;
    int seen = Builders(*cm);
    bool queued = false;
    int eggsBefore = EggsLying(rooms, game::AntSubType::Builder);
    while (engine.time().time < 300) {
      engine.Step(dt);
      const int now = Builders(*cm);
      for (; seen < now; ++seen) out.hatchTimes.push_back(engine.time().time);
      seen = now;
      // Once the start colony stands, two builders are ordered.
      if (queueTwo && !queued && now >= 2) {
        for (const auto& card : queue->cards)
          if (card && card->cardData.antSubType == game::AntSubType::Builder) {
            queued = queue->OnShopAntButtonClick(*card) && queue->OnShopAntButtonClick(*card);
            break;
          }
      }
      const int eggs = EggsLying(rooms, game::AntSubType::Builder);
      if (queued && eggs > eggsBefore) out.eggsLaidByBuilders += eggs - eggsBefore;
      eggsBefore = eggs;
    }
    out.births = queen->births;
    out.builders = Builders(*cm);
  }
  eng::Log::RemoveListener(listener);
  eng::Log::SetEcho(true);
  return out;
}

TEST(GameSceneColony, TheStartEggsHatchAndTwoQueuedBuildersAreBredFromFoodBroughtToTheQueen) {
  const ColonyRun r = RunColony(7, true);
  EXPECT_TRUE(r.errors.empty()) << r.errors.front();
  EXPECT_EQ(r.startEggs, 2) << "the start colony's builder eggs lie in the slots";
  ASSERT_GE(r.hatchTimes.size(), 2u);
  EXPECT_LE(r.hatchTimes[0], 14.1);
  EXPECT_LE(r.hatchTimes[1], 14.1);
  EXPECT_GE(r.hatchTimes[0], 8);
  EXPECT_EQ(r.births, 2) << "the queen gives birth as each egg is taken";
  EXPECT_EQ(r.eggsLaidByBuilders, 2);
  ASSERT_EQ(r.hatchTimes.size(), 4u) << "two new builders within the five minutes";
  EXPECT_EQ(r.builders, 4);
}

TEST(GameSceneColony, TheSameSeedGivesTheSameHatchTimes) {
  const ColonyRun a = RunColony(7, true), b = RunColony(7, true);
  EXPECT_EQ(a.hatchTimes, b.hatchTimes);
  const ColonyRun none = RunColony(7, false);
  EXPECT_EQ(none.births, 0) << "nothing queued, nothing bred";
  EXPECT_EQ(none.builders, 2);
}

}  // namespace
