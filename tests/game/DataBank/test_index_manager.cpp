#include "game/DataBank/IndexManager.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Each family: its next-index call and its saved-value setter and getter.
struct Family {
  const char* name;
  int32_t (IndexManager::*next)();
  void (IndexManager::*set)(int32_t);
  int32_t (IndexManager::*get)() const;
};
const Family kFamilies[] = {
    {"food", &IndexManager::SetIndex, &IndexManager::SetIndexIfSave, &IndexManager::GetIndexIfSave},
    {"enemy", &IndexManager::SetEnemyIndex, &IndexManager::SetEnemyIndexIfSave, &IndexManager::GetEnemyIndexIfSave},
    {"enemy base", &IndexManager::SetEnemyBaseIndex, &IndexManager::SetEnemyBaseIndexIfSave,
     &IndexManager::GetEnemyBaseIndexIfSave},
    {"base icon", &IndexManager::SetEnemyBaseIconIndex, &IndexManager::SetEnemyBaseIconIndexIfSave,
     &IndexManager::GetEnemyBaseIconIndexIfSave},
    {"raid group", &IndexManager::SetRaidGroupIndex, &IndexManager::SetRaidGroupIndexIfSave,
     &IndexManager::GetRaidGroupIndexIfSave},
};

class IndexManagerTest : public ::testing::Test {
 protected:
  int32_t Next(const Family& f) { return (indices.*f.next)(); }
  void Set(const Family& f, int32_t value) { (indices.*f.set)(value); }
  int32_t Get(const Family& f) const { return (indices.*f.get)(); }

  // A level's, as its start-up makes it.
  IndexManager indices;
};

TEST_F(IndexManagerTest, FirstIndexIsOneThenCounts) {
  for (const Family& f : kFamilies) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(Next(f), 1);
    EXPECT_EQ(Next(f), 2);
    EXPECT_EQ(Get(f), 2);
  }
  EXPECT_EQ(indices.SetEnemyPointIndex(), 1);
}

TEST_F(IndexManagerTest, LoadedValueIsContinued) {
  for (const Family& f : kFamilies) {
    SCOPED_TRACE(f.name);
    Next(f);
    Set(f, 57);
    EXPECT_EQ(Get(f), 57);
    EXPECT_EQ(Next(f), 58);
  }
}

TEST_F(IndexManagerTest, FamiliesCountApartAndBasesShareWithBigFood) {
  EXPECT_EQ(indices.SetEnemyBaseIndex(), 1);  // a nest
  EXPECT_EQ(indices.SetEnemyBaseIndex(), 2);  // a big food object: same numbering
  EXPECT_EQ(indices.SetEnemyIndex(), 1);
  EXPECT_EQ(indices.SetIndex(), 1);
}

// Only the point counter is cleared at a level start; every saved family
// continues where it stopped.
TEST_F(IndexManagerTest, LevelStartClearsOnlyThePointCounter) {
  for (const Family& f : kFamilies) Next(f), Next(f);
  indices.SetEnemyPointIndex();
  indices.ClearPointIndex();  // the level start-up
  for (const Family& f : kFamilies) EXPECT_EQ(Next(f), 3) << f.name;
  EXPECT_EQ(indices.SetEnemyPointIndex(), 1);
}

// Two levels in one process number their objects apart: neither a new index
// nor a loaded counter of one reaches the other.
TEST_F(IndexManagerTest, TwoLevelsKeepTheirOwnIndices) {
  IndexManager other;
  for (const Family& f : kFamilies) {
    SCOPED_TRACE(f.name);
    Next(f), Next(f);
    EXPECT_EQ((other.*f.next)(), 1);
    Set(f, 40);
    EXPECT_EQ((other.*f.get)(), 1);
    EXPECT_EQ((other.*f.next)(), 2);
    EXPECT_EQ(Next(f), 41);
  }
  indices.SetEnemyPointIndex();
  EXPECT_EQ(other.SetEnemyPointIndex(), 1);
}

}  // namespace
}  // namespace game
