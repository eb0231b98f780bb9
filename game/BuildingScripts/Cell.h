#pragma once
// One cell of the underground grid: its kind, the player's order on it, the
// progress of digging, filling and building, the hidden room it may belong
// to, its cached route to the entrance and the rooms standing on it.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "game/Manager/CellIndex.h"
#include "game/Manager/GameEnums.h"
#include "game/Manager/GridLinks.h"

namespace game {

class CellManager;
class ManagerReqest;

class Cell : public eng::MonoBehaviour {
 public:
  // --- state ---
  CellIndex NumberInTheMatrix;
  int condition = CellCondition::soil;  // CellCondition: soil, open, stone, entrance
  BuildingType prescribed = BuildingType::defolt;  // the order; a finished room keeps its kind
  BuildingType building = BuildingType::defolt;    // the room standing here
  bool isBuilding2x2Parent = false;
  bool destroyThis = false;  // demolition ordered
  int healse = 0;            // soil left to dig, or soil brought for a fill
  int buildingHealse = 0;    // food brought for a one-cell room
  bool hard = false;
  int solidKoff = 2;
  bool isEnterCell = false;
  bool connect = false;              // reachable through open cells from the entrance
  bool connectToEneterence = false;  // build-mode validity marker
  // Read on every connectivity pass, so kept beside the state above.
  Link<IRoomLists> building1x1;  // any one-cell room
  Link<IRoom2x2> building2x2;    // the two-by-two room this cell belongs to

  // --- hidden room ---
  bool isVoid = false;
  bool destoidThis = false;  // reveal scheduled
  bool isEnemyRoom = false;
  bool isDungenEnemySpawnPoint = false;
  RoomSize roomSize = RoomSize::Room_2x2;
  int roomIndex = 0;
  eng::ObjectTemplate prefabRoom;  // held by the room's "father" cell only
  float timeRateDestructionVoid = 0.1f;

  // --- route cache: jump points from the entrance to the cell, and back ---
  std::vector<CellIndex> indexPathToCell;
  std::vector<CellIndex> indexPathToCellReverse;
  float _distanceToEntrance = 0;
  bool isActualPath = false;

  // --- links ---
  LateRef<CellManager> cellManager;
  LateRef<ManagerReqest> managerReqest;
  eng::Ref<eng::Component> workshop, tankBarrack, barracks, stock, stockChitin, queenRoom, queenRoomEggs,
      queenRoomFoodEggs;

  void Start() override;
  void OnDestroy() override;

  // Order-list upkeep, run by the connectivity pass.
  void CheckList();
  void RemoveFromAllList();

  // Route cache. An unreachable cell gets empty routes and length 0 until the
  // next invalidation.
  int CheckDistance();
  void UpdatePathToCell();
  float DistanceToEntrance();
  void SetDistanceToEntrance(float d) { _distanceToEntrance = d; }
  const std::vector<CellIndex>& GetPathToCell();
  const std::vector<CellIndex>& GetPathToExit();

  // The hub this cell reports to: its own link, else the scene's hub.
  ManagerReqest* Hub() const;
};

}  // namespace game
