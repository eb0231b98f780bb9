// The order queue's scene values: the authored file reads clean, and a bad
// value is refused with a line naming the file and the field while the
// others are kept.
#include <gtest/gtest.h>

#include <fstream>

#include "game/OrderQueue/OrderQueueTuning.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(OrderQueueTuning, TheAuthoredFileReadsWithoutComplaint) {
  game::OrderQueueTuning t;
  std::vector<std::string> errors;
  ASSERT_TRUE(game::OrderQueueTuning::ReadFile(game::OrderQueueTuning::DefaultPath(), t, errors));
  // The message is built only when the expectation fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(t.maxAntsCountInSlot, 4);
}

TEST(OrderQueueTuning, ABadValueKeepsItsDefaultAndNamesTheField) {
  const testsupport::TempFolder tempFolder;
  const std::string path = tempFolder.file("order_queue_bad.json");
  {
    std::ofstream f(path);
    // Two good values stand among three bad ones, first and last, so a reader that stopped at the
    // first bad field would lose timeToPress.
    f << R"({"slotCount": 9, "maxAntsCountInSlot": 7, "fillSpeed": -1, "positionMaxMinX": [5, -5],
             "timeToPress": 0.3})";
  }
  game::OrderQueueTuning t;
  std::vector<std::string> errors;
  // Bad fields do not make the read fail; they are reported in `errors` while the result stays
  // true.
  ASSERT_TRUE(game::OrderQueueTuning::ReadFile(path, t, errors));
  // An untouched tuning to compare with, so the test need not repeat the default numbers.
  const game::OrderQueueTuning d;
  EXPECT_EQ(t.slotCount, 9);
  EXPECT_FLOAT_EQ(t.timeToPress, 0.3f);
  EXPECT_EQ(t.maxAntsCountInSlot, d.maxAntsCountInSlot);
  EXPECT_FLOAT_EQ(t.fillSpeed, d.fillSpeed);
  EXPECT_EQ(t.positionMaxMinX, d.positionMaxMinX);
  ASSERT_EQ(errors.size(), 3u);
  // The lines are expected in this order: maxAntsCountInSlot, fillSpeed, positionMaxMinX.
  EXPECT_NE(errors[0].find(path + ": maxAntsCountInSlot is 7"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("fillSpeed"), std::string::npos);
  EXPECT_NE(errors[2].find("positionMaxMinX"), std::string::npos);

  std::vector<std::string> none;
  // A file that is missing does fail the read, with a single line.
  EXPECT_FALSE(game::OrderQueueTuning::ReadFile(tempFolder.file("no_such_queue.json"), t, none));
  EXPECT_EQ(none.size(), 1u);
}

}  // namespace
