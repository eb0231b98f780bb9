#pragma once
// What every ant shares, whichever way it picks its next step (the older
// castes switch on a state, see Ant; the warriors run branch functions, see
// AntBase): the tuned movement values, the route through the grid with its
// pass codes, the surface road, the heading and its display, the animator
// flags, the links to the hub and its grid, the colony counts that an ant's
// start and death change, and the common part of the shared save record.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "game/AntScripts/AntRecords.h"
#include "game/Common/CellIndex.h"
#include "game/Common/GameEnums.h"
#include "game/Common/GridLinks.h"
#include "game/Common/IAntServices.h"
#include "game/Common/IAnts.h"

namespace game {

class CellManager;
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

// The hub's list of tunnel walkers an ant scheme joins.
using WalkerList = std::vector<Link<ITunnelWalker>> ManagerReqest::*;

class AntCore : public eng::MonoBehaviour, public ITunnelWalker {
 public:
  // --- kind and tuning ---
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
  CellIndex maxPosition;  // surface leash; (0, 0): none

  // --- the underground route ---
  std::vector<eng::Vector3> dungeonPos;   // way-points
  std::vector<CellIndex> dungeonPosIndex;  // the same route as cells
  int countPosInDung = 0;                  // way-point approached; the route's length on arrival
  CellIndex PosInThisTime;                 // the cell the ant counts as standing in
  eng::Ref<CellManager> cellManager;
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
  virtual void AnimatonMove(bool move);

  // --- heading: the body, the carried piece and the shadow turn with it ---
  void SetDirection(eng::Vector2 v);
  void SetDirection(float angleRadians);
  void RotateDirection(float angleDeltaDegrees);
  // Faces a world point.
  void FaceTo(eng::Vector3 target);
  // Toward the road's current point (its last once past the end), or the
  // anthill without a road.
  eng::Vector2 GetRoadAngel() const;
  // Faces the road's current point, moving on to the next one within reach;
  // near the road's end, and without one, the anthill.
  void FaceAlongRoad();

  // --- the route ---
  // The cells as the route, each way-point jittered within the dungeon noise.
  void addNoise(const std::vector<CellIndex>& path);
  // The pass code of each way-point, from the route's cells.
  void CheckPositionInterpreter();
  // The pass code of a step from p to q.
  static int StepCode(CellIndex p, CellIndex q);
  // Whether the ant at pos has passed way-point target coming with code.
  static bool Passes(eng::Vector2 pos, eng::Vector3 target, int code, float check);
  // The states (branch keys) whose route is planned again when the grid
  // changes.
  static bool ReplansIn(int state);
  bool InDungeon() const override { return _dunge; }
  bool BeyondSurfaceLeash() const;

  // --- steps both schemes build on ---
  // The shadow follows the ant, offset below it, at the ant's depth.
  void PlaceShadow();
  // A walk on the surface turns either smoothly, at a drawn speed, or at
  // once to a drawn heading.
  void TurnAtRandom();
  // The next leg of a surface walk is timed; after enough legs the ant turns
  // home along a one-point road (true), and its scheme sends it there.
  bool NextSurfaceLeg();
  // A planned route starts: pass codes, the re-plan timer, walking.
  void StartRoute();

  // --- life ---
  // The grid of the hub the ant's creator gave it.
  void GetLinks();
  void MessageIncrement() { ++messeg; }
  bool loadedFromSave() const { return loaded_; }
  // A loaded ant whose fighting record says it is dead goes into its death
  // animation. Runs once both the ant's record and its fighting record are
  // in: at the end of the ant's start after a load.
  void CheckDeathAfterLoad();

  ManagerReqest* Hub() const;
  CellManager* Grid() const;
  // Animation flags; nothing without an animator.
  void SetAnimatorBool(const char* name, bool value);
  void SetAnimatorTrigger(const char* name);

 protected:
  // The ant joins its scheme's walkers once and, where the level has
  // bounds, takes half of them as its surface leash.
  void JoinWalkers(WalkerList walkers);
  // A death's counts (stock animator, statistics, counters) and the ant
  // leaves its scheme's walkers.
  void CountDeath(WalkerList walkers);
  // What both schemes save alike.
  void SaveCore(DB::AntBD& r) const;

  bool loaded_ = false;
};

}  // namespace game
