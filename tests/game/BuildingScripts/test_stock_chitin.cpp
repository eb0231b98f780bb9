// The chitin stock: four places, its three hub lists, theft and demolition.
#include "tests/game/BuildingScripts/RoomFixture.h"

namespace roomtest {
namespace {

// Follows one chitin stock through adding, taking, theft and demolition. The room's count drives
// the visible pieces, the three hub lists and the level's chitin total, so the tests read several
// of these after a change.
class ChitinStockTest : public RoomTest {
 protected:
  struct Membership {
    bool room, priority, take;
    bool operator==(const Membership&) const = default;
  };
  Membership Lists(CellIndex at) const {
    return {game::ListHas(hub->ListOfWarehousesChitin, at), game::ListHas(hub->ListOfWarehousesChitinPriority, at),
            game::ListHas(hub->ListOfWarehousesChitinFull, at)};
  }
  // Reads the visibility of the pieces in place order, so a gap in the row would be seen as well
  // as a wrong number.
  std::vector<bool> Shown(const game::StockChitin& s) const {
    std::vector<bool> out;
    for (const auto& piece : s.chitinObj) out.push_back(piece->activeSelf());
    return out;
  }
};

TEST_F(ChitinStockTest, ListsAndPiecesFollowTheCountAndTheMark) {
  game::StockChitin* stock = BuiltChitinStock({3, 2});
  const CellIndex at{3, 2};
  EXPECT_EQ(Lists(at), (Membership{true, false, false}));
  stock->SetPrioritet(true);
  stock->CheckList();
  EXPECT_EQ(Lists(at), (Membership{true, true, false}));
  stock->AddChitin();
  // One piece in four places leaves room and gives something to take, so the marked stock is in
  // all three lists.
  EXPECT_EQ(Lists(at), (Membership{true, true, true}));
  EXPECT_EQ(Shown(*stock), (std::vector<bool>{true, false, false, false}));
  // At four pieces the priority entry goes too, although the mark is still set: a priority target
  // must have room.
  for (int i = 0; i < 3; ++i) stock->AddChitin();
  EXPECT_EQ(Lists(at), (Membership{false, false, true})) << "four pieces: no place left";
  EXPECT_EQ(Shown(*stock), (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(cm->stock->chitin, 4);
  stock->TackeChitin();
  // The mark outlasted the full state, so taking one piece restores the priority entry without
  // setting it again.
  EXPECT_EQ(Lists(at), (Membership{true, true, true}));
  EXPECT_EQ(cm->stock->chitin, 3);
}

TEST_F(ChitinStockTest, TheftOfMoreThanIsStoredTakesWhatIsThere) {
  game::StockChitin* stock = BuiltChitinStock({3, 2});
  stock->AddChitin();
  stock->AddChitin();
  // Three are asked for and two are stored. The result, the statistic and the level's total all
  // follow the two really taken.
  EXPECT_EQ(stock->PlunderChitin(3), 2);
  EXPECT_EQ(stock->chitinCount, 0);
  EXPECT_EQ(services->Stat(RoomStatistic::chitinLost), 2);
  EXPECT_EQ(cm->stock->chitin, 0);
  stock->TackeChitin();
  EXPECT_EQ(stock->chitinCount, 0) << "an empty stock gives nothing";
  EXPECT_EQ(cm->stock->chitin, 0);
}

TEST_F(ChitinStockTest, BuildingUnlocksTheWorkshopAndTheCounter) {
  // The returned room is not needed: the checks read the cell, the services and the sounds.
  BuiltChitinStock({3, 2});
  EXPECT_EQ(At(3, 2).building, BuildingType::stockScales);
  EXPECT_EQ(services->Stat(RoomStatistic::chitinStocks), 1);
  EXPECT_EQ(services->Count("AddButtonWorkshopBuilding"), 1);
  EXPECT_EQ(services->Count("AddChitinPanel"), 1);
  EXPECT_EQ(services->Count("AddPriority(6)"), 1);
  EXPECT_EQ(services->Count("CheckMaxFood"), 1);
  EXPECT_EQ(ear.Count("Stock Complete"), 1);
}

TEST_F(ChitinStockTest, DemolitionLosesTheChitinAndLeavesEveryList) {
  game::StockChitin* stock = BuiltChitinStock({3, 2});
  for (int i = 0; i < 3; ++i) stock->AddChitin();
  // The room is removed without a demolition order on its cell, so DestroyEvent does not depend on
  // one.
  stock->DestroyEvent();
  EXPECT_EQ(services->Stat(RoomStatistic::chitinLost), 3);
  EXPECT_EQ(services->Stat(RoomStatistic::chitinStocksDemolished), 1);
  EXPECT_EQ(cm->stock->chitin, 0);
  EXPECT_EQ(Lists({3, 2}), (Membership{false, false, false}));
  // No engine step has run since the demolition, so the room object can still be read here.
  EXPECT_EQ(Shown(*stock), (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(At(3, 2).building, BuildingType::none);
  const std::string floor = At(3, 2).floor.sprite;
  EXPECT_TRUE(floor == "Floor0" || floor == "Floor1" || floor == "Floor2") << "a plain floor again: " << floor;
}

}  // namespace
}  // namespace roomtest
