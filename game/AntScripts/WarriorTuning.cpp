/*
 * Builds the default tuning of the two warrior kinds, checks a tuning field by field, and holds
 * the values in use in one process-wide optional. The first Current call finds that optional empty
 * and fills it from the ants' tuning file; later calls return the stored value. SetCurrent
 * replaces the value without reading a file, and Reset empties the optional, so the next Current
 * reads again.
 */
#include "game/AntScripts/WarriorTuning.h"

#include <set>

#include "engine/services/AtomicFile.h"
#include "engine/services/Log.h"
#include "game/AntScripts/AntBase.h"
#include "game/AntScripts/AntTuning.h"
#include "game/Common/ProcessWide.h"
#include "game/Common/RecordRead.h"

namespace game {

namespace {

// The keys the warriors' branch functions switch to.
constexpr int kRequiredKeys[] = {0, 1, 2, 5, 7, 8, 11, 12, 13, 14, 15, 16, 17, 18, 34};

// The key decides the origin: key 0 gives ant for both kinds, key 5 gives warriorCaste for both,
// and key 7 gives warriorCaste for the attacker but tank for the tank.
std::vector<DB::BranchesByOriginEnums> WarriorList(bool tank) {
  const int ant = static_cast<int>(BranchesOrigin::ant);
  const int caste = static_cast<int>(BranchesOrigin::warriorCaste);
  const int own = static_cast<int>(BranchesOrigin::tank);
  std::vector<DB::BranchesByOriginEnums> list;
  for (int key : kRequiredKeys) {
    int origin = caste;
    if (key == 0 || key == 1 || key == 2 || key == 8) origin = ant;
    if (tank && (key == 7 || key == 12)) origin = own;
    list.push_back({key, origin});
  }
  return list;
}

// Stops at the first fault, so err describes one entry. Both range checks come before
// FindActionOrigin, which therefore sees known keys and origins alone.
bool ValidateList(const std::string& field, const std::vector<DB::BranchesByOriginEnums>& list, std::string& err) {
  std::set<int> seen;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string at = field + ".branches[" + std::to_string(i) + "]";
    if (list[i].key < 0 || list[i].key > kBranchLast) {
      err = at + ".key is " + std::to_string(list[i].key) + ", outside 0.." + std::to_string(kBranchLast);
      return false;
    }
    if (list[i].value < 0 || list[i].value > kBranchesOriginLast) {
      err = at + ".value is " + std::to_string(list[i].value) + ", outside 0.." + std::to_string(kBranchesOriginLast);
      return false;
    }
    if (!seen.insert(list[i].key).second) {
      err = at + ".key " + std::to_string(list[i].key) + " is listed twice";
      return false;
    }
    // Starts true: the pair is refused if the lookup clears it.
    bool found = true;
    AntBehaviourManager::FindActionOrigin(list[i], &found);
    if (!found) {
      err = at + ": origin " + std::to_string(list[i].value) + " has no branch " + std::to_string(list[i].key);
      return false;
    }
  }
  // Extra keys are accepted as long as their origin has the branch; a list without 34 fails here.
  for (int key : kRequiredKeys)
    if (!seen.count(key)) {
      err = field + ".branches lacks key " + std::to_string(key);
      return false;
    }
  return true;
}

bool ValidateKind(const std::string& field, const WarriorTemplateTuning& t, std::string& err) {
  if (!ValidateList(field, t.branches, err)) return false;
  // Equal bounds are refused too: 2 and 6 pass, 6 and 6 do not.
  if (t.timerRestingTurnMin >= t.timerRestingTurnMax) {
    err = field + ".timerRestingTurnMin must be below timerRestingTurnMax";
    return false;
  }
  if (t.deceleration <= 0) {
    err = field + ".deceleration must be above 0";
    return false;
  }
  if (t.maxMesseg < 0 || t.checkAvalibalPlaceCountBase < 0 || t.checkAvalibalPlaceCountSolidFood < 0) {
    err = field + ": counts must not be negative";
    return false;
  }
  return true;
}

}  // namespace

WarriorTemplateTuning WarriorsTuning::DefaultAttacker() {
  WarriorTemplateTuning t;
  t.branches = WarriorList(false);
  return t;
}

WarriorTemplateTuning WarriorsTuning::DefaultTank() {
  WarriorTemplateTuning t;
  t.branches = WarriorList(true);
  t.bodySprite = "ant/tank";
  t.contactRadius = 0.09f;
  return t;
}

bool WarriorsTuning::Validate(std::string& err) const {
  // The tank is checked after the attacker passes, so with faults in both err names the
  // attacker's.
  return ValidateKind("attacker", attacker, err) && ValidateKind("tank", tank, err);
}

// The reference points into the optional, so it must not be kept across Reset.
const WarriorsTuning& WarriorsTuning::Current() {
  std::optional<WarriorsTuning>& current = process::tuningInUse<WarriorsTuning>;
  if (!current) {
    WarriorsTuning read;
    // The result can be ignored: after a failure the defaults are stored, and the file is not
    // tried again on the next call.
    ReadFile(AntsTuning::DefaultPath(), read);
    current = std::move(read);
  }
  return *current;
}

void WarriorsTuning::SetCurrent(const WarriorsTuning& tuning) { process::tuningInUse<WarriorsTuning> = tuning; }

void WarriorsTuning::Reset() { process::tuningInUse<WarriorsTuning>.reset(); }

bool WarriorsTuning::ReadFile(const std::string& path, WarriorsTuning& out) {
  std::string text, why;
  if (!eng::ReadWholeFile(path, text, eng::ReadLimit::kTuning, &why)) {
    eng::Log::Error("Warrior tuning: cannot read " + path + ": " + why);
    return false;
  }
  if (!DataBank::ReadRecord(text, out, &why)) {
    eng::Log::Error("Warrior tuning " + path + ": " + why + "; the defaults stay");
    return false;
  }
  return true;
}

}  // namespace game
