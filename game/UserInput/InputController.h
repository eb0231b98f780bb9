#pragma once
// The camera rig of the level. It turns touches, mouse and keys into panning
// and zooming of the orthographic main camera over two areas: the surface
// around the nest entrance at the origin and the underground grid to its
// right. Each area keeps its own zoom range, remembered zoom and bounds; the
// camera may overshoot its bounds into a buffer from which springs pull it
// back, and follows or glides to targets other parts name. In build mode it
// also answers whether a press on a cell pans the camera or paints the cell.
//
// Its state is saved with the level under "InputController"; the camera's
// own place and size are the level save's "Camera" record.
#include <optional>
#include <string>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/Common/IColonyPanels.h"
#include "game/Common/Link.h"
#include "game/UserInput/CameraTuning.h"

namespace eng {
class Camera;
}

namespace game {

class Cell;
class CellManager;
class ManagerReqest;
class LocationBounds;
class DebugShapes;

// The buffered bounds and hard limits of one area at one zoom.
struct CameraLimits {
  eng::Vector2 buffered;         // BB: the bounds with the zoom's buffer
  eng::Vector2 minPos, maxPos;   // where the camera's centre may stand
};

class InputController : public eng::MonoBehaviour, public IInputController {
 public:
  CameraTuning tuning = CameraTuning::Current();
  eng::Ref<LocationBounds> locationBounds;
  eng::Ref<CellManager> cellManager;
  eng::Ref<ManagerReqest> managerReqest;
  eng::Vector2 dungeonBounds{20, 20};
  // Mouse mode: on for desktop players, where a held button drags.
  bool developerController = true;

  // --- runtime state ---
  std::optional<CellIndex> selectedCell;  // the cell the current press started on
  bool buildMode = false;
  bool isInDungeon = false;
  bool infoPanel = false;
  bool infoPanelOpen = false;
  float surfaceZoomMemory = 15;
  float dungeonZoomMemory = 8;
  eng::Vector3 dungeonPositionMemory{100, -25, -100};
  float lastCameraPositionX = 0;
  bool isTouchActive = false;
  eng::Vector2 touchStartPosition;
  eng::Vector3 cameraStartPos;
  float touchDistanceToZoom = 0;
  float lastTouchDistanceToZoom = 0;
  bool isLastTouchDouble = false;
  eng::Vector3 cameraVelocity;
  float zoomVelocity = 0;
  bool isSmoothMovementActive = false;
  float smoothMovementSpeed = 0;
  float smoothMovementDistance = 0;
  eng::AnimationCurve smoothMovementCurve;
  bool preventCellResetDuringTraining = false;
  // How often each area trigger of the interface panel fired.
  int enterUndergroundCount = 0;
  int exitForegroundCount = 0;
  // The room info panel the second press outside it closes.
  Link<IRoomPanel> roomPanel;
  // The debug overlay (on debug devices, with the tuning's debugGizmos): the
  // area's bounds in red, its buffered bounds at this zoom in yellow and the
  // view in blue. Made on first use.
  eng::Ref<DebugShapes> debugShapes;

  // --- IInputController ---
  bool FirstCellRefusesBrush() const override { return IsCellSelectable(); }
  std::optional<CellIndex> FirstSelectedCell() const override { return selectedCell; }
  void SetFirstSelectedCell(CellIndex cell) override { selectedCell = cell; }
  void EnableBuildMode() override { buildMode = true; }
  void DisableBuildMode() override { buildMode = false; }
  bool IsInDungeon() const override { return isInDungeon; }
  void EnterDungeonMode() override;
  void ExitDungeonMode() override;
  eng::Vector3 CameraStartPos() const override { return cameraStartPos; }
  void ClearTargetCellTransform() override;
  bool InfoPanelOpen() const override { return infoPanel; }
  void ToggleInfoPanel(bool stat) override;
  void InitializeDungeonZoom() override;
  void AdjustZoomBySize(CellIndex size) override;
  float DungeonBoundsCoefficient() const override { return tuning.dungeonBoundsCoefficient; }
  void SetDungeonBounds(eng::Vector2 bounds) override { dungeonBounds = bounds; }

  // The build-mode press rule: true when the press pans the camera and does
  // not paint the cell it started on.
  bool IsCellSelectable() const;

  void SetTargetCellTransform(eng::Transform* pos) override;
  void SmoothMoveToTargetCell(eng::Transform* pos, float speed, const eng::AnimationCurve& curve);
  void SetFinalCameraPosition(eng::Vector3 pos, float zoomValue);
  void ResetCameraPosition();
  void MoveCameraToPosition(eng::Vector3 pos);
  // Takes the area the camera stands in as its own, without moving it: the
  // underground place and zoom become the ones to return to.
  void TakeCameraArea();
  eng::Transform* targetCell() const { return transformCell_.get(); }
  // The size, clamped to the current area's range plus maxOutputUpFacets.
  void SetCameraZoomLevel(float value);
  // The bounds and hard limits of the current area at a zoom, for a camera
  // of the given aspect; underground and surface as step by step below.
  CameraLimits Limits(float size, float aspect) const;

  std::string Save() const;
  // False with err set when the record is refused; nothing changes then.
  bool Load(const std::string& json, std::string* err = nullptr);

  // The rig starts in the area the camera stands in.
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  CellManager* Grid() const;
  ManagerReqest* Hub() const;
  const Cell* FirstCell() const;
  eng::Camera* Cam() const;
  eng::Vector2 Range() const { return isInDungeon ? tuning.dungeonZoom : tuning.zoom; }
  float ZoomSpeed(float speed) const { return isInDungeon ? speed * tuning.zoomDungeonSpeedCoefficient : speed; }
  float Size() const;
  eng::Vector2 PointerWorld() const;
  bool MouseDrag() const;
  bool Pressed() const;
  bool Released() const;
  void Crossing();
  void PressAndRelease();
  void HandleCameraDrag();
  void FollowTarget();
  void Keys();
  void Wheel();
  void ZoomSpring(float dt);
  void MovementBounds(float dt);
  void MoveCameraWithConstraints(float speed, float offsetX, float offsetY);
  void MoveCameraToZoomPoint(float speed);
  void AdjustZoomForTargetCell(eng::Vector3 pos);
  float SurfaceLine() const;
  void RecordStart();
  void DebugOverlay();

  eng::Ref<eng::Transform> transformCell_;
  bool boundsMissingReported_ = false;
};

}  // namespace game
