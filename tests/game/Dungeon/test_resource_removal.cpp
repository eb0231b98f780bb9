// The removal panel: the slider over what the selected group stores, and OK
// taking units out of its rooms in the selection's order.
#include <gtest/gtest.h>

#include "game/BuildingScripts/Stock.h"
#include "game/BuildingScripts/StockChitin.h"
#include "game/Dungeon/ResourceRemovalPanel.h"
#include "game/Dungeon/RoomGroups.h"
#include "tests/game/Dungeon/DungeonFixture.h"

namespace dungeontest {
namespace {

// Builds rooms by hand in an 8 x 8 soil grid, puts a group of them into cm->CheckList and then
// works the panel as a player would, through its slider and OK button. The tests read the outcome
// from the rooms, the colony's counter and the panel's delet.
class RemovalPanelTest : public DungeonTest {
 protected:
  void SetUp() override {
    // With no ring chances no random stone is drawn, so any cell a test picks is free for a room.
    gen->probability = {};
    PlainCells(8, 8);
    panel = world.removalPanel;
    ASSERT_NE(panel, nullptr);
  }
  // Condition and building are set before ApplayCondition, which acts on them; callers use the
  // room's stock or stockChitin only after it has run.
  Cell& Room(int x, int y, BuildingType b) {
    Cell& c = At(x, y);
    c.condition = Cond::open;
    c.building = c.prescribed = b;
    c.ApplayCondition(nullptr);
    return c;
  }
  game::Stock* Store(int x, int y, int food) {
    auto* s = dynamic_cast<game::Stock*>(Room(x, y, BuildingType::stockFood).stock.get());
    s->InitPiceMatrix();  // as its completion does
    s->AddFood(food, 0);
    return s;
  }
  // The order in which ClasterCell lists the group is the order in which OK empties it, so the
  // starting cell decides which room loses its units first.
  void Select(CellIndex from, BuildingType b) { cm->CheckList = game::RoomGroups::ClasterCell(cm->grid, from, b); }
  int Slider() const { return static_cast<int>(panel->deleteSliderFood->value()); }
  int SliderMax() const { return static_cast<int>(panel->deleteSliderFood->maxValue()); }
  std::string Text() const { return panel->deletePanelText->text(); }
  std::string TextMax() const { return panel->deletePanelTextMax->text(); }
  void Ok(int amount) {
    panel->deleteSliderFood->setValue(static_cast<float>(amount));  // the slider's handler runs
    panel->okButton->Click();
  }
  game::ResourceRemovalPanel* panel = nullptr;
};

TEST_F(RemovalPanelTest, AGroupStoringTenOpensAtAQuarter) {
  Store(2, 2, 6);
  Store(3, 2, 4);
  Select({2, 2}, BuildingType::stockFood);
  panel->DeleteFood();
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  // A quarter in whole numbers: 10 / 4 is 2.
  EXPECT_EQ(Slider(), 2);
  EXPECT_EQ(SliderMax(), 10);
  EXPECT_EQ(Text(), "2");
  EXPECT_EQ(TextMax(), "10");
  EXPECT_TRUE(panel->FoodSprite->activeSelf());
  EXPECT_FALSE(panel->chitinSprite->activeSelf());
}

TEST_F(RemovalPanelTest, OkEmptiesTheRoomsInTheSelectionsOrder) {
  game::Stock* first = Store(2, 2, 3);
  game::Stock* second = Store(3, 2, 4);
  const int foodBefore = cm->stock->food;
  Select({2, 2}, BuildingType::stockFood);
  panel->DeleteFood();
  Ok(5);
  // Of the 5 units, the first room gives all its 3 and the second gives 2 of its 4, which leaves
  // 2.
  EXPECT_EQ(first->quantity, 0);
  EXPECT_EQ(second->quantity, 2);
  // delet counts down the units still to be taken, so 0 means that the whole request was met.
  EXPECT_EQ(panel->delet, 0);
  EXPECT_EQ(cm->stock->food, foodBefore - 5) << "the colony's counter falls with each unit";
  EXPECT_EQ(Text(), "5");
}

TEST_F(RemovalPanelTest, RemovingMoreThanTheGroupHoldsEmptiesItAndLeavesTheRest) {
  game::Stock* only = Store(2, 2, 3);
  Select({2, 2}, BuildingType::stockFood);
  panel->DeleteFood();
  EXPECT_EQ(Slider(), 0) << "3 / 4 is 0";
  Ok(0);
  EXPECT_EQ(only->quantity, 3) << "OK at 0 removes nothing";
  panel->DeletyAllFood();
  EXPECT_EQ(Slider(), 3) << "select-all takes the whole stored amount of a store group";
  // The maximum stands at the stored 3; raising it lets the slider ask for more than the group
  // holds.
  panel->deleteSliderFood->setMaxValue(8);
  Ok(8);
  EXPECT_EQ(only->quantity, 0);
  // 8 asked for less the 3 taken leaves 5 that no room could give.
  EXPECT_EQ(panel->delet, 5);
}

TEST_F(RemovalPanelTest, AChitinGroupLosesChitin) {
  for (int x = 2; x <= 3; ++x) {
    auto* s = dynamic_cast<game::StockChitin*>(Room(x, 4, BuildingType::stockScales).stockChitin.get());
    s->chitinMax = 4;
    for (int i = 0; i < 3; ++i) s->AddChitin();
  }
  // Selected from the right-hand room this time. Taking 4 therefore empties (3, 4) of its 3 first
  // and takes 1 from (2, 4), which keeps 2.
  Select({3, 4}, BuildingType::stockScales);
  panel->DeleteFood();
  EXPECT_TRUE(panel->chitinSprite->activeSelf());
  EXPECT_FALSE(panel->FoodSprite->activeSelf());
  EXPECT_EQ(TextMax(), "6");
  panel->DeletyAllFood();
  EXPECT_EQ(Slider(), 6);
  Ok(4);
  EXPECT_EQ(dynamic_cast<game::StockChitin*>(At(3, 4).stockChitin.get())->chitinCount, 0);
  EXPECT_EQ(dynamic_cast<game::StockChitin*>(At(2, 4).stockChitin.get())->chitinCount, 2);
}

TEST_F(RemovalPanelTest, AnEggsOnlyQueenRoomGroupShowsFoodAndLosesNothing) {
  Room(2, 2, BuildingType::queenRoomEggs);
  Room(3, 2, BuildingType::queenRoomEggs);
  Select({2, 2}, BuildingType::queenRoomEggs);
  panel->DeleteFood();
  EXPECT_TRUE(panel->FoodSprite->activeSelf());
  EXPECT_EQ(TextMax(), "0");
  // Nothing is stored, so the maximum is raised by hand to make a request of 4 possible.
  panel->deleteSliderFood->setMaxValue(4);
  const int before = cm->stock->food;
  Ok(4);
  EXPECT_EQ(cm->stock->food, before);
  // All 4 units stay open, because these rooms had nothing to give.
  EXPECT_EQ(panel->delet, 4);
}

TEST_F(RemovalPanelTest, EmptyingTheWholeGridTakesEveryFoodRoomsFood) {
  game::Stock* a = Store(2, 2, 3);
  game::Stock* b = Store(6, 6, 5);
  // Nothing has been selected, and the two stores lie apart in the grid, so the call must find
  // them without CheckList.
  panel->DeleteAllFoodOnDunge();
  EXPECT_EQ(a->quantity, 0);
  EXPECT_EQ(b->quantity, 0);
}

}  // namespace
}  // namespace dungeontest
