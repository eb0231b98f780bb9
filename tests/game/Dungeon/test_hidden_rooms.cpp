// Distances from the entrance, the hidden gift and enemy rooms, and the
// choice of map pictures.
#include <gtest/gtest.h>

#include "tests/game/Dungeon/DungeonFixture.h"
#include "game/Dungeon/DungeonShortestPathMatrix.h"
#include "game/Grid/SpiderEyes.h"

namespace dungeontest {
namespace {

using game::DungeonShortestPathMatrix;
using game::IntGrid;
using game::Room;
using game::RoomList;
using game::RoomSize;

TEST(Distances, BreadthFirstAroundRockAndUnreachedCellsComeLast) {
  // x -> , y up. Rock column at x = 2 for y 0..3, open above.
  IntGrid mas(5, 5);
  for (int y = 0; y < 4; ++y) mas.at(2, y) = 1;
  // A sealed pocket at (4, 0): rock at (3, 0) and (4, 1).
  mas.at(3, 0) = 1;
  mas.at(4, 1) = 1;
  // The search starts at (0, 0) and moves in four directions. The open cell (3, 1) touches the
  // pocket (4, 0) only at a corner, so a diagonal step would wrongly reach it.
  const IntGrid d = DungeonShortestPathMatrix::FindShortestPath(mas, 5, 5, 0, 0);
  EXPECT_EQ(d.at(0, 0), 0);
  EXPECT_EQ(d.at(1, 0), 1);
  EXPECT_EQ(d.at(0, 4), 4);
  EXPECT_EQ(d.at(2, 4), 6);
  // The way leads over the top of the rock: 4 up and 2 across make 6 at (2, 4), one more step to
  // (3, 4) makes 7, and 3 down make 10.
  EXPECT_EQ(d.at(3, 1), 10);
  EXPECT_EQ(d.at(4, 0), DungeonShortestPathMatrix::kUnreached);
  EXPECT_EQ(d.at(2, 0), DungeonShortestPathMatrix::kUnreached) << "rock is never reached";
}

TEST(Distances, FindShortedCellTakesTheSmallestAndTheEarliestOnTies) {
  // Cells not set below hold 5, so the two cells with 1 tie for the smallest.
  IntGrid m(3, 3, 5);
  m.at(2, 1) = 1;
  m.at(0, 2) = 1;
  EXPECT_EQ(DungeonShortestPathMatrix::FindShortedCell({{1, 1}, {2, 1}, {0, 2}}, m), (CellIndex{2, 1}));
  // The same tie with the list turned round gives the other cell, so list order decides and not
  // the coordinates.
  EXPECT_EQ(DungeonShortestPathMatrix::FindShortedCell({{0, 2}, {2, 1}}, m), (CellIndex{0, 2}));
  EXPECT_EQ(DungeonShortestPathMatrix::FindShortedCell({{1, 1}}, m), (CellIndex{1, 1}));
}

// Tests mark places for hidden rooms by hand, let CreateRoom choose among them, and read the
// choice back from the cells.
class HiddenRoomTest : public DungeonTest {
 protected:
  void SetUp() override {
    gen->probability = {};
    PlainCells(12, 10);
    cm->grid.enterNom = {1, 8};
    // Order matters here, because a room's recorded index is its template's place in its own list:
    // "patch" is 0, "grove" is 1, and "lair" is 0 among the enemy rooms.
    gen->giftRooms = {Decor("patch"), Decor("grove")};
    gen->enemyRooms = {Decor("lair")};
  }
  // Writes straight into the generator's grid, so it must come after PlainCells. The block runs up
  // and right from (x0, y0): Mark(7, 1, 2, 2) covers x 7 to 8 and y 1 to 2.
  void Mark(int x0, int y0, int w, int h, int kind) {
    for (int x = x0; x < x0 + w; ++x)
      for (int y = y0; y < y0 + h; ++y) gen->masSolid.at(x, y) = kind;
  }
  // A room has one father cell, its corner with the lowest x and y, so the size of this list is
  // the number of rooms. The bounds repeat the 12 by 10 grid of SetUp.
  std::vector<CellIndex> Corners() {
    std::vector<CellIndex> out;
    for (int x = 0; x < 12; ++x)
      for (int y = 0; y < 10; ++y)
        if (At(x, y).IsRoomFather()) out.push_back({x, y});
    return out;
  }
  static RoomList List(int count, std::vector<Room> rooms) { return {count, std::move(rooms)}; }
  static eng::ObjectTemplate Decor(const std::string& name) {
    return {name, [](eng::GameObject& go) { go.AddComponent<game::SpriteTile>(); }};
  }
};

TEST_F(HiddenRoomTest, FirstRoomsGoNearestTheEntrance) {
  Mark(7, 1, 2, 2, game::SolidKind::giftRoom);  // far
  Mark(2, 6, 2, 2, game::SolidKind::giftRoom);  // near
  gen->CreateRoom(List(1, {{RoomSize::Room_2x2, "grove"}}), game::SolidKind::giftRoom, false);
  // From the entrance at (1, 8) the corner (2, 6) is 3 steps away and (7, 1) is 13, although the
  // far block was marked first.
  ASSERT_EQ(Corners(), (std::vector<CellIndex>{{2, 6}}));
  Cell& corner = At(2, 6);
  EXPECT_EQ(corner.prefabRoom.name, "grove");
  EXPECT_EQ(corner.roomIndex, 1);
  EXPECT_EQ(corner.roomSize, RoomSize::Room_2x2);
  EXPECT_FALSE(corner.isEnemyRoom);
}

TEST_F(HiddenRoomTest, APocketSealedByRockIsChosenLast) {
  Mark(2, 6, 2, 2, game::SolidKind::giftRoom);
  Mark(8, 1, 2, 2, game::SolidKind::giftRoom);
  // Rock all around the near pocket: the search never reaches it.
  for (int x = 1; x <= 4; ++x) {
    // The ring runs along x 1 and 4 and y 5 and 8, which leaves just the marked cells x 2 to 3, y
    // 6 to 7 inside.
    gen->mas.at(x, 5) = 1;
    gen->mas.at(x, 8) = 1;
  }
  for (int y = 5; y <= 8; ++y) {
    gen->mas.at(1, y) = 1;
    gen->mas.at(4, y) = 1;
  }
  // The entrance moves because (1, 8) is now part of the ring. From (6, 8) the sealed corner would
  // be 6 steps away without the rock and the open one 9, so distance alone would pick the pocket.
  cm->grid.enterNom = {6, 8};
  gen->CreateRoom(List(1, {{RoomSize::Room_2x2, "patch"}}), game::SolidKind::giftRoom, false);
  EXPECT_EQ(Corners(), (std::vector<CellIndex>{{8, 1}}));
}

TEST_F(HiddenRoomTest, EachEntryPlacesAtMostOneRoomAndRoomCountCaps) {
  Mark(1, 1, 5, 8, game::SolidKind::giftRoom);
  Mark(7, 1, 4, 8, game::SolidKind::enemyRoom);
  gen->CreateRoom(List(5, {{RoomSize::Room_2x2, "patch"}, {RoomSize::Room_3x2, "grove"}}), game::SolidKind::giftRoom,
                  false);
  EXPECT_EQ(Corners().size(), 2u) << "two entries, two rooms, whatever roomCount says";

  gen->CreateRoom(List(1, {{RoomSize::Room_2x2, "lair"}, {RoomSize::Room_2x2, "lair"}}), game::SolidKind::enemyRoom,
                  true);
  // The count includes the two gift rooms from before, so 3 means that one enemy room was added.
  EXPECT_EQ(Corners().size(), 3u) << "roomCount 1 stops after the first";
}

TEST_F(HiddenRoomTest, ABlockMustBeWhollySoilRoomPlace) {
  Mark(2, 2, 3, 2, game::SolidKind::giftRoom);
  // The marked strip is x 2 to 4, y 2 to 3. A 2 x 2 block can start only at x 2 or x 3, and both
  // contain the stone at (3, 2).
  gen->CreateStone(3, 2);
  gen->CreateRoom(List(1, {{RoomSize::Room_2x2, "patch"}}), game::SolidKind::giftRoom, false);
  EXPECT_TRUE(Corners().empty()) << "no 2 x 2 of soil room places is left";
  // Three rows are needed here, but only two are marked, so this size would fail even without the
  // stone.
  gen->CreateRoom(List(1, {{RoomSize::Room_2x3, "patch"}}), game::SolidKind::giftRoom, false);
  EXPECT_TRUE(Corners().empty());
}

TEST_F(HiddenRoomTest, EnemyRoomsMarkOneSpawnCellWithItsEyes) {
  // The marked block is exactly the size of the room, which leaves one possible corner, (5, 4).
  Mark(5, 4, 3, 3, game::SolidKind::enemyRoom);
  gen->CreateRoom(List(1, {{RoomSize::Room_3x3, "lair"}}), game::SolidKind::enemyRoom, true);
  ASSERT_EQ(Corners().size(), 1u);
  EXPECT_TRUE(At(5, 4).isEnemyRoom);
  int spawns = 0;
  for (int x = 5; x < 8; ++x)
    for (int y = 4; y < 7; ++y) spawns += At(x, y).isDungenEnemySpawnPoint;
  EXPECT_EQ(spawns, 1);
  ASSERT_EQ(cm->enemies.eyesList.size(), 1u);
  // The spawn cell may be any of the nine, so the eyes are checked against the flag and not
  // against a fixed place.
  const CellIndex eye = cm->enemies.eyesList[0]->position;
  EXPECT_TRUE(At(eye.x, eye.y).isDungenEnemySpawnPoint);
}

TEST_F(HiddenRoomTest, NothingToPlaceIsNoError) {
  eng::LogCapture log;
  // Two ways to have nothing to do: a list with no entries, then an entry for which no place was
  // marked.
  gen->CreateRoom(List(2, {}), game::SolidKind::giftRoom, false);
  gen->CreateRoom(List(2, {{RoomSize::Room_2x2, "patch"}}), game::SolidKind::enemyRoom, true);
  EXPECT_TRUE(Corners().empty());
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST_F(HiddenRoomTest, ATemplateMissingFromTheListIsReportedAndRecordedAsZero) {
  eng::LogCapture log;
  EXPECT_EQ(gen->GetRoomIndex({"mystery", nullptr}, false), 0);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "RoomNotAddedIn mystery giftRooms"));
  // Here 0 is a real index, since "lair" stands first among the enemy rooms; only the logged error
  // tells a missing template from a first one.
  EXPECT_EQ(gen->GetRoomIndex({"lair", nullptr}, true), 0);
  EXPECT_EQ(gen->GetRoomIndex({"grove", nullptr}, false), 1);
  EXPECT_EQ(gen->GetRoomIndex({"mystery", nullptr}, true), 0);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "RoomNotAddedIn mystery enemyRooms"));
}

TEST_F(HiddenRoomTest, LoadRoomGivesTheTemplateBackAndRefusesAnUnknownIndex) {
  EXPECT_EQ(gen->LoadRoom(1, false).name, "grove");
  EXPECT_EQ(gen->LoadRoom(0, true).name, "lair");
  eng::LogCapture log;
  // The gift list ends at index 1, so 3 lies past it and -1 before the start of the other; each
  // gives an empty template and one logged error.
  EXPECT_FALSE(gen->LoadRoom(3, false));
  EXPECT_FALSE(gen->LoadRoom(-1, true));
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 2);
}

TEST(RoomSizes, WidthByHeight) {
  using game::DungeonGenerator;
  EXPECT_EQ(DungeonGenerator::GetRoomSize(RoomSize::Room_2x2), (CellIndex{2, 2}));
  EXPECT_EQ(DungeonGenerator::GetRoomSize(RoomSize::Room_2x3), (CellIndex{2, 3}));
  EXPECT_EQ(DungeonGenerator::GetRoomSize(RoomSize::Room_3x2), (CellIndex{3, 2}));
  EXPECT_EQ(DungeonGenerator::GetRoomSize(RoomSize::Room_3x3), (CellIndex{3, 3}));
  EXPECT_EQ(DungeonGenerator::GetRoomSize(static_cast<RoomSize>(7)), (CellIndex{0, 0}));
}

// --- choosing the pictures ---------------------------------------------------------

class MapChoiceTest : public DungeonTest {
 protected:
  // The width serves as a label, so a test can tell from the loaded map which pair was taken.
  static game::MapDataBitMask Pair(int w) {
    game::MapDataBitMask p;
    p.stone = std::make_shared<game::MapPicture>(w, 4);
    p.solids = {std::make_shared<game::MapPicture>(w, 4)};
    return p;
  }
};

TEST_F(MapChoiceTest, LoadMapTakesThePairsOfTheDifficulty) {
  game::MapData data;
  data.mapsNormal.maps = {Pair(10)};
  data.mapsHard.maps = {Pair(20)};
  // Both entries hold the same pictures, so the width shows only the difficulty, and mapDataIndex
  // has to show which entry was used.
  gen->mapDatas = {data, data};
  gen->difficulty = game::DifficultyLevel::Hard;
  gen->LoadMap(1);
  EXPECT_EQ(gen->mapDataIndex, 1);
  ASSERT_TRUE(gen->map);
  EXPECT_EQ(gen->map->width(), 20);
  gen->difficulty = game::DifficultyLevel::Normal;
  gen->LoadMap(0);
  EXPECT_EQ(gen->map->width(), 10);
  // Cleared first, or the map left by the previous load would look like a result of the next one.
  gen->map.reset();
  gen->difficulty = static_cast<game::DifficultyLevel>(2);
  gen->LoadMap(0);
  EXPECT_FALSE(gen->map) << "no pictures for another difficulty";
}

TEST_F(MapChoiceTest, EndlessFirstPairComesUpFiveTimesInThirtyTwoOfFourAndIsNeverMirrored) {
  gen->endlessModData.mapsNormal.maps = {Pair(10), Pair(11), Pair(12), Pair(13)};
  int first = 0;
  const int runs = 32000;
  for (int i = 0; i < runs; ++i) {
    gen->LoadEndlessMap();
    first += gen->index == 0;
  }
  // An even choice among four would give 0.25 instead of about 0.156. Over 32000 runs the
  // tolerance of 0.01 is nearly five standard deviations, so chance alone hardly ever fails it.
  EXPECT_NEAR(static_cast<double>(first) / runs, 5.0 / 32, 0.01);

  gen->gameMode = game::EnumGameMode::EndlessMode;
  gen->mapDatas = {game::MapData{}};
  gen->mapDatas[0].enterUp = true;
  int checked = 0;
  // At 5 in 32, forty loads bring the first pair about six times, enough for three checks; the
  // count after the loop proves that they took place.
  for (int i = 0; i < 40 && checked < 3; ++i) {
    gen->LoadEndlessMap();
    if (gen->index != 0) continue;
    gen->Generate(false);
    EXPECT_TRUE(gen->inversionGenerateMap);
    ++checked;
  }
  EXPECT_EQ(checked, 3);
}

}  // namespace
}  // namespace dungeontest
