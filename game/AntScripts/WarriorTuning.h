#pragma once
// The warrior templates' values set in the scene: each kind's branch list
// (key and origin), the waiting turns,
// the raid search counts and the road hand-overs. Authored under "attacker"
// and "tank" in assets/tuning/ants.json and read once on first use; a file
// whose list misses a key the branches switch to, names one twice or names
// an unknown key or origin is refused with an error line naming the file
// and the field, and the defaults stay.
#include <string>
#include <vector>

#include "engine/json/Record.h"
#include "game/AntScripts/AntRecords.h"

namespace game {

struct WarriorTemplateTuning {
  std::vector<DB::BranchesByOriginEnums> branches;
  float deceleration = 2;
  float noiseMovingInTheDungeon = 0.07f;
  float offsetShadowY = -0.03f;
  int maxOpenFogCouner = 0;
  int maxMesseg = 3;
  float timerReloadtMin = 1;
  float timerRelaodtMax = 3;
  int smoothRotationSpeed = 30;
  float smoothRotationChance = 0.3f;
  int timerRestingTurnMin = 2;
  int timerRestingTurnMax = 6;
  int restingTurnValue = 40;
  int checkAvalibalPlaceCountSolidFood = 3;
  int checkAvalibalPlaceCountBase = 6;
  bool moveModStop = false;
  std::string bodySprite = "ant/attacker";
  std::string shadowSprite = "ant/shadow";
  float contactRadius = 0.06f;

  ANT_RECORD(WarriorTemplateTuning, branches, deceleration, noiseMovingInTheDungeon, offsetShadowY,
             maxOpenFogCouner, maxMesseg, timerReloadtMin, timerRelaodtMax, smoothRotationSpeed, smoothRotationChance,
             timerRestingTurnMin, timerRestingTurnMax, restingTurnValue, checkAvalibalPlaceCountSolidFood,
             checkAvalibalPlaceCountBase, moveModStop, bodySprite, shadowSprite, contactRadius)
};

struct WarriorsTuning {
  WarriorTemplateTuning attacker = DefaultAttacker();
  WarriorTemplateTuning tank = DefaultTank();

  ANT_RECORD(WarriorsTuning, attacker, tank)

  static WarriorTemplateTuning DefaultAttacker();
  static WarriorTemplateTuning DefaultTank();
  // Every list holds each key the branches switch to, none twice, and only
  // known keys and origins; false with err naming the field.
  bool Validate(std::string& err) const;

  // The values in use, read from the ants' tuning file on first use.
  static const WarriorsTuning& Current();
  static void SetCurrent(const WarriorsTuning& tuning);
  static void Reset();
  // False with an error line naming the file and the field; `out` unchanged.
  static bool ReadFile(const std::string& path, WarriorsTuning& out);
};

}  // namespace game
