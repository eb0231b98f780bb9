#include "game/Manager/LevelTuning.h"

#include "game/Utils/Assets.h"
#include "game/Utils/TuningFile.h"

namespace game {

namespace {
constinit CurrentTuning<LevelTuning> current{"Level tuning", &LevelTuning::DefaultPath};
}  // namespace

std::string LevelTuning::DefaultPath() { return AssetPath("tuning/level.json"); }

bool LevelTuning::ReadFile(const std::string& path, LevelTuning& out, std::string& err) {
  return ReadTuningFile(path, out, err);
}

const LevelTuning& LevelTuning::Current() { return current.Get(); }

void LevelTuning::SetCurrent(const LevelTuning& tuning) { current.Set(tuning); }

void LevelTuning::Reset() { current.Reset(); }

}  // namespace game
