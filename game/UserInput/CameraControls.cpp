/*
 * Connects pointer input to the camera rig, the scene controller and the game's own cursor
 * picture. Picking an ant only hands its transform to InputController, which does the following
 * from then on. The cursor sits on its own canvas and is moved in Update, while its start, enable,
 * disable and destroy hooks trade visibility with the system cursor. The anthill forwards a
 * release and swaps its sprite by index.
 */
#include "game/UserInput/CameraControls.h"

#include "engine/input/Input.h"
#include "engine/services/Device.h"
#include "engine/services/Log.h"
#include "engine/ui/UI.h"
#include "game/Manager/ManagerReqest.h"
#include "game/UserInput/InputController.h"
#include "game/Utils/Rand.h"

namespace game {

// Old and new ants go into one pool, so 3 old and 1 new give each a chance of one in four. Links
// without a component are left out before the draw.
void SetCameraTarget::Click() {
  ManagerReqest* hub = managerReqest.get();
  InputController* input = inputController.get();
  if (!hub || !input) return;
  std::vector<eng::Transform*> ants;
  for (const auto* list : {&hub->oldAnts, &hub->newAnts})
    for (const Link<ITunnelWalker>& a : *list)
      if (eng::Component* c = a.component()) ants.push_back(c->transform());
  // An empty pool must stop here, as the draw below needs at least one entry to index.
  if (ants.empty()) return;
  input->SetTargetCellTransform(ants[static_cast<std::size_t>(Utils::Rand::Random(static_cast<int>(ants.size())))]);
}

namespace {
constexpr float kCursorSize = 32;     // screen pixels
constexpr int kCursorCanvasOrder = 1000;  // above every panel
}  // namespace

CustomCursor* CustomCursor::Create() {
  eng::GameObject* canvasGo = eng::ui::CreateUIObject("CursorCanvas");
  canvasGo->AddComponent<eng::ui::Canvas>()->sortingOrder = kCursorCanvasOrder;
  eng::GameObject* go = eng::ui::CreateUIObject("Cursor", canvasGo->transform());
  auto* rt = go->GetComponent<eng::ui::RectTransform>();
  // Both anchors in the bottom-left corner make the position an offset from that corner, so Update
  // only has to scale the pointer's pixels.
  rt->setAnchorMin({0, 0});
  rt->setAnchorMax({0, 0});
  rt->setPivot({0, 1});  // the arrow's tip
  rt->setSizeDelta({kCursorSize, kCursorSize});
  auto* image = go->AddComponent<eng::ui::Image>();
  image->sprite = "MouseCursor";
  // The pointer's own picture must never be what a press lands on.
  image->raycastTarget = false;
  auto* self = canvasGo->AddComponent<CustomCursor>();
  self->cursorImage = image;
  return self;
}

void CustomCursor::Start() {
  // A default chosen beforehand is kept; otherwise the image's first sprite is remembered, so
  // Update can restore it after a click.
  if (const eng::ui::Image* img = cursorImage.get(); img && defaultCursorImage.empty())
    defaultCursorImage = img->sprite;
  started_ = true;
  eng::Device::SetCursorVisible(false);
}

void CustomCursor::OnEnable() {
  // Until Start has run, hiding the system cursor is left to it; later enablings do it here.
  if (started_) eng::Device::SetCursorVisible(false);
}

void CustomCursor::OnDisable() { eng::Device::SetCursorVisible(true); }

void CustomCursor::OnDestroy() { eng::Device::SetCursorVisible(true); }

void CustomCursor::Update() {
  eng::ui::Image* img = cursorImage.get();
  if (!img) return;
  const eng::Vector3 p = eng::Input::mousePosition();
  auto* rt = img->GetComponent<eng::ui::RectTransform>();
  // Canvas units may differ from pixels when the canvas scales with the screen.
  const eng::ui::Canvas* canvas = rt ? rt->GetComponentInParent<eng::ui::Canvas>() : nullptr;
  // A scale factor of 2 turns pixel 800 into canvas unit 400; a factor that is not above zero
  // counts as 1.
  const float k = canvas && canvas->scaleFactor() > 0 ? 1 / canvas->scaleFactor() : 1;
  const eng::Vector2 at{p.x * k, p.y * k};
  if (rt && !(rt->anchoredPosition() == at)) rt->setAnchoredPosition(at);
  const std::string& want = eng::Input::GetMouseButton(0) ? clickedCursorImage : defaultCursorImage;
  // An empty name keeps the current picture.
  if (!want.empty() && img->sprite != want) img->sprite = want;
}

void ClickAnthill::OnMouseUp() {
  if (ISceneController* m = manager.get()) m->MouseDown();
}

void ClickAnthill::UpdateSprite(int idx) {
  eng::SpriteRenderer* r = spriteRenderer.get();
  if (!r) return;
  // With two skins only 0 and 1 pass; another index is logged and the shown sprite stays.
  if (idx < 0 || idx >= static_cast<int>(spriteList.size())) {
    eng::Log::Error("ClickAnthill: no anthill skin " + std::to_string(idx));
    return;
  }
  r->setSprite(spriteList[static_cast<std::size_t>(idx)]);
}

}  // namespace game
