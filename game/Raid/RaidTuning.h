#pragma once
// The raid panel's values set in the scene: the raid limit, the budget in
// weight units, the warriors' weights, the detour circle, the per-place
// offsets and the number of subtype tabs. Authored in
// assets/tuning/raids.json; a bad value (a weight below 1, a noise table
// shorter than the largest raid the budget allows, ...) is refused with an
// error line naming the file and the field, and the defaults stay.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/Record.h"

namespace game {

struct RaidTuning {
  int maxRaid = 5;
  int maxAnt = 20;
  float bypassRadius = 1.2f;
  float lastPointNoiseCoeff = 0.5f;
  int maxPanelToEnabelScroll = 3;
  int attackerWeight = 1;
  int tankWeight = 2;
  int tabs = 2;
  std::vector<eng::Vector2> raidPositionNoise = DefaultNoise(30);

  ANT_RECORD(RaidTuning, maxRaid, maxAnt, bypassRadius, lastPointNoiseCoeff, maxPanelToEnabelScroll, attackerWeight,
             tankWeight, tabs, raidPositionNoise)

  // The largest raid the budget allows: maxAnt plus the Platoon perk's 5,
  // by the lightest weight.
  int LargestRaid() const;
  bool Validate(std::string& err) const;
  // Offsets on a small spiral round the target, one per place.
  static std::vector<eng::Vector2> DefaultNoise(int places);

  static const RaidTuning& Current();
  static void SetCurrent(const RaidTuning& tuning);
  static void Reset();
  static std::string DefaultPath();
  // False with an error line naming the file and the field; `out` unchanged.
  static bool ReadFile(const std::string& path, RaidTuning& out);
};

}  // namespace game
