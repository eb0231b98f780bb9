#pragma once
// The camera and touch controller, in the part build mode and the view
// switches need: the first cell pressed in a build-mode gesture and whether
// a gesture may paint, the build-mode flag that keeps such a drag from
// panning the camera, the surface and underground views, the camera
// position at the press (a tap is told from a drag by it), the room info
// panel flag, and the dungeon zoom values the grid manager hands over.
//
// A drag pans the main camera by the pointer's movement in world units,
// except in build mode while the gesture started on a cell the brush can act
// on: that drag paints instead.
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/Common/IColonyPanels.h"

namespace game {

class Cell;
class CellManager;
class ManagerReqest;

class InputController : public eng::MonoBehaviour, public IInputController {
 public:
  std::optional<CellIndex> selectedCell;  // first cell pressed in this gesture
  bool buildMode = false;
  bool isInDungeon = false;
  bool infoPanel = false;
  eng::Vector3 cameraStartPos;  // the main camera's position at the last press
  eng::Vector2 dungeonBounds;
  float dungeonBoundsCoefficient = 0.32f;
  // Where the camera looks in each view; the underground one starts at the
  // entrance when the grid manager hands over its size.
  eng::Vector3 surfaceViewPos{0, 0, -10};
  eng::Vector3 dungeonViewPos{100, -25, -10};
  eng::Ref<CellManager> cellManager;
  eng::Ref<ManagerReqest> managerReqest;

  // True while paused, with a selected cell, a brush other than
  // FillWarehouse and fewer than two touches, when the gesture's first cell
  // is one the brush cannot act on: stone, the entrance, or a cell without
  // an overlay under a brush other than Delete and ApplyDig. A drag over
  // other cells then leaves them alone.
  bool FirstCellRefusesBrush() const override;
  std::optional<CellIndex> FirstSelectedCell() const override { return selectedCell; }
  void SetFirstSelectedCell(CellIndex cell) override { selectedCell = cell; }
  void EnableBuildMode() override { buildMode = true; }
  void DisableBuildMode() override { buildMode = false; }
  bool IsInDungeon() const override { return isInDungeon; }
  void EnterDungeonMode() override;
  void ExitDungeonMode() override;
  eng::Vector3 CameraStartPos() const override { return cameraStartPos; }
  void SetTargetCellTransform(eng::Transform* target) override;
  void ClearTargetCellTransform() override { target_ = nullptr; }
  eng::Transform* targetCell() const { return target_.get(); }
  bool InfoPanelOpen() const override { return infoPanel; }
  void ToggleInfoPanel(bool open) override { infoPanel = open; }

  void InitializeDungeonZoom() override {}
  void AdjustZoomBySize(CellIndex size) override;
  float DungeonBoundsCoefficient() const override { return dungeonBoundsCoefficient; }
  void SetDungeonBounds(eng::Vector2 bounds) override { dungeonBounds = bounds; }

  // The view starts as the camera stands.
  void Start() override;
  void Update() override;

 private:
  CellManager* Grid() const;
  ManagerReqest* Hub() const;
  // The cell at the gesture's first index, while it stands.
  const Cell* FirstCell() const;
  // Whether the current gesture paints cells instead of panning.
  bool GesturePaints() const;
  void PlaceCamera(eng::Vector3 pos);

  eng::Ref<eng::Transform> target_;
  bool dragging_ = false;
  eng::Vector3 lastPointerWorld_;
  bool shownUnderground_ = false;
  bool dungeonViewSet_ = false;
  bool viewKnown_ = false;
};

}  // namespace game
