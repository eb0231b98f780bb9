/*
 * Keeps raid and entrance pointers at the screen's edge, and tests whether world points lie in an
 * area around the camera. The panel creates a pointer per raid and switches the entrance marker by
 * its child count. Each pointer first moves its own transform to the clamped place and decides its
 * visibility, then LateUpdate passes both to a PointerView on the canvas. Clicks hand a target
 * transform to the camera rig; the marker's click depends on how many raid pointers it finds.
 */
#include "game/UserInput/Pointers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"
#include "game/UserInput/InputController.h"
#include "game/Utils/DebugShapes.h"
#include "game/Utils/ScreenOverlay.h"

namespace game {

namespace {
// Beyond this x the camera, and a pointer placed on its screen, is underground.
constexpr float kPointerUndergroundX = 60;
// Beyond this x the camera is underground for the pointer panel.
constexpr float kPanelUndergroundX = 50;
}  // namespace

// Scaling by w / h makes both margins the same number of pixels: 0.06 on 1280 by 720 gives about
// 0.107 vertically, 76.8 pixels either way. A zero height keeps the plain share and avoids the
// division.
PointerMargins PointerMargins::Of(float indentNormalized, const eng::Camera& cam) {
  const float w = static_cast<float>(cam.pixelWidth()), h = static_cast<float>(cam.pixelHeight());
  return {indentNormalized, h > 0 ? indentNormalized * w / h : indentNormalized};
}

eng::Vector3 PlaceOnScreen(const eng::Camera& cam, eng::Vector3 target, PointerMargins m) {
  eng::Vector3 vp = cam.WorldToViewportPoint(target);
  // The upper limit never falls below the lower one, as std::clamp requires; a margin above 0.5
  // therefore pins the pointer at the margin.
  vp.x = std::clamp(vp.x, m.x, std::max(m.x, 1 - m.x));
  vp.y = std::clamp(vp.y, m.y, std::max(m.y, 1 - m.y));
  return cam.ViewportToWorldPoint(vp);
}

float ArrowAngle(eng::Vector3 from, eng::Vector2 to) { return std::atan2(to.y - from.y, to.x - from.x); }

// --- the drawn pointer -------------------------------------------------------------------

namespace {
constexpr float kPointerSize = 52;
// How far from the button's middle the arrow stands, in canvas units.
constexpr float kArrowReach = 34;
}  // namespace

void PointerView::Build(eng::Transform* layer, const std::string& name, std::function<void()> onClick) {
  // A repeated call keeps the first view. Without a layer root stays empty, and Show and Destroy
  // then do nothing.
  if (!layer || root) return;
  eng::ui::Image* back = ScreenOverlay::Box(layer, name, {}, {kPointerSize, kPointerSize},
                                            {0.85f, 0.2f, 0.12f, 0.95f}, {0, 0});
  auto* button = back->gameObject()->AddComponent<eng::ui::Button>();
  button->onClick.AddListener(std::move(onClick));
  root = back->gameObject();
  rect = back->rectTransform();
  eng::ui::Image* img = ScreenOverlay::Box(back->transform(), "Icon", {}, {40, 40}, eng::Color::white());
  img->preserveAspect = true;
  // Icon and arrow take no raycasts, so a press on them is left to the button behind.
  img->raycastTarget = false;
  icon = img;
  // The arrow: a bright wedge of two boxes on the side of the target.
  eng::ui::Image* tip = ScreenOverlay::Box(back->transform(), "Arrow", {}, {16, 16}, {1, 0.85f, 0.3f, 1});
  tip->raycastTarget = false;
  arrow = tip->rectTransform();
  root->SetActive(false);
}

void PointerView::Show(bool shown, eng::Vector3 world, float angle, const std::string& sprite) {
  eng::GameObject* go = root.get();
  if (!go) return;
  // The active state is settled before the early return, so a hidden pointer skips the placement
  // work and keeps its last arrow and icon.
  if (go->activeSelf() != shown) go->SetActive(shown);
  if (!shown) return;
  ScreenOverlay::PlaceAtWorldPoint(rect.get(), world);
  if (eng::ui::RectTransform* a = arrow.get()) {
    // Angle 0 puts the arrow at (34, 0), a quarter turn at (0, 34). The box reaches 26 from its
    // middle, so the arrow is centred just outside the edge.
    const eng::Vector2 at{std::cos(angle) * kArrowReach, std::sin(angle) * kArrowReach};
    if (a->anchoredPosition() != at) a->setAnchoredPosition(at);
  }
  if (eng::ui::Image* i = icon.get(); i && i->sprite != sprite) i->sprite = sprite;
}

void PointerView::Destroy() {
  if (eng::GameObject* go = root.get()) eng::Destroy(go);
}

// --- PointerUI ------------------------------------------------------------------------

void PointerUI::Start() {
  uiShown = false;
  // The callback holds a reference instead of this, so a press after the pointer is destroyed
  // finds null.
  const eng::Ref<PointerUI> me(this);
  view.Build(viewLayer.get(), "RaidPointer", [me] {
    if (PointerUI* p = me.get()) p->Click();
  });
  if (const eng::Camera* cam = eng::Camera::main()) margins = PointerMargins::Of(indentNormalized, *cam);
  // The camera rig follows a transform, not a point, hence this object. It has no parent, so it
  // does not add to the panel's child count.
  if (!actualTarget) actualTarget = eng::GameObject::Create("RaidTarget");
}

void PointerUI::Place() {
  const eng::Camera* cam = eng::Camera::main();
  if (!cam) return;
  arrowAngle = ArrowAngle(transform()->position(), target);
  const eng::Vector3 at = PlaceOnScreen(*cam, {target.x, target.y, 0}, margins);
  transform()->setPosition(at);
  if (eng::GameObject* t = actualTarget.get()) t->transform()->setPosition({target.x, target.y, 0});
  // The inner rectangle: the view shrunk by the margins, in camera sizes.
  const eng::Vector3 c = cam->transform()->position();
  // The orthographic size is half the view's height. At size 10 and aspect 16:9 the half width is
  // about 17.8, and a margin of 0.06 takes 0.6 off each side.
  const float size = cam->orthographicSize, halfW = size * cam->aspect();
  const float left = c.x - halfW + margins.x * size, right = c.x + halfW - margins.x * size;
  const float bottom = c.y - size + margins.y * size, top = c.y + size - margins.y * size;
  const bool inside = target.x > left && target.x < right && target.y > bottom && target.y < top;
  // A target within the inner rectangle needs no pointer, and one placed beyond x = 60 is left to
  // the underground marker.
  uiShown = !inside && !(at.x > kPointerUndergroundX);
}

void PointerUI::Click() {
  InputController* input = inputController.get();
  eng::GameObject* t = actualTarget.get();
  if (input && t) input->SetTargetCellTransform(t->transform());
}

void PointerUI::Remove() { eng::Destroy(gameObject()); }

void PointerUI::LateUpdate() { view.Show(uiShown, transform()->position(), arrowAngle, imageSprite); }

// The view hangs under the canvas layer, not under this object, and LateUpdate stops on disabling,
// so it has to be hidden here.
void PointerUI::OnDisable() { view.Show(false, {}, 0, imageSprite); }

// Neither the target object nor the view is a child of this object, so both are destroyed
// explicitly.
void PointerUI::OnDestroy() {
  if (eng::GameObject* t = actualTarget.get()) eng::Destroy(t);
  view.Destroy();
}

// --- PointerToTargetUIDungeon ---------------------------------------------------------------

void PointerToTargetUIDungeon::Init() {
  if (const eng::Camera* cam = eng::Camera::main()) margins = PointerMargins::Of(indentNormalized, *cam);
  // The target is read from the grid once; without a cell manager it keeps its earlier value.
  if (const CellManager* cm = cellManager.get()) {
    const eng::Vector3 p = IndexToPosition(cm->grid.enterNom);
    target = {p.x, p.y};
  }
}

void PointerToTargetUIDungeon::Start() {
  Init();
  const eng::Ref<PointerToTargetUIDungeon> me(this);
  view.Build(viewLayer.get(), "EntrancePointer", [me] {
    if (PointerToTargetUIDungeon* p = me.get()) p->Click();
  });
}

void PointerToTargetUIDungeon::LateUpdate() {
  view.Show(uiShown, transform()->position(), arrowAngle, iconSprite);
}

void PointerToTargetUIDungeon::OnDisable() { view.Show(false, {}, 0, iconSprite); }

void PointerToTargetUIDungeon::Update() {
  const eng::Camera* cam = eng::Camera::main();
  if (!cam) return;
  arrowAngle = ArrowAngle(transform()->position(), target);
  // The aim lies above the entrance by a share of the camera size: 0.5 at size 10 lifts it 5
  // units, a quarter of the view's height. The arrow still points at the entrance itself.
  const eng::Vector3 aim{target.x, target.y + UPIndevent * cam->orthographicSize, 0};
  const eng::Vector3 at = PlaceOnScreen(*cam, aim, margins);
  transform()->setPosition(at);
  uiShown = at.x >= kPointerUndergroundX;
}

// The marker shares the panel but has no PointerUI, so it drops out here, as do pointers already
// marked for destruction.
std::vector<PointerUI*> PointerToTargetUIDungeon::RaidPointers() const {
  std::vector<PointerUI*> found;
  if (const eng::Transform* panel = pointerPanel.get())
    for (const eng::Transform* child : panel->children())
      if (auto* p = child->gameObject()->GetComponent<PointerUI>(); p && !p->destroyRequested()) found.push_back(p);
  return found;
}

void PointerToTargetUIDungeon::Click() {
  const std::vector<PointerUI*> raids = RaidPointers();
  // Several raids share one overview target, a single raid is followed directly, and with none
  // left the marker switches itself off until the panel's Update turns it on again.
  if (raids.size() > 1) {
    if (InputController* input = inputController.get(); input && upWorldTarget) input->SetTargetCellTransform(upWorldTarget.get());
  } else if (raids.size() == 1) {
    if (ISceneController* m = sceneController.get()) m->Set_1_Timescale();
    raids.front()->Click();
  } else {
    gameObject()->SetActive(false);
  }
}

// --- PointerPanel ---------------------------------------------------------------------------------

Link<IRaidPointer> PointerPanel::AddRaidPointer(const std::string& sprite) {
  // Parenting to the panel is what raises the child count that Update watches. The fields below
  // must be set before the pointer's Start, which reads the margin and the layer.
  auto* p = eng::GameObject::Create("PointerUI", transform())->AddComponent<PointerUI>();
  p->indentNormalized = indentNormalized;
  p->inputController = inputController;
  p->viewLayer = viewLayer;
  p->SetSprite(sprite);
  return p;
}

void PointerPanel::Update() {
  const int n = transform()->childCount();
  if (n != childrenCount) {
    childrenCount = n;
    if (PointerToTargetUIDungeon* marker = pointerToTargetUIDungeon.get()) {
      // Two children are the marker and one raid, so the marker borrows that raid's icon; with
      // more raids it shows the default one.
      if (n == 2) {
        if (const auto* raid = transform()->GetChild(1)->gameObject()->GetComponent<PointerUI>())
          marker->SetIcon(raid->imageSprite);
      } else if (n > 2) {
        marker->SetIcon(iconDefoult);
      }
    }
  }
  const eng::Camera* cam = eng::Camera::main();
  eng::GameObject* marker = pointer.get();
  if (!cam || !marker) return;
  // This only activates the marker's object; whether it is drawn depends on its own test of the
  // placed point against x = 60.
  const bool show = cam->transform()->position().x > kPanelUndergroundX && childrenCount > 1;
  if (marker->activeSelf() != show) marker->SetActive(show);
}

// --- BaseIconCameraManager ----------------------------------------------------------------------

void BaseIconCameraManager::UpdateCorners() {
  // The area stays with the camera: centred on it where there is one.
  const eng::Camera* cam = eng::Camera::main();
  const eng::Vector3 p = cam ? cam->transform()->position() : transform()->position();
  // At size 10 the factor is 2.5, so an area of 7 by 4 becomes 17.5 by 10 world units. Without a
  // camera it counts as size 1 around this object.
  const float a = cam ? cam->orthographicSize * 0.25f : 0.25f;
  const float hx = a * cameraAreaSize.x / 2, hy = a * cameraAreaSize.y / 2;
  pointTL = {p.x - hx, p.y + hy};
  pointTR = {p.x + hx, p.y + hy};
  pointBL = {p.x - hx, p.y - hy};
  pointBR = {p.x + hx, p.y - hy};
}

bool BaseIconCameraManager::DebugOn() const {
  const ManagerReqest* hub = managerReqest.get();
  return debugCameraAreaSize && hub && hub->IsDebug();
}

bool BaseIconCameraManager::ZoneEntranceChecking(float x, float y, bool gizmos) {
  // The overlay passes true because it has just updated the corners itself; other callers get them
  // recomputed from the camera's present place.
  if (!gizmos) UpdateCorners();
  const eng::Vector2 pt{x, y};
  // Only what the overlay can show is kept.
  if (DebugOn() && std::find(debugPos.begin(), debugPos.end(), pt) == debugPos.end()) debugPos.push_back(pt);
  if (!(pointTL.x <= x && x <= pointTR.x && pointBL.y <= y && y <= pointTL.y)) return false;
  // Clockwise edges: a point inside or on an edge lies on its right side.
  const eng::Vector2 corners[] = {pointTL, pointTR, pointBR, pointBL};
  for (int i = 0; i < 4; ++i) {
    const eng::Vector2 a = corners[i], b = corners[(i + 1) % 4];
    // A positive product means left of the edge, thus outside. The test relies on the clockwise
    // corner order: reversed, it would reject interior points.
    if (CrossProduct({b.x - a.x, b.y - a.y}, {x - a.x, y - a.y}) > 0) return false;
  }
  return true;
}

void BaseIconCameraManager::LateUpdate() {
  DebugShapes* shapes = debugShapes.get();
  if (!DebugOn()) {
    // An empty Begin and End pair clears what was drawn before debugging went off; the count keeps
    // this from repeating.
    if (shapes && shapes->shownPieces() > 0) {
      shapes->Begin();
      shapes->End();
    }
    return;
  }
  if (!shapes) {
    shapes = eng::GameObject::Create("CameraAreaDebugOverlay")->AddComponent<DebugShapes>();
    debugShapes = shapes;
  }
  // Where the area stands now, even in a frame no nest asked.
  UpdateCorners();
  const eng::Camera* cam = eng::Camera::main();
  // The line width grows with the camera size, so it looks equally thick at any zoom.
  const float width = (cam ? cam->orthographicSize : 1) * 0.012f;
  shapes->Begin();
  shapes->Rect((pointTL + pointBR) * 0.5f, {pointTR.x - pointTL.x, pointTL.y - pointBL.y}, width, {0.2f, 0.45f, 1, 1});
  // The check can append to debugPos, but these points are already in it, so the list does not
  // change while it is being walked.
  for (const eng::Vector2& pt : debugPos)
    shapes->Dot(pt, 0.3f, ZoneEntranceChecking(pt.x, pt.y, true) ? eng::Color{0.2f, 0.9f, 0.3f, 1}
                                                                 : eng::Color{1, 0.2f, 0.2f, 1});
  shapes->End();
}

}  // namespace game
