#include "game/Manager/LevelTuning.h"

#include "game/Utils/Assets.h"
#include "game/Utils/TuningFile.h"

namespace game {

namespace {
// The level tuning is authored data read once and the same for every level of
// the run: its values are kept process-wide (game/Common/ProcessWide.h), and
// each level's set-up hands its parts their copy.
constexpr CurrentTuning<LevelTuning> kTuning{"Level tuning", &LevelTuning::DefaultPath};
}  // namespace

std::string LevelTuning::DefaultPath() { return AssetPath("tuning/level.json"); }

bool LevelTuning::ReadFile(const std::string& path, LevelTuning& out, std::string& err) {
  return ReadTuningFile(path, out, err);
}

const LevelTuning& LevelTuning::Current() { return kTuning.Get(); }

void LevelTuning::SetCurrent(const LevelTuning& tuning) { kTuning.Set(tuning); }

void LevelTuning::Reset() { kTuning.Reset(); }

}  // namespace game
