#include "game/UserInput/CameraControls.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/services/Log.h"
#include "game/Manager/ManagerReqest.h"
#include "game/UserInput/InputController.h"
#include "game/Utils/Rand.h"

namespace game {

void SetCameraTarget::Click() {
  ManagerReqest* hub = managerReqest.get();
  InputController* input = inputController.get();
  if (!hub || !input) return;
  std::vector<eng::Transform*> ants;
  for (const auto* list : {&hub->oldAnts, &hub->newAnts})
    for (const Link<ITunnelWalker>& a : *list)
      if (eng::Component* c = a.component()) ants.push_back(c->transform());
  if (ants.empty()) return;
  input->SetTargetCellTransform(ants[static_cast<std::size_t>(Utils::Rand::Random(static_cast<int>(ants.size())))]);
}

void CustomCursor::Start() {
  if (const eng::SpriteRenderer* r = cursorImage.get(); r && r->sprite && defaultCursorImage.empty())
    defaultCursorImage = r->sprite->name;
}

void CustomCursor::Update() {
  eng::SpriteRenderer* r = cursorImage.get();
  const eng::Camera* cam = eng::Camera::main();
  if (!r || !cam) return;
  // On the camera's near side, so it draws over the world.
  eng::Vector3 at = cam->ScreenToWorldPoint(eng::Input::mousePosition());
  at.z = cam->transform()->position().z + 1;
  r->transform()->setPosition(at);
  const std::string& want = eng::Input::GetMouseButton(0) ? clickedCursorImage : defaultCursorImage;
  if (!want.empty() && (!r->sprite || r->sprite->name != want)) r->setSprite(want);
}

void ClickAnthill::OnMouseUp() {
  if (ISceneController* m = manager.get()) m->MouseDown();
}

void ClickAnthill::UpdateSprite(int idx) {
  eng::SpriteRenderer* r = spriteRenderer.get();
  if (!r) return;
  if (idx < 0 || idx >= static_cast<int>(spriteList.size())) {
    eng::Log::Error("ClickAnthill: no anthill skin " + std::to_string(idx));
    return;
  }
  r->setSprite(spriteList[static_cast<std::size_t>(idx)]);
}

}  // namespace game
