// Opening and leaving build mode, the brushes and view mode.
#include <algorithm>
#include <functional>

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "standins/DungeonStandIns.h"
#include "game/Utils/BackButtonHandler.h"
#include "tests/game/Support/QueenDouble.h"
#include "tests/game/BuildMode/BuildSceneFixture.h"

namespace buildtest {
namespace {


// Enters and leaves build mode on the BuildScene fixture's 12 by 10 grid and checks what that does
// to the state other systems read: the time scale, the input's flag, the menu animator, the hub's
// order lists, the queen and the saved game. Open() leads in and Done() leads out. A brush
// selector called in between stores its brush in variator and redraws the overlay, which the tests
// read back as picture names through First(). Cells are mostly written directly, so they have to
// be set before the call that draws or checks them.
TEST_F(BuildScene, OpeningPausesWithItsSoundsAndPressesTheDigButton) {
  // An effect has to be playing first, or the later check for silence would pass without opening
  // having stopped anything.
  sound.sfx->PlaySound2D("Button");
  ASSERT_TRUE(sound.sfx->sfxSource->isPlaying());
  Open();
  EXPECT_EQ(eng::Time::timeScale(), 0);
  EXPECT_FALSE(sound.sfx->sfxSource->isPlaying());
  EXPECT_TRUE(bottom->GetBool("BuildingOn"));
  EXPECT_TRUE(cm->buildMode->buildingMod);
  EXPECT_TRUE(input->buildMode);
  EXPECT_EQ(cm->buildMode->variator, DungeonBrush::Excavate);
  EXPECT_EQ(First(1, 3), cm->buildMode->pointsSprite[0]);  // the dig overlay is drawn
}

// The brush and the trigger are both changed between the two openings, so a second one that ran in
// full would show: it would put Excavate back, raise BuildingOn again and draw the dig point on
// (1, 3).
TEST_F(BuildScene, OpeningTwiceChangesNothing) {
  Open();
  cm->buildMode->DripBrush();
  bottom->ResetTrigger("BuildingOn");
  Open();
  EXPECT_EQ(cm->buildMode->variator, DungeonBrush::Drip);
  EXPECT_FALSE(bottom->GetBool("BuildingOn"));
  EXPECT_EQ(First(1, 3), "");  // still the fill overlay
}

TEST_F(BuildScene, OpeningSwitchesTheQueensTouchOffAndDoneOn) {
  auto* queenGo = eng::GameObject::Create("Queen");
  // The collider is handed to nobody. It sits on the queen's own object, and QueenInScane is the
  // only link from the grid manager to it.
  auto* touch = queenGo->AddComponent<eng::CircleCollider2D>();
  struct Queen : eng::MonoBehaviour, game::IQueen {
    void movingQueenOnAllAxes() override {}
  };
  cm->QueenInScane = queenGo->AddComponent<Queen>();
  Open();
  EXPECT_FALSE(touch->enabled());
  cm->buildMode->Done();
  EXPECT_TRUE(touch->enabled());
}

TEST_F(BuildScene, DoneGivesTheQueenTheRoomGroupOfHerCell) {
  auto* queen = eng::GameObject::Create("Queen")->AddComponent<gametest::QueenDouble>();
  cm->QueenInScane = queen;
  // The three cells join edge to edge, (4, 3) to (4, 4) to (5, 4), and make one group. The food
  // store at (6, 4) touches (5, 4) but is of another kind, so the group must stop before it.
  for (CellIndex c : {CellIndex{4, 3}, CellIndex{4, 4}, CellIndex{5, 4}})
    Built(c.x, c.y, BuildingType::queenRoomEggs);
  Built(6, 4, BuildingType::stockFood);
  Open();
  cm->buildMode->Done();
  EXPECT_EQ(queen->rooms, (CellList{{4, 3}, {4, 4}, {5, 4}}));
  EXPECT_EQ(queen->moveChecks, 1);
}

TEST_F(BuildScene, DoneRestoresTheRunningSpeedButNotPastAnOpenShop) {
  struct Case {
    bool speedUp, shopOpen;
    float scale;
  };
  // An open shop wins over the speed: with both set, the scale stays 0 after Done. Without the
  // shop, speedUp gives 2 and ordinary play 1. The flags must clear in all three cases, even when
  // time stays stopped.
  for (const Case c : {Case{false, false, 1}, Case{true, false, 2}, Case{true, true, 0}}) {
    manager->speedUp = c.speedUp;
    manager->donateShopOpen = [&] { return c.shopOpen; };
    Open();
    cm->buildMode->Done();
    EXPECT_EQ(eng::Time::timeScale(), c.scale) << c.speedUp << c.shopOpen;
    EXPECT_FALSE(cm->buildMode->buildingMod);
    EXPECT_FALSE(input->buildMode);
  }
}

TEST_F(BuildScene, EveryDoneRebuildsThePathGridsSavesOnceOffersOneAdvertAndClosesTheMenu) {
  Open();
  // One-by-one grids take the place of the real ones, so a width of 12 after Done, the width of
  // the level, can only come from a rebuild of both.
  cm->grid.pathFinder.mapArray = game::PathGrid(1, 1, 1);
  cm->grid.pathFinder.mapArrayWorker = game::PathGrid(1, 1, 1);
  At(3, 3).prescribed = BuildingType::dripCell;  // any change, or none, is the same
  cm->buildMode->Done();
  EXPECT_EQ(cm->grid.pathFinder.mapArray.width(), 12);
  EXPECT_EQ(cm->grid.pathFinder.mapArrayWorker.width(), 12);
  EXPECT_EQ(services->saves, 1);
  EXPECT_EQ(std::count(services->calls.begin(), services->calls.end(), "ShowAdInterstitial"), 1);
  EXPECT_TRUE(bottom->GetBool("BuildingOff"));
  EXPECT_EQ(panel->menu->current(), "Nothing");
  // The early save only comes below the minimum countdown.
  Open();
  cm->buildMode->Done();
  // The second Done follows with no frame in between. The save count stays at 1 while the advert
  // count goes from 1 to 2, so the countdown holds back the save but not the advert.
  EXPECT_EQ(services->saves, 1);
  EXPECT_EQ(std::count(services->calls.begin(), services->calls.end(), "ShowAdInterstitial"), 2);
}

TEST_F(BuildScene, LeavingKeepsTheViewOverlayOnlyInViewMode) {
  At(1, 3).prescribed = BuildingType::digCell;
  Open();
  cm->buildMode->Done();
  EXPECT_EQ(First(1, 3), "");
  // ViewMode() is a toggle. While it is on, Done leaves the picture of the dig order on (1, 3)
  // instead of a bare cell; the second call turns it off and wipes the picture at once.
  cm->buildMode->ViewMode();
  EXPECT_TRUE(cm->buildMode->viewBool);
  Open();
  cm->buildMode->Done();
  EXPECT_EQ(First(1, 3), cm->buildMode->dripOnSprite[1]);
  EXPECT_TRUE(cm->buildMode->viewBool);
  cm->buildMode->ViewMode();
  EXPECT_EQ(First(1, 3), "");
}

TEST_F(BuildScene, DoneDropsOrdersCutOffDuringBuildMode) {
  At(9, 4).prescribed = BuildingType::barracks;  // ordered on soil: never connected
  // Writing prescribed directly does not go through the ordering code, so the hub's list is filled
  // by hand to match. Done then has to find the cell without a connection and take it out.
  hub->ListOfBuild = {{9, 4}};
  Open();
  cm->buildMode->Done();
  EXPECT_TRUE(hub->ListOfBuild.empty());
}

TEST_F(BuildScene, EachBrushStartsFromACleanOverlay) {
  Open();
  cm->buildMode->BarracksBrush();
  At(5, 4).prescribed = BuildingType::barracks;
  // The zone is drawn when the brush is picked, so the brush is picked again once the order
  // stands. (5, 7) lies three rows above the barracks at (5, 4), at the tip of its zone.
  cm->buildMode->BarracksBrush();
  EXPECT_TRUE(CellManagerBuildMode::BarrackSelectOn(At(5, 7), 1));
  cm->buildMode->fillWarehouse();
  EXPECT_EQ(cm->buildMode->variator, DungeonBrush::FillWarehouse);
  EXPECT_FALSE(CellManagerBuildMode::BarrackSelectOn(At(5, 7), 1));
  // The fill-warehouse brush marks no cells of its own here, so a picture found anywhere would be
  // left over from the barracks brush.
  for (int x = 0; x < 12; ++x)
    for (int y = 0; y < 10; ++y) EXPECT_FALSE(CellManagerBuildMode::SelectionShown(At(x, y), 0)) << x << "," << y;
}

TEST_F(BuildScene, BrushSelectorsSetTheirBrush) {
  game::CellManager& g = *cm;
  const std::vector<std::pair<std::function<void()>, DungeonBrush>> cases = {
      {[&] { g.buildMode->SelectionsBrush(); }, DungeonBrush::Excavate},
      {[&] { g.buildMode->DiggingBrush(); }, DungeonBrush::Apply},
      {[&] { g.buildMode->DeleteBrush(); }, DungeonBrush::Delete},
      {[&] { g.buildMode->DripBrush(); }, DungeonBrush::Drip},
      {[&] { g.buildMode->WorkshopBrush(); }, DungeonBrush::Workshop},
      {[&] { g.buildMode->BarracksBrush(); }, DungeonBrush::Barracks},
      {[&] { g.buildMode->TankBarracksBrush(); }, DungeonBrush::TankBarrack},
      {[&] { g.buildMode->StoreBrushFood(); }, DungeonBrush::WarehouseFood},
      {[&] { g.buildMode->StoreBrushScales(); }, DungeonBrush::WarehouseScales},
      {[&] { g.buildMode->QueenBrushEgss(); }, DungeonBrush::QueenRoomEggs},
      {[&] { g.buildMode->QueenBrushEgssFood(); }, DungeonBrush::QueenRoomFoodEggs},
      {[&] { g.buildMode->applayDig(); }, DungeonBrush::ApplyDig},
      {[&] { g.buildMode->fillWarehouse(); }, DungeonBrush::FillWarehouse}};
  // The cases run in a row on one build mode, and neighbouring entries expect different brushes.
  // From the second case on, a selector that set nothing would leave the previous brush and fail.
  for (const auto& [select, brush] : cases) {
    select();
    EXPECT_EQ(cm->buildMode->variator, brush);
  }
  // The tool bar's buttons call them.
  panel->BrushButton(DungeonBrush::WarehouseFood)->onClick.Invoke();
  EXPECT_EQ(cm->buildMode->variator, DungeonBrush::WarehouseFood);
  // The picture shows that the button's click ran the whole selector, overlay included, and did
  // not just set variator.
  EXPECT_EQ(First(5, 5), cm->buildMode->storeSprite[1]);
}

TEST_F(BuildScene, RoomGradientsFollowTheKindAndAnUnknownKindIsAnError) {
  std::vector<std::string> errors;
  // The listener is in place before the four known kinds are asked for, so the single error
  // expected at the end also shows that none of those four logs one.
  const int id = eng::Log::AddListener([&](eng::LogLevel l, const std::string& s) {
    if (l == eng::LogLevel::Error) errors.push_back(s);
  });
  EXPECT_EQ(cm->buildMode->GetRoomGradient(BuildingType::digCell), cm->buildMode->dirtGradient);
  EXPECT_EQ(cm->buildMode->GetRoomGradient(BuildingType::dripCell), cm->buildMode->dirtGradient);
  EXPECT_EQ(cm->buildMode->GetRoomGradient(BuildingType::tankBarrack), cm->buildMode->tankBarrackGradient);
  EXPECT_EQ(cm->buildMode->GetRoomGradient(BuildingType::queenRoomFoodEggs), cm->buildMode->queenRoomGradient);
  EXPECT_TRUE(cm->buildMode->GetRoomGradient(BuildingType::none).colors.empty());
  // The listener holds a reference to the local vector, so it is removed before the ASSERT, which
  // would return from the test early on failure.
  eng::Log::RemoveListener(id);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Incorrecrt building type - none");
}

// Build mode holds the tuning it was made with, whatever the tuning in use
// says later, and is linked to its grid manager both ways.
TEST_F(BuildModeTest, BuildModeKeepsTheTuningItWasMadeWithAndIsLinkedToItsGridManager) {
  game::BuildModeTuning t;
  t.fillBrashCount = 3;
  t.dimmed = {0.1f, 0.2f, 0.3f, 0.4f};
  t.white = {0.9f, 0.9f, 0.9f, 1};
  t.dirtGradient.colors = {{1, 0, 0, 1}};
  t.workshopGradient.colors = {{0, 0, 1, 1}};
  t.sprites.frame = {"frame_0", "frame_1"};
  t.sprites.barrackSelectSprite = "barrack_line";
  // A second grid manager is used so that the fixture's own build mode stays as it was; the last
  // check relies on the two being different.
  game::CellManager* other = game::CellManager::Create("other level", game::LevelTuning::Current().grid);
  game::CellManagerBuildMode* b = game::CellManagerBuildMode::AddTo(*other, t);
  // Changed only after AddTo has run: reading 3 and not 8 shows that build mode copied the value
  // and does not look at the tuning again.
  t.fillBrashCount = 8;
  EXPECT_EQ(b->fillBrashCount, 3);
  EXPECT_EQ(b->dimmedColor, (eng::Color{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_EQ(b->whiteColor, (eng::Color{0.9f, 0.9f, 0.9f, 1}));
  EXPECT_EQ(b->GetRoomGradient(BuildingType::digCell).colors, (std::vector<eng::Color>{{1, 0, 0, 1}}));
  EXPECT_EQ(b->GetRoomGradient(BuildingType::workshop).colors, (std::vector<eng::Color>{{0, 0, 1, 1}}));
  EXPECT_EQ(b->frame, (game::SpriteSet{"frame_0", "frame_1"}));
  EXPECT_EQ(b->barrackSelectSprite, "barrack_line");
  EXPECT_EQ(b->cellManager.get(), other);
  EXPECT_EQ(other->buildMode.get(), b);
  // The link gives out the same object in two ways, as the concrete class and as the interface.
  // The cast is needed because a base class part may lie at another address than the whole object.
  EXPECT_EQ(other->buildMode.Seam(), static_cast<game::IBuildMode*>(b));
  EXPECT_NE(cm->buildMode.get(), b);
}

TEST_F(BuildScene, TheBackKeyOnTheToolBarLeavesBuildMode) {
  // The scene's set-up made the handler and handed it the scene's panel hub.
  ASSERT_NE(game::BackButtonHandler::Instance().get(), nullptr);
  EXPECT_EQ(game::BackButtonHandler::Instance()->panelHub, links);
  engine.Step(1 / 60.f);
  Open();
  engine.Step(1 / 60.f);
  ASSERT_TRUE(panel->toolPanel->activeSelf());
  // The key is only queued here and takes effect in the next step. That step ends build mode and
  // restores the time scale, while the tool bar is checked one step later.
  engine.system<eng::InputSystem>().QueueBackKey();
  engine.Step(1 / 60.f);
  EXPECT_FALSE(cm->buildMode->buildingMod);
  EXPECT_EQ(eng::Time::timeScale(), 1);
  engine.Step(1 / 60.f);
  EXPECT_FALSE(panel->toolPanel->activeSelf());
}

}  // namespace
}  // namespace buildtest
