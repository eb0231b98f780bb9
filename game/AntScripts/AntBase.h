#pragma once
// The base of the branch-driven ants (attackers and tanks). Each ant holds a
// table from branch keys to branch functions, assembled from its template's
// list of (key, origin) entries; every frame it runs its current branch
// function. The functions come from the program's static tables: the
// generic ones here (AntBranches), the warrior caste's and the tank's. What
// makes the ant a soldier lives in its caste component (WarriorCaste).
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "game/AntScripts/Ant.h"
#include "game/AntScripts/AntCore.h"
#include "game/AntScripts/AntRecords.h"
#include "game/Common/CellIndex.h"
#include "game/Common/GameEnums.h"
#include "game/Common/GridLinks.h"
#include "game/Common/IAntServices.h"
#include "game/Common/IHatchling.h"
#include "game/Common/ISaveble.h"

namespace game {

class AntBase;
class Caste;
class CellManager;
class ManagerReqest;

// The branch keys of this scheme: the older ants' states, except that 24 is
// movementToBuryTheCage and there is no 37.
enum class Branch : int {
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
  movementToBuryTheCage = 24,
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
};
inline constexpr int kBranchLast = 36;

// Which static table supplies a key's function.
enum class BranchesOrigin : int {
  ant = 0,
  queenCaste = 1,
  loaderCaste = 2,
  scoutCaste = 3,
  builderCaste = 4,
  warriorCaste = 5,
  guardianCaste = 6,
  farmerCaste = 7,
  universalQueen = 8,
  queenOfFields = 9,
  skirmishQueen = 10,
  loader = 11,
  hopper = 12,
  adventurer = 13,
  seeker = 14,
  cartographer = 15,
  builder = 16,
  attacker = 17,
  tank = 18,
  defender = 19,
  bodyguard = 20,
};
inline constexpr int kBranchesOriginLast = 20;

using BranchFunction = void (*)(AntBase&);

// A table entry: the key, its function and the function's text form.
struct BranchEntry {
  Branch key;
  BranchFunction function;
  const char* name;
};
// A table keeps its insertion order.
using BranchTable = std::vector<BranchEntry>;

// The generic branches (waitingForThePath, walkOnSurface, movingToHouse,
// movemenToExit).
struct AntBranches {
  static const BranchTable& antBranchesByEnum();
};

struct AntBehaviourManager {
  // Fills the ant's table from the list, in order. A key given twice, or
  // missing from the table its origin names, is logged and skipped.
  static void SetSavedAntBehaviour(AntBase& ant, const std::vector<DB::BranchesByOriginEnums>& list);
  // The function of the entry's origin table, or none (null) for an origin
  // without a table; `found` is false when the origin's table lacks the key.
  static BranchFunction FindActionOrigin(const DB::BranchesByOriginEnums& entry, bool* found = nullptr);
  // The first key of the table whose function is the given one; else
  // waitingForThePath and the line "Unable to find required branch - ".
  static Branch FindEnumByAction(const BranchTable& table, BranchFunction function);
  // The text form of a function of the static tables; empty for none.
  static std::string FunctionName(BranchFunction function);
};

// The caste component of a branch-driven ant.
class Caste : public eng::MonoBehaviour {
 public:
  virtual const BranchTable& CastesBranchesByEnum() const = 0;
  virtual BranchesOrigin GetBranchesOrigin() const = 0;
  virtual void Init() {}
  virtual void Death() {}
  virtual void StopFighting() {}
  virtual void StartFighting() {}
  virtual std::string SaveCaste() { return {}; }
  virtual void LoadCaste(const std::string& /*text*/) {}
};

class AntBase : public AntCore,
                public ISaveble,
                public ITriggerAnt,
                public IDeath,
                public IStopStartFighting,
                public IHatchling {
 public:
  std::vector<eng::Ref<Caste>> castes;  // the first receives fight start and stop
  BranchTable branchesDict;             // this ant's table
  std::vector<DB::BranchesByOriginEnums> branchesByOriginEnums;
  BranchesOrigin branchesOrigin = BranchesOrigin::ant;
  CellIndex takeCell;  // kept for the record only
  eng::Ref<eng::SpriteRenderer> mainSprite;
  BranchFunction currentBranch = nullptr;

  // --- the table ---
  // The ant's function for the key; null when its table lacks it.
  BranchFunction BranchFn(Branch key) const;
  bool InBranch(Branch key) const;
  // The current branch becomes the table's function for the key (an error
  // line when the table lacks it: the ant then does nothing).
  void SetBranch(Branch key);
  Branch CurrentKey() const;

  // --- virtual operations ---
  void StopFighting() override;
  void StartFighting() override;
  void TriggerBase(eng::GameObject* /*base*/) override {}
  void TriggerLoader(eng::GameObject* /*ant*/) override {}
  void TriggerScout(eng::GameObject* /*ant*/) override {}
  void TriggerHome() override {}
  void TriggerFood(eng::GameObject* /*food*/) override {}
  void TriggerDefender(eng::GameObject* /*ant*/) override {}
  void TriggerChitin(eng::GameObject* /*chitin*/) override {}
  void TriggerQueen() override {}

  // --- life ---
  // Once, for a new ant (hatched or bought).
  void Init();
  // A new ant out of its egg: Init, then the kind's own first task.
  void Hatched() override;
  void Start() override;
  void Update() override;
  void Death() override;
  void UpdatePath() override;

  template <class T>
  T* GetCaste() const {
    for (const auto& c : castes)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }

  // --- saving ---
  void SaveAnt(DB::AntBD& r) const;
  void LoadAnt(const DB::AntBD& r);
  std::string Save() override;
  void Load(const std::string& text) override;

 private:
  bool started_ = false;
};

// The movement and route operations shared by the branch functions.
struct AntBehaviour {
  static void CheckWayForExit(AntBase& ant);
  static void AddNoise(AntBase& ant, const std::vector<CellIndex>& cells);
  static void CheckPositionInterpreter(AntBase& ant);
  static void UpdatePath(AntBase& ant);
  static bool CheckWayForOneCell(AntBase& ant, BranchFunction branch, CellIndex cell);
  static void WalkOnTheSurface(AntBase& ant);
  static void Move(AntBase& ant);
  static void RotateDirection(AntBase& ant, float degrees);
  static void SetDirection(AntBase& ant, eng::Vector2 v);
  static void SetDirection(AntBase& ant, float angleRadians);
  static void FaceTo(AntBase& ant, eng::Vector3 target);
  static void MovementToTheHouse(AntBase& ant);
  static eng::Vector2 GetRoadAngel(const AntBase& ant);
  static void MoveToInterpretedCell(AntBase& ant, float check, float chekEnd);
  static CellIndex PositionToIndex(eng::Vector3 position) { return PositionToCellIndex(position); }
  static bool RouteDone(const AntBase& ant) {
    return ant.countPosInDung >= static_cast<int>(ant.dungeonPos.size());
  }
  // Falls by the scaled frame time; true once it dropped strictly below 0.
  static bool TimerRunsOut(float& timer);
};

}  // namespace game
