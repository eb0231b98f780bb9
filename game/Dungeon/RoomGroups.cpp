/*
 * Collects rooms that touch along a side by walking the grid, then applies priority, raid state,
 * queen-room kind or active state to the whole group. ClasterCell matches one exact building;
 * NewRoomGroup takes a predicate and serves a room that has just been added. CheckList carries the
 * selection: ClasterFoodActive fills it, and the toggles, BarrackSwitch and ActivQueenRoomClc read
 * it, so it must be set before them. QueenRoomList carries the active queen group and changes
 * together with the rooms' active flags.
 */
#include "game/Dungeon/RoomGroups.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "engine/services/Log.h"
#include "game/BuildingScripts/Barracks.h"
#include "game/BuildingScripts/BuildingWithFood.h"
#include "game/BuildingScripts/Stock.h"
#include "game/BuildingScripts/StockChitin.h"
#include "game/BuildingScripts/TankBarrack.h"
#include "game/Common/DungeonSeams.h"
#include "game/Common/IAnts.h"
#include "game/Common/IWarrior.h"
#include "game/Grid/Cell.h"
#include "game/Grid/CellManager.h"

namespace game::RoomGroups {

// Neighbours already visited are appended again, and a cell can enter NewList from two sides; the
// caller has to drop repeats, as ClasterCell does with inResult. The tests against 0 and size - 1
// keep every index given to take inside the grid, provided p itself is.
void CheckStruct(const CellGrid& grid, CellIndex p, CellList& NewList, CellList& check, BuildingType build) {
  const CellIndex size = grid.widthAndHeight;
  auto take = [&](CellIndex n) {
    const Cell* c = grid.CellAt(n);
    if (c && c->building == build) NewList.push_back(n);
  };
  if (p.x > 0) take({p.x - 1, p.y});
  if (p.x < size.x - 1) take({p.x + 1, p.y});
  if (p.y > 0) take({p.x, p.y - 1});
  if (p.y < size.y - 1) take({p.x, p.y + 1});
  check.push_back(p);
}

CellList ClasterCell(const CellGrid& grid, CellIndex pos, BuildingType building) {
  CellList result;
  // A position outside the grid comes back as a list of one, so callers have to test CellAt for
  // null even on the result of a search.
  if (!grid.InGrid(pos)) return {pos};
  std::unordered_set<CellIndex, CellIndexHash> inResult;
  CellList frontier{pos};
  while (!frontier.empty()) {
    CellList next;
    for (CellIndex c : frontier) {
      // Dropping repeats is what ends the loop. For two stores at (3,5) and (4,5), the first pass
      // finds (4,5), the second finds (3,5) again, and the third rejects it and leaves next empty,
      // with two cells in result.
      if (!inResult.insert(c).second) continue;
      CheckStruct(grid, c, next, result, building);
    }
    frontier = std::move(next);
  }
  return result;
}

Capacity CapacityOf(const CellGrid& grid) {
  Capacity total;
  const CellIndex size = grid.widthAndHeight;
  for (int x = 0; x < size.x; ++x)
    for (int y = 0; y < size.y; ++y) {
      const Cell* c = grid.CellAt({x, y});
      // A building value on a cell in any other condition adds no capacity.
      if (!c || c->condition != CellCondition::open) continue;
      if (c->building == BuildingType::stockScales) {
        total.maxChitin += 4;
      } else if (c->building == BuildingType::stockFood) {
        if (auto* room = dynamic_cast<const BuildingWithFood*>(c->stock.get())) total.maxFood += room->maxFood;
      } else if (c->building == BuildingType::queenRoomFoodEggs) {
        // Eggs-only queen rooms have no branch here, so turning one into the food kind changes the
        // total.
        if (auto* room = dynamic_cast<const BuildingWithFood*>(c->queenRoom.get())) total.maxFood += room->maxFood;
      }
    }
  return total;
}

void CheckMaxFood(CellManager& cellManager) {
  const Capacity c = CapacityOf(cellManager.grid);
  cellManager.stock->SetMaxChitin(c.maxChitin);
  cellManager.stock->SetMaxFood(c.maxFood);
}

// The kind searched for is whatever building stands at Pos. For a Pos outside the grid the list
// becomes Pos alone. CheckMoves comes last, so it runs with the new rooms in place.
void CheckVectorForQueen(const CellGrid& grid, IQueenRooms& queen, CellIndex Pos) {
  const Cell* c = grid.CellAt(Pos);
  queen.roomList().clear();
  queen.roomList() = ClasterCell(grid, Pos, c ? c->building : BuildingType::none);
  queen.CheckMoves();
}

CellList CheckQueenValidCell(const CellGrid& grid, const CellList& checkList) {
  CellList valid;
  for (CellIndex p : checkList)
    if (const Cell* c = grid.CellAt(p); c && !c->demolitionOrdered) valid.push_back(p);
  return valid;
}

// --- the rooms a group operation touches -------------------------------------------------

namespace {

// As the predicate for NewRoomGroup this lets a group run across both queen-room kinds;
// ClasterCell stops where one kind meets the other.
bool IsQueenRoom(BuildingType b) { return b == BuildingType::queenRoomEggs || b == BuildingType::queenRoomFoodEggs; }

// The room of that kind standing on the cell; null when there is none.
Building* RoomOf(const Cell& c, BuildingType kind) {
  // Both queen kinds read the same queenRoom link. AddQRRoom relies on this: it asks for the food
  // kind on a cell whose room was eggs-only and still gets that room.
  switch (kind) {
    case BuildingType::stockFood: return dynamic_cast<Building*>(c.stock.get());
    case BuildingType::stockScales: return dynamic_cast<Building*>(c.stockChitin.get());
    case BuildingType::barracks: return dynamic_cast<Building*>(c.barracks.get());
    case BuildingType::tankBarrack: return dynamic_cast<Building*>(c.tankBarrack.get());
    case BuildingType::queenRoomEggs:
    case BuildingType::queenRoomFoodEggs: return dynamic_cast<Building*>(c.queenRoom.get());
    default: return nullptr;
  }
}

Building* RoomAt(const CellGrid& grid, CellIndex at, BuildingType kind) {
  const Cell* c = grid.CellAt(at);
  return c ? RoomOf(*c, kind) : nullptr;
}

// Null also when the room found is not a BarracksLodging, so callers may pass any building kind
// and test the result.
BarracksLodging* LodgingAt(const CellGrid& grid, CellIndex at, BuildingType kind) {
  return dynamic_cast<BarracksLodging*>(RoomAt(grid, at, kind));
}

// A stored amount shows again and the room's lists follow its state.
void Refresh(Building& room, BuildingType kind) {
  if (kind == BuildingType::stockFood || IsQueenRoom(kind)) {
    if (auto* food = dynamic_cast<BuildingWithFood*>(&room)) food->ChecStruct();
  } else if (kind == BuildingType::stockScales) {
    if (auto* chitin = dynamic_cast<StockChitin*>(&room)) chitin->ChecStruct();
  }
  room.CheckList();
}

void SetRaid(BarracksLodging& room, bool raid) {
  room.Reid = raid;
  if (IWarrior* w = Link<IWarrior>::On(room.ant.get()).get()) w->SetRaid(raid);
}

void TogglePriority(CellManager& cm, BuildingType kind) {
  if (cm.CheckList.empty()) return;
  const Building* first = RoomAt(cm.grid, cm.CheckList.front(), kind);
  // One value is worked out from the first room before any room changes, so a mixed group ends up
  // uniform: on, off, off becomes all off, and off, on, on becomes all on. If the first cell has
  // no room of this kind, the value is true.
  const bool value = !(first && first->prioritet);
  // A two-by-two room stands on four cells of the selection: once is enough.
  std::unordered_set<const Building*> done;
  for (CellIndex at : cm.CheckList)
    if (Building* room = RoomAt(cm.grid, at, kind); room && done.insert(room).second) {
      room->SetPrioritet(value);
      Refresh(*room, kind);
    }
}

void SetActive(Cell& c, bool active) {
  if (auto* room = dynamic_cast<IQueenRoomActive*>(c.queenRoom.get())) room->SetActive(active);
}

void DeactivateEveryQueenRoom(const CellGrid& grid) {
  // Walks the whole grid and not QueenRoomList, so a queen room that is active without being
  // listed is switched off too.
  for (Cell* c : grid.Cells())
    if (c && IsQueenRoom(c->building)) SetActive(*c, false);
}

// Why the cell can not join the active group; empty when it can.
std::string InvalidQueenCell(const CellGrid& grid, CellIndex at) {
  // Each test guards the next: the bounds come before the cell, the cell before its queenRoom. On
  // a 40 by 30 grid, (40, 3) stops at the bounds test with x=40, y=3 and matrix size=(40, 30) in
  // the message.
  if (grid.Cells().empty()) return "CheckQueenActivCount matrix is null";
  const CellIndex size = grid.widthAndHeight;
  if (!grid.InGrid(at))
    return "CheckQueenActivCount Coordinates out of bounds: x=" + std::to_string(at.x) + ", y=" + std::to_string(at.y) +
           ", matrix size=(" + std::to_string(size.x) + ", " + std::to_string(size.y) + ")";
  const Cell* c = grid.CellAt(at);
  const std::string where = "matrix[" + std::to_string(at.x) + ", " + std::to_string(at.y) + "]";
  if (!c) return "CheckQueenActivCount " + where + " is null";
  if (!c->queenRoom) return "CheckQueenActivCount " + where + ".queenRoom is null";
  return {};
}

IQueenRooms* QueenRoomsOf(const CellManager& cm) {
  const eng::Component* queen = cm.QueenInScane.component();
  return Link<IQueenRooms>::On(queen ? queen->gameObject() : nullptr).get();
}

}  // namespace

// --- a new room joins its group -------------------------------------------------------------

void AddPriority(CellManager& cm, CellIndex cell, BuildingType building) {
  const CellList group = NewRoomGroup(cm.grid, cell, [building](BuildingType b) { return b == building; });
  // The new cell belongs to the group, so its own priority counts as well. A plain new store that
  // links a priority group of three with a plain group of two leaves all six with priority.
  const bool any = std::any_of(group.begin(), group.end(), [&](CellIndex at) {
    const Building* room = RoomAt(cm.grid, at, building);
    return room && room->prioritet;
  });
  if (!any) return;
  std::unordered_set<const Building*> done;
  for (CellIndex at : group)
    if (Building* room = RoomAt(cm.grid, at, building); room && done.insert(room).second) {
      room->SetPrioritet(true);
      Refresh(*room, building);
    }
}

void AddQRRoom(CellManager& cm, Cell& cell) {
  // IsQueenRoom accepts both kinds, so eggs-only and food rooms that touch land in one group and
  // can be brought to one kind.
  const CellList group = NewRoomGroup(cm.grid, cell.NumberInTheMatrix, IsQueenRoom);
  const bool food = std::any_of(group.begin(), group.end(), [&](CellIndex at) {
    const Cell* c = cm.grid.CellAt(at);
    return c && c->building == BuildingType::queenRoomFoodEggs;
  });
  if (food)
    for (CellIndex at : group) {
      Cell* c = cm.grid.CellAt(at);
      if (!c) continue;
      c->prescribed = c->building = BuildingType::queenRoomFoodEggs;
      // One kind per group: an eggs-only room taken in keeps the food lists
      // of its new kind (with the little room it has).
      if (Building* room = RoomOf(*c, BuildingType::queenRoomFoodEggs)) {
        // The room object is kept: queenRoom still points to it, and only the link for its kind
        // moves. The type is set before Refresh, so the lists are checked for the new kind.
        c->queenRoomFoodEggs = c->queenRoom;
        c->queenRoomEggs.reset();
        room->SetBuildingType(BuildingType::queenRoomFoodEggs);
        Refresh(*room, BuildingType::queenRoomFoodEggs);
      }
    }
  // Comes after the conversion because CapacityOf goes by each cell's building; rooms converted
  // above now add their maxFood.
  CheckMaxFood(cm);
}

void ClasterFoodActive(CellManager& cm, int PosX, int PosY, BuildingType building) {
  cm.CheckList = ClasterCell(cm.grid, {PosX, PosY}, building);
  if (building != BuildingType::barracks && building != BuildingType::tankBarrack) return;
  // Read from all rooms before any is written. With raid on in two old barracks and off in the new
  // one, the result is true, and SetRaid passes it to all three and to their warriors.
  const bool raid = std::any_of(cm.CheckList.begin(), cm.CheckList.end(), [&](CellIndex at) {
    const BarracksLodging* room = LodgingAt(cm.grid, at, building);
    return room && room->Reid;
  });
  for (CellIndex at : cm.CheckList)
    if (BarracksLodging* room = LodgingAt(cm.grid, at, building)) SetRaid(*room, raid);
}

// --- the room panel's controls ---------------------------------------------------------------

void SetPriorityStock(CellManager& cm) { TogglePriority(cm, BuildingType::stockFood); }

void SetPriorityStockScale(CellManager& cm) { TogglePriority(cm, BuildingType::stockScales); }

void SetPriorityBarrack(CellManager& cm) {
  TogglePriority(cm, BuildingType::barracks);
  // Follows the toggle, so the new priorities are already set; it runs even when the selection was
  // empty.
  cm.CheckAttacerPrioretyRooms();
}

void SetPriorityTankBarrack(CellManager& cm) {
  TogglePriority(cm, BuildingType::tankBarrack);
  cm.CheckTankPrioretyRooms();
}

void BarrackSwitch(CellManager& cm, bool raidMod) {
  for (CellIndex at : cm.CheckList) {
    const Cell* c = cm.grid.CellAt(at);
    if (!c) continue;
    // The kind comes from each cell, so a selection may mix barracks and tank barracks; cells
    // without a lodging are skipped.
    if (BarracksLodging* room = LodgingAt(cm.grid, at, c->building)) SetRaid(*room, raidMod);
  }
}

// --- the active queen-room group -------------------------------------------------------------

bool CheckQueenActivCount(CellManager& cm, CellIndex pos) {
  bool nextToRoom = false;
  for (CellIndex d : CellGrid::directions) {
    const Cell* n = cm.grid.CellAt({pos.x + d.x, pos.y + d.y});
    nextToRoom = nextToRoom || (n && (n->building != BuildingType::none || n->prescribed != BuildingType::none));
  }
  if (!nextToRoom) return true;
  const ManagerReqest* hub = cm.Hub();
  const CellIndex queen = hub ? hub->QueenPosIndex : CellGrid::noCell;
  auto fail = [](const std::string& why) {
    eng::Log::Error("CheckQueenActivCount 6: " + why);
    return false;
  };
  // The queen's own cell first: without a queen room there, the search over
  // its building would walk the soil of the whole grid for nothing.
  if (std::string why = InvalidQueenCell(cm.grid, queen); !why.empty()) return fail(why);
  // CellAt can be dereferenced because the check above found a cell with a queen room. The search
  // takes the exact kind of the queen's cell, so an adjoining room of the other queen kind stays
  // out of the group.
  const CellList group = ClasterCell(cm.grid, queen, cm.grid.CellAt(queen)->building);
  for (CellIndex at : group)
    if (std::string why = InvalidQueenCell(cm.grid, at); !why.empty()) return fail(why);
  // Everything goes off before the new group goes on; the other way round, this sweep would switch
  // the new group off again.
  DeactivateEveryQueenRoom(cm.grid);
  cm.QueenRoomList = group;
  for (CellIndex at : group) SetActive(*cm.grid.CellAt(at), true);
  return true;
}

void ActivQueenRoomClc(CellManager& cm, bool queenTransform) {
  if (cm.CheckList.empty()) return;
  DeactivateEveryQueenRoom(cm.grid);
  for (CellIndex at : cm.CheckList)
    if (Cell* c = cm.grid.CellAt(at)) SetActive(*c, true);
  // The selection is the active group from now on: the eggs and the
  // builders carrying them go there.
  cm.QueenRoomList = cm.CheckList;
  IQueen* queen = cm.QueenInScane.get();
  if (IQueenRooms* rooms = QueenRoomsOf(cm))
    CheckVectorForQueen(cm.grid, *rooms, cm.CheckList.front());
  if (queenTransform && queen) queen->movingQueenOnAllAxes();
  // A builder bringing food to the queen walks to her cell: when no route
  // leads there from where it stands now, it chooses another task.
  const ManagerReqest* hub = cm.Hub();
  // Without the hub there is no QueenPosIndex to route to; the group itself has already been
  // switched by now.
  if (!hub) return;
  const auto workers = cm.workerList;  // a new task may change the list
  for (const auto& link : workers) {
    IBuilderTask* b = link.get();
    if (!b || b->State() != AntBranch::movementToQueen) continue;
    const CellIndex from = PositionToCellIndex(b->Position());
    if (cm.grid.pathFinder.FindPathJpsVector2(from, hub->QueenPosIndex).empty()) b->FindTask();
  }
}

}  // namespace game::RoomGroups
