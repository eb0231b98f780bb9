/*
 * Fills in what the panel over a tapped room shows and carries out its buttons. RenderInfo gathers
 * the connected cells into the cell manager's CheckList, opens the panel and calls UpdateInfo,
 * which reads the rooms afresh and sets the rows and buttons for their kind. That list is shared
 * state: its first cell stands for the whole group, giving the kind, the capacity per cell and the
 * priority. The button methods test the flags UpdateInfo left behind, hand the work to the group
 * controls, and in some cases call UpdateInfo again to show the outcome.
 */
#include "game/UserInput/RoomPanel.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "game/BuildMode/CellManagerBuildMode.h"
#include "game/BuildingScripts/Barracks.h"
#include "game/BuildingScripts/QueenRoom.h"
#include "game/BuildingScripts/Stock.h"
#include "game/BuildingScripts/StockChitin.h"
#include "game/BuildingScripts/TankBarrack.h"
#include "game/BuildingScripts/Workshop.h"
#include "game/Dungeon/RoomGroups.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"

namespace game {

namespace {

// A cell has a separate slot for each sort of room, and the two queen room kinds share one. An
// empty slot gives null, as does a kind without a slot here.
Building* RoomOf(const Cell& c, BuildingType kind) {
  switch (kind) {
    case BuildingType::stockFood: return dynamic_cast<Building*>(c.stock.get());
    case BuildingType::stockScales: return dynamic_cast<Building*>(c.stockChitin.get());
    case BuildingType::barracks: return dynamic_cast<Building*>(c.barracks.get());
    case BuildingType::tankBarrack: return dynamic_cast<Building*>(c.tankBarrack.get());
    case BuildingType::workshop: return dynamic_cast<Building*>(c.workshop.get());
    case BuildingType::queenRoomEggs:
    case BuildingType::queenRoomFoodEggs: return dynamic_cast<Building*>(c.queenRoom.get());
    default: return nullptr;
  }
}

// Null when the cell is missing, its slot is empty or the room is not a T, so the sums below can
// simply skip such cells.
template <class T>
T* RoomAs(const CellGrid& g, CellIndex at, BuildingType kind) {
  const Cell* c = g.CellAt(at);
  return c ? dynamic_cast<T*>(RoomOf(*c, kind)) : nullptr;
}

// The capacity of one cell's room; the callers multiply it by the number of cells.
int FoodCapacity(const BuildingWithFood* room) { return room ? room->maxBunch * room->quantityInBunch : 0; }

}  // namespace

// The numbers are positions in the view's title table, so the two must change together. A result
// of -1 also makes UpdateInfo leave the panel as it is.
int RoomPanel::TitleIndex(BuildingType kind) {
  switch (kind) {
    case BuildingType::stockFood: return 0;
    case BuildingType::stockScales: return 1;
    case BuildingType::queenRoomEggs:
    case BuildingType::queenRoomFoodEggs: return 2;
    case BuildingType::barracks: return 3;
    case BuildingType::workshop: return 4;
    case BuildingType::tankBarrack: return 5;
    default: return -1;
  }
}

bool RoomPanel::InTutorial() const {
  const ManagerReqest* hub = managerReqest.get();
  return hub && hub->isTraining;
}

// Hides the rows and buttons so that UpdateInfo has to switch on just what the kind needs. The row
// texts, raidOn, priorityFlag and the icon choices keep their last values.
void RoomPanel::RenderObject(int index) {
  titleIndex = index;
  resourceEggs.shown = resourceFood.shown = resourceChitin.shown = resourceWarrior.shown = false;
  foodRemover = chitinRemover = prioritySetter = workshopOpener = false;
  raidSwitch = false;
  queenSetter = QueenSetter::hidden;
}

void RoomPanel::RenderInfo(BuildingType kind, CellIndex cell, eng::Vector3 at) {
  if (InTutorial()) return;
  // Slowed even over double speed: the player reads the panel.
  if (ISceneController* m = manager.get()) m->TimeScale10procent();
  triggers.push_back("SwitchOn");
  panelShown = true;
  position = at;
  CellManager* cm = cellManager.get();
  if (!cm) return;
  cm->CheckList = RoomGroups::ClasterCell(cm->grid, cell, kind);
  // Stores the title index, which has to happen before UpdateInfo, since that passes the stored
  // value back to RenderObject.
  RenderObject(TitleIndex(kind));
  if (CellManagerBuildMode* bm = cm->buildMode.get()) {
    bm->AddClasterSelection(kind);
    if (kind == BuildingType::barracks || kind == BuildingType::tankBarrack) bm->AddClasterSelectionBarrack();
  }
  UpdateInfo();
}

void RoomPanel::UpdateInfo() {
  if (InTutorial()) return;
  CellManager* cm = cellManager.get();
  if (!cm || cm->CheckList.empty()) return;
  const CellGrid& g = cm->grid;
  const Cell* first = g.CellAt(cm->CheckList.front());
  if (!first) return;
  // The first cell's present kind decides what stays in the list, so the first cell itself passes
  // the filter below and front() remains valid afterwards.
  const BuildingType kind = first->building;
  if (TitleIndex(kind) < 0) return;
  // Cells demolished since the tap leave the room.
  CellList& list = cm->CheckList;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&g, kind](CellIndex c) {
                              const Cell* cell = g.CellAt(c);
                              return !cell || cell->building != kind;
                            }),
             list.end());
  // Counted after the filter, so the maximums shrink together with the room.
  const int cells = static_cast<int>(list.size());
  const CellIndex head = list.front();

  RenderObject(titleIndex);
  const Building* firstRoom = RoomOf(*first, kind);
  // Raised while the first room does not have priority, or when there is no room object to ask.
  priorityFlag = !(firstRoom && firstRoom->prioritet);
  auto sumFood = [&](BuildingType k) {
    int sum = 0;
    for (CellIndex c : list)
      if (const auto* r = RoomAs<BuildingWithFood>(g, c, k)) sum += r->quantity;
    return sum;
  };
  auto sumEggs = [&] {
    int sum = 0;
    for (CellIndex c : list)
      if (const auto* r = RoomAs<QueenRoom>(g, c, kind)) sum += r->GetEggsCount();
    return sum;
  };
  auto show = [](Row& row, int amount, int max) {
    row.shown = true;
    row.amount = std::to_string(amount);
    row.max = std::to_string(max);
  };

  switch (kind) {
    case BuildingType::stockFood:
      // The first room's capacity is taken for every cell: 4 bunches of 5 give 20, and a store of
      // three cells shows a maximum of 60.
      show(resourceFood, sumFood(kind), FoodCapacity(RoomAs<BuildingWithFood>(g, head, kind)) * cells);
      foodRemover = prioritySetter = stockSprite = true;
      break;
    case BuildingType::stockScales: {
      int sum = 0;
      for (CellIndex c : list)
        if (const auto* r = RoomAs<StockChitin>(g, c, kind)) sum += r->chitinCount;
      const auto* r0 = RoomAs<StockChitin>(g, head, kind);
      show(resourceChitin, sum, (r0 ? r0->chitinMax : 0) * cells);
      chitinRemover = prioritySetter = stockSprite = true;
      break;
    }
    case BuildingType::queenRoomEggs:
      // Two eggs to a cell here, so three cells hold 6; the kind with food below counts one egg to
      // a cell and adds a food row.
      show(resourceEggs, sumEggs(), 2 * cells);
      CheckQueenSetterButton();
      break;
    case BuildingType::queenRoomFoodEggs:
      show(resourceEggs, sumEggs(), cells);
      show(resourceFood, sumFood(kind), FoodCapacity(RoomAs<BuildingWithFood>(g, head, kind)) * cells);
      foodRemover = true;
      CheckQueenSetterButton();
      break;
    case BuildingType::barracks: {
      int lodged = 0;
      for (CellIndex c : list)
        if (const auto* r = RoomAs<BarracksLodging>(g, c, kind); r && r->ant) ++lodged;
      show(resourceWarrior, lodged, cells);
      tankIcon = false;
      prioritySetter = true;
      stockSprite = false;
      raidSwitch = true;
      // One raiding room is enough to show the switch as on, so the next press asks for the whole
      // group to be off.
      raidOn = std::any_of(list.begin(), list.end(), [&](CellIndex c) {
        const auto* r = RoomAs<BarracksLodging>(g, c, kind);
        return r && r->Reid;
      });
      break;
    }
    case BuildingType::tankBarrack: {
      // A tank barracks stands on four cells; its anchor counts it once.
      int lodged = 0;
      for (CellIndex c : list)
        if (const auto* r = RoomAs<TankBarrack>(g, c, kind); r && r->ant && r->AnchorIndex() == c) ++lodged;
      // Eight cells are two tank barracks, so the maximum is 2. The raid test below needs no
      // anchor check, because meeting the same barracks again cannot change its answer.
      show(resourceWarrior, lodged, cells / 4);
      tankIcon = true;
      prioritySetter = true;
      stockSprite = false;
      raidSwitch = true;
      raidOn = std::any_of(list.begin(), list.end(), [&](CellIndex c) {
        const auto* r = RoomAs<TankBarrack>(g, c, kind);
        return r && r->Reid;
      });
      break;
    }
    case BuildingType::workshop: {
      // One finished workshop in the group is enough for the button. A running improvement changes
      // its caption and does not hide it.
      workshopOpener = std::any_of(list.begin(), list.end(), [&](CellIndex c) {
        const auto* w = RoomAs<Workshop>(g, c, kind);
        return w && w->isDone;
      });
      const ManagerReqest* hub = managerReqest.get();
      const IImprovementWork* work = hub ? hub->services.improvementWork.get() : nullptr;
      workshopUpgrading = work && work->Request() >= 1;
      break;
    }
    default: break;
  }
}

// Finds the state of the button that moves the queen. The tests run in a fixed order and the first
// obstacle is the one reported: with enemies in the nest and no way to the room, the panel names
// the enemies.
void RoomPanel::CheckQueenSetterButton() {
  queenSetter = QueenSetter::hidden;
  CellManager* cm = cellManager.get();
  if (!cm || cm->CheckList.empty()) return;
  CellGrid& g = cm->grid;
  const CellIndex head = cm->CheckList.front();
  const Cell* first = g.CellAt(head);
  const auto* room = first ? dynamic_cast<const QueenRoom*>(first->queenRoom.get()) : nullptr;
  // A room that is already active has nothing to offer, so the button stays hidden.
  if (room && room->active) return;
  const IUndergroundRaiders* raiders = undergroundEnemies.get();
  // A missing raiders link counts as no enemies.
  if (raiders && !raiders->AllUndergroundEnemies().empty()) {
    queenSetter = QueenSetter::blockedRaid;
  } else if (!first || !first->connect || !g.CheckQueenWayToCell(head)) {
    queenSetter = QueenSetter::blockedNoActivRoom;
  } else if (RoomGroups::CheckQueenValidCell(g, cm->CheckList).empty()) {
    // An empty result means that no cell of the group qualifies.
    queenSetter = QueenSetter::blockedIsDestroy;
  } else {
    queenSetter = QueenSetter::available;
  }
}

void RoomPanel::SetPriorety() {
  CellManager* cm = cellManager.get();
  if (!cm || cm->CheckList.empty()) return;
  const Cell* first = cm->grid.CellAt(cm->CheckList.front());
  if (!first) return;
  // The four kinds handled are the ones for which UpdateInfo shows the priority button; others
  // fall through without effect.
  switch (first->building) {
    case BuildingType::barracks: RoomGroups::SetPriorityBarrack(*cm); break;
    case BuildingType::tankBarrack: RoomGroups::SetPriorityTankBarrack(*cm); break;
    case BuildingType::stockScales: RoomGroups::SetPriorityStockScale(*cm); break;
    case BuildingType::stockFood: RoomGroups::SetPriorityStock(*cm); break;
    default: break;
  }
}

// Asks for the opposite of the state last read, then reads the rooms again instead of flipping
// raidOn here, so the switch shows what the rooms really hold.
void RoomPanel::SwitchRaids() {
  if (!panelShown || !raidSwitch) return;
  if (IRoomGroupControls* c = groupControls.get()) c->BarrackSwitch(!raidOn);
  UpdateInfo();
}

void RoomPanel::RemoveResource() {
  if (!panelShown || !(foodRemover || chitinRemover)) return;
  if (IRoomGroupControls* c = groupControls.get()) c->DeleteFood();
}

void RoomPanel::MoveQueen() {
  if (!panelShown || queenSetter != QueenSetter::available) return;
  if (IRoomGroupControls* c = groupControls.get()) c->ActivQueenRoomClc(true);
  // Refreshes the button, which disappears once the first room reports itself active.
  UpdateInfo();
}

void RoomPanel::OpenWorkshop() {
  if (!panelShown || !workshopOpener) return;
  // Calling an empty std::function throws, so an unset callback is skipped.
  if (openWorkshop) openWorkshop();
}

// Touches just the trigger and the flag; the CheckList and the game's speed are left to the
// caller.
void RoomPanel::SwitchOff() {
  triggers.push_back("SwitchOff");
  panelShown = false;
}

void RoomPanel::Update() {
  if (const eng::Camera* cam = eng::Camera::main()) {
    // Scales with the camera's zoom: an orthographic size of 5 at the default factor of 0.1 gives
    // 0.5. Without a main camera the last scale stays.
    const float s = cam->orthographicSize * panelScaleKoff;
    canvasScale = {s, s, 1};
  }
}

}  // namespace game
