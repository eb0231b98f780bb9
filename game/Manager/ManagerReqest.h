#pragma once
// The world scene's hub: the shared lists through which the grid, the rooms,
// the ants and the surface publish work to each other. The lists are plain
// containers; whoever owns a state keeps its entries (cells keep the order
// lists, rooms the room lists), and the grid's connectivity pass re-lists
// them wholesale.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/Manager/CellIndex.h"
#include "game/Manager/GridLinks.h"

namespace game {

class CellManager;

using CellList = std::vector<CellIndex>;

bool ListHas(const CellList& list, CellIndex c);
// Appends unless already listed.
void ListAddOnce(CellList& list, CellIndex c);
void ListRemove(CellList& list, CellIndex c);

class ManagerReqest : public eng::MonoBehaviour {
 public:
  // The hub of the current world scene; reads null once it is gone.
  inline static LateRef<ManagerReqest> instance;

  void Awake() override;
  void OnDestroy() override;

  // --- order lists ---
  CellList diggingCell;    // soil ordered dug
  CellList dripCell;       // open cells ordered filled
  CellList ListOfBuild;    // room orders not yet finished
  CellList ListOfDestroy;  // rooms ordered demolished

  // --- room lists (anchor cells) ---
  CellList ListOfWarehouses;
  CellList ListOfWarehousesPriority;
  CellList ListOfWarehousesFull;
  CellList ListOfWarehousesChitin;
  CellList ListOfWarehousesChitinPriority;
  CellList ListOfWarehousesChitinFull;
  CellList ListOfQueenRoom;
  CellList ListOfQueenRoomWhithEggs;
  CellList ListOfBarracks;
  CellList ListOfBarracksEmpty;
  CellList ListOfBarracksEmptyPriorety;
  CellList ListOfTankBarrack;
  CellList ListOfTankBarrackEmpty;
  CellList ListOfTankBarrackEmptyPriorety;
  CellList ListOfWorkshop;
  CellList ListOfWorkshopDeathWorker;
  CellList totalWorkshopSlots;
  CellList BuildingAll;  // every cell holding a room

  // --- ants and drops ---
  std::vector<Link<ITunnelWalker>> newAnts;  // branch-behaviour castes
  std::vector<Link<ITunnelWalker>> oldAnts;  // state-switch castes
  CellIndex QueenPosIndex;
  CellIndex EnterIndex;
  std::vector<Link<IDungeonDrop>> DropFoodDungeonObject;  // every underground drop
  CellList DropFoodDungeonActiv;                          // cells of the drops reachable from the entrance

  LateRef<CellManager> cellManager;
};

}  // namespace game
