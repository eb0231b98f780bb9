#pragma once
// The colony's rooms. Each is a component on an object of its own, bound to
// the grid cell it stands on. One-cell rooms (stocks, barracks, queen rooms)
// are created by their cell when the last food of their price arrives;
// two-by-two rooms (workshop, tank barracks) are created when the player
// plans them and are then built up through their anchor cell.
//
// The base classes own what every room shares: the link to the grid and the
// hub, construction and demolition with their statistics, sounds and wall
// re-tiling, the demolition mark, the construction heap, and the rule that a
// room keeps its own entries in the hub's lists in step (`CheckList`) and
// takes all of them away when it goes (`RemoveFromAllList`).
//
// Cells, the hub and the grid manager are held by generation-checked handles:
// a room outliving its cell (or a cell its room) reads the other as gone.
// The cells reach a one-cell room as an IRoom1x1 and a two-by-two room as an
// IBuilding2x2.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "game/Common/CellIndex.h"
#include "game/Common/IRooms.h"
#include "game/Common/GameEnums.h"
#include "game/Common/GridLinks.h"

namespace game {

class Cell;
class CellManager;
class IBuildMode;
class ManagerReqest;
class IRoomServices;

// The kind's name as save files and error lines spell it ("stockFood").
const char* BuildingTypeName(BuildingType type);

class Building : public eng::MonoBehaviour, public IRoom1x1 {
 public:
  eng::Ref<Cell> cell;  // for a two-by-two room its anchor (top-right) cell
  // Dirt units: the food delivered while under construction, afterwards the
  // health that demolition bites wear down.
  int buildingHealse = 0;
  int buildingHealseMax = 0;  // the price
  eng::Ref<eng::GameObject> dripHeap;  // the room's own construction heap
  eng::ObjectTemplate VFXDestroyBuilding;
  std::vector<std::string> buildingIcons;  // entry 3: the removal mark of a two-by-two room
  std::vector<std::string> floorSprites;
  std::vector<std::string> dripHeapSprites;
  bool prioritet = false;
  BuildingType buildingType = BuildingType::none;
  eng::Ref<ManagerReqest> managerReqest;
  eng::Ref<CellManager> cellManager;

  virtual void RenderDripHeap();
  // Every concrete room keeps its own lists; the base only reports the gap.
  void CheckList() override;
  void CheckAfterLoad() override;
  // The demolition mark.
  virtual void DeconstructionLayoutSetup();
  virtual void DeconstructionLayoutUnsetup();
  void BuildEvent() override;
  void DestroyEvent() override;
  void RemoveFromAllList() override;

  // Binds the room to its cell, and to the cell's hub and grid manager;
  // anything but a cell leaves it unbound.
  void InitLink(eng::Component* cell) override;
  void SetBuildingType(BuildingType type) override { buildingType = type; }
  void SetupFloorSprite();
  void SetPrioritet(bool value) { prioritet = value; }

 protected:
  // Set when the room is demolished or its plan cancelled: from then on its
  // list upkeep does nothing, whoever still calls it in that frame.
  bool demolished = false;
  // The room may keep hub lists: it stands on a cell and is not going.
  bool Listable() const;
  // The hub and the grid manager of the room's cell (InitLink).
  ManagerReqest* Hub() const;
  CellManager* Grid() const;
  // Its grid manager's build mode; null without one.
  IBuildMode* BuildMode() const;
  // The level's room services; null while unbound.
  IRoomServices* RoomServices() const;
  // Where demolition sounds and effects go: the position at depth -100.
  static eng::Vector3 SoundPosition(eng::Vector3 at);
  void PlayAt(const std::string& sound, eng::Vector3 at) const;
  void PlayFlat(const std::string& sound) const;
  bool ViewMode() const;
  // The build overlays, when the level has them.
  void Cleaning() const;
  void AddingSelections(bool stoneCancle, bool viewBool) const;
  void DestrouCells() const;
  // The overlay redraw of view mode after a room appears or goes.
  void RedrawViewOverlay() const;
  void CheckFacetsOneCell(const Cell& c) const;
  int Price() const;
  // One step toward the Builders perk unless it is open.
  void CountBuildersPerk() const;
  // The cell shows one of the wall tiler's plain floors again.
  void PlainFloor(Cell& c) const;
  // Clears every link of the cell that names this room, so that the grid's
  // connectivity pass, run later in the frame of a demolition, can no longer
  // put a room that is going back into the hub's lists.
  void UnlinkFrom(Cell* c);
  // Re-parents the room under the cell, keeping its world position.
  void PlaceUnder(Cell* c);
};

// The two-by-two rooms. Their cells are always kept in one order: 0 the
// top-right cell (larger x and larger y; y grows upward), 1 top-left,
// 2 bottom-right, 3 bottom-left. Entry 0 is the anchor, `cell`, and carries
// the cell's anchor flag; the room object stands at the midpoint of 0 and 3.
//
// The operations named like the one-cell ones replace them for these rooms:
// whoever handles a two-by-two room (its cells, the builders, the removal
// brush, loading) reaches these.
class Building2x2 : public Building, public IBuilding2x2 {
 public:
  std::array<eng::Ref<Cell>, 4> relatedCells;
  bool isDone = false;  // construction has finished

  bool IsDone() const override { return isDone; }
  // One list rule for both room forms.
  void CheckList() override { Building::CheckList(); }
  void InitLink(eng::Component* c) override { Building::InitLink(c); }
  int BuildingHealse() const override { return buildingHealse; }
  int BuildingHealseMax() const override { return buildingHealseMax; }
  void AddBuildingHealse(int amount) override { buildingHealse += amount; }
  Cell* AnchorCell() const { return Related(0); }
  CellIndex AnchorIndex() const override;

  void RenderDripHeap() override;
  void RemoveFromAllList() override;
  void CheckAfterLoad() override;
  // The player plans the room on the tapped cell (`cell`); the touch's world
  // point tells which block around the cell is meant. False, and the room
  // object goes, when no block fits there.
  virtual bool ConstructionLayoutSetup(eng::Vector3 touchWorldPoint);
  // The plan is cancelled; the room object goes.
  virtual void ConstructionLayoutUnsetup();
  void DeconstructionLayoutSetup() override;
  void DeconstructionLayoutUnsetup() override;
  void BuildEvent() override;
  void DestroyEvent() override;

  // Sorts four cells into the corner order. Cells that are not there sort last.
  static void SortCorners(std::array<Cell*, 4>& cells);
  // Takes the four cells in the corner order, anchor flag on entry 0 only.
  void SetRelatedCells(std::array<Cell*, 4> cells);
  Cell* Related(int i) const;
  // Midpoint of entries 0 and 3.
  eng::Vector3 BlockCentre() const;
  // Each cell that exists, with its corner index, in corner order.
  template <class F>
  void ForEachCell(F&& f) const;

 protected:
  // The cell link that names the room as a room of its kind
  // (`Cell::workshop`, `Cell::tankBarrack`).
  virtual void LinkAsKind(Cell& c) = 0;
  // Played when the room's plan is placed and when it is taken back.
  virtual const char* PlanSound() const = 0;
  // The saved cells' indices, in corner order; (0, 0) for a missing cell.
  std::vector<CellIndex> RelatedIndices() const;
  // Takes the saved cells (record order) as the room's once all four pass:
  // inside the grid, with a cell, each once, not stone, holding no room of
  // another kind, forming the block anchored at this room's cell. Else the
  // load fails (FailRoomLoad under `room`) and the room keeps its cells.
  void LoadRelatedCells(const std::string& room, const std::vector<CellIndex>& indices);

 private:
  // Each cell names this room as its two-by-two room and as its kind's.
  void LinkCells();
};

template <class F>
void Building2x2::ForEachCell(F&& f) const {
  for (int i = 0; i < 4; ++i)
    if (Cell* c = Related(i)) f(i, *c);
}

}  // namespace game
