// The save records of the cells, the grid manager and the hub: keys in file
// order, save -> load -> save giving the same text, and saved data that the
// game refuses instead of trusting.
#include "tests/game/Manager/HubFixture.h"

#include "engine/core/FloatText.h"
#include "engine/json/Json.h"
#include "engine/physics/Physics2D.h"
#include "game/Grid/CellSensor.h"
#include "game/DataBank/SaveRecordStore.h"
#include "tests/game/DataBank/FileFixture.h"

namespace hubtest {
namespace {

using game::DataBank::ErrorEnum;
using game::DataBank::testing::ErrorRecorder;

// Members are listed in the order the parser kept them, so comparing the result with a literal
// list checks the order and the count as well as the names. The parse is checked with EXPECT
// because gtest's ASSERT macros need a function returning void.
std::vector<std::string> KeysOf(const std::string& text) {
  eng::json::Json j;
  EXPECT_TRUE(eng::json::Parse(text, j));
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  return keys;
}

// The same text with one member's value replaced.
std::string With(const std::string& text, const std::string& key, const eng::json::Json& value) {
  eng::json::Json j;
  EXPECT_TRUE(eng::json::Parse(text, j));
  j[key] = value;
  return eng::json::Dump(j, true);
}

// Fixture for tests that write records from the grid in cm and read them back, mostly into a
// second grid that shares the same hub. The grid is 7 wide and 6 high, so valid indices run from
// (0, 0) to (6, 5).
class Saving : public HubTest {
 protected:
  void SetUp() override {
    BuildShaftOverChamber();
    engine.Step(1.0f / 60);
  }

  // A second grid manager of the same size, to load into.
  game::CellManager* FreshGrid() {
    // The new grid gets the size and the entrance index but no cells: its slots stay null until a
    // cell loads a record that names them.
    auto* other = game::CellManager::Create("CellManager 2", game::LevelTuning::Current().grid);
    other->managerReqest = hub;
    other->stock->managerReqest = hub;
    other->grid.CreateMatrix(cm->grid.widthAndHeight);
    other->grid.enterNom = cm->grid.enterNom;
    return other;
  }
  // The grid pointer has to be set before the record is loaded, because the cell enters itself
  // into that grid at the index found in the record. Nothing in these tests places it by hand.
  Cell* NewCell(game::CellManager* grid) {
    auto* c = eng::GameObject::Create("cell")->AddComponent<Cell>();
    c->cellManager = grid;
    c->managerReqest = hub;
    return c;
  }

  // As a fixture member it listens for the whole test. The test that needs no handler registered
  // therefore derives from HubTest and not from this class.
  ErrorRecorder recorder;
};

TEST_F(Saving, TheCellRecordStartsWithItsPositionRecordAndKeepsTheTableOrder) {
  const std::vector<std::string> expected = {
      "posBD",        "rotZ",        "pos",          "condition",    "connect",
      "connectToDig", "prescribed",  "building",     "isBuilding2x2Parent",
      "destroyThis",  "NumberInTheMatrix", "healse", "buildingHealse", "isEnterCell",
      "thisRoom",     "distanceToEntrance", "roomSize", "hard", "roomIndex",
      "isGiftRoom",   "isDungenEnemySpawnPoint", "isRoomFather", "destoidThis",
      "indexPathToCell", "indexPathToCellReverse", "isActualPath"};
  EXPECT_EQ(KeysOf(At(1, 1).Save()), expected);
  // The key is plain formatting, with a space after the comma. Row 7 lies outside the 6 rows of
  // the grid, and the key is built all the same.
  EXPECT_EQ(game::SaveKey("Cell", CellIndex{3, 7}), "Cell(3, 7)");
}

TEST_F(Saving, CellsSaveLoadAndSaveTheSameText) {
  // A spread of states: hard soil with a dig order, an open cell with its
  // route cached and a fill on the way, a room father of a hidden enemy room
  // with a spawn point and a reveal scheduled, a plain hidden cell, stone,
  // the entrance, and an anchor of a two-by-two room not yet restored.
  Cell& hardSoil = At(1, 1);
  hardSoil.hard = true;
  hardSoil.soilAmount = 20;
  hardSoil.prescribed = BuildingType::digCell;
  Cell& open = At(3, 2);
  // Called for its side effect: it fills the cached distance and path, which the record then
  // carries. Without it the route members would be saved without a computed route.
  open.DistanceToEntrance();
  open.prescribed = BuildingType::dripCell;
  open.soilAmount = 3;
  open.connectToEneterence = true;
  Cell& father = At(4, 2);
  father.isVoid = true;
  father.roomIndex = 2;
  father.SetRoomPrefab({"room", [](eng::GameObject&) {}}, true, game::RoomSize::Room_3x2);
  father.isDungenEnemySpawnPoint = true;
  father.revealScheduled = true;
  // Hidden like the father, but given no room prefab. It must come back as a cell that is not a
  // room father.
  At(5, 2).isVoid = true;
  Cell& anchor = At(2, 2);
  anchor.isBuilding2x2Parent = true;
  anchor.prescribed = BuildingType::workshop;
  anchor.building = BuildingType::workshop;
  anchor.buildingHealse = 7;
  anchor.demolitionOrdered = true;
  At(3, 4).isEnterCell = true;

  game::SaveRecordStore store;
  for (int x = 0; x < 7; ++x)
    for (int y = 0; y < 6; ++y) store.SaveData("Cell", At(x, y), CellIndex{x, y});

  game::CellManager* other = FreshGrid();
  // Set before the loads, because cells ask the generator for their stone or room template while
  // they are loading.
  other->dungeonGenerator = generator;
  for (int x = 0; x < 7; ++x)
    for (int y = 0; y < 6; ++y) {
      Cell* c = NewCell(other);
      store.LoadData("Cell", *c, CellIndex{x, y});
      ASSERT_EQ(other->grid.CellAt({x, y}), c);
      // The comparison is with the stored text that was loaded, so a member that is dropped or
      // altered on either side of the trip shows up as a difference.
      const std::string first = *store.LoadData(game::SaveKey("Cell", CellIndex{x, y}));
      EXPECT_EQ(c->Save(), first) << "Cell(" << x << ", " << y << ")";
    }
  EXPECT_TRUE(recorder.errors.empty());
  // A loading stone gets its stone back; a room father its room template.
  EXPECT_EQ(generator->stones.size(), 30u);
  ASSERT_EQ(generator->roomsLoaded.size(), 1u);
  // The 2 is the roomIndex given to the father above, so the template is asked for by the saved
  // index.
  EXPECT_EQ(generator->roomsLoaded[0], (std::pair{2, true}));
  EXPECT_TRUE(other->grid.CellAt({4, 2})->IsRoomFather());
  EXPECT_FALSE(other->grid.CellAt({5, 2})->IsRoomFather());
}

TEST_F(Saving, AScheduledRevealResumesATenthOfASecondAfterTheLoad) {
  Cell& c = At(4, 1);
  c.isVoid = true;
  c.revealScheduled = true;
  const std::string text = c.Save();
  game::CellManager* other = FreshGrid();
  // The other 41 cells go in first, and the one with the pending reveal is loaded last. No frame
  // runs in between, so the delay is measured from a complete grid.
  for (int x = 0; x < 7; ++x)
    for (int y = 0; y < 6; ++y)
      if (x != 4 || y != 1) NewCell(other)->Load(At(x, y).Save());
  Cell* loaded = NewCell(other);
  loaded->Load(text);
  Frames(5);  // 0.083 s
  EXPECT_EQ(loaded->condition, Cond::soil);
  // Seven frames make about 0.117 s, past the tenth of a second. Stopping at six would land on 0.1
  // s itself and leave the result to float rounding.
  Frames(2);
  EXPECT_EQ(loaded->condition, Cond::open);
  EXPECT_FALSE(loaded->isVoid);
}

TEST_F(Saving, AHiddenSpawnPointLoadedUnderOpenFogShowsItsEyes) {
  Cell& c = At(4, 1);
  c.isVoid = true;
  c.isDungenEnemySpawnPoint = true;
  const std::string text = c.Save();
  for (bool fogOpen : {false, true}) {
    // A new grid for each fog state, since an index that is already taken refuses a second cell.
    game::CellManager* other = FreshGrid();
    other->dungeonGenerator = generator;
    other->WFMDunge = fog;
    // The fog state must be in place before the load: the eyes are counted straight after it, with
    // no frame in between.
    fog->openEverywhere = fogOpen;
    Cell* loaded = NewCell(other);
    loaded->Load(text);
    ASSERT_EQ(other->enemies.eyesList.size(), fogOpen ? 1u : 0u);
    if (fogOpen) {
      EXPECT_EQ(other->enemies.eyesList[0]->position, (CellIndex{4, 1}));
    }
  }
}

TEST_F(Saving, CellRecordsThatDoNotFitTheGridAreRefusedThroughTheLoadErrorPath) {
  const std::string good = At(1, 1).Save();
  struct Case {
    const char* what;
    std::string text;
  };
  // Each text but the last differs from a good record in one member, so the refusal can only come
  // from that member. On a 7 by 6 grid x = 7 is the first column outside. The last text is cut in
  // half and fails in the parser, yet must arrive as the same error.
  const Case cases[] = {
      {"outside the grid", With(good, "NumberInTheMatrix", {{"x", 7}, {"y", 1}})},
      {"negative", With(good, "NumberInTheMatrix", {{"x", 1}, {"y", -1}})},
      {"no such kind", With(good, "condition", 3)},
      {"no such order", With(good, "prescribed", 10)},
      {"no such room size", With(good, "roomSize", 4)},
      {"truncated", good.substr(0, good.size() / 2)},
  };
  game::CellManager* other = FreshGrid();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    recorder.errors.clear();
    Cell* c = NewCell(other);
    EXPECT_FALSE(c->LoadRecord(k.text));
    ASSERT_EQ(recorder.errors.size(), 1u);
    EXPECT_FALSE(recorder.errors[0].save);
    EXPECT_EQ(recorder.errors[0].code, ErrorEnum::SaveIsDamaged);
    EXPECT_EQ(c->condition, Cond::soil);
  }
  // None of the refused cells may have taken a slot, not even for the records whose index was
  // valid.
  for (int x = 0; x < 7; ++x)
    for (int y = 0; y < 6; ++y) EXPECT_EQ(other->grid.CellAt({x, y}), nullptr);

  // The same index twice: the first cell keeps its place.
  Cell* first = NewCell(other);
  ASSERT_TRUE(first->LoadRecord(good));
  recorder.errors.clear();
  Cell* second = NewCell(other);
  // The changed healse makes this record differ from the first, so soilAmount still being 10 below
  // shows that nothing of it reached the cell already in place.
  EXPECT_FALSE(second->LoadRecord(With(good, "healse", 3)));
  EXPECT_EQ(other->grid.CellAt({1, 1}), first);
  EXPECT_EQ(first->soilAmount, 10);
  ASSERT_EQ(recorder.errors.size(), 1u);
  // The error code is shared with other kinds of damage, so the message text is what tells a
  // duplicate index apart.
  EXPECT_NE(recorder.errors[0].failure.find("given twice"), std::string::npos);
}

// --- the grid manager ----------------------------------------------------------

TEST_F(Saving, TheGridManagerSavesLoadsAndSavesTheSameTextInTableOrder) {
  cm->firstAnt = true;
  cm->ShopSlotCellCounter = 4;
  cm->grid.enterPos = {100.96f, -23.88f};
  cm->QueenRoomList = {{2, 1}, {3, 1}};
  // Six different weights, so that two of them swapped on the way would change the text.
  cm->coffUpdate = 1;
  cm->coffFill = 2;
  cm->coffRemove = 3;
  cm->coffBuild = 4;
  cm->coffDig = 5;
  cm->coffAntsProduction = 6;
  cm->stock->SetLastPointKoffWorker(25);
  cm->stock->SetLastPointKoffLoader(25);
  cm->stock->warriorCount_ = 2;
  cm->stock->tankCount_ = 1;
  cm->stock->maxFood = 1500;
  cm->stock->food = 999;
  cm->stock->maxChitin = 8;
  cm->stock->chitin = 3;
  cm->MotherlyCare = true;
  cm->valuableDrop = 35;
  const std::string first = cm->Save();
  // The coff members are stored under keys spelled koff. Code that edits a record by key has to
  // use the stored spelling.
  EXPECT_EQ(KeysOf(first),
            (std::vector<std::string>{"firstAnt", "ShopSlotCellCounter", "matrixEntryNumber1", "matrixEntryNumber2",
                                      "enterNom", "enterPos", "QueenRoomList", "koffUpdate", "koffFill", "koffRemove",
                                      "koffBuild", "koffDig", "koffAntsProduction", "widthAndHeight",
                                      "lastpointkofWorker_", "lastpointkofLoader_", "warriorCount_", "tankCount_",
                                      "maxFood", "food", "maxChitin", "chitin", "MotherlyCare", "NewBie",
                                      "valuableDrop"}));

  auto* other = game::CellManager::Create("CellManager 2", game::LevelTuning::Current().grid);
  // The 9 matches neither saved weight (1 and 6), so a load that skipped these members would be
  // seen.
  other->coffUpdate = other->coffAntsProduction = 9;
  other->inputController = panels;
  // The load derives the bounds from the grid size and this factor, so it is set first: 7 x 0.5 =
  // 3.5 and 6 x 0.5 = 3.
  panels->dungeonBoundsCoefficient = 0.5f;
  ASSERT_TRUE(other->LoadRecord(first));
  EXPECT_EQ(other->Save(), first);
  EXPECT_EQ(other->coffAntsProduction, 6);
  EXPECT_EQ(other->grid.widthAndHeight, (CellIndex{7, 6}));
  EXPECT_EQ(panels->dungeonBounds, (eng::Vector2{3.5f, 3}));
  EXPECT_EQ(other->grid.CellAt({6, 5}), nullptr);  // sized, and filled by the cells' own records
}

TEST_F(Saving, AGridRecordOutsideWhatTheGameCanHoldIsRefusedAndChangesNothing) {
  const std::string good = cm->Save();
  // A valid first entry for the queen room list, so the refusal has to come from checking the
  // entry after it.
  const eng::json::Json inside{{"x", 1}, {"y", 1}};
  struct Case {
    const char* what;
    std::string text;
  };
  // The bad indices sit just past an edge: x = 7 with 7 columns, y = 6 with 6 rows. The huge grid
  // would have 10,000,000,000 cells, a product that does not fit in a 32-bit int.
  const Case cases[] = {
      {"empty grid", With(good, "widthAndHeight", {{"x", 0}, {"y", 6}})},
      {"negative size", With(good, "widthAndHeight", {{"x", 7}, {"y", -6}})},
      {"huge grid", With(good, "widthAndHeight", {{"x", 100000}, {"y", 100000}})},
      {"entrance outside", With(good, "enterNom", {{"x", 7}, {"y", 4}})},
      {"entry outside", With(good, "matrixEntryNumber2", {{"x", 3}, {"y", 6}})},
      {"queen room outside", With(good, "QueenRoomList", eng::json::Json::array({inside, {{"x", -1}, {"y", 0}}}))},
      {"not a record", "[1, 2"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    recorder.errors.clear();
    // Loaded into the populated grid itself, not a fresh one, so a load that resized or wrote
    // members before finishing its checks would lose data here.
    EXPECT_FALSE(cm->LoadRecord(k.text));
    ASSERT_EQ(recorder.errors.size(), 1u);
    EXPECT_EQ(recorder.errors[0].code, ErrorEnum::SaveIsDamaged);
    EXPECT_EQ(cm->Save(), good);
    // The record does not list the cells, so equal text alone would not show that they survived.
    // The far corner stands for them.
    EXPECT_NE(cm->grid.CellAt({6, 5}), nullptr);
  }
}

TEST_F(Saving, TheGridLoadBlocksTheOrderQueueAndTheWorkshopWhoseWeightIsZero) {
  cm->coffAntsProduction = 0;
  cm->coffUpdate = 3;
  ASSERT_TRUE(cm->LoadRecord(cm->Save()));
  EXPECT_TRUE(shop->blocked);
  EXPECT_FALSE(level->improvementBlocked);
  cm->coffAntsProduction = 2;
  cm->coffUpdate = 0;
  // The first load left this set. Clearing it by hand means the check below shows that a non-zero
  // weight does not block, not that a load lifts an existing block.
  shop->blocked = false;
  ASSERT_TRUE(cm->LoadRecord(cm->Save()));
  EXPECT_FALSE(shop->blocked);
  EXPECT_TRUE(level->improvementBlocked);
}

// --- the hub ---------------------------------------------------------------------

TEST_F(Saving, TheHubSavesLoadsAndSavesTheSameText) {
  const std::string fresh = hub->Save();
  EXPECT_EQ(KeysOf(fresh), (std::vector<std::string>{"defenderCount", "bodyguardCount", "defenderPatrolingCounter"}));
  auto* other = eng::GameObject::Create("hub 2")->AddComponent<game::ManagerReqest>();
  other->Load(fresh);
  EXPECT_EQ(other->Save(), fresh);

  hub->UpdateAntCount(4, AntSubType::Defender);
  hub->UpdateAntCount(3, AntSubType::Bodyguard);
  const std::string first = hub->Save();
  // The same object is loaded a second time, so the new counts must replace those from the first
  // load.
  other->Load(first);
  EXPECT_EQ(other->Save(), first);
  EXPECT_EQ(other->defenderCount, 4);
  EXPECT_EQ(other->bodyguardCount, 3);
  // ln 5 is about 1.609, times 1.7 gives 2.74, cut to 2, plus 2 makes 4. That it equals the
  // defender count is a coincidence of these numbers.
  EXPECT_EQ(other->defenderPatrolingCounter, 4);  // 2 + trunc(1.7 ln 5)
}

// Headless runs (tools, the command line) register no handler: the refusal
// must still reach the log, once.
TEST_F(HubTest, ADamagedHubRecordWithNoHandlerIsLoggedOnceAndChangesNothing) {
  ASSERT_EQ(game::DataBank::CurrentSceneErrorHandler(), nullptr);
  // Gives the hub a count other than the fresh one, so a refusal that reset the hub would change
  // the saved text.
  hub->UpdateAntCount(2, AntSubType::Defender);
  const std::string before = hub->Save();
  // The first text ends before its value and cannot be parsed. The second is valid JSON with a
  // string where a number belongs.
  const std::string damaged[] = {"{\"defenderCount\": ", "{\"bodyguardCount\": \"two\"}"};
  for (const std::string& text : damaged) {
    SCOPED_TRACE(text);
    // This is the log captured by the base fixture, not the recorder's list used in the tests
    // above.
    errors.clear();
    hub->Load(text);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("ManagerReqestDB"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("SaveIsDamaged"), std::string::npos) << errors[0];
    EXPECT_EQ(hub->Save(), before);
  }
}

TEST_F(Saving, ALoadedCellThatMovesTakesItsPointerSensorAlong) {
  // The sensor's collider is static: it keeps its shape until told to move.
  Cell& c = At(1, 1);
  ASSERT_NE(c.sensor.get(), nullptr);
  const eng::Vector3 was = c.transform()->position();
  const eng::Vector3 now{was.x + 40, was.y + 3, was.z};
  // Establishes the starting point: the query must find this sensor at the old place, or its
  // absence there later would prove nothing.
  engine.Step(1.0f / 60);
  eng::Collider2D* before = eng::Physics2D::OverlapPoint({was.x, was.y});
  ASSERT_NE(before, nullptr);
  ASSERT_EQ(before->gameObject(), c.sensor->gameObject());
  eng::json::Json pos;
  ASSERT_TRUE(eng::json::Parse(R"({"x":)" + eng::FloatToText(now.x) + R"(,"y":)" + eng::FloatToText(now.y) +
                                   R"(,"z":)" + eng::FloatToText(now.z) + "}",
                               pos));
  // The cell reloads into the slot it already holds, and that is accepted. Only a different cell
  // claiming a taken index is refused as given twice.
  c.Load(With(c.Save(), "pos", pos));
  ASSERT_TRUE(recorder.errors.empty());
  engine.Step(1.0f / 60);
  eng::Collider2D* hit = eng::Physics2D::OverlapPoint({now.x, now.y});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->gameObject(), c.sensor->gameObject());
  eng::Collider2D* old = eng::Physics2D::OverlapPoint({was.x, was.y});
  // Another object's collider may lie at the old point, so the check only rules out this sensor.
  EXPECT_TRUE(old == nullptr || old->gameObject() != c.sensor->gameObject());
}

}  // namespace
}  // namespace hubtest
