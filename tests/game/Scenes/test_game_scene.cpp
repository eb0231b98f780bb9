// The world scene "Game": a new level for a world choice.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/services/Log.h"
#include "game/Dungeon/DungeonView.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"
#include "game/OrderQueue/AntCountersPanel.h"
#include "game/OrderQueue/ShopManager.h"
#include "game/Scenes/GameScene.h"
#include "game/Scenes/Save.h"
#include "game/UserInput/QueenBubble.h"
#include "game/UserInput/RoomPanel.h"
#include "standins/LevelStandIns.h"

namespace {

using game::GameScene::ParseDifficulty;
using game::GameScene::ParseWorld;

// The parsers ignore case, so "tundra" and "SEMIDESERT" both match. A name they do not know, the
// empty one included, gives an empty result rather than a default, which is why "Field" and "Easy"
// are tested as false.
TEST(GameScene, WorldAndDifficultyNames) {
  EXPECT_EQ(ParseWorld("Forest"), game::World::Forest);
  EXPECT_EQ(ParseWorld("tundra"), game::World::Tundra);
  EXPECT_EQ(ParseWorld("SEMIDESERT"), game::World::Semidesert);
  EXPECT_FALSE(ParseWorld("Field"));
  EXPECT_FALSE(ParseWorld(""));
  EXPECT_EQ(ParseDifficulty("Hard"), game::DifficultyLevel::Hard);
  EXPECT_EQ(ParseDifficulty("normal"), game::DifficultyLevel::Normal);
  EXPECT_FALSE(ParseDifficulty("Easy"));
}

TEST(GameScene, LoadingItStartsANewLevelOfTheChosenWorld) {
  eng::Log::SetEcho(false);
  eng::Engine engine;
  eng::Random::InitState(9);
  game::GameScene::Register(engine, game::AddLevelStandIns);
  game::LevelChoice choice;
  choice.world = game::World::Swamp;
  choice.difficulty = game::DifficultyLevel::Hard;
  // The choice has to be set before the load, because LoadScene is given only the scene's name.
  game::GameScene::SetChoice(choice);
  engine.LoadScene(game::GameScene::kName);
  engine.Step(1 / 60.f);
  engine.Step(1 / 60.f);
  EXPECT_EQ(engine.activeSceneName(), "Game");
  auto* cm = engine.FindObjectOfType<game::CellManager>();
  ASSERT_NE(cm, nullptr);
  EXPECT_EQ(cm->grid.widthAndHeight, (game::CellIndex{52, 40})) << "the swamp's map";
  EXPECT_FALSE(cm->QueenRoomList.empty());
  EXPECT_TRUE(cm->QueenInScane);
  // Looks two rows under the entrance, where a smaller y lies deeper. The cell must be connected,
  // so the entrance leads into the nest from the start.
  const game::Cell* below = cm->grid.CellAt({cm->grid.enterNom.x, cm->grid.enterNom.y - 2});
  ASSERT_NE(below, nullptr);
  EXPECT_TRUE(below->connect);
  auto* view = engine.FindObjectOfType<game::DungeonView>();
  ASSERT_NE(view, nullptr);
  EXPECT_GT(view->map(game::DungeonView::outlineLayer)->tileCount(), 100u);
  EXPECT_NE(eng::Camera::main(), nullptr);
}

TEST(GameScene, TheSetUpAsksForTheMissingPartsOnceAndLinksWhatItGets) {
  eng::Log::SetEcho(false);
  eng::Engine engine;
  eng::Random::InitState(9);
  int asked = 0;
  game::LevelObjects given;
  game::MissingParts parts;
  // Counts its calls and keeps copies of what it was given and what it returned, so the checks
  // after Build can compare the level's links with both. It writes through references to the
  // locals above, which outlive the call to Build.
  auto addMissing = [&](const game::LevelObjects& level) {
    ++asked;
    given = level;
    parts = game::AddLevelStandIns(level);
    return parts;
  };
  game::LevelChoice choice;
  choice.world = game::World::Tundra;
  ASSERT_TRUE(game::GameScene::Build(choice, addMissing));
  EXPECT_EQ(asked, 1);
  auto* cm = engine.FindObjectOfType<game::CellManager>();
  ASSERT_NE(cm, nullptr);
  game::ManagerReqest* hub = cm->managerReqest.get();
  EXPECT_EQ(given.cellManager, cm);
  EXPECT_EQ(given.hub, hub);
  EXPECT_NE(given.assets, nullptr);
  // The order queue and the counters panel are the level's own.
  ASSERT_TRUE(cm->shopManager);
  // A non-null link would not tell the level's own queue from a part that was handed in, so the
  // cast names the class that has to stand behind it. The checks of the counters, save, room panel
  // and bubble below work the same way.
  EXPECT_NE(dynamic_cast<game::ShopManager*>(cm->shopManager.get()), nullptr);
  EXPECT_EQ(hub->shopManager, cm->shopManager);
  // One queue is reached by three links, the cell manager's, the hub's and the egg service's; the
  // last is compared by the component behind it.
  EXPECT_EQ(hub->services.eggQueue.component(), cm->shopManager.component());
  EXPECT_NE(dynamic_cast<game::AntCountersPanel*>(hub->services.antCounters.get()), nullptr);
  // The level's start-up and save is the scene's own.
  ASSERT_TRUE(cm->save);
  EXPECT_EQ(hub->save, cm->save);
  EXPECT_NE(dynamic_cast<game::Save*>(cm->save.get()), nullptr);
  // The room panel is the level's own, as no part was given for it.
  EXPECT_FALSE(parts.roomPanel);
  ASSERT_TRUE(cm->roomInfo);
  EXPECT_NE(dynamic_cast<game::RoomPanel*>(cm->roomInfo.component()), nullptr);
  // The queen's bubble is the scene's own.
  EXPECT_NE(dynamic_cast<game::QueenBubble*>(hub->queenBubble.component()), nullptr);
  // Here the link must be the very part that was given, not one the level made.
  EXPECT_EQ(hub->improvement, parts.improvement);
  // The underground fog is the level's own, over the grid.
  EXPECT_EQ(cm->WFMDunge.component(), engine.FindObjectOfType<game::WFMDunge>());
  EXPECT_EQ(cm->save->WorldName(), game::World::Tundra);
  EXPECT_TRUE(cm->QueenInScane) << "the queen comes from the parts' template";
}

TEST(GameScene, WithoutTheMissingPartsALevelStillSetsUpWithNothingLinked) {
  eng::Log::SetEcho(false);
  eng::Engine engine;
  eng::Random::InitState(9);
  game::LevelChoice choice;
  choice.world = game::World::Forest;
  // An empty callback is accepted: there is nobody to ask for parts, so the links checked below
  // have to come from the set-up alone.
  game::GameScene::Build(choice, nullptr);
  auto* cm = engine.FindObjectOfType<game::CellManager>();
  ASSERT_NE(cm, nullptr);
  EXPECT_TRUE(cm->shopManager);  // the level's own
  EXPECT_TRUE(cm->save) << "the scene's own start-up and save";
  // The queen is the level's own, not a missing part.
  EXPECT_TRUE(cm->QueenInScane);
  EXPECT_TRUE(cm->universalQueen);
}

TEST(GameScene, AChoiceWithoutAMapIsReportedAndLeavesAnEmptyScene) {
  eng::Engine engine;
  // The capture must stand before Build runs, as the error is logged during that call.
  eng::LogCapture log;
  game::LevelChoice choice;
  choice.world = game::World::Volcano;
  EXPECT_FALSE(game::GameScene::Build(choice, game::AddLevelStandIns));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "has no campaign map"));
  // No dungeon view may remain, so a refused choice does not leave a half-built level.
  EXPECT_EQ(engine.FindObjectOfType<game::DungeonView>(), nullptr);
}

}  // namespace
