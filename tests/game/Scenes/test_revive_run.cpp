// A fresh forest level in the world scene's own set-up: the colony loses its
// last builder, the revive brings it back and the game runs on; the debug
// raid colony lays itself out under the entrance.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/services/Log.h"
#include "game/Scenes/GameData.h"
#include "game/AntScripts/AntTuning.h"
#include "game/AntScripts/BuilderBase.h"
#include "game/BuildMode/CellManagerBuildMode.h"
#include "game/Debug/RaidTestColony.h"
#include "game/Dungeon/DungeonView.h"
#include "game/Dungeon/ResourceRemovalPanel.h"
#include "game/Dungeon/RoomGroups.h"
#include "game/Dungeon/ReviveReward.h"
#include "game/FightSystem/AntFighting.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/LevelTuning.h"
#include "game/Manager/ManagerReqest.h"
#include "game/OrderQueue/ShopManager.h"
#include "game/Scenes/GameScene.h"
#include "standins/AntStandIns.h"
#include "standins/LevelStandIns.h"
#include "standins/ServiceStandIns.h"

namespace {

using game::AntSubType;
using game::CellIndex;
namespace Cond = game::CellCondition;

// Each test calls Start first, because the raw pointers below stay null until it has built the
// level and looked them up. From there a test works on the hub and cell manager directly, lets
// game time pass with Step or RunFrames, and reads results back through Builders, StoredFood and
// Attackers, which scan the live state at each call. The pointers do not own what they point at.
class ReviveRun : public ::testing::Test {
 protected:
  // Returns nothing because the ASSERT macros need a void function. The tuning tables are static,
  // so they are reset before the level is built and once more in TearDown, which keeps one test's
  // values out of the next.
  void Start(std::vector<game::AntCard> deck = {}) {
    engine.time().fixedDeltaTime = 0.25f;  // nothing here touches anything
    eng::Log::SetEcho(false);
    // A fixed seed, so the level's random choices come out the same on each run.
    eng::Random::InitState(31);
    game::AntsTuning::Reset();
    game::LevelTuning::Reset();
    game::LevelChoice choice;
    choice.world = game::World::Forest;
    choice.deck = std::move(deck);
    ASSERT_TRUE(game::GameScene::Build(choice, game::AddLevelStandIns));
    if (auto* view = eng::FindObjectOfType<game::DungeonView>()) view->setEnabled(false);
    engine.Step(1.0f / 60);
    hub = eng::FindObjectOfType<game::ManagerReqest>();
    cm = hub->cellManager.get();
    revive = eng::FindObjectOfType<game::ReviveReward>();
    // The cell manager and the hub hold the shop and the game data under other types. A cast that
    // does not fit gives null, which the assertions below catch.
    shop = dynamic_cast<game::ShopManager*>(cm->shopManager.get());
    gameData = dynamic_cast<game::GameData*>(hub->services.gameData.get());
    ASSERT_NE(revive, nullptr);
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(gameData, nullptr);
    // The queen keeps her cell in the hub.
    hub->QueenPosIndex = cm->QueenRoomList.front();
  }
  void TearDown() override {
    game::AntsTuning::Reset();
    game::LevelTuning::Reset();
  }
  // The result is a snapshot of raw pointers from the worker list. Take it again once builders
  // have died or been placed, as the old pointers may dangle by then.
  std::vector<game::BuilderBase*> Builders() const {
    std::vector<game::BuilderBase*> out;
    for (const auto& l : cm->workerList)
      if (auto* b = dynamic_cast<game::BuilderBase*>(l.get())) out.push_back(b);
    return out;
  }
  // Adds up what the food rooms hold and leaves the stock counter alone, so that a test can
  // compare the two and notice when they drift apart.
  int StoredFood() const {
    int food = 0;
    for (const game::Cell* c : cm->grid.Cells())
      if (const auto* room = c ? dynamic_cast<const game::BuildingWithFood*>(c->GetBuildingWithFood()) : nullptr)
        food += room->quantity;
    return food;
  }
  // Orders up to n soil cells beside the tunnels dug, in build mode.
  std::vector<CellIndex> OrderDigs(std::size_t n) {
    // Scans column by column from x = 0 and stops once n cells are ordered. Fewer may come back
    // when not enough cells qualify, so the caller checks the size.
    std::vector<CellIndex> ordered;
    eng::Time::setTimeScale(0);
    cm->buildMode->SwitchBuildmod(true);
    cm->buildMode->SelectionsBrush();
    for (int x = 0; x < cm->grid.widthAndHeight.x && ordered.size() < n; ++x)
      for (int y = 0; y < cm->grid.widthAndHeight.y && ordered.size() < n; ++y) {
        game::Cell* c = cm->grid.CellAt({x, y});
        // Passes over cells off the grid, cells that are not soil and cells the selection brush
        // does not offer.
        if (!c || c->condition != Cond::soil || !game::CellManagerBuildMode::SelectionShown(*c, 0)) continue;
        bool beside = false;
        for (CellIndex d : game::CellGrid::directions)
          if (const game::Cell* nb = cm->grid.CellAt(CellIndex{x, y} + d); nb && nb->condition == Cond::open && nb->connect)
            beside = true;
        if (!beside) continue;
        c->ClickToCell();
        // The click may be refused, so a cell counts as ordered when it really carries the dig
        // order afterwards.
        if (c->prescribed == game::BuildingType::digCell) ordered.push_back(c->NumberInTheMatrix);
      }
    cm->buildMode->Done();
    return ordered;
  }

  eng::Engine engine;
  game::ManagerReqest* hub = nullptr;
  game::CellManager* cm = nullptr;
  game::ReviveReward* revive = nullptr;
  // Gives -1 without a counters service, so a missing service cannot pass for a count of zero
  // attackers.
  int Attackers() const {
    const game::IAntCounters* counters = hub->services.antCounters.get();
    return counters ? counters->ReturnAntCountIfSubType(AntSubType::Attacker) : -1;
  }
  game::ShopManager* shop = nullptr;
  game::GameData* gameData = nullptr;
};

TEST_F(ReviveRun, AfterTheLastBuilderDiesTheReviveBringsBuildersThatDig) {
  Start();
  engine.RunFrames(60 * 30, 1.0f / 30);  // the start eggs hatch
  std::vector<game::BuilderBase*> first = Builders();
  ASSERT_FALSE(first.empty());
  // The death clip's end, as a killing hit reaches it.
  for (game::BuilderBase* b : first) b->GetComponentInChildren<game::AntFighting>()->AnimationDeath();
  engine.Step(1.0f / 30);
  engine.Step(1.0f / 30);  // the defeat screen comes on the next frame
  EXPECT_EQ(gameData->defeatsShown, 1);
  EXPECT_EQ(gameData->endTitleKey, gameData->defeatTitleWorkersDeath);
  EXPECT_EQ(eng::Time::timeScale(), 0);
  ASSERT_TRUE(Builders().empty());

  const int foodBefore = StoredFood(), counterBefore = cm->stock->food;
  // The expected grant comes from the game's own function with the level's deck and store size, so
  // a change of tuning moves the expectation along with it.
  const int grant = game::ReviveGrantFor({}, hub->deck, cm->stock->maxFood, revive->tier2FoodFraction).food;
  ASSERT_GT(grant, 0);
  revive->RewardAt(250);
  EXPECT_EQ(eng::Time::timeScale(), 1);
  // The grant goes into the stores as far as they take it: the foragers
  // may have filled them nearly full, and their carried loads hold places.
  const int rise = StoredFood() - foodBefore;
  EXPECT_GT(rise, 0);
  EXPECT_LE(rise, grant);
  EXPECT_EQ(cm->stock->food, counterBefore + rise) << "the counter follows the rooms";
  // A short grant is accepted when at most 4 places are left. With a maximum of 100, a counter of
  // 96 passes (96 + 4 >= 100) and one of 95 fails.
  if (rise < grant) {
    EXPECT_GE(cm->stock->food + 4, cm->stock->maxFood) << "short of the grant only when full";
  }
  engine.Step(1.0f / 30);  // the placed builders start
  // Scanned anew, since the pointers in first belong to the builders that died.
  const std::vector<game::BuilderBase*> revived = Builders();
  EXPECT_EQ(revived.size(), 4u) << "tier one at the start of play";
  for (game::BuilderBase* b : revived)
    EXPECT_TRUE(game::ListHas(cm->QueenRoomList, b->PosInThisTime)) << "placed at once in a queen room";

  const std::vector<CellIndex> ordered = OrderDigs(4);
  ASSERT_EQ(ordered.size(), 4u);
  // 240 * 30 frames of 1/30 s give 240 seconds of game time for the four builders to reach and
  // open the four cells.
  engine.RunFrames(240 * 30, 1.0f / 30);
  for (CellIndex c : ordered) EXPECT_EQ(cm->grid.CellAt(c)->condition, Cond::open) << c.x << ", " << c.y;
}

TEST_F(ReviveRun, ADeadQueenComesBackOnHerCell) {
  Start();
  const CellIndex home = hub->QueenPosIndex;
  eng::Destroy(cm->QueenInScane.component()->gameObject());
  // The destroyed queen is gone after this frame; the assertion below makes sure of it before the
  // revive is asked for.
  engine.Step(1.0f / 30);
  ASSERT_FALSE(cm->QueenInScane);
  revive->RewardAt(250);
  ASSERT_TRUE(cm->QueenInScane);
  // The position is turned back into a cell index, so she may stand anywhere within her cell.
  const eng::Vector3 at = cm->QueenInScane.component()->transform()->position();
  EXPECT_EQ(game::PositionToCellIndex(at), home);
  engine.RunFrames(30, 1.0f / 30);
  EXPECT_TRUE(cm->QueenInScane) << "the game runs on with her";
}

TEST_F(ReviveRun, TheRaidTestColonyDigsTheAreaAndBuysAttackers) {
  Start({{AntSubType::UniversalQueen, game::CardRarity::Common},
         {AntSubType::Builder, game::CardRarity::Common},
         {AntSubType::Loader, game::CardRarity::Common},
         {AntSubType::Attacker, game::CardRarity::Common}});
  auto* colony = eng::FindObjectOfType<game::RaidTestColony>();
  ASSERT_NE(colony, nullptr);
  colony->initRaidDungeon();
  engine.RunFrames(10, 0.05f);
  EXPECT_EQ(Attackers(), 0) << "nothing while the debug flag is off";

  hub->_isDebug = true;
  colony->initRaidDungeon();
  const CellIndex e = cm->grid.enterNom;
  // The area is 23 columns (e.x - 11 to e.x + 11) by 11 rows (e.y - 13 to e.y - 3), 253 cells at
  // most. Stone and cells off the grid are not counted, and the check for more than 100 keeps the
  // loop from passing with hardly a cell tested.
  int window = 0;
  for (int x = e.x - 11; x <= e.x + 11; ++x)
    for (int y = e.y - 13; y <= e.y - 3; ++y)
      if (const game::Cell* c = cm->grid.CellAt({x, y}); c && c->condition != Cond::stone) {
        ++window;
        EXPECT_EQ(c->condition, Cond::open) << x << ", " << y;
      }
  EXPECT_GT(window, 100);
  EXPECT_EQ(Attackers(), 0) << "the purchase waits";
  EXPECT_FALSE(hub->ListOfBarracks.empty()) << "barracks stand in the dug area";
  EXPECT_EQ(eng::Time::timeScale(), 0) << "in build mode";
  cm->buildMode->Done();  // the done key; the delay runs on game time
  engine.Step(0.05f);
  EXPECT_EQ(Attackers(), 0);
  // Read before the purchase falls due. The same number afterwards shows that the 70 attackers did
  // not pass through the shop's queue.
  const int queued = shop->antInQueueCount();
  // After Done the attackers are still missing at 0.05 s and must be there at 0.2 s, four frames
  // of 0.05 s in all. A longer delay in the colony needs more frames here.
  engine.RunFrames(3, 0.05f);
  EXPECT_EQ(Attackers(), 70) << "grown at once, not as eggs";
  EXPECT_EQ(shop->antInQueueCount(), queued) << "nothing ordered";
}

TEST_F(ReviveRun, TheRoomPanelsControlsActOnTheSelectedGroup) {
  Start();
  auto* controls = eng::FindObjectOfType<game::RoomGroupControls>();
  ASSERT_NE(controls, nullptr);
  game::ResourceRemovalPanel* panel = controls->removalPanel.get();
  ASSERT_NE(panel, nullptr);
  // The start colony's queen rooms, as the room panel selects them on a tap.
  const CellIndex tapped = cm->QueenRoomList.back();
  // CheckList is the selection the room controls work on, so it has to be filled before any of
  // their buttons is used.
  cm->CheckList = game::RoomGroups::ClasterCell(cm->grid, tapped, cm->grid.CellAt(tapped)->building);
  const int stored = StoredFood(), counter = cm->stock->food;
  ASSERT_GT(stored, 0) << "the colony starts with food";
  controls->DeleteFood();
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  // StoredFood covers the whole grid while the panel speaks for the selected group, so this also
  // requires that all the food lies in that group.
  EXPECT_EQ(panel->deletePanelTextMax->text(), std::to_string(stored));
  panel->allButton->Click();
  panel->okButton->Click();
  EXPECT_EQ(StoredFood(), 0);
  EXPECT_EQ(cm->stock->food, counter - stored);

  // The queen's button over the same group: it stays the active one.
  controls->ActivQueenRoomClc(true);
  // The tapped room was taken from the back of the list, so with more than one queen room its
  // place at the front shows that the button moved it.
  EXPECT_EQ(cm->QueenRoomList.front(), tapped);
  engine.RunFrames(30, 1.0f / 30);
}

}  // namespace
