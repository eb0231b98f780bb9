// A cell taking its place when it starts.
#include "tests/game/Grid/GridFixture.h"

namespace gridtest {
namespace {

TEST_F(GridTest, CellsStartAtTheirRowsDepthUnderTheManagerAndTheShaftRimInFront) {
  Build({"#######",
         "##EEE##",
         "##EEE##",
         "###o###",
         "#######"},
        {3, 3});
  // Has to be set before the step below, because a cell works out its depth when it starts.
  At(3, 2).isEnterCell = true;
  engine.Step(1.0f / 60);
  auto depthOf = [&](int x, int y) { return At(x, y).transform()->position().z; };
  // The last string of the picture is row 0, and depth grows by 0.28 per row. Row 2 lies at -25 +
  // 0.56 = -24.44, and an entrance cell in that row 10 further forward, at -34.44.
  auto rowY = [](int y) { return -25.0f + 0.28f * y; };
  EXPECT_FLOAT_EQ(depthOf(3, 1), rowY(1));
  EXPECT_FLOAT_EQ(depthOf(0, 0), rowY(0));
  EXPECT_FLOAT_EQ(depthOf(3, 2), rowY(2) - 10);  // an entrance cell
  EXPECT_FLOAT_EQ(depthOf(2, 2), rowY(2));       // entrance structure, not marked as entrance
  // Only the three cells above the entrance structure come forward; (1, 4) in the same row keeps
  // the plain depth.
  for (int x = 2; x <= 4; ++x) EXPECT_FLOAT_EQ(depthOf(x, 4), rowY(4) - 10) << x;  // the row above
  EXPECT_FLOAT_EQ(depthOf(1, 4), rowY(4));
  EXPECT_FLOAT_EQ(At(5, 4).transform()->position().x, 100 + 0.32f * 5);
  EXPECT_EQ(At(3, 1).transform()->parent(), cm->transform());
  EXPECT_EQ(At(3, 1).Hub(), hub);
}

TEST_F(GridTest, TheMatrixTakesEachIndexOnceAndOnlyInsideTheGrid) {
  cm->grid.CreateMatrix({3, 2});
  EXPECT_NE(cm->grid.CreateCell({2, 1}, Cond::open), nullptr);
  EXPECT_EQ(cm->grid.CreateCell({2, 1}, Cond::soil), nullptr);  // taken
  EXPECT_EQ(cm->grid.CreateCell({3, 1}, Cond::soil), nullptr);
  EXPECT_EQ(cm->grid.CreateCell({0, -1}, Cond::soil), nullptr);
  // The refused second call must not have changed the cell that was there first, so it still reads
  // open and not soil.
  EXPECT_EQ(cm->grid.ConditionAt({2, 1}), Cond::open);
  EXPECT_EQ(cm->grid.ConditionAt({1, 1}), Cond::stone);  // no cell there yet
  EXPECT_EQ(cm->grid.ConditionAt({-1, 0}), Cond::stone);
  EXPECT_EQ(cm->grid.CellAt({2, 1})->NumberInTheMatrix, (CellIndex{2, 1}));
  EXPECT_EQ(cm->grid.CellAt({5, 5}), nullptr);
}

TEST_F(GridTest, ADestroyedCellLeavesAHoleThatReadsAsStone) {
  Build({"ooo", "ooo"}, {1, 1});
  engine.Destroy(At(0, 0).gameObject());
  // The lookups come after a step, which gives the destroyed cell the chance to leave the grid.
  engine.Step(1.0f / 60);
  EXPECT_EQ(cm->grid.CellAt({0, 0}), nullptr);
  EXPECT_EQ(cm->grid.ConditionAt({0, 0}), Cond::stone);
  // These passes walk the grid with the hole in it. There is nothing to compare afterwards; the
  // check is that they get past the missing cell without touching it.
  cm->grid.CreatingNumericMatrixForAstar();
  cm->grid.CellRemoveIfNotConnect();
  cm->grid.UpdateCellPathStatus();
}

}  // namespace
}  // namespace gridtest
