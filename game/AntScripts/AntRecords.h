#pragma once
// The save records of the older ants: `AntBD` (every older ant and the
// warriors), `AntWithFoodBD` (the carrying ants) and `WorkerBD` (builders).
// Their members are the JSON keys, in file order, a base record's first.
// States, kinds and cell indices are kept as the integers the file holds;
// the ant checks them when it loads.
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/Record.h"
#include "game/Common/CellIndex.h"

namespace game::DB {

// One entry of a branch-driven ant's list: the branch key and the origin
// whose table gives its function.
struct BranchesByOriginEnums {
  int key = 0;
  int value = 0;

  ANT_RECORD(BranchesByOriginEnums, key, value)
};

struct AntBD {
  float speedMovement = 0;
  int maxWalk = 0;
  int antType = 0;
  std::vector<eng::Vector3> dungeonPos;
  std::vector<CellIndex> dungeonPosIndex;
  int countPosInDung = 0;
  CellIndex PosInThisTime;
  CellIndex takeCell;  // (0, 0) when the ant has no target
  float timer = 0;
  int OpenFogCounter = 0;
  bool dange = false;  // underground
  int messeg = 0;
  int walk = 0;
  std::vector<eng::Vector3> road;
  int pointNom = 0;
  eng::Vector2 direction;
  int branch = 0;  // the newer castes' state; older ants leave it 0
  int state = 0;
  std::vector<BranchesByOriginEnums> branchesByOriginEnums;  // newer castes only
  std::vector<int> interpretedPos;
  float rotationAngleEuler = 0;
  bool moveModStop = false;
  int fullHpValue = 0;

  ANT_RECORD(AntBD, speedMovement, maxWalk, antType, dungeonPos, dungeonPosIndex, countPosInDung, PosInThisTime,
             takeCell, timer, OpenFogCounter, dange, messeg, walk, road, pointNom, direction, branch, state,
             branchesByOriginEnums, interpretedPos, rotationAngleEuler, moveModStop, fullHpValue)
};

struct AntWithFoodBD : AntBD {
  int chitin = 0;
  int foodType = 0;
  int foodDamage = 0;
  int patrolCounter = 0;
  std::vector<eng::Vector3> patriolPos;
  float patrolNoise = 0;
  CellIndex patrolStopTimerRange;
  float patrolProbabilityStop = 0;
  float patrolStopTimer = 0;
  float doubleFoodProbably = 0;
  float delayTakingFood = 0;
  int colfood = 0;
  bool isActualCertificateCell = false;
  bool knowAboutFood = false;

  ANT_RECORD_DERIVED(AntWithFoodBD, AntBD, chitin, foodType, foodDamage, patrolCounter, patriolPos, patrolNoise,
                     patrolStopTimerRange, patrolProbabilityStop, patrolStopTimer, doubleFoodProbably,
                     delayTakingFood, colfood, isActualCertificateCell, knowAboutFood)
};

struct WorkerBD : AntWithFoodBD {
  int recycledChitin = 0;
  int TimeReloadForActionMax = 0;
  int TimeReloadForActionMin = 0;
  int doCounter = 0;
  int maxDo = 0;
  bool PerkBuilders = false;
  int ant = 0;  // the kind in the carried egg; 0 when none
  int nextDo = 0;
  bool certificateChitin = false;
  bool isActualCertificateCellToTake = false;
  CellIndex dripCell;

  ANT_RECORD_DERIVED(WorkerBD, AntWithFoodBD, recycledChitin, TimeReloadForActionMax, TimeReloadForActionMin,
                     doCounter, maxDo, PerkBuilders, ant, nextDo, certificateChitin, isActualCertificateCellToTake,
                     dripCell)
};

}  // namespace game::DB
