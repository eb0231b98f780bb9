#include "game/UserInput/InputController.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/BuildMode/CellManagerBuildMode.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Sound/SFXManager.h"

namespace game {

CellManager* InputController::Grid() const {
  if (CellManager* cm = cellManager.get()) return cm;
  ManagerReqest* hub = Hub();
  return hub ? hub->cellManager.get() : nullptr;
}

ManagerReqest* InputController::Hub() const { return managerReqest.get(); }

const Cell* InputController::FirstCell() const {
  const CellManager* cm = Grid();
  return cm && selectedCell ? cm->grid.CellAt(*selectedCell) : nullptr;
}

bool InputController::FirstCellRefusesBrush() const {
  if (eng::Time::timeScale() != 0) return false;
  const Cell* c = FirstCell();
  const CellManager* cm = Grid();
  if (!c || !cm) return false;
  if (cm->buildMode->variator == DungeonBrush::FillWarehouse) return false;
  if (eng::Input::touchCount() >= 2) return false;
  if (c->condition == CellCondition::stone || c->condition == CellCondition::entrance) return true;
  return !CellManagerBuildMode::SelectionShown(*c, 0) && cm->buildMode->variator != DungeonBrush::Delete &&
         cm->buildMode->variator != DungeonBrush::ApplyDig;
}

bool InputController::GesturePaints() const { return buildMode && FirstCell() && !FirstCellRefusesBrush(); }

void InputController::PlaceCamera(eng::Vector3 pos) {
  if (eng::Camera* cam = eng::Camera::main()) {
    const eng::Vector3 now = cam->transform()->position();
    cam->transform()->setPosition({pos.x, pos.y, now.z});
  }
}

void InputController::EnterDungeonMode() {
  if (isInDungeon) return;
  if (eng::Camera* cam = eng::Camera::main()) surfaceViewPos = cam->transform()->position();
  isInDungeon = true;
  if (!dungeonViewSet_)
    if (const CellManager* cm = Grid()) AdjustZoomBySize(cm->grid.widthAndHeight);
  PlaceCamera(dungeonViewPos);
  if (SFXManager* sfx = SFXManager::Instance().get()) sfx->EnterDungeon();
}

void InputController::ExitDungeonMode() {
  if (!isInDungeon) return;
  if (eng::Camera* cam = eng::Camera::main()) {
    dungeonViewPos = cam->transform()->position();
    dungeonViewSet_ = true;
  }
  isInDungeon = false;
  PlaceCamera(surfaceViewPos);
  if (SFXManager* sfx = SFXManager::Instance().get()) sfx->ExitDungeon();
}

void InputController::SetTargetCellTransform(eng::Transform* target) {
  target_ = target;
  // The view follows the side of the world the target is on.
  if (target && target->position().x > GridLayout::originX)
    EnterDungeonMode();
  else if (target)
    ExitDungeonMode();
}

void InputController::AdjustZoomBySize(CellIndex size) {
  // The underground view opens over the entrance, a little inside the nest.
  if (const CellManager* cm = Grid()) {
    const eng::Vector3 e = IndexToPosition(cm->grid.enterNom);
    dungeonViewPos = {e.x, e.y - 1.0f, dungeonViewPos.z};
    dungeonViewSet_ = true;
  }
  dungeonBounds = {static_cast<float>(size.x) * dungeonBoundsCoefficient,
                   static_cast<float>(size.y) * dungeonBoundsCoefficient};
}

void InputController::Start() {
  if (eng::Camera* cam = eng::Camera::main()) {
    const eng::Vector3 p = cam->transform()->position();
    if (p.x > GridLayout::originX) {
      isInDungeon = true;
      dungeonViewPos = p;
      dungeonViewSet_ = true;
    }
  }
}

void InputController::Update() {
  const int touches = eng::Input::touchCount();
  const bool held = touches > 0;
  if (eng::Camera* cam = eng::Camera::main()) {
    if (held) {
      const eng::Touch t = eng::Input::GetTouch(0);
      const eng::Vector3 pointer = cam->ScreenToWorldPoint({t.position.x, t.position.y, 0});
      if (t.phase == eng::TouchPhase::Began || !dragging_) {
        cameraStartPos = cam->transform()->position();
        lastPointerWorld_ = pointer;
        dragging_ = true;
      } else if (touches == 1 && !GesturePaints()) {
        // The world point under the finger stays under it.
        const eng::Vector3 p = cam->transform()->position();
        cam->transform()->setPosition({p.x + lastPointerWorld_.x - pointer.x, p.y + lastPointerWorld_.y - pointer.y, p.z});
      } else {
        lastPointerWorld_ = pointer;
      }
    } else {
      dragging_ = false;
    }
    if (eng::Transform* t = target_.get()) {
      const eng::Vector3 p = cam->transform()->position();
      const eng::Vector3 at = t->position();
      cam->transform()->setPosition({at.x, at.y, p.z});
    }
    // A camera right of the surface shows the underground.
    const bool underground = cam->transform()->position().x > GridLayout::originX;
    if (!viewKnown_ || underground != shownUnderground_) {
      viewKnown_ = true;
      shownUnderground_ = underground;
      if (ManagerReqest* hub = Hub()) underground ? hub->OpenUnderground() : hub->OpenForeground();
    }
  }
  // The gesture ends with the release: the next press starts a new one.
  if (!held) {
    selectedCell.reset();
  } else {
    const eng::TouchPhase phase = eng::Input::GetTouch(0).phase;
    if (phase == eng::TouchPhase::Ended || phase == eng::TouchPhase::Canceled) selectedCell.reset();
  }
}

}  // namespace game
