#pragma once
// Builders: the colony's underground workers. They dig, fill, build and
// demolish cells, fetch food from the stocks for build sites and the queen,
// carry the queen's eggs to the queen rooms and chitin to the workshop. This
// class holds how a builder chooses its next job (a weighted draw between the
// jobs the worker priorities allow, with the route search that starts each),
// what it does each frame in each state, its contacts, fights and death, and
// its record `WorkerBD`. Every job ends, or fails, in FindTask.
#include <functional>
#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "game/AntScripts/AntWithFood.h"
#include "game/BuildingScripts/CertififcateChitin.h"
#include "game/Common/IHatchling.h"

namespace game {

class BuilderBase : public AntWithFood,
                    public IBuilderTask,
                    public IHatchling,
                    public IDeath,
                    public ITriggerAnt,
                    public IStopStartFighting {
 public:
  Branch nextDo = Branch::waitingForThePath;  // what the fetched food is for
  int TimeReloadForActionMax = 8, TimeReloadForActionMin = 3;
  bool perkBuilders = false;
  int doCounter = 0;
  int maxDo = 5;
  eng::Ref<eng::GameObject> ant;  // template of the ant in the carried egg
  eng::Ref<eng::GameObject> eggs;            // the egg shown on the builder
  eng::Ref<eng::GameObject> foodInThisTime;  // the food being picked up
  eng::Ref<eng::ParticleSystem> inwardParticle, outwardParticle;
  int eggsNoise = 3;
  CertififcateChitin certififcateChitin;
  std::string recycledChitinSprite;
  int _recycledChitin = 0;  // see RecycledChitinCount()
  CellIndex dripCell;
  float timerPickUpFoodReload = 0.5f;
  float timerBuildingReload = 1;
  float timerDestroyBuildingReload = 1;
  float timerDigReload = 1;
  float timerDripReload = 1;
  float timerDropEggsReload = 1;
  float timerTakeScaleToQueenReload = 1;
  CertificateCellToTake certificateCellToTake;

  int RecycledChitinCount() const { return _recycledChitin; }
  void SetRecycledChitinCount(int value);
  bool CarriesEgg() const { return eggShown_; }
  void ShowEgg(bool shown);
  bool CarriesNothing() const { return FoodCount() <= 0 && ChitinCount() <= 0 && RecycledChitinCount() <= 0; }

  // --- task choice ---
  // A job of the draw: its weight and the route search that starts it.
  struct Candidate {
    int weight;
    std::function<bool()> action;
  };
  // The weighted draw: r (drawn in [0, total weight)) picks the first
  // candidate whose running sum of weights exceeds it; when its search fails
  // the candidates after it are tried in order, never those before. False
  // when none started.
  static bool Draw(const std::vector<Candidate>& candidates);
  static bool Draw(const std::vector<Candidate>& candidates, int r);
  void FindTask() override;
  void ReplanFailed() override { AntWithFood::FindTask(); }
  void SetPriority();
  void CheckWayToRandomPoint(float chanceToStayStanding) override;

  // --- route searches: true when the job has started ---
  bool CheckWayJPSWithCell(const CellList& cells, Branch branch);
  bool CheckWayToTakeFoodWithCertificate(Branch branch, Branch nextDoBranch);
  bool CheckWayJPSWithCellDropFood();
  bool CheckWayForQueen();
  bool CheckWayForBuilding();
  bool CheckWayForDrip();
  bool CheckWayForDestroy();
  bool CheckWayForDig();
  bool CheckWayJPSToDropEggs(const CellList& cells);
  bool CheckWayJPSWorkshop();
  bool CheckWayJPSWithCellChitinCertificate(const CellList& cells, Branch branchOut);
  bool CheckWayForQueenToTakeChitin();
  bool CheckEmptyQueenRoom() const;

  // --- life ---
  void InitOnStart();
  // Out of its egg in a queen room: it stands there, counted, underground.
  void Hatched() override;
  // The card's stats and the builder perks, from the hub's ant stats.
  void ApplyCardStats();
  // The same, keeping its share of health.
  void ReapplyCardStats();
  void StartBase();
  void UpdateBase();
  void CheckBranch(Branch br);
  Branch GetNextDo() const { return nextDo; }

  // --- arrivals ---
  void AddEat();
  void BiteFood();
  void DropFood() override;
  bool CheckEatEmpty() override;
  void DropChitinWorkshop();
  bool DropChitinWorker();

  // --- overrides of the carrying ants ---
  void CheckWayForExit() override;
  void GetAnimationIfState() override;
  void Death() override;
  void TriggerChitin(eng::GameObject* chitin) override;
  void StopFighting() override;
  void StartFighting() override { AntWithFood::StartFighting(); }

  // --- contacts ---
  void TriggerFood(eng::GameObject* food) override;
  void TriggerHome() override {}
  void TriggerLoader(eng::GameObject*) override {}
  void TriggerScout(eng::GameObject*) override {}
  void TriggerDefender(eng::GameObject*) override {}
  void TriggerBase(eng::GameObject*) override {}
  void TriggerQueen() override;

  // --- the grid manager's view of a worker ---
  AntBranch State() const override { return state; }
  AntBranch NextDo() const override { return nextDo; }
  CellIndex TargetCell() const override;
  eng::Vector3 Position() const override;
  void SetPosInThisTime(CellIndex cell) override { PosInThisTime = cell; }
  void ClearTarget() override { takeCell.reset(); }
  void StopDigParticles() override { StopParticle(inwardParticle); }

  // --- saving ---
  DB::WorkerBD Record() const;
  std::string Save() override;
  void Load(const std::string& text) override;
  // As Load; false (with an error line, nothing changed) when the text
  // does not read as a builder record.
  bool LoadRecord(const std::string& text);
  // Throws RecordRefused, which the world load turns into its one error line.
  void ApplyRecord(const std::string& text);

  // Working pose, walking pose, standing.
  void WorkingPose() { AnimatonMove(false, true); }
  void WalkingPose() { AnimatonMove(true, false); }
  void Standing() { AnimatonMove(false, false); }

 protected:
  static void StopParticle(const eng::Ref<eng::ParticleSystem>& p);
  static void PlayParticleIfStopped(const eng::Ref<eng::ParticleSystem>& p);
  // The route-end tolerance of the state.
  float ChekEnd(Branch br) const;
  // Counts a finished job of the same kind: true while the builder may go
  // on with the same job, false once the limit is reached (maxDo re-drawn).
  bool CountsRepetition();
  void QueenFoodRepetition();
  // The common rules of a route search: way-points, pass codes, the target
  // cell and the first heading. The builder's own cell is dropped from the
  // front of a longer route when asked.
  void StartRoute(std::vector<CellIndex> route, bool dropOwnCell);
  // An empty route still starts a job when the builder stands on a target.
  bool StandOnTarget(const CellList& cells);
  // A found route is started; an empty one still starts the job when the
  // builder stands on one of the targets. False when neither.
  bool StartRouteOrStand(std::vector<CellIndex> route, bool dropOwnCell, const CellList& targets);
  // Walks a found route to the job of state `to`, waiting `reload` there.
  bool HeadFor(const std::vector<Location>& route, Branch to, float reload);
  // A route to the queen: the cell the builder carries its load for stays
  // its target.
  void StartRouteKeepingTarget(std::vector<CellIndex> route, bool dropOwnCell);
  void ReleaseChitinReservation();
  // No builder of this kind is left and no egg will hatch one.
  bool ColonyLostItsBuilders() const;

  // Handlers of the states with their own rules.
  void MovementToWarehous();
  void DelayForTakingFoodDungeon();
  void MovementToQueen();
  void WaitingEggs();
  void MovementToDropEggs();
  void MovementToBuildBuilding();
  void MovementToDripCell();
  void DripCellWork();
  void MovementToDestroyCage();
  void MovementToDestroyBuilding();
  void MovemenToGoal();
  void Expectation();
  // The chitin cycle.
  void MovementToChitinStock();
  void MovementToWorcshop();
  void RecycleScaleWork();
  void MovemenTakeScaleToQueen();
  void MovementToWorcshopifDeathWorker();
  void MovemenDropScale();
  // Stands crafting at the workshop.
  void StartCrafting(IWorkshopWork& workshop);
  IWorkshopWork* WorkshopAt(const Cell* c) const;

  bool eggShown_ = false;
  bool dead_ = false;
};

// The builder as the scenes place it; the world save keeps it under "Builder".
class Builder : public BuilderBase {
 public:
  std::string SAVEKEY() const override { return "Builder"; }
  void Start() override { StartBase(); }
  void Update() override { UpdateBase(); }
};

}  // namespace game
