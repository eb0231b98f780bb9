// The build-mode overlays: dig candidates and their reachability tint, fill
// candidates, where rooms may be placed, the two-by-two footprint, the
// delete overlay, the view overlay and the barrack zone.
#include "tests/game/BuildMode/BuildModeFixture.h"

namespace buildtest {
namespace {

const eng::Color kWhite{1, 1, 1, 1};
const eng::Color kDimmed{0.65f, 0.65f, 0.65f, 0.65f};

class OverlayTest : public BuildModeTest {
 protected:
  void SetUp() override { BuildNest(); }
  const std::string& Point() { return cm->buildMode->pointsSprite[0]; }
};

// --- dig candidates -----------------------------------------------------------------

TEST_F(OverlayTest, DigCandidatesAreTheSoilAroundOpenCellsAndReachableOnesAreWhite) {
  cm->buildMode->CheckWhite(true);
  EXPECT_EQ(First(1, 3), Point());   // soil left of the block
  EXPECT_EQ(First(4, 1), Point());   // soil below it
  EXPECT_EQ(First(4, 6), Point());   // soil beside the shaft
  EXPECT_EQ(First(9, 4), Point());
  EXPECT_EQ(First(10, 4), "");       // two cells away from any tunnel
  EXPECT_EQ(First(3, 3), "");        // open cells are no dig candidates
  EXPECT_EQ(Tint(1, 3), kWhite);
  EXPECT_EQ(Tint(3, 3), kWhite);     // reachable open cell
  EXPECT_EQ(Tint(10, 4), kDimmed);
  EXPECT_TRUE(At(3, 3).connect);
  EXPECT_TRUE(At(5, 6).connect);
  EXPECT_FALSE(At(1, 3).connect);
}

TEST_F(OverlayTest, CandidatesOfACutOffTunnelCanBeSeenButStayDimmed) {
  cm->buildMode->CheckWhite(true);
  EXPECT_EQ(First(9, 1), Point());  // beside the cut-off cell (10, 1)
  EXPECT_EQ(Tint(9, 1), kDimmed);
  EXPECT_FALSE(At(10, 1).connect);
  EXPECT_FALSE(At(10, 1).connectToEneterence);
}

TEST_F(OverlayTest, ADigOrderCarriesTheReachOnAndIsFramed) {
  Order(4, 1, BuildingType::digCell);
  cm->buildMode->CheckWhite(true);
  EXPECT_TRUE(At(4, 1).connectToEneterence);
  EXPECT_FALSE(At(4, 1).connect);
  EXPECT_EQ(Second(4, 1), cm->buildMode->frame[1]);
  EXPECT_EQ(First(4, 1), "");          // an ordered cell is no candidate
  EXPECT_EQ(First(3, 1), Point());     // the order's soil neighbours are
  EXPECT_EQ(Tint(3, 1), kWhite);
  // Without the green marks only the tint is recomputed.
  cm->buildMode->Cleaning();
  cm->buildMode->CheckWhite(false);
  EXPECT_EQ(First(3, 1), "");
  EXPECT_EQ(Second(4, 1), "");
  EXPECT_EQ(Tint(3, 1), kDimmed);
}

TEST_F(BuildModeTest, TheOutermostRingIsNeverOfferedForDigging) {
  // Soil on the border beside open cells: (0, 2) on the left edge and
  // (2, 0) on the bottom edge.
  Build({"######",
         "##E###",
         "##o###",
         "#.o..#",
         ".oo..#",
         "#.o..#",
         "##.###"},
        {2, 5});
  Refresh();
  cm->buildMode->CheckWhite(true);
  EXPECT_EQ(First(0, 2), "");
  EXPECT_EQ(First(2, 0), "");
  EXPECT_EQ(First(1, 1), cm->buildMode->pointsSprite[0]);  // the inner soil still is
}

// --- fill candidates ----------------------------------------------------------------

TEST_F(OverlayTest, FillCandidatesAreFreeConnectedOpenCells) {
  Order(3, 3, BuildingType::dripCell);
  Built(6, 3, BuildingType::stockFood);
  At(5, 6).isEnterCell = true;
  cm->buildMode->CheckDrip();
  EXPECT_EQ(First(3, 3), cm->buildMode->dripSprite[1]);
  EXPECT_EQ(Second(3, 3), cm->buildMode->frame[1]);
  EXPECT_EQ(First(4, 4), Point());
  EXPECT_EQ(First(6, 3), "");    // holds a room
  EXPECT_EQ(First(5, 6), "");    // the entrance cell
  EXPECT_EQ(First(10, 1), "");   // cut off
  EXPECT_EQ(First(1, 3), "");    // soil
}

// --- one-cell rooms -----------------------------------------------------------------

struct NeighbourCase {
  const char* name;
  CellIndex candidate;
  CellIndex neighbour;
  BuildingType order;
  bool built;
  bool placeable;
};

class FoodStorePlacement : public OverlayTest, public ::testing::WithParamInterface<NeighbourCase> {};

TEST_P(FoodStorePlacement, DifferentRoomsMayNotTouchNotEvenAtACorner) {
  const NeighbourCase& c = GetParam();
  if (c.built)
    Built(c.neighbour.x, c.neighbour.y, c.order);
  else
    Order(c.neighbour.x, c.neighbour.y, c.order);
  cm->buildMode->CheckSelectBuildeng(BuildingType::stockFood, "Placeable");
  EXPECT_EQ(First(c.candidate.x, c.candidate.y) == "Placeable", c.placeable);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FoodStorePlacement,
    ::testing::Values(NeighbourCase{"BarracksOrderBeside", {4, 3}, {5, 3}, BuildingType::barracks, false, false},
                      NeighbourCase{"BarracksOrderDiagonal", {4, 3}, {5, 4}, BuildingType::barracks, false, false},
                      NeighbourCase{"BuiltBarracksDiagonal", {4, 3}, {3, 2}, BuildingType::barracks, true, false},
                      NeighbourCase{"WorkshopBelow", {4, 3}, {4, 2}, BuildingType::workshop, false, false},
                      NeighbourCase{"FoodStoreOrderBeside", {4, 3}, {5, 3}, BuildingType::stockFood, false, true},
                      NeighbourCase{"BuiltFoodStoreAbove", {4, 3}, {4, 4}, BuildingType::stockFood, true, true},
                      NeighbourCase{"DigOrderBeside", {2, 3}, {1, 3}, BuildingType::digCell, false, true},
                      NeighbourCase{"FillOrderDiagonal", {4, 3}, {3, 4}, BuildingType::dripCell, false, true},
                      NeighbourCase{"TwoCellsAway", {4, 3}, {6, 3}, BuildingType::barracks, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OverlayTest, TheEntranceOrderedCellsAndCutOffCellsAreNeverPlaceable) {
  At(5, 6).isEnterCell = true;
  Order(3, 3, BuildingType::stockFood);
  Order(7, 3, BuildingType::digCell);
  cm->buildMode->CheckSelectBuildeng(BuildingType::stockFood, "Placeable");
  EXPECT_EQ(First(5, 6), "");
  EXPECT_EQ(First(3, 3), "");
  EXPECT_EQ(First(7, 3), "");
  EXPECT_EQ(First(10, 1), "");
  EXPECT_EQ(First(5, 5), "Placeable");  // a free connected cell, for contrast
}

TEST_F(OverlayTest, BuiltRoomsOfTheBrushKindShowTheirOwnAndMarkedPictures) {
  Built(3, 3, BuildingType::barracks);
  Built(7, 3, BuildingType::barracks);
  At(7, 3).demolitionOrdered = true;
  cm->buildMode->CheckSelectBuildeng(BuildingType::barracks, cm->buildMode->barracksSprite[1]);
  EXPECT_EQ(First(3, 3), cm->buildMode->barracksSprite[4]);
  EXPECT_EQ(First(7, 3), cm->buildMode->barracksSprite[3]);
}

// --- two-by-two rooms ---------------------------------------------------------------

TEST_F(OverlayTest, AWorkshopIsOfferedWhenSomeSquareIsFreeAndSomeOtherFits) {
  // Around (4, 3): squares 2 and 3 (left) share the soil cell (3, 3), so
  // only square 0 (up-right) and square 1 (down-right) are in play.
  At(3, 3).condition = game::CellCondition::soil;
  auto offered = [&] {
    cm->buildMode->Cleaning();
    cm->buildMode->CheckSelectBuildeng(BuildingType::workshop, "Placeable");
    return First(4, 3) == "Placeable";
  };
  // Square 0 is free but a barracks order on its ring keeps it from
  // fitting; square 1 fits but holds the entrance cell.
  Order(6, 5, BuildingType::barracks);
  At(5, 2).isEnterCell = true;
  EXPECT_TRUE(offered());
  // Fitting squares without a free one.
  Order(6, 5, BuildingType::none);
  At(5, 4).isEnterCell = true;
  EXPECT_FALSE(offered());
  // Free squares without a fitting one.
  At(5, 2).isEnterCell = At(5, 4).isEnterCell = false;
  Order(6, 5, BuildingType::barracks);
  Order(4, 1, BuildingType::barracks);
  EXPECT_FALSE(offered());
}

struct FootprintCase {
  const char* name;
  eng::Vector2 dir;
  CellIndex blocker;  // a barracks order placed here first, (0, 0) for none
  CellList cells;
};

class Footprint : public OverlayTest, public ::testing::WithParamInterface<FootprintCase> {};

TEST_P(Footprint, TheTouchPicksTheSquareAndTheRulesFallThroughInOrder) {
  const FootprintCase& c = GetParam();
  if (c.blocker != CellIndex{0, 0}) Order(c.blocker.x, c.blocker.y, BuildingType::barracks);
  EXPECT_EQ(cm->buildMode->CreatSelection2on2(c.dir, {4, 3}, BuildingType::workshop), c.cells);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Footprint,
    ::testing::Values(
        FootprintCase{"UpRight", {0.1f, 0.1f}, {0, 0}, {{4, 3}, {5, 3}, {4, 4}, {5, 4}}},
        FootprintCase{"DownRight", {0.1f, -0.1f}, {0, 0}, {{4, 3}, {5, 3}, {4, 2}, {5, 2}}},
        FootprintCase{"UpLeft", {-0.1f, 0.1f}, {0, 0}, {{4, 3}, {3, 3}, {4, 4}, {3, 4}}},
        FootprintCase{"DownLeft", {-0.1f, -0.1f}, {0, 0}, {{4, 3}, {3, 3}, {4, 2}, {3, 2}}},
        FootprintCase{"CentreTakesTheFirstThatFits", {0, 0}, {0, 0}, {{4, 3}, {5, 3}, {4, 4}, {5, 4}}},
        // (6, 5) lies on the up-right square's ring only: down-right is next.
        FootprintCase{"UpRightBlockedGoesDownRight", {0.1f, 0.1f}, {6, 5}, {{4, 3}, {5, 3}, {4, 2}, {5, 2}}},
        // (6, 3) lies on both right squares' rings: up-left is next.
        FootprintCase{"BothRightBlockedGoesUpLeft", {0.1f, 0.1f}, {6, 3}, {{4, 3}, {3, 3}, {4, 4}, {3, 4}}},
        // (4, 5) is an up-square ring cell: the touch down-left still finds down-left.
        FootprintCase{"DownLeftUnaffected", {-0.1f, -0.1f}, {4, 5}, {{4, 3}, {3, 3}, {4, 2}, {3, 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OverlayTest, NoFittingSquareGivesNoFootprint) {
  // The shaft cell (5, 6) has soil on both sides.
  EXPECT_TRUE(cm->buildMode->CreatSelection2on2({0.1f, 0.1f}, {5, 6}, BuildingType::tankBarrack).empty());
  EXPECT_TRUE(cm->buildMode->CreatSelection2on2({0.1f, 0.1f}, {10, 1}, BuildingType::workshop).empty());
}

TEST_F(OverlayTest, TwoByTwoRoomsOfOneKindMayShareARing) {
  for (CellIndex c : {CellIndex{7, 2}, CellIndex{8, 2}, CellIndex{7, 3}, CellIndex{8, 3}})
    Built(c.x, c.y, BuildingType::tankBarrack);
  // (7, 3) lies on the rings of both right squares of (5, 3).
  EXPECT_EQ(cm->buildMode->CreatSelection2on2({0.1f, 0.1f}, {5, 3}, BuildingType::tankBarrack),
            (CellList{{5, 3}, {6, 3}, {5, 4}, {6, 4}}));
  EXPECT_EQ(cm->buildMode->CreatSelection2on2({0.1f, 0.1f}, {5, 3}, BuildingType::workshop),
            (CellList{{5, 3}, {4, 3}, {5, 4}, {4, 4}}));
}

// --- the delete overlay -------------------------------------------------------------

TEST_F(OverlayTest, DeleteOverlayMarksWhatCanBeCancelledAndTheQueenCellIsBlocked) {
  Built(3, 3, BuildingType::stockFood);
  Built(6, 3, BuildingType::barracks);
  At(6, 3).demolitionOrdered = true;
  Order(1, 3, BuildingType::digCell);
  Order(4, 1, BuildingType::digCell);
  At(4, 1).demolitionOrdered = true;
  Order(7, 4, BuildingType::dripCell);
  Built(5, 4, BuildingType::queenRoomEggs);
  hub->QueenPosIndex = {5, 4};
  cm->buildMode->DestrouCells();
  EXPECT_EQ(First(3, 3), cm->buildMode->storeSprite[2]);
  EXPECT_EQ(First(6, 3), cm->buildMode->barracksSprite[3]);
  EXPECT_EQ(First(1, 3), cm->buildMode->dripOnSprite[2]);
  EXPECT_EQ(First(4, 1), cm->buildMode->dripOnSprite[4]);
  EXPECT_EQ(First(7, 4), cm->buildMode->dripSprite[2]);
  EXPECT_EQ(First(5, 4), cm->buildMode->inaccessibleCellsAssigned);  // even though it holds a room
  EXPECT_EQ(First(4, 4), "");
}

// --- the view overlay ---------------------------------------------------------------

TEST_F(OverlayTest, ViewOverlayShowsOrdersRoomsAndUnfinishedFrames) {
  Built(3, 3, BuildingType::stockFood);
  Order(4, 4, BuildingType::workshop);
  Order(1, 3, BuildingType::digCell);
  Order(7, 4, BuildingType::dripCell);
  Built(6, 2, BuildingType::barracks);
  At(6, 2).demolitionOrdered = true;
  At(2, 2).building = BuildingType::queenRoomEggs;  // a room standing without an order
  cm->buildMode->AddingSelections(false, false);
  EXPECT_EQ(First(3, 3), cm->buildMode->storeSprite[0]);
  EXPECT_EQ(Second(3, 3), "");
  EXPECT_EQ(First(4, 4), cm->buildMode->WorkshopSprite[0]);
  EXPECT_EQ(Second(4, 4), cm->buildMode->frame[1]);
  EXPECT_EQ(First(1, 3), cm->buildMode->dripOnSprite[1]);
  EXPECT_EQ(First(7, 4), cm->buildMode->dripSprite[1]);
  EXPECT_EQ(First(6, 2), cm->buildMode->barracksSprite[3]);
  EXPECT_EQ(First(2, 2), cm->buildMode->SpriteQueenRoomEggs[0]);
  EXPECT_EQ(First(5, 5), "");
}

TEST_F(BuildModeTest, InnerStoneIsMarkedUnderTheDigBrushesAndTheBorderNever) {
  std::vector<std::string> rows = Nest();
  rows[5][9] = '#';  // (9, 4)
  Build(rows, {5, 8});
  Refresh();
  cm->buildMode->AddingSelections(false, false);
  EXPECT_EQ(First(9, 4), "");
  cm->buildMode->AddingSelections(true, false);
  EXPECT_EQ(First(9, 4), cm->buildMode->inaccessibleCellsAssigned);
  EXPECT_EQ(First(0, 4), "");
  EXPECT_EQ(First(11, 9), "");
  EXPECT_EQ(First(4, 0), "");
}

// --- the barrack zone and the group outline -----------------------------------------

TEST_F(OverlayTest, BarrackZoneOutlinesTheDiamondsAroundEveryBarracks) {
  Order(5, 4, BuildingType::barracks);
  cm->buildMode->AddClasterSelectionBarrackAll();
  using M = CellManagerBuildMode;
  for (int side = 0; side < 4; ++side) EXPECT_FALSE(M::BarrackSelectOn(At(5, 4), side)) << side;
  // The diamond's top and bottom tips, three rows away.
  EXPECT_TRUE(M::BarrackSelectOn(At(5, 7), 1));
  EXPECT_TRUE(M::BarrackSelectOn(At(5, 7), 2));
  EXPECT_TRUE(M::BarrackSelectOn(At(5, 7), 3));
  EXPECT_FALSE(M::BarrackSelectOn(At(5, 7), 0));
  EXPECT_TRUE(M::BarrackSelectOn(At(5, 1), 0));
  EXPECT_TRUE(M::BarrackSelectOn(At(8, 4), 3));
  EXPECT_FALSE(M::BarrackSelectOn(At(9, 4), 2));  // outside the zone
  // A second barracks joins its diamond to the first: the shared edge goes.
  Built(8, 4, BuildingType::barracks);
  cm->buildMode->AddClasterSelectionBarrackAll();
  EXPECT_FALSE(M::BarrackSelectOn(At(8, 4), 3));
  EXPECT_TRUE(M::BarrackSelectOn(At(10, 3), 3));
  cm->buildMode->Cleaning();
  EXPECT_FALSE(M::BarrackSelectOn(At(5, 7), 1));
}

TEST_F(OverlayTest, GroupOutlineFollowsTheGroupEdgeAndClearsAgain) {
  for (CellIndex c : {CellIndex{3, 3}, CellIndex{4, 3}, CellIndex{3, 4}}) Built(c.x, c.y, BuildingType::stockFood);
  cm->CheckList = {{3, 3}, {4, 3}, {3, 4}};
  cm->buildMode->AddClasterSelection(BuildingType::stockFood);
  using M = CellManagerBuildMode;
  EXPECT_TRUE(M::BuildingSelectOn(At(3, 3), 0));   // below
  EXPECT_FALSE(M::BuildingSelectOn(At(3, 3), 1));  // (3, 4) is in the group
  EXPECT_TRUE(M::BuildingSelectOn(At(3, 3), 2));
  EXPECT_FALSE(M::BuildingSelectOn(At(3, 3), 3));
  EXPECT_TRUE(M::BuildingSelectOn(At(4, 3), 3));
  EXPECT_EQ(cm->buildMode->clasterSelection.size(), 3u);
  cm->buildMode->ClearClasterSelection();
  for (CellIndex c : {CellIndex{3, 3}, CellIndex{4, 3}, CellIndex{3, 4}})
    for (int side = 0; side < 4; ++side) EXPECT_FALSE(M::BuildingSelectOn(At(c.x, c.y), side));
}

TEST_F(OverlayTest, CleaningHidesBothOverlaysEverywhere) {
  Order(1, 3, BuildingType::digCell);
  cm->buildMode->AddingSelections(true, false);
  cm->buildMode->CheckWhite(true);
  cm->buildMode->Cleaning();
  for (int x = 0; x < 12; ++x)
    for (int y = 0; y < 10; ++y) {
      EXPECT_FALSE(CellManagerBuildMode::SelectionShown(At(x, y), 0));
      EXPECT_FALSE(CellManagerBuildMode::SelectionShown(At(x, y), 1));
    }
}

}  // namespace
}  // namespace buildtest
