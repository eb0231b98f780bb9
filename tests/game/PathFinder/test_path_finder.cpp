#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/PathFinder/AStarPathfinder.h"
#include "game/PathFinder/PathFinder.h"
#include "game/PathFinder/PathFinder2.h"
#include "tests/game/PathFinder/GridText.h"

namespace game {
namespace {

using eng::Vector2Int;
using test::GridFromText;
using Cells = std::vector<Vector2Int>;
using Locations = std::vector<Location>;

// Each test writes the grids it needs into its own path finder, as each
// level's grid does into its own.
class PathFinderTest : public ::testing::Test {
 protected:
  PathFinder finder;
};

// Row y = 0 is the first string. Corridors from (0, 0): north up column 0 to
// A = (0, 5), and east along row 0 then north up column 3 to B = (3, 4). The
// jump points are (0,0),(0,5) and (0,0),(3,0),(3,4): squared lengths 25 and
// 9 + 16 = 25, though the second route is longer.
const std::vector<std::string> kEqualSquares = {
    "....", ".##.", ".##.", ".##.", ".##.", ".###",
};

TEST_F(PathFinderTest, SquaredLengthSumsTheSquaredSteps) {
  EXPECT_EQ(PathFinder::getPathSquaredLen(Cells{{0, 0}, {5, 0}}), 25.0f);
  EXPECT_EQ(PathFinder::getPathSquaredLen(Cells{{0, 0}, {3, 0}, {3, 4}}), 25.0f);
  EXPECT_EQ(PathFinder::getPathSquaredLen(Locations{{2, 2}, {4, 4}, {4, 1}}), 8.0f + 9.0f);
  EXPECT_EQ(PathFinder::getPathSquaredLen(std::vector<GridPos>{{1, 1}, {0, 0}}), 2.0f);
  EXPECT_EQ(PathFinder::getPathSquaredLen(Cells{{7, 7}}), 0.0f);
  EXPECT_EQ(PathFinder::getPathSquaredLen(Cells{}), 0.0f);
  EXPECT_EQ(PathFinder2::GetPathSquaredLen(Cells{{0, 0}, {3, 0}, {3, 4}}), 25.0f);
}

TEST_F(PathFinderTest, EqualSquaredLengthsKeepTheFirstListed) {
  finder.mapArray = GridFromText(kEqualSquares);
  const Vector2Int a{0, 5}, b{3, 4};
  ASSERT_EQ(finder.FindPathJpsVector2({0, 0}, a), (Cells{{0, 0}, {0, 5}}));
  ASSERT_EQ(finder.FindPathJpsVector2({0, 0}, b), (Cells{{0, 0}, {3, 0}, {3, 4}}));

  EXPECT_EQ(finder.FindPathJpsVector2({0, 0}, Cells{a, b}).back(), a);
  EXPECT_EQ(finder.FindPathJpsVector2({0, 0}, Cells{b, a}).back(), b);
  EXPECT_EQ(finder.FindPathJPS(Location(0, 0), Cells{a, b}).back(), Location(a));
  EXPECT_EQ(finder.FindPathJPS(Location(0, 0), Locations{Location(b), Location(a)}).back(), Location(b));
}

TEST_F(PathFinderTest, ReachableFinishBeatsUnreachableInEitherOrder) {
  // (4, 0) is sealed off; (0, 2) is far but reachable.
  finder.mapArray = GridFromText({"...#.", "..###", "....."});
  finder.mapArrayWorker = finder.mapArray;
  const Vector2Int sealed{4, 0}, far{4, 2};
  for (const Cells& finishes : {Cells{sealed, far}, Cells{far, sealed}}) {
    EXPECT_EQ(finder.FindPathJpsVector2({0, 0}, finishes).back(), far);
    EXPECT_EQ(finder.FindPathJPS(Location(0, 0), finishes).back(), Location(far));
    EXPECT_EQ(finder.FindPathJPSWorker(Location(0, 0), finishes).back(), Location(far));
  }
  // No finish reachable: empty.
  EXPECT_TRUE(finder.FindPathJpsVector2({0, 0}, Cells{sealed, sealed}).empty());
  EXPECT_TRUE(finder.FindPathJPS(Location(0, 0), Locations{}).empty());
}

TEST_F(PathFinderTest, FinishEqualToStartCountsWithLengthZero) {
  finder.mapArray = GridFromText({"....."});
  EXPECT_EQ(finder.FindPathJPSOneCell(Location(2, 0), Location(2, 0)), (Locations{{2, 0}}));
  EXPECT_EQ(finder.FindPathJPSOneCell(Location(2, 0), Location(4, 0)), (Locations{{2, 0}, {4, 0}}));
  // Among several, the start itself wins over any real route.
  EXPECT_EQ(finder.FindPathJpsVector2({2, 0}, Cells{{4, 0}, {2, 0}}), (Cells{{2, 0}}));
}

TEST_F(PathFinderTest, AllPathsSortedWithMissingRoutesFirst) {
  finder.mapArray = GridFromText({".....#.", "#######"});
  const auto paths = finder.FindAllPathsJpsVector2({0, 0}, Cells{{4, 0}, {6, 0}, {1, 0}, {9, 9}});
  ASSERT_EQ(paths.size(), 4u);
  EXPECT_TRUE(paths[0].empty());
  EXPECT_TRUE(paths[1].empty());
  EXPECT_EQ(paths[2], (Cells{{0, 0}, {1, 0}}));
  EXPECT_EQ(paths[3], (Cells{{0, 0}, {4, 0}}));
}

TEST_F(PathFinderTest, BlockedFinishEndsAJumpPointRouteButNotTheOwnAStar) {
  // The soil cell (2, 1) carries a dig order: workers walk up to it.
  finder.mapArray = GridFromText({".....", "##x##"});
  const std::vector<GridPos> jps = finder.FindPathJPS(Location(0, 0), Location(2, 1));
  ASSERT_FALSE(jps.empty());
  EXPECT_EQ(jps.back(), GridPos(2, 1));
  EXPECT_TRUE(finder.FindPathAstar(Location(0, 0), Location(2, 1)).empty());
  // The own A* lists every cell of a 4-connected route.
  EXPECT_EQ(finder.FindPathAstar(Location(0, 0), Location(3, 0)), (Locations{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
}

TEST_F(PathFinderTest, BlockedStartCountsAsWalkable) {
  // A worker standing on ordered soil at (1, 0).
  finder.mapArrayWorker = GridFromText({"#x#", "...", "..."});
  const std::vector<GridPos> route = finder.FindPathJPSWorker(Location(1, 0), Location(2, 2));
  ASSERT_FALSE(route.empty());
  EXPECT_EQ(route.front(), GridPos(1, 0));
  EXPECT_EQ(route.back(), GridPos(2, 2));
  // The queen's own cell, closed under a check, still starts a route.
  finder.mapArrayQueen = GridFromText({"x..", "###"});
  EXPECT_EQ(finder.FindPathJPSQueen(Location(0, 0), Location(2, 0)), (std::vector<GridPos>{{0, 0}, {2, 0}}));
}

TEST_F(PathFinderTest, OutsideTheGridIsNoRouteForEverySearch) {
  finder.mapArray = GridFromText({"...", "..."});
  finder.mapArrayWorker = finder.mapArray;
  for (Location outside : {Location(-1, 0), Location(3, 1), Location(1, 2), Location(0, -1)}) {
    EXPECT_TRUE(finder.FindPathJPS(outside, Location(1, 1)).empty());
    EXPECT_TRUE(finder.FindPathJPS(Location(1, 1), outside).empty());
    EXPECT_TRUE(finder.FindPathJPSWorker(Location(1, 1), outside).empty());
    EXPECT_TRUE(finder.FindPathJPSOneCell(outside, outside).empty());
    EXPECT_TRUE(finder.FindPathAstar(outside, Location(1, 1)).empty());
    EXPECT_TRUE(finder.FindPathAstar(Location(1, 1), outside).empty());
  }
  // An absent grid answers nothing, without failing.
  finder.mapArrayQueen = PathGrid();
  EXPECT_TRUE(finder.FindPathJPSQueen(Location(0, 0), Location(0, 0)).empty());
  finder.mapArray = PathGrid();
  EXPECT_TRUE(finder.FindPathAstar(Location(0, 0), Location(0, 0)).empty());
}

TEST_F(PathFinderTest, EveryQuerySeesTheGridAsItIsNow) {
  finder.mapArray = GridFromText({"..#..", "..#.."});
  EXPECT_TRUE(finder.FindPathJpsVector2({0, 0}, {4, 0}).empty());
  finder.mapArray.Set(1, 2, 0);  // dig the wall's lower cell
  EXPECT_EQ(finder.FindPathJpsVector2({0, 0}, {4, 0}).back(), (Vector2Int{4, 0}));
  EXPECT_EQ(finder.FindPathAstar(Location(0, 0), Location(4, 0)).size(), 7u);
  finder.mapArray.Set(1, 2, 1);  // fill it again
  EXPECT_TRUE(finder.FindPathJpsVector2({0, 0}, {4, 0}).empty());
  EXPECT_TRUE(finder.FindPathAstar(Location(0, 0), Location(4, 0)).empty());
  // A grid replaced by a new one of another size.
  finder.mapArray = GridFromText({"......."});
  EXPECT_EQ(finder.FindPathJpsVector2({0, 0}, {6, 0}), (Cells{{0, 0}, {6, 0}}));
  // The grids are independent.
  EXPECT_TRUE(finder.FindPathJpsVector2Worker({0, 0}, {6, 0}).empty());
}

TEST_F(PathFinderTest, OwnAStarGoesToTheNearestReachableFinish) {
  finder.mapArray = GridFromText({
      ".....",
      ".###.",
      ".#x#.",
      ".###.",
      ".....",
  });
  // (2, 2) is blocked; of the others (4, 0) is nearer than (4, 4).
  const Locations route = finder.FindPathAstar(Location(0, 0), Cells{{2, 2}, {4, 4}, {4, 0}});
  ASSERT_FALSE(route.empty());
  EXPECT_EQ(route.back(), Location(4, 0));
  EXPECT_EQ(route.size(), 5u);
  EXPECT_TRUE(finder.FindPathAstar(Location(0, 0), Locations{{2, 2}}).empty());
  EXPECT_TRUE(finder.FindPathAstar(Location(0, 0), Locations{}).empty());
  // Every step of an own A* route is one orthogonal step.
  const Locations whole = finder.FindPathAstar(Location(0, 0), Location(4, 4));
  ASSERT_EQ(whole.size(), 9u);
  for (std::size_t i = 1; i < whole.size(); ++i) {
    const Location d = whole[i] - whole[i - 1];
    EXPECT_EQ(std::abs(d.xCoord) + std::abs(d.yCoord), 1);
  }
}

// Two levels search at once: neither one's grids nor its cached bitmaps and
// cost map reach the other's answers.
TEST_F(PathFinderTest, TwoPathFindersKeepTheirOwnGridsAndCaches) {
  PathFinder other;
  finder.mapArray = GridFromText({"..#..", "..#.."});
  other.mapArray = GridFromText({"....."});
  finder.mapArrayWorker = finder.mapArray;
  EXPECT_TRUE(finder.FindPathJpsVector2({0, 0}, {4, 0}).empty());
  EXPECT_EQ(other.FindPathJpsVector2({0, 0}, {4, 0}), (Cells{{0, 0}, {4, 0}}));
  EXPECT_TRUE(finder.FindPathAstar(Location(0, 0), Location(4, 0)).empty());
  EXPECT_EQ(other.FindPathAstar(Location(0, 0), Location(4, 0)).size(), 5u);
  EXPECT_TRUE(finder.FindPathJpsVector2Worker({0, 0}, {4, 0}).empty());
  EXPECT_TRUE(other.FindPathJpsVector2Worker({0, 0}, {4, 0}).empty());
  EXPECT_TRUE(other.FindPathJPSQueen(Location(0, 0), Location(4, 0)).empty());
}

TEST(Map2D, RejectsBadSizesAndCellsOutside) {
  auto message = [](auto&& f) {
    try {
      f();
    } catch (const std::invalid_argument& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(message([] { Map2D(0, 5); }), "width and height must be positive values; got 0x5");
  EXPECT_EQ(message([] { Map2D(4, -2); }), "width and height must be positive values; got 4x-2");
  Map2D map(5, 3);
  EXPECT_EQ(map.start, Location(0, 1));
  EXPECT_EQ(map.finish, Location(4, 1));
  EXPECT_EQ(message([&] { map.GetCell(5, 0); }), "x must be in range [0, 5), got 5");
  EXPECT_EQ(message([&] { map.SetCell(-1, 0, 1); }), "x must be in range [0, 5), got -1");
  EXPECT_EQ(message([&] { map.GetCell(0, 3); }), "y must be in range [0, 3), got 3");
  EXPECT_EQ(message([&] { map.SetCell(2, -4, 1); }), "y must be in range [0, 3), got -4");
  EXPECT_EQ(message([] { AStarState state(nullptr); }), "map cannot be null");
  EXPECT_EQ(message([] { AStarPathfinder::computePath(nullptr); }), "map cannot be null");
}

TEST(Location, ComparesAddsAndHashes) {
  EXPECT_EQ(Location(2, 3) + Location(1, -1), Location(3, 2));
  EXPECT_EQ(Location(2, 3) - Location(1, -1), Location(1, 4));
  EXPECT_EQ(Location(Vector2Int{4, 5}), Location(4, 5));
  EXPECT_NE(Location(4, 5), Location(5, 4));
  EXPECT_EQ(std::hash<Location>{}(Location(6, 3)), std::size_t{6 ^ 3});
}

TEST(MapsStorage, DuplicateTypeIsRefused) {
  MapsStorage storage;
  storage.Add(MapType::QueenMap, GridFromText({"..."}));
  try {
    storage.Add(MapType::QueenMap, GridFromText({"..."}));
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "карта уже существет");
  }
  EXPECT_THROW(MapsStorage().Get(MapType::QueenMap), std::invalid_argument);
  EXPECT_THROW(MapsStorage().UpdateMap(MapType::QueenMap, PathGrid(1, 1)), std::invalid_argument);
}

TEST(PathFinder2, SearchesTheStoredGridUntilUpdated) {
  // Another level's finder stored its queen's map first, as a test run
  // before this one may have: each finder keeps its own.
  PathFinder2 earlier;
  earlier.AddMap(MapType::QueenMap, GridFromText({"..#..", "..#.."}));
  ASSERT_TRUE(earlier.FindPathJPS(MapType::QueenMap, {0, 0}, {4, 0}).empty());

  PathFinder2 routes;
  routes.AddMap(MapType::QueenMap, GridFromText({"..#..", "....."}));
  EXPECT_THROW(routes.AddMap(MapType::QueenMap, PathGrid(1, 1)), std::invalid_argument);
  const Cells ends{{4, 0}, {1, 0}, {2, 0}};
  const auto all = routes.FindAllPathsJPS(MapType::QueenMap, {0, 0}, ends);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0], (Cells{{0, 0}, {1, 0}}));
  EXPECT_EQ(all[1].back(), (Vector2Int{2, 0}));  // the wall cell, as a blocked end
  EXPECT_EQ(all[2].back(), (Vector2Int{4, 0}));
  EXPECT_EQ(routes.FindShortestPathJPS(MapType::QueenMap, {0, 0}, ends), all.front());
  EXPECT_EQ(routes.FindLongestPathJPS(MapType::QueenMap, {0, 0}, ends), all.back());
  EXPECT_TRUE(routes.FindShortestPathJPS(MapType::QueenMap, {0, 0}, {}).empty());

  routes.UpdateMap(MapType::QueenMap, GridFromText({"..#..", "..#.."}));
  EXPECT_TRUE(routes.FindPathJPS(MapType::QueenMap, {0, 0}, {4, 0}).empty());
  routes.UpdateMap(MapType::QueenMap, GridFromText({"....."}));
  EXPECT_EQ(routes.FindPathJPS(MapType::QueenMap, {0, 0}, {4, 0}), (Cells{{0, 0}, {4, 0}}));
  EXPECT_TRUE(earlier.FindPathJPS(MapType::QueenMap, {0, 0}, {4, 0}).empty());
}

}  // namespace
}  // namespace game
