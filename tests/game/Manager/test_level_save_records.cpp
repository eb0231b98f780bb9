#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/Common/RecordRead.h"
#include "game/Manager/LevelSaveRecords.h"

namespace game::DB {
namespace {

using Grid = std::vector<std::vector<bool>>;

TEST(FogText, AFullGridWritesEveryRowAndColumnAndReadsBackWhole) {
  MatrixBool fog;
  fog.SetMatrix(Grid(5, std::vector<bool>(6, true)));
  EXPECT_EQ(fog.matrix, std::vector<std::string>(5, "111111"));
  MatrixBool back;
  ASSERT_TRUE(DataBank::ReadRecord(eng::json::Write(fog), back));
  const Grid grid = back.GetMatrix({5, 6});
  int set = 0;
  for (const auto& row : grid)
    for (bool b : row) set += b;
  EXPECT_EQ(set, 30);
}

TEST(FogText, EachCellKeepsItsPlace) {
  Grid g(3, std::vector<bool>(4, false));
  g[0][0] = g[1][3] = g[2][1] = true;
  MatrixBool fog;
  fog.SetMatrix(g);
  EXPECT_EQ(fog.matrix, (std::vector<std::string>{"1000", "0001", "0100"}));
  EXPECT_EQ(fog.GetMatrix({3, 4}), g);
}

TEST(FogText, TheShortTextsOfOlderSavesReadWhatTheyHold) {
  // h texts, the first h - 1 one column short, the last one empty.
  MatrixBool old;
  old.matrix = {"11111", "10101", "11111", "11111", ""};
  const Grid grid = old.GetMatrix({5, 6});
  ASSERT_EQ(grid.size(), 5u);
  EXPECT_EQ(grid[1], (std::vector<bool>{true, false, true, false, true, false}));
  EXPECT_EQ(grid[0][0], true) << "the first row and column read too";
  EXPECT_EQ(grid[4], std::vector<bool>(6, false));
  // Texts beyond the grid are no cells.
  old.matrix = {"1111111111", "1", "1", "1", "1", "1", "1"};
  EXPECT_EQ(old.GetMatrix({2, 3}), (Grid{{true, true, true}, {true, false, false}}));
}

TEST(PerkSlotsRecord, WritesItsThreeSlotsAsIntegers) {
  PerkManagerDB r;
  r.BigSllot1 = PerkEnum::HeavyBite;
  r.BigSllot3 = PerkEnum::Newbie;
  EXPECT_EQ(eng::json::Json::parse(eng::json::Write(r)),
            eng::json::Json::parse(R"({"BigSllot1": 5, "BigSllot2": 0, "BigSllot3": 22})"));
}

TEST(PerkSlotsRecord, AValueNoPerkHasIsRefusedByNameAndTheRecordStays) {
  PerkManagerDB kept;
  kept.BigSllot1 = PerkEnum::Siege;
  struct Case {
    const char* text;
    const char* field;
  };
  for (const Case k : {Case{R"({"BigSllot1": 1, "BigSllot2": 23, "BigSllot3": 0})", "BigSllot2"},
                       Case{R"({"BigSllot1": -1})", "BigSllot1"}, Case{R"({"BigSllot3": 100})", "BigSllot3"}}) {
    SCOPED_TRACE(k.text);
    std::string err;
    EXPECT_FALSE(DataBank::ReadRecord(k.text, kept, &err));
    EXPECT_NE(err.find(k.field), std::string::npos) << err;
    EXPECT_EQ(kept.BigSllot1, PerkEnum::Siege);
    EXPECT_EQ(kept.BigSllot2, PerkEnum::Defolt);
  }
  std::string err;
  ASSERT_TRUE(DataBank::ReadRecord(R"({"BigSllot2": 22, "unknown": 1})", kept, &err)) << err;
  EXPECT_EQ(kept.BigSllot1, PerkEnum::Defolt) << "a missing member reads its default";
  EXPECT_EQ(kept.BigSllot2, PerkEnum::Newbie);
}

std::vector<std::string> Keys(const std::string& text) {
  std::vector<std::string> keys;
  const eng::json::Json j = eng::json::Json::parse(text);
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  return keys;
}

// Every number of the text a value of its own (whole numbers stay whole),
// every bool true.
void Distinct(eng::json::Json& j, int& next) {
  if (j.is_structured()) {
    for (auto& e : j) Distinct(e, next);
  } else if (j.is_number_integer()) {
    j = ++next;
  } else if (j.is_number_float()) {
    j = ++next + 0.5;
  } else if (j.is_boolean()) {
    j = true;
  }
}

// The record's text with every field distinct reads back to the same text,
// keys in file order.
template <class R>
void ExpectRoundTrip(const R& r, const std::vector<std::string>& keys) {
  eng::json::Json j = eng::json::Json::parse(eng::json::Write(r));
  int next = 0;
  Distinct(j, next);
  const std::string text = j.dump();
  EXPECT_EQ(Keys(text), keys);
  R back;
  std::string err;
  ASSERT_TRUE(DataBank::ReadRecord(text, back, &err)) << err;
  EXPECT_EQ(eng::json::Json::parse(eng::json::Write(back)), j);
}

TEST(LevelRecords, FieldsRoundTripInFileOrder) {
  CameraBD camera;
  camera.posBD = {1.5f, -2, 3};
  camera.rotZ = 0.25f;
  camera.CameraSize = 7.5f;
  ExpectRoundTrip(camera, {"posBD", "rotZ", "CameraSize"});

  StatBD stat;
  int v = 1;
  for (auto& n : stat.AntCreated) n = v++;
  for (auto& n : stat.AntDeath) n = v++;
  stat.food = v++;
  stat.workshopsDemolished = v++;
  stat.KilledTermitesQueen = v++;
  const std::vector<std::string> statKeys = Keys(eng::json::Write(stat));
  ASSERT_EQ(statKeys.size(), 61u);
  EXPECT_EQ(statKeys[0], "AntCreated");
  EXPECT_EQ(statKeys[2], "food");
  EXPECT_EQ(statKeys[7], "Ad");
  EXPECT_EQ(statKeys[60], "workshopsDemolished");
  ExpectRoundTrip(stat, statKeys);

  FoodPosPullDB pull;
  pull.SetList({{{1, 2, 3}}, {}});
  pull.SetList2({{{4, 5, 6}, {7, 8, 9}}});
  pull.deltaRandom = 0.5f;
  ExpectRoundTrip(pull, {"list", "list2", "deltaRandom"});

  DoubleArreyVector3 points;
  points.SetArray({{{1, 1, 0}}, {{2, 2, 0}, {3, 3, 0}}});
  ExpectRoundTrip(points, {"list"});
  ExpectRoundTrip(IntDB{4}, {"n"});
  QueenRoomDB queen;
  queen.tupeEatBunch1 = {1, 2};
  queen.tupeEatBunch2 = {3};
  ExpectRoundTrip(queen, {"eggsDB", "eggsBool", "tupeEatBunch1", "tupeEatBunch2", "eggs", "active", "FoodActivButton",
                          "quantityBusy", "quantity"});
  ExpectRoundTrip(queen.eggsDB[0], {"timer", "reload", "increaseInt", "Ant", "Index"});
  AntCountPanel counts;
  counts.antCounts = {AntCountDB(game::AntSubType::Seeker, 3)};
  ExpectRoundTrip(counts, {"antCounts", "maxAnt"});
  ExpectRoundTrip(ListVector3{{{1, 2, 3}}}, {"list"});
}

TEST(LevelRecords, APositionFromAnObjectTakesTheRotationQuaternionsZ) {
  eng::Engine engine;
  eng::GameObject* go = eng::GameObject::Create("placed");
  go->transform()->setPosition({2, 3, 4});
  go->transform()->setAngleZ(90);
  CameraBD camera;
  camera.SetPos(*go->transform());
  EXPECT_EQ(camera.posBD, (eng::Vector3{2, 3, 4}));
  EXPECT_NEAR(camera.rotZ, 0.70710677f, 1e-6f) << "sin(45 degrees), not 90";
  camera.SetPos(5, 6, 7);
  EXPECT_EQ(camera.posBD, (eng::Vector3{5, 6, 7}));
  EXPECT_NEAR(camera.rotZ, 0.70710677f, 1e-6f) << "the three-number form sets the position only";
}

TEST(LevelRecords, ANewStatHasFourteenZerosPerArrayAndTheClockSettersFillTheirFour) {
  StatBD stat;
  EXPECT_EQ(stat.AntCreated, std::vector<int32_t>(14, 0));
  EXPECT_EQ(stat.AntDeath, std::vector<int32_t>(14, 0));
  stat.SetTimeAll(1, 2, 3, 4);
  stat.SatDungeTime(5, 6, 7, 8);
  stat.SetSurfaceTime(9, 10, 11, 12);
  EXPECT_EQ((std::vector<int>{stat.Ad, stat.Ah, stat.Am, stat.As, stat.Dd, stat.Dh, stat.Dm, stat.Ds, stat.Sd,
                              stat.Sh, stat.Sm, stat.Ss}),
            (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST(LevelRecords, PositionListsComeOutAsCopiesOfTheirShapes) {
  FoodPosPullDB pull;
  pull.SetList({{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {}});
  auto lists = pull.GetList();
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(lists[0].size(), 3u);
  EXPECT_EQ(lists[1].size(), 0u);
  lists[0].clear();
  lists[1].push_back({9, 9, 9});
  EXPECT_EQ(pull.GetList()[0].size(), 3u);
  EXPECT_EQ(pull.GetList()[1].size(), 0u);
  EXPECT_TRUE(pull.GetList2().empty());

  DoubleArreyVector3 points;
  points.SetArray({{{1, 1, 0}}, {}, {{2, 2, 0}, {3, 3, 0}}});
  auto arr = points.GetArray();
  ASSERT_EQ(arr.size(), 3u);
  EXPECT_EQ(arr[2][1], (eng::Vector3{3, 3, 0}));
  arr[0][0] = {7, 7, 7};
  EXPECT_EQ(points.list[0].list[0], (eng::Vector3{1, 1, 0}));
}

TEST(LevelRecords, ANewQueenRoomHasTwoEggPlaces) {
  const QueenRoomDB queen;
  EXPECT_EQ(queen.eggsDB.size(), 2u);
  EXPECT_EQ(queen.eggsBool, std::vector<bool>(2, false));
  EXPECT_TRUE(queen.tupeEatBunch1.empty());
}

TEST(LevelRecords, AnAntKindOutsideTheCastesIsRefusedWithItsPlaceNamed) {
  struct Case {
    const char* text;
    const char* message;
  };
  for (const Case k : {Case{R"({"eggsDB": [{"Ant": 3}, {"Ant": 14}]})", "eggsDB[1].Ant is 14, outside 0..13"},
                       Case{R"({"eggsDB": [{"Ant": -1}]})", "eggsDB[0].Ant is -1, outside 0..13"}}) {
    SCOPED_TRACE(k.text);
    QueenRoomDB kept;
    kept.eggs = 5;
    std::string err;
    EXPECT_FALSE(DataBank::ReadRecord(k.text, kept, &err));
    EXPECT_EQ(err, k.message);
    EXPECT_EQ(kept.eggs, 5);
  }
  AntCountPanel panel;
  std::string err;
  EXPECT_FALSE(DataBank::ReadRecord(R"({"antCounts": [{"antSubType": 20, "count": 1}]})", panel, &err));
  EXPECT_EQ(err, "antCounts[0].antSubType is 20, outside 0..13");
}

TEST(LevelRecords, AMissingMemberReadsItsDefaultAndAnUnknownOneIsIgnored) {
  StatBD stat;
  ASSERT_TRUE(DataBank::ReadRecord(R"({"food": 3, "somethingElse": [1, 2]})", stat));
  EXPECT_EQ(stat.food, 3);
  EXPECT_EQ(stat.AntCreated, std::vector<int32_t>(14, 0));
}

}  // namespace
}  // namespace game::DB
