#pragma once
// The build-mode half of the grid manager: the build-mode flag, the current
// brush, the brush selectors the build menu's buttons call, leaving build
// mode, the view mode that shows every order and room while playing, the
// work-particle colours per room kind, and the overlays with the placement
// rules that show where the current brush can act.
//
// CellManager derives from this class, so all of it is reached as the grid
// manager's own (`cellManager->variator`, `cellManager->Done()`).
//
// Overlays are data: each cell's two overlay objects (`SelectionObject`,
// `SelectionObject2`) carry a sprite renderer whose sprite, tint and
// visibility the operations below set, and the outline pieces
// (`buildingSelect`, `barrackSelect`) are objects switched on and off. The
// front end draws them with the rest of the world; tests read them.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Animator.h"
#include "engine/ui/Selectable.h"
#include "game/Utils/AllAnimatorBoolsFalseOneTrue.h"
#include "game/BuildMode/BuildModeTuning.h"
#include "game/Common/CellIndex.h"
#include "game/Common/GameEnums.h"

namespace game {

class Cell;
class CellManager;

using CellList = std::vector<CellIndex>;

class CellManagerBuildMode {
 public:
  // --- build mode (none of it is saved) ---
  DungeonBrush variator = DungeonBrush::Default;
  bool buildingMod = false;
  bool viewBool = false;
  int fillBrashCount = BuildModeTuning::Current().fillBrashCount;

  // --- scene links ---
  eng::Ref<eng::ui::Button> digButton;  // pressed when build mode opens
  eng::Ref<eng::GameObject> vievFrame;  // shown while view mode is on
  eng::Ref<eng::Animator> viewAnimator;
  eng::Ref<eng::Animator> bottomPanelAnimator;
  eng::Ref<AllAnimatorBoolsFalseOneTrue> buildingModeAllAnimator;
  eng::Ref<eng::GameObject> raidMiniPanel;

  // --- work-particle colours ---
  ColorGradient queenRoomGradient = BuildModeTuning::Current().queenRoomGradient;
  ColorGradient stockGradient = BuildModeTuning::Current().stockGradient;
  ColorGradient attackerBarrackGradient = BuildModeTuning::Current().attackerBarrackGradient;
  ColorGradient tankBarrackGradient = BuildModeTuning::Current().tankBarrackGradient;
  ColorGradient workshopGradient = BuildModeTuning::Current().workshopGradient;
  ColorGradient dirtGradient = BuildModeTuning::Current().dirtGradient;  // set per biome by the wall tiling

  // --- overlay sprite sets (see BuildOverlaySprites for the index meaning) ---
  SpriteSet WorkshopSprite = Sprites().WorkshopSprite;
  SpriteSet barracksSprite = Sprites().barracksSprite;
  SpriteSet tankBarrackSprite = Sprites().tankBarrackSprite;
  SpriteSet storeChitinSprite = Sprites().storeChitinSprite;
  SpriteSet storeSprite = Sprites().storeSprite;
  SpriteSet SpriteQueenRoomEggs = Sprites().SpriteQueenRoomEggs;
  SpriteSet SpriteQueenRoomEggsAndFood = Sprites().SpriteQueenRoomEggsAndFood;
  SpriteSet dripSprite = Sprites().dripSprite;
  SpriteSet dripOnSprite = Sprites().dripOnSprite;
  SpriteSet frame = Sprites().frame;
  SpriteSet pointsSprite = Sprites().pointsSprite;
  std::string inaccessibleCellsAssigned = Sprites().inaccessibleCellsAssigned;
  std::string buildingSelectSprite = Sprites().buildingSelectSprite;
  std::string barrackSelectSprite = Sprites().barrackSelectSprite;
  eng::Color dimmedColor = BuildModeTuning::Current().dimmed;
  eng::Color whiteColor = BuildModeTuning::Current().white;

  // Cells whose group-outline pieces were switched on since the last clear.
  CellList clasterSelection;

  // --- brush selectors: clear the overlay, draw the brush's, set the brush ---
  void SelectionsBrush();     // Excavate
  void DiggingBrush();        // Apply (debug)
  void DeleteBrush();         // Delete
  void DripBrush();           // Drip
  void WorkshopBrush();       // Workshop
  void BarracksBrush();       // Barracks
  void TankBarracksBrush();   // TankBarrack
  void StoreBrushFood();      // WarehouseFood
  void StoreBrushScales();    // WarehouseScales
  void QueenBrushEgss();      // QueenRoomEggs
  void QueenBrushEgssFood();  // QueenRoomFoodEggs
  void applayDig();           // ApplyDig (debug)
  void fillWarehouse();       // FillWarehouse (debug)

  // --- entering and leaving ---
  // Sets buildingMod; switching on also presses the dig button.
  void SwitchBuildmod(bool value);
  // Switches the queen's touch collider; nothing without a queen.
  void QueenActionAtEntranceToDungeon(bool value);
  // Leaves build mode (the done button, or the back key on the build panel).
  void Done();

  // --- view mode ---
  void ViewMode();
  void VievModeOn();
  void VievModeOff();

  void SetFillBrashCount(int count) { fillBrashCount = count; }
  void TimeScaleSceler();
  void CheckQueenVerticalPos();
  // A type outside 1..9 logs an error and gives a gradient of no colour.
  ColorGradient GetRoomGradient(BuildingType type) const;

  // --- overlays ---
  void Cleaning();
  void AddingSelections(bool stoneCancle, bool viewBool_);
  void CheckWhite(bool checkGreen);
  void CheckDrip();
  void CheckSelectBuildeng(BuildingType buildingIndex, const std::string& SelectSprite);
  // The four cells of a two-by-two room ordered at posIndex (posIndex
  // first), chosen by the touch's offset from the cell's centre; empty when
  // no square around the cell fits.
  CellList CreatSelection2on2(eng::Vector2 Dir, CellIndex posIndex, BuildingType buildingType);
  void DestrouCells();
  void AddClasterSelection(BuildingType building);
  void ClearClasterSelection();
  void AddClasterSelectionBarrackAll();
  void AddClasterSelectionBarrack();
  void AddBarrackSelection(const CellList& list);
  void ClearBarrackZonSelection();

  // --- what the overlay shows on a cell (tests and the cell's tap gate) ---
  // Shows a cell's first (0) or second (1) overlay with the sprite; hides it.
  void ShowSelection(Cell& cell, int which, const std::string& sprite);
  static void HideSelection(Cell& cell, int which);
  // A cell's first (0) or second (1) overlay object, made on first use.
  eng::GameObject* SelectionOverlay(Cell& cell, int which);
  // Shown: the overlay object exists and is active.
  static bool SelectionShown(const Cell& cell, int which);
  // The sprite an overlay shows, or "" when hidden.
  static std::string SelectionSprite(const Cell& cell, int which);
  // Its tint (white before anything tinted it).
  static eng::Color SelectionColor(const Cell& cell, int which);
  static bool BuildingSelectOn(const Cell& cell, int side);
  static bool BarrackSelectOn(const Cell& cell, int side);
  // The room sprite set of a kind (dripSprite for fill orders); null for others.
  const SpriteSet* SpriteSetOf(BuildingType kind) const;

 protected:
  CellManagerBuildMode() = default;
  ~CellManagerBuildMode() = default;

 private:
  static const BuildOverlaySprites& Sprites() { return BuildModeTuning::Current().sprites; }
  CellManager& Grid();
  const CellManager& Grid() const;
  void TintSelections(Cell& cell, eng::Color color);
  void SetPiece(Cell& cell, bool barrack, int side, bool on);
  // Whether the two-by-two square q (0 up-right, 1 down-right, 2 up-left,
  // 3 down-left) around c fits a room of the kind: its three other cells
  // open and unordered, its seven ring cells allowing the kind.
  bool SquareFits(CellIndex c, int q, BuildingType kind) const;
  // Its three other cells free: open, no room, no order, not the entrance.
  bool SquareFree(CellIndex c, int q) const;
  bool RingAllows(CellIndex c, BuildingType kind) const;
  void AddDiamonds(const CellList& centres, CellList& zone) const;
  void RecomputeQueenGroup();
};

}  // namespace game
