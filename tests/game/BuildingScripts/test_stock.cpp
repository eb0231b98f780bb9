// The food stock: bunches of pieces with a kind per piece, the pile display,
// and the hub's three stock lists kept from its counters.
#include "tests/game/BuildingScripts/RoomFixture.h"

namespace roomtest {
namespace {

// Changes the stock through deliveries, pick-ups, theft and direct counter writes, then reads back
// the bunches, the hub lists and the level's food total. These must agree after each operation:
// the lists come from the room's counters, and the total follows what is stored.
class StockTest : public RoomTest {
 protected:
  // Where the lists have the stock's cell.
  struct Membership {
    bool room, priority, full;
    // Compares all three flags, so an entry in a wrong list fails a test just as a missing one
    // does.
    bool operator==(const Membership&) const = default;
  };
  Membership Lists(CellIndex at) const {
    return {game::ListHas(hub->ListOfWarehouses, at), game::ListHas(hub->ListOfWarehousesPriority, at),
            game::ListHas(hub->ListOfWarehousesFull, at)};
  }
  // The position in the returned vector is the food kind, and the value is the number of pieces of
  // that kind in the bunch.
  std::vector<int> Kinds(const game::Stock& s, int bunch) const {
    return s.bunches[static_cast<std::size_t>(bunch)].typeEatBunch;
  }
};

TEST_F(StockTest, DeliveryFillsTheTopBunchOnlyAsFarAsRoomIsLeft) {
  game::Stock* stock = BuiltStock({2, 2});
  // The numbers in these tests rest on these sizes: 4 bunches of 5 make 20. A change to the
  // template shows up here first.
  ASSERT_EQ(stock->quantityInBunch, 5);
  ASSERT_EQ(stock->maxBunch, 4);
  ASSERT_EQ(stock->maxFood, 20);
  stock->SetPrioritet(true);
  EXPECT_EQ(stock->AddFood(15, 0), 15);
  EXPECT_EQ(Lists({2, 2}), (Membership{true, true, true}));

  // Fifteen are stored, so five of the seven fit and fill bunch 3. The result is the amount
  // accepted, and the caller still has the other two.
  EXPECT_EQ(stock->AddFood(7, 2), 5);
  EXPECT_EQ(stock->quantity, 20);
  EXPECT_EQ(Kinds(*stock, 3), (std::vector<int>{0, 0, 5, 0}));
  EXPECT_EQ(Kinds(*stock, 2), (std::vector<int>{5, 0, 0, 0}));
  EXPECT_EQ(Lists({2, 2}), (Membership{false, false, true}));
  EXPECT_EQ(cm->stock->food, 20);

  // The pick-up comes from the top bunch, which holds just kind 2, and leaves two there. With 17
  // stored there is room again, so the remembered priority mark puts the cell back in that list
  // too.
  const auto [taken, kind] = stock->PickUpFood(3);
  EXPECT_EQ(taken, 3);
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(Kinds(*stock, 3), (std::vector<int>{0, 0, 2, 0}));
  EXPECT_EQ(cm->stock->food, 17);
  EXPECT_EQ(Lists({2, 2}), (Membership{true, true, true}));
}

TEST_F(StockTest, ListsFollowStoredPromisedAndClaimedFoodAndThePriorityMark) {
  game::Stock* stock = BuiltStock({2, 2});
  const CellIndex at{2, 2};
  struct Case {
    int quantity, busy, toTake;
    bool prioritet;
    Membership lists;
  };
  const Case cases[] = {
      {0, 0, 0, false, {true, false, false}},   // empty: room left, nothing to take
      {0, 0, 0, true, {true, true, false}},     // marked: also a priority target
      {12, 8, 0, true, {false, false, true}},   // stored + promised reach the bunch capacity
      {12, 7, 0, true, {true, true, true}},     // one piece of room left
      {12, 0, 12, false, {true, false, false}}, // all stored food claimed by pick-ups
      {12, 0, 11, false, {true, false, true}},  // one unclaimed piece
  };
  for (const Case& c : cases) {
    // The counters are written directly and the bunches stay empty, so CheckList has to decide
    // from the counters alone. For 12 stored and 8 promised the sum is 20, and the cell leaves
    // both delivery lists even though it is marked.
    stock->quantity = c.quantity;
    stock->quantityBusy = c.busy;
    stock->quantityBusyToTake = c.toTake;
    stock->SetPrioritet(c.prioritet);
    stock->CheckList();
    EXPECT_EQ(Lists(at), c.lists) << c.quantity << " stored, " << c.busy << " promised, " << c.toTake << " claimed";
  }
}

TEST_F(StockTest, PromisedDeliveriesCountAgainstTheRoomLeft) {
  game::Stock* stock = BuiltStock({2, 2});
  stock->quantityBusy = 18;
  // Eighteen of 20 places are promised, so two pieces fit. AddFood doesn't ask whose promise it
  // is: a carrier that still holds its own reservation may find its load shut out by it.
  EXPECT_EQ(stock->AddFood(5, 1), 2);
  EXPECT_EQ(stock->AddFood(5, 1), 0) << "stored and promised reach maxFood";
  EXPECT_EQ(stock->quantity, 2);
  EXPECT_EQ(cm->stock->food, 2);
}

TEST_F(StockTest, TakingEmptiesTheTopmostBunchLowestKindFirst) {
  game::Stock* stock = BuiltStock({2, 2});
  stock->AddFood(3, 3);
  stock->AddFood(4, 1);  // bunch 0: 3 of kind 3, 2 of kind 1; bunch 1: 2 of kind 1
  stock->AddFood(1, 0);  // bunch 1: + 1 of kind 0
  // The pair is the number of pieces taken and the kind of the last one. A mixed load is thus
  // reported as a single kind, here 1, although one of the two pieces was kind 0.
  EXPECT_EQ(stock->PickUpFood(2), (std::pair<int, int>{2, 1})) << "bunch 1's kind 0, then its kind 1";
  EXPECT_EQ(Kinds(*stock, 1), (std::vector<int>{0, 1, 0, 0}));
  EXPECT_EQ(stock->PickUpFood(3), (std::pair<int, int>{3, 1})) << "bunch 1's last, then bunch 0's kind 1";
  EXPECT_EQ(Kinds(*stock, 0), (std::vector<int>{0, 0, 0, 3}));
  EXPECT_EQ(stock->PickUpFood(10), (std::pair<int, int>{3, 3})) << "only what is there";
  EXPECT_EQ(stock->quantity, 0);
  // An empty stock answers kind 0, which is also a real kind, so callers must look at the count
  // before using the kind.
  EXPECT_EQ(stock->PickUpFood(2), (std::pair<int, int>{0, 0}));
}

TEST_F(StockTest, PilesShowBigMediumOrHiddenByTheStoredAmount) {
  game::Stock* stock = BuiltStock({2, 2});
  // Three bunches of two, as a food-and-eggs room or a smaller stock has.
  stock->quantityInBunch = 2;
  stock->maxBunch = 3;
  stock->maxFood = 6;
  stock->bunches.resize(3);
  // indexBigBunch selects between the two big pile pictures. Fixing it at 0 makes the expected
  // sprite names certain.
  for (auto& b : stock->bunches) b.indexBigBunch = 0;
  // Three pieces make bunch 0 full with two, shown big, and bunch 1 half full with one, shown
  // medium. Bunch 2 has none and is hidden. The digit at the end of the sprite name is the kind.
  stock->AddFood(3, 1);
  EXPECT_TRUE(stock->bunch[0]->activeSelf());
  EXPECT_EQ(SpriteOf(stock->bunch[0].get()), "FoodPileBig1");
  EXPECT_TRUE(stock->bunch[1]->activeSelf());
  EXPECT_EQ(SpriteOf(stock->bunch[1].get()), "FoodPileMedium1");
  EXPECT_FALSE(stock->bunch[2]->activeSelf());

  stock->bunches[0].indexBigBunch = 1;
  stock->AddFood(1, 2);  // bunch 1 now holds kinds 1 and 2 once each: the first largest shows
  // Variant 1 changes the name from FoodPileBig to FoodPileBigB. Bunch 1 keeps variant 0 and is
  // now full, so it turns from medium to big.
  EXPECT_EQ(SpriteOf(stock->bunch[0].get()), "FoodPileBigB1");
  EXPECT_EQ(SpriteOf(stock->bunch[1].get()), "FoodPileBig1");
  stock->PickUpFood(4);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(stock->bunch[static_cast<std::size_t>(i)]->activeSelf()) << i;
}

TEST_F(StockTest, PileShuffleFollowsTheCellIndex) {
  // For m from 3 down to 1: swap piles m and (x + y' + m) mod (m + 1), where
  // y' is 8 when y is a multiple of 12 and y otherwise.
  struct Case {
    int x, y;
    std::vector<int> order;
  };
  // Traced for (1, 8): m = 3 swaps piles 3 and 0, giving 3, 1, 2, 0; m = 2 swaps pile 2 with
  // itself; m = 1 swaps piles 1 and 0, giving 1, 3, 2, 0.
  const Case cases[] = {
      {3, 5, {0, 2, 1, 3}},   // j = 3, 1, 1
      {2, 4, {0, 3, 2, 1}},   // j = 1, 2, 1
      {1, 8, {1, 3, 2, 0}},   // j = 0, 2, 0
      {1, 24, {1, 3, 2, 0}},  // 24, 12 and 0 count as 8
      {1, 12, {1, 3, 2, 0}},
      {1, 0, {1, 3, 2, 0}},
  };
  for (const Case& c : cases) {
    // The shuffle works in place, so each case needs a fresh, ordered vector.
    std::vector<int> piles{0, 1, 2, 3};
    game::ShuffleByCell(piles, c.x, c.y);
    EXPECT_EQ(piles, c.order) << c.x << ", " << c.y;
  }

  // A stock built at (1, 2) shuffles its authored piles once: j = 2, 2, 0.
  game::Stock* stock = BuiltStock({1, 2});
  // At this cell a second shuffle would exactly undo the first and bring back Bunch0 to Bunch3, so
  // the names would reveal a repeated run.
  std::vector<std::string> names;
  for (const auto& pile : stock->bunch) names.push_back(pile->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Bunch1", "Bunch0", "Bunch3", "Bunch2"}));
}

TEST_F(StockTest, AnInfiniteStockGivesWithoutLosingAnything) {
  game::Stock* stock = BuiltStock({2, 2});
  stock->infinity = true;
  stock->AddFood(4, 2);
  // The kind comes back as 0 although the stored food is kind 2.
  EXPECT_EQ(stock->PickUpFood(3), (std::pair<int, int>{3, 0}));
  // Infinite means that nothing is used up, not that any amount is given: a pick-up is still
  // limited to the four pieces stored.
  EXPECT_EQ(stock->PickUpFood(9), (std::pair<int, int>{4, 0}));
  EXPECT_EQ(stock->quantity, 4);
  EXPECT_EQ(cm->stock->food, 4);
}

TEST_F(StockTest, TheftTakesOnlyWhatIsThereAndCountsItLost) {
  game::Stock* stock = BuiltStock({2, 2});
  stock->AddFood(4, 1);
  EXPECT_EQ(stock->Plunder(3), 3);
  EXPECT_EQ(stock->Plunder(3), 1);
  EXPECT_EQ(stock->Plunder(3), 0);
  // Nine pieces were asked for in total, but the statistic adds up what was really taken: 3 + 1 +
  // 0 = 4.
  EXPECT_EQ(services->Stat(RoomStatistic::foodLost), 4);
  EXPECT_EQ(cm->stock->food, 0);
  EXPECT_EQ(stock->GetFoodCount(), 0);
}

TEST_F(StockTest, UnknownFoodKindOrNegativeAmountStoresNothing) {
  game::Stock* stock = BuiltStock({2, 2});
  std::vector<std::string> errors;
  // The listener holds a reference to the local vector, so it has to be removed before the test
  // returns. The removal stands ahead of ASSERT_EQ because a failed assertion leaves the function
  // at once.
  const int id = eng::Log::AddListener([&](eng::LogLevel l, const std::string& s) {
    if (l == eng::LogLevel::Error) errors.push_back(s);
  });
  EXPECT_EQ(stock->AddFood(3, 4), 0);
  EXPECT_EQ(stock->AddFood(3, -1), 0);
  EXPECT_EQ(stock->AddFood(-3, 1), 0);
  EXPECT_EQ(stock->PickUpFood(-2), (std::pair<int, int>{0, 0}));
  eng::Log::RemoveListener(id);
  EXPECT_EQ(stock->quantity, 0);
  EXPECT_EQ(cm->stock->food, 0);
  // Four calls are refused but two errors are logged, so some refusals are silent. The first error
  // is for kind 4, one past the last valid kind, 3.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "!AddFood unknown food kind 4 (the level has 4)");
}

TEST_F(StockTest, BuildingCountsListsAndAsksForTheGroupAndTheCapacity) {
  game::Stock* stock = BuiltStock({2, 2});
  EXPECT_EQ(At(2, 2).building, BuildingType::stockFood);
  EXPECT_EQ(stock->buildingHealse, 10);
  EXPECT_EQ(stock->bunches.size(), 4u);
  EXPECT_EQ(services->Stat(RoomStatistic::foodStocks), 1);
  EXPECT_EQ(services->Stat(RoomStatistic::totalBuildingsBuild), 1);
  EXPECT_EQ(hub->BuildingAll, (CellList{{2, 2}}));
  // A new stock is empty and unmarked: it has room, but it is no priority target and has nothing
  // to take.
  EXPECT_EQ(Lists({2, 2}), (Membership{true, false, false}));
  EXPECT_EQ(services->Count("CheckMaxFood"), 1);
  EXPECT_EQ(parts->Count("CheckFacets from x 1"), 1) << "the walls around the cell are re-tiled";
  // The floor picture may be any of three, so the test accepts each of them.
  const std::string floor = At(2, 2).floor.sprite;
  EXPECT_TRUE(floor == "StockFloor0" || floor == "StockFloor1" || floor == "StockFloor2") << floor;
  EXPECT_EQ(services->Count("AddPriority(7)"), 1);
  EXPECT_EQ(ear.Count("Stock Complete"), 1);
}

TEST_F(StockTest, DemolitionLosesTheFoodAndLeavesEveryList) {
  game::Stock* stock = BuiltStock({2, 2});
  stock->AddFood(7, 0);
  stock->SetPrioritet(true);
  stock->CheckList();
  // The order is entered by hand in both places, flag and list, so the checks below show that the
  // demolition clears both.
  At(2, 2).demolitionOrdered = true;
  hub->ListOfDestroy.push_back({2, 2});
  // The reference notices when the object goes, which a plain pointer could not tell.
  eng::Ref<game::Stock> ref = stock;

  stock->DestroyEvent();
  EXPECT_EQ(services->Stat(RoomStatistic::foodLost), 7);
  EXPECT_EQ(services->Stat(RoomStatistic::foodStocksDemolished), 1);
  EXPECT_EQ(services->Stat(RoomStatistic::totalBuildingDemolished), 1);
  EXPECT_EQ(cm->stock->food, 0);
  // The cell is free at once, in the same frame, though the room object still exists until the
  // step at the end.
  EXPECT_EQ(At(2, 2).building, BuildingType::none);
  EXPECT_FALSE(At(2, 2).demolitionOrdered);
  EXPECT_FALSE(At(2, 2).stock) << "the cell no longer names the room";
  EXPECT_EQ(Lists({2, 2}), (Membership{false, false, false}));
  EXPECT_TRUE(hub->BuildingAll.empty());
  EXPECT_TRUE(hub->ListOfDestroy.empty());
  EXPECT_EQ(ear.Count("Dig Complete"), 1);

  // The grid's connectivity pass in the same frame cannot list the going room again.
  cm->grid.CellRemoveIfNotConnect();
  EXPECT_EQ(Lists({2, 2}), (Membership{false, false, false}));
  engine.Step(1 / 60.f);
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace roomtest
