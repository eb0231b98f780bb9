// Digging, filling, building and the reveal of hidden rooms, with their side
// effects: sounds, statistics, counters, lists, grids and rooms.
#include "tests/game/Manager/HubFixture.h"

#include "game/Manager/GameDataClass.h"
#include "game/PathFinder/PathFinder.h"

namespace hubtest {
namespace {

// Where a cell's sound is expected: at the cell's own x and y, but at a fixed depth of -100
// whatever row the cell is in.
eng::Vector3 SoundAt(const Cell& c) {
  const eng::Vector3 p = c.transform()->position();
  return {p.x, p.y, -100};
}

// Counts markers of one kind, since decorations and spawned enemies both show up in these tests as
// Marker objects.
int CountMarkers(const std::string& kind) {
  int n = 0;
  for (auto* m : eng::FindObjectsOfType<Marker>())
    if (m->kind == kind) ++n;
  return n;
}

class CellWork : public HubTest {
 protected:
  // Rows count from the bottom, so (1, 2) is soil beside the open cells (2, 2) and (3, 2), and row
  // 1 is soil throughout. The tests below pick their cells from these.
  void SetUp() override {
    // The entrance (2, 4) with its shaft; the flood starts at (2, 2).
    Build({"#####",
           "##E##",
           "##o##",
           "#.oo#",
           "#...#",
           "#####"},
          {2, 4});
    tilesObject = eng::GameObject::Create("tiles text");
    // The text is written into tilesText instead of a label, so a test can compare the last string
    // the counter was given.
    cm->stock->tilesToDigCountText = game::TextRef(tilesObject, [this](const std::string& s) { tilesText = s; });
    engine.Step(1.0f / 60);
  }

  // An order lives in two places, the mark on the cell and the entry in the hub's list. Both are
  // set here because a finished dig has to clear both.
  void OrderDig(Cell& c) {
    c.prescribed = BuildingType::digCell;
    game::ListAddOnce(hub->diggingCell, c.NumberInTheMatrix);
  }

  eng::GameObject* tilesObject = nullptr;
  std::string tilesText;
};

TEST_F(CellWork, SoilOpensOnTheTenthBiteWithOneSoundOneCountAndAnEmptyDigCounter) {
  Cell& c = At(1, 2);
  OrderDig(c);
  ASSERT_EQ(c.soilAmount, 10);
  // Ten units of soil at one per bite: nine bites leave the cell soil and silent, and the tenth
  // opens it.
  for (int bite = 1; bite <= 9; ++bite) {
    c.Damage();
    ASSERT_EQ(c.condition, Cond::soil) << bite;
  }
  EXPECT_TRUE(Played("Dig Complete").empty());
  c.Damage();

  EXPECT_EQ(c.condition, Cond::open);
  EXPECT_EQ(c.soilAmount, 0);
  EXPECT_EQ(c.prescribed, BuildingType::none);
  ASSERT_EQ(Played("Dig Complete").size(), 1u);
  EXPECT_EQ(Played("Dig Complete")[0], SoundAt(c));
  EXPECT_EQ(stats->excavated, 1);
  EXPECT_TRUE(hub->diggingCell.empty());
  // The counter shows how many dig orders are left, so it drops to 0 together with the hub's list.
  EXPECT_EQ(tilesText, "<sprite=\"DirtIconWhite\" index=0> 0");
  // The grids, the connectivity and the fog follow the new tunnel.
  EXPECT_EQ(cm->grid.pathFinder.mapArray.Get(2, 1), 0);
  // The numeric map above is read row first, so Get(2, 1) is cell (1, 2), and 0 there marks it as
  // passable.
  EXPECT_TRUE(c.connect);
  EXPECT_NE(std::find(fog->opened.begin(), fog->opened.end(), CellIndex{1, 2}), fog->opened.end());
  ASSERT_FALSE(facets->tiled.empty());
  // The redrawn area is given as an x range and a y range, each running from one below the cell's
  // index to two above it: for (1, 2) that is 0 to 3 and 1 to 4.
  EXPECT_EQ(facets->tiled.back(), (std::pair{eng::Vector2Int{0, 3}, eng::Vector2Int{1, 4}}));

  // Bites on what is no longer soil change nothing.
  c.Damage();
  EXPECT_EQ(stats->excavated, 1);
  EXPECT_EQ(Played("Dig Complete").size(), 1u);
}

// Two levels in one process: a cell counts into the statistics of the hub it
// was created with, not into whichever level was set up last.
TEST_F(CellWork, ACellCountsIntoTheStatisticsOfItsOwnLevel) {
  // Builds a second level by hand with its own hub, grid, stock and statistics. Hub, grid and
  // stock are linked to one another before CreateGrid, so the cells made there can find the right
  // hub.
  auto* otherHub = eng::GameObject::Create("other manager")->AddComponent<game::ManagerReqest>();
  auto* otherGrid = game::CellManager::Create("other grid", game::LevelTuning::Current().grid);
  otherHub->cellManager = otherGrid;
  otherHub->stock = otherGrid->stock;
  otherGrid->managerReqest = otherHub;
  otherGrid->stock->managerReqest = otherHub;
  auto* otherStats = eng::GameObject::Create("other statistics")->AddComponent<game::GameDataClass>();
  otherHub->services.levelStatistics = otherStats;
  otherGrid->grid.CreateGrid({3, 3}, [](CellIndex) { return Cond::soil; });

  Cell& here = At(1, 2);
  // One unit of soil left, so a single bite finishes the dig in each level.
  here.soilAmount = 1;
  here.Damage();
  Cell* there = otherGrid->grid.CellAt({1, 1});
  ASSERT_NE(there, nullptr);
  EXPECT_EQ(there->Hub(), otherHub);
  there->soilAmount = 1;
  there->Damage();

  // One count each. If cells looked up the statistics globally, one level would show 2 and the
  // other 0.
  EXPECT_EQ(stats->excavated, 1);
  EXPECT_EQ(otherStats->excavated, 1);
}

// A cell with 0 soil also takes one bite to open, so the test for an empty cell has to come after
// the bite and must accept values below zero as well as zero itself.
TEST_F(CellWork, TheLastBiteOpensWhateverIsLeft) {
  struct Case {
    int soilAmount;
    int bitesToOpen;
  };
  for (Case k : {Case{1, 1}, Case{0, 1}, Case{3, 3}}) {
    SCOPED_TRACE(k.soilAmount);
    // The same cell is turned back into soil for each case, which is why the three cases add up to
    // three excavations.
    Cell& c = At(3, 1);
    c.condition = Cond::soil;
    c.soilAmount = k.soilAmount;
    for (int i = 1; i < k.bitesToOpen; ++i) c.Damage();
    EXPECT_EQ(c.condition, Cond::soil);
    c.Damage();
    EXPECT_EQ(c.condition, Cond::open);
  }
  EXPECT_EQ(stats->excavated, 3);
}

TEST_F(CellWork, BitesOnOpenStoneOrEntranceCellsDoNothing) {
  for (CellIndex i : {CellIndex{2, 2}, CellIndex{0, 0}, CellIndex{2, 4}}) {
    Cell& c = At(i.x, i.y);
    const int kind = c.condition;
    // One unit left means that a bite wrongly accepted would show at once, either in the amount or
    // as an opened cell.
    c.soilAmount = 1;
    c.Damage();
    EXPECT_EQ(c.condition, kind);
    EXPECT_EQ(c.soilAmount, 1);
  }
  EXPECT_EQ(stats->excavated, 0);
  EXPECT_TRUE(Played("Dig Complete").empty());
}

// The reverse of digging: each accepted load adds to the heap, and the tenth turns the cell back
// into soil with a full amount of 10, so digging it out again takes ten bites.
TEST_F(CellWork, AFillOrderedOpenCellBecomesSoilOnTheTenthLoad) {
  Cell& c = At(3, 2);
  c.prescribed = BuildingType::dripCell;
  game::ListAddOnce(hub->dripCell, c.NumberInTheMatrix);
  for (int load = 1; load <= 9; ++load) {
    ASSERT_TRUE(c.Drip());
    ASSERT_EQ(c.condition, Cond::open) << load;
  }
  EXPECT_TRUE(c.dripHeap.enabled);
  EXPECT_TRUE(c.Drip());

  EXPECT_EQ(c.condition, Cond::soil);
  EXPECT_EQ(c.soilAmount, 10);
  // Filled cells drop out of the connected area, and the heap picture gives way to the outline
  // that soil carries.
  EXPECT_FALSE(c.connect);
  EXPECT_FALSE(c.dripHeap.enabled);
  EXPECT_TRUE(c.outlineSprite.enabled);
  ASSERT_EQ(Played("Fill Complete").size(), 1u);
  EXPECT_EQ(Played("Fill Complete")[0], SoundAt(c));
  EXPECT_EQ(stats->filled, 1);
  EXPECT_TRUE(hub->dripCell.empty());
  // Row first again: Get(2, 3) is cell (3, 2), and 1 marks it as blocked for path finding.
  EXPECT_EQ(cm->grid.pathFinder.mapArray.Get(2, 3), 1);

  // A load for a cell without a fill order is refused.
  EXPECT_FALSE(c.Drip());
  EXPECT_EQ(c.soilAmount, 10);
}

TEST_F(CellWork, TheHeapShowsItsBigPictureFromTwoThirdsOfTheFill) {
  facets->sprites.dripHeapCell = {"heap small", "heap big"};
  Cell& c = At(3, 2);
  c.prescribed = BuildingType::dripCell;
  for (int load = 1; load <= 7; ++load) {
    c.Drip();
    // Two thirds of ten loads is 6.67, and the fraction is dropped, so the big picture already
    // appears with load 6.
    EXPECT_EQ(c.dripHeap.sprite, load < 6 ? "heap small" : "heap big") << load;
  }
}

TEST_F(CellWork, BuildEventOfAFillOrderCompletesTheFillAtOnce) {
  Cell& c = At(3, 2);
  c.prescribed = BuildingType::dripCell;
  // No load has been delivered before this call; BuildEvent goes straight to the finished fill,
  // including its sound, and adds one to the Builders counter.
  c.BuildEvent();
  EXPECT_EQ(c.condition, Cond::soil);
  EXPECT_EQ(Played("Fill Complete").size(), 1u);
  EXPECT_EQ(game::PerkOpenInt::Counter(game::PerkEnum::Builders), 1);
}

class RoomBuilding : public CellWork {
 protected:
  // The template makes a FakeRoom, which writes down the calls it receives. A finished building
  // can then be recognised by searching for FakeRoom objects.
  static eng::ObjectTemplate RoomTemplate() {
    return {"Room", [](eng::GameObject& go) { go.AddComponent<FakeRoom>(); }};
  }
};

// Deliveries of 4 against a price of 10 give 4, 8 and 12. The first two leave no room behind, the
// third creates it, and the extra 2 stay in buildingHealse instead of being cut off.
TEST_F(RoomBuilding, AOneCellRoomCompletesOnTheDeliveryThatReachesItsPriceAndKeepsTheExcess) {
  Cell& c = At(3, 2);
  c.stockObject = RoomTemplate();
  c.prescribed = BuildingType::stockFood;  // price 10
  EXPECT_EQ(c.CheckBuildingHealseRequest(), 10);
  EXPECT_TRUE(c.Building(4));
  EXPECT_TRUE(c.Building(4));
  EXPECT_EQ(eng::FindObjectsOfType<FakeRoom>().size(), 0u);
  EXPECT_TRUE(c.Building(4));

  auto rooms = eng::FindObjectsOfType<FakeRoom>();
  ASSERT_EQ(rooms.size(), 1u);
  // The order counts: the room is linked to its cell first, so that it already knows the cell when
  // its BuildEvent runs.
  EXPECT_EQ(rooms[0]->calls, (std::vector<std::string>{"InitLink", "BuildEvent"}));
  EXPECT_EQ(rooms[0]->cell, &c);
  EXPECT_EQ(c.stock.get(), rooms[0]);
  EXPECT_EQ(c.GetBuildingWithFood(), rooms[0]);
  EXPECT_EQ(c.building, BuildingType::stockFood);
  EXPECT_EQ(c.buildingHealse, 12);
  EXPECT_EQ(game::PerkOpenInt::Counter(game::PerkEnum::Builders), 1);
  // Nothing more is needed, so nothing more is taken.
  EXPECT_FALSE(c.Building(4));
  EXPECT_EQ(eng::FindObjectsOfType<FakeRoom>().size(), 1u);
}

TEST_F(RoomBuilding, QueenRoomsLearnWhichOfTheTwoKindsTheyAre) {
  for (BuildingType kind : {BuildingType::queenRoomEggs, BuildingType::queenRoomFoodEggs}) {
    // The two kinds are built on different cells, so the second room does not run into the one
    // already standing.
    Cell& c = At(kind == BuildingType::queenRoomEggs ? 3 : 2, 2);
    // Both kinds use the same template here, and both rooms end up in queenRoom, so the type
    // handed to the room is the one thing that tells them apart.
    c.queenRoomEggsObject = c.queenRoomFoodEggsObject = RoomTemplate();
    c.prescribed = kind;
    // One short of the price, so the single delivery of 1 below completes the room.
    c.buildingHealse = 19;
    ASSERT_TRUE(c.Building(1));
    auto* room = dynamic_cast<FakeRoom*>(c.queenRoom.get());
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->type, kind);
  }
}

TEST_F(RoomBuilding, ATwoByTwoRoomTakesDeliveriesOnlyBelowItsMaximumAndCompletesOnce) {
  auto* room = eng::GameObject::Create("workshop")->AddComponent<FakeRoom2x2>();
  Cell& anchor = At(3, 2);
  Cell& other = At(2, 2);
  room->anchor = &anchor;
  anchor.building2x2 = room;
  other.building2x2 = room;
  // The maximum is 10, so 2 are still needed.
  room->progress = 8;

  // Two cells share this room. Were the food need reported on both, adding up the cells would ask
  // for 4 instead of 2. The building request below, by contrast, is answered on a cell that is not
  // the anchor.
  EXPECT_EQ(anchor.CheckBuildingFoodNeedsFood(), 2);
  EXPECT_EQ(other.CheckBuildingFoodNeedsFood(), 0);  // each room counts on its anchor only
  EXPECT_EQ(other.CheckBuildingHealseRequest(), 2);

  EXPECT_TRUE(other.Building(5));
  // 8 + 5 = 13: the excess over 10 is kept, as with one-cell rooms, and passing the maximum
  // triggers completion once.
  EXPECT_EQ(room->progress, 13);
  EXPECT_EQ(room->built, 1);
  EXPECT_EQ(room->heaps, 1);
  EXPECT_FALSE(anchor.Building(5));
  // Sets the progress to exactly the maximum to test the edge: a delivery is refused at 10 and not
  // just above it, and the room is not completed a second time.
  room->progress = room->max;
  EXPECT_FALSE(anchor.Building(5));
  EXPECT_EQ(room->built, 1);
  EXPECT_EQ(room->progress, 10);
}

TEST_F(CellWork, AWithdrawnDigOrderReleasesOnlyTheBuildersWorkingOnIt) {
  Cell& c = At(1, 2);
  auto* onIt = eng::GameObject::Create("builder")->AddComponent<FakeBuilder>();
  auto* elsewhere = eng::GameObject::Create("builder")->AddComponent<FakeBuilder>();
  // The target cell decides who is released. The second builder has another target and must
  // receive no call at all.
  onIt->target = c.NumberInTheMatrix;
  elsewhere->target = {3, 2};
  // Standing in (3, 2), whose left neighbour is open: that is where it is.
  onIt->transform()->setPosition(game::IndexToPosition({3, 2}));
  cm->workerList = {onIt, elsewhere};
  c.SetWorkerStateIfThis();
  // The old target is cleared before a new way is looked for, so the builder cannot be sent back
  // to the withdrawn cell.
  EXPECT_EQ(onIt->calls, (std::vector<std::string>{"ClearTarget", "CheckWayToRandomPoint 0.500000", "StopDigParticles"}));
  EXPECT_EQ(onIt->posInThisTime, (CellIndex{3, 2}));
  EXPECT_TRUE(elsewhere->calls.empty());
}

TEST_F(CellWork, FloorVariantsFollowThePercentWeights) {
  Cell& c = At(2, 2);
  // The weights are percentages by variant index: 0 and 100 leave variant 1 as the only choice.
  // With no weights at all the answer falls back to variant 0.
  cm->stock->probabilityGarbageWarehouse = {0, 100};
  for (int i = 0; i < 20; ++i) EXPECT_EQ(c.SpriteRandom(), 1);
  cm->stock->probabilityGarbageWarehouse = {};
  EXPECT_EQ(c.SpriteRandom(), 0);
  cm->stock->probabilityGarbageWarehouse = {70, 20, 10};
  int counts[3] = {};
  for (int i = 0; i < 3000; ++i) ++counts[c.SpriteRandom()];
  // 3000 draws at 70, 20 and 10 percent give 2100, 600 and 300 on average. The margins are more
  // than four standard deviations wide, so chance alone should hardly ever fail the test.
  EXPECT_NEAR(counts[0], 2100, 150);
  EXPECT_NEAR(counts[1], 600, 100);
  EXPECT_NEAR(counts[2], 300, 80);
}

// --- hidden rooms --------------------------------------------------------------

class HiddenRoom : public HubTest {
 protected:
  void SetUp() override {
    BuildShaftOverChamber();
    // The hidden room is a 2x2 block with (4, 2) as its upper left cell, through which the tests
    // break in.
    for (CellIndex i : {CellIndex{4, 2}, CellIndex{5, 2}, CellIndex{4, 1}, CellIndex{5, 1}}) At(i.x, i.y).isVoid = true;
    engine.Step(1.0f / 60);
  }
  static eng::ObjectTemplate Decoration() {
    return {"Decoration", [](eng::GameObject& go) { go.AddComponent<Marker>()->kind = "decoration"; }};
  }
};

// The reveal spreads like a wave from the cell dug open: first its two direct neighbours, then the
// far corner (5, 1), which touches the room's first cell only diagonally.
TEST_F(HiddenRoom, DiggingIntoItOpensEveryCellOnceOneStepOfDelayPerCell) {
  Cell& father = At(4, 2);
  // The false says that the room holds no enemy, which is why the mushroom emotion is expected
  // below.
  father.SetRoomPrefab(Decoration(), false, game::RoomSize::Room_2x2);
  At(5, 1).isDungenEnemySpawnPoint = true;
  father.soilAmount = 1;
  father.Damage();

  // The cell dug open directly counts once, not again through its reveal.
  EXPECT_EQ(stats->excavated, 1);
  EXPECT_EQ(Played("Dig Complete").size(), 1u);
  EXPECT_FALSE(father.isVoid);
  EXPECT_TRUE(At(5, 2).revealScheduled);
  EXPECT_TRUE(At(4, 1).revealScheduled);
  // Not scheduled yet: the corner has to wait until one of the cells beside it has opened.
  EXPECT_FALSE(At(5, 1).revealScheduled);
  EXPECT_EQ(CountMarkers("decoration"), 1);
  ASSERT_EQ(panels->emotions.size(), 1u);
  EXPECT_EQ(panels->emotions[0], game::EmotionConditionType::UndergroundMushroomFound);
  ASSERT_EQ(Played("Dungeon Found").size(), 1u);

  Frames(33);  // 0.55 s of game time: the two neighbours
  EXPECT_EQ(At(5, 2).condition, Cond::open);
  EXPECT_EQ(At(4, 1).condition, Cond::open);
  EXPECT_EQ(At(5, 1).condition, Cond::soil);
  EXPECT_EQ(stats->excavated, 3);
  // Another 0.55 s covers the second step of the wave and so opens the corner.
  Frames(33);
  EXPECT_EQ(At(5, 1).condition, Cond::open);
  EXPECT_EQ(stats->excavated, 4);
  EXPECT_EQ(Played("Dig Complete").size(), 4u);
  EXPECT_EQ(CountMarkers("enemy"), 1);
  // The spawn mark is used up with the enemy, so the same cell cannot produce a second one.
  EXPECT_FALSE(At(5, 1).isDungenEnemySpawnPoint);
  // Two opened cells border the corner, so it could be revealed twice. Another second of game time
  // shows that the counts stay at four cells, one sound and one decoration.
  Frames(60);
  EXPECT_EQ(stats->excavated, 4);
  EXPECT_EQ(Played("Dungeon Found").size(), 1u);
  EXPECT_EQ(CountMarkers("decoration"), 1);
}

TEST_F(HiddenRoom, TheDecorationStandsOffsetByRoomSizeAndA3x3RoomHasNone) {
  struct Case {
    game::RoomSize size;
    bool placed;
    eng::Vector2 offset;
    bool enemy;
  };
  // The offset moves the decoration from the first cell towards the middle of the room. For 2x2 it
  // is half a cell each way: 0.32 / 2 = 0.16 and 0.28 / 2 = 0.14.
  const Case cases[] = {{game::RoomSize::Room_2x2, true, {0.16f, 0.14f}, false},
                        {game::RoomSize::Room_2x3, true, {0.16f, 0.2f}, true},
                        {game::RoomSize::Room_3x2, true, {0.32f, 0.14f}, false},
                        {game::RoomSize::Room_3x3, false, {}, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.size));
    // Removes the last case's markers at once. A delayed removal would leave them to be found by
    // the search further down, as no frame runs in between.
    for (auto* m : eng::FindObjectsOfType<Marker>()) engine.DestroyImmediate(m->gameObject());
    panels->emotions.clear();
    voices.voices.clear();
    Cell& father = At(4, 2);
    // The cell was opened by the case before, so it is made hidden soil again. CheckVoid is then
    // called directly, without a dig.
    father.condition = Cond::soil;
    father.isVoid = true;
    father.SetRoomPrefab(Decoration(), k.enemy, k.size);
    father.CheckVoid();
    auto markers = eng::FindObjectsOfType<Marker>();
    ASSERT_EQ(markers.size(), k.placed ? 1u : 0u);
    if (k.placed) {
      const eng::Vector3 p = father.transform()->position(), d = markers[0]->transform()->position();
      EXPECT_FLOAT_EQ(d.x, p.x + k.offset.x);
      EXPECT_FLOAT_EQ(d.y, p.y + k.offset.y);
    }
    ASSERT_EQ(panels->emotions.size(), 1u);
    // The emotion follows the enemy flag and not the size, and it comes even for the 3x3 room that
    // places no decoration.
    EXPECT_EQ(panels->emotions[0], k.enemy ? game::EmotionConditionType::UndergroundEnemyFound
                                           : game::EmotionConditionType::UndergroundMushroomFound);
    EXPECT_EQ(Played("Dungeon Found").size(), 1u);
  }
}

}  // namespace
}  // namespace hubtest
