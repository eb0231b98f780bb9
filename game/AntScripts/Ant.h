#pragma once
// The base of the older ant castes (builders, loaders, scouts, defenders),
// on what every ant shares (AntCore): the state the castes' handlers switch
// on, the movement step, walking on the surface and home along a road,
// following a route through the grid with a pass test per way-point,
// re-planning when the grid changes, the route to the exit, the contact
// sorting, death bookkeeping and the castes' part of the save record `AntBD`.
//
// World layout: cell (x, y) has its centre at (100 + 0.32 x, -25 + 0.28 y);
// ants walk 0.08 below the cell centres, and an ant's depth equals its y
// after every movement step.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "game/AntScripts/AntCore.h"
#include "game/AntScripts/AntRecords.h"
#include "game/Grid/Cell.h"
#include "game/Common/ISaveble.h"
#include "game/Common/IAntServices.h"
#include "game/Common/IAnts.h"
#include "game/Common/CellIndex.h"
#include "game/Common/GameEnums.h"
#include "game/Common/GridLinks.h"
#include "game/PathFinder/JumpPointSearch.h"
#include "game/PathFinder/Location.h"

namespace game {

class CellManager;
class PathFinder;
class ManagerReqest;

// The contacts an ant's collider sorts by the other collider's tag.
class ITriggerAnt {
 public:
  virtual ~ITriggerAnt() = default;
  virtual void TriggerFood(eng::GameObject* food) = 0;
  virtual void TriggerHome() = 0;
  virtual void TriggerLoader(eng::GameObject* ant) = 0;
  virtual void TriggerScout(eng::GameObject* ant) = 0;
  virtual void TriggerDefender(eng::GameObject* ant) = 0;
  virtual void TriggerBase(eng::GameObject* base) = 0;
  virtual void TriggerChitin(eng::GameObject* chitin) = 0;
  virtual void TriggerQueen() = 0;
};

class Ant : public AntCore, public ISaveble {
 public:
  using Branch = AntBranch;

  Branch state = Branch::waitingForThePath;
  eng::Ref<Cell> takeCell;  // target of the current task
  int probabilityStoppingWhilePatrolling = 0;
  eng::Vector2 MoveStopTimeWhilePatrolling;

  // A surface ant with no leash of its own keeps within the surface tuning's
  // bounds.
  void LeashToSurfaceIfUnset();

  // What a failed re-plan runs: the caste's task choice, except for the
  // builders, who fall back on the carrying ants' choice instead.
  virtual void ReplanFailed() { FindTask(); }
  virtual void Death();
  virtual void CheckWayForExit();

  // --- movement ---
  void Move();
  void WalkOnTheSurface();
  void WalkOnTheSurfaceWithPrioretyDirection();
  void MovementToTheHouse();

  // --- the grid ---
  using AntCore::addNoise;
  void addNoise(const std::vector<Location>& path);
  void addNoise(const std::vector<GridPos>& path);
  void MoveToInterpretedCell(float check, float chekEnd);
  void UpdatePath() override;
  bool CheckWayForOneCell(Branch branchOut, CellIndex cell);
  CellIndex PositionToIndex(eng::Vector3 p) const;
  // True once the route's last way-point is reached.
  bool Arrived() const { return countPosInDung >= static_cast<int>(dungeonPos.size()); }

  // --- life ---
  void StartAntBase();
  void UpdateTimer();
  // A state some caste handles (the record's integer, checked).
  static bool IsKnownState(int value) { return value >= 0 && value <= static_cast<int>(Branch::dripCell); }

  // --- saving ---
  void SaveAnt(DB::AntBD& r) const;
  // takeCellReserved: the ant holds a reservation at the saved target, so a
  // saved (0, 0) names that cell and not "none".
  void loadAnt(const DB::AntBD& r, bool takeCellReserved);

  Cell* CellAt(CellIndex c) const;
  // The level's routes, its grid's path finder; null without a grid.
  PathFinder* Routes() const;

 protected:
  void LogLoadError(const std::string& what) const;
};

// The ant's contact collider: sorts what it touches by tag and tells the ant.
class AntTrigger : public eng::MonoBehaviour {
 public:
  eng::Ref<eng::GameObject> antObj;
  Link<ITriggerAnt> ant;
  AntType type = AntType::NULL_;

  void Awake() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;
};

}  // namespace game
