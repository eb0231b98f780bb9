#pragma once
// The endless run's record, kept under "EndlessManagerDB" in the endless
// mode's world save; it has no file of its own.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/Record.h"
#include "game/Common/EnemyKinds.h"

namespace game::Menu {

struct EndlessManagerDB {
  int32_t currectStage = 0;
  int32_t currentWave = 0;
  float waveTimeLeft = 0;
  std::vector<EnemyType> enemyTypes;
  int32_t candiesCount = 0;
  bool skipWaveButtonActive = false;

  bool Validate(std::string& err) const;

  ANT_RECORD(EndlessManagerDB, currectStage, currentWave, waveTimeLeft, enemyTypes, candiesCount,
             skipWaveButtonActive)
};

}  // namespace game::Menu
