#include "game/DataBank/IndexManager.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Each family: its next-index call and its saved-value setter and getter.
struct Family {
  const char* name;
  int32_t (*next)();
  void (*set)(int32_t);
  int32_t (*get)();
};
const Family kFamilies[] = {
    {"food", IndexManager::SetIndex, IndexManager::SetIndexIfSave, IndexManager::GetIndexIfSave},
    {"enemy", IndexManager::SetEnemyIndex, IndexManager::SetEnemyIndexIfSave, IndexManager::GetEnemyIndexIfSave},
    {"enemy base", IndexManager::SetEnemyBaseIndex, IndexManager::SetEnemyBaseIndexIfSave,
     IndexManager::GetEnemyBaseIndexIfSave},
    {"base icon", IndexManager::SetEnemyBaseIconIndex, IndexManager::SetEnemyBaseIconIndexIfSave,
     IndexManager::GetEnemyBaseIconIndexIfSave},
    {"raid group", IndexManager::SetRaidGroupIndex, IndexManager::SetRaidGroupIndexIfSave,
     IndexManager::GetRaidGroupIndexIfSave},
};

class IndexManagerTest : public ::testing::Test {
 protected:
  // As at application start.
  void SetUp() override {
    for (const Family& f : kFamilies) f.set(0);
    IndexManager::ClearPointIndex();
  }
};

TEST_F(IndexManagerTest, FirstIndexIsOneThenCounts) {
  for (const Family& f : kFamilies) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(f.next(), 1);
    EXPECT_EQ(f.next(), 2);
    EXPECT_EQ(f.get(), 2);
  }
  EXPECT_EQ(IndexManager::SetEnemyPointIndex(), 1);
}

TEST_F(IndexManagerTest, LoadedValueIsContinued) {
  for (const Family& f : kFamilies) {
    SCOPED_TRACE(f.name);
    f.next();
    f.set(57);
    EXPECT_EQ(f.get(), 57);
    EXPECT_EQ(f.next(), 58);
  }
}

TEST_F(IndexManagerTest, FamiliesCountApartAndBasesShareWithBigFood) {
  EXPECT_EQ(IndexManager::SetEnemyBaseIndex(), 1);  // a nest
  EXPECT_EQ(IndexManager::SetEnemyBaseIndex(), 2);  // a big food object: same numbering
  EXPECT_EQ(IndexManager::SetEnemyIndex(), 1);
  EXPECT_EQ(IndexManager::SetIndex(), 1);
}

// Only the point counter is cleared at a level start; a second new level in
// the same run continues every saved family where the first one stopped.
TEST_F(IndexManagerTest, NewLevelStartDoesNotResetTheSavedFamilies) {
  for (const Family& f : kFamilies) f.next(), f.next();
  IndexManager::SetEnemyPointIndex();
  IndexManager::ClearPointIndex();  // the level start-up
  for (const Family& f : kFamilies) EXPECT_EQ(f.next(), 3) << f.name;
  EXPECT_EQ(IndexManager::SetEnemyPointIndex(), 1);
}

}  // namespace
}  // namespace game
