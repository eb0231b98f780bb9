// Every test of the game starts with a data folder of its own, empty, and
// leaves nothing behind: a level started by one test (its slot folder, its
// menu files) is never continued by another, in any order, and two test
// processes never share a slot. The perk tables start afresh too: a level
// one test started in the tutorial must not mute another test's counters.
#include <memory>

#include <gtest/gtest.h>

#include "game/Common/ProcessWide.h"
#include "tests/game/Support/ScopedDataFolder.h"

namespace {

class FreshDataFolder : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    folder_ = std::make_unique<gametest::ScopedDataFolder>();
    game::process::perks = {};
  }
  void OnTestEnd(const ::testing::TestInfo&) override { folder_.reset(); }

 private:
  std::unique_ptr<gametest::ScopedDataFolder> folder_;
};

// Registered before the tests run; gtest owns the listener.
const bool registered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshDataFolder);
  return true;
}();

}  // namespace
