#include "game/AntScripts/AntTuning.h"

#include "game/Utils/Assets.h"
#include "game/Utils/TuningFile.h"

namespace game {

namespace {
// The ants' tuning is authored data read once and the same for every level of
// the run: its values are kept process-wide (game/Common/ProcessWide.h).
constexpr CurrentTuning<AntsTuning> kTuning{"Ant tuning", &AntsTuning::DefaultPath};
}  // namespace

bool AntsTuning::Validate(std::string& err) const {
  if (upgrade.request < 0) {
    err = "upgrade.request is negative";
    return false;
  }
  return queen.Validate(err);
}

std::string AntsTuning::DefaultPath() { return AssetPath("tuning/ants.json"); }

bool AntsTuning::ReadFile(const std::string& path, AntsTuning& out, std::string& err) {
  return ReadTuningFile(path, out, err);
}

const AntsTuning& AntsTuning::Current() { return kTuning.Get(); }

void AntsTuning::SetCurrent(const AntsTuning& tuning) { kTuning.Set(tuning); }

void AntsTuning::Reset() { kTuning.Reset(); }

}  // namespace game
