/*
 * Moves the main camera over two areas of one world, the surface around x 0 and the underground
 * far to its right. Update eases an over-wide zoom, reports crossings and reads presses, then lets
 * dragging, target following, keys and wheel move the camera in that order. LateUpdate follows
 * with springs and a hard clamp that bring the view back inside the bounds. isInDungeon selects
 * the bounds and buffers, and the memories restore the underground's zoom and place and the
 * surface's zoom on a switch. Save and Load carry this state and part of the tuning as JSON.
 */
#include "game/UserInput/InputController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/services/Log.h"
#include "engine/ui/EventSystem.h"
#include "game/BuildMode/CellManagerBuildMode.h"
#include "game/Common/RecordRead.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/LevelSaveRecords.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Sound/SFXManager.h"
#include "game/UserInput/LocationBounds.h"
#include "game/Utils/DebugShapes.h"
#include "game/Utils/UIOverride.h"

namespace game {

namespace {
// The x at which the camera counts as having crossed between the areas.
constexpr float kCrossingX = 70;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Whether an interface element under the pointer is one of the room panel's
// own ("GUINoClose"): a press there keeps the panel open.
bool OverNoCloseObject() {
  eng::Vector2 at;
  if (eng::Input::touchCount() > 0) {
    at = eng::Input::GetTouch(0).position;
  } else {
    const eng::Vector3 m = eng::Input::mousePosition();
    at = {m.x, m.y};
  }
  // The whole stack under the point is searched, so a tagged element counts even when another one
  // lies on top of it.
  for (const eng::ui::RaycastResult& hit : eng::ui::EventSystem::current().RaycastAll(at))
    if (const eng::GameObject* go = hit.gameObject.get(); go && go->tag() == "GUINoClose") return true;
  return false;
}
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

// A grid linked directly wins over the hub's. The result can be null, so callers test it.
CellManager* InputController::Grid() const {
  if (CellManager* cm = cellManager.get()) return cm;
  ManagerReqest* hub = Hub();
  return hub ? hub->cellManager.get() : nullptr;
}

ManagerReqest* InputController::Hub() const { return managerReqest.get(); }

eng::Camera* InputController::Cam() const { return eng::Camera::main(); }

float InputController::Size() const {
  const eng::Camera* cam = Cam();
  return cam ? cam->orthographicSize : 0;
}

// The selection is kept as a grid index and looked up on each call; without a grid or a selection
// the result is null.
const Cell* InputController::FirstCell() const {
  const CellManager* cm = Grid();
  return cm && selectedCell ? cm->grid.CellAt(*selectedCell) : nullptr;
}

// HandleCameraDrag takes false, with build mode on and a cell selected, to mean that the drag
// paints; true leaves the drag to the camera. Time must be fully stopped for a true answer. The
// order matters: FillWarehouse and a second finger are refused before stone and entrance cells are
// accepted for the remaining brushes.
bool InputController::IsCellSelectable() const {
  if (eng::Time::timeScale() != 0) return false;
  const Cell* c = FirstCell();
  const CellManager* cm = Grid();
  if (!c || !cm || !cm->buildMode) return false;
  const DungeonBrush brush = cm->buildMode->variator;
  if (brush == DungeonBrush::FillWarehouse) return false;
  if (eng::Input::touchCount() >= 2) return false;
  if (c->condition == CellCondition::stone || c->condition == CellCondition::entrance) return true;
  return !CellManagerBuildMode::SelectionShown(*c, 0) && brush != DungeonBrush::Delete &&
         brush != DungeonBrush::ApplyDig;
}

eng::Vector2 InputController::PointerWorld() const {
  const eng::Camera* cam = Cam();
  if (!cam) return {};
  eng::Vector3 screen = eng::Input::mousePosition();
  // A mouse drag keeps the mouse position even while a finger is down; otherwise the first finger
  // replaces it.
  if (!MouseDrag() && eng::Input::touchCount() > 0) {
    const eng::Vector2 p = eng::Input::GetTouch(0).position;
    screen = {p.x, p.y, 0};
  }
  const eng::Vector3 w = cam->ScreenToWorldPoint(screen);
  return {w.x, w.y};
}

bool InputController::MouseDrag() const {
  // Fingers on a desktop's touch screen still drag as touches.
  return developerController && (eng::Input::GetMouseButton(0) || eng::Input::GetMouseButtonDown(0) ||
                                 eng::Input::GetMouseButtonUp(0));
}

// The area is read from where the camera already stands, without moving it.
void InputController::Start() { TakeCameraArea(); }

bool InputController::Pressed() const {
  if (eng::Input::GetMouseButtonDown(0)) return true;
  return eng::Input::touchCount() > 0 && eng::Input::GetTouch(0).phase == eng::TouchPhase::Began;
}

bool InputController::Released() const {
  if (eng::Input::GetMouseButtonUp(0)) return true;
  if (eng::Input::touchCount() == 0) return false;
  const eng::TouchPhase p = eng::Input::GetTouch(0).phase;
  // A cancelled touch also counts as a release, otherwise isTouchActive would stay set after the
  // system takes the touch away.
  return p == eng::TouchPhase::Ended || p == eng::TouchPhase::Canceled;
}

float InputController::SurfaceLine() const {
  if (const LocationBounds* lb = locationBounds.get()) return lb->maxBufferBounds.x;
  return tuning.bounds.x * (1 + tuning.baseBufferPercentage);
}

// --- zoom and areas ------------------------------------------------------------------

void InputController::SetCameraZoomLevel(float value) {
  eng::Camera* cam = Cam();
  if (!cam) return;
  const eng::Vector2 r = Range();
  // The size may go past the widest by maxOutputUpFacets, and Update eases it back. On a range of
  // 5 to 15 with 2 extra, a request for 20 gives 17. The inner max keeps the upper limit from
  // falling below the lower one, which std::clamp requires.
  cam->orthographicSize = std::clamp(value, r.x, std::max(r.x, r.y + static_cast<float>(tuning.maxOutputUpFacets)));
}

void InputController::InitializeDungeonZoom() {
  // Before the first visit the underground opens in the middle of its range: 1.5 and 6 give 3.75.
  dungeonZoomMemory = (tuning.dungeonZoom.x + tuning.dungeonZoom.y) / 2;
}

// Fits the underground's zoom range and centre to the grid. The centre lies (n - 1) / 2 steps from
// the first cell, so 5 columns put it on the third one.
void InputController::AdjustZoomBySize(CellIndex size) {
  // A small grid must still leave a range to zoom in: the widest size never
  // falls to the closest one.
  const float widest = tuning.kofZoomAtDungeonSize * static_cast<float>(std::min(size.x, size.y));
  // At 0.3 per cell a 20 by 30 grid allows 6, from its shorter side; a 4 by 4 grid would allow 1.2
  // and is raised to the closest size, 1.5 by default.
  tuning.dungeonZoom.y = std::max(widest, tuning.dungeonZoom.x);
  // The remembered zoom was chosen under the old range and has to fit the new one before it is
  // restored.
  dungeonZoomMemory = std::clamp(dungeonZoomMemory, tuning.dungeonZoom.x, tuning.dungeonZoom.y);
  // The underground bounds are centred on the grid as this level lays it out.
  tuning.dungeonCenter = {GridLayout::originX + GridLayout::stepX * static_cast<float>(size.x - 1) / 2,
                          GridLayout::originY + GridLayout::stepY * static_cast<float>(size.y - 1) / 2};
  if (eng::Camera* cam = Cam()) cam->orthographicSize = tuning.zoom.y;
}

void InputController::EnterDungeonMode() {
  // Repeated calls must do nothing, or the surface memory would be overwritten with an underground
  // zoom.
  if (isInDungeon) return;
  isInDungeon = true;
  // Read before the next line replaces the camera's size.
  surfaceZoomMemory = Size();
  SetCameraZoomLevel(dungeonZoomMemory);
  MoveCameraToPosition(dungeonPositionMemory);
  if (SFXManager* sfx = SFXManager::Instance().get()) sfx->EnterDungeon();
}

// The mirror of EnterDungeonMode, except that the surface has no remembered place: the camera
// returns to x 0, y 0 and keeps its depth. The underground's zoom and position are stored before
// they are overwritten.
void InputController::ExitDungeonMode() {
  if (!isInDungeon) return;
  isInDungeon = false;
  dungeonZoomMemory = Size();
  SetCameraZoomLevel(surfaceZoomMemory);
  if (eng::Camera* cam = Cam()) {
    dungeonPositionMemory = cam->transform()->position();
    cam->transform()->setPosition({0, 0, dungeonPositionMemory.z});
  }
  if (SFXManager* sfx = SFXManager::Instance().get()) sfx->ExitDungeon();
}

// A target in the other area makes the camera jump there at once, so callers that measure from the
// camera must do so after this call.
void InputController::AdjustZoomForTargetCell(eng::Vector3 pos) {
  if (pos.x > SurfaceLine())
    EnterDungeonMode();
  else
    ExitDungeonMode();
}

void InputController::MoveCameraToPosition(eng::Vector3 pos) {
  if (eng::Camera* cam = Cam()) cam->transform()->setPosition(pos);
}

// Sets the flag from the camera's place instead of going through EnterDungeonMode, which would
// move the camera and change its zoom. Underground, the current view also becomes the remembered
// one.
void InputController::TakeCameraArea() {
  const eng::Camera* cam = Cam();
  if (!cam) return;
  const eng::Vector3 p = cam->transform()->position();
  isInDungeon = p.x > SurfaceLine();
  if (isInDungeon) {
    dungeonPositionMemory = p;
    dungeonZoomMemory = std::clamp(cam->orthographicSize, tuning.dungeonZoom.x, tuning.dungeonZoom.y);
  }
}

// --- targets ---------------------------------------------------------------------------

void InputController::ClearTargetCellTransform() {
  // While this flag is set the current target is frozen: clearing, replacing and smooth moves are
  // all ignored. FollowTarget lowers it when a smooth move arrives.
  if (preventCellResetDuringTraining) return;
  transformCell_ = nullptr;
  isSmoothMovementActive = false;
}

void InputController::SetTargetCellTransform(eng::Transform* pos) {
  if (preventCellResetDuringTraining || !pos) return;
  transformCell_ = pos;
  // Smooth movement goes off, so FollowTarget puts the camera straight on the target in each
  // Update and stays with it.
  isSmoothMovementActive = false;
  AdjustZoomForTargetCell(pos->position());
}

void InputController::SmoothMoveToTargetCell(eng::Transform* pos, float speed, const eng::AnimationCurve& curve) {
  // Asking again for the current target is ignored, so repeated calls do not restart a move under
  // way.
  if (preventCellResetDuringTraining || !pos || pos == transformCell_.get()) return;
  // The area switch goes first because it can jump the camera, and the distance below must start
  // from where it lands.
  AdjustZoomForTargetCell(pos->position());
  smoothMovementCurve = curve;
  transformCell_ = pos;
  const eng::Camera* cam = Cam();
  const eng::Vector3 c = cam ? cam->transform()->position() : eng::Vector3{};
  const eng::Vector3 t = pos->position();
  smoothMovementDistance = std::hypot(t.x - c.x, t.y - c.y);
  // The given speed is a share of the whole way per second: 0.5 over a distance of 20 gives 10
  // units per second before the curve. Near and far trips thus take equally long.
  smoothMovementSpeed = smoothMovementDistance * speed;
  isSmoothMovementActive = true;
}

void InputController::SetFinalCameraPosition(eng::Vector3 pos, float zoomValue) {
  // A target left in place would let FollowTarget carry the camera away from this position again.
  ClearTargetCellTransform();
  SetCameraZoomLevel(zoomValue);
  if (eng::Camera* cam = Cam()) cam->transform()->setPosition({pos.x, pos.y, cam->transform()->position().z});
}

// Works only for the surface; underground the camera and its state stay as they are.
void InputController::ResetCameraPosition() {
  if (isInDungeon) return;
  isSmoothMovementActive = false;
  ClearTargetCellTransform();
  cameraVelocity = {};
  zoomVelocity = 0;
  MoveCameraToPosition({0, 0, -100});
  // Kept equal to the camera's new x, so Crossing does not take this jump for a walk between the
  // areas.
  lastCameraPositionX = 0;
  isTouchActive = false;
  touchDistanceToZoom = 0;
  touchStartPosition = {};
}

// Switching on leaves infoPanelOpen alone, since PressAndRelease arms it with the next press;
// switching off clears both.
void InputController::ToggleInfoPanel(bool stat) {
  infoPanel = stat;
  if (!stat) infoPanelOpen = false;
}

// Moves the camera toward or onto the target in one of two ways: a smooth move ends by itself on
// arrival and drops the target, while plain following goes on until the target is cleared or a
// drag takes over.
void InputController::FollowTarget() {
  eng::Transform* target = transformCell_.get();
  eng::Camera* cam = Cam();
  if (!target || !cam) return;
  eng::Transform* ct = cam->transform();
  const eng::Vector3 c = ct->position();
  const eng::Vector3 t = target->position();
  if (isSmoothMovementActive) {
    const float r = std::hypot(t.x - c.x, t.y - c.y);
    // This runs from 1 at the start to 0 at the target, so the curve is read by the way still
    // left: with 5 of 20 units to go it is evaluated at 0.25.
    const float along = smoothMovementDistance > 0 ? r / smoothMovementDistance : 0;
    const float step = smoothMovementSpeed * smoothMovementCurve.Evaluate(along) * eng::Time::deltaTime();
    if (r > 0) {
      // The cap stops a long frame from overshooting: a step of 3 with 2 units left lands exactly
      // on the target.
      const float k = std::min(1.0f, step / r);
      ct->setPosition({c.x + (t.x - c.x) * k, c.y + (t.y - c.y) * k, c.z});
    }
    const eng::Vector3 now = ct->position();
    // The curve can slow the last steps to almost nothing, so coming within 0.1 units counts as
    // arrival. It also lifts the lock on targets.
    if (std::hypot(t.x - now.x, t.y - now.y) < 0.1f) {
      preventCellResetDuringTraining = false;
      isSmoothMovementActive = false;
      transformCell_ = nullptr;
    }
    return;
  }
  // The flag is matched to where the camera really stands, so the area call below switches, and
  // stores the memories, only when the target lies on the other side.
  if (c.x > SurfaceLine()) {
    if (const CellManager* cm = Grid(); cm && cm->buildMode && cm->buildMode->vievFrame)
      cm->buildMode->vievFrame->SetActive(cm->buildMode->viewBool);
    isInDungeon = true;
  } else {
    isInDungeon = false;
  }
  AdjustZoomForTargetCell(t);
  // The depth is read again because an area switch may just have moved the camera.
  ct->setPosition({t.x, t.y, ct->position().z});
}

// --- the frame ---------------------------------------------------------------------------

void InputController::Crossing() {
  const eng::Camera* cam = Cam();
  if (!cam) return;
  const float x = cam->transform()->position().x;
  ManagerReqest* hub = Hub();
  // The x of the previous Update gives the direction: going from 60 to 80 opens the underground,
  // from 80 to 60 the foreground, and staying on one side does nothing.
  if (x > kCrossingX && lastCameraPositionX < kCrossingX) {
    ++enterUndergroundCount;
    eng::Log::Info("Camera: EnterUnderground");
    if (hub) hub->OpenUnderground();
  } else if (x < kCrossingX && lastCameraPositionX > kCrossingX) {
    // Leaving the underground while time is stopped also ends the building state and sets time
    // running, so the surface does not open frozen.
    if (eng::Time::timeScale() == 0) {
      if (CellManager* cm = Grid(); cm && cm->buildMode) cm->buildMode->Cleaning();
      if (ISceneController* m = hub ? hub->manager.get() : nullptr) m->Set_1_Timescale();
    }
    ++exitForegroundCount;
    eng::Log::Info("Camera: FastExitForground");
    if (hub) hub->OpenForeground();
  }
  lastCameraPositionX = x;
}

void InputController::PressAndRelease() {
  const bool pressed = Pressed();
  const bool released = Released();
  // A selected cell lasts only as long as the press, so the next drag starts without one.
  if (released) selectedCell.reset();
  if (pressed) {
    // The press that opened the room panel only arms it; the next one
    // outside the panel closes it.
    if (infoPanel && !OverNoCloseObject()) {
      // ToggleInfoPanel(true) leaves the panel unarmed: the first press outside its own elements
      // sets infoPanelOpen, the second closes the panel and restarts time.
      if (infoPanelOpen) {
        eng::Log::Info("Room panel: SwitchOff");
        if (IRoomPanel* panel = roomPanel.get()) panel->SwitchOff();
        if (CellManager* cm = Grid(); cm && cm->buildMode) cm->buildMode->ClearClasterSelection();
        infoPanel = false;
        infoPanelOpen = false;
        if (ISceneController* m = Hub() ? Hub()->manager.get() : nullptr) m->Set_1_Timescale();
      } else {
        infoPanelOpen = true;
      }
    }
    // Update runs HandleCameraDrag only while this is set, so a drag has to begin with a press
    // that passes this test.
    if (UIOverride::IsMouseOverIgnorUI()) isTouchActive = true;
  } else if (released) {
    isTouchActive = false;
    // Zero means no pinch is under way, so the next one begins by measuring instead of comparing
    // with an old distance.
    touchDistanceToZoom = 0;
  }
}

// The point grabbed is stored in world units, since the drag code compares it with PointerWorld.
void InputController::RecordStart() {
  if (const eng::Camera* cam = Cam()) cameraStartPos = cam->transform()->position();
  touchStartPosition = PointerWorld();
}

// Tries pinch, mouse and single finger in that order, and at most one of them acts per call. A
// drag takes the camera away from a followed target, except under the target lock, where only the
// starting points are recorded.
void InputController::HandleCameraDrag() {
  if (preventCellResetDuringTraining) {
    if (Pressed()) RecordStart();
    return;
  }
  transformCell_ = nullptr;
  isSmoothMovementActive = false;
  const int touches = eng::Input::touchCount();
  // In build mode a drag over a cell that refuses selection belongs to the brush, so one finger or
  // the mouse must not pan as well.
  const bool paints = buildMode && selectedCell && !IsCellSelectable();
  if (touches >= 2) {
    // Two fingers always pinch.
    isLastTouchDouble = true;
    const eng::Vector2 a = eng::Input::GetTouch(0).position, b = eng::Input::GetTouch(1).position;
    const float d = std::hypot(a.x - b.x, a.y - b.y);
    // The first frame of a pinch has no earlier distance and only stores one. After that, fingers
    // closing from 200 to 180 pixels give 20, or 0.4 at the default 0.02, and widen the view;
    // spreading them narrows it and draws the camera toward the pointer.
    if (d > 0 && touchDistanceToZoom > 0) {
      lastTouchDistanceToZoom = touchDistanceToZoom - d;
      if (std::fabs(lastTouchDistanceToZoom) > 0.01f) {
        SetCameraZoomLevel(Size() + ZoomSpeed(lastTouchDistanceToZoom * tuning.speedZoomTouch));
        if (lastTouchDistanceToZoom < 0)
          MoveCameraToZoomPoint(ZoomSpeed(std::fabs(lastTouchDistanceToZoom) * tuning.speedTransformToZoomTouch));
      }
    }
    touchDistanceToZoom = d;
    return;
  }
  if (MouseDrag()) {
    if (paints) return;
    // After a pinch the old grab point no longer matches the pointer, so it is taken anew;
    // otherwise the camera would jump.
    if (eng::Input::GetMouseButtonDown(0) || isLastTouchDouble) {
      RecordStart();
      isLastTouchDouble = false;
      return;
    }
    if (eng::Input::GetMouseButton(0)) {
      // The grab point stays fixed in the world. Grabbed at x 10 with the pointer now over 12, the
      // camera moves 2 to the left at speed 1, which brings 10 back under the pointer.
      const eng::Vector2 p = PointerWorld();
      MoveCameraWithConstraints(tuning.cameraMovementSpeedMouse, p.x - touchStartPosition.x,
                                p.y - touchStartPosition.y);
    }
    return;
  }
  if (touches == 1 && !paints) {
    if (const eng::Camera* cam = Cam()) cameraStartPos = cam->transform()->position();
    touchDistanceToZoom = 0;
    if (eng::Input::GetTouch(0).phase == eng::TouchPhase::Began) {
      touchStartPosition = PointerWorld();
      return;
    }
    // A start of exactly (0, 0) stands for "nothing grabbed yet", so this frame only records the
    // point and panning begins with the next one.
    if ((touchStartPosition.x == 0 && touchStartPosition.y == 0) || isLastTouchDouble) {
      touchStartPosition = PointerWorld();
      isLastTouchDouble = false;
      return;
    }
    const eng::Vector2 p = PointerWorld();
    MoveCameraWithConstraints(tuning.cameraMovementSpeedTouch, p.x - touchStartPosition.x, p.y - touchStartPosition.y);
    return;
  }
  // With neither a pan nor a pinch under way the marks are cleared, so a later one-finger drag
  // records its own start.
  touchStartPosition = {};
  touchDistanceToZoom = 0;
}

void InputController::Keys() {
  using eng::KeyCode;
  const float zs = ZoomSpeed(tuning.zoomSpeedKeyboard);
  if (eng::Input::GetKey(KeyCode::Z)) {
    SetCameraZoomLevel(Size() + zs);
  } else if (eng::Input::GetKey(KeyCode::X)) {
    SetCameraZoomLevel(Size() - zs);
    MoveCameraToZoomPoint(tuning.speedTransformToZoomKeybord);
  }
  // The offsets below act like a drag, which moves the camera the opposite way: up is therefore -1
  // in y and right is -1 in x. With opposite keys held, the one tested first wins.
  const float s = tuning.cameraMovementSpeedKeyboard;
  if (eng::Input::GetKey(KeyCode::W) || eng::Input::GetKey(KeyCode::UpArrow))
    MoveCameraWithConstraints(s, 0, -1);
  else if (eng::Input::GetKey(KeyCode::S) || eng::Input::GetKey(KeyCode::DownArrow))
    MoveCameraWithConstraints(s, 0, 1);
  if (eng::Input::GetKey(KeyCode::D) || eng::Input::GetKey(KeyCode::RightArrow))
    MoveCameraWithConstraints(s, -1, 0);
  else if (eng::Input::GetKey(KeyCode::A) || eng::Input::GetKey(KeyCode::LeftArrow))
    MoveCameraWithConstraints(s, 1, 0);
}

void InputController::Wheel() {
  const float scroll = eng::Input::mouseScrollDelta().y;
  const float zs = ZoomSpeed(tuning.zoomSpeedMouse);
  // Only the direction of the scroll counts, not its amount. Zooming in also shifts the camera
  // toward the pointer, zooming out does not.
  if (scroll < 0) {
    SetCameraZoomLevel(Size() + zs);
  } else if (scroll > 0) {
    SetCameraZoomLevel(Size() - zs);
    MoveCameraToZoomPoint(tuning.speedTransformToZoomMouse);
  }
}

// The offset is subtracted, as for a dragged map. The goal is clamped to the buffered limits first
// and smoothed afterwards, so from a place inside them the camera cannot leave.
void InputController::MoveCameraWithConstraints(float speed, float offsetX, float offsetY) {
  eng::Camera* cam = Cam();
  if (!cam) return;
  eng::Transform* t = cam->transform();
  const eng::Vector3 p = t->position();
  const CameraLimits lim = Limits(cam->orthographicSize, cam->aspect());
  const float tx = std::clamp(p.x - speed * offsetX, lim.minPos.x, std::max(lim.minPos.x, lim.maxPos.x));
  const float ty = std::clamp(p.y - speed * offsetY, lim.minPos.y, std::max(lim.minPos.y, lim.maxPos.y));
  // A smoothing of 1 reaches the goal at once, 0.5 covers half the way in this call.
  const float k = Clamp01(tuning.movementSmoothing);
  t->setPosition({Lerp(p.x, tx, k), Lerp(p.y, ty, k), p.z});
}

void InputController::MoveCameraToZoomPoint(float speed) {
  eng::Camera* cam = Cam();
  if (!cam) return;
  eng::Transform* t = cam->transform();
  const eng::Vector3 c = t->position();
  const eng::Vector2 p = PointerWorld();
  const float dist = std::hypot(p.x - c.x, p.y - c.y);
  if (dist > 0) {
    // The speed is a share of the way to the pointer: 0.1 with the pointer 10 units off moves the
    // camera by 1. Limits are not applied here; MovementBounds does that in LateUpdate.
    const float k = std::min(1.0f, speed);
    t->setPosition({c.x + (p.x - c.x) * k, c.y + (p.y - c.y) * k, -100});
  } else {
    t->setPosition({c.x, c.y, -100});
  }
}

// Gives the range in which the camera's centre may stand so that the view stays inside the
// buffered bounds. The buffer grows with the zoom, from the minimum share at the closest size to
// the base share at the widest.
CameraLimits InputController::Limits(float size, float aspect) const {
  eng::Vector2 b, c, range;
  float base = 0, minimum = 0;
  if (isInDungeon) {
    b = dungeonBounds;
    c = tuning.dungeonCenter;
    base = tuning.dungeonBaseBufferPercentage;
    minimum = tuning.dungeonMinBufferPercentage;
    range = tuning.dungeonZoom;
  } else {
    const LocationBounds* lb = locationBounds.get();
    b = lb ? lb->bounds : tuning.bounds;
    c = {0, lb ? lb->yOffset : tuning.yOffset};
    base = lb ? lb->baseBufferPercentage : tuning.baseBufferPercentage;
    minimum = lb ? lb->minBufferPercentage : tuning.minBufferPercentage;
    range = tuning.zoom;
  }
  // An empty range takes the widest buffer rather than dividing by zero.
  const float span = range.y - range.x;
  const float t = span > 0 ? Clamp01((size - range.x) / span) : 1.0f;
  // With the default surface tuning, size 10 lies halfway between 5 and 15, so the share is 0.03 +
  // 0.07 * 0.5 = 0.065 and a width of 60 becomes 63.9. At aspect 1.5 the view is 30 wide, which
  // leaves x from -16.95 to 16.95.
  const float pct = minimum + (base - minimum) * t;
  CameraLimits l;
  l.buffered = b * (1 + pct);
  // The orthographic size is half the view's height, hence the doubling.
  const float h = 2 * size, w = h * aspect;
  l.minPos = {c.x - l.buffered.x / 2 + w / 2, c.y - l.buffered.y / 2 + h / 2};
  l.maxPos = {c.x + l.buffered.x / 2 - w / 2, c.y + l.buffered.y / 2 - h / 2};
  // A view wider than the buffered bounds stands at their centre.
  if (l.minPos.x > l.maxPos.x) l.minPos.x = l.maxPos.x = c.x;
  if (l.minPos.y > l.maxPos.y) l.minPos.y = l.maxPos.y = c.y;
  return l;
}

void InputController::ZoomSpring(float dt) {
  eng::Camera* cam = Cam();
  const eng::Vector2 r = Range();
  const float up = static_cast<float>(tuning.maxOutputUpFacets);
  // A reference, so the last line writes straight into the camera.
  float& size = cam->orthographicSize;
  // The spring pulls only outside the range and its extra allowance; between the widest size and
  // that allowance Update does the easing. A size of 4 against a closest of 5 gains speed at 15
  // per second, while damping drains it.
  if (size < r.x)
    zoomVelocity += (r.x - size) * tuning.springStrength * dt;
  else if (size > r.y + up)
    zoomVelocity += (r.y + up - size) * tuning.springStrength * dt;
  zoomVelocity -= zoomVelocity * tuning.damping * dt;
  size += zoomVelocity * dt;
}

// Works with two nested rectangles: outside the plain bounds a spring pulls the view back, and the
// larger buffered bounds are a hard stop. The camera's velocity is kept between frames, so the
// return speeds up and settles gradually.
void InputController::MovementBounds(float dt) {
  eng::Camera* cam = Cam();
  const float size = cam->orthographicSize;
  const CameraLimits lim = Limits(size, cam->aspect());
  // SurfaceLine reads this stored size. It is written only on the surface, because underground the
  // limits describe the other area.
  if (!isInDungeon)
    if (LocationBounds* lb = locationBounds.get()) lb->maxBufferBounds = lim.buffered;
  const eng::Vector2 b = isInDungeon ? dungeonBounds
                                     : (locationBounds ? locationBounds->bounds : tuning.bounds);
  const eng::Vector2 c = isInDungeon ? tuning.dungeonCenter
                                     : eng::Vector2{0, locationBounds ? locationBounds->yOffset : tuning.yOffset};
  eng::Transform* tr = cam->transform();
  eng::Vector3 p = tr->position();
  const float h = 2 * size, w = h * cam->aspect();
  const float left = p.x - w / 2, right = p.x + w / 2, bottom = p.y - h / 2, top = p.y + h / 2;
  eng::Vector3 offset;
  // The offset is the shift that brings the view's edge back: a left edge at -32 against a bound
  // of -30 gives +2, to the right.
  if (left < c.x - b.x / 2)
    offset.x = (c.x - b.x / 2) - left;
  else if (right > c.x + b.x / 2)
    offset.x = (c.x + b.x / 2) - right;
  if (bottom < c.y - b.y / 2)
    offset.y = (c.y - b.y / 2) - bottom;
  else if (top > c.y + b.y / 2)
    offset.y = (c.y + b.y / 2) - top;
  // A view wider than the bounds overshoots both sides at once: it is
  // pulled to their centre rather than toward whichever side is tested first.
  if (w > b.x) offset.x = c.x - p.x;
  if (h > b.y) offset.y = c.y - p.y;
  const eng::Vector2 bb = lim.buffered;
  // The smallest gap left to the hard stop, measured on the sides being pulled; it stays infinite
  // when nothing is pulled.
  float d = std::numeric_limits<float>::infinity();
  if (offset.x > 0) d = std::min(d, left - (c.x - bb.x / 2));
  if (offset.x < 0) d = std::min(d, (c.x + bb.x / 2) - right);
  if (offset.y > 0) d = std::min(d, bottom - (c.y - bb.y / 2));
  if (offset.y < 0) d = std::min(d, (c.y + bb.y / 2) - top);
  const float stretch = tuning.maxStretchDistance;
  // The pull stiffens as the hard stop nears: with a gap of 1, a stretch of 5 and a resistance of
  // 0.5 the factor is 1 + 0.5 * 4 / 5 = 1.4. An infinite gap fails the test and gives 1.
  const float factor = d > 0 && d < stretch ? 1 + tuning.resistanceFactor * (stretch - d) / stretch : 1;
  const float k = tuning.springStrength * factor, damp = tuning.damping * 1.5f;
  cameraVelocity.x += (offset.x * k - cameraVelocity.x * damp) * dt;
  cameraVelocity.y += (offset.y * k - cameraVelocity.y * damp) * dt;
  const float len = std::hypot(cameraVelocity.x, cameraVelocity.y);
  // Speed is capped at 10 units per second by scaling both parts, which keeps the direction.
  if (len > 10) {
    cameraVelocity = len > 0.00001f ? cameraVelocity * (10 / len) : eng::Vector3{};
  }
  p.x += cameraVelocity.x * dt;
  p.y += cameraVelocity.y * dt;
  // The clamp comes last, so it also catches moves made earlier in the frame by drags, targets or
  // the zoom point.
  p.x = std::clamp(p.x, lim.minPos.x, std::max(lim.minPos.x, lim.maxPos.x));
  p.y = std::clamp(p.y, lim.minPos.y, std::max(lim.minPos.y, lim.maxPos.y));
  tr->setPosition(p);
}

// The order decides who wins: a drag clears the target before following is tested, so the player's
// hand beats a followed ant.
void InputController::Update() {
  eng::Camera* cam = Cam();
  if (!cam) return;
  // 1. Past the widest size the zoom eases back.
  const float widest = Range().y;
  // A fixed share of the excess goes in each call: at 0.1 a size of 17 over a widest of 15 drops
  // to 16.8, then to 16.62.
  if (cam->orthographicSize > widest)
    cam->orthographicSize += (widest - cam->orthographicSize) * Clamp01(tuning.softZoomLerpSpeed);
  // Runs before this frame's input, so it compares the place LateUpdate settled on last time.
  Crossing();
  PressAndRelease();
  if (isTouchActive) HandleCameraDrag();
  if (transformCell_) FollowTarget();
  Keys();
  Wheel();
}

void InputController::LateUpdate() {
  // ZoomSpring and MovementBounds use the camera without testing it themselves and rely on this
  // check.
  if (!Cam()) return;
  // The springs keep working while the game is paused.
  const float dt = eng::Time::unscaledDeltaTime();
  // Zoom goes first, because the movement limits are worked out from the size it leaves.
  ZoomSpring(dt);
  MovementBounds(dt);
  DebugOverlay();
}

void InputController::DebugOverlay() {
  const ManagerReqest* hub = Hub();
  // Both the tuning flag and the hub's debug state are needed.
  const bool on = tuning.debugGizmos && hub && hub->IsDebug();
  DebugShapes* shapes = debugShapes.get();
  if (!on) {
    // Once off, the pieces hide once; an overlay never shown costs nothing.
    if (shapes && shapes->shownPieces() > 0) {
      shapes->Begin();
      shapes->End();
    }
    return;
  }
  if (!shapes) {
    // The overlay object is made on first use and kept for later frames.
    shapes = eng::GameObject::Create("CameraDebugOverlay")->AddComponent<DebugShapes>();
    debugShapes = shapes;
  }
  shapes->Begin();
  const LocationBounds* lb = locationBounds.get();
  if (!isInDungeon && !lb) {
    // Said once per loss, not every frame.
    if (!boundsMissingReported_) eng::Log::Error("LocationBounds.Instance is not set!");
    boundsMissingReported_ = true;
    // Begin is closed even when nothing is drawn, which hides the rectangles of earlier frames.
    shapes->End();
    return;
  }
  // Bounds that are found again, or a stay underground, rearm the error for the next loss.
  boundsMissingReported_ = false;
  const eng::Camera* cam = Cam();
  const float size = cam->orthographicSize;
  const CameraLimits lim = Limits(size, cam->aspect());
  const eng::Vector2 b = isInDungeon ? dungeonBounds : lb->bounds;
  const eng::Vector2 c = isInDungeon ? tuning.dungeonCenter : eng::Vector2{0, lb->yOffset};
  const eng::Vector3 p = cam->transform()->position();
  // Thick enough to see at any zoom, thin enough not to hide the level.
  const float width = size * 0.012f;
  // Red marks the plain bounds where the spring sets in, yellow the buffered hard stop, blue the
  // camera's view.
  shapes->Rect(c, b, width, {1, 0.15f, 0.15f, 1});
  shapes->Rect(c, lim.buffered, width, {1, 0.9f, 0.1f, 1});
  shapes->Rect({p.x, p.y}, {2 * size * cam->aspect(), 2 * size}, width * 1.5f, {0.2f, 0.45f, 1, 1});
  shapes->End();
}

// --- the record ----------------------------------------------------------------------------

std::string InputController::Save() const {
  // The speeds and the widest underground size are saved beside the camera's state, so a load
  // brings them back over the current tuning.
  DB::InputControllerDB r;
  r.InDunge = isInDungeon;
  r.dungePositionRemember = dungeonPositionMemory;
  r.cameraStartPos = {cameraStartPos.x, cameraStartPos.y, 0};
  r.zoomDungeRemember = dungeonZoomMemory;
  r.zoomSurfaceRemember = surfaceZoomMemory;
  r.cameraMovementSpeedTouch = tuning.cameraMovementSpeedTouch;
  r.cameraMovementSpeedMouse = tuning.cameraMovementSpeedMouse;
  r.cameraMovementSpeedKeyboard = tuning.cameraMovementSpeedKeyboard;
  r.speedZoomTouch = tuning.speedZoomTouch;
  r.zoomSpeedMouse = tuning.zoomSpeedMouse;
  r.zoomSpeedKeyboard = tuning.zoomSpeedKeyboard;
  r.maxZoomInDunge = tuning.dungeonZoom.y;
  return eng::json::Write(r);
}

// Reads into a local record first, so a failed read leaves the controller untouched; err may be
// null. Only fields are restored here, the camera itself is not moved or zoomed.
bool InputController::Load(const std::string& json, std::string* err) {
  DB::InputControllerDB r;
  std::string why;
  if (!DataBank::ReadSavedRecord(json, r, &why)) {
    if (err) *err = "InputController: " + why;
    return false;
  }
  isInDungeon = r.InDunge;
  dungeonPositionMemory = r.dungePositionRemember;
  cameraStartPos = {r.cameraStartPos.x, r.cameraStartPos.y, 0};
  dungeonZoomMemory = r.zoomDungeRemember;
  surfaceZoomMemory = r.zoomSurfaceRemember;
  tuning.cameraMovementSpeedTouch = r.cameraMovementSpeedTouch;
  tuning.cameraMovementSpeedMouse = r.cameraMovementSpeedMouse;
  tuning.cameraMovementSpeedKeyboard = r.cameraMovementSpeedKeyboard;
  tuning.speedZoomTouch = r.speedZoomTouch;
  tuning.zoomSpeedMouse = r.zoomSpeedMouse;
  tuning.zoomSpeedKeyboard = r.zoomSpeedKeyboard;
  // The same floor as in AdjustZoomBySize: a saved widest size below the closest one would turn
  // the range around.
  tuning.dungeonZoom.y = std::max(r.maxZoomInDunge, tuning.dungeonZoom.x);
  return true;
}

}  // namespace game
