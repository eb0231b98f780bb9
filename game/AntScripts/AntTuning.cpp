#include "game/AntScripts/AntTuning.h"

#include "game/Utils/Assets.h"
#include "game/Utils/TuningFile.h"

namespace game {

namespace {
constinit CurrentTuning<AntsTuning> current{"Ant tuning", &AntsTuning::DefaultPath};
}  // namespace

std::string AntsTuning::DefaultPath() { return AssetPath("tuning/ants.json"); }

bool AntsTuning::ReadFile(const std::string& path, AntsTuning& out, std::string& err) {
  return ReadTuningFile(path, out, err);
}

const AntsTuning& AntsTuning::Current() { return current.Get(); }

void AntsTuning::SetCurrent(const AntsTuning& tuning) { current.Set(tuning); }

void AntsTuning::Reset() { current.Reset(); }

}  // namespace game
