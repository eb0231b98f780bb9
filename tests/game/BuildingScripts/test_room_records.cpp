// The rooms' save records: keys in file order, byte-for-byte round trips,
// and records that do not fit the level refused without touching the room.
#include "engine/json/Json.h"
#include "game/DataBank/DataSet.h"
#include "game/DataBank/SaveRecordStore.h"
#include "tests/support/RecordPatch.h"
#include "tests/game/BuildingScripts/RoomFixture.h"

namespace roomtest {
namespace {

// Returns the top-level keys in the order the parsed object yields them. The expected lists are
// not alphabetical, so the comparisons also pin the order in which a record writes its fields.
std::vector<std::string> Keys(const std::string& text) {
  std::vector<std::string> keys;
  const eng::json::Json j = eng::json::Json::parse(text);
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  return keys;
}

// Saves rooms, restores them as second objects on the same cell and compares the texts, then feeds
// in records that must be refused. Comparing whole Save texts covers every saved field at once, so
// a partly applied record would show up as a difference.
class RoomRecordTest : public RoomErrorsTest {
 protected:
  // A room object as the cell restores it on load: linked, then its record.
  template <class Room>
  Room* Restored(const eng::ObjectTemplate& t, CellIndex at, const std::string& text) {
    Cell& c = At(at.x, at.y);
    auto* room = eng::Instantiate(t, c.transform()->position())->GetComponent<Room>();
    // The link has to come first: Load works with the cell, for instance when a restored stock
    // enters the hub lists under its index.
    room->InitLink(&c);
    room->Load(text);
    return room;
  }

};

TEST_F(RoomRecordTest, StockRecordSavesUnderItsKeyWithTheFieldsInOrder) {
  game::Stock* stock = BuiltStock({3, 5});
  // Twelve pieces of kind 1 fill bunches 0 and 1 with five each and put two in bunch 2. The two of
  // kind 3 then join bunch 2, giving [0,2,0,2], and bunch 3 stays empty. The record numbers the
  // bunches from 1, so bunch 2 is tupeEatBunch3.
  stock->AddFood(12, 1);
  stock->AddFood(2, 3);
  stock->quantityBusy = 3;
  game::SaveRecordStore store;
  store.SaveData(game::Stock::kSaveName, *stock, CellIndex{3, 5});
  // The store's key is the save name followed directly by the cell index, so both are part of the
  // file format.
  const std::string& text = store.dataSet.GetValue("Stock(3, 5)");
  EXPECT_EQ(Keys(text), (std::vector<std::string>{"quantity", "tupeEatBunch1", "tupeEatBunch2", "tupeEatBunch3",
                                                  "tupeEatBunch4", "prioritet", "quantityBusy"}));
  const auto j = eng::json::Json::parse(text);
  EXPECT_EQ(j["quantity"].get<int>(), 14);
  EXPECT_EQ(j["tupeEatBunch3"].dump(), "[0,2,0,2]");
  EXPECT_EQ(j["tupeEatBunch4"].dump(), "[0,0,0,0]");
  EXPECT_EQ(j["quantityBusy"].get<int>(), 3);

  // These names end up in save files and must not follow a class rename. StockChitin already
  // differs: it saves as StockScales.
  const char* names[] = {game::StockChitin::kSaveName, game::Barracks::kSaveName, game::TankBarrack::kSaveName};
  EXPECT_EQ(std::vector<std::string>(std::begin(names), std::end(names)),
            (std::vector<std::string>{"StockScales", "Barracks", "TankBarrack"}));
}

TEST_F(RoomRecordTest, EveryRoomRecordRoundTripsByteForByte) {
  game::Stock* stock = BuiltStock({1, 2});
  // Nine of kind 2 and three of kind 0 give bunches of 5, then 4 + 1, then 2, so the trip covers a
  // full, a mixed and a partly filled bunch.
  stock->AddFood(9, 2);
  stock->AddFood(3, 0);
  stock->quantityBusy = 5;
  stock->quantityBusyToTake = 2;
  stock->SetPrioritet(true);
  const std::string stockText = stock->Save();
  // The first room is still alive and had listed the cell. Emptying the list means that a later
  // entry can come only from the restored room.
  hub->ListOfWarehousesFull.clear();
  game::Stock* stockBack = Restored<game::Stock>(templates.stockObject, {1, 2}, stockText);
  EXPECT_EQ(stockBack->Save(), stockText);
  EXPECT_EQ(stockBack->quantityBusyToTake, 0) << "pick-up promises are not saved";
  EXPECT_TRUE(game::ListHas(hub->ListOfWarehousesFull, {1, 2}));
  // The record has no field for the pile order. It matches because the shuffle depends on the cell
  // index alone, and both rooms stand on (1, 2).
  EXPECT_EQ(stockBack->bunch[0]->name(), stock->bunch[0]->name()) << "the same pile arrangement";
  EXPECT_EQ(At(1, 2).stock.get(), stockBack);

  game::StockChitin* chitin = BuiltChitinStock({1, 1});
  chitin->AddChitin();
  chitin->AddChitin();
  chitin->SetPrioritet(true);
  const std::string chitinText = chitin->Save();
  EXPECT_EQ(Keys(chitinText), (std::vector<std::string>{"prioritet", "chitinCount", "chitinMax"}));
  game::StockChitin* chitinBack = Restored<game::StockChitin>(templates.stockChitinObject, {1, 1}, chitinText);
  EXPECT_EQ(chitinBack->Save(), chitinText);
  // Two pieces show places 0 and 1 and leave 2 hidden. The record stores just the count, so Load
  // has to rebuild the display.
  EXPECT_TRUE(chitinBack->chitinObj[1]->activeSelf());
  EXPECT_FALSE(chitinBack->chitinObj[2]->activeSelf());

  game::Barracks* barracks = BuiltBarracks({2, 1});
  barracks->Reid = true;
  const std::string barracksText = barracks->Save();
  EXPECT_EQ(Keys(barracksText), (std::vector<std::string>{"Reid", "prioritet"}));
  game::Barracks* barracksBack = Restored<game::Barracks>(templates.barracksObject, {2, 1}, barracksText);
  EXPECT_EQ(barracksBack->Save(), barracksText);
  // The barracks record holds no health, so the restored room has to take it from its cell.
  EXPECT_EQ(barracksBack->buildingHealse, At(2, 1).buildingHealse);
  EXPECT_EQ(At(2, 1).building1x1.component(), barracksBack);

  // A hand-written record stands in for building this larger room. Its text is not compared: the
  // first load writes tankText, and the second load must reproduce that.
  const std::string tank = R"({"buildingHealse":12,"relatedCells":[{"x":4,"y":3},{"x":3,"y":3},{"x":4,"y":2},)"
                           R"({"x":3,"y":2}],"Reid":true,"prioritet":false,"isDone":false})";
  auto* tankRoom = Restored<game::TankBarrack>(templates.tankBarrackObject, {4, 3}, tank);
  const std::string tankText = tankRoom->Save();
  EXPECT_EQ(Keys(tankText),
            (std::vector<std::string>{"buildingHealse", "relatedCells", "Reid", "prioritet", "isDone"}));
  auto* tankBack = Restored<game::TankBarrack>(templates.tankBarrackObject, {4, 3}, tankText);
  EXPECT_EQ(tankBack->Save(), tankText);
}

TEST_F(RoomRecordTest, StockRecordsThatDoNotFitTheLevelAreRefused) {
  game::Stock* stock = BuiltStock({2, 2});
  stock->AddFood(3, 1);
  // Taken once before the loop. Every case compares against it, so damage done by one refused
  // record would also fail the cases after it.
  const std::string before = stock->Save();
  struct Case {
    const char* text;
    const char* why;
  };
  // Some cases have a correct total and must fail for another reason. [0,-1,0,2] adds up to the
  // stated 1 but has a negative entry, and five pieces in the second bunch match quantity 5 while
  // the first bunch is empty. In the case with quantity 6 the bunches hold five, one short.
  const Case cases[] = {
      {R"({"quantity":2,"tupeEatBunch1":[0,0,0,0,2]})", "tupeEatBunch1 holds 5 food kinds, the level has 4"},
      {R"({"quantity":-1})", "quantity is -1, outside 0..2147483647"},
      {R"({"quantity":1,"tupeEatBunch2":[0,-1,0,2]})", "tupeEatBunch2[1] is -1, outside 0..2147483647"},
      {R"({"quantity":5,"tupeEatBunch2":[5,0,0,0]})", "the bunches do not hold the 5 stored pieces in order"},
      {R"({"quantity":6,"tupeEatBunch1":[5],"tupeEatBunch2":[0,0,0,0]})",
       "the bunches do not hold the 6 stored pieces in order"},
      {R"({"quantity":3,"quantityBusy":-2,"tupeEatBunch1":[3]})", "quantityBusy is -2, outside 0..2147483647"},
      {R"({"quantity":"three"})", "quantity: expected an integer, got string"},
  };
  for (const Case& c : cases) {
    errors.clear();
    const std::string text = c.text[0] == '{' ? testsupport::Whole<game::DB::StockDB>(c.text) : std::string(c.text);
    EXPECT_THROW(stock->Load(text), game::DB::DataSetError) << c.text;
    // A refusal does two things: it throws to the caller and logs exactly one error, which names
    // the method, the cell and the reason.
    ASSERT_EQ(errors.size(), 1u) << c.text;
    EXPECT_EQ(errors[0], std::string("!Stock.Load (2, 2): ") + c.why);
    EXPECT_EQ(stock->Save(), before) << "the room keeps its state";
  }

  // A record of a level with fewer food kinds reads, the missing kinds empty.
  stock->Load(testsupport::Whole<game::DB::StockDB>(R"({"quantity":2,"tupeEatBunch1":[1,1]})"));
  // The two-entry array is widened to the level's four kinds, so code that indexes the bunch by
  // kind stays in range.
  EXPECT_EQ(stock->bunches[0].typeEatBunch, (std::vector<int>{1, 1, 0, 0}));
}

TEST_F(RoomRecordTest, AChitinStockRecordHoldsNoMoreThanItsPlaces) {
  game::StockChitin* chitin = BuiltChitinStock({3, 2});
  chitin->AddChitin();
  const std::string before = chitin->Save();
  struct Case {
    const char* text;
    const char* why;
  };
  // With count and maximum both 9, comparing the two with each other would find nothing wrong.
  // Both are therefore held against the four places, and the message shows that the maximum is
  // checked first.
  const Case cases[] = {
      {R"({"chitinCount":1,"chitinMax":5})", "chitinMax is 5, outside 0..4"},
      {R"({"chitinCount":9,"chitinMax":9})", "chitinMax is 9, outside 0..4"},
      {R"({"chitinCount":1,"chitinMax":-1})", "chitinMax is -1, outside 0..4"},
      {R"({"chitinCount":5,"chitinMax":4})", "chitinCount is 5, outside 0..4"},
      {R"({"chitinCount":-1,"chitinMax":4})", "chitinCount is -1, outside 0..4"},
  };
  for (const Case& c : cases) {
    errors.clear();
    EXPECT_THROW(chitin->Load(testsupport::Whole<game::DB::StockChitinDB>(c.text)), game::DB::DataSetError) << c.text;
    EXPECT_EQ(errors, (std::vector<std::string>{std::string("!StockChitin.Load (3, 2): ") + c.why}));
    EXPECT_EQ(chitin->Save(), before) << "the room keeps its state";
  }
  // Every count the places can show loads, and shows.
  for (int n = 0; n <= game::StockChitin::kPlaces; ++n) {
    SCOPED_TRACE(n);
    chitin->Load(testsupport::Whole<game::DB::StockChitinDB>(R"({"chitinCount":)" + std::to_string(n) + R"(,"chitinMax":4})"));
    EXPECT_EQ(chitin->chitinCount, n);
    // Place i shows exactly when i < n: for n = 2, places 0 and 1 are on and places 2 and 3 are
    // off.
    for (int i = 0; i < game::StockChitin::kPlaces; ++i)
      EXPECT_EQ(chitin->chitinObj[static_cast<std::size_t>(i)]->activeSelf(), i < n);
  }
}

TEST_F(RoomRecordTest, ChitinAndBarracksRecordsThatDoNotReadAreRefused) {
  game::StockChitin* chitin = BuiltChitinStock({3, 2});
  // Errors logged before this point would break the exact comparison below.
  errors.clear();
  EXPECT_THROW(chitin->Load(testsupport::Whole<game::DB::StockChitinDB>(R"({"chitinCount":5,"chitinMax":4})")),
               game::DB::DataSetError);
  EXPECT_EQ(errors, (std::vector<std::string>{"!StockChitin.Load (3, 2): chitinCount is 5, outside 0..4"}));
  EXPECT_EQ(chitin->chitinCount, 0);
  game::Barracks* barracks = BuiltBarracks({2, 1});
  // These texts go in as they are, without Whole: first a number where a flag belongs, then text
  // that is not JSON. Both surface as DataSetError, so a caller needs to catch just one type.
  EXPECT_THROW(barracks->Load("{\"Reid\": 1}"), game::DB::DataSetError);
  EXPECT_THROW(barracks->Load("[broken"), game::DB::DataSetError);
  // The 1 was not taken as true before the refusal.
  EXPECT_FALSE(barracks->Reid);
}

}  // namespace
}  // namespace roomtest
