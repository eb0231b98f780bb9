#pragma once
// The save record of the warriors (attackers and tanks): the ants' base
// record, then the caste's raid and barracks state, keys in file order.
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/Record.h"
#include "game/AntScripts/AntRecords.h"
#include "game/Common/CellIndex.h"

namespace game::DB {

struct AttackerBD : AntBD {
  CellIndex cellNumberInMatrix;  // the booked barracks place; (0, 0) when none
  bool raid = false;
  bool followOnRaid = false;
  std::vector<eng::Vector3> RaidPos;
  int RaidPosCounter = 0;
  int raidindex = 0;
  int raidCellIndex = 0;  // the raid target's index; 0 when none
  int sortingOrser = 0;
  float timerRestingTurn = 0;
  bool finishReid = false;
  bool blizkrieg = false;
  bool platoon = false;
  bool oneArmeAnt = false;
  bool siage = false;
  int targetPursuitIndex = -1;
  int checkAvalibalPlaceCount = 0;
  std::vector<eng::Vector3> raidPosBypass;

  ANT_RECORD_DERIVED(AttackerBD, AntBD, cellNumberInMatrix, raid, followOnRaid, RaidPos, RaidPosCounter, raidindex,
                     raidCellIndex, sortingOrser, timerRestingTurn, finishReid, blizkrieg, platoon, oneArmeAnt, siage,
                     targetPursuitIndex, checkAvalibalPlaceCount, raidPosBypass)
};

}  // namespace game::DB
