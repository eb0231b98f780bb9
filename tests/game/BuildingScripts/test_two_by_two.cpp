// Two-by-two rooms, on the tank barracks: planning over four cells in the
// corner order, building up through the anchor cell, demolition, and the
// record that restores it.
#include <algorithm>

#include "game/DataBank/DataSet.h"
#include "tests/game/BuildingScripts/RoomFixture.h"

namespace roomtest {
namespace {

// Takes a tank barracks from plan to finished room to removal, and reads the outcome from the
// room, its four cells, the hub's lists, the statistics and the sounds heard. Planned makes the
// room and lays it out from one tapped cell, Deliver pays for it through a cell instead of the
// room, and Corners reads the related cells back in the room's own order. The order of calls
// matters: an engine step, InitLink, then ConstructionLayoutSetup or Load. The last two tests hand
// written records to Load and expect a throw, one logged error and cells that stay without a
// building.
class TwoByTwoTest : public RoomTest {
 protected:
  // The block (2, 1)..(3, 2); its top-right cell (3, 2) is the anchor.
  static constexpr CellIndex kTopRight{3, 2}, kTopLeft{2, 2}, kBottomRight{3, 1}, kBottomLeft{2, 1};

  // Planned on the tapped cell with the touch offset towards the block.
  game::TankBarrack* Planned(CellIndex tapped = kBottomLeft, eng::Vector2 touch = {0.1f, 0.1f}) {
    engine.Step(1 / 60.f);  // the cells have started and taken their depths
    Cell& c = At(tapped.x, tapped.y);
    auto* room = eng::Instantiate(templates.tankBarrackObject, c.transform()->position())
                     ->GetComponent<game::TankBarrack>();
    // The room is linked to the tapped cell only for the moment. Once the layout has found its
    // block, room->cell is the anchor instead, as the planning test checks.
    room->InitLink(&c);
    const eng::Vector3 at = c.transform()->position();
    // The signs of the offset choose the block: (2, 1) with +0.1, +0.1 reaches right and up to (3,
    // 2), while (3, 2) with -0.1, -0.1 reaches left and down to (2, 1). Both end with the same
    // four cells.
    room->ConstructionLayoutSetup({at.x + touch.x, at.y + touch.y, at.z});
    return room;
  }
  std::vector<CellIndex> Corners(const game::Building2x2& room) const {
    std::vector<CellIndex> out;
    // A corner without a cell becomes (-1, -1), so the list has four entries even for a room that
    // was never laid out, and a comparison fails instead of following a null pointer.
    for (int i = 0; i < 4; ++i) out.push_back(room.Related(i) ? room.Related(i)->NumberInTheMatrix : CellIndex{-1, -1});
    return out;
  }
  // Averages each component, so two opposite corners of a block give the centre of the block: (3,
  // 2) and (2, 1) meet halfway between their columns and rows.
  eng::Vector3 Midpoint(CellIndex a, CellIndex b) {
    const eng::Vector3 p = At(a.x, a.y).transform()->position(), q = At(b.x, b.y).transform()->position();
    return {(p.x + q.x) / 2, (p.y + q.y) / 2, (p.z + q.z) / 2};
  }
  // The result of Building is dropped, so a refused delivery goes unnoticed here; a test has to
  // look at the room afterwards.
  void Deliver(CellIndex at, int amount, int times) {
    for (int i = 0; i < times; ++i) At(at.x, at.y).Building(amount);
  }
};

TEST_F(TwoByTwoTest, CornerOrderIsTheSameWhateverOrderTheCellsCome) {
  // Six of the 24 possible orders. Each must end as top right, top left, bottom right, bottom
  // left, which is also the order in which Related counts and the records list the cells.
  const std::array<CellIndex, 4> orders[] = {
      {kBottomLeft, kBottomRight, kTopLeft, kTopRight}, {kTopRight, kTopLeft, kBottomRight, kBottomLeft},
      {kTopLeft, kBottomLeft, kTopRight, kBottomRight}, {kBottomRight, kTopRight, kBottomLeft, kTopLeft},
      {kTopLeft, kTopRight, kBottomLeft, kBottomRight}, {kBottomLeft, kTopLeft, kBottomRight, kTopRight},
  };
  for (const auto& order : orders) {
    std::array<Cell*, 4> cells{};
    for (std::size_t i = 0; i < 4; ++i) cells[i] = &At(order[i].x, order[i].y);
    game::Building2x2::SortCorners(cells);
    // Compares addresses, so the sorted array must hold the grid's own cells and not merely cells
    // with equal indices.
    EXPECT_EQ(cells, (std::array<Cell*, 4>{&At(3, 2), &At(2, 2), &At(3, 1), &At(2, 1)}));
  }
}

TEST_F(TwoByTwoTest, PlannedFromAnyOfItsCellsTheRoomIsAnchoredTopRightAtTheBlocksCentre) {
  struct Case {
    CellIndex tapped;
    eng::Vector2 touch;
  };
  // Each offset points from its tapped cell to the middle of the block, so four different starts
  // must lead to one and the same plan.
  const Case cases[] = {
      {kBottomLeft, {0.1f, 0.1f}},
      {kTopRight, {-0.1f, -0.1f}},
      {kTopLeft, {0.1f, -0.1f}},
      {kBottomRight, {-0.1f, 0.1f}},
  };
  for (const Case& tap : cases) {
    game::TankBarrack* room = Planned(tap.tapped, tap.touch);
    EXPECT_EQ(Corners(*room), (std::vector<CellIndex>{kTopRight, kTopLeft, kBottomRight, kBottomLeft}));
    EXPECT_EQ(room->cell.get(), &At(3, 2));
    EXPECT_EQ(room->AnchorCell(), &At(3, 2));
    for (CellIndex c : {kTopRight, kTopLeft, kBottomRight, kBottomLeft}) {
      // Exactly one of the four cells is marked as the parent, and it is the anchor.
      EXPECT_EQ(At(c.x, c.y).isBuilding2x2Parent, c == kTopRight);
      EXPECT_EQ(At(c.x, c.y).prescribed, BuildingType::tankBarrack);
      EXPECT_EQ(At(c.x, c.y).building2x2.component(), room);
      EXPECT_TRUE(game::ListHas(hub->ListOfBuild, c));
    }
    const eng::Vector3 centre = Midpoint(kTopRight, kBottomLeft);
    const eng::Vector3 at = room->transform()->position();
    EXPECT_FLOAT_EQ(at.x, centre.x);
    EXPECT_FLOAT_EQ(at.y, centre.y);
    // A planned room lies 0.08 off the cells' depth. The record test below relies on this number
    // when it expects a loaded room to be without it.
    EXPECT_FLOAT_EQ(at.z, centre.z - 0.08f);
    // The price of the room; the deliveries in the tests below are chosen against these 40.
    EXPECT_EQ(room->buildingHealseMax, 40);
    EXPECT_TRUE(hub->ListOfTankBarrack.empty()) << "a planned room is in none of its lists";
    // The next case plans on the same cells, so this plan is withdrawn first, and the step lets
    // the room object go.
    room->ConstructionLayoutUnsetup();
    engine.Step(1 / 60.f);
  }
}

TEST_F(TwoByTwoTest, CancellingThePlanFreesTheCells) {
  game::TankBarrack* room = Planned();
  // The raw pointer must not be used once the object is gone; the Ref turns false then, and that
  // is what the test reads.
  eng::Ref<game::TankBarrack> ref = room;
  room->ConstructionLayoutUnsetup();
  engine.Step(1 / 60.f);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(hub->ListOfBuild.empty());
  for (CellIndex c : {kTopRight, kTopLeft, kBottomRight, kBottomLeft}) {
    EXPECT_EQ(At(c.x, c.y).prescribed, BuildingType::none);
    EXPECT_FALSE(At(c.x, c.y).building2x2);
    EXPECT_FALSE(At(c.x, c.y).isBuilding2x2Parent);
  }
  // Two plays over laying the plan and cancelling it; a refused plan, in the next test, plays
  // none.
  EXPECT_EQ(ear.Count("Barracks Set"), 2);
}

TEST_F(TwoByTwoTest, NoFittingBlockPlansNothing) {
  // (5, 1) lies in a corner of the nest; the one block around it that is
  // open holds a fill order.
  At(4, 2).prescribed = BuildingType::dripCell;
  engine.Step(1 / 60.f);
  auto* room = eng::Instantiate(templates.tankBarrackObject)->GetComponent<game::TankBarrack>();
  eng::Ref<game::TankBarrack> ref = room;
  room->InitLink(&At(5, 1));
  // A refused plan also costs the room object: the Ref taken above is empty after the next step,
  // so a caller must not hold on to the pointer after a false result.
  EXPECT_FALSE(room->ConstructionLayoutSetup(At(5, 1).transform()->position()));
  EXPECT_TRUE(hub->ListOfBuild.empty());
  EXPECT_EQ(At(5, 1).prescribed, BuildingType::none);
  EXPECT_EQ(ear.Count("Barracks Set"), 0);
  engine.Step(1 / 60.f);
  EXPECT_FALSE(ref);
}

TEST_F(TwoByTwoTest, BuildingCountsFourCellsAndDemolitionOneRoomWithFourDigSounds) {
  game::TankBarrack* room = Planned(kTopRight, {-0.1f, -0.1f});
  Deliver(kTopRight, 10, 2);
  EXPECT_FALSE(room->isDone);
  EXPECT_EQ(room->buildingHealse, 20);
  EXPECT_EQ(SpriteOf(room->dripHeap.get()), "TankBarrackHeap1");  // 20 of 40: above a third, not above two
  // 10 + 10 + 25 = 45 goes past the price of 40; a delivery that overshoots must still finish the
  // room.
  Deliver(kTopRight, 25, 1);
  EXPECT_TRUE(room->isDone);
  EXPECT_FALSE(At(3, 2).Building(5)) << "a finished room takes no more";
  // The building total goes up by cells, four for this room, while the barracks statistic and the
  // Builders perk go up by one. The demolition statistics below both count the room once.
  EXPECT_EQ(services->Stat(RoomStatistic::totalBuildingsBuild), 4);
  EXPECT_EQ(services->Stat(RoomStatistic::barracks), 1);
  EXPECT_EQ(game::PerkOpenInt::Counter(game::PerkEnum::Builders), 1);
  const char* floors[] = {"TankBarrackFloorTopRight", "TankBarrackFloorTopLeft", "TankBarrackFloorBottomRight",
                          "TankBarrackFloorBottomLeft"};
  // Runs along with the loop below, so the sprite names must stay in the same corner order as the
  // cells.
  int i = 0;
  for (CellIndex c : {kTopRight, kTopLeft, kBottomRight, kBottomLeft}) {
    EXPECT_EQ(At(c.x, c.y).building, BuildingType::tankBarrack);
    EXPECT_EQ(At(c.x, c.y).floor.sprite, floors[i++]);
    EXPECT_TRUE(game::ListHas(hub->BuildingAll, c));
  }
  EXPECT_TRUE(hub->ListOfBuild.empty());
  // The anchor alone stands for the room in these lists, whereas BuildingAll holds each of the
  // four cells.
  EXPECT_EQ(hub->ListOfTankBarrack, (CellList{kTopRight}));
  EXPECT_EQ(hub->ListOfTankBarrackEmpty, (CellList{kTopRight}));
  EXPECT_EQ(services->Count("UpdateLimit(13, 1)"), 1);

  // Forgets the sounds of building, so that the places collected below come from the demolition
  // alone.
  ear.plays.clear();
  At(2, 1).DestroyEvent();  // the removal reaches the room through any of its cells
  EXPECT_EQ(services->Stat(RoomStatistic::totalBuildingDemolished), 1);
  EXPECT_EQ(services->Stat(RoomStatistic::barracksDemolished), 1);
  EXPECT_EQ(ear.Count("Dig Complete"), 4);
  // A count of four would also pass if one cell played all the sounds. Turning each position back
  // into an index shows that each corner is heard once, in corner order.
  std::vector<CellIndex> heardAt;
  for (const auto& p : ear.plays)
    if (p.group == "Dig Complete") heardAt.push_back(cm->grid.PositionToIndex(p.at));
  EXPECT_EQ(heardAt, (std::vector<CellIndex>{kTopRight, kTopLeft, kBottomRight, kBottomLeft}));
  for (CellIndex c : {kTopRight, kTopLeft, kBottomRight, kBottomLeft}) {
    EXPECT_EQ(At(c.x, c.y).building, BuildingType::none);
    EXPECT_EQ(At(c.x, c.y).prescribed, BuildingType::none);
    EXPECT_FALSE(At(c.x, c.y).building2x2);
  }
  EXPECT_TRUE(hub->ListOfTankBarrack.empty());
  EXPECT_TRUE(hub->BuildingAll.empty());
  EXPECT_EQ(services->Count("UpdateLimit(13, 0)"), 1);
}

TEST_F(TwoByTwoTest, RecordRestoresTheCornersAndTheDepthWithoutThePlanningOffset) {
  game::TankBarrack* room = Planned(kBottomRight, {-0.1f, 0.1f});
  Deliver(kTopRight, 20, 2);
  // Both flags are set to true before saving, so a flag that Load failed to restore would show up
  // as false below.
  room->SetPrioritet(true);
  room->Reid = true;
  room->CheckList();
  const std::string text = room->Save();
  const float plannedZ = room->transform()->position().z;

  auto* back = eng::Instantiate(templates.tankBarrackObject, At(3, 2).transform()->position())
                   ->GetComponent<game::TankBarrack>();
  // The first room still stands on these cells, so its entries are taken out of the two lists by
  // hand before the second one loads.
  hub->ListOfTankBarrack.clear();
  hub->ListOfTankBarrackEmpty.clear();
  // Has to come before Load, which compares the anchor in the record with the room's own cell and
  // refuses the record if they differ.
  back->InitLink(&At(3, 2));
  back->Load(text);
  EXPECT_EQ(Corners(*back), (std::vector<CellIndex>{kTopRight, kTopLeft, kBottomRight, kBottomLeft}));
  EXPECT_TRUE(back->isDone);
  EXPECT_TRUE(back->prioritet);
  EXPECT_TRUE(back->Reid);
  EXPECT_EQ(back->buildingHealse, 40);
  // The planned depth was the block's centre less 0.08, so adding 0.08 gives the centre again: a
  // loaded room stands at the depth of its cells.
  EXPECT_FLOAT_EQ(back->transform()->position().z, plannedZ + 0.08f);
  EXPECT_EQ(hub->ListOfTankBarrackEmptyPriorety, (CellList{kTopRight}));
  EXPECT_EQ(At(2, 1).building2x2.component(), back);
  // Saving the loaded room gives the same text, so nothing that Save writes is lost or changed on
  // the way through Load.
  EXPECT_EQ(back->Save(), text);
}

TEST_F(TwoByTwoTest, ARoomStillUnderConstructionStaysOutOfItsLists) {
  game::TankBarrack* room = Planned(kBottomRight, {-0.1f, 0.1f});
  // 10 of 40 delivered, so the record holds a room that has its cells but is not finished.
  Deliver(kTopRight, 10, 1);
  const std::string text = room->Save();
  auto* back = eng::Instantiate(templates.tankBarrackObject)->GetComponent<game::TankBarrack>();
  back->InitLink(&At(3, 2));
  back->Load(text);
  EXPECT_FALSE(back->isDone);
  EXPECT_TRUE(hub->ListOfTankBarrack.empty());
  // The cells are only prescribed at this stage; `building` stays none until the room is done.
  EXPECT_EQ(At(2, 1).building, BuildingType::none);
  EXPECT_EQ(At(2, 1).prescribed, BuildingType::tankBarrack);
  EXPECT_TRUE(back->dripHeap->activeSelf());
  // 10 of 40 is a quarter and not above a third, so the first heap is shown; 20 of 40 gave the
  // next one in the test above.
  EXPECT_EQ(SpriteOf(back->dripHeap.get()), "TankBarrackHeap0");
  // It runs to its price again, so the remaining deliveries finish it.
  EXPECT_EQ(At(2, 2).CheckBuildingHealseRequest(), 30);
  // The request was made through (2, 2) and the delivery goes through (2, 1). Both reach the same
  // room, and 10 + 30 = 40 completes it.
  Deliver(kBottomLeft, 30, 1);
  EXPECT_TRUE(back->isDone);
  EXPECT_EQ(hub->ListOfTankBarrack, (CellList{kTopRight}));
}

TEST_F(TwoByTwoTest, RecordsNamingCellsThatCannotHoldTheRoomAreRefused) {
  // Puts a room on (1, 1), the cell that the fourth record tries to claim.
  BuiltStock({1, 1});
  struct Case {
    const char* cells;
    const char* why;
  };
  // The number in brackets is the position in relatedCells, counted from zero. The second, third
  // and fourth records do not form a block either, yet the message names the single cell, so
  // faults of one cell are reported before the shape. The last record is a proper block and fails
  // only because the room is linked to (3, 2).
  const Case cases[] = {
      {R"([{"x":3,"y":2},{"x":2,"y":2},{"x":3,"y":1}])", "relatedCells holds 3 cells, not 4"},
      {R"([{"x":3,"y":2},{"x":2,"y":2},{"x":3,"y":1},{"x":9,"y":1}])", "relatedCells[3] (9, 1) lies outside the grid"},
      {R"([{"x":3,"y":2},{"x":2,"y":2},{"x":3,"y":2},{"x":2,"y":1}])", "relatedCells[2] (3, 2) is given twice"},
      {R"([{"x":3,"y":2},{"x":2,"y":2},{"x":3,"y":1},{"x":1,"y":1}])", "relatedCells[3] (1, 1) holds a room of kind stockFood"},
      {R"([{"x":3,"y":3},{"x":2,"y":2},{"x":3,"y":1},{"x":2,"y":1}])", "relatedCells do not form a two-by-two block"},
      {R"([{"x":4,"y":2},{"x":3,"y":2},{"x":4,"y":1},{"x":3,"y":1}])",
       "relatedCells are anchored at (4, 2), not at the room's own cell"},
  };
  std::vector<std::string> errors;
  // Keeps error lines only. The lambda refers to the local vector, so the listener has to be
  // removed before the test returns.
  const int id = eng::Log::AddListener([&](eng::LogLevel l, const std::string& s) {
    if (l == eng::LogLevel::Error) errors.push_back(s);
  });
  for (const Case& c : cases) {
    errors.clear();
    auto* room = eng::Instantiate(templates.tankBarrackObject)->GetComponent<game::TankBarrack>();
    room->InitLink(&At(3, 2));
    const std::string text = std::string(R"({"buildingHealse":40,"relatedCells":)") + c.cells +
                             R"(,"Reid":false,"prioritet":false,"isDone":true})";
    EXPECT_THROW(room->Load(text), game::DB::DataSetError) << c.why;
    // One error for each refusal; the assertion also guards the access to errors[0] below.
    ASSERT_EQ(errors.size(), 1u) << c.why;
    EXPECT_EQ(errors[0], std::string("!TankBarrack.Load (3, 2): ") + c.why);
    // The record says isDone is true, so false here shows that the refusal came before the field
    // was taken over.
    EXPECT_FALSE(room->isDone);
    EXPECT_EQ(room->Related(0), nullptr);
    for (CellIndex cell : {kTopRight, kTopLeft, kBottomRight, kBottomLeft})
      EXPECT_EQ(At(cell.x, cell.y).building, BuildingType::none) << c.why;
  }
  eng::Log::RemoveListener(id);
}

TEST_F(TwoByTwoTest, ARecordPlacingTheBlockOnStoneIsRefused) {
  // The stone lies under the last corner of the record, so three good cells come before it. None
  // of them may be left holding the room after the refusal.
  At(2, 1).condition = game::CellCondition::stone;
  std::vector<std::string> errors;
  const int id = eng::Log::AddListener([&](eng::LogLevel l, const std::string& s) {
    if (l == eng::LogLevel::Error) errors.push_back(s);
  });
  auto* room = eng::Instantiate(templates.tankBarrackObject)->GetComponent<game::TankBarrack>();
  room->InitLink(&At(3, 2));
  const std::string text = R"({"buildingHealse":40,"relatedCells":[{"x":3,"y":2},{"x":2,"y":2},{"x":3,"y":1},)"
                           R"({"x":2,"y":1}],"Reid":true,"prioritet":false,"isDone":true})";
  EXPECT_THROW(room->Load(text), game::DB::DataSetError);
  eng::Log::RemoveListener(id);
  EXPECT_EQ(errors, (std::vector<std::string>{"!TankBarrack.Load (3, 2): relatedCells[3] (2, 1) is stone"}));
  EXPECT_FALSE(room->isDone);
  // Reid is true in the record as well; it must not reach a room whose cells were refused.
  EXPECT_FALSE(room->Reid);
  EXPECT_EQ(room->Related(0), nullptr);
  for (CellIndex cell : {kTopRight, kTopLeft, kBottomRight, kBottomLeft}) {
    EXPECT_EQ(At(cell.x, cell.y).building, BuildingType::none);
    EXPECT_EQ(At(cell.x, cell.y).tankBarrack.get(), nullptr);
  }
  EXPECT_EQ(At(2, 1).condition, game::CellCondition::stone);
  EXPECT_TRUE(hub->ListOfTankBarrack.empty());
}

}  // namespace
}  // namespace roomtest
