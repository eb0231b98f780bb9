/*
 * Looks up a world's wins and losses by difficulty, and checks the enumeration numbers of a
 * progress record.
 */
#include "game/DataBank/DataClases/Progress.h"

#include "game/Common/RangeCheck.h"

namespace game::Menu {

namespace {
// The arrays come from a file and may be shorter than kWorldEntries: index 7 in a list of 6 reads
// as 0 instead of running past the end.
int32_t Entry(const std::vector<int32_t>& v, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : 0;
}
}  // namespace

int32_t Progress::GetWins(DifficultyLevel difficulty, int worldIndex) const {
  // Has to come before the lookups, since Entry would turn -1 into 0.
  if (worldIndex == -1) return 1;
  if (difficulty == DifficultyLevel::Hard) return Entry(doneMapHard, worldIndex);
  if (difficulty == DifficultyLevel::Normal) return Entry(doneMapNormal, worldIndex);
  return 0;
}

int32_t Progress::GetLoss(DifficultyLevel difficulty, int worldIndex) const {
  if (worldIndex == -1) return 1;
  if (difficulty == DifficultyLevel::Hard) return Entry(lossMapHard, worldIndex);
  if (difficulty == DifficultyLevel::Normal) return Entry(lossMapNormal, worldIndex);
  return 0;
}

bool Progress::Validate(std::string& err) const {
  using DataBank::CheckRange;
  // The chain stops at the first failed check, so later fields are not looked at.
  return DataBank::CheckEachInRange("enemy", enemy, 0, kEnemyTypeLast, err) &&
         DataBank::CheckEachInRange("baseEnemy", baseEnemy, 0, kBaseTypesLast, err) &&
         CheckRange("fileStatus", fileStatus, 0, DataBank::kFileStatusLast, err) &&
         CheckRange("errorSaveLoad", errorSaveLoad, 0, DataBank::kErrorEnumLast, err);
}

}  // namespace game::Menu
