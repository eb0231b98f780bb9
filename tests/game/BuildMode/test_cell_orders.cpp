// A tap or a drag on grid cells, in build mode and while the game runs.
#include <algorithm>

#include "tests/game/BuildMode/BuildSceneFixture.h"

namespace buildtest {
namespace {

// Plays taps and drags on grid cells and checks the orders that come out of them. A gesture
// reaches a cell, the current brush decides what it means there, and the result shows in the
// cell's prescribed, in the hub's lists, in the sounds counted by ear and in the texts from
// Refusals(). SetUp opens build mode after the base has made the scene, so a test starts paused
// with the dig brush, and those about the running game call Done() first. Brushes mark the cells
// they accept when picked, so a test that changes cells by hand picks its brush afterwards.
class CellOrders : public BuildScene {
 protected:
  void SetUp() override {
    BuildScene::SetUp();
    Open();
  }
  bool Digging(CellIndex c) const { return game::ListHas(hub->diggingCell, c); }
};

TEST_F(CellOrders, ExcavateOrdersACandidateAndASecondTapCancelsAndReleasesItsBuilders) {
  auto* builder = eng::GameObject::Create("Builder")->AddComponent<BuilderDouble>();
  cm->workerList.push_back(builder);
  Tap({1, 3});
  EXPECT_EQ(At(1, 3).prescribed, BuildingType::digCell);
  EXPECT_TRUE(Digging({1, 3}));
  EXPECT_EQ(ear.Count("Dig Set"), 1);
  EXPECT_EQ(First(1, 3), cm->buildMode->dripOnSprite[1]);  // the order in the redrawn overlay
  EXPECT_EQ(Second(1, 3), cm->buildMode->frame[1]);
  // The builder is sent to the cell by hand, as no frames of work run here. The cancelling tap
  // must free it exactly once, or it would keep a target that no longer has an order.
  builder->target = {1, 3};
  Tap({1, 3});
  EXPECT_EQ(At(1, 3).prescribed, BuildingType::none);
  EXPECT_FALSE(Digging({1, 3}));
  EXPECT_EQ(builder->released, 1);
  EXPECT_EQ(ear.Count("Dig Set"), 2);
}

TEST_F(CellOrders, ADragOrdersEveryCandidateItCrossesAndTheGameStaysPaused) {
  const CellList row{{1, 5}, {1, 4}, {1, 3}, {1, 2}, {1, 1}};
  Drag(row);
  for (CellIndex c : row) {
    EXPECT_EQ(At(c.x, c.y).prescribed, BuildingType::digCell) << c.x << "," << c.y;
    EXPECT_TRUE(Digging(c));
  }
  // Comparing the whole list also fixes its order, from (1, 5) to (1, 1) as the drag crossed them,
  // and shows that no cell went in twice.
  EXPECT_EQ(hub->diggingCell, row);
  EXPECT_EQ(eng::Time::timeScale(), 0);
}

TEST_F(CellOrders, AGestureBegunOffTheCandidatesOrdersNothingAndPansTheCamera) {
  const eng::Vector3 before = camera->transform()->position();
  // From soil two cells away from any tunnel across candidates.
  Drag({{10, 4}, {9, 4}, {9, 3}});
  // (9, 4) and (9, 3) do take orders when a drag starts on a candidate. Here the first cell
  // touched, (10, 4), is none, and that settles for the whole gesture that it pans.
  EXPECT_EQ(At(9, 4).prescribed, BuildingType::none);
  EXPECT_EQ(At(9, 3).prescribed, BuildingType::none);
  EXPECT_TRUE(hub->diggingCell.empty());
  EXPECT_NE(camera->transform()->position().x, before.x);
}

TEST_F(CellOrders, ADragOnCandidatesDoesNotPan) {
  const eng::Vector3 before = camera->transform()->position();
  Drag({{9, 5}, {9, 4}, {9, 3}});
  EXPECT_EQ(camera->transform()->position(), before);
  EXPECT_EQ(hub->diggingCell.size(), 3u);
}

TEST_F(CellOrders, PassingASoilCellThatIsNoCandidateChangesItButStillRedraws) {
  // (9, 5) is a candidate, (10, 3) is not, not even after (9, 5) is ordered.
  Drag({{9, 5}, {10, 3}});
  EXPECT_EQ(At(9, 5).prescribed, BuildingType::digCell);
  EXPECT_EQ(At(10, 3).prescribed, BuildingType::none);
  // One sound for (9, 5) and one for (10, 3), although the second took no order.
  EXPECT_EQ(ear.Count("Dig Set"), 2);
}

TEST_F(CellOrders, StoneRefusesTheDigAndRemoveBrushesOnly) {
  Tap({0, 4});
  EXPECT_EQ(Refusals(), std::vector<int>{0});
  EXPECT_EQ(ear.Count("Warning Click"), 1);
  cm->buildMode->DripBrush();
  Tap({0, 5});
  // Refusals() still holds the text from the first tap. A size of 1 therefore means that the fill
  // brush added nothing, and 2 further down that the delete brush added one.
  EXPECT_EQ(Refusals().size(), 1u);
  cm->buildMode->DeleteBrush();
  Tap({0, 5});
  EXPECT_EQ(Refusals().size(), 2u);
  EXPECT_EQ(ear.Count("Warning Click"), 2);
}

TEST_F(CellOrders, ARoomBrushOnAnUnmarkedCellTellsWhy) {
  cm->buildMode->BarracksBrush();
  Built(3, 3, BuildingType::stockFood);
  // Picked again because the marks of the first pick were made before the store stood; with those,
  // (4, 3) would still count as free.
  cm->buildMode->BarracksBrush();  // (4, 3) beside the store is not placeable
  Tap({4, 3});
  EXPECT_EQ(Refusals(), std::vector<int>{3});
  Tap({10, 1});  // cut off
  auto reasons = Refusals();
  // Both texts are on show at once and their order does not matter here, so they are sorted: (4,
  // 3) gave the 3 and (10, 1) adds the 4.
  std::sort(reasons.begin(), reasons.end());
  EXPECT_EQ(reasons, (std::vector<int>{3, 4}));
  EXPECT_EQ(ear.Count("Warning Click"), 2);
  EXPECT_EQ(At(4, 3).prescribed, BuildingType::none);
  // The tank barracks brush has no refusal of its own.
  cm->buildMode->TankBarracksBrush();
  Tap({10, 1});
  EXPECT_EQ(Refusals().size(), 2u);
}

TEST_F(CellOrders, ARefusalTextGoesByItselfInRealTime) {
  Tap({0, 4});
  ASSERT_EQ(Refusals().size(), 1u);
  // Build mode holds the time scale at 0, so a timer running on game time would never end and the
  // text would stay.
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_TRUE(Refusals().empty());
}

TEST_F(CellOrders, AFillThatWouldCutTheQueenOffIsRefused) {
  cm->buildMode->DripBrush();
  Tap({5, 6});  // the only way from the block to the shaft
  EXPECT_EQ(Refusals(), std::vector<int>{1});
  EXPECT_EQ(At(5, 6).prescribed, BuildingType::none);
  EXPECT_EQ(ear.Count("Warning Click"), 1);
  // (7, 3) lies inside the block with open cells around it, so filling it leaves the queen her way
  // out and the order is taken.
  Tap({7, 3});
  EXPECT_EQ(At(7, 3).prescribed, BuildingType::dripCell);
  EXPECT_TRUE(game::ListHas(hub->dripCell, {7, 3}));
  EXPECT_EQ(First(7, 3), cm->buildMode->dripSprite[1]);
  EXPECT_EQ(Second(7, 3), cm->buildMode->frame[1]);
  EXPECT_EQ(ear.Count("Fill Set"), 1);
  Tap({7, 3});
  EXPECT_EQ(At(7, 3).prescribed, BuildingType::none);
  EXPECT_FALSE(game::ListHas(hub->dripCell, {7, 3}));
  EXPECT_EQ(ear.Count("Fill Set"), 2);
}

TEST_F(CellOrders, ARoomBrushOrdersAndCancelsOnPlaceableCells) {
  cm->buildMode->StoreBrushFood();
  Tap({5, 4});
  EXPECT_EQ(At(5, 4).prescribed, BuildingType::stockFood);
  EXPECT_EQ(hub->ListOfBuild, (CellList{{5, 4}}));
  EXPECT_EQ(ear.Count("Stock Set"), 1);
  // Picture 0 stands for the order itself and picture 1 for a cell where the brush may still
  // place.
  EXPECT_EQ(First(5, 4), cm->buildMode->storeSprite[0]);
  EXPECT_EQ(First(4, 4), cm->buildMode->storeSprite[1]);  // a neighbour of the same kind may follow
  Tap({5, 4});
  EXPECT_EQ(At(5, 4).prescribed, BuildingType::none);
  EXPECT_TRUE(hub->ListOfBuild.empty());
  EXPECT_EQ(ear.Count("Stock Set"), 2);
}

TEST_F(CellOrders, ARoomOrderedOnAnUnconnectedCellChangesNothingButSoundsAndRedraws) {
  cm->buildMode->BarracksBrush();
  // The click method is called directly because a tap on this cut-off cell would be refused before
  // reaching it. The method's own connection check then has to keep the order out, while the sound
  // and the redraw still happen.
  At(10, 1).ClickToEmptyCellBarrack();
  EXPECT_EQ(At(10, 1).prescribed, BuildingType::none);
  EXPECT_TRUE(hub->ListOfBuild.empty());
  EXPECT_EQ(ear.Count("Barracks Set"), 1);
  EXPECT_EQ(First(5, 4), cm->buildMode->barracksSprite[1]);
}

TEST_F(CellOrders, RemoveCancelsOrdersAlongADrag) {
  Drag({{1, 5}, {1, 4}, {1, 3}});
  ASSERT_EQ(hub->diggingCell.size(), 3u);
  Order(3, 3, BuildingType::dripCell);
  // The cell's order and the hub's list are two records of one job, so both are set up here and
  // both must be gone after the tap.
  hub->dripCell = {{3, 3}};
  cm->buildMode->DeleteBrush();
  Drag({{1, 5}, {1, 4}, {1, 3}});
  EXPECT_TRUE(hub->diggingCell.empty());
  EXPECT_EQ(ear.Count("Remove Set"), 3);
  Tap({3, 3});
  EXPECT_EQ(At(3, 3).prescribed, BuildingType::none);
  EXPECT_TRUE(hub->dripCell.empty());
}

TEST_F(CellOrders, TheDebugBrushesFinishAtOnce) {
  // With soil left in the cell and no builder about, only the brush itself can have opened it.
  At(1, 3).soilAmount = 3;
  cm->buildMode->applayDig();
  Tap({1, 3});
  EXPECT_EQ(At(1, 3).condition, game::CellCondition::open);
}

TEST_F(CellOrders, TheEntranceTakesTheViewBackToTheSurfaceOnlyWhileTheGameRuns) {
  // Set by hand, since only a change from true to false can show that the tap worked. The sound
  // count of 1 covers both taps, so the one in build mode was silent too.
  input->isInDungeon = true;
  Tap({5, 8});
  EXPECT_TRUE(input->isInDungeon);
  cm->buildMode->Done();
  Tap({5, 8});
  EXPECT_FALSE(input->isInDungeon);
  EXPECT_EQ(ear.Count("Switch Button"), 1);
}

TEST_F(CellOrders, ATapOnARoomWhileTheGameRunsOpensItsInfo) {
  // Notes the cell of each RenderInfo call, so the length of shown is the number of times the
  // panel was opened.
  struct Panel : eng::MonoBehaviour, game::IRoomPanel {
    std::vector<CellIndex> shown;
    void UpdateInfo() override {}
    void RenderInfo(BuildingType, CellIndex c, eng::Vector3) override { shown.push_back(c); }
  };
  auto* roomPanel = eng::GameObject::Create("RoomPanel")->AddComponent<Panel>();
  cm->roomInfo = roomPanel;
  Built(3, 3, BuildingType::barracks);
  cm->buildMode->Done();
  Tap({3, 3});
  EXPECT_TRUE(input->infoPanel);
  EXPECT_EQ(roomPanel->shown, (CellList{{3, 3}}));
  EXPECT_EQ(ear.Count("Barracks Set"), 1);
  Tap({3, 3});  // the panel is open already
  EXPECT_EQ(roomPanel->shown.size(), 1u);
}

TEST_F(CellOrders, TapsOnTheInterfaceDoNotReachTheCells) {
  // The tool bar covers the bottom 80 pixels; the candidate (1, 3) is moved
  // 36 pixels above the screen's lower edge, under the barracks button.
  camera->transform()->setPosition({101, -22.36f, -10});
  Frame();  // the tool bar shows from the frame after build mode opens
  ASSERT_TRUE(panel->toolPanel->activeSelf());
  Tap({1, 3});
  EXPECT_EQ(At(1, 3).prescribed, BuildingType::none);
  EXPECT_EQ(cm->buildMode->variator, DungeonBrush::Barracks);  // the button took the tap
  // The tap on the bar has switched the brush to barracks, which does not order digs, so the dig
  // brush must come back before the second try.
  cm->buildMode->SelectionsBrush();
  // The camera goes 1.14 units further down, which lifts the cell on the screen until it is clear
  // of the tool bar. The same tap now reaches it.
  camera->transform()->setPosition({101, -23.5f, -10});
  Tap({1, 3});
  EXPECT_EQ(At(1, 3).prescribed, BuildingType::digCell);
}

}  // namespace
}  // namespace buildtest
