// The pointer on a grid cell: in build mode (game paused) a press or a drag
// applies the grid manager's current brush to each cell it touches; while
// the game runs a press on a room opens its info panel and a release on an
// entrance cell returns to the surface.
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/WorldPointer.h"
#include "engine/services/Log.h"
#include "game/BuildingScripts/Building.h"
#include "game/BuildingScripts/BuildingWithFood.h"
#include "game/Grid/Cell.h"
#include "game/BuildingScripts/StockChitin.h"
#include "game/BuildMode/DestroyText.h"
#include "game/Common/IColonyPanels.h"
#include "game/Common/IUndergroundFog.h"
#include "game/BuildMode/CellManagerBuildMode.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Sound/SFXManager.h"
#include "game/Utils/UIOverride.h"

namespace game {

namespace {

// Build mode is recognised by a time scale of exactly 0. A slowed game, at 0.1 for example, still
// counts as running, so its presses go to the info panel and place nothing.
bool Paused() { return eng::Time::timeScale() == 0; }
// A mouse reports no touches and one finger reports one, so both pass. With a second finger down
// the pointer handlers return early, and the gesture changes no cell.
bool AtMostOneTouch() { return eng::Input::touchCount() <= 1; }

// Decides only whether a press on an unmarked open cell gets a refusal text. How a room is placed
// is chosen separately, in ClickToEmptyCell.
bool IsOneCellRoomBrush(DungeonBrush b) {
  switch (b) {
    case DungeonBrush::Workshop:
    case DungeonBrush::Barracks:
    case DungeonBrush::WarehouseScales:
    case DungeonBrush::WarehouseFood:
    case DungeonBrush::QueenRoomEggs:
    case DungeonBrush::QueenRoomFoodEggs: return true;
    default: return false;
  }
}

// The room kind a room brush orders; none for the other brushes.
BuildingType KindOf(DungeonBrush b) {
  // The room cases in ClickToEmptyCell and ClickToEmptyCellDestoy compare this result with the
  // cell's order or room. A new room brush therefore needs an entry here as well as a case there.
  switch (b) {
    case DungeonBrush::Workshop: return BuildingType::workshop;
    case DungeonBrush::TankBarrack: return BuildingType::tankBarrack;
    case DungeonBrush::Barracks: return BuildingType::barracks;
    case DungeonBrush::WarehouseScales: return BuildingType::stockScales;
    case DungeonBrush::WarehouseFood: return BuildingType::stockFood;
    case DungeonBrush::QueenRoomEggs: return BuildingType::queenRoomEggs;
    case DungeonBrush::QueenRoomFoodEggs: return BuildingType::queenRoomFoodEggs;
    default: return BuildingType::none;
  }
}

// The sound of ordering, cancelling or opening a room of the kind; none for
// the others.
const char* RoomSound(BuildingType k) {
  // Callers test for null before playing, so a dig or drip order passed here is simply silent.
  switch (k) {
    case BuildingType::workshop: return "Workshop Set";
    case BuildingType::barracks:
    case BuildingType::tankBarrack: return "Barracks Set";
    case BuildingType::stockFood:
    case BuildingType::stockScales: return "Stock Set";
    case BuildingType::queenRoomEggs:
    case BuildingType::queenRoomFoodEggs: return "Queen Room Set";
    default: return nullptr;
  }
}

// Hands out a reference, so the fallback has to be static to outlive the call. A null set and a
// set of fewer than two sprites both end up there, which lets callers pass SpriteSetOf's result
// unchecked.
const std::string& SecondOf(const SpriteSet* set) {
  static const std::string none;
  return set && set->size() > 1 ? (*set)[1] : none;
}

// Both lookups give null when the link is empty or holds another type, so the callers' single null
// test covers both cases.
Building* OneCellRoom(const Cell& c) { return dynamic_cast<Building*>(c.building1x1.get()); }
Building2x2* TwoByTwoRoom(const Cell& c) { return dynamic_cast<Building2x2*>(c.building2x2.get()); }

}  // namespace

bool Cell::IsMouseOverIgnorUI() { return UIOverride::IsMouseOverIgnorUI(true); }

// --- pointer callbacks -------------------------------------------------------------

void Cell::MouseDown() {
  CellManager* cm = cellManager.get();
  if (!cm) return;
  const eng::Vector3 at = transform()->position();
  // A cell the fog does not report as opened swallows the press before anything is recorded.
  // Without a fog object this check is skipped.
  if (IUndergroundFog* fog = cm->WFMDunge.get(); fog && !fog->CheckCellIsOppend({at.x, at.y})) return;
  if (!IsMouseOverIgnorUI() || !AtMostOneTouch()) return;
  IInputController* input = cm->inputController.get();
  // Only the first cell of a gesture is stored; cells a drag reaches later find it set and leave
  // it. It is recorded before the stone and placement checks, so a gesture may begin on a cell
  // that refuses the brush. MouseEnter compares later cells with it.
  if (input && !input->FirstSelectedCell()) input->SetFirstSelectedCell(NumberInTheMatrix);

  // Stone ends the press here whatever the brush. Only the dig and delete brushes, and only while
  // paused, explain why.
  if (condition == CellCondition::stone) {
    const DungeonBrush brush = cm->buildMode->variator;
    if (Paused() && (brush == DungeonBrush::Excavate || brush == DungeonBrush::Delete)) {
      ShowRefusal(DestroyText::Stone);
      if (SFXManager* s = Sound()) s->PlaySound2D("Warning Click");
    }
    return;
  }
  if (!Paused()) {
    ClicktoCellInGame();
    return;
  }
  // The first overlay doubles as the placement rule: an open cell takes a brush only while that
  // overlay is shown or its room is marked for demolition. Code that hides overlays without
  // redrawing them therefore also stops presses on open cells. Cells that are not open skip this
  // test, and ClickToCell sorts them out.
  if (condition != CellCondition::open || demolitionOrdered || CellManagerBuildMode::SelectionShown(*this, 0)) {
    // A gesture that began where the brush cannot act leaves the cells it
    // passes alone.
    if (!input || !input->FirstCellRefusesBrush()) ClickToCell();
    return;
  }
  // Reached only by an open cell without an overlay. If it is connected, the reason given is that
  // it is too close; otherwise it is that it is not connected.
  if (IsOneCellRoomBrush(cm->buildMode->variator)) {
    ShowRefusal(connect ? DestroyText::TooClose : DestroyText::NotConnected);
    if (SFXManager* s = Sound()) s->PlaySound2D("Warning Click");
  }
}

void Cell::MouseEnter() {
  if (!IsMouseOverIgnorUI() || !AtMostOneTouch()) return;
  // The pointer also enters cells while merely hovering; without a held button or a touch that
  // must not place anything.
  if (!eng::Input::GetMouseButton(0) && eng::Input::touchCount() == 0) return;
  CellManager* cm = cellManager.get();
  if (!cm) return;
  const IInputController* input = cm->inputController.get();
  const std::optional<CellIndex> first = input ? input->FirstSelectedCell() : std::nullopt;
  Cell* selected = first ? cm->grid.CellAt(*first) : nullptr;
  // Cells without an order go straight on to MouseDown. Ordered ones are filtered, because a
  // second press toggles an order off: a barracks drag across a cell already ordered as barracks
  // would otherwise cancel it.
  if (prescribed != BuildingType::none) {
    bool goOn = cm->buildMode->variator == DungeonBrush::Apply;
    if (cm->buildMode->variator == DungeonBrush::Delete && selected) {
      // A drag repeats the first press's action on rooms: marking after a
      // mark, unmarking after an unmark; one begun off the rooms keeps off them.
      const bool selectedRoom = selected->building != BuildingType::none;
      const bool thisRoom = building != BuildingType::none;
      // The first press has already flipped its own room's mark, so a difference means this room
      // still needs the same change. If the first room is now marked (true) and this one is not
      // (false), the press goes on and marks it; if both are marked, it is skipped. A drag begun
      // off the rooms still withdraws orders from cells without a room.
      goOn = (selectedRoom && demolitionOrdered != selected->demolitionOrdered) || (!selectedRoom && !thisRoom);
    }
    if (!goOn) return;
  }
  // The press itself has already handled the first cell. Coming back to it in the same drag would
  // undo what it did.
  if (selected != this) MouseDown();
}

void Cell::MouseUp() {
  // Leaving through the entrance works only while the game runs; in build mode a release there
  // does nothing.
  if (!IsMouseOverIgnorUI() || !AtMostOneTouch() || Paused()) return;
  if (condition != CellCondition::entrance) return;
  if (ManagerReqest* hub = Hub())
    if (ISceneController* m = hub->manager.get()) m->ButtnExitDange();
}

void Cell::ClicktoCellInGame() {
  CellManager* cm = cellManager.get();
  if (!cm || condition != CellCondition::open || building == BuildingType::none) return;
  IInputController* input = cm->inputController.get();
  // While a panel is open, a press on another room neither closes it nor switches it to that room.
  if (!input || input->InfoPanelOpen()) return;
  input->ToggleInfoPanel(true);
  if (IRoomPanel* panel = cm->roomInfo.get()) panel->RenderInfo(building, NumberInTheMatrix, transform()->position());
  if (const char* sound = RoomSound(building))
    if (SFXManager* s = Sound()) s->PlaySound2D(sound);
}

// --- build-mode dispatch -----------------------------------------------------------

void Cell::ClickToCell() {
  if (condition == CellCondition::open) {
    // Tested before the room kind, because a room marked for demolition still has its kind in
    // `building` and would otherwise be handled as an ordinary room.
    if (demolitionOrdered)
      ClickToEmptyCellDestoy();
    else if (building != BuildingType::none)
      ClickToEmptyCellWithBuilding();
    else
      ClickToEmptyCell();
  } else if (condition == CellCondition::soil) {
    ClickToSoil();
  }
}

void Cell::ShowRefusal(int reason) {
  // Built once, on the first refusal, and shared by the cells. It is used only where a cell has no
  // helpText template of its own.
  static const eng::ObjectTemplate plain = DestroyText::Template();
  const eng::Vector3 at = transform()->position();
  eng::GameObject* go = eng::Instantiate(helpText ? helpText : plain, {at.x, at.y, GridLayout::depth - 1});
  if (auto* text = go->GetComponent<DestroyText>())
    text->SetLocal(reason);
  else
    eng::Log::Error("!ShowRefusal the refusal text template has no DestroyText.");
}

void Cell::ClickToSoil() {
  CellManager* cm = cellManager.get();
  ManagerReqest* hub = Hub();
  if (!cm) return;
  SFXManager* sound = Sound();
  // Shared by the dig and delete brushes. The cell leaves the digging list before the tile count
  // is updated, and loses its order before the workers' matrix is rebuilt, so both steps run on
  // the changed state.
  auto withdrawDig = [&] {
    if (hub) ListRemove(hub->diggingCell, NumberInTheMatrix);
    cm->stock->UpdateTilesToDigCount();
    prescribed = BuildingType::none;
    cm->grid.CreatingNumericMatrixForJPSForWorker();
    SetWorkerStateIfThis();
  };
  switch (cm->buildMode->variator) {
    case DungeonBrush::Excavate:
      if (prescribed == BuildingType::digCell) {
        withdrawDig();
        if (SelectionObject) SelectionObject->SetActive(false);
      } else if (CellManagerBuildMode::SelectionShown(*this, 0)) {
        // Soil can be ordered only while its first overlay is shown. A press on unmarked soil adds
        // no order, though the redraw and the sound below still follow.
        prescribed = BuildingType::digCell;
        if (hub) ListAddOnce(hub->diggingCell, NumberInTheMatrix);
        cm->stock->UpdateTilesToDigCount();
      }
      // The clearing comes first, as it would wipe marks drawn before it.
      cm->buildMode->Cleaning();
      cm->buildMode->AddingSelections(true, false);
      cm->buildMode->CheckWhite(true);
      if (sound) sound->PlaySound2D("Dig Set");
      break;
    case DungeonBrush::Delete:
      if (prescribed == BuildingType::digCell) withdrawDig();
      // Clears an order of another kind too; after withdrawDig it is already none.
      prescribed = BuildingType::none;
      connect = false;
      if (SelectionObject) SelectionObject->SetActive(false);
      cm->buildMode->DestrouCells();
      cm->buildMode->CheckWhite(false);
      if (sound) sound->PlaySound2D("Remove Set");
      break;
    case DungeonBrush::Apply:
      // Apply finishes only soil that was ordered dug, then shares the code below. ApplyDig needs
      // no order.
      if (prescribed != BuildingType::digCell) break;
      [[fallthrough]];
    case DungeonBrush::ApplyDig:
      // Set to zero before Damage, so that call finds no soil left.
      soilAmount = 0;
      Damage();
      break;
    default: break;
  }
}

void Cell::ClickToEmptyCell() {
  CellManager* cm = cellManager.get();
  if (!cm) return;
  const DungeonBrush brush = cm->buildMode->variator;
  const BuildingType kind = KindOf(brush);
  switch (brush) {
    case DungeonBrush::Drip: ClickToEmptyCellDig(); break;
    case DungeonBrush::Delete:
      if (prescribed != BuildingType::none) {
        // Both halves matter: the cell must be linked to a room object and be ordered as one of
        // the two-by-two kinds. The room then withdraws its own order. Anything else, including
        // such an order without a linked room, takes the clean-up below.
        if (Building2x2* room = TwoByTwoRoom(*this);
            room && (prescribed == BuildingType::workshop || prescribed == BuildingType::tankBarrack)) {
          room->ConstructionLayoutUnsetup();
        } else {
          if (const char* s = RoomSound(prescribed))
            if (SFXManager* sfx = Sound()) sfx->PlaySound2D(s);
          if (ManagerReqest* hub = Hub()) {
            // The order kind picks the list, so this has to run before `prescribed` is reset. The
            // build list is tried whatever the kind.
            if (prescribed == BuildingType::dripCell) ListRemove(hub->dripCell, NumberInTheMatrix);
            if (prescribed == BuildingType::digCell) ListRemove(hub->diggingCell, NumberInTheMatrix);
            ListRemove(hub->ListOfBuild, NumberInTheMatrix);
          }
          // Building and soil progress go with the order, so a later order on this cell starts
          // from zero.
          buildingHealse = 0;
          soilAmount = 0;
          prescribed = BuildingType::none;
          Hide(dripHeap);
          cm->buildMode->Cleaning();
          cm->buildMode->DestrouCells();
        }
      }
      cm->UpdateFoodNeededCount();
      break;
    case DungeonBrush::Workshop:
    case DungeonBrush::TankBarrack:
      // A cell ordered as another kind ignores the brush: with a barracks order in place, the
      // workshop brush does nothing until that order is withdrawn. The one-cell rooms below keep
      // the same rule.
      if (prescribed == BuildingType::none || prescribed == kind) TwoByTwoToggle(kind);
      break;
    case DungeonBrush::Barracks:
    case DungeonBrush::WarehouseScales:
    case DungeonBrush::WarehouseFood:
    case DungeonBrush::QueenRoomEggs:
    case DungeonBrush::QueenRoomFoodEggs:
      if (prescribed == BuildingType::none || prescribed == kind) OneCellToggle(kind);
      break;
    case DungeonBrush::Apply:
      if (prescribed == BuildingType::none) break;
      BuildEvent();
      // The progress is set to the full price of whatever `prescribed` holds after BuildEvent.
      buildingHealse = cm->stock->GetBuldingPrice(prescribed);
      cm->UpdateFoodNeededCount();
      break;
    default: break;
  }
}

void Cell::ClickToEmptyCellDig() {
  CellManager* cm = cellManager.get();
  ManagerReqest* hub = Hub();
  if (!cm) return;
  SFXManager* sound = Sound();
  if (prescribed == BuildingType::dripCell) {
    Hide(dripHeap);
    if (hub) ListRemove(hub->dripCell, NumberInTheMatrix);
    prescribed = BuildingType::none;
    cm->buildMode->Cleaning();
    cm->buildMode->AddingSelections(false, false);
    cm->buildMode->CheckDrip();
    if (sound) sound->PlaySound2D("Fill Set");
    return;
  }
  // Another order, or a cell that is not connected, ends the press without a text or a sound.
  if (prescribed != BuildingType::none || !connect) return;
  // Asked before anything changes, so a refused fill leaves the cell, its overlays and the drip
  // list as they were.
  if (cm->grid.CheckQueenWayToEnter(NumberInTheMatrix)) {
    if (hub) ListAddOnce(hub->dripCell, NumberInTheMatrix);
    cm->buildMode->ShowSelection(*this, 0, SecondOf(&cm->buildMode->dripSprite));
    cm->buildMode->ShowSelection(*this, 1, SecondOf(&cm->buildMode->frame));
    prescribed = BuildingType::dripCell;
    if (sound) sound->PlaySound2D("Fill Set");
  } else {
    ShowRefusal(DestroyText::FillCutsQueenOff);
    if (sound) sound->PlaySound2D("Warning Click");
  }
}

// These shortcuts go straight to the toggles and skip ClickToEmptyCell's check for an order of
// another kind, so callers must make that check themselves.
void Cell::ClickToEmptyCellStockFood() { OneCellToggle(BuildingType::stockFood); }
void Cell::ClickToEmptyCellStockScale() { OneCellToggle(BuildingType::stockScales); }
void Cell::ClickToEmptyCellBarrack() { OneCellToggle(BuildingType::barracks); }
void Cell::ClickToEmptyCellQueenRoomEggs() { OneCellToggle(BuildingType::queenRoomEggs); }
void Cell::ClickToEmptyCellQueenRoomFoodAndEggs() { OneCellToggle(BuildingType::queenRoomFoodEggs); }
void Cell::ClickToEmptyCellWorkshop() { TwoByTwoToggle(BuildingType::workshop); }
void Cell::ClickToEmptyCellTankBarrack() { TwoByTwoToggle(BuildingType::tankBarrack); }

void Cell::OneCellToggle(BuildingType kind) {
  CellManager* cm = cellManager.get();
  ManagerReqest* hub = Hub();
  if (!cm) return;
  if (prescribed == kind) {
    Hide(dripHeap);
    if (hub) ListRemove(hub->ListOfBuild, NumberInTheMatrix);
    prescribed = BuildingType::none;
    buildingHealse = 0;
  } else if (connect) {
    // Needs `connect`. A cell that is neither ordered as this kind nor connected keeps its state,
    // yet the sound and the redraw below still run.
    prescribed = kind;
    if (hub) ListAddOnce(hub->ListOfBuild, NumberInTheMatrix);
    if (const SpriteSet* set = cm->buildMode->SpriteSetOf(kind); set && !set->empty())
      cm->buildMode->ShowSelection(*this, 0, (*set)[0]);
  }
  if (const char* s = RoomSound(kind))
    if (SFXManager* sfx = Sound()) sfx->PlaySound2D(s);
  // The same redraw serves ordering and cancelling. It comes after `prescribed` has changed, and
  // clears the old marks before the general ones and then the kind's own are drawn.
  cm->buildMode->Cleaning();
  cm->buildMode->AddingSelections(false, false);
  cm->buildMode->CheckSelectBuildeng(kind, SecondOf(cm->buildMode->SpriteSetOf(kind)));
  if (kind == BuildingType::barracks) cm->buildMode->AddClasterSelectionBarrackAll();
  cm->UpdateFoodNeededCount();
}

void Cell::TwoByTwoToggle(BuildingType kind) {
  CellManager* cm = cellManager.get();
  if (!cm) return;
  if (prescribed == kind) {
    // The room object withdraws the order. This method does not write `prescribed` itself, either
    // here or when ordering.
    if (Building2x2* room = TwoByTwoRoom(*this)) room->ConstructionLayoutUnsetup();
  } else if (connect) {
    const bool workshopKind = kind == BuildingType::workshop;
    const eng::ObjectTemplate& t = workshopKind ? workshopObject : tankBarrackObject;
    Building2x2* room = nullptr;
    // An empty template and an instance without a Building2x2 both leave the room null, which is
    // logged and orders nothing.
    if (t) room = eng::Instantiate(t, transform()->position())->GetComponent<Building2x2>();
    if (!room) {
      eng::Log::Error(std::string("!TwoByTwoToggle no room template for ") + BuildingTypeName(kind) + ".");
    } else {
      (workshopKind ? workshop : tankBarrack) = room;
      // Later presses find the room through this link when they cancel or delete it, whichever
      // kind it is.
      building2x2 = room;
      room->InitLink(this);
      // The touch's side of the cell's centre picks the block.
      const eng::Vector2 touch = eng::WorldPointer::Get().position();
      // Passes the touch as a world point, not as an offset from the centre, with the cell's own
      // depth.
      room->ConstructionLayoutSetup({touch.x, touch.y, transform()->position().z});
    }
  }
  cm->buildMode->Cleaning();
  cm->buildMode->AddingSelections(false, false);
  cm->buildMode->CheckSelectBuildeng(kind, SecondOf(cm->buildMode->SpriteSetOf(kind)));
  cm->UpdateFoodNeededCount();
}

void Cell::ClickToEmptyCellWithBuilding() {
  CellManager* cm = cellManager.get();
  if (!cm) return;
  if (cm->buildMode->variator == DungeonBrush::Delete) {
    // A finished room still carries its order kind, and only then does Delete act. It sets up a
    // demolition through the room object, trying the two-by-two link first.
    if (prescribed != BuildingType::none) {
      if (Building2x2* room = TwoByTwoRoom(*this))
        room->DeconstructionLayoutSetup();
      else if (game::Building* one = OneCellRoom(*this))
        one->DeconstructionLayoutSetup();
      cm->UpdateFoodNeededCount();
    }
  } else if (cm->buildMode->variator == DungeonBrush::FillWarehouse) {
    // A food store takes the whole amount in one call, with food type 0 when there is no debug
    // panel.
    if (auto* store = dynamic_cast<BuildingWithFood*>(GetBuildingWithFood())) {
      const IDebugGamePanel* debug = cm->debugGamePanel.get();
      const int foodType = debug ? debug->FoodType() : 0;
      store->AddFood(cm->buildMode->fillBrashCount, foodType);
    } else if (auto* chitin = dynamic_cast<StockChitin*>(stockChitin.get())) {
      // The limit is checked again before each call. If each call adds one, a brush of 10 on a
      // store at 45 of 50 stops after 5.
      for (int i = 0; i < cm->buildMode->fillBrashCount && chitin->chitinCount < chitin->chitinMax; ++i)
        chitin->AddChitin();
    }
  }
  cm->buildMode->CheckWhite(cm->buildMode->variator == DungeonBrush::Excavate);
}

void Cell::ClickToEmptyCellDestoy() {
  CellManager* cm = cellManager.get();
  if (!cm) return;
  const DungeonBrush brush = cm->buildMode->variator;
  // Looks for the two-by-two room first, then the one-cell room, and does nothing when neither is
  // linked.
  auto cancelDemolition = [&] {
    if (Building2x2* room = TwoByTwoRoom(*this))
      room->DeconstructionLayoutUnsetup();
    else if (game::Building* one = OneCellRoom(*this))
      one->DeconstructionLayoutUnsetup();
  };
  switch (brush) {
    case DungeonBrush::Delete:
      cancelDemolition();
      cm->UpdateFoodNeededCount();
      break;
    case DungeonBrush::Workshop:
      // A room brush on a marked room calls off the demolition only if the room is of the brush's
      // own kind; other rooms stay marked.
      if (building != BuildingType::workshop) break;
      cancelDemolition();
      cm->buildMode->CheckSelectBuildeng(BuildingType::workshop, SecondOf(&cm->buildMode->WorkshopSprite));
      cm->UpdateFoodNeededCount();
      break;
    case DungeonBrush::TankBarrack:
    case DungeonBrush::Barracks:
    case DungeonBrush::WarehouseScales:
    case DungeonBrush::WarehouseFood:
    case DungeonBrush::QueenRoomEggs:
    case DungeonBrush::QueenRoomFoodEggs: {
      const BuildingType kind = KindOf(brush);
      if (building != kind) break;
      if (ManagerReqest* hub = Hub()) ListRemove(hub->ListOfDestroy, NumberInTheMatrix);
      // Cleared before the redraw, so the overlays are worked out with the room no longer marked.
      demolitionOrdered = false;
      cm->buildMode->Cleaning();
      cm->buildMode->AddingSelections(false, false);
      // Both barracks kinds mark their placeable cells with the barracks set.
      const SpriteSet* set =
          kind == BuildingType::tankBarrack ? &cm->buildMode->barracksSprite : cm->buildMode->SpriteSetOf(kind);
      cm->buildMode->CheckSelectBuildeng(kind, SecondOf(set));
      cm->UpdateFoodNeededCount();
      break;
    }
    case DungeonBrush::Apply:
      DestroyEvent();
      // The food count is updated after DestroyEvent, as in the other branches, so it follows the
      // change.
      cm->UpdateFoodNeededCount();
      break;
    default: break;
  }
}

}  // namespace game
