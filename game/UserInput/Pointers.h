#pragma once
// Screen-edge pointers that tie things in the world to the camera: one per
// raiding enemy group, and one from the underground to the nest entrance
// while raids run; the panel that holds them; and the check area around the
// camera that tells a nest when the player has seen it.
//
// A pointer's visible part is a button on the pointer panel's screen canvas
// at the pointer's place: the raid's icon with an arrow on the side of its
// target. A pointer made without a canvas keeps its look as data only.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/Common/ICameraZone.h"
#include "game/Common/IRaidPointers.h"
#include "game/Common/ISceneController.h"
#include "game/Common/Link.h"

namespace eng {
class Camera;
namespace ui {
class Image;
class RectTransform;
}  // namespace ui
}  // namespace eng

namespace game {

class CellManager;
class InputController;
class DebugShapes;
class ManagerReqest;

// The screen margins of a pointer: a share of the screen's width and the
// same margin in a share of its height.
struct PointerMargins {
  float x = 0, y = 0;
  static PointerMargins Of(float indentNormalized, const eng::Camera& cam);
};

// Places a pointer at the world point of the target's viewport position,
// kept inside the margins, at the target's viewport depth.
eng::Vector3 PlaceOnScreen(const eng::Camera& cam, eng::Vector3 target, PointerMargins m);
// The angle (radians from +x) of the direction from one point to another;
// the arrow's up direction points along it.
float ArrowAngle(eng::Vector3 from, eng::Vector2 to);

// The drawn part of a pointer: a button with an icon, and the arrow beside
// it on the side its angle points to.
struct PointerView {
  eng::Ref<eng::GameObject> root;
  eng::Ref<eng::ui::RectTransform> rect, arrow;
  eng::Ref<eng::ui::Image> icon;
  // Made under the canvas layer, its button calling onClick.
  void Build(eng::Transform* layer, const std::string& name, std::function<void()> onClick);
  // Shown or hidden, at the world point, with its arrow turned and its icon.
  void Show(bool shown, eng::Vector3 world, float angle, const std::string& sprite);
  void Destroy();
};

// One raiding group's pointer, under the pointer panel.
class PointerUI : public eng::MonoBehaviour, public IRaidPointer {
 public:
  eng::Vector2 target;
  float indentNormalized = 0.06f;
  PointerMargins margins;
  float arrowAngle = 0;
  bool uiShown = false;   // the visible part
  std::string imageSprite;
  // Kept at the target, so the camera can follow the raid.
  eng::Ref<eng::GameObject> actualTarget;
  eng::Ref<InputController> inputController;
  eng::Ref<eng::Transform> viewLayer;  // the canvas the pointer is drawn on
  PointerView view;

  void SetTarget(eng::Vector2 t) override { target = t; }
  void SetSprite(const std::string& sprite) override { imageSprite = sprite; }
  void Remove() override;
  // The pointer's control: the camera follows the raid.
  void Click();

  void Start() override;
  void FixedUpdate() override { Place(); }
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Place();
};

// From the underground, the pointer to the nest entrance.
class PointerToTargetUIDungeon : public eng::MonoBehaviour {
 public:
  float indentNormalized = 0.06f;
  PointerMargins margins;
  float UPIndevent = 0.5f;
  eng::Vector2 target;
  float arrowAngle = 0;
  bool uiShown = false;
  std::string iconSprite;
  // Where the camera goes when several raids run.
  eng::Ref<eng::Transform> upWorldTarget;
  eng::Ref<CellManager> cellManager;
  eng::Ref<InputController> inputController;
  Link<ISceneController> sceneController;
  // The panel whose raid pointers the marker counts.
  eng::Ref<eng::Transform> pointerPanel;
  eng::Ref<eng::Transform> viewLayer;
  PointerView view;

  // The level's start: margins and the entrance cell's place.
  void Init();
  void Click();
  void SetIcon(const std::string& icon) { iconSprite = icon; }
  // The marker first shows once the grid exists.
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override { view.Destroy(); }
  std::vector<PointerUI*> RaidPointers() const;
};

// The panel of the raid pointers. Its first child is the underground marker,
// so more than one child means at least one raid runs.
class PointerPanel : public eng::MonoBehaviour, public IRaidPointers {
 public:
  eng::Ref<eng::GameObject> pointer;  // the underground marker's object
  eng::Ref<PointerToTargetUIDungeon> pointerToTargetUIDungeon;
  eng::Ref<InputController> inputController;
  std::string iconDefoult = "raid_pointer_default";
  float indentNormalized = 0.06f;
  // The screen canvas the pointers are drawn on; none: kept as data.
  eng::Ref<eng::Transform> viewLayer;
  int childrenCount = 0;

  Link<IRaidPointer> AddRaidPointer(const std::string& sprite) override;
  void Update() override;
};

// The area around the camera in which a point counts as seen: a rectangle
// centred on the camera, a quarter of the camera's size per unit of
// cameraAreaSize.
class BaseIconCameraManager : public eng::MonoBehaviour, public ICameraZone {
 public:
  // The debug overlay, on debug devices only: the area's edges in blue and
  // every point tested since, green inside and red outside.
  bool debugCameraAreaSize = false;
  eng::Vector2 cameraAreaSize{7, 4};
  std::vector<eng::Vector2> debugPos;
  eng::Vector2 pointTL, pointTR, pointBL, pointBR;
  eng::Ref<ManagerReqest> managerReqest;  // whose debug flag gates the overlay
  eng::Ref<DebugShapes> debugShapes;      // made on first use

  bool ZoneEntranceChecking(float x, float y, bool gizmos) override;
  static float CrossProduct(eng::Vector2 a, eng::Vector2 b) { return a.x * b.y - a.y * b.x; }
  void LateUpdate() override;

 private:
  bool DebugOn() const;
  void UpdateCorners();
};

}  // namespace game
