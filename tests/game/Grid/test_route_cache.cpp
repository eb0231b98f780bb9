// Each cell's cached route from the entrance and its distance.
#include "tests/game/Grid/GridFixture.h"

namespace gridtest {
namespace {

class RouteCacheTest : public GridTest {
 protected:
  // One row is hung below the entrance shaft: (3, 1) to (5, 1) are open, and the soil at (1, 1) is
  // shut off by stone at (2, 1).
  void SetUp() override {
    BuildBelowShaft({"#.#ooo#"});
    Refresh();
  }
};

// A route may list only its turning points, so the distance adds the steps between them and does
// not count entries.
TEST_F(RouteCacheTest, DistanceIsTheSumOfStepsAlongTheJumpPoints) {
  EXPECT_FLOAT_EQ(At(3, 3).DistanceToEntrance(), 2);
  EXPECT_FLOAT_EQ(At(3, 1).DistanceToEntrance(), 4);
  EXPECT_FLOAT_EQ(At(5, 1).DistanceToEntrance(), 6);  // down four, then right two
}

TEST_F(RouteCacheTest, RoutesRunFromTheEntranceAndBack) {
  const auto& to = At(5, 1).GetPathToCell();
  // Stops the test before front and back are read from an empty route. Only a minimum is asked,
  // since the number of points between the ends is not fixed.
  ASSERT_GE(to.size(), 2u);
  EXPECT_EQ(to.front(), (CellIndex{3, 5}));
  EXPECT_EQ(to.back(), (CellIndex{5, 1}));
  std::vector<CellIndex> back(to.rbegin(), to.rend());
  EXPECT_EQ(At(5, 1).GetPathToExit(), back);
  EXPECT_TRUE(At(5, 1).isActualPath);
}

TEST_F(RouteCacheTest, AnUnreachableCellHasNoRouteAndDistanceZero) {
  Cell& soil = At(1, 1);
  EXPECT_FLOAT_EQ(soil.DistanceToEntrance(), 0);
  EXPECT_TRUE(soil.GetPathToCell().empty());
  EXPECT_TRUE(soil.GetPathToExit().empty());
  // Having no route is cached as a valid answer too, so the flag alone does not tell that a cell
  // can be reached.
  EXPECT_TRUE(soil.isActualPath);
}

TEST_F(RouteCacheTest, TheCacheHoldsUntilInvalidated) {
  EXPECT_FLOAT_EQ(At(5, 1).DistanceToEntrance(), 6);
  At(4, 1).condition = Cond::soil;
  cm->grid.CreatingNumericMatrixForAstar();
  EXPECT_FLOAT_EQ(At(5, 1).DistanceToEntrance(), 6);  // stale until the caches are invalidated
  cm->grid.UpdateCellPathStatus();
  // Must be checked before the next read, because reading the distance recomputes the route and
  // makes the cache valid again.
  EXPECT_FALSE(At(5, 1).isActualPath);
  EXPECT_FLOAT_EQ(At(5, 1).DistanceToEntrance(), 0);
}

TEST_F(RouteCacheTest, ARouteGetterAlsoRefreshesTheDistance) {
  // The cache is not valid yet, so the getter on the next line computes the route and replaces 42
  // with 6.
  At(5, 1).SetDistanceToEntrance(42);
  At(5, 1).GetPathToCell();
  EXPECT_FLOAT_EQ(At(5, 1).DistanceToEntrance(), 6);
  // A length written into a valid cache is what reading returns.
  At(5, 1).SetDistanceToEntrance(9);
  EXPECT_FLOAT_EQ(At(5, 1).DistanceToEntrance(), 9);
}

TEST_F(RouteCacheTest, CheckDistanceRecomputesEvenAValidCache) {
  EXPECT_FLOAT_EQ(At(3, 1).DistanceToEntrance(), 4);
  At(3, 1).SetDistanceToEntrance(1);
  // The written 1 would be returned by a plain read; this call searches again and also stores the
  // 4 it finds.
  EXPECT_EQ(At(3, 1).CheckDistance(), 4);
  EXPECT_FLOAT_EQ(At(3, 1).DistanceToEntrance(), 4);
}

}  // namespace
}  // namespace gridtest
