#pragma once
// The base of the older ant castes (builders, loaders, scouts, defenders):
// the state the castes' handlers switch on, the heading and its display, the
// movement step, walking on the surface and home along a road, following a
// route through the grid as jittered way-points with a pass test per
// way-point, re-planning when the grid changes, the route to the exit, the
// contact sorting, death bookkeeping and the shared save record `AntBD`.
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

// Headings as rotations about the depth axis. A sprite faces up, so a
// heading's picture is turned by its angle minus 90 degrees.
struct RotatingMethods {
  // Below this length a heading counts as (0, 0).
  static constexpr float kZeroLength = 0.00001f;
  static constexpr float kRadToDeg = 57.29578f;
  // The heading's angle minus pi/2, in radians; (0, 0) gives -pi/2.
  static float GetRotationAngle(eng::Vector2 v);
  static eng::Quaternion GetRotationQuaternion(eng::Vector2 v);
  // A rotation by angle radians.
  static eng::Quaternion GetRotationQuaternion(float angle);
};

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

class Ant : public eng::MonoBehaviour, public ISaveble, public ITunnelWalker {
 public:
  using Branch = AntBranch;

  // --- state and kind ---
  Branch state = Branch::waitingForThePath;
  AntType antType = AntType::NULL_;
  AntSubType antSubType = AntSubType::Default;
  float speedMovement_ = 0;  // world units per second; see speedMovement()
  float slowdown = 1;        // speed divisor: 1 on the surface, deceleration underground
  int maxOpenFogCouner = 0;
  int maxMesseg = 0;
  float timerReloadtMin = 1, timerRelaodtMax = 2;
  int maxWalk = 0;
  float noiseMovingInTheDungeon = 0.07f;
  float offsetShadowY = -0.03f;
  float deceleration = 1;
  CellIndex maxPosition;
  // A surface ant with no leash of its own keeps within the surface tuning's
  // bounds; the second tells when it stands beyond its leash.
  void LeashToSurfaceIfUnset();
  bool BeyondSurfaceLeash() const;

  // --- the underground route ---
  std::vector<eng::Vector3> dungeonPos;   // way-points
  std::vector<CellIndex> dungeonPosIndex;  // the same route as cells
  int countPosInDung = 0;                  // way-point approached; the route's length on arrival
  CellIndex PosInThisTime;                 // the cell the ant counts as standing in
  eng::Ref<CellManager> cellManager;
  eng::Ref<Cell> takeCell;  // target of the current task
  eng::Ref<eng::Transform> piceContainer;
  float timer = 0;
  int OpenFogCounter = 0;
  bool _dunge = false;  // see Dunge()
  int messeg = 0;
  int walk = 0;
  std::vector<eng::Vector3> road;  // surface road, toward home or food
  int pointNom = 0;
  eng::Vector2 _direction;  // see direction()
  std::vector<int> interpretedPos;
  Link<IAntFighting> fighting;
  eng::Ref<eng::Collider2D> overviewTrigger;  // the sight circle
  float rotationAngleEuler = 0;
  eng::Ref<ManagerReqest> managerReqest;  // the hub, given by whoever creates or hatches the ant
  int fullHpValue = 0;
  eng::Ref<eng::Animator> animator;
  eng::Ref<eng::Transform> BodyTransform;
  eng::Ref<eng::Transform> shadowObj;
  bool moveModStop = false;
  int probabilityStoppingWhilePatrolling = 0;
  eng::Vector2 MoveStopTimeWhilePatrolling;
  int smoothRotationSpeed = 30;
  float smoothRotationChance = 0.3f;
  float rotationSpeed = 0;
  bool smoothRotation = false;

  // --- properties ---
  float speedMovement() const { return speedMovement_; }
  // Also drives the animation speed ("speedMove" = value x 1.2).
  void setSpeedMovement(float value);
  bool Dunge() const { return _dunge; }
  // Underground the speed is divided by deceleration.
  void setDunge(bool value);
  eng::Vector2 direction() const { return _direction; }
  // Stores the heading as given and turns the body and the carried piece.
  void setDirection(eng::Vector2 value);

  // --- virtual operations ---
  // The key the world save files the ant under; empty for the base.
  virtual std::string SAVEKEY() const { return {}; }
  // Re-applies the animation of the current state.
  virtual void GetAnimationIfState() {}
  // Chooses the next task.
  virtual void FindTask() = 0;
  // What a failed re-plan runs: the caste's task choice, except for the
  // builders, who fall back on the carrying ants' choice instead.
  virtual void ReplanFailed() { FindTask(); }
  virtual void Death();
  virtual void AnimatonMove(bool move);
  virtual void CheckWayForExit();

  // --- heading ---
  void SetDirection(eng::Vector2 v);
  void SetDirection(float angleRadians);
  void RotateDirection(float angleDeltaDegrees);
  // Faces a world point.
  void FaceTo(eng::Vector3 target);

  // --- movement ---
  void Move();
  void WalkOnTheSurface();
  void WalkOnTheSurfaceWithPrioretyDirection();
  void MovementToTheHouse();
  eng::Vector2 GetRoadAngel() const;

  // --- the grid ---
  void addNoise(const std::vector<CellIndex>& path);
  void addNoise(const std::vector<Location>& path);
  void addNoise(const std::vector<GridPos>& path);
  void CheckPositionInterpreter();
  void MoveToInterpretedCell(float check, float chekEnd);
  // The pass code of a step from p to q.
  static int StepCode(CellIndex p, CellIndex q);
  // Whether the ant at pos has passed way-point target coming with code.
  static bool Passes(eng::Vector2 pos, eng::Vector3 target, int code, float check);
  void UpdatePath() override;
  bool CheckWayForOneCell(Branch branchOut, CellIndex cell);
  CellIndex PositionToIndex(eng::Vector3 p) const;
  bool InDungeon() const override { return _dunge; }
  // True once the route's last way-point is reached.
  bool Arrived() const { return countPosInDung >= static_cast<int>(dungeonPos.size()); }

  // --- life ---
  // The grid of the hub the ant's creator gave it.
  void GetLinks();
  void StartAntBase();
  void UpdateTimer();
  void MessageIncrement() { ++messeg; }
  // A state some caste handles (the record's integer, checked).
  static bool IsKnownState(int value) { return value >= 0 && value <= static_cast<int>(Branch::dripCell); }

  // --- saving ---
  void SaveAnt(DB::AntBD& r) const;
  // takeCellReserved: the ant holds a reservation at the saved target, so a
  // saved (0, 0) names that cell and not "none".
  void loadAnt(const DB::AntBD& r, bool takeCellReserved);
  // A loaded ant whose fighting record says it is dead goes into its death
  // animation. Runs once both the ant's record and its fighting record are
  // in: at the end of the caste's start after a load.
  void CheckDeathAfterLoad();
  bool loadedFromSave() const { return loaded_; }

  ManagerReqest* Hub() const;
  CellManager* Grid() const;
  Cell* CellAt(CellIndex c) const;
  // The level's routes, its grid's path finder; null without a grid.
  PathFinder* Routes() const;

 protected:
  // Animation flags; nothing without an animator.
  void SetAnimatorBool(const char* name, bool value);
  void SetAnimatorTrigger(const char* name);
  void LogLoadError(const std::string& what) const;

  bool loaded_ = false;

 private:
  void PlaceShadow();
  // A walk on the surface turns either smoothly, at a drawn speed, or at
  // once to a drawn heading.
  void TurnAtRandom();
  // The next leg of a surface walk is timed; after enough legs the ant heads
  // home.
  void NextSurfaceLeg();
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
