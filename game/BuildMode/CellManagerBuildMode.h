#pragma once
// Build mode of a level: the build-mode flag, the current brush, the brush
// selectors the build menu's buttons call, leaving build mode, the view mode
// that shows every order and room while playing, the work-particle colours
// per room kind, and the overlays with the placement rules that show where
// the current brush can act.
//
// A component beside the grid manager, linked to it both ways: it works on
// the grid manager's grid, and the grid manager reaches it as
// `cellManager->buildMode` (the floors below through IBuildMode).
//
// Overlays are data: each cell's two overlay objects (`SelectionObject`,
// `SelectionObject2`) carry a sprite renderer whose sprite, tint and
// visibility the operations below set, and the outline pieces
// (`buildingSelect`, `barrackSelect`) are objects switched on and off. The
// front end draws them with the rest of the world; tests read them.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Animator.h"
#include "engine/ui/Selectable.h"
#include "game/Utils/AllAnimatorBoolsFalseOneTrue.h"
#include "game/BuildMode/BuildModeTuning.h"
#include "game/Common/CellIndex.h"
#include "game/Common/GameEnums.h"
#include "game/Common/IBuildMode.h"

namespace game {

class Cell;
class CellGrid;
class CellManager;

using CellList = std::vector<CellIndex>;

class CellManagerBuildMode : public eng::MonoBehaviour, public IBuildMode {
 public:
  // The sprites, tints, colours and the fill brush's amount come from the tuning.
  explicit CellManagerBuildMode(const BuildModeTuning& tuning);

  // Build mode on the grid manager's object, linked to it both ways.
  static CellManagerBuildMode* AddTo(CellManager& cellManager, const BuildModeTuning& tuning);

  eng::Ref<CellManager> cellManager;

  // --- build mode (none of it is saved) ---
  DungeonBrush variator = DungeonBrush::Default;
  bool buildingMod = false;
  bool viewBool = false;
  int fillBrashCount = 0;

  // --- scene links ---
  eng::Ref<eng::ui::Button> digButton;  // pressed when build mode opens
  eng::Ref<eng::GameObject> vievFrame;  // shown while view mode is on
  eng::Ref<eng::Animator> viewAnimator;
  eng::Ref<eng::Animator> bottomPanelAnimator;
  eng::Ref<AllAnimatorBoolsFalseOneTrue> buildingModeAllAnimator;
  eng::Ref<eng::GameObject> raidMiniPanel;

  // --- work-particle colours ---
  ColorGradient queenRoomGradient;
  ColorGradient stockGradient;
  ColorGradient attackerBarrackGradient;
  ColorGradient tankBarrackGradient;
  ColorGradient workshopGradient;
  ColorGradient dirtGradient;  // set per biome by the wall tiling

  // --- overlay sprite sets (see BuildOverlaySprites for the index meaning) ---
  SpriteSet WorkshopSprite;
  SpriteSet barracksSprite;
  SpriteSet tankBarrackSprite;
  SpriteSet storeChitinSprite;
  SpriteSet storeSprite;
  SpriteSet SpriteQueenRoomEggs;
  SpriteSet SpriteQueenRoomEggsAndFood;
  SpriteSet dripSprite;
  SpriteSet dripOnSprite;
  SpriteSet frame;
  SpriteSet pointsSprite;
  std::string inaccessibleCellsAssigned;
  std::string buildingSelectSprite;
  std::string barrackSelectSprite;
  eng::Color dimmedColor;
  eng::Color whiteColor;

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

  // --- what the floors below ask (IBuildMode) ---
  bool ViewModeOn() const override { return viewBool; }
  void ForgetViewMode() override { viewBool = false; }
  // Nothing unless build mode or view mode is on.
  void RefreshSelections() override;
  void SetDirtGradient(const ColorGradient& gradient) override { dirtGradient = gradient; }

  void SetFillBrashCount(int count) { fillBrashCount = count; }
  void TimeScaleSceler();
  void CheckQueenVerticalPos();
  // A type outside 1..9 logs an error and gives a gradient of no colour.
  ColorGradient GetRoomGradient(BuildingType type) const override;

  // --- overlays ---
  void Cleaning() override;
  void AddingSelections(bool stoneCancle, bool viewBool_) override;
  void CheckWhite(bool checkGreen);
  void CheckDrip();
  void CheckSelectBuildeng(BuildingType buildingIndex, const std::string& SelectSprite);
  // The four cells of a two-by-two room ordered at posIndex (posIndex
  // first), chosen by the touch's offset from the cell's centre; empty when
  // no square around the cell fits.
  CellList CreatSelection2on2(eng::Vector2 Dir, CellIndex posIndex, BuildingType buildingType) override;
  void DestrouCells() override;
  void AddClasterSelection(BuildingType building);
  void ClearClasterSelection();
  void AddClasterSelectionBarrackAll() override;
  void AddClasterSelectionBarrack();
  void AddBarrackSelection(const CellList& list);
  void ClearBarrackZonSelection();

  // --- what the overlay shows on a cell (tests and the cell's tap gate) ---
  // Shows a cell's first (0) or second (1) overlay with the sprite; hides it.
  void ShowSelection(Cell& cell, int which, const std::string& sprite);
  static void HideSelection(Cell& cell, int which);
  // A cell's first (0) or second (1) overlay object, made on first use.
  eng::GameObject* SelectionOverlay(Cell& cell, int which);
  eng::GameObject* OverlayAt(CellIndex cell, int which) override;
  // Shown: the overlay object exists and is active.
  static bool SelectionShown(const Cell& cell, int which);
  // The sprite an overlay shows, or "" when hidden.
  static std::string SelectionSprite(const Cell& cell, int which);
  // Its tint (white before anything tinted it).
  static eng::Color SelectionColor(const Cell& cell, int which);
  static bool BuildingSelectOn(const Cell& cell, int side);
  static bool BarrackSelectOn(const Cell& cell, int side);
  // The room sprite set of a kind (dripSprite for fill orders); null for others.
  const SpriteSet* SpriteSetOf(BuildingType kind) const override;

 private:
  // The grid manager and its grid; build mode is made linked to one.
  CellManager& Owner() const;
  CellGrid& Grid() const;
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
