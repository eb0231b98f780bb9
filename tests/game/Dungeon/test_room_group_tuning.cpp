// The room groups' tuning in the level file: read with checks, a refused
// value named by file and field, the defaults kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/services/Log.h"
#include "game/Dungeon/RoomGroupTuning.h"
#include "tests/support/TempFolder.h"

namespace {

using game::RoomGroupTuning;

class RoomGroupTuningFile : public ::testing::Test {
 protected:
  // Quiets the log's echo and collects Error messages through a listener, whose id TearDown needs
  // to take it off again.
  void SetUp() override {
    eng::Log::SetEcho(false);
    // The running test's name is part of the file name, so two tests of this fixture do not share
    // a file within one process.
    path = (testsupport::ProcessTempFolder().path() /
            ("room_groups_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json"))
               .string();
    listener = eng::Log::AddListener([this](eng::LogLevel l, const std::string& m) {
      if (l == eng::LogLevel::Error) errors.push_back(m);
    });
  }
  void TearDown() override {
    // The listener captures this; left in place it would push into a destroyed errors vector at
    // the next logged error.
    eng::Log::RemoveListener(listener);
    // A test that wrote no file gets through here too, as remove returns false for a missing path.
    std::filesystem::remove(path);
  }
  // Pastes groups in as raw JSON, so it must be a whole object. The stream is a temporary: it is
  // flushed and closed at the end of its statement, before Read opens the file.
  RoomGroupTuning ReadText(const std::string& groups) {
    std::ofstream(path) << R"({"hub": {"reloadTimerSave": 5}, "roomGroups": )" << groups << "}";
    return RoomGroupTuning::Read(path);
  }
  std::string path;
  int listener = 0;
  std::vector<std::string> errors;
};

TEST_F(RoomGroupTuningFile, TheAuthoredValuesRead) {
  const RoomGroupTuning t = RoomGroupTuning::Read(RoomGroupTuning::DefaultPath());
  EXPECT_TRUE(errors.empty());
  EXPECT_LT(t.swichAttacerReload.x, t.swichAttacerReload.y);
  EXPECT_EQ(t.warriorSwitchType, game::AntSubType::Attacker);
  EXPECT_FLOAT_EQ(t.reviveTier2FoodFraction, 0.4f);
  // Accepted edges: 10 below 11 is a valid range, 13 reads as Tank, and a fraction of exactly 1
  // still passes, while the next test has 1.5 refused.
  const RoomGroupTuning tanks =
      ReadText(R"({"swichAttacerReload": {"x": 10, "y": 11}, "warriorSwitchType": 13, "reviveTier2FoodFraction": 1})");
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(tanks.swichAttacerReload, (eng::Vector2Int{10, 11}));
  EXPECT_EQ(tanks.warriorSwitchType, game::AntSubType::Tank);
}

TEST_F(RoomGroupTuningFile, ARefusedValueIsNamedAndTheDefaultsStay) {
  struct Case {
    const char* groups;
    const char* field;
  };
  const Case cases[] = {
      {R"({"swichAttacerReload": {"x": 90, "y": 30}})", "roomGroups.swichAttacerReload"},
      {R"({"swichAttacerReload": {"x": 40, "y": 40}})", "roomGroups.swichAttacerReload"},
      {R"({"warriorSwitchType": 40})", "roomGroups.warriorSwitchType"},
      {R"({"reviveTier2FoodFraction": 0})", "roomGroups.reviveTier2FoodFraction"},
      {R"({"reviveTier2FoodFraction": 1.5})", "roomGroups.reviveTier2FoodFraction"},
  };
  const RoomGroupTuning defaults;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.groups);
    // The listener keeps appending, so without this the second row would find two errors instead
    // of one.
    errors.clear();
    const RoomGroupTuning t = ReadText(c.groups);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.field), std::string::npos) << errors[0];
    EXPECT_EQ(t.swichAttacerReload, defaults.swichAttacerReload);
    EXPECT_EQ(t.warriorSwitchType, defaults.warriorSwitchType);
    EXPECT_EQ(t.reviveTier2FoodFraction, defaults.reviveTier2FoodFraction);
  }
}

TEST_F(RoomGroupTuningFile, AMissingFileKeepsTheDefaults) {
  // path is the start of the name read, so the search for it in the message below still matches.
  const RoomGroupTuning t = RoomGroupTuning::Read(path + ".none");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(path), std::string::npos);
  EXPECT_EQ(t.swichAttacerReload, RoomGroupTuning{}.swichAttacerReload);
}

}  // namespace
