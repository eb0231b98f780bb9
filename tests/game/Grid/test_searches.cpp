// Target cells chosen by their distance to the entrance.
#include <set>

#include "engine/core/Random.h"
#include "tests/game/Grid/GridFixture.h"

namespace gridtest {
namespace {

// A shaft from the entrance (3, 8): (3, 7) is one step from it, (3, 3) five.
class SearchTest : public GridTest {
 protected:
  void SetUp() override {
    // These rows are y 4 to 1. The soil at (3, 2) separates (3, 1) from the shaft, which leaves
    // that cell without a route, while (4, 3) is a side cell at distance 6.
    BuildBelowShaft({"###o###",
                     "###oo##",
                     "###.###",
                     "###o###"});
    Refresh();
    // A fixed seed makes the random picks the same on every run.
    eng::Random::InitState(20240611u);
  }

  // Draws many times and collects the distances seen. The shaft's cells all have different
  // distances, so each distance stands for one cell, and 300 draws make it very unlikely that a
  // possible cell is missed.
  std::set<float> DistancesDrawn(bool farthest, const CellList& list, int range, int draws = 300) {
    std::set<float> seen;
    for (int i = 0; i < draws; ++i) {
      CellIndex c = farthest ? cm->grid.SearchFarthestCells(list, range) : cm->grid.SearchNearestCells(list, range);
      seen.insert(At(c.x, c.y).DistanceToEntrance());
    }
    return seen;
  }

  // Distances 3, 5, 1, 4, 2.
  const CellList shaft{{3, 5}, {3, 3}, {3, 7}, {3, 4}, {3, 6}};
};

TEST_F(SearchTest, SingleExtremesTakeTheFirstOfEqualDistances) {
  EXPECT_EQ(cm->grid.SearchTheFarthestCell(shaft), (CellIndex{3, 3}));
  EXPECT_EQ(cm->grid.SearchNearestCell(shaft), (CellIndex{3, 7}));
  // Stone and the cut-off cell have distance 0.
  const CellList zeros{{0, 0}, {3, 1}, {6, 9}};
  EXPECT_EQ(cm->grid.SearchTheFarthestCell(zeros), (CellIndex{0, 0}));
  EXPECT_EQ(cm->grid.SearchNearestCell(zeros), (CellIndex{0, 0}));
  // The soil cell (3, 2) has a distance because it touches the open (3, 3), one step further than
  // 5; it ties with (4, 3), which is listed first.
  EXPECT_EQ(cm->grid.SearchTheFarthestCell({{3, 6}, {4, 3}, {3, 2}}), (CellIndex{4, 3}));  // 2, 6, 6
}

TEST_F(SearchTest, RandomPicksNeverReturnTheExtremeItself) {
  struct Case {
    bool farthest;
    int range;
    std::set<float> expected;
  };
  // The list is sorted from the extreme outwards and entry 0 is skipped. Nearest first gives 1, 2,
  // 3, 4, 5, so range 3 leaves entries 1 and 2, which are distances 2 and 3. A range beyond the
  // list is cut to its length, and a range below 2 still gives entry 1.
  const Case cases[] = {
      {false, 5, {2, 3, 4, 5}},
      {false, 50, {2, 3, 4, 5}},
      {false, 3, {2, 3}},
      {false, 2, {2}},
      {false, 1, {2}},  // range 1 gives the second entry
      {false, 0, {2}},
      {true, 5, {4, 3, 2, 1}},
      {true, 3, {4, 3}},
      {true, 1, {4}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DistancesDrawn(c.farthest, shaft, c.range), c.expected)
        << (c.farthest ? "farthest" : "nearest") << " range " << c.range;
}

TEST_F(SearchTest, TwoEntriesGiveTheOtherOneAndOneEntryItself) {
  for (int i = 0; i < 50; ++i) {
    // The farthest of the two is (3, 3) at 5, so skipping the extreme leaves only (3, 7), whatever
    // the range.
    EXPECT_EQ(cm->grid.SearchFarthestCells({{3, 7}, {3, 3}}, 50), (CellIndex{3, 7}));
    EXPECT_EQ(cm->grid.SearchNearestCells({{3, 7}, {3, 3}}, 50), (CellIndex{3, 3}));
    EXPECT_EQ(cm->grid.SearchFarthestCells({{3, 5}}, 50), (CellIndex{3, 5}));
    EXPECT_EQ(cm->grid.SearchNearestCells({{3, 5}}, 1), (CellIndex{3, 5}));
  }
}

TEST_F(SearchTest, EqualDistancesKeepTheirListOrder) {
  // Sorted nearest first: (3, 1) and (0, 0) at 0 in list order, then (3, 5).
  for (int i = 0; i < 20; ++i) EXPECT_EQ(cm->grid.SearchNearestCells({{3, 5}, {3, 1}, {0, 0}}, 1), (CellIndex{0, 0}));
  for (int i = 0; i < 20; ++i) EXPECT_EQ(cm->grid.SearchFarthestCells({{0, 0}, {3, 1}, {6, 9}}, 1), (CellIndex{3, 1}));
}

TEST_F(SearchTest, TheSameSeedDrawsTheSameCells) {
  auto run = [&] {
    // Seeding inside the lambda restarts the sequence on each call, so both runs begin from the
    // same state.
    eng::Random::InitState(7u);
    CellList picks;
    for (int i = 0; i < 30; ++i) picks.push_back(cm->grid.SearchNearestCells(shaft, 5));
    return picks;
  };
  EXPECT_EQ(run(), run());
}

TEST_F(SearchTest, AnEmptyListIsAnsweredWithNoCell) {
  std::vector<std::string> errors;
  int id = eng::Log::AddListener([&](eng::LogLevel l, const std::string& s) {
    if (l == eng::LogLevel::Error) errors.push_back(s);
  });
  EXPECT_EQ(cm->grid.SearchTheFarthestCell({}), game::CellGrid::noCell);
  EXPECT_EQ(cm->grid.SearchNearestCell({}), game::CellGrid::noCell);
  EXPECT_EQ(cm->grid.SearchFarthestCells({}, 5), game::CellGrid::noCell);
  EXPECT_EQ(cm->grid.SearchNearestCells({}, 5), game::CellGrid::noCell);
  // The listener holds a reference to the local vector, so it has to be removed before the test
  // ends.
  eng::Log::RemoveListener(id);
  // One error is logged for each of the four empty searches.
  EXPECT_EQ(errors.size(), 4u);
  // Callers can tell the answer from a real cell because it lies outside the grid.
  EXPECT_FALSE(cm->grid.InGrid(game::CellGrid::noCell));
}

TEST_F(SearchTest, FillingFromTheOpenNeighbourNearestTheEntrance) {
  // Starts at a cell that is none of the expected answers, so each value checked below must have
  // been written by the search.
  CellIndex from{9, 9};
  EXPECT_TRUE(cm->grid.SearchCellToDrip({3, 4}, from));  // up (3, 5) at 3 beats down (3, 3) at 5
  EXPECT_EQ(from, (CellIndex{3, 5}));
  EXPECT_TRUE(cm->grid.SearchCellToDrip({4, 3}, from));  // only (3, 3) is open
  EXPECT_EQ(from, (CellIndex{3, 3}));
  EXPECT_FALSE(cm->grid.SearchCellToDrip({0, 0}, from));  // stone all round, and the grid's edge
  // On failure the output is still written: it becomes the cell asked about, so callers must look
  // at the returned flag.
  EXPECT_EQ(from, (CellIndex{0, 0}));
  EXPECT_FALSE(cm->grid.SearchCellToDrip({4, 7}, from));  // entrance cells are no place to fill from
}

}  // namespace
}  // namespace gridtest
