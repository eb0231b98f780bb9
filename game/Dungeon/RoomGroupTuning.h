#pragma once
// The room groups' values set in the scene, authored under "roomGroups" in
// assets/tuning/level.json: the warrior exchange's interval and warrior
// kind, and the share of the food capacity the revive grants in its second
// tier. Read with checks when a level is set up; a refused value is
// reported with the file and the field, and the defaults stay.
#include <string>

#include "engine/core/Math.h"
#include "engine/json/Record.h"
#include "game/Common/GameEnums.h"

namespace game {

struct RoomGroupTuning {
  // Seconds between two warrior exchanges, drawn in [x, y).
  eng::Vector2Int swichAttacerReload{30, 90};
  // Attacker: barracks exchange attackers; Tank: tank barracks exchange tanks.
  AntSubType warriorSwitchType = AntSubType::Attacker;
  // The second revive tier grants this share of the food capacity.
  float reviveTier2FoodFraction = 0.4f;

  ANT_RECORD(RoomGroupTuning, swichAttacerReload, warriorSwitchType, reviveTier2FoodFraction)

  // The interval is not empty, the kind is an ant kind, the share lies in (0, 1].
  bool Validate(std::string& err) const;

  // The values of the file's "roomGroups" part; the defaults (with an error
  // line naming the file and the field) when the part is missing or refused.
  static RoomGroupTuning Read(const std::string& path);
  static std::string DefaultPath();
};

}  // namespace game
