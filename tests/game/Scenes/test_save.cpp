// The level's start-up, world save and world load through the Game scene:
// slot paths and version files, keys and their numbering, a save that
// fails, a load that fails or reads what the save wrote.
#include "tests/game/Scenes/SaveFixture.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "engine/json/Json.h"
#include "engine/render/Camera.h"
#include "engine/services/AtomicFile.h"
#include "game/Common/EnemyKindNames.h"
#include "game/DataBank/DataClases/SaveImages.h"
#include "game/DataBank/DataClases/WorldInfo.h"
#include "game/Scenes/SaveSteps.h"
#include "tests/game/Support/ScopedDataFolder.h"

namespace savetest {
namespace {

using game::AntSubType;
using game::CellIndex;
using game::World;
namespace fs = std::filesystem;

// Gives -1 when the file does not parse or has no version entry, a value that no expected version
// in these tests equals.
int VersionIn(const fs::path& file) {
  eng::json::Json j;
  if (!eng::json::Parse(game::DataBank::testing::ReadBytes(file), j)) return -1;
  return j.value("version", -1);
}

// Keeps the order of the entries in the store; the tests on numbering and on the order of the save
// steps rely on it.
std::vector<std::string> KeysOf(const game::DB::DataSet& d) {
  std::vector<std::string> keys;
  for (const auto& [k, v] : d.Entries()) keys.push_back(k);
  return keys;
}

// An unreadable record is reported as a failure of the test, yet the function still returns its
// list, since ASSERT cannot be used where a value is returned.
std::vector<eng::Vector3> PositionsIn(const game::DB::DataSet& d, const std::string& key) {
  game::DB::ListVector3 r;
  EXPECT_TRUE(eng::json::Read(d.GetValue(key), r));
  return r.list;
}

// --- start-up and slot path ---------------------------------------------------------------

TEST_F(SaveTest, ANewSlotIsCreatedUnderItsWorldAndDifficultyWithItsSaveAndVersion) {
  game::LevelChoice choice = Choice(World::Tropics, 2, game::DifficultyLevel::Hard);
  ASSERT_TRUE(Start(choice));
  ASSERT_TRUE(started);
  // World Tropics, index 2 and difficulty Hard give the folder [Tropics]/[Hard2]: the index is
  // written straight after the difficulty's name.
  const fs::path slot = Data() / "[Tropics]" / "[Hard2]";
  EXPECT_EQ(save->path, slot.string() + "/");
  EXPECT_TRUE(fs::is_regular_file(slot / "Data.json"));
  EXPECT_EQ(VersionIn(slot / "Version.json"), 12);
  EXPECT_TRUE(save->dataSet.CheckContainsData("PerkInt"));
  EXPECT_TRUE(save->dataSet.CheckContainsData("Stat"));
  // The same keys are looked for in the store in memory and in the file read back, so a save that
  // fills the store without reaching the disk is noticed.
  const game::DB::DataSet written = ReadSlot();
  EXPECT_TRUE(written.CheckContains("PerkInt"));
  EXPECT_TRUE(written.CheckContains("Cell(0, 0)"));
  EXPECT_EQ(save->ErrorsHandled(), 0);
  EXPECT_EQ(calls.analytics, (std::vector<std::string>{"Init", "AddLevelEventStart"}));
}

TEST_F(SaveTest, TheForestPlaysTheTutorialUntilTheRoadMapSaysItIsDone) {
  game::LevelChoice choice = Choice(World::Forest);
  choice.tutorial = true;
  ASSERT_TRUE(Start(choice));
  EXPECT_TRUE(save->Tutorial());
  EXPECT_TRUE(hub->isTraining);
  // Copied by value, because the next Start builds another level and the grid it came from does
  // not outlive that.
  const CellIndex tutorialSize = cm->grid.widthAndHeight;
  {
    // A separate data folder, so that nothing the tutorial level wrote can influence the second
    // start.
    gametest::ScopedDataFolder other;
    ASSERT_TRUE(Start(Choice(World::Forest)));
    EXPECT_FALSE(save->Tutorial());
    EXPECT_FALSE(hub->isTraining);
    EXPECT_NE(cm->grid.widthAndHeight, tutorialSize) << "map data 1, not the tutorial's 0";
  }
}

// One row of the table: the version file put into the slot and whether migration steps succeed,
// followed by what the load must do with them.
struct VersionCase {
  const char* name;
  const char* versionFile;  // nullptr: none
  bool migrationAnswers;
  // The versions a migration step is asked for, in order. From 10 the load asks for 10, then 11,
  // and arrives at 12; when the step from 10 gives no answer it stops there, so the list is just
  // 10 and the version stays 10.
  std::vector<int> asked;
  int currentVersion;
  bool migrated;
};

TEST_F(SaveTest, TheSlotsVersionFileDecidesWhatTheLoadMigrates) {
  const VersionCase cases[] = {
      {"no version file", nullptr, true, {}, 12, false},
      {"an unreadable one", "{\"version\": ", true, {}, 12, false},
      {"version 10", "{\"version\": 10}", true, {10, 11}, 12, true},
      {"no step from 10", "{\"version\": 10}", false, {10}, 10, false},
  };
  for (const VersionCase& k : cases) {
    SCOPED_TRACE(k.name);
    gametest::ScopedDataFolder data;
    calls = {};
    migrationAnswers = k.migrationAnswers;
    // The first start creates a sound slot in the newest format. Its version file is then swapped
    // for the one of the case, and the second start is the load under test.
    ASSERT_TRUE(Start(Choice(World::Swamp)));
    std::error_code ec;
    // The error code overload does not throw, so the case goes on whatever the removal returns.
    fs::remove(SlotFile("Version.json"), ec);
    if (k.versionFile) game::DataBank::testing::WriteBytes(SlotFile("Version.json"), k.versionFile);
    // Forgets whatever the first start asked for, so the list compared below belongs to the load
    // alone.
    calls.migrations.clear();
    ASSERT_TRUE(Start(Choice(World::Swamp)));
    EXPECT_EQ(save->ErrorsHandled(), 0);
    EXPECT_EQ(calls.migrations, k.asked);
    EXPECT_EQ(save->migrate, k.migrated);
    EXPECT_EQ(save->currentVersion, k.currentVersion);
    // A migrated store is saved at once in the newest format, and only then
    // does the version file say so.
    EXPECT_EQ(VersionIn(SlotFile("Version.json")), k.migrated ? 12 : k.currentVersion);
  }
}

TEST_F(SaveTest, AWorldInfoOutsideTheCampaignWorldsIsALoadFailure) {
  ASSERT_TRUE(Start(Choice(World::Forest)));
  auto info = game::Menu::WorldInfo::Load();
  ASSERT_TRUE(info);
  // Volcano is a value of the World enum but has no campaign map, so the stored choice reads
  // without trouble and fails when the level is to be set up.
  info->worldName = World::Volcano;
  info->Save();
  eng::LogCapture log;
  // Without a choice the level starts from the WorldInfo written just above.
  Start(nullptr);
  EXPECT_EQ(Count(log, "Seve Load AnyLoad"), 1);
  EXPECT_EQ(Count(log, "has no campaign map"), 1);
  EXPECT_EQ(calls.scenes, (std::vector<std::string>{"MainMenu"}));
  // The failure has to come before a slot folder is made for the world.
  EXPECT_FALSE(fs::exists(Data() / "[Volcano]"));
}

// --- world save: keys and numbering -------------------------------------------------------------

TEST_F(SaveTest, AntsAreNumberedPerSaveKeyInListOrderWithTheirPositionLists) {
  ASSERT_TRUE(Start(Choice(World::Forest)));
  const std::vector<CellIndex> at = OpenCells(4);
  ASSERT_EQ(at.size(), 4u);
  game::BuilderBase* b0 = AddBuilder(at[0]);
  auto* tester = eng::GameObject::Create("tester")->AddComponent<KeyedAnt>();
  game::BuilderBase* b1 = AddBuilder(at[1]);
  auto* digit = eng::GameObject::Create("digit")->AddComponent<KeyedAnt>();
  // A key that ends in a digit, to set it apart from the plain Tester key with a number behind it.
  digit->key = "Tester2";
  game::BuilderBase* b2 = AddBuilder(at[2]);
  tester->transform()->setPosition({1, 2, 3});
  // Replaces the start colony's ants, so the expected keys depend on these five alone. The two
  // lists are numbered as one sequence, with newAnts after oldAnts.
  hub->oldAnts = {b0, tester, b1, digit};
  hub->newAnts = {b2};
  save->SaveGame();
  ASSERT_EQ(save->ErrorsHandled(), 0);

  std::vector<std::string> antKeys;
  for (const std::string& k : KeysOf(save->dataSet.dataSet))
    if (k.rfind("Builder", 0) == 0 || k.rfind("Tester", 0) == 0) antKeys.push_back(k);
  // Each save key has a counter of its own: the three builders get 0, 1 and 2 although other ants
  // stand between them, and Tester and Tester2 both start at 0. The position lists follow after
  // the last record, in the order in which the keys first appeared.
  EXPECT_EQ(antKeys, (std::vector<std::string>{"Builder0", "BuilderFS0", "Tester0", "Builder1", "BuilderFS1",
                                               "Tester2#0", "Builder2", "BuilderFS2", "BuilderPos", "TesterPos",
                                               "Tester2Pos"}));
  const game::DB::DataSet& d = save->dataSet.dataSet;
  // Entry i of the list belongs to record i, so the positions must come in the order of the
  // numbers: b0, b1, b2.
  EXPECT_EQ(PositionsIn(d, "BuilderPos"),
            (std::vector<eng::Vector3>{b0->transform()->position(), b1->transform()->position(),
                                       b2->transform()->position()}));
  EXPECT_EQ(PositionsIn(d, "TesterPos"), (std::vector<eng::Vector3>{{1, 2, 3}}));
  EXPECT_EQ(d.GetValue("Builder1"), b1->Save());
}

TEST_F(SaveTest, AKindWhoseNameEndsInADigitNumbersItsRecordsWithAHash) {
  struct Case {
    const char* name;
    int number;
    const char* key;
  };
  // Without the hash, Ladybug with number 20 and Ladybug2 with number 0 would both become
  // Ladybug20, and one record would be taken for the other.
  const Case cases[] = {{"Ladybug", 20, "Ladybug20"}, {"Ladybug2", 0, "Ladybug2#0"}, {"Builder", 3, "Builder3"}};
  for (const Case& k : cases) EXPECT_EQ(game::NumberedKey(k.name, k.number), k.key);
  game::SaveRecordStore store;
  store.SaveData("Ladybug20", "{}");
  EXPECT_EQ(game::NumberedKeyToRead(store, "Ladybug2", 0), "Ladybug20") << "an older save's plain form";
  store.SaveData("Ladybug2#0", "{}");
  // With both forms in the store the hashed one wins; the plain form is read just when the hashed
  // key is missing.
  EXPECT_EQ(game::NumberedKeyToRead(store, "Ladybug2", 0), "Ladybug2#0");
}

TEST_F(SaveTest, EveryCellIsSavedXOuterYInnerWithAtMostOneRoomEach) {
  ASSERT_TRUE(Start(Choice(World::Mountains)));
  const std::vector<std::string> keys = KeysOf(save->dataSet.dataSet);
  std::vector<std::string> cells;
  for (const std::string& k : keys)
    if (k.rfind("Cell(", 0) == 0) cells.push_back(k);
  const CellIndex size = cm->grid.widthAndHeight;
  ASSERT_EQ(cells.size(), static_cast<std::size_t>(size.x * size.y));
  EXPECT_EQ(cells[0], "Cell(0, 0)");
  EXPECT_EQ(cells[1], "Cell(0, 1)");
  // As y runs fastest, the first column fills the entries 0 to size.y - 1. On a grid 40 cells
  // high, entry 40 would be Cell(1, 0).
  EXPECT_EQ(cells[static_cast<std::size_t>(size.y)], "Cell(1, 0)");
  // A cell holding two rooms is saved under the first in the table's order.
  const std::vector<CellIndex> open = OpenCells(2);
  ASSERT_EQ(open.size(), 2u);
  game::Cell& store = *cm->grid.CellAt(open[0]);
  game::Cell& barracks = *cm->grid.CellAt(open[1]);
  // The building type is set first, since ApplayCondition makes the room from it; the assertion
  // below confirms that both rooms exist.
  store.building = store.prescribed = game::BuildingType::stockFood;
  store.ApplayCondition(nullptr);
  barracks.building = barracks.prescribed = game::BuildingType::barracks;
  barracks.ApplayCondition(nullptr);
  ASSERT_TRUE(store.stock && barracks.barracks);
  // Puts a second room on the stock cell by hand. Stock stands before Barracks in the table, so
  // the stock is what must be saved for it.
  store.barracks = barracks.barracks;
  save->SaveGame();
  ASSERT_EQ(save->ErrorsHandled(), 0);
  EXPECT_TRUE(save->dataSet.CheckContainsData(game::SaveKey("Stock", open[0])));
  EXPECT_FALSE(save->dataSet.CheckContainsData(game::SaveKey("Barracks", open[0])));
  EXPECT_TRUE(save->dataSet.CheckContainsData(game::SaveKey("Barracks", open[1])));
  int rooms = 0;
  for (int x = 0; x < size.x; ++x)
    for (int y = 0; y < size.y; ++y) {
      int here = 0;
      // Each key found adds one, so here is the number of room records for this cell.
      for (const char* room : {"Workshop", "Stock", "StockScales", "Barracks", "TankBarrack", "QueenRoom"})
        here += save->dataSet.CheckContainsData(game::SaveKey(room, CellIndex{x, y}));
      EXPECT_LE(here, 1);
      rooms += here;
    }
  // The start colony's queen rooms are saved beside the two.
  int queenRooms = 0;
  for (game::Cell* c : cm->grid.Cells())
    if (c && c->queenRoom) ++queenRooms;
  EXPECT_EQ(rooms, 2 + queenRooms);
  // The keys that exist keep the table's order.
  const std::vector<std::string> keysNow = KeysOf(save->dataSet.dataSet);
  // A missing key gives the size of the list, which is larger than any real place. In the chains
  // below it would then fail as the left side of the next comparison.
  auto pos = [&](const std::string& k) { return std::find(keysNow.begin(), keysNow.end(), k) - keysNow.begin(); };
  EXPECT_LT(pos("PerkInt"), pos("Stat"));
  EXPECT_LT(pos("Stat"), pos("Camera"));
  EXPECT_LT(pos("Camera"), pos("ShopManager"));
  EXPECT_LT(pos("ShopManager"), pos("ListOfBuilding"));
  EXPECT_LT(pos("ListOfBuilding"), pos("ListTargetForAnt"));
  EXPECT_LT(pos("ListTargetForAnt"), pos("Hints"));
  EXPECT_LT(pos("Hints"), pos("CellManager"));
  EXPECT_LT(pos("CellManager"), pos("Cell(0, 0)"));
  EXPECT_LT(pos("ManagerReqestDB"), pos("ManagerIndex"));
  EXPECT_LT(pos("ManagerIndex"), pos("EnemyIndex"));
  EXPECT_LT(pos("EnemyIndex"), pos("FoodPosPull"));
  EXPECT_LT(pos("FoodPosPull"), pos("RaidManager"));
  EXPECT_LT(pos("RaidManager"), pos("GameData"));
  EXPECT_LT(pos("GameData"), pos("PrioretyScoutManager"));
  EXPECT_LT(pos("PrioretyScoutManager"), pos("AntCountersPanel"));
  // Only the map's nests, raid groups and creatures come after it.
  const auto enemyKey = [](const std::string& k) {
    // Nests and creatures are matched by the start of the key, because a number follows the name.
    // Both loops start at 1 and leave out the value 0.
    for (int b = 1; b <= game::kBaseTypesLast; ++b)
      if (k.rfind(game::BaseTypesName(static_cast<game::BaseTypes>(b)), 0) == 0) return true;
    for (int e = 1; e <= game::kEnemyTypeLast; ++e)
      if (k.rfind(game::EnemyTypeName(static_cast<game::EnemyType>(e)), 0) == 0) return true;
    return k.rfind("RaidGroup", 0) == 0;
  };
  // The last key has to be present, or the loop below would start beyond the end of the list.
  ASSERT_LT(pos("AntCountersPanel"), static_cast<long>(keysNow.size()));
  for (auto k = keysNow.begin() + pos("AntCountersPanel") + 1; k != keysNow.end(); ++k)
    EXPECT_TRUE(enemyKey(*k)) << *k;
}

// --- a save that fails -------------------------------------------------------------------------

// A component that adds a key the store already holds.
void AddTwice(game::Save& s) {
  // The new step goes directly behind the camera's own, so the key is in the store by the time it
  // is added again. The search has to find that step, as the insertion uses the place after it.
  auto at = std::find_if(s.saveSteps.begin(), s.saveSteps.end(), [](const game::SaveStep& st) { return st.keys == "Camera"; });
  s.saveSteps.insert(at + 1, {"a test component", [](game::Save& save) { save.dataSet.SaveData("Camera", "{}"); }});
}

TEST_F(SaveTest, AKeyAddedTwiceAbortsTheSaveAsDamagedAndKeepsTheOldFile) {
  ASSERT_TRUE(Start(Choice(World::Forest)));
  const std::string before = SlotBytes();
  ASSERT_FALSE(before.empty());
  AddTwice(*save);
  eng::LogCapture log;
  save->SaveGame();
  EXPECT_EQ(SlotBytes(), before);
  EXPECT_EQ(engine->time().timeScale, 0);
  EXPECT_EQ(Count(log, "Seve Error SaveIsDamaged"), 1);
  const auto progress = game::Menu::Progress::Load();
  ASSERT_TRUE(progress);
  // The casts tie the test to the enums' numbers, so reordering the enumerators fails here.
  EXPECT_EQ(static_cast<int>(progress->fileStatus), 3);
  EXPECT_EQ(static_cast<int>(progress->errorSaveLoad), 9);
  EXPECT_TRUE(game::Menu::RoadMap::Load()->training);
  const auto images = game::Menu::SaveImages::Load();
  // The menu's picture of the slot must exist and carry the same error code as the progress file.
  ASSERT_TRUE(images && images->Contains(game::DifficultyLevel::Normal, World::Forest, 0));
  EXPECT_EQ(static_cast<int>(images->worldImages[0].errorCode), 9);
  EXPECT_EQ(calls.scenes, (std::vector<std::string>{"MainMenu"}));
  EXPECT_EQ(calls.analytics.back(), "ErrorSaveLoad Save SaveIsDamaged");
  // The level is leaving: nothing it holds replaces the slot's file, not
  // even on quit.
  const int metaSaves = calls.metaSaves;
  engine->Quit();
  EXPECT_EQ(SlotBytes(), before);
  // Quitting still saves the state outside the level, exactly once, while the slot's file keeps
  // its old bytes.
  EXPECT_EQ(calls.metaSaves, metaSaves + 1);
  EXPECT_EQ(calls.scenes.size(), 1u);
}

TEST_F(SaveTest, WhenTheHandlersOwnWritesFailItStillRunsOnceAndChangesTheSceneOnce) {
  ASSERT_TRUE(Start(Choice(World::Forest)));
  const std::string before = SlotBytes();
  AddTwice(*save);
  const fs::path menu = Data() / "[menu]";
  // Read-only, and (for a user the permissions do not stop) every menu
  // file's temporary file taken by a folder.
  for (const char* f : {"WorldsImage.json", "RoadMap.json", "Progress.json", "PerkProgress.json", "WorldInfo.json"})
    fs::create_directories(eng::TemporaryPathFor(menu / f));
  // Has to come after the folders above are made, as nothing can be created in the folder from
  // here on.
  fs::permissions(menu, fs::perms::owner_read | fs::perms::owner_exec);
  eng::LogCapture log;
  save->SaveGame();
  // The rights are given back before any check, so a failing expectation cannot leave a folder
  // that is hard to remove.
  fs::permissions(menu, fs::perms::owner_all);
  // The save's own first write into the menu folder (the slot picture)
  // fails first; the handler's writes fail inside it and are only logged.
  EXPECT_EQ(save->ErrorsHandled(), 1);
  EXPECT_EQ(calls.scenes, (std::vector<std::string>{"MainMenu"}));
  EXPECT_EQ(Count(log, "Seve Error "), 1);
  // At least one line for each file, as the number of attempts to write it is not fixed here.
  EXPECT_GE(Count(log, "FileSystem: writing " + (menu / "RoadMap.json").string()), 1);
  EXPECT_GE(Count(log, "FileSystem: writing " + (menu / "Progress.json").string()), 1);
  EXPECT_EQ(SlotBytes(), before);
}

// --- the load ---------------------------------------------------------------------------------

TEST_F(SaveTest, SaveLoadAndSaveAgainGiveTheSameFile) {
  ASSERT_TRUE(Start(Choice(World::Semidesert)));
  // 60 * 16 frames of 1/60 s are 16 seconds of game time. The assertion below makes sure that
  // there are ants to save, or the comparison would say little.
  engine->RunFrames(60 * 16, 1 / 60.f);  // the start colony's builders and foragers hatch
  ASSERT_FALSE(hub->oldAnts.empty());
  const std::size_t ants = hub->oldAnts.size();
  save->SaveGame();
  auto firstEntries = ReadSlot().Entries();
  // The capture starts after the first level has been saved, so the error count covers the load
  // and what follows it.
  eng::LogCapture log;
  ASSERT_TRUE(Start(Choice(World::Semidesert), 99));
  ASSERT_EQ(save->ErrorsHandled(), 0);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0) << "every record reads as it was written";
  EXPECT_EQ(hub->oldAnts.size(), ants);
  save->SaveGame();
  const std::string second = SlotBytes();
  auto secondEntries = ReadSlot().Entries();
  // The load creates the ants caste by caste, so a caste's records may come
  // at another place of the file; each record is the same.
  std::sort(firstEntries.begin(), firstEntries.end());
  // Both lists are sorted by key and then by value, so equal records end up at the same index
  // whatever their place in the files.
  std::sort(secondEntries.begin(), secondEntries.end());
  // Equal sizes are required before the loop, which uses one index for both lists.
  ASSERT_EQ(secondEntries.size(), firstEntries.size());
  for (std::size_t i = 0; i < firstEntries.size(); ++i) {
    EXPECT_EQ(secondEntries[i].first, firstEntries[i].first);
    EXPECT_EQ(secondEntries[i].second, firstEntries[i].second) << firstEntries[i].first;
  }
  // From then on the file is a fixed point.
  ASSERT_TRUE(Start(Choice(World::Semidesert), 98));
  save->SaveGame();
  // Whole files are compared here, without sorting: the second file already has the order in which
  // the load creates the ants. EXPECT_TRUE keeps a difference from printing both files in full.
  EXPECT_TRUE(SlotBytes() == second) << "the third file differs from the second";
}

TEST_F(SaveTest, TheCameraDecidesWhetherTheLoadedLevelSoundsUnderground) {
  struct Case {
    float x;
    bool underground;
  };
  // The 0 of the first case serves just as a label for the trace, as the underground position is
  // taken from the framed camera. The second case places the camera at (10, -20).
  for (const Case k : {Case{0, true}, Case{10, false}}) {
    SCOPED_TRACE(k.x);
    gametest::ScopedDataFolder data;
    ASSERT_TRUE(Start(Choice(World::Forest)));
    // Underground the camera stands where the new level framed it, inside
    // the grid's bounds, so the rig leaves it there.
    const eng::Vector3 framed = eng::Camera::main()->transform()->position();
    const float x = k.underground ? framed.x : k.x, y = k.underground ? framed.y : -20;
    game::DB::DataSet d = ReadSlot();
    d.Overwrite("Camera", "{\"posBD\": {\"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) +
                              ", \"z\": -100}, "
                          "\"rotZ\": 0, \"CameraSize\": 5.5}");
    WriteSlot(d);
    ASSERT_TRUE(Start(Choice(World::Forest)));
    engine->Step(1 / 60.f);  // the hub's own start keeps the load's choice
    const game::SFXManager* sounds = game::SFXManager::Instance().get();
    ASSERT_NE(sounds, nullptr);
    EXPECT_EQ(sounds->inDungeon, k.underground);
    const eng::GameObject* camera = eng::Camera::main() ? eng::Camera::main()->gameObject() : nullptr;
    ASSERT_NE(camera, nullptr);
    // The record was written with std::to_string, which keeps six decimals, hence a tolerance in
    // place of an exact comparison.
    EXPECT_NEAR(camera->transform()->position().x, x, 1e-4);
    EXPECT_FLOAT_EQ(eng::Camera::main()->orthographicSize, 5.5f);
  }
}

TEST_F(SaveTest, APositionListLongerThanItsRecordsFailsTheLoadAndAMissingOneLoadsNoAnts) {
  ASSERT_TRUE(Start(Choice(World::Forest)));
  const std::vector<CellIndex> at = OpenCells(2);
  // Exactly two builders, saved as Builder0 and Builder1 with two entries in BuilderPos.
  hub->oldAnts = {AddBuilder(at[0]), AddBuilder(at[1])};
  save->SaveGame();
  game::DB::DataSet saved = ReadSlot();
  ASSERT_EQ(PositionsIn(saved, "BuilderPos").size(), 2u);

  game::DB::DataSet torn = saved;
  // BuilderPos still lists two positions but just Builder0 is left, so the load looks for a second
  // record that is not there.
  torn.Remove("Builder1");
  WriteSlot(torn);
  // Set to zero so that the count below belongs to the failing load alone.
  calls.metaLoads = 0;
  eng::LogCapture log;
  Start(Choice(World::Forest));
  EXPECT_EQ(save->ErrorsHandled(), 1);
  EXPECT_EQ(Count(log, "Seve Load AnyLoad"), 1);
  EXPECT_EQ(calls.scenes, (std::vector<std::string>{"MainMenu"}));
  EXPECT_TRUE(game::Menu::RoadMap::Load()->training);
  EXPECT_EQ(static_cast<int>(game::Menu::Progress::Load()->errorSaveLoad), 7);
  EXPECT_EQ(calls.metaLoads, 1) << "the state outside the save is restored whatever the load did";

  // The torn load has already asked for the main menu; clearing the list lets the next load be
  // judged by itself.
  calls.scenes.clear();
  game::DB::DataSet none = saved;
  // List and records go together, which reads as a level without builders and not as a damaged
  // one.
  for (const char* k : {"BuilderPos", "Builder0", "Builder1", "BuilderFS0", "BuilderFS1"}) none.Remove(k);
  WriteSlot(none);
  Start(Choice(World::Forest));
  EXPECT_EQ(save->ErrorsHandled(), 0);
  EXPECT_TRUE(calls.scenes.empty());
  EXPECT_TRUE(eng::FindObjectsOfType<game::BuilderBase>(true).empty());
}

TEST_F(SaveTest, AMissingDataFileIsReportedOnce) {
  ASSERT_TRUE(Start(Choice(World::Forest)));
  // Just the data file goes; the slot folder and its version file stay, so the slot still looks
  // used.
  fs::remove(SlotFile("Data.json"));
  eng::LogCapture log;
  Start(Choice(World::Forest));
  EXPECT_EQ(save->ErrorsHandled(), 1);
  EXPECT_EQ(Count(log, "Seve Load AnyLoad"), 1);
  EXPECT_EQ(Count(log, "Data.json failed"), 1);
  EXPECT_EQ(calls.scenes, (std::vector<std::string>{"MainMenu"}));
  EXPECT_FALSE(fs::exists(SlotFile("Data.json"))) << "nothing is written over the slot";
}

TEST_F(SaveTest, AnEggQueueCasteWithoutATemplateIsDroppedWithALine) {
  ASSERT_TRUE(Start(Choice(World::Forest)));
  game::DB::DataSet d = ReadSlot();
  eng::json::Json j;
  // The record is parsed and written back with one field changed, so everything else in it still
  // loads as before.
  ASSERT_TRUE(eng::json::Parse(d.GetValue("ListTargetForAnt"), j));
  j["eggsAnt"] = {9, 0, 10, 9};  // builder, no caste, a queen, builder
  d.Overwrite("ListTargetForAnt", eng::json::Dump(j, true));
  WriteSlot(d);
  eng::LogCapture log;
  Start(Choice(World::Forest));
  EXPECT_EQ(save->ErrorsHandled(), 0);
  // Of the four entries 9, 0, 10, 9 the two builders stay and the other two are dropped, each with
  // a line of its own in the log.
  ASSERT_EQ(hub->eggsAnt.size(), 2u);
  EXPECT_EQ(save->KindOf(hub->eggsAnt[0].get()), AntSubType::Builder);
  EXPECT_EQ(Count(log, "has no ant template; dropped"), 2);
}

TEST_F(SaveTest, TheCardCheckRaisesAnUnownedCardPerPassButNeverPastLegendary) {
  withInventory = true;
  ASSERT_TRUE(Start(Choice(World::Forest)));
  // The number behind each card is how many are owned. The Epic Loader is listed with 0, so being
  // in the list is not enough to count as owned.
  inventory->cards = {{{AntSubType::Seeker, game::CardRarity::Common}, 1},
                      {{AntSubType::Loader, game::CardRarity::Epic}, 0}};
  game::AntDeck deck;
  // Four different outcomes: a Legendary card that cannot rise, an owned card, an unowned card
  // that can rise twice, and a Default entry that is left alone although it is not owned.
  deck.cards = {{AntSubType::Builder, game::CardRarity::Legendary},
                {AntSubType::Seeker, game::CardRarity::Common},
                {AntSubType::Loader, game::CardRarity::Rare},
                {AntSubType::Default, game::CardRarity::Common}};
  int passes = 0;
  save->CardCheck(deck, passes);
  EXPECT_EQ(deck.cards[0].rarity, game::CardRarity::Legendary);
  EXPECT_EQ(deck.cards[1].rarity, game::CardRarity::Common) << "owned";
  EXPECT_EQ(deck.cards[2].rarity, game::CardRarity::Legendary) << "raised from Rare to the top and no further";
  EXPECT_EQ(deck.cards[3].rarity, game::CardRarity::Common);
  // One entry for each raise: the Loader goes from Rare to Epic, which is owned 0 times, and from
  // there to Legendary, where it stops.
  ASSERT_EQ(save->updateCardsList.size(), 2u);
  EXPECT_EQ(save->updateCardsList[0], (game::AntCard{AntSubType::Loader, game::CardRarity::Epic}));
  EXPECT_EQ(save->updateCardsList[1], (game::AntCard{AntSubType::Loader, game::CardRarity::Legendary}));
  // The check repeats until nothing changes or the rarity is at its top; this bounds how many
  // rounds it may take.
  EXPECT_LE(passes, 11);
}

}  // namespace
}  // namespace savetest

namespace savetest {
namespace {

// --- a save killed halfway --------------------------------------------------------------------

TEST_F(SaveTest, ASaveKilledAtAnyPointOfItsWriteLeavesTheOldOrTheNewLevel) {
  ASSERT_TRUE(Start(Choice(World::Forest)));
  // The two levels differ in deltaRandom alone. What is returned is read back from the slot, so
  // later comparisons are between file contents.
  auto saveWith = [this](float deltaRandom) {
    hub->deltaRandom = deltaRandom;
    save->SaveGame();
    return ReadSlot().Entries();
  };
  const auto levelB = saveWith(2);
  const auto levelA = saveWith(1);
  ASSERT_NE(levelA, levelB);
  // How long one save takes here, to spread the kills over it.
  const auto t0 = std::chrono::steady_clock::now();
  saveWith(1);
  const auto oneSave = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);
  // Three times the length of one save, but at least 1000 microseconds. A save of 200 gives 600
  // and is lifted to 1000; one of 2000 gives 6000.
  const long spread = std::max<long>(oneSave.count() * 3, 1000);

  int sawA = 0, sawB = 0;
  std::uint64_t seed = 12345;
  for (int kill = 0; kill < 30; ++kill) {
    // The child works on its own copy of the level, so its changes do not reach the parent's hub.
    // What the two share is the slot on disk.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child saves the two levels in turn until it is killed.
      for (int k = 0;; ++k) {
        // Even rounds save level B with 2, odd rounds level A with 1, so each save replaces a file
        // with different contents.
        hub->deltaRandom = k % 2 == 0 ? 2.0f : 1.0f;
        save->SaveGame();
      }
    }
    // A linear congruential step whose unsigned overflow wraps by design. The delay uses the bits
    // from 33 upwards, as the low bits of such a generator repeat after short periods; the fixed
    // start value gives the same series of draws on each run.
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    ::usleep(static_cast<useconds_t>((seed >> 33) % static_cast<std::uint64_t>(spread)));
    ::kill(child, SIGKILL);
    // Waiting for the child's end matters before the slot is read, or it could still be writing.
    int status = 0;
    ::waitpid(child, &status, 0);
    // The child must have ended by a signal. Had it left its loop by itself, the round would show
    // nothing about a killed save.
    ASSERT_TRUE(WIFSIGNALED(status));
    game::DataBank::testing::ErrorRecorder recorder(game::DataBank::ErrorHandlerRank::LevelSave);
    const auto now = ReadSlot().Entries();
    ASSERT_TRUE(recorder.errors.empty()) << "kill " << kill << ": the slot does not read";
    // All entries are compared with one level or the other, so a mix of both or a missing record
    // matches neither.
    const bool isA = now == levelA, isB = now == levelB;
    ASSERT_TRUE(isA || isB) << "kill " << kill << ": a torn level";
    sawA += isA;
    sawB += isB;
  }
  EXPECT_GT(sawA + sawB, 0);
  // The slot still starts the level.
  eng::LogCapture log;
  ASSERT_TRUE(Start(Choice(World::Forest)));
  EXPECT_EQ(save->ErrorsHandled(), 0);
  // The loaded value must be that of level A or level B, whichever the last killed child left
  // behind.
  EXPECT_TRUE(hub->deltaRandom == 1 || hub->deltaRandom == 2);
}

}  // namespace
}  // namespace savetest

namespace savetest {
namespace {

// --- bookkeeping, slot buttons, endless switches ----------------------------------------------------

class SaveBookkeeping : public ::testing::Test {
 protected:
  // No level is built here, just a Save component with the slot's fields set by hand. The menu
  // files are created first, because the tests load and dereference them. Scene changes are
  // recorded and not carried out.
  void SetUp() override {
    eng::Log::SetEcho(false);
    game::Save::CreateMissingMenuFiles(false);
    save = eng::GameObject::Create("Save")->AddComponent<game::Save>();
    save->worldName = World::Tropics;
    save->difficultyLevel = game::DifficultyLevel::Hard;
    save->worldIndex = 1;
    save->loadScene = [this](const std::string& s) { scenes.push_back(s); };
  }
  void TearDown() override { eng::Log::SetEcho(true); }
  // Reads the file again at each call, so the tests see what was written to disk and not a copy in
  // memory.
  static game::Menu::Progress Progress() { return *game::Menu::Progress::Load(); }

  eng::Engine engine;
  game::Save* save = nullptr;
  std::vector<std::string> scenes;
};

TEST_F(SaveBookkeeping, TheTwoLadybugsAreUnlockedTogetherAndOnce) {
  using game::BaseTypes;
  using game::EnemyType;
  save->UnlockEnemy(EnemyType::Ladybug2);
  // Unlocking Ladybug2 alone adds both kinds, and Ladybug comes first although it was not the one
  // asked for.
  EXPECT_EQ(Progress().enemy, (std::vector<EnemyType>{EnemyType::Ladybug, EnemyType::Ladybug2}));
  save->UnlockEnemy(EnemyType::Ladybug);
  save->UnlockEnemy(EnemyType::Ladybug2);
  EXPECT_EQ(Progress().enemy.size(), 2u);
  save->UnlockBase(BaseTypes::Ladybug2Base);
  save->UnlockBase(BaseTypes::LadybugBase);
  // The bases follow the same rule: the first call adds the pair in its fixed order and the second
  // adds nothing.
  EXPECT_EQ(Progress().baseEnemy, (std::vector<BaseTypes>{BaseTypes::LadybugBase, BaseTypes::Ladybug2Base}));
}

TEST_F(SaveBookkeeping, WinsAndLossesCountOnTheWorldsEntryOfTheSlotsDifficulty) {
  save->OpenLockation();
  save->CalculateLoss();
  save->CalculateLoss();
  // From here the same Save counts for Normal. One win and two losses must stay with Hard, and the
  // Normal lists get just the one win.
  save->difficultyLevel = game::DifficultyLevel::Normal;
  save->OpenLockation();
  const auto p = Progress();
  EXPECT_EQ(p.doneMapHard[1], 1);
  EXPECT_EQ(p.lossMapHard[1], 2);
  EXPECT_EQ(p.doneMapNormal[1], 1);
  EXPECT_EQ(p.lossMapNormal[1], 0);
  EXPECT_EQ(p.doneMapHard[0], 0);
}

TEST_F(SaveBookkeeping, RestartAndDeleteRemoveTheSlotAndRestartGivesItAFreshPicture) {
  const fs::path slot = game::Save::SlotFolder(World::Tropics, game::DifficultyLevel::Hard, 1);
  // Loads the pictures anew and returns a copy, as the loaded object ends with the lambda. An
  // empty optional means that the slot has no picture.
  auto picture = [] {
    auto images = game::Menu::SaveImages::Load();
    game::Menu::WorldImage* w = images->Contains(game::DifficultyLevel::Hard, World::Tropics, 1)
                                    ? images->GetSave(game::DifficultyLevel::Hard, World::Tropics, 1)
                                    : nullptr;
    return w ? std::optional<game::Menu::WorldImage>(*w) : std::nullopt;
  };
  {
    fs::create_directories(slot);
    auto images = game::Menu::SaveImages::Load();
    game::Menu::WorldImage damaged;
    damaged.difficulty = game::DifficultyLevel::Hard;
    damaged.world = World::Tropics;
    damaged.index = 1;
    damaged.condition = game::DataBank::FileStatus::CriticalError;
    damaged.errorCode = game::DataBank::ErrorEnum::SaveIsDamaged;
    // Condition, error code and ant count all differ from a new picture's values, so each check
    // below notices a field that was not reset.
    damaged.antCount = 40;
    images->AddSave(damaged);
    images->Save();
  }
  save->RestartGame();
  EXPECT_FALSE(fs::exists(slot));
  const auto fresh = picture();
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->condition, game::DataBank::FileStatus::Normal);
  EXPECT_EQ(fresh->errorCode, game::DataBank::ErrorEnum::NoError);
  EXPECT_EQ(fresh->antCount, 0);
  // The fresh picture has to carry a real date, not an empty one.
  EXPECT_GE(fresh->year, 2024);
  EXPECT_EQ(scenes, (std::vector<std::string>{"Loading"}));

  // The restart removed the folder, so it is made again to give the deletion something to remove.
  fs::create_directories(slot);
  save->DeleteThisSave();
  EXPECT_FALSE(fs::exists(slot));
  EXPECT_FALSE(picture());
  EXPECT_EQ(scenes.size(), 1u) << "deleting leaves the scene alone";
}

TEST_F(SaveBookkeeping, AnEndlessSaveErrorMarksTheEndlessSlotAndLeavesTheRoadMap) {
  // The mode decides where the error is noted: in the two endless fields of the pictures file, and
  // not in the road map, whose training flag a campaign error sets.
  save->gameMode = game::EnumGameMode::EndlessMode;
  save->ErrorSave("a test failure", game::DataBank::FileStatus::CriticalError, game::DataBank::ErrorEnum::AnySave);
  const auto images = game::Menu::SaveImages::Load();
  EXPECT_EQ(images->endlessModeSaveStatus, game::DataBank::FileStatus::CriticalError);
  EXPECT_EQ(images->endlessModeErrorType, game::DataBank::ErrorEnum::AnySave);
  EXPECT_FALSE(game::Menu::RoadMap::Load()->training);
  EXPECT_EQ(static_cast<int>(Progress().errorSaveLoad), 6);
  EXPECT_EQ(scenes, (std::vector<std::string>{"MainMenu"}));
  EXPECT_EQ(engine.time().timeScale, 0);
}

TEST_F(SaveBookkeeping, TheEndlessLocationSwitchKnowsOnlyTheSixWorlds) {
  // The valid numbers are 0 to 5, so 6 is the first one outside. Both calls must leave the world
  // as SetUp chose it.
  save->CreateNewLocationEndlessMod(6);
  save->OffCurrentLocationEndlessMod(6);
  EXPECT_EQ(save->worldName, World::Tropics);
  std::vector<World> told;
  save->worldChosen = [&told](World w) { told.push_back(w); };
  // The last valid number selects Tundra, and the callback hears of it exactly once.
  save->CreateNewLocationEndlessMod(5);
  EXPECT_EQ(save->worldName, World::Tundra);
  EXPECT_EQ(told, (std::vector<World>{World::Tundra}));
}

}  // namespace
}  // namespace savetest
