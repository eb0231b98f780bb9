// Room groups: the group search, the colony's capacity and the queen's rooms.
#include <gtest/gtest.h>

#include "tests/game/Support/QueenDouble.h"
#include "tests/game/Dungeon/DungeonFixture.h"
#include "game/Dungeon/RoomGroups.h"

namespace dungeontest {
namespace {

namespace Groups = game::RoomGroups;

class RoomGroupTest : public DungeonTest {
 protected:
  void SetUp() override {
    gen->probability = {};
    PlainCells(8, 8);
  }
  void Room(int x, int y, BuildingType b, bool withRoom = false) {
    Cell& c = At(x, y);
    c.condition = Cond::open;
    c.building = c.prescribed = b;
    if (withRoom) c.ApplayCondition(nullptr);
  }
};

TEST_F(RoomGroupTest, ClasterCellSearchesByFrontiersLeftRightDownUp) {
  //   . B .
  //   B B B B
  //   . B .
  for (CellIndex c : {CellIndex{3, 3}, CellIndex{2, 3}, CellIndex{4, 3}, CellIndex{5, 3}, CellIndex{3, 2}, CellIndex{3, 4}})
    Room(c.x, c.y, BuildingType::barracks);
  Room(6, 6, BuildingType::barracks);  // not touching
  Room(3, 5, BuildingType::stockFood);  // another kind
  EXPECT_EQ(Groups::ClasterCell(cm->grid, {3, 3}, BuildingType::barracks),
            (CellList{{3, 3}, {2, 3}, {4, 3}, {3, 2}, {3, 4}, {5, 3}}));
  EXPECT_EQ(Groups::ClasterCell(cm->grid, {5, 3}, BuildingType::barracks),
            (CellList{{5, 3}, {4, 3}, {3, 3}, {2, 3}, {3, 2}, {3, 4}}));
}

TEST_F(RoomGroupTest, ClasterCellPutsTheStartFirstWhateverItHolds) {
  Room(2, 2, BuildingType::barracks);
  Room(2, 3, BuildingType::barracks);
  EXPECT_EQ(Groups::ClasterCell(cm->grid, {1, 2}, BuildingType::barracks), (CellList{{1, 2}, {2, 2}, {2, 3}}));
  EXPECT_EQ(Groups::ClasterCell(cm->grid, {5, 5}, BuildingType::barracks), (CellList{{5, 5}}));
  EXPECT_EQ(Groups::ClasterCell(cm->grid, {0, 0}, BuildingType::none).size(), 64u - 2u)
      << "every soil cell but the rooms";
  EXPECT_EQ(Groups::ClasterCell(cm->grid, {-3, 9}, BuildingType::barracks), (CellList{{-3, 9}}));
}

TEST_F(RoomGroupTest, CheckStructAppendsMatchingNeighboursThenTheCell) {
  Room(0, 1, BuildingType::stockFood);
  Room(1, 0, BuildingType::stockFood);
  CellList next, result;
  Groups::CheckStruct(cm->grid, {0, 0}, next, result, BuildingType::stockFood);
  EXPECT_EQ(next, (CellList{{1, 0}, {0, 1}}));
  EXPECT_EQ(result, (CellList{{0, 0}}));
}

TEST_F(RoomGroupTest, CheckMaxFoodCountsOpenFoodRoomsAndFourChitinPerChitinStore) {
  Room(1, 1, BuildingType::stockFood, true);
  Room(2, 1, BuildingType::stockFood, true);
  Room(3, 1, BuildingType::queenRoomFoodEggs, true);
  Room(4, 1, BuildingType::queenRoomEggs, true);
  Room(5, 1, BuildingType::stockScales, true);
  Room(6, 1, BuildingType::stockScales, true);
  Room(1, 3, BuildingType::stockFood, true);
  At(1, 3).condition = Cond::soil;  // not an open cell: does not count
  const int store = dynamic_cast<game::Stock*>(At(1, 1).stock.get())->maxFood;
  const int queenRoom = dynamic_cast<game::BuildingWithFood*>(At(3, 1).queenRoom.get())->maxFood;
  ASSERT_GT(store, 0);
  ASSERT_GT(queenRoom, 0);
  const auto cap = Groups::CapacityOf(cm->grid);
  EXPECT_EQ(cap.maxFood, 2 * store + queenRoom);
  EXPECT_EQ(cap.maxChitin, 8);
  Groups::CheckMaxFood(*cm);
  EXPECT_EQ(cm->stock->maxFood, 2 * store + queenRoom);
  EXPECT_EQ(cm->stock->MaxChitin(), 8);
}

TEST_F(RoomGroupTest, CheckQueenValidCellDropsRoomsMarkedForDemolition) {
  At(2, 2).demolitionOrdered = true;
  EXPECT_EQ(Groups::CheckQueenValidCell(cm->grid, {{3, 3}, {2, 2}, {1, 1}, {20, 20}}), (CellList{{3, 3}, {1, 1}}));
}

TEST_F(RoomGroupTest, CheckVectorForQueenGivesTheQueenTheGroupAroundACell) {
  Room(2, 2, BuildingType::queenRoomEggs);
  Room(3, 2, BuildingType::queenRoomEggs);
  Room(5, 2, BuildingType::queenRoomEggs);
  auto* queen = eng::GameObject::Create("queen")->AddComponent<gametest::QueenDouble>();
  queen->rooms = {{7, 7}};
  Groups::CheckVectorForQueen(cm->grid, *queen, {3, 2});
  EXPECT_EQ(queen->rooms, (CellList{{3, 2}, {2, 2}}));
  EXPECT_EQ(queen->moveChecks, 1);
}

}  // namespace
}  // namespace dungeontest
