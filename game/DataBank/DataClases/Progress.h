#pragma once
// "/[menu]/Progress.json": campaign progress and the last level save error.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/Record.h"
#include "game/DataBank/DataClases/MenuFile.h"
#include "game/DataBank/ErrorEnum.h"
#include "game/Common/EnemyKinds.h"

namespace game::Menu {

// Entries of the per-world arrays; the campaign uses the first six (world - 2).
inline constexpr std::size_t kWorldEntries = 10;

struct Progress : MenuFile<Progress> {
  static constexpr char kFile[] = "/[menu]/Progress.json";

  std::vector<int32_t> doneMapNormal = std::vector<int32_t>(kWorldEntries, 0);
  std::vector<int32_t> doneMapHard = std::vector<int32_t>(kWorldEntries, 0);
  std::vector<int32_t> lossMapNormal = std::vector<int32_t>(kWorldEntries, 0);
  std::vector<int32_t> lossMapHard = std::vector<int32_t>(kWorldEntries, 0);
  std::vector<bool> mapUnlocked = ForestOnly();
  std::vector<int32_t> attemptMapNormal = std::vector<int32_t>(kWorldEntries, 0);
  std::vector<int32_t> attemptMapHard = std::vector<int32_t>(kWorldEntries, 0);
  int32_t attemptEndlessMod = 0;
  std::vector<EnemyType> enemy;
  std::vector<BaseTypes> baseEnemy;
  // Open the world map when the main menu next starts.
  bool openChuseLevel = false;
  // The last failed level save or load, shown once by the main menu.
  DataBank::FileStatus fileStatus = DataBank::FileStatus::Normal;
  DataBank::ErrorEnum errorSaveLoad = DataBank::ErrorEnum::NoError;
  bool endlessModeUnlocked = false;
  bool endlessButonAttentionMark = false;

  // Wins on a world (world - 2) at a difficulty; 1 for worldIndex -1, 0 for a
  // difficulty other than Normal or Hard and for a world the array lacks.
  int32_t GetWins(DifficultyLevel difficulty, int worldIndex) const;
  int32_t GetLoss(DifficultyLevel difficulty, int worldIndex) const;

  bool Validate(std::string& err) const;

  ANT_RECORD(Progress, doneMapNormal, doneMapHard, lossMapNormal, lossMapHard, mapUnlocked, attemptMapNormal,
             attemptMapHard, attemptEndlessMod, enemy, baseEnemy, openChuseLevel, fileStatus, errorSaveLoad,
             endlessModeUnlocked, endlessButonAttentionMark)

 private:
  static std::vector<bool> ForestOnly() {
    std::vector<bool> v(kWorldEntries, false);
    v[0] = true;
    return v;
  }
};

}  // namespace game::Menu
