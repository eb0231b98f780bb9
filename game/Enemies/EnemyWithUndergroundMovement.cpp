/*
 * Steers an enemy through the tunnel grid to a room it can plunder, bites that room and moves on
 * once it is empty. PathFind is the hub: it fills the parallel lists dungeonPosIndex, dungeonPos
 * and interpretedPos, resets countPosInDung and sets the action to DungeonMove or
 * WaitingForThePath. MoveInDungeon then steps through the lists and switches to AttackDungeonCell
 * at the end, where BaseUpdate runs the bite timer. AttackDungeonCell either rearms that timer for
 * the same room or calls PathFind again. Saving writes the lists together, and loading drops them
 * together when they disagree.
 */
#include "game/Enemies/EnemyWithUndergroundMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/BuildingScripts/BuildingWithFood.h"
#include "game/BuildingScripts/QueenRoom.h"
#include "game/BuildingScripts/StockChitin.h"
#include "game/Common/IColonyPanels.h"
#include "game/FightSystem/EnemyFighting.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Utils/Rand.h"

namespace game {

using Utils::Rand;

namespace {

float Distance(eng::Vector2 a, eng::Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

// Null while there is no cell manager, so callers test the result before using it.
CellGrid* EnemyWithUndergroundMovement::Grid() const {
  CellManager* cm = cellManager.get();
  return cm ? &cm->grid : nullptr;
}

eng::Vector2 EnemyWithUndergroundMovement::CellPoint(CellIndex c) {
  return {GridLayout::originX + GridLayout::stepX * static_cast<float>(c.x),
          GridLayout::originY + GridLayout::stepY * static_cast<float>(c.y) - GridLayout::rowLift};
}

// --- the grid's list ----------------------------------------------------------------------------------------

void EnemyWithUndergroundMovement::JoinGridList() {
  if (CellManager* cm = cellManager.get()) cm->enemies.AddEnemyToList(Link<ITunnelWalker>::Of(this));
}

void EnemyWithUndergroundMovement::LeaveGridList() {
  if (CellManager* cm = cellManager.get()) cm->enemies.RemoveEnemyFromList(this);
}

// --- targets and paths --------------------------------------------------------------------------------------

CellList EnemyWithUndergroundMovement::FormingPositions() const {
  CellList out;
  const ManagerReqest* hub = Hub();
  if (!hub) return out;
  out.insert(out.end(), hub->ListOfWarehousesFull.begin(), hub->ListOfWarehousesFull.end());
  out.insert(out.end(), hub->ListOfQueenRoomWhithEggs.begin(), hub->ListOfQueenRoomWhithEggs.end());
  out.insert(out.end(), hub->ListOfWarehousesChitinFull.begin(), hub->ListOfWarehousesChitinFull.end());
  // The queen's cell is a fallback, added only when all three lists are empty; with a hub present
  // the result therefore holds at least one cell.
  if (out.empty()) out.push_back(hub->QueenPosIndex);
  return out;
}

// Each inner code describes the step from the previous cell: 0 to 3 are straight steps, 5 to 8
// diagonal ones. For example, the path (2,3), (5,3), (6,4), (6,7) gives 4, 1, 7, 4. PointReached
// reads the same numbers, so the two must change together.
std::vector<int> EnemyWithUndergroundMovement::CheckPositionInterpreter(const std::vector<CellIndex>& path) {
  std::vector<int> codes;
  const std::size_t n = path.size();
  codes.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    if (i == 0 || i + 1 == n) {
      codes.push_back(4);
      continue;
    }
    const CellIndex a = path[i - 1], b = path[i];
    if (a.x == b.x || a.y == b.y) {
      if (b.x < a.x)
        codes.push_back(0);
      else if (b.x > a.x)
        codes.push_back(1);
      else if (b.y < a.y)
        codes.push_back(2);
      else if (b.y > a.y)
        codes.push_back(3);
      else
        codes.push_back(4);
    } else if (b.x > a.x) {
      codes.push_back(b.y < a.y ? 5 : 7);
    } else {
      codes.push_back(b.y < a.y ? 6 : 8);
    }
  }
  return codes;
}

// Straight and diagonal codes test whether the walker is past the point on the travelled axes, not
// how near it is, so a long frame that overshoots still counts. With code 1 and a point at x = 5,
// any x from 4.99 upward is enough. Code 4 has no direction and falls back to distance.
bool EnemyWithUndergroundMovement::PointReached(int code, eng::Vector2 p, eng::Vector2 t) {
  constexpr float slack = 0.01f;
  const bool left = p.x - slack <= t.x;
  const bool right = p.x >= t.x - slack;
  const bool down = p.y - slack <= t.y;
  const bool up = t.y - slack <= p.y;
  switch (code) {
    case 0: return left;
    case 1: return right;
    case 2: return down;
    case 3: return up;
    case 5: return right && down;
    case 6: return left && down;
    case 7: return right && up;
    case 8: return left && up;
    default: return Distance(p, t) < 0.05f;
  }
}

// The old path is cleared first, so a failed search leaves empty lists and no cell rather than a
// stale route. Failure ends in WaitingForThePath, from which WaitingForThePathReached or
// UpdatePath tries again.
void EnemyWithUndergroundMovement::PathFind(CellIndex startPosition, const CellList& resultPositions) {
  dungeonPos.clear();
  dungeonPosIndex.clear();
  interpretedPos.clear();
  countPosInDung = 0;
  CellGrid* grid = Grid();
  std::vector<std::vector<CellIndex>> paths;
  if (grid && grid->InGrid(startPosition)) {
    paths = grid->pathFinder.FindAllPathsJpsVector2(startPosition, resultPositions);
    // An unreachable target has no route; it must never win the draw over a
    // reachable one.
    std::erase_if(paths, [](const auto& p) { return p.empty(); });
  }
  if (paths.empty()) {
    cell = {};
    SetAction(Action::WaitingForThePath);
    return;
  }
  // The draw covers only the front of the returned list: with 7 routes and a count of 4 it is
  // among the first 4. The inner max keeps the argument at 1 or more even if the count is set to
  // zero or below.
  const int top = std::min(dungeonRaidRandomTargetCount, static_cast<int>(paths.size()));
  const auto& path = paths[static_cast<std::size_t>(Rand::Random(std::max(top, 1)))];
  for (CellIndex c : path) {
    dungeonPosIndex.push_back(c);
    eng::Vector2 p = CellPoint(c);
    // The sign is drawn once per point and shared by both axes, then each axis gets its own random
    // part. With the defaults of 0.02 and 0.02 a point moves at most 0.04 from its cell point on
    // either axis.
    const float shift = Rand::Bool(50) ? constantNoiseMovingInTheDungeon : -constantNoiseMovingInTheDungeon;
    p.x += shift + Rand::Random(-noiseMovingInTheDungeon, noiseMovingInTheDungeon);
    p.y += shift + Rand::Random(-noiseMovingInTheDungeon, noiseMovingInTheDungeon);
    dungeonPos.push_back(p);
  }
  interpretedPos = CheckPositionInterpreter(dungeonPosIndex);
  // The grid cannot be null here, because paths are only filled when it exists and the empty case
  // has already returned.
  Cell* last = grid->CellAt(dungeonPosIndex.back());
  cell = last;
  target = dungeonPos.front();
  SetAction(Action::DungeonMove);
}

void EnemyWithUndergroundMovement::FindPathFromCurrentPosition() {
  // Takes the start cell from the actual position, as the enemy may be between two path points.
  // NextCell instead starts from positionNow, the last cell the walk recorded.
  if (CellGrid* grid = Grid()) positionNow = grid->PositionToIndex(transform()->position());
  PathFind(positionNow, FormingPositions());
}

void EnemyWithUndergroundMovement::NextCell() { PathFind(positionNow, FormingPositions()); }

void EnemyWithUndergroundMovement::UpdatePath() {
  // An enemy that is biting is left alone: only walkers with a path and waiters plan again.
  if (death) return;
  if ((action == Action::DungeonMove && !dungeonPos.empty()) || action == Action::WaitingForThePath)
    FindPathFromCurrentPosition();
}

void EnemyWithUndergroundMovement::WaitingForThePathReached() { NextCell(); }

// --- walking ----------------------------------------------------------------------------------------------------

void EnemyWithUndergroundMovement::MoveInDungeon() {
  // countPosInDung is the index of the point being approached, and a value equal to the path
  // length means the walk is finished. A path of three points goes 0, 1, 2, 3, advancing by at
  // most one point per call.
  const int n = static_cast<int>(dungeonPos.size());
  const eng::Vector3 p3 = transform()->position();
  const eng::Vector2 p{p3.x, p3.y};
  if (countPosInDung < n) {
    const std::size_t i = static_cast<std::size_t>(countPosInDung);
    // The last point needs real closeness, not just having passed it, and leaves target unchanged
    // since no further point exists. This branch also keeps the i + 1 access below within the
    // list.
    if (countPosInDung == n - 1) {
      if (Distance(p, dungeonPos[i]) < 0.04f) {
        positionNow = dungeonPosIndex[i];
        countPosInDung = n;
      }
    } else if (PointReached(i < interpretedPos.size() ? interpretedPos[i] : 4, p, dungeonPos[i])) {
      positionNow = dungeonPosIndex[i];
      ++countPosInDung;
      target = dungeonPos[i + 1];
    }
  }
  // Also true for a loaded enemy whose saved count already equals the path length. Setting
  // reloadAttack lets BiteTimer start on the room at once.
  if (countPosInDung >= n && n > 0 && cell) {
    SetAction(Action::AttackDungeonCell);
    reloadAttack = true;
  }
}

// --- biting --------------------------------------------------------------------------------------------------------

void EnemyWithUndergroundMovement::BaseUpdate() {
  Enemy::BaseUpdate();
  if (action == Action::AttackDungeonCell) BiteTimer();
}

void EnemyWithUndergroundMovement::BiteTimer() {
  // Two conditions gate a bite: the previous one must have rearmed reloadAttack, and the cooldown
  // must have run below zero. While reloadAttack is false the countdown stands still.
  if (!reloadAttack) return;
  cellAttackTimer -= eng::Time::deltaTime();
  if (cellAttackTimer >= 0) return;
  cellAttackTimer = cellAttackCooldown;
  // Cleared before the bite is triggered, because AttackDungeonCell can run directly below and set
  // it again. Clearing it afterwards would wipe that rearming and stop the biting.
  reloadAttack = false;
  EnemyFighting* f = fightingScript.get();
  eng::Animator* a = f ? f->animator.get() : nullptr;
  // The bite lands through the attack clip's damage event; a body without
  // clips bites at once, or it would stand at the room for ever.
  if (a && a->isInitialized())
    f->SetAttack();
  else
    AttackDungeonCell();
}

// A negative icon selects the plain number without an icon. The number appears at the current
// cell, so AttackDungeonCell calls this before PathFind replaces that cell.
void EnemyWithUndergroundMovement::ShowLoss(int taken, int icon) {
  ManagerReqest* hub = Hub();
  IFloatingNumbers* numbers = hub ? hub->services.floatingNumbers.get() : nullptr;
  Cell* c = cell.get();
  if (!numbers || !c) return;
  const eng::Vector3 at = c->transform()->position();
  if (icon < 0)
    numbers->AddNumber(at, taken, UIType::attackUI, false);
  else
    numbers->AddNumber(at, taken, UIType::attackUI, static_cast<IconType>(icon), false);
}

// One bite. Returning early with reloadAttack set means the room still has something and the enemy
// stays; every other way out of the switch reaches PathFind at the bottom. That includes a lost
// cell, a building of another type and a failed cast.
void EnemyWithUndergroundMovement::AttackDungeonCell() {
  Cell* c = cell.get();
  const auto plunderFood = [&](BuildingWithFood* food) {
    if (!food || food->quantity <= 0) return false;
    ShowLoss(food->Plunder(buildingDamage), -1);
    // True tells the caller to stay for another bite. Emptying the stock with this bite returns
    // false, so the enemy plans its next route in the same call.
    if (food->quantity > 0) {
      reloadAttack = true;
      return true;
    }
    return false;
  };
  if (c) {
    switch (c->building) {
      case BuildingType::queenRoomEggs:
      case BuildingType::queenRoomFoodEggs: {
        auto* room = dynamic_cast<QueenRoom*>(c->queenRoom.get());
        // Eggs come before food. The bite that takes the last egg goes on to PathFind without
        // touching the room's food; food is bitten only if the room had no eggs when the bite
        // began.
        if (room && room->GetEggsCount() > 0) {
          ShowLoss(room->PlunderEggs(1), static_cast<int>(IconType::Eggs));
          if (enemyBase)
            if (ManagerReqest* hub = Hub())
              if (IQueenBubble* bubble = hub->queenBubble.get())
                bubble->ActivateEmotionEvent(EmotionConditionType::EggsDestroyed);
          if (room->GetEggsCount() > 0) {
            reloadAttack = true;
            return;
          }
        } else if (plunderFood(room)) {
          return;
        }
        break;
      }
      case BuildingType::stockScales: {
        auto* chitin = dynamic_cast<StockChitin*>(c->stockChitin.get());
        if (chitin && chitin->chitinCount > 0) {
          ShowLoss(chitin->PlunderChitin(1), static_cast<int>(IconType::Chitin));
          if (chitin->chitinCount > 0) {
            reloadAttack = true;
            return;
          }
        }
        break;
      }
      case BuildingType::stockFood:
        if (plunderFood(dynamic_cast<BuildingWithFood*>(c->stock.get()))) return;
        break;
      default: break;
    }
  }
  // PathFind changes the action, which stops BiteTimer until the enemy arrives somewhere again.
  PathFind(positionNow, FormingPositions());
  reloadAttack = true;
}

// --- death ---------------------------------------------------------------------------------------------------------

void EnemyWithUndergroundMovement::Death() {
  // Leaves the list before the base class handles the death, so the grid no longer holds this
  // enemy from then on.
  LeaveGridList();
  Enemy::Death();
}

// --- saving ---------------------------------------------------------------------------------------------------------

DB::EnemyWithUndergroundMovementDB EnemyWithUndergroundMovement::ProcessSave() const {
  DB::EnemyWithUndergroundMovementDB r;
  r.enemy = Enemy::ProcessSave();
  r.dungeonPosIndex = dungeonPosIndex;
  r.dungeonPos = dungeonPos;
  const Cell* c = cell.get();
  // The cell is saved by its matrix index, with -1, -1 standing for no cell; ProcessLoad turns the
  // index back into a reference.
  r.cellNumberInTheMatrix = c ? c->NumberInTheMatrix : CellIndex{-1, -1};
  r.countPosInDung = countPosInDung;
  r.interpretedPos = interpretedPos;
  r.positionNow = positionNow;
  r.reloadAttack = reloadAttack;
  r.cellAttackTimer = cellAttackTimer;
  return r;
}

void EnemyWithUndergroundMovement::ProcessLoad(const DB::EnemyWithUndergroundMovementDB& data) {
  Enemy::ProcessLoad(data.enemy);
  dungeonPosIndex = data.dungeonPosIndex;
  dungeonPos = data.dungeonPos;
  countPosInDung = data.countPosInDung;
  interpretedPos = data.interpretedPos;
  positionNow = data.positionNow;
  reloadAttack = data.reloadAttack;
  cellAttackTimer = data.cellAttackTimer;
  cell = {};
  const CellIndex at = data.cellNumberInTheMatrix;
  CellGrid* grid = Grid();
  if (at.x != -1 && at.y != -1 && grid && grid->InGrid(at)) cell = grid->CellAt(at);
  const std::size_t n = dungeonPos.size();
  const bool codesFit = std::all_of(interpretedPos.begin(), interpretedPos.end(), [](int c) { return c >= 0 && c <= 8; });
  // The lists are indexed in parallel, so their lengths must match. A count equal to n is valid
  // and means the end was reached: for 5 points, 0 to 5 pass and 6 does not.
  const bool fits = dungeonPosIndex.size() == n && interpretedPos.size() == n && countPosInDung >= 0 &&
                    countPosInDung <= static_cast<int>(n) && codesFit;
  if (!fits) {
    eng::Log::Error("!EnemyWithUndergroundMovement load " + std::to_string(index) +
                    ": the saved path does not fit; it plans again from where it stands");
    dungeonPos.clear();
    dungeonPosIndex.clear();
    interpretedPos.clear();
    countPosInDung = 0;
    replanOnStart_ = true;
  } else if (countPosInDung < static_cast<int>(n)) {
    // The target is not part of this record's own fields, so it is rebuilt from the point being
    // approached. A finished path has no such point and is skipped.
    target = dungeonPos[static_cast<std::size_t>(countPosInDung)];
  }
  loaded = true;
}

}  // namespace game
