// The open-cell and workers' path grids the path finder reads.
#include <string>
#include <vector>

#include "game/PathFinder/PathFinder.h"
#include "tests/game/Grid/GridFixture.h"

namespace gridtest {
namespace {

// A grid drawn like the pictures: top row first, '0' passable, '1' blocked.
std::vector<std::string> Draw(const game::PathGrid& g) {
  std::vector<std::string> rows;
  for (int y = g.height() - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < g.width(); ++x) row += static_cast<char>('0' + g.Get(y, x));
    rows.push_back(row);
  }
  return rows;
}

class PathGridTest : public GridTest {
 protected:
  void SetUp() override {
    // Entry cells (2, 3), an entrance cell, and (2, 2), drawn as stone here so
    // the rule "entry cells pass whatever their kind" shows.
    Build({"######",
           "#EE#.#",
           "#E#oo#",
           "#..o.#",
           "######"},
          {2, 3});
    At(1, 1).prescribed = BuildingType::digCell;    // ordered soil
    At(1, 2).prescribed = BuildingType::digCell;    // an entrance cell with an order
    At(3, 2).prescribed = BuildingType::dripCell;   // open, ordered filled
    At(3, 4).prescribed = BuildingType::digCell;    // stone never passes, order or not
  }
};

TEST_F(PathGridTest, OpenCellGridPassesOpenCellsAndTheTwoEntries) {
  cm->grid.CreatingNumericMatrixForAstar();
  const auto& g = cm->grid.pathFinder.mapArray;
  ASSERT_EQ(g.width(), 6);
  ASSERT_EQ(g.height(), 5);
  EXPECT_EQ(Draw(g), (std::vector<std::string>{"111111",
                                                "110111",
                                                "110001",
                                                "111011",
                                                "111111"}));
}

TEST_F(PathGridTest, WorkersGridAlsoPassesSoilAndEntranceCellsThatCarryAnOrder) {
  cm->grid.CreatingNumericMatrixForJPSForWorker();
  EXPECT_EQ(Draw(cm->grid.pathFinder.mapArrayWorker), (std::vector<std::string>{"111111",
                                                                                 "110111",
                                                                                 "100001",
                                                                                 "101011",
                                                                                 "111111"}));
}

TEST_F(PathGridTest, AGridChangesOnlyWhenRebuilt) {
  cm->grid.CreatingNumericMatrixForJPSForWorker();
  At(4, 1).prescribed = BuildingType::digCell;
  EXPECT_EQ(cm->grid.pathFinder.mapArrayWorker.Get(1, 4), 1);
  cm->grid.CreatingNumericMatrixForJPSForWorker();
  EXPECT_EQ(cm->grid.pathFinder.mapArrayWorker.Get(1, 4), 0);
}

TEST_F(PathGridTest, EntryCellsOutsideTheGridAreIgnored) {
  cm->grid.matrixEntryNumber1 = {-1, 3};
  cm->grid.matrixEntryNumber2 = {2, 5};
  cm->grid.CreatingNumericMatrixForAstar();
  cm->grid.CreatingNumericMatrixForJPSForWorker();
  EXPECT_EQ(cm->grid.pathFinder.mapArray.Get(3, 2), 1);
  EXPECT_EQ(cm->grid.pathFinder.mapArrayWorker.Get(3, 2), 1);
}

// Two levels in one process: each grid writes and searches its own path grids.
TEST_F(PathGridTest, TwoLevelsKeepTheirOwnPathGrids) {
  cm->grid.CreatingNumericMatrixForAstar();
  cm->grid.CreatingNumericMatrixForJPSForWorker();
  const std::vector<std::string> open = Draw(cm->grid.pathFinder.mapArray);
  const std::vector<std::string> workers = Draw(cm->grid.pathFinder.mapArrayWorker);
  const auto route = cm->grid.pathFinder.FindPathJpsVector2({2, 3}, {4, 2});
  ASSERT_FALSE(route.empty());

  game::CellManager* other = game::CellManager::Create("other level", game::LevelTuning::Current().grid);
  other->grid.CreateGrid({3, 2}, [](CellIndex) { return Cond::open; });
  other->grid.CreatingNumericMatrixForAstar();
  other->grid.CreatingNumericMatrixForJPSForWorker();
  EXPECT_EQ(Draw(other->grid.pathFinder.mapArray), (std::vector<std::string>{"000", "000"}));
  EXPECT_TRUE(other->grid.pathFinder.FindPathJpsVector2({2, 3}, {4, 2}).empty());

  EXPECT_EQ(Draw(cm->grid.pathFinder.mapArray), open);
  EXPECT_EQ(Draw(cm->grid.pathFinder.mapArrayWorker), workers);
  EXPECT_EQ(cm->grid.pathFinder.FindPathJpsVector2({2, 3}, {4, 2}), route);
}

}  // namespace
}  // namespace gridtest
