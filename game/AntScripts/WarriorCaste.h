#pragma once
// The warrior caste: what makes a branch-driven ant a soldier. It books a
// place in a barracks (attackers) or a tank barracks (tanks) and waits there,
// goes out on the raids the player starts, hits the raid target once a
// second, searches round it, marches home handing the raid road to the
// foragers it meets, and chases enemies that come into sight.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "game/AntScripts/AntBase.h"
#include "game/AntScripts/WarriorRecords.h"
#include "game/BuildingScripts/Barracks.h"
#include "game/Common/IRaidTarget.h"
#include "game/Common/IRooms.h"
#include "game/Common/ISurfaceServices.h"
#include "game/Common/SurfaceSeams.h"
#include "game/Common/IWarrior.h"
#include "game/Common/Link.h"

namespace game {

class Cell;

class WarriorCaste : public Caste,
                     public IWarrior,
                     public IBarracksLodger,
                     public IWarriorLodger,
                     public ISightOwner {
 public:
  int timerRestingTurnMin = 2, timerRestingTurnMax = 6;
  int restingTurnValue = 40;
  int checkAvalibalPlaceCountSolidFood = 3;
  int checkAvalibalPlaceCountBase = 6;
  eng::Ref<AntBase> ant;
  eng::Ref<eng::SpriteRenderer> mainSpriteRenderer;
  float timerRestingTurn = 0;
  bool raid = false;
  bool followOnRaid = false;
  int RaidPosCounter = 0;
  std::vector<eng::Vector3> RaidPos;
  std::vector<eng::Vector3> raidPosBypass;
  int raidindex = 0;
  bool finishReid = false;
  Link<IRaidTarget> raidCell;
  int checkAvalibalPlaceCount = 0;
  std::vector<Link<IEnemyFighting>> pullEnemy;
  eng::Ref<Cell> cell;
  eng::Ref<eng::GameObject> targetPursuit;
  Link<IEnemyFighting> targetPursuitFS;
  bool moveModStop = false;
  bool blizkrieg = false, platoon = false, oneArmeAnt = false, siage = false;
  Link<IAntRaidManager> antRaidManager;
  BranchesOrigin _branchesOrigin = BranchesOrigin::warriorCaste;
  bool debug = false;
  // The hit the warrior's stats give, when its fighting component does not
  // tell it; the raid perks raise and lower it with the component's.
  int casualDamage = 0;

  const BranchTable& CastesBranchesByEnum() const override;
  BranchesOrigin GetBranchesOrigin() const override { return _branchesOrigin; }
  void Init() override;
  void Death() override;
  void StartFighting() override;
  std::string SaveCaste() override;
  void LoadCaste(const std::string& text) override;
  DB::AttackerBD Record() const;

  // The hit of one raid blow (the fighting component's, else the stats').
  int CasualDamage() const;
  void SetCasualDamage(int damage);
  // The stat service's card stats and perks (`AddPerkWarrior`).
  void AddPerkWarrior(bool healFully);
  // The same, keeping the ant's share of health.
  void ReapplyCardStats();
  bool CellIsActual() const;

  // --- IWarrior, the barracks' lodger ---
  bool Raid() const override { return raid; }
  void SetRaid(bool r) override { raid = r; }
  void SetCell(Cell* c) override;
  void RemoveCell() override;
  bool CheckWayForOneCell(CellIndex c) override;
  void CheckShortWay() override;
  void CheckWayIfRoomNotPriorety() override;
  void EnemyEnter(eng::GameObject* enemy) override;
  void EnemyExit(eng::GameObject* enemy) override;
  // --- the sight circle ---
  // A fog tile in sight: counted; at the ant's limit it turns home, unless
  // it follows a raid, whose road leads on through the fog.
  void FogSeen() override;

  IAntRaidManager* RaidManager() const;
  bool IsTank() const;
};

// The warriors' shared operations; the attacker forms (barracks).
struct WarriorBehaviour {
  static void CheckShortWay(AntBase& ant, bool attackerSwitch);
  static void CheckShortWayEnter(AntBase& ant);
  static void CheckWayIfRoomNotPriorety(AntBase& ant);
  static void SetCell(WarriorCaste& caste, Cell* cell);
  static void RemoveCell(WarriorCaste& caste);
  static void EnemyEnter(AntBase& ant, eng::GameObject* enemy);
  static void EnemyExit(WarriorCaste& caste, eng::GameObject* enemy);
  static void CheckNextPursuitEnemy(AntBase& ant);
  static void CheckNextPursuitEnemyUnderground(AntBase& ant, void (*fallback)(AntBase&, bool));
  static void GetAnimationIfState(AntBase& ant);
  static void RemoveFromRaid(WarriorCaste& caste);
  static bool CellIsActual(const WarriorCaste& caste);
  // The kind's barracks search: the tank form for tanks.
  static void KindCheckShortWay(AntBase& ant, bool attackerSwitch);
  static void KindCheckShortWayEnter(AntBase& ant);
  static WarriorCaste* Caste(const AntBase& ant);
};

// The tank forms, on tank barracks.
struct TankBehaviour {
  static void CheckShortWay(AntBase& ant, bool attackerSwitch);
  static void CheckShortWayEnter(AntBase& ant);
  static void CheckWayIfRoomNotPriorety(AntBase& ant);
  static void AddNoiseTank(AntBase& ant, const std::vector<CellIndex>& cells);
  static void EnemyEnter(AntBase& ant, eng::GameObject* enemy);
};

}  // namespace game
