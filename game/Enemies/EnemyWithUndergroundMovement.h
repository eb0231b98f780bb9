#pragma once
// An enemy inside the colony's tunnels: it picks the colony's full food
// stocks, then the queen rooms holding eggs, then the full chitin stocks
// (else the queen's own cell), plans a jump-point path to one of the nearest
// of them, walks it point by point and plunders the room at its end, and
// plans again when the room is empty, when it waits without a way and when
// a cell is filled back to soil. Its movement part walks it towards
// `target` while in DungeonMove and calls MoveInDungeon each frame.
#include <vector>

#include "game/Common/CellIndex.h"
#include "game/Common/GridLinks.h"
#include "game/Enemies/RaidRecords.h"
#include "game/FightSystem/Enemy.h"

namespace game {

class Cell;
class CellGrid;

class EnemyWithUndergroundMovement : public Enemy, public ITunnelWalker {
 public:
  int dungeonRaidRandomTargetCount = 4;
  float constantNoiseMovingInTheDungeon = 0.02f;
  float noiseMovingInTheDungeon = 0.02f;
  int buildingDamage = 2;
  float cellAttackCooldown = 0.4f;
  eng::Vector2 fightingScriptDelay{2.5f, 3};
  float dungeonSpeedCoefficient = 0.6f;
  std::vector<CellIndex> dungeonPosIndex;
  std::vector<eng::Vector2> dungeonPos;
  CellIndex positionNow;
  int countPosInDung = 0;
  std::vector<int> interpretedPos;
  eng::Ref<Cell> cell;  // the room cell at the path's end
  bool reloadAttack = true;
  float cellAttackTimer = 0;

  // --- hooks ---
  void BaseUpdate() override;
  void AttackDungeonCell() override;
  void MoveInDungeon() override;
  void WaitingForThePathReached() override;
  void Death() override;

  // --- ITunnelWalker ---
  bool InDungeon() const override { return inDungeon; }
  // The grid changed after a fill: a walker or waiter plans again from where it stands.
  void UpdatePath() override;

  // --- operations ---
  CellList FormingPositions() const;
  void PathFind(CellIndex startPosition, const CellList& resultPositions);
  void FindPathFromCurrentPosition();
  void NextCell();
  void ReloadAnimationEvent() { reloadAttack = true; }
  // One code per path point: 4 at both ends, else the step into the point.
  static std::vector<int> CheckPositionInterpreter(const std::vector<CellIndex>& path);
  // Whether a walker at `position` has passed `point` entered by `code`.
  static bool PointReached(int code, eng::Vector2 position, eng::Vector2 point);
  // The world point the walker heads for at a path cell, before noise.
  static eng::Vector2 CellPoint(CellIndex c);

  DB::EnemyWithUndergroundMovementDB ProcessSave() const;
  // Fits the saved path to the grid: a target cell outside it counts as
  // none; lists of unequal length, a point count beyond the path or codes
  // outside 0..8 make the enemy plan again from where it stands.
  void ProcessLoad(const DB::EnemyWithUndergroundMovementDB& data);

  // The grid's enemy list (re-routed after fills).
  void JoinGridList();
  void LeaveGridList();

 protected:
  CellGrid* Grid() const;
  // A saved path that did not fit is replaced once the enemy runs.
  bool replanOnStart_ = false;

 private:
  void BiteTimer();
  void ShowLoss(int taken, int icon);
};

}  // namespace game
