// The rooms as their cells drive them: an order completed by deliveries
// creates the room from the cell's template, the removal reaches it through
// the cell, a load restores it, and the connectivity pass keeps its lists.
#include <set>

#include "game/BuildingScripts/AuxiliaryRandom.h"
#include "game/BuildingScripts/RoomTuning.h"
#include "tests/game/BuildingScripts/RoomFixture.h"

namespace roomtest {
namespace {

// Works through the cell instead of calling the room first: deliveries build it, the cell's
// DestroyEvent removes it, and a cell record brings it back. The grid pass then decides whether a
// room may stay in the hub lists.
class RoomsOnCellsTest : public RoomTest {
 protected:
  // The base SetUp must run first, because it provides the grid and the templates used here. Each
  // cell receives the templates, so an order on any of them can create its room.
  void SetUp() override {
    RoomTest::SetUp();
    for (int x = 0; x < cm->grid.widthAndHeight.x; ++x)
      for (int y = 0; y < cm->grid.widthAndHeight.y; ++y) game::GiveRoomTemplates(At(x, y), templates);
    // An order completes when its deliveries reach the price. The small values let one or two
    // calls to Building finish a room.
    cm->stock->buildingPriceStock = 10;
    cm->stock->buildingPriceBarrack = 15;
  }
};

TEST_F(RoomsOnCellsTest, DeliveriesCompleteAStockOrderAndTheRemovalTakesItAway) {
  Cell& c = At(2, 2);
  c.prescribed = BuildingType::stockFood;
  // Six of 10 are paid, so no room exists yet. The second six brings 12, which passes the price
  // and completes the order. Both calls return true, so the result does not tell completion; the
  // cell's stock reference does.
  EXPECT_TRUE(c.Building(6));
  EXPECT_FALSE(c.stock);
  EXPECT_TRUE(c.Building(6));
  // The cell keeps its room under a more general type, so the test casts down to reach the members
  // of Stock.
  auto* stock = dynamic_cast<game::Stock*>(c.stock.get());
  ASSERT_NE(stock, nullptr);
  EXPECT_EQ(c.building1x1.component(), stock);
  EXPECT_EQ(c.building, BuildingType::stockFood);
  EXPECT_EQ(stock->cell.get(), &c);
  EXPECT_EQ(hub->ListOfWarehouses, (CellList{{2, 2}}));
  EXPECT_EQ(stock->transform()->parent(), c.transform());
  // The counter rises once for the finished building, not once for each delivery.
  EXPECT_EQ(game::PerkOpenInt::Counter(game::PerkEnum::Builders), 1);

  stock->AddFood(4, 2);
  c.demolitionOrdered = true;
  c.DestroyEvent();
  // The four stored pieces also leave the level's total, although nobody picked them up.
  EXPECT_EQ(cm->stock->food, 0);
  EXPECT_TRUE(hub->ListOfWarehouses.empty());
  EXPECT_TRUE(hub->ListOfWarehousesFull.empty());
  EXPECT_EQ(c.building, BuildingType::none);
  // The room object lasts until the next engine step, while the cell and the lists are already
  // cleared before it.
  engine.Step(1 / 60.f);
  EXPECT_EQ(engine.FindObjectOfType<game::Stock>(), nullptr);
}

TEST_F(RoomsOnCellsTest, ALoadedCellRestoresItsRoomWhichTakesItsRecord) {
  Cell& c = At(3, 1);
  c.prescribed = BuildingType::barracks;
  c.Building(15);
  auto* barracks = dynamic_cast<game::Barracks*>(c.barracks.get());
  ASSERT_NE(barracks, nullptr);
  barracks->SetPrioritet(true);
  barracks->CheckList();
  // Both records are needed, and both must be taken while the room still exists: the room's own
  // fields are in one, the cell's in the other.
  const std::string record = barracks->Save();
  const std::string cellRecord = c.Save();
  eng::Ref<game::Barracks> old = barracks;
  // Destroying the object directly goes around DestroyEvent, so the cell is not demolished. The
  // assertion on old then rules out finding the first room again later.
  eng::Destroy(barracks->gameObject());
  engine.Step(1 / 60.f);
  ASSERT_FALSE(old);

  // As the level load does: the cell's record, its look and room, then the room's record.
  ASSERT_TRUE(c.LoadRecord(cellRecord));
  c.ApplayCondition(nullptr);
  auto* back = dynamic_cast<game::Barracks*>(c.barracks.get());
  ASSERT_NE(back, nullptr);
  back->Load(record);
  EXPECT_TRUE(back->prioritet);
  // The 15 delivered pieces come back through the cell's record, since the barracks record has no
  // health field.
  EXPECT_EQ(back->buildingHealse, 15);
  EXPECT_EQ(c.building1x1.component(), back);
  EXPECT_EQ(back->Save(), record);
}

TEST_F(RoomsOnCellsTest, ARoomCutOffFromTheEntranceLeavesItsListsAndComesBack) {
  Cell& c = At(5, 1);
  c.prescribed = BuildingType::barracks;
  c.Building(15);
  ASSERT_EQ(hub->ListOfBarracksEmpty, (CellList{{5, 1}}));
  // Wall the corner off: (4, 1) and (5, 2) become soil.
  At(4, 1).condition = game::CellCondition::soil;
  At(5, 2).condition = game::CellCondition::soil;
  // The pass takes a room that can't be reached out of the lists but leaves the room itself in
  // place, which is why it can return below.
  cm->grid.CellRemoveIfNotConnect();
  EXPECT_TRUE(hub->ListOfBarracks.empty());
  EXPECT_TRUE(hub->ListOfBarracksEmpty.empty());
  EXPECT_TRUE(hub->BuildingAll.empty());
  // One open neighbour is enough for a path to the entrance; (5, 2) stays soil. The same pass that
  // removed the entries also restores them.
  At(4, 1).condition = game::CellCondition::open;
  cm->grid.CellRemoveIfNotConnect();
  EXPECT_EQ(hub->ListOfBarracks, (CellList{{5, 1}}));
  EXPECT_EQ(hub->ListOfBarracksEmpty, (CellList{{5, 1}}));
}

TEST_F(RoomsOnCellsTest, ADemolitionMarkIsSetAndTakenBack) {
  Cell& c = At(2, 2);
  c.prescribed = BuildingType::stockFood;
  c.Building(10);
  auto* stock = dynamic_cast<game::Stock*>(c.stock.get());
  ASSERT_NE(stock, nullptr);
  stock->DeconstructionLayoutSetup();
  EXPECT_TRUE(c.demolitionOrdered);
  // The mark lives in two places, the flag on the cell and the entry in ListOfDestroy. Setting and
  // unsetting must change both together.
  EXPECT_EQ(hub->ListOfDestroy, (CellList{{2, 2}}));
  stock->DeconstructionLayoutUnsetup();
  EXPECT_FALSE(c.demolitionOrdered);
  EXPECT_TRUE(hub->ListOfDestroy.empty());
  // Marking and taking the mark back use the same sound, hence two.
  EXPECT_EQ(ear.Count("Remove Set"), 2);
}

}  // namespace
}  // namespace roomtest

namespace roomtest {
namespace {

TEST_F(RoomsOnCellsTest, DecorationDrawsOneOfItsTwoSpritesOnlyOnAnOpenCell) {
  std::set<std::string> seen;
  // Enough rounds to see both sprites: if each is equally likely, the chance that one never
  // appears in 40 draws is 2 × (1/2)^40, about two in a trillion.
  for (int i = 0; i < 40; ++i) {
    for (CellIndex at : {CellIndex{2, 2}, CellIndex{0, 0}}) {
      eng::GameObject* go = game::CreateSpriteObject("decoration", At(at.x, at.y).transform());
      // A known starting sprite makes an untouched decoration recognisable.
      game::SetSprite(go, "Plain");
      auto* deco = go->AddComponent<game::AuxiliaryRandom>();
      // The sprites and the cell are filled in before the object is activated and stepped, so the
      // component has them when it makes its choice.
      deco->spr = {"RootsA", "RootsB"};
      deco->clcCell = &At(at.x, at.y);
      go->SetActive(true);
      engine.Step(1 / 60.f);
      const std::string shown = game::SpriteNameOf(go);
      if (at.x == 0)
        EXPECT_EQ(shown, "Plain") << "a stone cell keeps its decoration as it is";
      else
        seen.insert(shown);
      eng::Destroy(go);
    }
  }
  // Comparing the whole set also proves that the open cell never kept Plain.
  EXPECT_EQ(seen, (std::set<std::string>{"RootsA", "RootsB"}));
}

}  // namespace
}  // namespace roomtest
