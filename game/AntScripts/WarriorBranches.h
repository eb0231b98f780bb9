/*
 * Steps of a warrior's life as functions without state of their own: progress lives in the ant
 * passed in and its WarriorCaste, so a step can be called repeatedly until it sets another Branch.
 */
#pragma once
// The warrior caste's branch functions and their table.
#include "game/AntScripts/AntBase.h"

namespace game {

struct WarriorBranches {
  static const BranchTable& castesBranchesByEnum();
  static void MovemenToGoal(AntBase& ant);
  static void Expectation(AntBase& ant);
  static void RaidMovementExit(AntBase& ant);
  static void RaidMovementHive(AntBase& ant);
  static void RaidAttackHive(AntBase& ant);
  static void RaidCheckingPlaceAroundHive(AntBase& ant);
  static void RaidMovementHome(AntBase& ant);
  static void WaitingTargetOnSurface(AntBase& ant);
  static void StopToTransmitInformation(AntBase& ant);
  static void GoToTarget(AntBase& ant);
  static void PursuitEnemy(AntBase& ant);
};

}  // namespace game
