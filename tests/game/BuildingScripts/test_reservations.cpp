// Reservations: the delivery and pick-up promises kept on the food rooms'
// counters, and the chitin promise kept on the workshop upgrade.
#include "game/BuildingScripts/CertificateCell.h"
#include "game/BuildingScripts/CertififcateChitin.h"
#include "tests/game/BuildingScripts/RoomFixture.h"

namespace roomtest {
namespace {

// Pairs each kind of reservation with a built room or an upgrade and checks, step by step, the
// reservation's own held state against the counter it raised, and where a room is involved also
// the hub list that follows from that counter. A reservation ends through Done or Cancel, or with
// its room.
class ReservationTest : public RoomErrorsTest {
 protected:
  // Passing 0 as the start position makes rfind try index 0 alone, so a long message is not
  // searched. The logged text may go on after the line a test names.
  bool StartsWith(const std::string& s, const std::string& prefix) const { return s.rfind(prefix, 0) == 0; }

};

TEST_F(ReservationTest, ADeliveryReservationTakesRoomUntilItIsDone) {
  game::Stock* stock = BuiltStock({2, 2});
  game::CertificateCell delivery;
  // The built stock holds 20, so 16 stored and 4 promised leave no room and the cell drops out of
  // the list. Once the promise ends, 4 places are free and the cell is listed again.
  stock->AddFood(16, 0);
  delivery.Set(&At(2, 2), 4);
  EXPECT_TRUE(delivery.Actual());
  EXPECT_EQ(stock->quantityBusy, 4);
  EXPECT_FALSE(game::ListHas(hub->ListOfWarehouses, {2, 2})) << "the promised room counts as taken";
  delivery.Done();
  EXPECT_FALSE(delivery.Actual());
  EXPECT_EQ(stock->quantityBusy, 0);
  EXPECT_TRUE(game::ListHas(hub->ListOfWarehouses, {2, 2}));
  delivery.Done();
  delivery.Cancel();
  EXPECT_EQ(stock->quantityBusy, 0) << "a reservation not held releases nothing";
}

TEST_F(ReservationTest, ReleasesNeverDriveACounterBelowZero) {
  game::Stock* stock = BuiltStock({2, 2});
  stock->quantityBusy = 4;
  game::CertificateCell a, b;
  // Load binds to the room without raising the counter, because the saved counter already includes
  // the promise. Here two promises of 3 meet a saved counter of 4, a mismatch made on purpose.
  a.Load(&At(2, 2), 3);
  b.Load(&At(2, 2), 3);
  EXPECT_EQ(stock->quantityBusy, 4) << "re-binding does not count again";
  // The first release takes 4 down to 1. The second would give 1 - 3 = -2 and has to stop at 0.
  a.Cancel();
  b.Cancel();
  EXPECT_EQ(stock->quantityBusy, 0);

  game::CertificateCellToTake take;
  take.Load(&At(2, 2), 3);  // the pick-up counters start from 0 after a load
  take.Done();
  EXPECT_EQ(stock->quantityBusyToTake, 0);
}

TEST_F(ReservationTest, SettingAgainReleasesTheReservationStillHeld) {
  game::Stock* first = BuiltStock({2, 2});
  game::Stock* second = BuiltStock({4, 2});
  // Starting from 2 instead of 0 tells a release from a plain reset: 2 + 5 = 7, and then 7 - 5 =
  // 2.
  first->quantityBusy = 2;
  game::CertificateCell delivery;
  delivery.Set(&At(2, 2), 5);
  EXPECT_EQ(first->quantityBusy, 7);
  delivery.Set(&At(4, 2), 5);
  EXPECT_EQ(first->quantityBusy, 2) << "the first room is as it was before the reservation";
  EXPECT_EQ(second->quantityBusy, 5);
  EXPECT_EQ(delivery.building.get(), second);

  // Six pieces stored and six claimed leave nothing for another carrier, so the room leaves the
  // list of rooms to take from.
  first->AddFood(6, 1);
  game::CertificateCellToTake pickUp;
  pickUp.Set(&At(2, 2), 6);
  EXPECT_FALSE(game::ListHas(hub->ListOfWarehousesFull, {2, 2})) << "all its food is claimed";
  // The second room stores nothing, yet its counter rises to 1: Set counts the claim without
  // comparing it to the stored food.
  pickUp.Set(&At(4, 2), 1);
  EXPECT_EQ(first->quantityBusyToTake, 0);
  EXPECT_TRUE(game::ListHas(hub->ListOfWarehousesFull, {2, 2}));
  EXPECT_EQ(second->quantityBusyToTake, 1);
}

TEST_F(ReservationTest, ACellWithoutAFoodRoomReservesNothingAndSaysWhy) {
  BuiltBarracks({2, 1});
  At(3, 3).building = BuildingType::stockFood;  // a stock cell whose room is missing
  At(4, 3).building = BuildingType::queenRoomFoodEggs;
  struct Case {
    Cell* cell;
    const char* line;
  };
  const Case cases[] = {
      {&At(2, 1), "!CertificateCellSet error: !CertificateCellSet Unexpected building type: barracks\n"},
      {&At(5, 3), "!CertificateCellSet error: !CertificateCellSet Unexpected building type: none\n"},
      {&At(3, 3), "!CertificateCellSet error: !CertificateCellSet cell.stock is null.\n"},
      {&At(4, 3), "!CertificateCellSet error: !CertificateCellSet cell.queenRoomFoodEggs is null.\n"},
      {nullptr, "!CertificateCellSet error: !CertificateCellSet Cell is null.\n"},
  };
  for (const Case& c : cases) {
    errors.clear();
    game::CertificateCell delivery;
    delivery.Set(c.cell, 3);
    EXPECT_FALSE(delivery.Actual()) << c.line;
    ASSERT_EQ(errors.size(), 1u) << c.line;
    EXPECT_TRUE(StartsWith(errors[0], c.line)) << errors[0];
  }

  errors.clear();
  game::CertificateCellToTake pickUp;
  // The pick-up side reports the same mistake differently, as one line with the building type and
  // the cell, so the whole text can be compared here.
  pickUp.Set(&At(2, 1), 3);
  EXPECT_FALSE(pickUp.Actual());
  EXPECT_EQ(errors, (std::vector<std::string>{"Certificate cell error barracks (2, 1)"}));
}

TEST_F(ReservationTest, ADemolishedRoomsReservationsReleaseWithoutListingItAgain) {
  game::Stock* stock = BuiltStock({2, 2});
  stock->AddFood(5, 0);
  game::CertificateCell delivery;
  game::CertificateCellToTake pickUp;
  delivery.Set(&At(2, 2), 3);
  pickUp.Set(&At(2, 2), 2);
  // The demolition itself clears both counters while the two reservations are still held. A later
  // release therefore meets a counter of 0, and must neither lower it nor put the cell back in a
  // list.
  stock->DestroyEvent();
  EXPECT_EQ(stock->quantityBusy, 0);
  EXPECT_EQ(stock->quantityBusyToTake, 0);

  delivery.Cancel();  // the same frame: the room is going but not yet gone
  EXPECT_EQ(stock->quantityBusy, 0);
  EXPECT_FALSE(game::ListHas(hub->ListOfWarehouses, {2, 2}));
  // The step removes the room object. The pick-up was never ended by Done or Cancel, so its held
  // state has to follow the room it points to.
  engine.Step(1 / 60.f);
  EXPECT_FALSE(pickUp.Actual()) << "the room is gone, and so is the reservation";
  pickUp.Done();

  game::Stock* rebuilt = BuiltStock({2, 2});
  EXPECT_EQ(rebuilt->quantityBusy, 0);
  EXPECT_EQ(rebuilt->quantityBusyToTake, 0) << "nothing of the old room's promises reaches the new one";
}

TEST_F(ReservationTest, AChitinReservationCountsOnceOnTheUpgrade) {
  // Set and Cancel accept this local type, so certificateChitin is all they need from an upgrade.
  struct Upgrade {
    int certificateChitin = 0;
  } upgrade;
  game::CertififcateChitin a, b;
  a.Set(upgrade);
  // Setting a held reservation again adds nothing: a counts once and b once, which makes 2.
  a.Set(upgrade);
  b.Set(upgrade);
  EXPECT_EQ(upgrade.certificateChitin, 2);
  a.Done();
  EXPECT_FALSE(a.IsActual());
  EXPECT_EQ(upgrade.certificateChitin, 2) << "delivered: the upgrade pays it off itself";
  b.Cancel(upgrade);
  // The first Cancel lowers 2 to 1 and drops the hold, so the repeat finds nothing to release.
  b.Cancel(upgrade);
  EXPECT_EQ(upgrade.certificateChitin, 1);
  upgrade.certificateChitin = 0;
  // Load(true) restores the hold without counting. With the counter at 0, the Cancel that follows
  // would reach -1 if it were not stopped at 0.
  b.Load(true);
  b.Cancel(upgrade);
  EXPECT_EQ(upgrade.certificateChitin, 0);
}

}  // namespace
}  // namespace roomtest
