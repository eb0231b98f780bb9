#pragma once
// The ants as the grid manager and the cells reach them: the builders they
// re-plan or release, and the level's queen.
#include "engine/core/Math.h"
#include "game/Common/CellIndex.h"

namespace game {

// The state of the older ant castes; stored as its integer value.
enum class AntBranch : int {
  waitingForThePath = 0,
  walkOnSurface = 1,
  movingToHouse = 2,
  movingTowardsFoodFromHome = 3,
  stopForInformation = 4,
  stopToTransmitInformation = 5,
  movementToWarehous = 6,
  movemenToGoal = 7,
  movemenToExit = 8,
  delayForTakingFood = 9,
  delayForTakingFoodDungeon = 10,
  waitingTargetOnSurface = 11,
  goToTarget = 12,
  PursuitEnemy = 13,
  raidMovementExit = 14,
  raidMovementHive = 15,
  raidAttackHive = 16,
  raidCheckingPlaceAroundHive = 17,
  raidMovementHome = 18,
  patrollingTheSurface = 19,
  movementToQueen = 20,
  movementToWarehouse = 21,
  movementToDropEggs = 22,
  movementToBuildBuilding = 23,
  movementToDripCell = 24,
  movementToDestroyCage = 25,
  movementToDestroyBuilding = 26,
  movementForDropFood = 27,
  movementToChitinStock = 28,
  recycleScale = 29,
  movemenTakeScaleToQueen = 30,
  movementToWorcshop = 31,
  movementToWorcshopifDeathWorker = 32,
  movemenDropScale = 33,
  expectation = 34,
  waitingEggs = 35,
  defoult = 36,
  dripCell = 37,
};

// A builder of the grid manager's worker list.
class IBuilderTask {
 public:
  virtual ~IBuilderTask() = default;
  virtual AntBranch State() const = 0;
  virtual AntBranch NextDo() const = 0;
  // The cell its task is about; outside the grid when it has none.
  virtual CellIndex TargetCell() const = 0;
  virtual eng::Vector3 Position() const = 0;
  virtual void SetPosInThisTime(CellIndex cell) = 0;
  virtual void ClearTarget() = 0;
  virtual void CheckWayToRandomPoint(float radius) = 0;
  virtual void StopDigParticles() = 0;
  // Chooses its next task by the worker priorities.
  virtual void FindTask() = 0;
};

// The level's queen.
class IQueen {
 public:
  virtual ~IQueen() = default;
  // Takes her place among the queen rooms.
  virtual void movingQueenOnAllAxes() = 0;
  // Re-checks her vertical placement in the underground view.
  virtual void CheckVerticalPos() {}
  // She was hit: her healing waits again from now.
  virtual void UpdateStartRecoveryTimer() {}
  // Her tap area follows build mode and the camera.
  virtual void OnOffCollider(bool /*on*/) {}
};

}  // namespace game
