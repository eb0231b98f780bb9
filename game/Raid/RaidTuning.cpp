/*
 * Keeps one set of raid values for the whole process. The first Current call reads the tuning file
 * and stores the result, which later calls return until SetCurrent replaces it or Reset empties
 * it. Validate stops at the first bad field and measures the offset table against LargestRaid.
 */
#include "game/Raid/RaidTuning.h"

#include <algorithm>
#include <cmath>

#include "engine/services/AtomicFile.h"
#include "engine/services/Log.h"
#include "game/Common/ProcessWide.h"
#include "game/Common/RecordRead.h"
#include "game/Utils/Assets.h"

namespace game {

int RaidTuning::LargestRaid() const {
  // The floor of 1 prevents a division by zero. The defaults give (20 + 5) / 1 = 25 raiders,
  // within the 30 default offsets.
  const int lightest = std::max(1, std::min(attackerWeight, tankWeight));
  return (maxAnt + 5) / lightest;
}

bool RaidTuning::Validate(std::string& err) const {
  if (maxRaid < 1) {
    err = "maxRaid must be 1 or more";
    return false;
  }
  if (maxAnt < 1) {
    err = "maxAnt must be 1 or more";
    return false;
  }
  if (attackerWeight < 1 || tankWeight < 1) {
    err = attackerWeight < 1 ? "attackerWeight must be 1 or more" : "tankWeight must be 1 or more";
    return false;
  }
  if (!(bypassRadius > 0) || !std::isfinite(bypassRadius)) {
    err = "bypassRadius must be above 0";
    return false;
  }
  if (!std::isfinite(lastPointNoiseCoeff) || maxPanelToEnabelScroll < 0 || tabs < 1) {
    err = !std::isfinite(lastPointNoiseCoeff) ? "lastPointNoiseCoeff must be a number"
                                               : (tabs < 1 ? "tabs must be 1 or more" : "maxPanelToEnabelScroll must not be negative");
    return false;
  }
  // Comes after the weight checks, so LargestRaid divides by a real weight here.
  if (static_cast<int>(raidPositionNoise.size()) < LargestRaid()) {
    err = "raidPositionNoise holds " + std::to_string(raidPositionNoise.size()) + " entries, the largest raid takes " +
          std::to_string(LargestRaid());
    return false;
  }
  return true;
}

std::vector<eng::Vector2> RaidTuning::DefaultNoise(int places) {
  std::vector<eng::Vector2> out;
  for (int k = 0; k < places; ++k) {
    // Turning by the golden angle, with a radius growing as the square root, spreads the places
    // evenly: place 0 is the centre, place 4 lies 0.1 out.
    const float a = 2.39996f * static_cast<float>(k);
    const float r = 0.05f * std::sqrt(static_cast<float>(k));
    out.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return out;
}

std::string RaidTuning::DefaultPath() { return AssetPath("tuning/raids.json"); }

const RaidTuning& RaidTuning::Current() {
  std::optional<RaidTuning>& current = process::tuningInUse<RaidTuning>;
  if (!current) {
    RaidTuning read;
    // A failed read still fills the slot, so the file is not tried again before Reset.
    ReadFile(DefaultPath(), read);
    current = std::move(read);
  }
  return *current;
}

void RaidTuning::SetCurrent(const RaidTuning& tuning) { process::tuningInUse<RaidTuning> = tuning; }

// Ends the life of the object Current returned, so no reference to it may be kept across this
// call.
void RaidTuning::Reset() { process::tuningInUse<RaidTuning>.reset(); }

bool RaidTuning::ReadFile(const std::string& path, RaidTuning& out) {
  std::string text, why;
  if (!eng::ReadWholeFile(path, text, eng::ReadLimit::kTuning, &why)) {
    eng::Log::Error("Raid tuning: cannot read " + path + ": " + why);
    return false;
  }
  if (!DataBank::ReadRecord(text, out, &why)) {
    eng::Log::Error("Raid tuning " + path + ": " + why + "; the defaults stay");
    return false;
  }
  return true;
}

}  // namespace game
