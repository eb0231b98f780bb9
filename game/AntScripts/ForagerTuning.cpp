/*
 * Reads the foragers' values from the ants' tuning file, holds the range checks for them and keeps
 * one set for the whole process. Current fills that set on its first call, and SetCurrent or Reset
 * replace or drop it.
 */
#include "game/AntScripts/ForagerTuning.h"

#include "engine/services/AtomicFile.h"
#include "engine/services/Log.h"
#include "game/AntScripts/AntTuning.h"
#include "game/Common/ProcessWide.h"
#include "game/Common/RecordRead.h"

namespace game {

namespace {

bool CheckTemplate(const ForagerTemplateTuning& t, const std::string& at, std::string& err) {
  auto negative = [&](const char* field, double v) {
    // Written as a pass on v >= 0, so a NaN is refused too. The chain below stops at the first bad
    // field, and err names that one.
    if (v >= 0) return false;
    err = at + "." + field + " is negative";
    return true;
  };
  if (negative("maxCellForAntInDunge", t.maxCellForAntInDunge) || negative("noisUpWorld", t.noisUpWorld) ||
      negative("delayTakingFood", t.delayTakingFood) || negative("maxMesseg", t.maxMesseg) ||
      negative("maxOpenFogCouner", t.maxOpenFogCouner) || negative("maxFoodCarringRepeat", t.maxFoodCarringRepeat) ||
      negative("randomPathPointDistance", t.randomPathPointDistance) ||
      negative("randomPathNoisePositinPoint", t.randomPathNoisePositinPoint) ||
      negative("doubleFoodProbably", t.doubleFoodProbably) || negative("timerReloadtMin", t.timerReloadtMin) ||
      negative("patrolProbabilityStop", t.patrolProbabilityStop) || negative("contactRadius", t.contactRadius))
    return false;
  if (!(t.deceleration > 0)) return err = at + ".deceleration must be above 0", false;
  // Equal bounds pass: 1 and 1 give a fixed reload time, while 3 and 1 are refused.
  if (t.timerRelaodtMax < t.timerReloadtMin) return err = at + ".timerRelaodtMax is below timerReloadtMin", false;
  if (t.patrolStopTimerRange.x < 0 || t.patrolStopTimerRange.y < t.patrolStopTimerRange.x)
    return err = at + ".patrolStopTimerRange must be 0 <= min <= max", false;
  if (t.patriolPos.size() < 2) return err = at + ".patriolPos needs 2 points or more", false;
  return true;
}

}  // namespace

bool ForagerTuning::Validate(std::string& err) const {
  return CheckTemplate(loader, "loader", err) && CheckTemplate(scout, "scout", err);
}

bool ForagerTuning::ReadFile(const std::string& path, ForagerTuning& out, std::string& err) {
  std::string text, why;
  if (!eng::ReadWholeFile(path, text, eng::ReadLimit::kTuning, &why)) {
    err = "cannot open " + path + ": " + why;
    return false;
  }
  if (!DataBank::ReadRecord(text, out, &why)) {
    err = path + ": " + why;
    return false;
  }
  return true;
}

// Authored data, the same for every level of the run: kept process-wide
// (game/Common/ProcessWide.h).
const ForagerTuning& ForagerTuning::Current() {
  std::optional<ForagerTuning>& current = process::tuningInUse<ForagerTuning>;
  if (!current) {
    ForagerTuning read;
    std::string err;
    if (!ReadFile(AntsTuning::DefaultPath(), read, err)) {
      eng::Log::Error("Forager tuning not read, the defaults stay: " + err);
      // Whatever a failed read left in the record is dropped, so the defaults apply as a whole.
      read = ForagerTuning{};
    }
    // Defaults are stored after a failure as well, so the file is not tried again, nor the error
    // repeated, until Reset.
    current = std::move(read);
  }
  // The reference points into the process-wide slot. SetCurrent changes the values behind it and
  // Reset ends its life, so don't hold it across a Reset.
  return *current;
}

void ForagerTuning::SetCurrent(const ForagerTuning& tuning) { process::tuningInUse<ForagerTuning> = tuning; }

void ForagerTuning::Reset() { process::tuningInUse<ForagerTuning>.reset(); }

}  // namespace game
