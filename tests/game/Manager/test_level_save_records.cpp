#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
}  // namespace game::DB
