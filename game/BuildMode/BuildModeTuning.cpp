#include "game/BuildMode/BuildModeTuning.h"

#include "game/Utils/Assets.h"
#include "game/Utils/TuningFile.h"

namespace game {

namespace {
constinit CurrentTuning<BuildModeTuning> current{"Build mode tuning", &BuildModeTuning::DefaultPath};
}  // namespace

std::string BuildModeTuning::DefaultPath() { return AssetPath("tuning/build_mode.json"); }

bool BuildModeTuning::ReadFile(const std::string& path, BuildModeTuning& out, std::string& err) {
  return ReadTuningFile(path, out, err);
}

const BuildModeTuning& BuildModeTuning::Current() { return current.Get(); }

void BuildModeTuning::SetCurrent(const BuildModeTuning& tuning) { current.Set(tuning); }

}  // namespace game
