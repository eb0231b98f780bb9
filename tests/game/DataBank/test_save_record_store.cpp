/*
 * Exercises the keyed save store from the building of a key to the file on disk. The tests fill a
 * store through its save calls, mostly with small Saver objects in place of game components, then
 * look at the data set inside it directly or through the matching load calls. Misuse of a key
 * shows as a thrown DataSetError, while a failed file read is reported to the fixture's recorder
 * and leaves the store without a dictionary. A new store is made for each test, so no records
 * carry over between them.
 */
#include "game/DataBank/SaveRecordStore.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/json/Json.h"
#include "game/DataBank/FileSystem.h"
#include "tests/game/DataBank/FileFixture.h"

namespace game {
namespace {

using DataBank::ErrorEnum;
using DB::DataSetError;

// A saving component whose record is whatever text it holds.
struct Saver : ISaveble {
  // Save returns this text and Load overwrites it, so an unchanged value after a load call shows
  // that the component was never reached.
  std::string state;
  // SaveRaidGroup, LoadRaidGroup and LoadEnemyBaseIcons are given no number, so the number in
  // their keys has to come from this field.
  int index = 0;
  explicit Saver(std::string s = {}, int i = 0) : state(std::move(s)), index(i) {}
  std::string Save() override { return state; }
  void Load(const std::string& file) override { state = file; }
};

// The number or cell follows the name directly, and a cell keeps the comma, the space and any
// minus signs. With no separator, different pairs can meet in one key: "Food" with 10 and "Food1"
// with 0 both give "Food10".
TEST(SaveKeyTest, NameAndNumberOrCellIndexWithoutSeparator) {
  struct Case {
    std::string key, expected;
  };
  const Case cases[] = {
      {SaveKey("Cell", eng::Vector2Int(0, 12)), "Cell(0, 12)"},
      {SaveKey("Workshop", eng::Vector2Int(3, 5)), "Workshop(3, 5)"},
      {SaveKey("Cell", eng::Vector2Int(-1, -20)), "Cell(-1, -20)"},
      {SaveKey("Food", 10), "Food10"},
      {SaveKey("Food", 1), "Food1"},
      {SaveKey("BuilderFS", 0), "BuilderFS0"},
      {SaveKey("RaidGroup", -1), "RaidGroup-1"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.key, c.expected);
}

class SaveRecordStoreTest : public DataBank::testing::FileTest {
 protected:
  // The slash at the end matters because a file name is appended to this text as it stands, as in
  // Folder() + "Data.json".
  std::string Folder() const { return root.string() + "/"; }
  SaveRecordStore store;
};

TEST_F(SaveRecordStoreTest, KeyedSavesLandUnderTheirKeysAndLoadBack) {
  Saver cell("{\"condition\": 2}"), food1("one"), food10("ten"), camera("cam");
  store.SaveData("Cell", cell, eng::Vector2Int(0, 12));
  store.SaveData("Food", food1, 1);
  store.SaveData("Food", food10, 10);
  store.SaveData("Camera", camera);
  store.SaveData("TumbleweedCount", std::string("{\"n\": 3}"));
  // Reading by the literal key pins the key format itself; a load through the store would build
  // its key the same way as the save and could not notice a change.
  EXPECT_EQ(store.dataSet.GetValue("Cell(0, 12)"), "{\"condition\": 2}");
  EXPECT_EQ(store.dataSet.GetValue("Food1"), "one");
  EXPECT_EQ(store.dataSet.GetValue("Food10"), "ten");

  // One Saver takes all three loads, so each must replace the text left by the one before.
  Saver back;
  store.LoadData("Food", back, 10);
  EXPECT_EQ(back.state, "ten");
  store.LoadData("Cell", back, eng::Vector2Int(0, 12));
  EXPECT_EQ(back.state, "{\"condition\": 2}");
  store.LoadData("Camera", back);
  EXPECT_EQ(back.state, "cam");
  EXPECT_EQ(store.LoadData("TumbleweedCount"), std::optional<std::string>("{\"n\": 3}"));
}

TEST_F(SaveRecordStoreTest, SecondAddOfOneKeyThrowsAndKeepsTheFirst) {
  Saver a("first"), b("second");
  store.SaveData("Ladybug", a, 20);
  // "Ladybug2" with 0 joins to "Ladybug20", just as "Ladybug" with 20 did.
  EXPECT_THROW(store.SaveData("Ladybug2", b, 0), DataSetError);  // the same key by another road
  EXPECT_THROW(store.SaveData("Ladybug20", std::string("x")), DataSetError);
  EXPECT_THROW(store.dataSet.AddValue("Ladybug20", "y"), DataSetError);
  EXPECT_EQ(store.dataSet.GetValue("Ladybug20"), "first");
  EXPECT_EQ(store.dataSet.Count(), 1u);
}

TEST_F(SaveRecordStoreTest, MissingKeyThrowsForStrictLoadsAndGivesNothingForTolerantOnes) {
  Saver s("untouched");
  EXPECT_THROW(store.dataSet.GetValue("Stat"), DataSetError);
  EXPECT_THROW(store.LoadData("Stat", s), DataSetError);
  EXPECT_THROW(store.LoadData("Food", s, 3), DataSetError);
  EXPECT_THROW(store.LoadData("Cell", s, eng::Vector2Int(1, 1)), DataSetError);
  // The strict loads throw before they call Load, so a component keeps its old state when its
  // record is missing.
  EXPECT_EQ(s.state, "untouched");
  EXPECT_FALSE(store.LoadData("Stat").has_value());
  EXPECT_FALSE(store.LoadPosition("BuilderPos").has_value());
  EXPECT_FALSE(store.CheckContainsData("Stat"));
}

TEST_F(SaveRecordStoreTest, HardSaveAddsOrReplacesAndRemoveOfMissingKeyDoesNothing) {
  store.SaveDataHard("PerkInt", "a");
  EXPECT_EQ(store.dataSet.GetValue("PerkInt"), "a");
  store.SaveDataHard("PerkInt", "b");
  EXPECT_EQ(store.dataSet.GetValue("PerkInt"), "b");
  store.dataSet.Overwrite("PerkInt", "c");
  EXPECT_EQ(store.dataSet.GetValue("PerkInt"), "c");
  store.dataSet.Remove("Nothing");
  EXPECT_EQ(store.dataSet.Count(), 1u);
}

TEST_F(SaveRecordStoreTest, PositionListsRoundTripIncludingAnEmptyOne) {
  // The values are compared exactly after the round trip, so the stored text must carry enough
  // digits to give back the same float, even for 100.32, which has no exact binary form.
  const std::vector<eng::Vector3> positions = {{1.5f, -2.25f, -2.25f}, {100.32f, -24.72f, -50}};
  store.SavePosition("LadybugPos", positions);
  store.SavePosition("BuilderPos", {});
  auto back = store.LoadPosition("LadybugPos");
  ASSERT_TRUE(back.has_value());
  ASSERT_EQ(back->size(), 2u);
  EXPECT_EQ((*back)[1].x, 100.32f);
  EXPECT_EQ((*back)[0].y, -2.25f);
  // An empty list is a record of its own and loads as present but empty, whereas a key that was
  // never saved gives no value at all.
  auto empty = store.LoadPosition("BuilderPos");
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->empty());
  // Valid JSON of the wrong shape throws instead of passing for a missing record.
  store.SaveData("DamagedPos", std::string("[1, 2]"));
  EXPECT_THROW(store.LoadPosition("DamagedPos"), DataSetError);
}

TEST_F(SaveRecordStoreTest, RaidGroupsAndBaseIconsUseTheirOwnIndex) {
  Saver group("{\"raiders\": 4}", 7), icon("icon", 3);
  store.SaveRaidGroup(group);
  store.SaveData("EnemyBaseIcon", icon, icon.index);
  EXPECT_TRUE(store.CheckContainsData("RaidGroup7"));
  // The index must be set before loading, since it selects the record; only the state is filled
  // in.
  Saver loadedGroup("", 7), loadedIcon("", 3);
  store.LoadRaidGroup(loadedGroup);
  store.LoadEnemyBaseIcons(loadedIcon);
  EXPECT_EQ(loadedGroup.state, "{\"raiders\": 4}");
  EXPECT_EQ(loadedIcon.state, "icon");
}

TEST_F(SaveRecordStoreTest, WrittenStoreReadsBackAndIsOneCompactObjectOfStrings) {
  // The three values bring line breaks, quotes, non-Latin letters and an empty text, which all
  // have to survive as JSON strings.
  store.SaveData("CellManager", std::string("{\n  \"widthAndHeight\": {\n    \"x\": 40\n  }\n}"));
  store.SaveData("Training", std::string("{\"deck\": \"Колода \\\"1\\\"\"}"));
  store.SaveData("Empty", std::string());
  store.dataSet.Write(Folder());
  ASSERT_TRUE(recorder.errors.empty());
  EXPECT_TRUE(DB::DataSet::CheckFileExists(Folder()));

  const std::string plain =
      DataBank::FileSystem::EncryptDecrypt(std::string_view(DataBank::testing::ReadBytes(root / "Data.json")));
  eng::json::Json parsed;
  ASSERT_TRUE(eng::json::Parse(plain, parsed));
  ASSERT_TRUE(parsed.is_object());
  for (auto& [key, value] : parsed.items()) EXPECT_TRUE(value.is_string()) << key;
  EXPECT_EQ(eng::json::Dump(parsed, false), plain);  // no whitespace between tokens
  EXPECT_EQ(plain.front(), '{');

  SaveRecordStore loaded;
  loaded.dataSet.Read(Folder());
  ASSERT_TRUE(loaded.dataSet.HasDictionary());
  EXPECT_EQ(loaded.dataSet.Entries(), store.dataSet.Entries());
}

TEST_F(SaveRecordStoreTest, FailedReadLeavesNoDictionaryUntilAReadSucceeds) {
  store.SaveData("Stat", std::string("kept in memory"));
  store.dataSet.Read(Folder());  // no Data.json yet
  ASSERT_EQ(recorder.errors.size(), 1u);
  EXPECT_EQ(recorder.errors[0].code, ErrorEnum::AnyLoad);
  EXPECT_FALSE(store.dataSet.HasDictionary());
  EXPECT_THROW(store.dataSet.GetValue("Stat"), DataSetError);
  // Even the tolerant load throws here: having no dictionary is a different state from lacking one
  // key.
  EXPECT_THROW(store.LoadData("Stat"), DataSetError);
  EXPECT_THROW(store.dataSet.AddValue("Stat", "x"), DataSetError);
  // Never an empty world written over the slot whose file failed to read.
  EXPECT_THROW(store.dataSet.Clear(), DataSetError);
  EXPECT_THROW(store.dataSet.Write(Folder()), DataSetError);

  SaveRecordStore other;
  other.SaveData("Stat", std::string("from disk"));
  other.dataSet.Write(Folder());
  store.dataSet.Read(Folder());
  ASSERT_TRUE(store.dataSet.HasDictionary());
  EXPECT_EQ(store.dataSet.GetValue("Stat"), "from disk");
}

TEST_F(SaveRecordStoreTest, DictionaryWithANonStringValueFailsToRead) {
  // Writing the text directly goes round the data set, whose own values are strings and would
  // never produce a bare number.
  DataBank::FileSystem::WriteToFile(std::string("{\"Stat\": 3}"), Folder() + "Data.json",
                                    [](const std::string& s) { return s; });
  store.dataSet.Read(Folder());
  ASSERT_EQ(recorder.errors.size(), 1u);
  EXPECT_EQ(recorder.errors[0].code, ErrorEnum::AnyLoad);
  EXPECT_FALSE(store.dataSet.HasDictionary());
}

TEST_F(SaveRecordStoreTest, ManyRemovalsKeepLookupsAndOrder) {
  // Each Saver is destroyed at the end of its statement, so the store has to keep its own copy of
  // the text.
  for (int i = 0; i < 300; ++i) store.SaveData("Food", *std::make_unique<Saver>(std::to_string(i)), i);
  for (int i = 0; i < 300; ++i)
    if (i % 3) store.dataSet.Remove(SaveKey("Food", i));
  ASSERT_EQ(store.dataSet.Count(), 100u);
  auto entries = store.dataSet.Entries();
  // Multiples of 3 from 0 to 297 remain, 100 in all, so entry k must be number 3k: entry 1 is
  // "Food3", entry 99 is "Food297".
  for (int k = 0; k < 100; ++k) {
    EXPECT_EQ(entries[k].first, SaveKey("Food", 3 * k));
    EXPECT_EQ(store.dataSet.GetValue(SaveKey("Food", 3 * k)), std::to_string(3 * k));
  }
  EXPECT_FALSE(store.CheckContainsData("Food1"));
}

}  // namespace
}  // namespace game
