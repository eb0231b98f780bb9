/*
 * Casts through the interface at the pointer and looks for a hit that blocks it.
 */
#include "game/Utils/UIOverride.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/EventSystem.h"

namespace game::UIOverride {

bool IsMouseOverIgnorUI(bool ignoreTitles) {
  eng::Vector2 at;
  if (eng::Input::touchCount() > 0) {
    at = eng::Input::GetTouch(0).position;
  } else {
    const eng::Vector3 m = eng::Input::mousePosition();
    at = {m.x, m.y};
  }
  // One blocking hit settles the answer; a hit whose object is gone is passed over, and no hits at
  // all leave the pointer free.
  for (const eng::ui::RaycastResult& hit : eng::ui::EventSystem::current().RaycastAll(at)) {
    const eng::GameObject* go = hit.gameObject.get();
    if (!go) continue;
    if (go->GetComponent<eng::BoxCollider2D>()) continue;
    if (ignoreTitles && go->name() == "Title") continue;
    return false;
  }
  return true;
}

}  // namespace game::UIOverride
