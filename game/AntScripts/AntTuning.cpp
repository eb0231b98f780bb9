/*
 * Checks the ants' tuning and keeps the copy in use. Current, SetCurrent and Reset all go through
 * the one kTuning holder, so replacing the values changes them for all later readers. Validation
 * runs down through the nested groups and stops at the first bad value, with an error text that
 * names the field.
 */
#include "game/AntScripts/AntTuning.h"

#include <cmath>

#include "game/Common/RangeCheck.h"
#include "game/Utils/Assets.h"
#include "game/Utils/TuningFile.h"

namespace game {

namespace {
// The ants' tuning is authored data read once and the same for every level of
// the run: its values are kept process-wide (game/Common/ProcessWide.h).
constexpr CurrentTuning<AntsTuning> kTuning{"Ant tuning", &AntsTuning::DefaultPath};
}  // namespace

// The checks run in the order request, queen, fighting. A file with several bad values therefore
// reports only the first, and the rest show up once that one is mended.
bool AntsTuning::Validate(std::string& err) const {
  if (upgrade.request < 0) {
    err = "upgrade.request is negative";
    return false;
  }
  return queen.Validate(err) && DataBank::CheckNested("fighting", fighting, err);
}

std::string AntsTuning::DefaultPath() { return AssetPath("tuning/ants.json"); }

namespace {

bool NotNegative(const std::string& field, int value, std::string& err) {
  if (value >= 0) return true;
  err = field + " is " + std::to_string(value) + ", below 0";
  return false;
}

bool FiniteTime(const std::string& field, float value, std::string& err) {
  // The sign test alone would let positive infinity through, and a countdown from it would never
  // end; NaN fails both tests.
  if (std::isfinite(value) && value >= 0) return true;
  err = field + " is " + std::to_string(value) + ", not a time in seconds";
  return false;
}

}  // namespace

bool AntFightingValues::Validate(std::string& err) const {
  using DataBank::CheckRange;
  // The index goes into the field name so that the author can find the entry: a value of -1 in the
  // third one gives "abilityAttackDamageType[2].value is -1, below 0".
  for (std::size_t i = 0; i < abilityAttackDamageType.size(); ++i)
    if (!CheckRange("abilityAttackDamageType[" + std::to_string(i) + "].ability", abilityAttackDamageType[i].ability, 0,
                    kAbilityTypeLast, err) ||
        !NotNegative("abilityAttackDamageType[" + std::to_string(i) + "].value", abilityAttackDamageType[i].value, err))
      return false;
  return CheckRange("attackType", attackType, 0, kAttackTypeLast, err) &&
         CheckRange("abilityAttackType", abilityAttackType, 0, kAttackTypeLast, err) &&
         CheckRange("antFightingType", antFightingType, 0, kAntFightingTypeLast, err) &&
         FiniteTime("attackCooldown", attackCooldown, err) &&
         FiniteTime("abilityAttackCooldown", abilityAttackCooldown, err) && NotNegative("countHit", countHit, err) &&
         NotNegative("countCriticalHit", countCriticalHit, err) &&
         NotNegative("maxEnemyInFighting", maxEnemyInFighting, err) &&
         NotNegative("targetMaxCountDirectedSplash", targetMaxCountDirectedSplash, err) &&
         FiniteTime("radiusDirectedSplash", radiusDirectedSplash, err) &&
         FiniteTime("stunlockCoefficient", stunlockCoefficient, err);
}

bool AntCastesFighting::Validate(std::string& err) const {
  using DataBank::CheckNested;
  return CheckNested("worker", worker, err) && CheckNested("loader", loader, err) && CheckNested("scout", scout, err) &&
         CheckNested("defender", defender, err) && CheckNested("warrior", warrior, err) &&
         CheckNested("queen", queen, err);
}

bool AntsTuning::ReadFile(const std::string& path, AntsTuning& out, std::string& err) {
  return ReadTuningFile(path, out, err);
}

const AntsTuning& AntsTuning::Current() { return kTuning.Get(); }

void AntsTuning::SetCurrent(const AntsTuning& tuning) { kTuning.Set(tuning); }

void AntsTuning::Reset() { kTuning.Reset(); }

}  // namespace game
