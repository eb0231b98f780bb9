// Build mode: the brush selectors, entering and leaving, view mode and the
// work-particle colours per room kind.
#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/services/Log.h"
#include "game/BuildingScripts/Building.h"
#include "game/BuildMode/CellManagerBuildMode.h"
#include "game/Common/DungeonSeams.h"
#include "game/Dungeon/RoomGroups.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"

namespace game {

CellManagerBuildMode::CellManagerBuildMode(const BuildModeTuning& t)
    : fillBrashCount(t.fillBrashCount),
      queenRoomGradient(t.queenRoomGradient),
      stockGradient(t.stockGradient),
      attackerBarrackGradient(t.attackerBarrackGradient),
      tankBarrackGradient(t.tankBarrackGradient),
      workshopGradient(t.workshopGradient),
      dirtGradient(t.dirtGradient),
      WorkshopSprite(t.sprites.WorkshopSprite),
      barracksSprite(t.sprites.barracksSprite),
      tankBarrackSprite(t.sprites.tankBarrackSprite),
      storeChitinSprite(t.sprites.storeChitinSprite),
      storeSprite(t.sprites.storeSprite),
      SpriteQueenRoomEggs(t.sprites.SpriteQueenRoomEggs),
      SpriteQueenRoomEggsAndFood(t.sprites.SpriteQueenRoomEggsAndFood),
      dripSprite(t.sprites.dripSprite),
      dripOnSprite(t.sprites.dripOnSprite),
      frame(t.sprites.frame),
      pointsSprite(t.sprites.pointsSprite),
      inaccessibleCellsAssigned(t.sprites.inaccessibleCellsAssigned),
      buildingSelectSprite(t.sprites.buildingSelectSprite),
      barrackSelectSprite(t.sprites.barrackSelectSprite),
      dimmedColor(t.dimmed),
      whiteColor(t.white) {}

// Links both ways. The back link has to be set before a brush runs, because Owner() dereferences
// it without a test.
CellManagerBuildMode* CellManagerBuildMode::AddTo(CellManager& cm, const BuildModeTuning& tuning) {
  auto* b = cm.gameObject()->AddComponent<CellManagerBuildMode>(tuning);
  b->cellManager = &cm;
  cm.buildMode = b;
  return b;
}

// Redraws rooms and orders after a change, and does nothing when neither view nor build mode is
// on. Cleaning has to come first, since AddingSelections shows pictures but hides none.
// CheckWhite(false) renews the reachability flags and tints without adding dig candidates.
void CellManagerBuildMode::RefreshSelections() {
  if (!viewBool && !buildingMod) return;
  Cleaning();
  AddingSelections(false, true);
  CheckWhite(false);
}

// --- brush selectors ---------------------------------------------------------------

void CellManagerBuildMode::SelectionsBrush() {
  // The later steps draw over the earlier ones: stone and existing orders first, then the tint and
  // the dots on soil that can be dug.
  Cleaning();
  AddingSelections(true, false);
  CheckWhite(true);
  variator = DungeonBrush::Excavate;
}

// Draws the same overlay as SelectionsBrush; the two differ in the variator they leave.
void CellManagerBuildMode::DiggingBrush() {
  Cleaning();
  AddingSelections(true, false);
  CheckWhite(true);
  variator = DungeonBrush::Apply;
}

void CellManagerBuildMode::DeleteBrush() {
  Cleaning();
  DestrouCells();
  variator = DungeonBrush::Delete;
}

// CheckDrip reads the connect flags left by the last CheckWhite, as no flood runs here. The room
// brushes below depend on those flags in the same way through CheckSelectBuildeng.
void CellManagerBuildMode::DripBrush() {
  Cleaning();
  AddingSelections(false, false);
  CheckDrip();
  variator = DungeonBrush::Drip;
}

namespace {
// Gives picture 1, the one for a placeable cell. A shorter set gives an empty name without a log
// line, and the static keeps the returned reference valid.
const std::string& Second(const SpriteSet& set) {
  static const std::string none;
  return set.size() > 1 ? set[1] : none;
}
}  // namespace

void CellManagerBuildMode::WorkshopBrush() {
  Cleaning();
  AddingSelections(false, false);
  CheckSelectBuildeng(BuildingType::workshop, Second(WorkshopSprite));
  variator = DungeonBrush::Workshop;
}

// The zone is drawn after Cleaning, which would wipe it. It covers built and ordered barracks of
// both kinds, whichever of the two barrack brushes is chosen.
void CellManagerBuildMode::BarracksBrush() {
  Cleaning();
  AddingSelections(false, false);
  CheckSelectBuildeng(BuildingType::barracks, Second(barracksSprite));
  AddClasterSelectionBarrackAll();
  variator = DungeonBrush::Barracks;
}

void CellManagerBuildMode::TankBarracksBrush() {
  Cleaning();
  AddingSelections(false, false);
  CheckSelectBuildeng(BuildingType::tankBarrack, Second(tankBarrackSprite));
  AddClasterSelectionBarrackAll();
  variator = DungeonBrush::TankBarrack;
}

void CellManagerBuildMode::StoreBrushFood() {
  Cleaning();
  AddingSelections(false, false);
  CheckSelectBuildeng(BuildingType::stockFood, Second(storeSprite));
  variator = DungeonBrush::WarehouseFood;
}

void CellManagerBuildMode::StoreBrushScales() {
  Cleaning();
  AddingSelections(false, false);
  CheckSelectBuildeng(BuildingType::stockScales, Second(storeChitinSprite));
  variator = DungeonBrush::WarehouseScales;
}

void CellManagerBuildMode::QueenBrushEgss() {
  Cleaning();
  AddingSelections(false, false);
  CheckSelectBuildeng(BuildingType::queenRoomEggs, Second(SpriteQueenRoomEggs));
  variator = DungeonBrush::QueenRoomEggs;
}

void CellManagerBuildMode::QueenBrushEgssFood() {
  Cleaning();
  AddingSelections(false, false);
  CheckSelectBuildeng(BuildingType::queenRoomFoodEggs, Second(SpriteQueenRoomEggsAndFood));
  variator = DungeonBrush::QueenRoomFoodEggs;
}

// The second argument asks for the barrack zone, which is drawn if view mode is on as well.
void CellManagerBuildMode::applayDig() {
  Cleaning();
  AddingSelections(false, true);
  variator = DungeonBrush::ApplyDig;
}

void CellManagerBuildMode::fillWarehouse() {
  Cleaning();
  variator = DungeonBrush::FillWarehouse;
}

// --- entering and leaving ----------------------------------------------------------

void CellManagerBuildMode::SwitchBuildmod(bool value) {
  // The flag is set before the button fires, so its listeners already find build mode on. Pressing
  // the button, rather than calling the brush, also moves the menu highlight. With false just the
  // flag changes; the rest of leaving is done by Done.
  buildingMod = value;
  if (value)
    if (eng::ui::Button* dig = digButton.get()) dig->onClick.Invoke();
}

void CellManagerBuildMode::QueenActionAtEntranceToDungeon(bool value) {
  // Her touch collider is the first collider on her object; the contact
  // sensors the ants meet her by sit on children and stay as they are.
  eng::Component* queen = Owner().QueenInScane.component();
  if (!queen) return;
  if (auto* touch = queen->GetComponent<eng::Collider2D>()) touch->setEnabled(value);
}

// Tests the optional links before using them, so a scene without a menu, an input controller or a
// queen can still leave build mode. Without a hub, saving and the interstitial are skipped and the
// time scale is set directly.
void CellManagerBuildMode::Done() {
  CellManager& g = Owner();
  // 1. No build-menu button highlighted.
  if (AllAnimatorBoolsFalseOneTrue* menu = buildingModeAllAnimator.get()) menu->SetOnlyThisBoolTrue("Nothing");
  // 2. Builders whose task the changes may have voided choose again.
  g.CheckWorkerTask();
  // 3. The queen takes taps again.
  buildingMod = false;
  QueenActionAtEntranceToDungeon(true);
  // 4.
  ClearBarrackZonSelection();
  // 5.
  g.grid.CreatingNumericMatrixForAstar();
  g.grid.CreatingNumericMatrixForJPSForWorker();
  // 6. The queen's room group from her current cell.
  RecomputeQueenGroup();
  // 7.
  Cleaning();
  // Cleaning has just hidden the view overlay too, so it is drawn again if view mode stays on.
  if (viewBool) AddingSelections(false, true);
  // 8.
  g.grid.CellRemoveIfNotConnect();
  g.grid.UpdateCellPathStatus();
  // 9.
  if (IInputController* input = g.inputController.get()) input->DisableBuildMode();
  // 10. buildingMod is clear by now, so the controller lets time run again.
  ManagerReqest* hub = g.Hub();
  // A missing hub and a hub without a manager both end in a null pointer here and take the direct
  // path.
  if (ISceneController* m = hub ? hub->manager.get() : nullptr)
    m->Set_1_Timescale();
  else
    eng::Time::setTimeScale(1);
  // 11.
  if (hub) hub->AutoSave();
  // 12.
  if (eng::Animator* a = bottomPanelAnimator.get()) a->SetTrigger("BuildingOff");
  if (eng::GameObject* p = raidMiniPanel.get()) p->SetActive(true);
  // 13.
  if (hub) hub->ShowInterstitial();
  // 14.
  g.TurnOnEnemyPanel();
}

// --- view mode ---------------------------------------------------------------------

void CellManagerBuildMode::ViewMode() {
  // Switches view mode over. Turning it on must set viewBool before AddingSelections, which tests
  // that member before it draws the barrack zone.
  if (viewBool) {
    if (eng::GameObject* f = vievFrame.get()) f->SetActive(false);
    viewBool = false;
    Cleaning();
    return;
  }
  if (eng::GameObject* f = vievFrame.get()) f->SetActive(true);
  if (eng::Animator* a = viewAnimator.get()) a->SetTrigger("Pressed");
  viewBool = true;
  AddingSelections(false, true);
}

// Turns the overlay on without the frame and the button animation of ViewMode. Calling it twice
// leaves view mode on, whereas ViewMode would switch back.
void CellManagerBuildMode::VievModeOn() {
  viewBool = true;
  AddingSelections(false, true);
}

void CellManagerBuildMode::VievModeOff() {
  viewBool = false;
  Cleaning();
}

// The cast turns both a missing queen and one without the room interface into null, and then the
// group stays as it was.
void CellManagerBuildMode::RecomputeQueenGroup() {
  CellManager& g = Owner();
  ManagerReqest* hub = g.Hub();
  IQueenRooms* queen = dynamic_cast<IQueenRooms*>(g.QueenInScane.component());
  if (hub && queen) RoomGroups::CheckVectorForQueen(g.grid, *queen, hub->QueenPosIndex);
}

// Slows time to a tenth; the slow pace lasts until the scale is set again, as Done does on
// leaving.
void CellManagerBuildMode::TimeScaleSceler() { eng::Time::setTimeScale(0.1f); }

// A missing input controller counts as being outside the dungeon, so the queen is left alone.
void CellManagerBuildMode::CheckQueenVerticalPos() {
  CellManager& g = Owner();
  const IInputController* input = g.inputController.get();
  if (!input || !input->IsInDungeon()) return;
  if (IQueen* queen = g.QueenInScane.get()) queen->CheckVerticalPos();
}

// The two stores share one gradient, as do the two queen rooms and the dig and fill orders. A kind
// without a case, such as none, logs an error and gets a default-built gradient.
ColorGradient CellManagerBuildMode::GetRoomGradient(BuildingType type) const {
  switch (type) {
    case BuildingType::workshop: return workshopGradient;
    case BuildingType::barracks: return attackerBarrackGradient;
    case BuildingType::tankBarrack: return tankBarrackGradient;
    case BuildingType::digCell:
    case BuildingType::dripCell: return dirtGradient;
    case BuildingType::stockScales:
    case BuildingType::stockFood: return stockGradient;
    case BuildingType::queenRoomEggs:
    case BuildingType::queenRoomFoodEggs: return queenRoomGradient;
    default:
      eng::Log::Error("Incorrecrt building type - " + std::string(BuildingTypeName(type)));
      return {};
  }
}

}  // namespace game
