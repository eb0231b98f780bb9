#include "game/BuildMode/BuildModeTuning.h"

#include "game/Utils/Assets.h"
#include "game/Utils/TuningFile.h"

namespace game {

namespace {
// The build-mode tuning is authored data read once and the same for every level of
// the run: its values are kept process-wide (game/Common/ProcessWide.h), and
// each level's set-up hands its parts their copy.
constexpr CurrentTuning<BuildModeTuning> kTuning{"Build mode tuning", &BuildModeTuning::DefaultPath};
}  // namespace

std::string BuildModeTuning::DefaultPath() { return AssetPath("tuning/build_mode.json"); }

bool BuildModeTuning::ReadFile(const std::string& path, BuildModeTuning& out, std::string& err) {
  return ReadTuningFile(path, out, err);
}

const BuildModeTuning& BuildModeTuning::Current() { return kTuning.Get(); }

void BuildModeTuning::SetCurrent(const BuildModeTuning& tuning) { kTuning.Set(tuning); }

}  // namespace game
