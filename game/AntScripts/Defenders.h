#pragma once
// The surface's guards. Defenders and bodyguards climb out of the nest and
// patrol round the anthill in a stop-and-go walk of random headings, heading
// home after a number of walks that grows with the number of defenders
// (the hub's patrol counter); enemies in sight join a pursuit pool and are
// chased in slices of 4 seconds. A bodyguard also escorts: meeting a loader
// or a scout with a food road, it takes the road out and back, and then
// ignores escorts for a random number of returns home.
#include <string>
#include <vector>

#include "engine/json/Record.h"
#include "game/AntScripts/Ant.h"
#include "game/AntScripts/LevelAntRecords.h"
#include "game/Common/IAntServices.h"
#include "game/Common/IHatchling.h"
#include "game/Common/IWarrior.h"
#include "game/Common/MissingParts.h"
#include "game/Common/SurfaceSeams.h"

namespace game {

// The scene-set values of one defender kind.
struct DefenderTemplateTuning {
  int probabilityStoppingWhilePatrolling = 30;      // percent per leg
  eng::Vector2 MoveStopTimeWhilePatrolling{0.5f, 1.5f};  // an escort's pauses
  float timerReloadtMin = 1.5f, timerRelaodtMax = 3.5f;  // legs and pauses of the patrol
  eng::Vector2Int patrolingLoop{2, 5};               // returns home between escorts, [x, y)
  float deceleration = 1.6f;
  float noiseMovingInTheDungeon = 0.07f;
  float contactRadius = 0.12f;
  std::string bodySprite = "ant/defender";
  std::string shadowSprite = "ant/shadow";
  ANT_RECORD(DefenderTemplateTuning, probabilityStoppingWhilePatrolling, MoveStopTimeWhilePatrolling, timerReloadtMin,
             timerRelaodtMax, patrolingLoop, deceleration, noiseMovingInTheDungeon, contactRadius, bodySprite,
             shadowSprite)
};

// "defender" and "bodyguard" in assets/tuning/ants.json.
struct DefenderTuning {
  DefenderTemplateTuning defender;
  DefenderTemplateTuning bodyguard;
  ANT_RECORD(DefenderTuning, defender, bodyguard)

  bool Validate(std::string& err) const;
  static const DefenderTuning& Current();
  static void SetCurrent(const DefenderTuning& tuning);
  static void Reset();
};

class DefenderBase : public Ant,
                     public ITriggerAnt,
                     public IHatchling,
                     public IDeath,
                     public IStopStartFighting,
                     public ISightOwner {
 public:
  static constexpr float kPursuitSlice = 4;

  eng::Ref<eng::GameObject> targetPursuit;
  float noisUpWorld = 0;
  std::vector<Link<IEnemyFighting>> pullEnemy;  // newest last
  Link<IEnemyFighting> targetPursuitFS;
  int maxPatroling = 2;

  void ApplyTemplate(const DefenderTemplateTuning& t);

  virtual void InitOnStart();
  void Hatched() override;
  void Start() override { StartBase(); }
  void Update() override { UpdateBase(); }
  void StartBase();
  void UpdateBase();
  void CheckStartWay();
  void CheckBranch(Branch s);
  void WalkOnTheSurfaceStopAndGo();
  void CheckNextPursuitEnemy();
  void FindTask() override { CheckWayForExit(); }

  // --- contacts: only the anthill matters, and a bodyguard's escorts ---
  void TriggerFood(eng::GameObject*) override {}
  void TriggerHome() override;
  void TriggerLoader(eng::GameObject*) override {}
  void TriggerScout(eng::GameObject*) override {}
  void TriggerDefender(eng::GameObject*) override {}
  void TriggerBase(eng::GameObject*) override {}
  void TriggerChitin(eng::GameObject*) override {}
  void TriggerQueen() override {}

  // --- sight ---
  void EnemyEnter(eng::GameObject* enemy) override;
  void EnemyExit(eng::GameObject* enemy) override;
  void FogSeen() override {}

  void GetAnimationIfState() override;
  void StartFighting() override { AnimatonMove(false); }
  void StopFighting() override { GetAnimationIfState(); }
  void Death() override;

  std::string Save() override;
  void Load(const std::string& text) override;
  // Its card's stats again, keeping its share of health.
  void ReapplyCardStats();

 protected:
  void AddPerkDefender();
  void Pursuit();
  void EscortWalk();
  void ResumePatrol(Branch next);
  // A leg of a walk that stops now and then: the timer runs; a stop ends in
  // a new heading, a walk steps on. True while the stop or the leg lasts.
  bool StopAndGoLeg();
  void Chase(eng::GameObject* enemy, const Link<IEnemyFighting>& fs);
  bool Patrolling() const { return state == Branch::walkOnSurface || state == Branch::movingToHouse; }
};

class Defender : public DefenderBase {
 public:
  std::string SAVEKEY() const override { return "Defender"; }
};

class Bodyguard : public DefenderBase {
 public:
  int loopCounter = 0;
  eng::Vector2Int patrolingLoop{2, 5};

  std::string SAVEKEY() const override { return "Bodyguard"; }
  void TriggerHome() override;
  void TriggerLoader(eng::GameObject* loader) override { Escort(loader, false); }
  void TriggerScout(eng::GameObject* scout) override { Escort(scout, true); }

  // Takes over the other ant's food road, out and back.
  void Escort(eng::GameObject* other, bool scout);
};

// The route a bodyguard walks along a copied road: out along it without its
// last point, then back without the turning point or the first point.
std::vector<eng::Vector3> EscortRoute(const std::vector<eng::Vector3>& road);

bool IsDefenderKind(AntSubType kind);
// The template of a defender or bodyguard with the level's fighting.
eng::ObjectTemplate DefenderTemplate(AntSubType kind, AddFighting addFighting);

}  // namespace game
